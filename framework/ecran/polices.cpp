#include "polices.h"

QFont PolicePixels(const QString &famille, int hauteurPixels)
{
    QFont police(famille);
    police.setPixelSize(hauteurPixels);
    // A family missing here falls back to one of the same kind, not to any font.
    police.setStyleHint(famille.contains(QStringLiteral("Courier"), Qt::CaseInsensitive) ? QFont::TypeWriter
                                                                                         : QFont::SansSerif);
    return police;
}
