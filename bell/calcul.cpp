#include "calcul.h"

#include "utility/exception.h"
#include "utility/nombres.h"

#include <cmath>
#include <limits>

namespace {

constexpr double DeuxPi = 6.283185307179586;
constexpr double DegVersRad = 0.017453292519943295;
constexpr double Gravite = 9.81;

// Arithmetic-geometric mean of 1 and b (0 <= b <= 1); it converges
// quadratically, a handful of steps at most for the bells' angles.
double MoyenneArithmeticoGeometrique(double b)
{
    if (b == 0.0)
        return 0.0;
    double a = 1.0;
    for (int k = 0; k < 64 && std::fabs(a - b) > 1e-15 * a; ++k) {
        const double an = (a + b) / 2;
        b = std::sqrt(a * b);
        a = an;
    }
    return (a + b) / 2;
}

} // namespace

void AjouterTriangle(TData &d, const TV2R &A, const TV2R &B, const TV2R &C)
{
    const double aire = AireTriangle(A, B, C);
    const TV2R g = Barycentre(A, B, C);
    const double dm = aire * d.MasseVolAlliage * DeuxPi * g.x;
    const double dz = g.y - d.ZAxeRot;
    d.MomentInertieJrot += (g.x * g.x / 2 + dz * dz) * dm;
    d.MasseTotale += dm;
    d.MomentStat += dm * g.y;
}

double CalculerPeriode(double J, double Mg, double S, double angleDeg)
{
    // cos(θ0/2) written as sin((180° - θ0)/2), which is exactly 0 at 180
    // degrees (an infinite period) and exactly 1 at 0. Its magnitude makes an
    // angle beyond 180 swing as its mirror image (360 - θ0) would.
    const double kp = std::fabs(std::sin((180.0 - angleDeg) * DegVersRad / 2));
    return DeuxPi * std::sqrt(J / (Mg * S)) / MoyenneArithmeticoGeometrique(kp);
}

double MasseParoi(const TData &d)
{
    double volume = 0.0;
    ParcourirTriangles(d.GeomExt, d.GeomInt, [&volume](const TV2R &A, const TV2R &B, const TV2R &C) {
        volume += AireTriangle(A, B, C) * DeuxPi * Barycentre(A, B, C).x;
    });
    return volume * d.MasseVolAlliage;
}

void EffacerResultats(TData &d)
{
    const TData neuf;
    d.MomentInertieJrot = neuf.MomentInertieJrot;
    d.MomentInertieJcdg = neuf.MomentInertieJcdg;
    d.MasseTotale = neuf.MasseTotale;
    d.MomentStat = neuf.MomentStat;
    d.ZCdG = neuf.ZCdG;
    d.DistAxeRotCdg_S = neuf.DistAxeRotCdg_S;
    d.CoefDeForme_C = neuf.CoefDeForme_C;
    d.EffHMax = neuf.EffHMax;
    d.AngHMaxDeg = neuf.AngHMaxDeg;
    d.EffVHMax = neuf.EffVHMax;
    d.EffVMax = neuf.EffVMax;
    d.AngVMaxDeg = neuf.AngVMaxDeg;
    d.Periode = neuf.Periode;
    d.Frequence = neuf.Frequence;
    d.courbesHV.clear();
}

