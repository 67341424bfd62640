/*
 * Finds the lines of a read text that a written text no longer holds: LignesDuTexte splits both
 * into lines, then LignesNonPlacees matches each read line against a count of written lines, first
 * as it stands, then by the key cle gives, and returns those left with their 1-based line numbers.
 */
#include "lignesnonplacees.h"

#include <QHash>

QStringList LignesDuTexte(QStringView texte)
{
    QStringList lignes;
    qsizetype debut = 0;
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const QChar c = texte[i];
        // CR LF counts as one line end, CR alone and LF alone as one each: "a\r\n\rb" gives "a",
        // "", "b"; a final line end adds no empty line.
        if (c != u'\r' && c != u'\n')
            continue;
        lignes << texte.sliced(debut, i - debut).toString();
        if (c == u'\r' && i + 1 < texte.size() && texte[i + 1] == u'\n')
            ++i;
        debut = i + 1;
    }
    if (debut < texte.size())
        lignes << texte.sliced(debut).toString();
    return lignes;
}

QList<TLigneNonPlacee> LignesNonPlacees(QStringView lu, QStringView ecrit,
                                        const std::function<bool(qsizetype index, QStringView ligne)> &regeneree,
                                        const std::function<QString(QStringView ligne)> &cle)
{
    // Lines are first matched as they stand (most of them), then the rest
    // by key.
    QHash<QString, qsizetype> disponibles;
    // Lines are counted, so a line written twice matches at most two read lines.
    for (const QString &l : LignesDuTexte(ecrit))
        ++disponibles[l];
    QList<TLigneNonPlacee> perdues;
    const QStringList lignes = LignesDuTexte(lu);
    for (qsizetype i = 0; i < lignes.size(); ++i) {
        const QString &l = lignes[i];
        // A line regeneree claims is skipped without using up a written line.
        if (regeneree && regeneree(i, l))
            continue;
        const auto p = disponibles.find(l);
        if (p != disponibles.end() && *p > 0)
            --*p;
        else
            perdues.append({i + 1, l});
    }
    if (!cle || perdues.isEmpty())
        return perdues;
    QHash<QString, qsizetype> parCle;
    for (auto p = disponibles.cbegin(); p != disponibles.cend(); ++p)
        if (p.value() > 0)
            parCle[cle(p.key())] += p.value();
    QList<TLigneNonPlacee> restes;
    for (const TLigneNonPlacee &l : std::as_const(perdues)) {
        const auto p = parCle.find(cle(l.texte));
        if (p != parCle.end() && *p > 0)
            --*p;
        else
            restes << l;
    }
    return restes;
}
