/*
 * Checks the plane geometry helpers on small hand-worked points: signed triangle area, centroid,
 * raw and normalised cross product, a segment's unit direction and normal with its length,
 * in-place normalisation, and vector and 2×2 matrix arithmetic. A TM2R holds two column vectors,
 * so {(0,1),(-1,0)} times (2,3) is 2·(0,1)+3·(-1,0) = (-3,2).
 */
#include "utility/geometrie.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(Geometrie, AireSigneeSelonLeSensDeParcours)
{
    // (1,1)→(1,0)→(0,0) turns clockwise and gives +0.5; the opposite turn gives -0.5, and
    // collinear points give 0.
    EXPECT_DOUBLE_EQ(AireTriangle(V2R(1, 1), V2R(1, 0), V2R(0, 0)), 0.5);
    EXPECT_DOUBLE_EQ(AireTriangle(V2R(1, 0), V2R(1, 1), V2R(0, 1)), -0.5);
    EXPECT_DOUBLE_EQ(AireTriangle(V2R(0, 0), V2R(1, 1), V2R(2, 2)), 0.0);
}

TEST(Geometrie, Barycentre)
{
    EXPECT_EQ(Barycentre(V2R(0, 0), V2R(3, 0), V2R(0, 3)), V2R(1, 1));
}

TEST(Geometrie, ProduitVectorielBrutEtNormalise)
{
    // Arms from the middle point (0,0): swapping the ends flips the raw value to -1, but the
    // normalised value stays +1 in both orders.
    EXPECT_DOUBLE_EQ(ProduitVectoriel(V2R(1, 0), V2R(0, 0), V2R(0, 1), false), 1.0);
    EXPECT_DOUBLE_EQ(ProduitVectoriel(V2R(1, 0), V2R(0, 0), V2R(0, 1), true), 1.0);
    EXPECT_DOUBLE_EQ(ProduitVectoriel(V2R(0, 1), V2R(0, 0), V2R(1, 0), false), -1.0);
    EXPECT_DOUBLE_EQ(ProduitVectoriel(V2R(0, 1), V2R(0, 0), V2R(1, 0), true), 1.0);
    // The sine of the angle at the middle point, whatever the lengths.
    EXPECT_NEAR(ProduitVectoriel(V2R(3, 0), V2R(0, 0), V2R(2, 2), true), std::sqrt(0.5), 1e-15);
}

TEST(Geometrie, DirectionNormaleDUnSegment)
{
    double L = -1;
    // Segment (0,0)→(0,2): c1 is the unit direction (0,1), c2 its left quarter turn (-1,0), and L
    // receives 2.
    const TM2R m = DirectionNormale(V2R(0, 0), V2R(0, 2), L);
    EXPECT_EQ(m.c1, V2R(0, 1));
    EXPECT_EQ(m.c2, V2R(-1, 0));
    EXPECT_DOUBLE_EQ(L, 2.0);
    const TM2R m2 = DirectionNormale(V2R(1, 1), V2R(4, 5));
    EXPECT_DOUBLE_EQ(m2.c1.x, 0.6);
    EXPECT_DOUBLE_EQ(m2.c1.y, 0.8);
    EXPECT_DOUBLE_EQ(m2.c2.x, -0.8);
    EXPECT_DOUBLE_EQ(m2.c2.y, 0.6);
}

TEST(Geometrie, DirectionNormaleDePointsConfondusSansErreur)
{
    double L = -1;
    const TM2R m = DirectionNormale(V2R(2, 3), V2R(2, 3), L);
    EXPECT_EQ(m.c1, V2R(0, 0));
    EXPECT_EQ(m.c2, V2R(0, 0));
    EXPECT_EQ(L, 0.0);

    // Shorter than 1e-30 but not zero: the raw difference and its normal.
    const TM2R minuscule = DirectionNormale(V2R(0, 0), V2R(3e-31, 4e-31), L);
    EXPECT_EQ(minuscule.c1, V2R(3e-31, 4e-31));
    EXPECT_EQ(minuscule.c2, V2R(-4e-31, 3e-31));
    EXPECT_DOUBLE_EQ(L, 5e-31);
}

TEST(Geometrie, NormerVecteur)
{
    TV2R a = V2R(1e-31, 0);
    double L = -1;
    // Below the 1e-30 threshold it returns false and leaves the vector as it was, yet still
    // reports its length.
    EXPECT_FALSE(NormerVecteur(a, L));
    EXPECT_EQ(a, V2R(1e-31, 0));
    EXPECT_DOUBLE_EQ(L, 1e-31);

    TV2R b = V2R(-3, 4);
    EXPECT_TRUE(NormerVecteur(b, L));
    EXPECT_DOUBLE_EQ(L, 5.0);
    EXPECT_DOUBLE_EQ(b.x, -0.6);
    EXPECT_DOUBLE_EQ(b.y, 0.8);
}

TEST(Geometrie, ArithmetiqueEtMatrice)
{
    EXPECT_EQ(SommeVecteurs(V2R(1, 2), V2R(3, -5)), V2R(4, -3));
    EXPECT_EQ(DiffVecteurs(V2R(1, 2), V2R(3, -5)), V2R(-2, 7));
    EXPECT_EQ(MultVecteur(V2R(1, -2), 2.5), V2R(2.5, -5));
    EXPECT_DOUBLE_EQ(CarreNorme(V2R(3, 4)), 25.0);
    EXPECT_DOUBLE_EQ(Norme(V2R(3, 4)), 5.0);
    EXPECT_EQ(ProduitMatriceVecteur(TM2R{V2R(0, 1), V2R(-1, 0)}, V2R(2, 3)), V2R(-3, 2));
}