int CalculerTalmir(TData &d)
{
    // A wall of no mass (a profile pasted with decimal commas reads as
    // points at 0) gave a shape coefficient above 1 and forces of the yoke
    // alone, shown as a bell's.
    const double masseParoi = MasseParoi(d);
    if (!(masseParoi > 0.0))
        throw Exception(Format("La talmir n'a pas de masse (%.0f kg) : le profil intérieur doit rester à "
                               "l'intérieur du profil extérieur, et la masse volumique de l'alliage être positive",
                               {masseParoi}));

    // The yoke (the square taken first, then the mass)
    const double dzJoug = d.ZJoug - d.ZAxeRot;
    d.MomentInertieJrot = d.MasseJoug * (dzJoug * dzJoug);
    d.MasseTotale = d.MasseJoug;
    d.MomentStat = d.MasseJoug * d.ZJoug;

    // The bell, ring by ring
    const int nbTriangles = ParcourirTriangles(
        d.GeomExt, d.GeomInt, [&d](const TV2R &A, const TV2R &B, const TV2R &C) { AjouterTriangle(d, A, B, C); });

    d.ZCdG = d.MomentStat / d.MasseTotale;
    const double S = std::fabs(d.ZCdG - d.ZAxeRot);
    d.DistAxeRotCdg_S = S;

    // The clapper counts in the mass at the centre of gravity found without it,
    // and adds nothing to the moment of inertia.
    d.MasseTotale += d.MasseBattant;
    d.MomentStat += d.MasseBattant * d.ZCdG;

    const double mS2 = d.MasseTotale * S * S;
    d.MomentInertieJcdg = d.MomentInertieJrot - mS2;
    d.CoefDeForme_C = mS2 / d.MomentInertieJrot;

    d.EffHMax = 0.0;
    d.AngHMaxDeg = 0.0;
    d.EffVHMax = 0.0;
    d.EffVMax = 0.0;
    d.AngVMaxDeg = 0.0;

    const double c0 = std::cos(d.AngleBalancementDeg * DegVersRad);
    const double Mg = d.MasseTotale * Gravite;
    const double K = Mg * d.CoefDeForme_C;

    d.Periode = CalculerPeriode(d.MomentInertieJrot, Mg, S, d.AngleBalancementDeg);
    d.Frequence = 1.0 / d.Periode;

    // Forces over the swing, at every whole degree (a half goes to the even
    // neighbour, as nearbyint does in the default rounding mode).
    const double arrondi = std::nearbyint(d.AngleBalancementDeg);
    if (!(arrondi >= 0.0 && arrondi <= 180.0))
        throw Exception(Format("Angle de balancement incorrect (%.2f deg) : il doit être compris entre 0 et 180 deg",
                               {d.AngleBalancementDeg}));
    const int n = static_cast<int>(arrondi);
    std::vector<TV2R> &c = d.courbesHV;
    c.assign(static_cast<size_t>(4 * n + 1), TV2R{});
    bool hNombre = false;
    bool vNombre = false;
    for (int k = 0; k <= n; ++k) {
        const double theta = k * DegVersRad;
        const double cosT = std::cos(theta);
        // Centrifugal force 2.m.g.c.(cos θ - cos θ0) plus the weight projected
        // on the bell's axis
        const double R = 2 * K * (cosT - c0) + Mg * cosT;
        const double V = R * cosT;
        const double H = R * std::sin(theta);
        c[static_cast<size_t>(n - k)] = TV2R{-H, -V};
        c[static_cast<size_t>(n + k)] = TV2R{H, -V};
        hNombre = hNombre || !std::isnan(H);
        vNombre = vNombre || !std::isnan(V);
        if (std::fabs(H) > d.EffHMax) {
            d.EffHMax = std::fabs(H);
            d.EffVHMax = std::fabs(V);
            d.AngHMaxDeg = k;
        }
        if (std::fabs(V) > d.EffVMax) {
            d.EffVMax = std::fabs(V);
            d.AngVMaxDeg = k;
        }
    }
    // A value that is not a number never replaces a maximum; when no force at
    // all is a number (no mass, an input that is not a number), 0 would pass for
    // a computed maximum: the maximum and its angle are not numbers either.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    if (!hNombre) {
        d.EffHMax = nan;
        d.AngHMaxDeg = nan;
        d.EffVHMax = nan;
    }
    if (!vNombre) {
        d.EffVMax = nan;
        d.AngVMaxDeg = nan;
    }
    // The swing back
    for (int k = 0; k <= 2 * n; ++k)
        c[static_cast<size_t>(4 * n - k)] = c[static_cast<size_t>(k)];
    return nbTriangles;
}
