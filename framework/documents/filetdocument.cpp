#include "filetdocument.h"

#include "framework/documents/fichierconserve.h"

#include "utility/exception.h"
#include "utility/lecteurs.h"
#include "utility/listechamps.h"
#include "utility/nombres.h"
#include "utility/textes.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Some keys are keys of numbers.
bool clesDeNombres(const QHash<QString, qsizetype> &cles)
{
    return std::any_of(cles.keyBegin(), cles.keyEnd(), [](const QString &k) { return k.startsWith(u'\x01'); });
}

// Adds the counts of lines whose key cles holds. Where cles holds no key of
// numbers, a line's own text is its key.
void compterCles(const QHash<QString, qsizetype> &lignes, QHash<QString, qsizetype> &cles)
{
    const bool nombres = clesDeNombres(cles);
    for (auto p = lignes.cbegin(); p != lignes.cend(); ++p)
        if (const auto q = cles.find(nombres ? TFiletDocument::Cle(p.key()) : p.key()); q != cles.end())
            *q += p.value();
}

// The lines of the text, each with the times it stands there.
QHash<QString, qsizetype> compterLignes(QStringView texte)
{
    QHash<QString, qsizetype> n;
    for (const QString &l : LignesDuTexte(BalisesSurLeurLigne(texte)))
        ++n[l];
    return n;
}

} // namespace

QString BalisesSurLeurLigne(QStringView texte)
{
    // Most texts hold no tag beside other text: they are given back as they are.
    QString r;
    qsizetype copie = 0;
    for (qsizetype p = texte.indexOf(u"< d"); p >= 0; p = texte.indexOf(u"< d", p + 1)) {
        // A tag holds one ">", its last character, on its line.
        qsizetype chevron = p;
        while (chevron < texte.size() && texte[chevron] != u'>' && texte[chevron] != u'\r' && texte[chevron] != u'\n')
            ++chevron;
        if (chevron >= texte.size() || texte[chevron] != u'>' || !EstBaliseDelim(texte.sliced(p, chevron + 1 - p)))
            continue;
        const bool debutDeLigne = p == 0 || texte[p - 1] == u'\n' || texte[p - 1] == u'\r';
        // Text after the tag: the blanks next to it are no line's.
        qsizetype suite = chevron + 1;
        while (suite < texte.size() && texte[suite] != u'\r' && texte[suite] != u'\n' && EstCarBlanc(texte[suite]))
            ++suite;
        const bool texteApres = suite < texte.size() && texte[suite] != u'\r' && texte[suite] != u'\n';
        if (debutDeLigne && !texteApres)
            continue;
        r += texte.sliced(copie, p - copie);
        if (!debutDeLigne)
            r += CRLF;
        if (texteApres) {
            r += texte.sliced(p, chevron + 1 - p);
            r += CRLF;
            copie = suite;
        } else {
            copie = p;
        }
        p = chevron;
    }
    if (copie == 0 && r.isEmpty())
        return texte.toString(); // nothing was put apart
    r += texte.sliced(copie);
    return r;
}

QString TFiletDocument::Cle(QStringView ligne)
{
    // Most lines begin with no number: they are their own key.
    const QStringView t = ligne.trimmed();
    if (t.isEmpty() ||
        !(t[0].isDigit() || t[0] == u'-' || t[0] == u'+' || t[0] == u'.' || t[0] == u'N' || t[0] == u'I'))
        return ligne.toString();
    // "\x01" starts no line of a document: a key of numbers is never a text.
    // Each value stands as its 64 bits, four code units; the texts the
    // program writes for values that are not finite are numbers too.
    QString cle(1, u'\x01');
    for (const QStringView mot : t.tokenize(u' ', Qt::SkipEmptyParts)) {
        double v = 0;
        if (!TexteEcritVersReel(mot, v))
            return ligne.toString();
        if (std::isnan(v))
            v = std::nan("");
        else if (v == 0)
            v = 0.0;
        quint64 bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        for (int i = 0; i < 4; ++i, bits >>= 16)
            cle += QChar(static_cast<char16_t>(bits & 0xFFFF));
    }
    return cle;
}

void TFiletDocument::Vider()
{
    m_chemin.clear();
    m_octets.clear();
    m_permissions = -1;
    m_enRisque.clear();
    m_requis.clear();
    m_conserve.clear();
}

