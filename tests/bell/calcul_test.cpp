#include "bell/calcul.h"

#include "bell/clocheexemple.h"
#include "utility/exception.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <utility>
#include <vector>

namespace {

constexpr double Pi = 3.14159265358979323846;

// The period of J.θ'' + Mg.S.sin θ = 0 released at rest from θ0, found by
// integrating the equation itself (classical Runge-Kutta, fine steps) up to
// the first pass through the vertical: a quarter of the swing.
double PeriodeParIntegration(double J, double Mg, double S, double angleDeg)
{
    const double w2 = Mg * S / J;
    const double dt = 2e-6 * 2 * Pi / std::sqrt(w2);
    auto acc = [w2](double th) { return -w2 * std::sin(th); };
    double th = angleDeg * Pi / 180;
    double om = 0;
    double t = 0;
    for (int pas = 0; pas < 100000000; ++pas) {
        const double k1t = om, k1o = acc(th);
        const double k2t = om + dt / 2 * k1o, k2o = acc(th + dt / 2 * k1t);
        const double k3t = om + dt / 2 * k2o, k3o = acc(th + dt / 2 * k2t);
        const double k4t = om + dt * k3o, k4o = acc(th + dt * k3t);
        const double th2 = th + dt / 6 * (k1t + 2 * k2t + 2 * k3t + k4t);
        const double om2 = om + dt / 6 * (k1o + 2 * k2o + 2 * k3o + k4o);
        if (th2 <= 0) // near the vertical θ is almost linear in t
            return 4 * (t + dt * th / (th - th2));
        th = th2;
        om = om2;
        t += dt;
    }
    return std::numeric_limits<double>::quiet_NaN();
}

using Triangle = std::vector<TV2R>;

std::vector<Triangle> Triangles(const TAryPtsParoi &E, const TAryPtsParoi &I)
{
    std::vector<Triangle> res;
    const int nb = ParcourirTriangles(E, I, [&res](const TV2R &a, const TV2R &b, const TV2R &c) {
        res.push_back({a, b, c});
    });
    EXPECT_EQ(nb, static_cast<int>(res.size()));
    return res;
}

TAryPtsParoi Profil(std::initializer_list<std::pair<double, double>> pts)
{
    TAryPtsParoi p;
    for (const auto &[r, z] : pts)
        p.push_back(TPtParoi{r, z, {}});
    return p;
}

TV2R P(const TPtParoi &p)
{
    return TV2R{p.ray, p.niv};
}

} // namespace

TEST(CalculTalmir, ExempleTraite)
{
    TData d = ClocheExemple();
    ASSERT_EQ(d.GeomExt.size(), 32u);
    ASSERT_EQ(d.GeomInt.size(), 31u);
    EXPECT_EQ(CalculerTalmir(d), 60);
    EXPECT_NEAR(d.MasseTotale - d.MasseBattant - d.MasseJoug, 616.7, 0.05);
    EXPECT_NEAR(d.MasseTotale, 806.7, 0.05);
    EXPECT_NEAR(d.ZCdG, 0.435, 0.0005);
    EXPECT_NEAR(d.DistAxeRotCdg_S, 0.525, 0.0005);
    EXPECT_NEAR(d.MomentInertieJrot, 355.5, 0.05);
    EXPECT_NEAR(d.MomentInertieJcdg, 133.0, 0.05);
    EXPECT_NEAR(d.CoefDeForme_C, 0.626, 0.0005);
    EXPECT_NEAR(d.Periode, 2.169, 0.0005);
    EXPECT_NEAR(d.Frequence, 0.461, 0.0005);
    EXPECT_DOUBLE_EQ(d.Frequence, 1.0 / d.Periode);
    EXPECT_NEAR(d.EffVMax, 17821, 0.5);
    EXPECT_EQ(d.AngVMaxDeg, 0.0);
    EXPECT_NEAR(d.EffHMax, 8910, 0.5);
    EXPECT_EQ(d.AngHMaxDeg, 45.0);
    EXPECT_NEAR(d.EffVHMax, 8910, 0.5);
    // At 90 degrees the largest horizontal force is half the largest vertical one.
    EXPECT_NEAR(d.EffHMax, d.EffVMax / 2, 1e-9 * d.EffVMax);
    EXPECT_EQ(d.courbesHV.size(), 361u);
    // The largest vertical force is the weight plus the centrifugal force at the bottom.
    EXPECT_NEAR(d.EffVMax, d.MasseTotale * 9.81 * (1 + 2 * d.CoefDeForme_C), 1e-9 * d.EffVMax);
}

