/*
 * Finds an input's entry by the TData member it shows, and gives a value as its field shows it by
 * formatting it with the pattern and reading it back.
 */
#include "bell/entrees.h"

#include "utility/exception.h"
#include "utility/nombres.h"

#include <cmath>

const TEntreeCloche &EntreeCloche(double TData::*valeur)
{
    for (const TEntreeCloche &e : EntreesCloche)
        if (e.valeur == valeur)
            return e;
    throw Exception(QStringLiteral("aucun champ ne montre cette valeur"));
}

double ValeurMontree(double v, const QString &motif)
{
    if (!std::isfinite(v))
        return v;
    double montree = v;
    return TexteVersReel(Format(motif, {v}), montree) ? montree : v;
}
