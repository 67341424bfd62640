/*
 * Splits header lines into name and value at their first "=", checks new property names, and moves
 * the property lines and the comment between a file header and lists. LignesProprietes leaves the
 * comment entry out when reading, and EcrireProprietes sets it again after the lines when writing,
 * so the comment never shows up among the editable properties.
 */
#include "proprietesentete.h"

#include "utility/ansi.h"
#include "utility/fileheader.h"

QString NomDeLigne(const QString &ligne)
{
    // Only the first "=" splits: "a=b=c" has the name "a" and the value "b=c".
    const qsizetype p = ligne.indexOf(QLatin1Char('='));
    return p < 0 ? ligne : ligne.left(p);
}

QString ValeurDeLigne(const QString &ligne)
{
    const qsizetype p = ligne.indexOf(QLatin1Char('='));
    return p < 0 ? QString() : ligne.mid(p + 1);
}

QString RefusNomPropriete(const QString &nom, bool reserveCommentaires)
{
    // The tests run in order and the first one failing gives the reason; a blank name is refused
    // before any other test.
    if (nom.trimmed().isEmpty())
        return QStringLiteral("le nom de la propriété est vide");
    if (nom.contains(QLatin1Char('=')))
        return QStringLiteral("un nom de propriété ne peut pas contenir le signe « = »");
    if (nom.contains(QLatin1Char('\r')) || nom.contains(QLatin1Char('\n')))
        return QStringLiteral("un nom de propriété ne peut pas contenir de saut de ligne");
    if (reserveCommentaires && nom.compare(NomCommentaires, Qt::CaseInsensitive) == 0)
        return QStringLiteral("le nom « ") + nom + QStringLiteral(" » est réservé au commentaire du fichier");
    const QString etrangers = CaracteresNonAnsi(nom);
    if (!etrangers.isEmpty())
        return QStringLiteral("un nom de propriété ne peut pas contenir « ") + etrangers +
               QStringLiteral(" » : le fichier ne peut pas l'enregistrer");
    return {};
}

bool ContientNom(const QStringList &lignes, const QString &nom)
{
    for (const QString &l : lignes)
        if (NomDeLigne(l).compare(nom, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QStringList LignesProprietes(const TFileHeader &fh)
{
    QStringList lignes;
    for (const QString &e : fh.Strings())
        if (NomDeLigne(e).compare(NomCommentaires, Qt::CaseInsensitive) != 0)
            lignes << e;
    return lignes;
}

QString CaracteresNonEnregistrables(const QStringList &lignes, const QString &commentaire)
{
    // Joined with no separator, since only which characters occur matters, not where they stand.
    const QString tout = lignes.join(QString()) + commentaire;
    return CaracteresNonAnsi(tout);
}

void EcrireProprietes(TFileHeader &fh, const QStringList &lignes, const QString &commentaire)
{
    // The comment is set after the lines replace the entries, so the new lines cannot overwrite
    // it.
    fh.SetStrings(lignes);
    fh.SetValeur(NomCommentaires, commentaire);
}
