/*
 * Checks the default wall profiles that ProfilExtDefaut and ProfilIntDefaut build from 32-bit
 * float tables: radii are scaled by the diameter, levels by the height, and the interior profile
 * uses one of eight series. For a 1.00 m by 0.80 m bell the texts are compared character by
 * character. They are then reread with LireProfil to check point counts, end points, levels that
 * never go down and empty comments for every series. A series outside 1 to 8 must throw Exception.
 */
#include "bell/profilsdefaut.h"

#include "bell/donnees.h"
#include "utility/exception.h"

#include <gtest/gtest.h>

namespace {
// The texts of the 1.00 m x 0.80 m bell (series 4 inside), worked out apart
// from the program with exact decimal arithmetic on the 32-bit table values.
const char *const ProfilExt_100_80 = " 0.500   0.000\r\n"
                                     " 0.496   0.044\r\n"
                                     " 0.492   0.048\r\n"
                                     " 0.488   0.059\r\n"
                                     " 0.484   0.072\r\n"
                                     " 0.478   0.081\r\n"
                                     " 0.467   0.094\r\n"
                                     " 0.453   0.106\r\n"
                                     " 0.428   0.130\r\n"
                                     " 0.394   0.173\r\n"
                                     " 0.359   0.228\r\n"
                                     " 0.339   0.270\r\n"
                                     " 0.323   0.317\r\n"
                                     " 0.313   0.358\r\n"
                                     " 0.302   0.412\r\n"
                                     " 0.294   0.456\r\n"
                                     " 0.286   0.507\r\n"
                                     " 0.279   0.572\r\n"
                                     " 0.275   0.628\r\n"
                                     " 0.271   0.703\r\n"
                                     " 0.267   0.722\r\n"
                                     " 0.258   0.735\r\n"
                                     " 0.247   0.745\r\n"
                                     " 0.232   0.751\r\n"
                                     " 0.215   0.757\r\n"
                                     " 0.196   0.763\r\n"
                                     " 0.190   0.767\r\n"
                                     " 0.177   0.783\r\n"
                                     " 0.148   0.790\r\n"
                                     " 0.121   0.796\r\n"
                                     " 0.087   0.798\r\n"
                                     " 0.000   0.800\r\n";
// Interior series 4 for the same bell. It has 31 points, one fewer than the exterior, and also
// starts at radius 0.500 and ends on the axis.
const char *const ProfilInt_100_80_4 = " 0.500   0.000\r\n"
                                       " 0.468   0.013\r\n"
                                       " 0.453   0.019\r\n"
                                       " 0.432   0.027\r\n"
                                       " 0.415   0.034\r\n"
                                       " 0.401   0.056\r\n"
                                       " 0.391   0.073\r\n"
                                       " 0.374   0.099\r\n"
                                       " 0.345   0.155\r\n"
                                       " 0.321   0.211\r\n"
                                       " 0.304   0.262\r\n"
                                       " 0.292   0.308\r\n"
                                       " 0.282   0.353\r\n"
                                       " 0.272   0.407\r\n"
                                       " 0.266   0.446\r\n"
                                       " 0.258   0.500\r\n"
                                       " 0.251   0.571\r\n"
                                       " 0.247   0.627\r\n"
                                       " 0.245   0.700\r\n"
                                       " 0.243   0.712\r\n"
                                       " 0.238   0.719\r\n"
                                       " 0.233   0.724\r\n"
                                       " 0.223   0.728\r\n"
                                       " 0.207   0.734\r\n"
                                       " 0.185   0.741\r\n"
                                       " 0.172   0.748\r\n"
                                       " 0.162   0.761\r\n"
                                       " 0.142   0.766\r\n"
                                       " 0.117   0.771\r\n"
                                       " 0.086   0.774\r\n"
                                       " 0.000   0.775\r\n";
} // namespace

