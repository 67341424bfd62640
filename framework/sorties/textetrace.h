#pragma once
// The drawing script: a text of one command a line (CR LF), fields separated
// by TAB, world coordinates fitted to a box of pixels. The view arithmetic and
// the parser need no window; the interpreter paints onto any QPainter, so the
// screen, the clipboard image and the tests all draw the same picture.
#include <QColor>
#include <QFont>
#include <QPointF>
#include <QSize>
#include <QString>

#include <cstdint>
#include <vector>

class QPainter;

// Scale and centres of a drawing: world y grows upwards, pixel y downwards.
struct TVueTrace
{
    double ech = 1.0;      // pixels per world unit, always finite and positive
    double CtrDessX = 0.0; // world point shown at the centre of the paint box
    double CtrDessY = 0.0;
    int CtrPBxX = 0; // centre of the paint box in pixels
    int CtrPBxY = 0;
};

// Fits the world box into a frame: the scale comes from the whole frame
// (cadre), the pixel centre from the paint box (boite). A scale that is not
// finite or not positive (empty box, reversed box, frame of no size) becomes 1.
TVueTrace AjusterVue(double xmin, double ymin, double xmax, double ymax, QSize cadre, QSize boite);

// World point to pixel: whole pixels (halves to the even neighbour), kept as
// reals because a zoomed-in drawing may put them far beyond the 32-bit range.
QPointF PointEcran(const TVueTrace &vue, double x, double y);

// Pixel to world point (the inverse of PointEcran without the rounding).
QPointF PointMonde(const TVueTrace &vue, QPointF pixel);

// Pan: what was under the pixel "depuis" comes under the pixel "vers".
void DeplacerVue(TVueTrace &vue, QPointF depuis, QPointF vers);

// Zoom factor of a wheel turn of the given delta (120 a notch): 1.1 for each
// notch forward, 0.9 for each notch back, so a fast turn never reaches 0.
double FacteurZoom(int delta);

// Zooms about the pixel "curseur", which keeps the same world point under it.
// Returns false and leaves the view as it was when the new scale would not be
// finite and positive or would leave the range 1e-12 to 1e12 pixels a unit.
bool ZoomerVue(TVueTrace &vue, int delta, QPointF curseur);

// A colour as the script writes it: red in the low byte, then green, then blue.
QColor CouleurPlateforme(int64_t c);

enum class TGenreTrace
{
    Ligne,   // the next point starts a new polyline
    Couleur, // pen colour
    EpTrait, // pen width in pixels
    Repere,  // the two axes through the world origin
    Fleche,  // an arrow
    Texte,   // a text
    Point    // a point of the current polyline
};

struct TCommandeTrace
{
    TGenreTrace genre = TGenreTrace::Point;
    int32_t entier = 0;                    // colour or width
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0; // point (x1, y1); arrow from (x1, y1) to (x2, y2)
    QString police;                        // text: font name, size in points, style letters
    int32_t taille = 0;
    QString style;
    QString texte;
};

// Reads a script. Lines are trimmed; empty lines are skipped; keywords are
// compared with their case; a field that is not a number counts as 0; any line
// that is no command is a point. Never fails.
std::vector<TCommandeTrace> AnalyserTexteTrace(const QString &txtra);

// What the interpreter needs besides the commands.
struct TSupportTrace
{
    QSize taille; // the paint box in pixels
    QColor fond;  // background, also behind texts
    QColor couleurTexte;
    QFont police; // the starting font of texts
};

// Fills the support with the background and draws the commands.
void PeindreTexteTrace(QPainter &p, const std::vector<TCommandeTrace> &commandes, const TVueTrace &vue,
                       const TSupportTrace &support);
