#pragma once
// How what the user gives the bell form becomes data: the swing angle read
// back from its field, and a wall profile pasted from the clipboard.
#include <QString>

// The swing angle as stored: at most 180 degrees, 180 for a value that is not
// a number; nothing bounds it below.
double AngleBalancementLu(double angleDeg);

// A profile pasted as text: each TAB (columns copied from a spreadsheet)
// becomes two spaces, which the profile reader takes as the gap between the
// radius and the level, and every other Unicode blank but CR and LF (an em
// space, a narrow no-break space, an ideographic space, a next-line
// character...) one space: the reader knows only the blanks up to the
// space, and would refuse the line. In the note that a ";" opens, the
// no-break space (U+00A0), which French puts before « : ; ! ? » and the
// document keeps, stays. Everything else is kept as it is.
QString ProfilColle(const QString &texte);
