#pragma once
// A wall profile pasted from the clipboard, as a spreadsheet copies two
// columns: the columns separated by TABs, and, from a French spreadsheet, the
// decimal comma ("0,500\t0,000"). The profile reader knows only the point:
// taken unchanged, such a table gave a profile of points at 0 and a bell of
// no mass that still computed. Here each line is put into the reader's form
// first, and a table a line of which still does not read as two numbers is
// refused, naming the line.
#include <QString>

struct TCollageProfil
{
    QString texte; // the profile as the memo takes it, when accepted
    QString refus; // why the paste is refused, for the user; empty when accepted
};

// Every TAB becomes two spaces (the gap between the radius and the level),
// every other Unicode blank one space, but the no-break spaces of a line's
// note (ProfilColle), so that what is accepted reads as the reader reads it,
// and computes; a
// comma between two digits of the radius or the level becomes the decimal
// point (a comma elsewhere, or in the comment after ";", stays as it is).
// Blank lines and comment lines (";" first) are taken as they are; every other
// line must then be two numbers, radius and level, optionally followed by a
// ";" and a comment, else the paste is refused with the line's number and an
// excerpt of it.
TCollageProfil PreparerCollageProfil(const QString &colle);
