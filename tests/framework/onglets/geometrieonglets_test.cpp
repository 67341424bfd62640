#include "framework/onglets/geometrieonglets.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Tabs of the given widths.
TLargeurTab largeurs(std::vector<int> w)
{
    return [w](int ix) { return w.at(static_cast<size_t>(ix)); };
}

TEST(GeometrieOnglets, Visibilite)
{
    const auto l = largeurs({40, 40, 40, 40, 40});
    struct Cas
    {
        int ix, premier, zone;
        bool visible;
    } cas[] = {
        {0, 0, 100, true},  {1, 0, 100, true},  {2, 0, 100, false}, // 120 > 100
        {2, 0, 120, true},  {0, 1, 100, false}, {3, 3, 10, true},   // the first is always visible
        {4, 3, 80, true},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(testing::Message() << c.ix << " " << c.premier << " " << c.zone);
        EXPECT_EQ(TabVisible(c.ix, c.premier, c.zone, l), c.visible);
    }
}

TEST(GeometrieOnglets, PremierPourVoir)
{
    const auto l = largeurs({40, 40, 40, 40, 40, 200});
    struct Cas
    {
        int ix, premier, zone, attendu;
    } cas[] = {
        {1, 0, 100, 0}, // already visible
        {2, 0, 100, 1}, // one step forward
        {4, 0, 100, 3},
        {1, 3, 100, 1}, // before: becomes first
        {5, 0, 100, 5}, // wider than the area: alone
        {4, 2, 200, 2},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(testing::Message() << c.ix << " " << c.premier << " " << c.zone);
        EXPECT_EQ(PremierPourVoir(c.ix, c.premier, c.zone, l), c.attendu);
        // The result brings ix into view, and no smaller step forward would.
        const int p = PremierPourVoir(c.ix, c.premier, c.zone, l);
        EXPECT_TRUE(TabVisible(c.ix, p, c.zone, l));
        if (p > c.premier && c.ix >= c.premier) {
            EXPECT_FALSE(TabVisible(c.ix, p - 1, c.zone, l));
        }
    }
}

TEST(GeometrieOnglets, TabSousX)
{
    const auto l = largeurs({40, 50, 60, 70});
    struct Cas
    {
        int x, premier, zone, attendu;
    } cas[] = {
        {0, 0, 200, 0},   {39, 0, 200, 0},  {40, 0, 200, 1},  {95, 0, 200, 2},
        {150, 0, 200, 3}, {220, 0, 300, -1}, // right of the last tab
        {10, 2, 200, 2},  {205, 0, 200, -1}, // over the buttons
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.premier);
        EXPECT_EQ(TabSousX(c.x, c.premier, 4, c.zone, l), c.attendu);
    }
}

TEST(GeometrieOnglets, PositionDeDepot)
{
    // Five tabs 40 wide in an area of 500: every tab drawn.
    const auto l = largeurs({40, 40, 40, 40, 40, 40, 40, 40, 40, 40});
    struct Cas
    {
        const char *nom;
        int x, premier, nb, zone, position, defilement;
    } cas[] = {
        {"avantLeMilieuDuPremier", 10, 0, 5, 500, 0, 0},
        {"apresLeMilieuDuPremier", 25, 0, 5, 500, 1, 0},
        {"apresTousLesMilieux", 190, 0, 5, 500, 5, 0},
        {"loinApresLeDernier", 400, 0, 5, 500, 5, 0},
        {"quartGaucheDefileSiPremierNonNul", 5, 3, 5, 500, 3, -1},
        {"quartGaucheSansRienAvant", 5, 0, 5, 500, 0, 0},
        {"audelaDuQuartGauche", 12, 3, 5, 500, 3, 0},
        // Ten tabs in an area of 100: tabs 0, 1 and part of 2 are drawn.
        {"finDeZoneDefileVersLaFin", 95, 0, 10, 100, 2, 1},
        {"milieuDeZoneNeDefilePas", 50, 0, 10, 100, 1, 0},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        const TDepotOnglets d = PositionDepot(c.x, c.premier, c.nb, c.zone, l);
        EXPECT_EQ(d.position, c.position);
        EXPECT_EQ(d.defilement, c.defilement);
    }
}

} // namespace
