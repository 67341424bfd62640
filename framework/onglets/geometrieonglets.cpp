#include "geometrieonglets.h"

#include <algorithm>

bool TabVisible(int ix, int premier, int zone, const TLargeurTab &largeur)
{
    if (ix == premier)
        return true;
    if (ix < premier)
        return false;
    int total = 0;
    for (int i = premier; i <= ix; ++i) {
        total += largeur(i);
        if (total > zone)
            return false;
    }
    return true;
}

int PremierPourVoir(int ix, int premier, int zone, const TLargeurTab &largeur)
{
    if (ix < premier)
        return ix;
    // Tabs fitted from ix backwards: the first visible tab is the earliest one
    // from which ix still fits, but never before the current one.
    int total = largeur(ix);
    int debut = ix;
    while (debut > premier && total + largeur(debut - 1) <= zone) {
        --debut;
        total += largeur(debut);
    }
    return debut;
}

int TabSousX(int x, int premier, int nbTabs, int zone, const TLargeurTab &largeur)
{
    if (x < 0 || x >= zone)
        return -1;
    int droite = 0;
    for (int ix = premier; ix < nbTabs && droite < zone; ++ix) {
        droite += largeur(ix);
        if (droite > x)
            return ix;
    }
    return -1;
}

TDepotOnglets PositionDepot(int x, int premier, int nbTabs, int zone, const TLargeurTab &largeur)
{
    TDepotOnglets d;
    d.position = -1;
    int x0 = 0;
    int ix = premier;
    int dernierX0 = 0, dernierW = 0;
    for (; ix < nbTabs && x0 < zone; ++ix) {
        const int w = largeur(ix);
        if (ix == premier && premier > 0 && x < x0 + w / 4)
            d.defilement = -1;
        if (d.position < 0 && x0 + w / 2 > x)
            d.position = ix;
        dernierX0 = x0;
        dernierW = w;
        x0 += w;
    }
    // ix is now the first tab not drawn (nbTabs when every tab is drawn).
    if (d.position < 0)
        d.position = ix;
    // The last tab drawn may be cut by the edge of the area: its right quarter
    // may be out of reach, the last pixels of the area never are.
    const bool masqueApres = ix < nbTabs || x0 > zone;
    const int seuil = std::min(dernierX0 + dernierW * 3 / 4, zone - MargeDefilement);
    if (d.defilement == 0 && masqueApres && x >= seuil)
        d.defilement = 1;
    return d;
}
