#pragma once
// The bell computation: mass, centre of gravity, moments of inertia, shape
// coefficient, swing period and the forces on the axis over a whole swing.
// The wall section between the two profiles is cut into triangles; each one,
// turned about the bell's symmetry axis, is a ring whose mass follows Pappus's
// rule. The swing is the rigid pendulum J.θ'' + m.g.s.sin θ = 0 released at
// rest from the swing angle θ0. Needs no window.
#include "donnees.h"

// Computes every result of d from its inputs and profiles, and returns the
// number of triangles of the section. The profiles are those that validation
// accepts (three points each at least, one common first point at level 0);
// profiles of fewer than two points give no triangle.
// Throws Exception when the swing angle, rounded to whole degrees, lies
// outside 0 to 180 (or is not a number): the results up to the period are
// then stored, the five force results are 0 and courbesHV is left untouched.
// When not one horizontal (vertical) force is a number, its maximum and the
// angle of it are not numbers either.
// Throws Exception, before any result is touched, when the wall has no mass
// (MasseParoi zero, negative or not a number): profiles that enclose no
// section, or an inner profile outside the outer one, or no density, would
// give a pendulum of nothing, whose figures mean nothing.
int CalculerTalmir(TData &d);

// The mass of the wall alone: the section between the two profiles turned
// about the axis, times the density.
double MasseParoi(const TData &d);

// The results of d back to those of a calculation never computed (courbesHV
// empty): nothing of an earlier computation is left to be shown.
void EffacerResultats(TData &d);

// The ring of the triangle (A, B, C) of the section added to the moment of
// inertia about the axis, the mass and the static moment of d.
void AjouterTriangle(TData &d, const TV2R &A, const TV2R &B, const TV2R &C);

// The exact period of the pendulum of moment of inertia J about its axis,
// weight Mg, centre of gravity at the distance S from the axis, released at
// rest from angleDeg: 2π·sqrt(J/(Mg·S)) / AGM(1, cos(θ0/2)). An angle of 0
// gives the small-oscillation period, 180 an infinite one.
double CalculerPeriode(double J, double Mg, double S, double angleDeg);

// Cuts the section into triangles by an advancing front between the outer
// profile E and the inner profile I, from their common first point, and hands
// each triangle to ajouter(A, B, C) in order. Of two candidate diagonals the
// shorter one is taken; a tie (or a comparison with a value that is not a
// number) advances the inner profile. Every point of both profiles is used:
// E.size() + I.size() - 3 triangles.
template <class F> int ParcourirTriangles(const TAryPtsParoi &E, const TAryPtsParoi &I, F &&ajouter)
{
    if (E.size() < 2 || I.size() < 2)
        return 0;
    const auto pt = [](const TPtParoi &p) { return TV2R{p.ray, p.niv}; };
    const size_t nE = E.size() - 1;
    const size_t nI = I.size() - 1;
    size_t i = 1;
    size_t j = 1;
    ajouter(pt(E[1]), pt(E[0]), pt(I[1]));
    int nb = 1;
    while (i < nE || j < nI) {
        bool exterieur;
        if (i == nE)
            exterieur = false;
        else if (j == nI)
            exterieur = true;
        else {
            const double d1 = CarreNorme(DiffVecteurs(pt(E[i + 1]), pt(I[j])));
            const double d2 = CarreNorme(DiffVecteurs(pt(I[j + 1]), pt(E[i])));
            exterieur = d2 > d1;
        }
        if (exterieur) {
            ++i;
            ajouter(pt(E[i]), pt(E[i - 1]), pt(I[j]));
        } else {
            ++j;
            ajouter(pt(I[j]), pt(E[i]), pt(I[j - 1]));
        }
        ++nb;
    }
    return nb;
}
