/*
 * Out-of-line plane geometry on the header's vector arithmetic: vector normalising, the cross
 * product at a vertex, a segment's unit frame and the mapping of local coordinates to the plane.
 */
#include "geometrie.h"

bool NormerVecteur(TV2R &a, double &L)
{
    L = Norme(a);
    if (L < 1e-30)
        return false;
    a = MultVecteur(a, 1 / L);
    return true;
}

double ProduitVectoriel(const TV2R &P0, const TV2R &P1, const TV2R &P2, bool normalise)
{
    const TV2R u = DiffVecteurs(P0, P1);
    const TV2R v = DiffVecteurs(P2, P1);
    const double p = u.x * v.y - v.x * u.y;
    if (!normalise)
        return p;
    // The absolute product over the product of the two lengths: u = (1, 0) and v = (0, 2) give p =
    // 2, then 2 / sqrt(1 * 4) = 1.
    return std::fabs(p) / std::sqrt(CarreNorme(u) * CarreNorme(v));
}

TM2R DirectionNormale(const TV2R &P1, const TV2R &P2, double &L)
{
    TV2R u = DiffVecteurs(P2, P1);
    NormerVecteur(u, L);
    return TM2R{u, TV2R{-u.y, u.x}};
}

TM2R DirectionNormale(const TV2R &P1, const TV2R &P2)
{
    double L;
    return DirectionNormale(P1, P2, L);
}

TV2R ProduitMatriceVecteur(const TM2R &M, const TV2R &v)
{
    return SommeVecteurs(MultVecteur(M.c1, v.x), MultVecteur(M.c2, v.y));
}
