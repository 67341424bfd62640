#pragma once
// Where the tabs of a strip lie, from the width of each tab: which are
// visible from the first visible one, which tab a click hits, where dragged
// tabs would land. Pure arithmetic over a width function, so it can be checked
// without a window. The tabs are drawn side by side from x = 0, starting with
// the first visible tab, in a tab area `zone` pixels wide.
#include <functional>

using TLargeurTab = std::function<int(int ix)>;

// Tab ix is visible when it is the first visible tab, or lies after it and
// the tabs from the first visible one up to it fit in the area.
bool TabVisible(int ix, int premier, int zone, const TLargeurTab &largeur);

// The first visible tab that brings tab ix into view: unchanged when ix is
// visible already, ix itself when it lies before, else the least move forward.
int PremierPourVoir(int ix, int premier, int zone, const TLargeurTab &largeur);

// The tab under x (only tabs that start inside the area), -1 when none.
int TabSousX(int x, int premier, int nbTabs, int zone, const TLargeurTab &largeur);

// While dragging: the tab before which the dragged tabs would land
// (nbTabs: after the last) and the scroll step of the row, -1 towards the
// first tab when the pointer rests on the left quarter of the first visible
// tab (and tabs lie before it), +1 towards the last when it rests on the right
// quarter of the last tab drawn (or on the last MargeDefilement pixels of the
// area) while some tab is hidden after it, else 0. A pointer past the middle of every tab drawn lands after the
// last tab drawn, which is the end of the row only when every tab is drawn.
constexpr int MargeDefilement = 15;
struct TDepotOnglets
{
    int position = 0;
    int defilement = 0;
};
TDepotOnglets PositionDepot(int x, int premier, int nbTabs, int zone, const TLargeurTab &largeur);