TEST(CalculTalmir, SansJougNiBattant)
{
    TData d = ClocheExemple();
    d.MasseJoug = 0;
    d.MasseBattant = 0;
    CalculerTalmir(d);
    EXPECT_NEAR(d.MasseTotale, 616.7, 0.05);
    EXPECT_NEAR(d.ZCdG, 0.285, 0.0005);
}

TEST(CalculTalmir, PeriodeDuPenduleIntegreAPart)
{
    const TData base = ClocheExemple();
    for (double angle : {10.0, 45.0, 90.0, 135.0, 170.0}) {
        SCOPED_TRACE(angle);
        TData d = base;
        d.AngleBalancementDeg = angle;
        CalculerTalmir(d);
        const double attendu =
            PeriodeParIntegration(d.MomentInertieJrot, d.MasseTotale * 9.81, d.DistAxeRotCdg_S, angle);
        EXPECT_NEAR(d.Periode, attendu, 1e-7 * attendu);
        EXPECT_DOUBLE_EQ(d.Frequence, 1.0 / d.Periode);
    }
}

TEST(CalculTalmir, PeriodeAuxBornesDeLAngle)
{
    TData d = ClocheExemple();
    d.AngleBalancementDeg = 0;
    CalculerTalmir(d);
    const double Mg = d.MasseTotale * 9.81;
    const double petite = 2 * Pi * std::sqrt(d.MomentInertieJrot / (Mg * d.DistAxeRotCdg_S));
    EXPECT_NEAR(d.Periode, petite, 1e-14 * petite);
    // A tiny swing of the integrated pendulum has the small-oscillation period.
    EXPECT_NEAR(d.Periode, PeriodeParIntegration(d.MomentInertieJrot, Mg, d.DistAxeRotCdg_S, 0.01), 1e-7 * petite);

    d.AngleBalancementDeg = 180;
    CalculerTalmir(d);
    EXPECT_TRUE(std::isinf(d.Periode) && d.Periode > 0);
    EXPECT_EQ(d.Frequence, 0.0);

    // Close to the top the period grows without bound, smoothly.
    d.AngleBalancementDeg = 179.99;
    CalculerTalmir(d);
    EXPECT_TRUE(std::isfinite(d.Periode));
    EXPECT_GT(d.Periode, 5 * petite);
}

TEST(CalculTalmir, PeriodeDirecte)
{
    // J = Mg.S: the small-oscillation period is 2π.
    EXPECT_NEAR(CalculerPeriode(2, 1, 2, 0), 2 * Pi, 1e-14);
    EXPECT_EQ(CalculerPeriode(2, 1, 2, -40), CalculerPeriode(2, 1, 2, 40));
    EXPECT_TRUE(std::isinf(CalculerPeriode(1, 1, 0, 90))); // centre of gravity on the axis
    EXPECT_TRUE(std::isnan(CalculerPeriode(1, 1, 1, std::nan(""))));
}

TEST(CalculTalmir, AngleArronditALEntierPair)
{
    struct Cas
    {
        double angle;
        size_t entrees;
    };
    const Cas cas[] = {{0.0, 1}, {0.5, 1}, {-0.5, 1}, {1.5, 9}, {2.5, 9}, {89.5, 361}, {90.4, 361}, {180.0, 721}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.angle);
        TData d = ClocheExemple();
        d.AngleBalancementDeg = c.angle;
        CalculerTalmir(d);
        EXPECT_EQ(d.courbesHV.size(), c.entrees);
    }
}

TEST(CalculTalmir, AngleNulUneSeuleEntree)
{
    TData d = ClocheExemple();
    CalculerTalmir(d);
    d.AngleBalancementDeg = 0;
    CalculerTalmir(d);
    const double Mg = d.MasseTotale * 9.81;
    ASSERT_EQ(d.courbesHV.size(), 1u);
    EXPECT_EQ(d.courbesHV[0].x, 0.0);
    EXPECT_NEAR(d.courbesHV[0].y, -Mg, 1e-9 * Mg);
    EXPECT_NEAR(d.EffVMax, Mg, 1e-9 * Mg);
    EXPECT_EQ(d.AngVMaxDeg, 0.0);
    // Nothing of the 90-degree computation is left.
    EXPECT_EQ(d.EffHMax, 0.0);
    EXPECT_EQ(d.AngHMaxDeg, 0.0);
    EXPECT_EQ(d.EffVHMax, 0.0);
}

