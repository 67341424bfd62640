#pragma once
// The fonts of the dialogs, given as their layouts give them: a family and a
// character height in pixels ("Arial" resolves to its metric twin, Liberation
// Sans, where Arial itself is not installed).
#include <QFont>
#include <QString>

QFont PolicePixels(const QString &famille, int hauteurPixels);
