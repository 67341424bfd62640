/*
 * Keeps the undo and redo stacks as lists with the newest record at index 0, so pushing prepends
 * and popping takes the first.
 */
#include "undoredo.h"

void TPilesUR::EmpilerUndo(const EnregUR &enreg)
{
    FaDefaire.prepend(enreg);
    // Pushing a new edit drops every redo step.
    FaRefaire.clear();
}

std::optional<EnregUR> TPilesUR::DepilerUR(int mode)
{
    QList<EnregUR> &pile = mode == modeUndo ? FaDefaire : FaRefaire;
    if (pile.isEmpty())
        return std::nullopt;
    return pile.takeFirst();
}

void TPilesUR::EmpilerInverse(int mode, const EnregUR &enreg)
{
    (mode == modeUndo ? FaRefaire : FaDefaire).prepend(enreg);
}

void TPilesUR::Vider()
{
    FaDefaire.clear();
    FaRefaire.clear();
}

QStringList TPilesUR::Noms(int mode) const
{
    QStringList noms;
    for (const EnregUR &e : Pile(mode))
        noms << e.nom;
    return noms;
}
