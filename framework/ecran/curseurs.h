#pragma once
// The process-wide stack of screen cursors: long operations push the
// hourglass and pop it in their clean-up, which gives back the cursor that was
// shown before, however the operations nest.
#include <QString>

// Cursor numbers: 0 the default cursor, -2 the arrow, -11 the hourglass (and
// the other usual numbers down to -22).
enum : int
{
    crDefault = 0,
    crArrow = -2,
    crCross = -3,
    crIBeam = -4,
    crSizeNESW = -6,
    crSizeNS = -7,
    crSizeNWSE = -8,
    crSizeWE = -9,
    crUpArrow = -10,
    crHourGlass = -11,
    crNo = -18,
    crAppStart = -19,
    crHelp = -20,
    crHandPoint = -21,
    crSizeAll = -22,
};

// Pushes the cursor shown now and shows the given one.
void EmpilerCurseur(int numero);
void EmpilerCurseurSablier();
void EmpilerCurseurFleche();
// Shows again the most recently pushed cursor; nothing when the stack is empty.
void DepilerCurseur();
// The cursor shown now, and the stack: numbers most recent first, each followed by a space.
int CurseurEcran();
QString PileCurseurs();

// Pushes at construction, pops at destruction (also when an exception passes).
class PileCurseursGuard
{
public:
    explicit PileCurseursGuard(int numero) { EmpilerCurseur(numero); }
    ~PileCurseursGuard() { DepilerCurseur(); }
    PileCurseursGuard(const PileCurseursGuard &) = delete;
    PileCurseursGuard &operator=(const PileCurseursGuard &) = delete;
};
