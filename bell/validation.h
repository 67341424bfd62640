#pragma once
// The checks a calculation must pass before it is computed: a mark, three
// points at least on each wall profile, and one common first point at level 0
// (the rim). Nothing else is checked: values that are not numbers, profiles
// that cross or inputs out of range are computed and shown as they come.
// Needs no window, so that every road to a computation applies the same rules.
#include <QString>

#include <functional>

class TDonneesAppli;

// The message of the first rule DA breaks, empty when DA passes them all.
QString ControlerDonnees(const TDonneesAppli &DA);

// The bell form's check of DA. First the form's own mark field: repereOK tells
// whether it accepts what it holds (a text of one character at least; a
// disabled field or one showing several calculations always does); when it
// does not, the answer is false and nothing is shown, whichever calculation DA
// is. Then the rules of ControlerDonnees: the first that fails is handed to
// afficher (a message box) and the answer is false. DA.DonneesValides takes
// the answer.
bool ValiderDonneesCloche(TDonneesAppli &DA, bool repereOK, const std::function<void(const QString &)> &afficher);
