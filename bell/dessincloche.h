#pragma once
// The bell's drawing: its section to scale (both halves of both walls), crosses
// at the yoke's and the bell's centres of gravity and at the rotation axis, and
// below them the horizontal (red) and vertical (blue) forces on the axis over
// one swing there and back. The script is built from the calculation without
// any window; Dessiner hands it with its world box to a drawing frame.
#include "donnees.h"

#include <QString>

#include <cstdint>
#include <optional>

class TFrmPbx;

// One drawing: the script and the world box to fit (metres).
struct TDessinCloche
{
    QString script;
    double xmin = 0.0, ymin = 0.0, xmax = 0.0, ymax = 0.0;
    int64_t fond = 16777215; // white, in the script's colour encoding
};

// Script pieces, each line ended by CR LF, numbers as "%.3f".
QString ScriptSegment(double x1, double y1, double x2, double y2);
QString ScriptCroix(double x, double y, double s);
QString ScriptTexte(double x, double y, const QString &texte);

// The drawing of a calculation, computed or not; none when the outer profile
// is empty (there is no mouth radius to fit).
std::optional<TDessinCloche> ConstruireDessin(const TData &d);

// Builds the drawing and sends it to the frame (Init, then Trace). Without a
// frame or without a drawing nothing happens and the frame keeps its picture.
void Dessiner(const TData &d, TFrmPbx *cadre);
