/*
 * Writes and reads the texts of the tab strip's undo records, and works out the tab order that a
 * cut paste gives. Each Enreg function puts the command letter first and joins its fields with
 * SepEnregOnglets. LireEnregOnglets picks the fields back out by that letter. Identities travel as
 * decimal text, and a list of them skips any word that does not read as a number.
 * OrdreCouperColler works on lists of identities only and never touches the strip.
 */
#include "enregonglets.h"

#include "utility/lecteurs.h"
#include "utility/textesaisi.h"

#include <QSet>
#include <QStringList>

namespace {

QString decimal(uint64_t n)
{
    return QString::number(n);
}

bool lireIdentite(const QString &t, uint64_t &id)
{
    bool ok = false;
    // Reads base 10 only; an empty or non-numeric word gives false, and the caller then drops it.
    id = t.toULongLong(&ok, 10);
    return ok;
}

} // namespace

QString TexteIdentites(const TIdentites &ids)
{
    QStringList t;
    t.reserve(ids.size());
    for (uint64_t id : ids)
        t << decimal(id);
    return t.join(QLatin1Char(' '));
}

TIdentites LireIdentites(const QString &texte)
{
    TIdentites ids;
    // SkipEmptyParts drops the empty pieces that repeated spaces leave, and an empty text gives an
    // empty list.
    for (const QString &mot : texte.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        uint64_t id = 0;
        if (lireIdentite(mot, id))
            ids << id;
    }
    return ids;
}

QString NettoyerNomOnglet(const QString &nom)
{
    return Trim(TexteSurUneLigne(nom, false));
}

QString NomEnregOnglets(QChar lettre)
{
    switch (lettre.unicode()) {
    case 'A':
        return QStringLiteral("Ajouter un onglet");
    case 'S':
        return QStringLiteral("Supprimer les onglets");
    case 'R':
        return QStringLiteral("Renommer un onglet");
    case 'C':
        return QStringLiteral("Copier-coller les onglets");
    case 'X':
        return QStringLiteral("Couper-coller les onglets");
    default:
        return QString();
    }
}

QString EnregAjout(int pos, uint64_t id)
{
    // For example, pos 3 and identity 42 give "A3", the separator, then "42".
    return QLatin1Char('A') + QString::number(pos) + SepEnregOnglets + decimal(id);
}

QString EnregSuppression(const QList<std::pair<int, uint64_t>> &onglets)
{
    QStringList champs;
    champs.reserve(onglets.size() * 2);
    for (const auto &[ix, id] : onglets)
        champs << QString::number(ix) << decimal(id);
    // The pairs are flattened into one run of fields: (1,7),(4,9) gives "S1", sep, "7", sep, "4",
    // sep, "9". An empty list gives "S" alone.
    return QLatin1Char('S') + champs.join(SepEnregOnglets);
}

QString EnregRenommage(const QString &nouveauNom, const QString &ancienNom, uint64_t id)
{
    return QLatin1Char('R') + nouveauNom + SepEnregOnglets + ancienNom + SepEnregOnglets + decimal(id);
}

QString EnregCollage(QChar lettre, const TIdentites &avant, const TIdentites &apres)
{
    return lettre + TexteIdentites(avant) + SepEnregOnglets + TexteIdentites(apres);
}

bool LireEnregOnglets(const QString &urData, TEnregOnglets &e)
{
    // Clears every field first, so nothing from an earlier read survives into this record.
    e = TEnregOnglets();
    if (urData.isEmpty() || NomEnregOnglets(urData[0]).isEmpty())
        return false;
    e.lettre = urData[0];
    const QString reste = urData.mid(1);
    const QStringList champs = reste.split(SepEnregOnglets);
    switch (e.lettre.unicode()) {
    case 'A': {
        // A missing field reads as an empty string, so pos falls to 0 and id stays 0.
        e.pos = champs.value(0).toInt();
        lireIdentite(champs.value(1), e.id);
        break;
    }
    case 'S':
        // Fields are taken two at a time. An odd field left at the end is ignored, and a pair is
        // dropped when either half fails to read.
        for (int i = 0; i + 1 < champs.size(); i += 2) {
            bool ok = false;
            const int ix = champs[i].toInt(&ok);
            uint64_t id = 0;
            if (ok && lireIdentite(champs[i + 1], id))
                e.onglets << std::make_pair(ix, id);
        }
        break;
    case 'R': {
        // The new name never holds the separator (names are cleaned when
        // given); the identity is the last field; the old name is what lies
        // between, whatever it holds.
        const int premier = static_cast<int>(reste.indexOf(SepEnregOnglets));
        const int dernier = static_cast<int>(reste.lastIndexOf(SepEnregOnglets));
        // Needs two separators; with only one, premier equals dernier and the record is refused.
        if (premier < 0 || dernier <= premier)
            return false;
        e.nouveauNom = reste.left(premier);
        // For "new", sep, "old", sep, "7", premier is 3 and dernier is 7, which gives "new", "old"
        // and the identity 7.
        e.ancienNom = reste.mid(premier + 1, dernier - premier - 1);
        lireIdentite(reste.mid(dernier + 1), e.id);
        break;
    }
    default: // C, X
        // When the separator is missing, the second list is empty.
        e.avant = LireIdentites(champs.value(0));
        e.apres = LireIdentites(champs.value(1));
        break;
    }
    return true;
}

TIdentites OrdreCouperColler(const TIdentites &onglets, const TIdentites &coupes, uint64_t cible)
{
    const QSet<uint64_t> presents(onglets.cbegin(), onglets.cend());
    if (!presents.contains(cible))
        return onglets; // nowhere to paste: no tab may get lost
    TIdentites groupe;
    QSet<uint64_t> dansGroupe;
    // The group keeps clipboard order, counts each object once, and leaves out objects that hold
    // no tab.
    for (uint64_t id : coupes)
        if (presents.contains(id) && !dansGroupe.contains(id)) {
            groupe << id;
            dansGroupe.insert(id);
        }
    TIdentites ordre;
    ordre.reserve(onglets.size());
    // For tabs [1,2,3,4], cut [4,2] and cible 1, the result is [1,4,2,3]. When cible is cut
    // itself, it is skipped but the group is still appended at its place.
    for (uint64_t id : onglets) {
        if (!dansGroupe.contains(id))
            ordre << id;
        if (id == cible)
            ordre << groupe;
    }
    return ordre;
}