// When no force is a number the maxima are not numbers either, never a 0 that
// would pass for a computed result; some forces that are numbers keep theirs.
TEST(CalculTalmir, ForcesSansNombreSansMaximum)
{
    struct Cas
    {
        const char *nom;
        double masseVol, masseJoug, masseBattant, angle;
        bool nombres;
    };
    const Cas cas[] = {
        {"exemple", 8600, 150, 40, 90, true},
        {"joug qui n'est pas un nombre", 8600, std::numeric_limits<double>::quiet_NaN(), 40, 90, false},
        {"joug qui n'est pas un nombre, angle nul", 8600, std::numeric_limits<double>::quiet_NaN(), 40, 0, false},
        {"joug infini", 8600, std::numeric_limits<double>::infinity(), 40, 30, false},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        TData d = ClocheExemple();
        d.MasseVolAlliage = c.masseVol;
        d.MasseJoug = c.masseJoug;
        d.MasseBattant = c.masseBattant;
        d.AngleBalancementDeg = c.angle;
        CalculerTalmir(d);
        for (double v : {d.EffHMax, d.AngHMaxDeg, d.EffVHMax, d.EffVMax, d.AngVMaxDeg})
            EXPECT_EQ(std::isnan(v), !c.nombres) << v;
    }
}

// A wall of no mass is no bell: the computation is refused before any
// result is touched. Profiles pasted with decimal commas read as points at 0
// gave a shape coefficient above 1 and the yoke's forces as the bell's.
TEST(CalculTalmir, ParoiSansMasseRefusee)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const TAryPtsParoi zeros = Profil({{0, 0}, {0, 0}, {0, 0}, {0, 0}});
    const TAryPtsParoi ext = Profil({{0.5, 0}, {0.45, 0.4}, {0.2, 0.8}, {0, 0.8}});
    const TAryPtsParoi inter = Profil({{0.5, 0}, {0.40, 0.4}, {0.15, 0.75}, {0, 0.75}});
    struct Cas
    {
        const char *nom;
        TAryPtsParoi ext, inter;
        double masseVol;
    };
    const Cas cas[] = {
        {"points tous a zero", zeros, zeros, 8600},
        {"profils confondus", ext, ext, 8600},
        {"interieur hors de l'exterieur", inter, ext, 8600},
        {"sans alliage", ext, inter, 0},
        {"alliage negatif", ext, inter, -8600},
        {"alliage qui n'est pas un nombre", ext, inter, nan},
        {"profils vides", {}, {}, 8600},
    };
    TData calcule = ClocheExemple();
    CalculerTalmir(calcule);
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        TData d = calcule;
        d.GeomExt = c.ext;
        d.GeomInt = c.inter;
        d.MasseVolAlliage = c.masseVol;
        EXPECT_FALSE(MasseParoi(d) > 0.0);
        try {
            CalculerTalmir(d);
            ADD_FAILURE() << "computed";
        } catch (const Exception &e) {
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("La talmir n'a pas de masse ("))) << e.Message().toStdString();
        }
        // Nothing was computed: the results are those of before.
        EXPECT_EQ(d.MasseTotale, calcule.MasseTotale);
        EXPECT_EQ(d.CoefDeForme_C, calcule.CoefDeForme_C);
        EXPECT_EQ(d.EffVMax, calcule.EffVMax);
        EXPECT_EQ(d.courbesHV, calcule.courbesHV);
    }
    // The wall alone of the worked example: the bell and clapper less the clapper.
    EXPECT_NEAR(MasseParoi(calcule), calcule.MasseTotale - calcule.MasseJoug - calcule.MasseBattant,
                1e-9 * calcule.MasseTotale);
}

// A refused calculation keeps nothing of its computation before.
TEST(CalculTalmir, ResultatsEffaces)
{
    TData d = ClocheExemple();
    CalculerTalmir(d);
    EffacerResultats(d);
    const TData neuf = ClocheExemple();
    for (double TData::*r : {&TData::MomentInertieJrot, &TData::MomentInertieJcdg, &TData::MasseTotale,
                             &TData::MomentStat, &TData::ZCdG, &TData::DistAxeRotCdg_S, &TData::CoefDeForme_C,
                             &TData::EffHMax, &TData::AngHMaxDeg, &TData::EffVHMax, &TData::EffVMax,
                             &TData::AngVMaxDeg, &TData::Periode, &TData::Frequence})
        EXPECT_EQ(d.*r, neuf.*r);
    EXPECT_TRUE(d.courbesHV.empty());
    // The inputs stay.
    EXPECT_EQ(d.GeomExtTxt, neuf.GeomExtTxt);
    EXPECT_EQ(d.AngleBalancementDeg, neuf.AngleBalancementDeg);
}

