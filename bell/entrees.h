#pragma once
// The six numeric inputs of a bell calculation, in the order of their line in
// the text form, each with the display pattern of its field on the data page.
// The form builds its fields from these patterns and the reading of a text
// form rounds to them, so that the two never disagree on the decimals a value
// keeps.
#include "bell/donnees.h"

#include <QString>

#include <array>

struct TEntreeCloche
{
    double TData::*valeur;
    // As a phrase names it: "la masse du battant".
    const char *nom;
    // Its name is feminine: "arrondie", else "arrondi".
    bool feminin;
    // The pattern its field shows it with: "%.3f".
    const char *motif;
};

inline constexpr std::array<TEntreeCloche, 6> EntreesCloche = {{
    {&TData::ZAxeRot, "le niveau de l'axe de rotation", false, "%.3f"},
    {&TData::MasseJoug, "la masse du joug", true, "%.0f"},
    {&TData::ZJoug, "le niveau du CdG du joug", false, "%.3f"},
    {&TData::MasseBattant, "la masse du battant", true, "%.0f"},
    {&TData::MasseVolAlliage, "la masse volumique de l'alliage", true, "%.0f"},
    {&TData::AngleBalancementDeg, "l'angle de balancement", false, "%.0f"},
}};

// The pattern of the field of that input.
QString MotifEntree(double TData::*valeur);

// v as the field of that pattern shows it, read back: the pattern's text
// of v (its decimals rounded as the field rounds them) read as a number.
// A value that is not finite is shown "NAN", "INF" or "-INF" and comes back
// as it is.
double ValeurMontree(double v, const QString &motif);
