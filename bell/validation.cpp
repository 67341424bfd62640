#include "validation.h"

#include "donneesappli.h"

QString ControlerDonnees(const TDonneesAppli &DA)
{
    const TData &d = DA.Data;
    if (DA.Repere.isEmpty())
        return QStringLiteral("Indiquer un repère");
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
    if (!repereOK)
        return false;
    const QString message = ControlerDonnees(DA);
    if (!message.isEmpty()) {
        if (afficher)
            afficher(message);
        return false;
    }
    DA.DonneesValides = true;
    return true;
}