TEST(CalculTalmir, SymetriesDesCourbes)
{
    TData d = ClocheExemple();
    CalculerTalmir(d);
    const auto &c = d.courbesHV;
    const size_t n = 90;
    ASSERT_EQ(c.size(), 4 * n + 1);
    EXPECT_EQ(c[4 * n], c[0]);
    for (size_t k = 0; k <= n; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(c[n + k].x, -c[n - k].x);
        EXPECT_EQ(c[n + k].y, c[n - k].y);
        EXPECT_GE(c[n + k].x, 0.0); // the horizontal force has the sign of the angle
    }
    for (size_t k = 0; k <= 2 * n; ++k)
        EXPECT_EQ(c[4 * n - k], c[k]);
    // At the ends of the swing the bell is at rest: only its weight along its axis.
    const double Mg = d.MasseTotale * 9.81;
    EXPECT_NEAR(c[0].x, 0.0, 1e-9 * Mg);
    EXPECT_NEAR(c[0].y, 0.0, 1e-9 * Mg);
    EXPECT_NEAR(c[n + 45].x, d.EffHMax, 1e-9);
    EXPECT_NEAR(c[n].y, -d.EffVMax, 1e-9);
}

TEST(CalculTalmir, DeuxCalculsDonnentLeMemeResultat)
{
    TData a = ClocheExemple();
    CalculerTalmir(a);
    TData b = a;
    CalculerTalmir(b);
    EXPECT_EQ(a.MasseTotale, b.MasseTotale);
    EXPECT_EQ(a.MomentInertieJrot, b.MomentInertieJrot);
    EXPECT_EQ(a.Periode, b.Periode);
    EXPECT_EQ(a.EffVMax, b.EffVMax);
    EXPECT_EQ(a.courbesHV, b.courbesHV);
}

TEST(CalculTalmir, AngleHorsLimitesRefuseSansToucherLesCourbes)
{
    TData ref = ClocheExemple();
    CalculerTalmir(ref);
    for (double angle : {-0.6, -1.0, -90.0, 180.6, 1e12, -std::numeric_limits<double>::infinity(),
                         std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(angle);
        TData d = ref; // computed at 90 degrees: 361 entries
        d.AngleBalancementDeg = angle;
        try {
            CalculerTalmir(d);
            ADD_FAILURE() << "no error";
        } catch (const Exception &e) {
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Angle de balancement incorrect (")));
            EXPECT_TRUE(e.Message().endsWith(QStringLiteral(" deg) : il doit être compris entre 0 et 180 deg")));
        }
        // Steps before the forces are stored...
        EXPECT_EQ(d.MasseTotale, ref.MasseTotale);
        EXPECT_EQ(d.ZCdG, ref.ZCdG);
        EXPECT_EQ(d.MomentInertieJcdg, ref.MomentInertieJcdg);
        EXPECT_EQ(d.CoefDeForme_C, ref.CoefDeForme_C);
        // ...the force results are zero and the curves are those of before.
        EXPECT_EQ(d.EffHMax, 0.0);
        EXPECT_EQ(d.AngHMaxDeg, 0.0);
        EXPECT_EQ(d.EffVHMax, 0.0);
        EXPECT_EQ(d.EffVMax, 0.0);
        EXPECT_EQ(d.AngVMaxDeg, 0.0);
        EXPECT_EQ(d.courbesHV, ref.courbesHV);
    }
    TData d = ref;
    d.AngleBalancementDeg = -1.0;
    try {
        CalculerTalmir(d);
    } catch (const Exception &e) {
        EXPECT_EQ(
            e.Message(),
            QStringLiteral("Angle de balancement incorrect (-1.00 deg) : il doit être compris entre 0 et 180 deg"));
    }
}

TEST(Triangulation, DiagonalesEgalesFontAvancerLInterieur)
{
    // A rectangle between the second points: both diagonals have the same length.
    const TAryPtsParoi E = Profil({{0.5, 0}, {0.5, 1}, {0.5, 2}});
    const TAryPtsParoi I = Profil({{0.5, 0}, {0.4, 1}, {0.4, 2}});
    const auto t = Triangles(E, I);
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0], (Triangle{P(E[1]), P(E[0]), P(I[1])}));
    EXPECT_EQ(t[1], (Triangle{P(I[2]), P(E[1]), P(I[1])}));
    EXPECT_EQ(t[2], (Triangle{P(E[2]), P(E[1]), P(I[2])}));
}