void TFiletDocument::Armer(const QString &chemin, const QByteArray &octets, int permissions, QStringView lu,
                           QStringView ecrit, const std::function<bool(qsizetype, QStringView)> &regeneree,
                           const QStringList &disposition)
{
    Vider();
    QHash<QString, qsizetype> propres;
    for (const QString &l : disposition)
        ++propres[l];
    // The lines of the file that count, each with the times it stands there.
    QHash<QString, qsizetype> dansLeFichier;
    const auto passee = [&](qsizetype i, QStringView ligne) {
        if (regeneree && regeneree(i, ligne))
            return true;
        const QString l = ligne.toString();
        if (const auto p = propres.find(l); p != propres.end() && *p > 0) {
            --*p;
            return true;
        }
        ++dansLeFichier[l];
        return false;
    };
    m_enRisque = LignesNonPlacees(BalisesSurLeurLigne(lu), BalisesSurLeurLigne(ecrit), passee, &TFiletDocument::Cle);
    if (m_enRisque.isEmpty())
        return;
    for (const TLigneNonPlacee &l : std::as_const(m_enRisque))
        m_requis.insert(Cle(l.texte), 0);
    compterCles(dansLeFichier, m_requis);
    m_chemin = chemin;
    m_octets = octets;
    m_permissions = permissions;
}

QString TFiletDocument::Avertissement() const
{
    if (!Arme())
        return {};
    const qsizetype n = m_enRisque.size();
    const QString premiere = Abreger(m_enRisque.first().texte, 60);
    const QString nom = QFileInfo(NomFichierConserveLibre(m_chemin)).fileName();
    return n == 1
               ? QStringLiteral("1 ligne du fichier risque d'être perdue par un enregistrement : « %1 » ; le premier "
                                "enregistrement sous ce nom qui ne la contiendrait plus conservera d'abord le "
                                "fichier tel qu'il est, à côté de lui, sous le nom « %2 »")
                     .arg(premiere, nom)
               : QStringLiteral("%1 lignes du fichier risquent d'être perdues par un enregistrement, dont la "
                                "première : « %2 » ; le premier enregistrement sous ce nom qui ne les contiendrait "
                                "plus toutes conservera d'abord le fichier tel qu'il est, à côté de lui, sous le "
                                "nom « %3 »")
                     .arg(n)
                     .arg(premiere, nom);
}

qsizetype TFiletDocument::Manquantes(QStringView texte) const
{
    if (!Arme())
        return 0;
    QHash<QString, qsizetype> ecrits;
    for (auto p = m_requis.cbegin(); p != m_requis.cend(); ++p)
        ecrits.insert(p.key(), 0);
    compterCles(compterLignes(texte), ecrits);
    qsizetype manquantes = 0;
    for (auto p = m_requis.cbegin(); p != m_requis.cend(); ++p)
        manquantes += std::max<qsizetype>(0, p.value() - ecrits.value(p.key()));
    return manquantes;
}

QString TFiletDocument::Conserver()
{
    // A save that failed after keeping the file left its copy: it stands
    // for this one as long as it holds the same bytes.
    if (!m_conserve.isEmpty() && !QFileInfo(m_conserve).isSymLink()) {
        QByteArray deja;
        if (LireOctetsFichier(m_conserve, deja) == 0 && deja == m_octets)
            return m_conserve;
    }
    try {
        m_conserve = ConserverFichier(m_chemin, m_octets, m_permissions);
    } catch (const Exception &e) {
        throw Exception(QStringLiteral("le document n'est pas enregistré : des lignes du fichier ") + m_chemin +
                        QStringLiteral(" manqueraient au document enregistré, et ce fichier n'a pu être conservé tel "
                                       "qu'il est avant d'être remplacé :") +
                        CRLF + e.Message());
    }
    return m_conserve;
}

QString TFiletDocument::TexteConservation(const QString &conserve, qsizetype manquantes)
{
    return QStringLiteral("le fichier tel qu'il était est conservé sous le nom « %1 » : ").arg(conserve) +
           (manquantes == 1
                ? QStringLiteral("1 de ses lignes n'est pas dans le document enregistré")
                : QStringLiteral("%1 de ses lignes ne sont pas dans le document enregistré").arg(manquantes));
}

void TFiletDocument::Desarmer()
{
    m_enRisque.clear();
    m_requis.clear();
    m_octets.clear();
}
