#pragma once
// The checks a calculation must pass before it is computed: a mark, three
// points at least on each wall profile, and one common first point at level 0
// (the rim). Nothing else is checked: values that are not numbers, profiles
// that cross or inputs out of range are computed and shown as they come.
// Needs no window, so that every road to a computation applies the same rules.
#include <QString>

class TDonneesAppli;

// The message of the first rule DA breaks, empty when DA passes them all.
QString ControlerDonnees(const TDonneesAppli &DA);
