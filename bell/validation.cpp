#include "validation.h"

#include "donneesappli.h"

namespace {

const QString RepereManquant = QStringLiteral("Indiquer un repère");

} // namespace

QString ControlerDonnees(const TDonneesAppli &DA)
{
    const TData &d = DA.Data;
    if (DA.Repere.isEmpty())
        return RepereManquant;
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
