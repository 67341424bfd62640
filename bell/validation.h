#pragma once
// The checks a calculation must pass before it is computed: a mark, six
// inputs that are numbers (a file may hold "NAN" or "INF", which their
// fields refuse when typed), profile lines that read as two numbers, three
// points at least on each wall profile, and one common first point at
// level 0 (the rim). Nothing else is checked: profiles that cross or
// inputs out of range are computed and shown as they come.
// Needs no window, so that every road to a computation applies the same rules.
#include <QString>

#include <functional>

class TDonneesAppli;

// The message of the first rule DA breaks, empty when DA passes them all.
QString ControlerDonnees(const TDonneesAppli &DA);

// The bell form's check of DA. First the mark the form shows for DA: repereOK
// tells whether the form's mark field accepts what it holds (a text of one
// character at least); it is true when the form does not show DA alone.
// Refused, the mark is missing: "Indiquer un repère" is handed to afficher (a
// message box), as for a missing mark in DA itself. Then the rules of
// ControlerDonnees: the first that fails is handed to afficher and the answer
// is false. DA.DonneesValides takes the answer.
bool ValiderDonneesCloche(TDonneesAppli &DA, bool repereOK, const std::function<void(const QString &)> &afficher);
