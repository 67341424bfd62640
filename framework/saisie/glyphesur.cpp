/*
 * Builds the icons of the panel's buttons as small pixmaps painted at run time. GlypheUR picks by
 * tag between a hooked arrow and a small downward triangle. The hooked arrow is drawn once and
 * mirrored for the other direction, and both pictures fill their arrow heads through Pointe.
 */
#include "glyphesur.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// A triangle filled with couleur, without outline.
void Pointe(QPainter &p, QPointF a, QPointF b, QPointF c, const QColor &couleur)
{
    QPainterPath pointe;
    pointe.moveTo(a);
    pointe.lineTo(b);
    pointe.lineTo(c);
    pointe.closeSubpath();
    // With no pen, no stroke thickens the edges, so the head keeps the exact corners it is given.
    p.setPen(Qt::NoPen);
    p.setBrush(couleur);
    p.drawPath(pointe);
}

// A hooked arrow pointing left, in a 16 x 16 square; mirrored for redo.
QPixmap FlecheCourbe(bool versLaDroite)
{
    QPixmap image(16, 16);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    if (versLaDroite)
        p.setTransform(QTransform(-1, 0, 0, 1, 16, 0));
    const QColor couleur(0, 64, 160);
    QPainterPath arc;
    arc.moveTo(4.5, 6.5);
    arc.lineTo(9.5, 6.5);
    arc.cubicTo(15.0, 6.5, 15.0, 14.0, 9.5, 14.0);
    arc.lineTo(6.0, 14.0);
    p.setPen(QPen(couleur, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(arc);
    Pointe(p, {0.5, 6.5}, {6.0, 1.5}, {6.0, 11.5}, couleur);
    return image;
}

// A small arrow down, in an 8 x 16 strip.
QPixmap FlecheListe()
{
    QPixmap image(8, 16);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    Pointe(p, {0.5, 6.0}, {7.5, 6.0}, {4.0, 10.5}, QColor(0, 0, 0));
    return image;
}

} // namespace

QIcon GlypheUR(int tag)
{
    // Only tags 1 and 3 get the hooked arrow; any other value, 2 and 4 included, falls to the list
    // arrow.
    switch (tag) {
    case 1:
        return QIcon(FlecheCourbe(false));
    case 3:
        return QIcon(FlecheCourbe(true));
    default:
        return QIcon(FlecheListe());
    }
}