TEST(Triangulation, LaDiagonaleLaPlusCourteLEmporte)
{
    // The next outer point is closer to the current inner one: the outer profile advances.
    const TAryPtsParoi E = Profil({{0.5, 0}, {0.5, 1}, {0.45, 1.2}});
    const TAryPtsParoi I = Profil({{0.5, 0}, {0.4, 1}, {0.4, 3}});
    const auto t = Triangles(E, I);
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[1], (Triangle{P(E[2]), P(E[1]), P(I[1])}));
    EXPECT_EQ(t[2], (Triangle{P(I[2]), P(E[2]), P(I[1])}));
}

TEST(Triangulation, ValeurNonNumeriqueFaitAvancerLInterieur)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const TAryPtsParoi E = Profil({{0.5, 0}, {0.5, 1}, {nan, 1.2}});
    const TAryPtsParoi I = Profil({{0.5, 0}, {0.4, 1}, {0.4, 3}});
    const auto t = Triangles(E, I);
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[1][0], P(I[2]));
}

TEST(Triangulation, ProfilsInegauxVontJusquAuBout)
{
    struct Cas
    {
        TAryPtsParoi E, I;
    };
    const Cas cas[] = {
        {Profil({{0.5, 0}, {0.5, 1}, {0, 2}}),
         Profil({{0.5, 0}, {0.45, 0.2}, {0.4, 0.4}, {0.4, 0.8}, {0.3, 1.2}, {0, 1.5}})},
        {Profil({{0.5, 0}, {0.5, 0.3}, {0.5, 0.6}, {0.45, 1}, {0.3, 1.8}, {0, 2}}),
         Profil({{0.5, 0}, {0.4, 1}, {0, 1.5}})},
        {ClocheExemple().GeomExt, ClocheExemple().GeomInt},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.E.size());
        const auto t = Triangles(c.E, c.I);
        EXPECT_EQ(t.size(), c.E.size() + c.I.size() - 3);
        std::set<std::pair<double, double>> vus;
        for (const auto &tr : t)
            for (const auto &p : tr)
                vus.insert({p.x, p.y});
        for (const auto *prof : {&c.E, &c.I})
            for (const auto &p : *prof)
                EXPECT_EQ(vus.count({p.ray, p.niv}), 1u) << p.ray << " " << p.niv;
        // The last triangle joins the last points of both profiles.
        EXPECT_NE(std::find(t.back().begin(), t.back().end(), P(c.E.back())), t.back().end());
        EXPECT_NE(std::find(t.back().begin(), t.back().end(), P(c.I.back())), t.back().end());
        // Outside beyond inside: every ring has a positive area.
        for (const auto &tr : t)
            EXPECT_GE(AireTriangle(tr[0], tr[1], tr[2]), 0.0);
    }
}

TEST(Triangulation, ProfilsTropCourtsSansTriangle)
{
    EXPECT_EQ(Triangles(Profil({{0.5, 0}}), Profil({{0.5, 0}, {0.4, 1}})).size(), 0u);
    EXPECT_EQ(Triangles({}, {}).size(), 0u);
    // No triangle is no wall: the computation refuses it, and leaves the
    // results as they were.
    TData d;
    d.AngleBalancementDeg = 10;
    EXPECT_THROW(CalculerTalmir(d), Exception);
    EXPECT_TRUE(d.courbesHV.empty());
}

TEST(Triangulation, AnneauDUnTriangle)
{
    // A triangle of area 0.03 m2 whose centroid is at radius 0.4 m and level 0.5 m.
    TData d;
    d.MasseVolAlliage = 1000;
    d.ZAxeRot = 1.5;
    AjouterTriangle(d, V2R(0.5, 0.6), V2R(0.5, 0.4), V2R(0.2, 0.5));
    const double dm = 0.03 * 1000 * 2 * Pi * 0.4;
    EXPECT_NEAR(d.MasseTotale, dm, 1e-12);
    EXPECT_NEAR(d.MomentStat, dm * 0.5, 1e-12);
    EXPECT_NEAR(d.MomentInertieJrot, (0.4 * 0.4 / 2 + 1.0) * dm, 1e-12);
}
