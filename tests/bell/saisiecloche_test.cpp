#include "bell/saisiecloche.h"

#include "bell/donnees.h"
#include "utility/listechamps.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(AngleBalancementLu, PlafonneA180SansBorneBasse)
{
    struct Cas
    {
        double lu, stocke;
    };
    const Cas cas[] = {
        {90, 90}, {180, 180}, {180.0001, 180}, {250, 180}, {INFINITY, 180}, {NAN, 180}, {0, 0}, {-30, -30},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.lu);
        EXPECT_EQ(AngleBalancementLu(c.lu), c.stocke);
    }
}

// Two columns copied from a spreadsheet read as points once pasted.
TEST(ProfilColle, TabulationsDeTableurDeviennentDeuxEspaces)
{
    struct Cas
    {
        QString colle, attendu;
    };
    const Cas cas[] = {
        {QStringLiteral("0.5\t0\r\n0.45\t0.1\r\n"), QStringLiteral("0.5  0\r\n0.45  0.1\r\n")},
        {QStringLiteral("\t\t"), QStringLiteral("    ")},
        {QStringLiteral("0.5  0 ;bord"), QStringLiteral("0.5  0 ;bord")},
        {QString(), QString()},
        // Other blanks become one space each; the line ends stay.
        {QString::fromUtf8("0.5\u2003\t0\u0085\r\n\u3000\u202F\u00A0\n"), QStringLiteral("0.5   0 \r\n   \n")},
        // A note keeps its no-break spaces, on a point's line or its own, up to the line's end.
        {QString::fromUtf8("0.808\u00A00.071 ;\u00A0lèvre\u2003!\r\n\u2003;\u00A0a\t b\n0\u00A00"),
         QString::fromUtf8("0.808 0.071 ;\u00A0lèvre !\r\n ;\u00A0a   b\n0 0")},
    };
    for (const Cas &c : cas)
        EXPECT_EQ(ProfilColle(c.colle), c.attendu);

    const TAryPtsParoi points = LireProfil(ProfilColle(QStringLiteral("0.5\t0\r\n0.45\t0.1\t;haut\r\n")));
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].ray, 0.5);
    EXPECT_EQ(points[0].niv, 0.0);
    EXPECT_EQ(points[1].ray, 0.45);
    EXPECT_EQ(points[1].niv, 0.1);
    EXPECT_EQ(points[1].comm, QStringLiteral("haut"));
}
