/*
 * Keeps the one data factory the application registers, in a function-local static, and builds
 * each calculation's data from it, raising Exception when no factory is set or when it yields no
 * data.
 */
#include "donneescalcul.h"

#include "utility/exception.h"

namespace {
TFabriqueDonnees &fabrique()
{
    static TFabriqueDonnees f;
    return f;
}
} // namespace

void EnregistrerFabriqueDonnees(TFabriqueDonnees f)
{
    fabrique() = std::move(f);
}

std::unique_ptr<TDonneesCalcul> CreerDonneesCalcul()
{
    if (!fabrique())
        throw Exception(QStringLiteral("aucune donnée de calcul n'est enregistrée par l'application"));
    auto d = fabrique()();
    if (!d)
        throw Exception(QStringLiteral("aucune donnée de calcul n'est enregistrée par l'application"));
    return d;
}