// Each line is a radius and a level to three decimals, laid out with blanks and ended by CR LF.
// Counting CR LF therefore counts the points: 32 outside and 31 inside.
TEST(ProfilsDefaut, TextesExactsDeLExemple)
{
    const QString ext = ProfilExtDefaut(1.0f, 0.8f);
    const QString in = ProfilIntDefaut(1.0f, 0.8f, 4);
    EXPECT_EQ(ext, QString::fromUtf8(ProfilExt_100_80));
    EXPECT_EQ(in, QString::fromUtf8(ProfilInt_100_80_4));
    EXPECT_EQ(ext.count(QStringLiteral("\r\n")), 32);
    EXPECT_EQ(in.count(QStringLiteral("\r\n")), 31);
    EXPECT_TRUE(ext.startsWith(QStringLiteral(" 0.500   0.000\r\n 0.496   0.044\r\n 0.492   0.048\r\n")));
    EXPECT_TRUE(in.startsWith(QStringLiteral(" 0.500   0.000\r\n 0.468   0.013\r\n")));
}

TEST(ProfilsDefaut, RelusPointParPoint)
{
    // Reread, the exterior ends on the axis at the full height of 0.8.
    const TAryPtsParoi ext = LireProfil(ProfilExtDefaut(1.0f, 0.8f));
    ASSERT_EQ(ext.size(), 32u);
    EXPECT_EQ(ext.back().ray, 0.0);
    EXPECT_EQ(ext.back().niv, 0.8);
    // The last interior level of each series at height 1.0. Reading back a text rounded to three
    // decimals gives values within half a thousandth, hence the tolerance.
    const double dernierNiveau[8] = {0.9798, 0.9763, 0.9727, 0.9691, 0.9656, 0.9620, 0.9585, 0.9549};
    for (int s = 1; s <= 8; ++s) {
        SCOPED_TRACE(s);
        // For a 1.2 m bell the first point is at radius 0.6, half the diameter, and level 0.
        const TAryPtsParoi in = LireProfil(ProfilIntDefaut(1.2f, 1.0f, s));
        ASSERT_EQ(in.size(), 31u);
        EXPECT_EQ(in.front().ray, 0.6);
        EXPECT_EQ(in.front().niv, 0.0);
        EXPECT_EQ(in.back().ray, 0.0);
        EXPECT_NEAR(in.back().niv, dernierNiveau[s - 1], 0.0005);
        for (const TPtParoi &p : in)
            EXPECT_TRUE(p.comm.isEmpty());
        for (size_t k = 1; k < in.size(); ++k) // the wall goes up
            EXPECT_GE(in[k].niv, in[k - 1].niv);
    }
    for (const TPtParoi &p : ext)
        EXPECT_TRUE(p.comm.isEmpty());
}

TEST(ProfilsDefaut, TablesEnFlottants32Bits)
{
    // The tables hold floats, so they are compared with float literals. RExtDefaut[1] times a 1.0
    // m diameter gives the 0.496 on the exterior's second line.
    EXPECT_EQ(RExtDefaut[1], 0.4959f);
    // The last exterior entry, 1, scaled by the 0.8 height, gives the 0.800 on the exterior's last
    // line.
    EXPECT_EQ(ZExtDefaut[31], 1.0f);
    // The interior tables are indexed by (series - 1) × 31 + point, so [3 * 31 + 1] is the second
    // point of series 4, the 0.468 radius in its text.
    EXPECT_EQ(RIntDefaut[3 * 31 + 1], 0.4681f);
    // The last entry of series 8 is the level that is read back for s = 8 at height 1.0 above.
    EXPECT_EQ(ZIntDefaut[7 * 31 + 30], 0.9549f);
    // The products are taken in double from the 32-bit values: 0.0551f * 0.8f.
    EXPECT_EQ(ZExtDefaut[1], 0.0551f);
}

TEST(ProfilsDefaut, SerieHorsLimitesRefusee)
{
    // Series are numbered from 1 to 8, so 0 and 9 both throw.
    EXPECT_THROW(ProfilIntDefaut(1.0f, 0.8f, 0), Exception);
    EXPECT_THROW(ProfilIntDefaut(1.0f, 0.8f, 9), Exception);
}
