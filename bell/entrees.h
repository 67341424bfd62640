#pragma once
// The six numeric inputs of a bell calculation, in the order of their line in
// the text form, each with the label and the display pattern of its field on
// the data page. The form builds its fields from them, the reading of a text
// form rounds to the patterns and the checks name the fields by their
// labels, so that none of them disagrees with what the user sees.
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
    // The label of its field: "Masse du battant (kg)".
    const char *libelle;
    // The pattern its field shows it with: "%.3f".
    const char *motif;
};

inline constexpr std::array<TEntreeCloche, 6> EntreesCloche = {{
    {&TData::ZAxeRot, "le niveau de l'axe de rotation", false, "Niveau de l'axe de rotation (m)", "%.3f"},
    {&TData::MasseJoug, "la masse du joug", true, "Masse du joug (kg)", "%.0f"},
    {&TData::ZJoug, "le niveau du CdG du joug", false, "Niveau du CdG du joug (m)", "%.3f"},
    {&TData::MasseBattant, "la masse du battant", true, "Masse du battant (kg)", "%.0f"},
    {&TData::MasseVolAlliage, "la masse volumique de l'alliage", true,
     "Masse volumique de l'alliage de la talmir (kg/m3)", "%.0f"},
    {&TData::AngleBalancementDeg, "l'angle de balancement", false,
     "Angle de balancement par rapport à la verticale (deg, 0 à 180)", "%.0f"},
}};

// The entry of that input.
const TEntreeCloche &EntreeCloche(double TData::*valeur);

// v as the field of that pattern shows it, read back: the pattern's text
// of v (its decimals rounded as the field rounds them) read as a number.
// A value that is not finite is shown "NAN", "INF" or "-INF" and comes back
// as it is.
double ValeurMontree(double v, const QString &motif);
