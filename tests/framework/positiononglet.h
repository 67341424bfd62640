#pragma once
// Where a tab is drawn in a strip now (it must be visible): its middle, where
// a click lands, and its left edge.
#include "framework/onglets/tabcontrol.h"

#include <QPoint>

inline QPoint MilieuOnglet(const TCustomTabsKD &strip, int ix)
{
    int x = 0;
    for (int i = strip.PremierTab(); i < ix; ++i)
        x += strip.LargeurTab(i);
    return QPoint(x + strip.LargeurTab(ix) / 2, 12);
}

inline int GaucheOnglet(const TCustomTabsKD &strip, int ix)
{
    return MilieuOnglet(strip, ix).x() - strip.LargeurTab(ix) / 2;
}
