#include "validation.h"

#include "donneesappli.h"
#include "entrees.h"

#include "utility/nombres.h"

#include <cmath>

namespace {

const QString RepereManquant = QStringLiteral("Indiquer un repère");

// A point the profile reader would take as 0 (a decimal comma, a letter, a
// missing level) would give figures of another bell: it is named instead.
QString LigneIllisible(const QString &profil, const QString &nomProfil)
{
    const TLigneIllisible l = PremiereLigneIllisible(profil);
    if (l.numero == 0)
        return QString();
    constexpr qsizetype LongueurExtrait = 40;
    const QString extrait =
        l.texte.size() > LongueurExtrait ? l.texte.left(LongueurExtrait) + QStringLiteral("…") : l.texte;
    return QStringLiteral("la ligne %1 du %2 (« %3 ») ne se lit pas comme deux nombres, le rayon et le niveau")
        .arg(l.numero)
        .arg(nomProfil, extrait);
}

// An input that is not a number or is infinite, as a file may hold it
// ("NAN", "INF", "-INF"): typed into its field, the same value is refused
// in these words and never reaches the data, so data read with it are not
// computed either.
QString EntreeNonFinie(const TData &d)
{
    for (const TEntreeCloche &e : EntreesCloche)
        if (const double v = d.*e.valeur; !std::isfinite(v))
            return QStringLiteral("%1 : « %2 » n'est pas une valeur correcte")
                .arg(QString::fromUtf8(e.libelle), Format(QString::fromLatin1(e.motif), {v}));
    return QString();
}

} // namespace

QString ControlerDonnees(const TDonneesAppli &DA)
{
    const TData &d = DA.Data;
    if (DA.Repere.isEmpty())
        return RepereManquant;
    if (const QString nonFinie = EntreeNonFinie(d); !nonFinie.isEmpty())
        return nonFinie;
    for (const QString &illisible : {LigneIllisible(d.GeomExtTxt, QStringLiteral("profil extérieur")),
                                     LigneIllisible(d.GeomIntTxt, QStringLiteral("profil intérieur"))})
        if (!illisible.isEmpty())
            return illisible;
    if (d.GeomExt.size() < 3)
        return QStringLiteral("il faut au moins 3 points sur le profil extérieur de la talmir");
    if (d.GeomInt.size() < 3)
        return QStringLiteral("il faut au moins 3 points sur le profil intérieur de la talmir");
    // Exact comparisons: a value that is not a number never passes.
    if (!(d.GeomExt.front().niv == 0.0 && d.GeomInt.front().niv == 0.0))
        return QStringLiteral("le 1er point du profil doit partir de Z = 0");
    if (!(d.GeomExt.front().ray == d.GeomInt.front().ray))
        return QStringLiteral("le 1er point des profils doit être identique");
    return QString();
}

bool ValiderDonneesCloche(TDonneesAppli &DA, bool repereOK, const std::function<void(const QString &)> &afficher)
{
    DA.DonneesValides = false;
    // The field may hold an empty mark not yet read into DA: it is DA's mark.
    const QString message = repereOK ? ControlerDonnees(DA) : RepereManquant;
    if (!message.isEmpty()) {
        if (afficher)
            afficher(message);
        return false;
    }
    DA.DonneesValides = true;
    return true;
}
