#pragma once
// Plane geometry on vectors of two doubles: the vector and matrix types, their
// arithmetic, the direction frame of a segment, and the signed area and the
// centroid of a triangle. Plain functions without state.
#include <cmath>

// A point or a vector of the plane.
struct TV2R
{
    double x = 0.0;
    double y = 0.0;
    double &operator[](int i) { return i == 0 ? x : y; }
    double operator[](int i) const { return i == 0 ? x : y; }
    friend bool operator==(const TV2R &, const TV2R &) = default;
};

// A 2 x 2 matrix given by its columns: the axes of a local frame.
struct TM2R
{
    TV2R c1;
    TV2R c2;
    friend bool operator==(const TM2R &, const TM2R &) = default;
};

inline TV2R V2R(double x, double y)
{
    return TV2R{x, y};
}
inline TV2R SommeVecteurs(const TV2R &a, const TV2R &b)
{
    return TV2R{a.x + b.x, a.y + b.y};
}
inline TV2R DiffVecteurs(const TV2R &a, const TV2R &b)
{
    return TV2R{a.x - b.x, a.y - b.y};
}
inline TV2R MultVecteur(const TV2R &a, double s)
{
    return TV2R{a.x * s, a.y * s};
}
inline double CarreNorme(const TV2R &a)
{
    return a.x * a.x + a.y * a.y;
}
inline double Norme(const TV2R &a)
{
    return std::sqrt(CarreNorme(a));
}

// L receives the length of a; a becomes the unit vector of its direction,
// unless it is shorter than 1e-30: then it is left as it was and the result
// is false.
bool NormerVecteur(TV2R &a, double &L);

// With u = P0 - P1 and v = P2 - P1: u.x * v.y - v.x * u.y; normalised, the sine
// of the angle at P1 (between 0 and 1).
double ProduitVectoriel(const TV2R &P0, const TV2R &P1, const TV2R &P2, bool normalise);

// The unit direction of P1 -> P2 (c1) and its normal a quarter turn
// counter-clockwise (c2); L receives the length. Two points closer than 1e-30
// give the raw difference and its normal.
TM2R DirectionNormale(const TV2R &P1, const TV2R &P2, double &L);
TM2R DirectionNormale(const TV2R &P1, const TV2R &P2);

// M.c1 * v.x + M.c2 * v.y: local coordinates to the plane.
TV2R ProduitMatriceVecteur(const TM2R &M, const TV2R &v);

// The signed area, positive when P1, P2, P3 turn clockwise.
inline double AireTriangle(const TV2R &P1, const TV2R &P2, const TV2R &P3)
{
    return ((P1.x - P2.x) * (P3.y - P2.y) - (P3.x - P2.x) * (P1.y - P2.y)) / 2;
}

inline TV2R Barycentre(const TV2R &P1, const TV2R &P2, const TV2R &P3)
{
    return TV2R{(P1.x + P2.x + P3.x) / 3, (P1.y + P2.y + P3.y) / 3};
}
