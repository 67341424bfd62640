#include "framework/sorties/textetrace.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <limits>

namespace {

struct CasLigne
{
    const char *ligne;
    TGenreTrace genre;
    int32_t entier;
    double x1, y1, x2, y2;
};

TEST(TexteTrace, ChaqueLigneDonneSaCommande)
{
    const CasLigne cas[] = {
        {"LIGNE", TGenreTrace::Ligne, 0, 0, 0, 0, 0},
        {"  LIGNE\t", TGenreTrace::Ligne, 0, 0, 0, 0, 0},
        {"COULEUR\t255", TGenreTrace::Couleur, 255, 0, 0, 0, 0},
        {"COULEUR\t16711680", TGenreTrace::Couleur, 16711680, 0, 0, 0, 0},
        {"COULEUR\tNAN", TGenreTrace::Couleur, 0, 0, 0, 0, 0},
        {"COULEUR\t", TGenreTrace::Point, 0, 0, 0, 0, 0}, // trimmed to the bare word: a point
        {"EPTRAIT\t3", TGenreTrace::EpTrait, 3, 0, 0, 0, 0},
        {"EPTRAIT\t2.5", TGenreTrace::EpTrait, 0, 0, 0, 0, 0},
        {"REPERE\t65280", TGenreTrace::Repere, 65280, 0, 0, 0, 0},
        {"FLECHE\t1\t2\t3\t4", TGenreTrace::Fleche, 0, 1, 2, 3, 4},
        {"FLECHE\t1\t2\t3", TGenreTrace::Fleche, 0, 1, 2, 3, 0},
        {"FLECHE\tNAN\tINF\t-INF\t1e999", TGenreTrace::Fleche, 0, 0, 0, 0, 0},
        {"0.500\t-1.150", TGenreTrace::Point, 0, 0.5, -1.15, 0, 0},
        {"NAN\t2", TGenreTrace::Point, 0, 0, 2, 0, 0},
        {"1.5", TGenreTrace::Point, 0, 1.5, 0, 0, 0},
        {"1,5\t2", TGenreTrace::Point, 0, 0, 2, 0, 0},
        {"\t7", TGenreTrace::Point, 0, 7, 0, 0, 0}, // the line is trimmed first
        {"-2e-1\t 3", TGenreTrace::Point, 0, -0.2, 3, 0, 0},
        // Keywords keep their case and need their TAB: otherwise a point.
        {"ligne", TGenreTrace::Point, 0, 0, 0, 0, 0},
        {"couleur\t255", TGenreTrace::Point, 0, 0, 255, 0, 0},
        {"COULEUR 255", TGenreTrace::Point, 0, 0, 0, 0, 0},
        {"LIGNES", TGenreTrace::Point, 0, 0, 0, 0, 0},
    };
    for (const CasLigne &c : cas) {
        SCOPED_TRACE(c.ligne);
        const auto commandes = AnalyserTexteTrace(QString::fromUtf8(c.ligne));
        ASSERT_EQ(commandes.size(), 1u);
        const TCommandeTrace &r = commandes[0];
        EXPECT_EQ(r.genre, c.genre);
        EXPECT_EQ(r.entier, c.entier);
        EXPECT_DOUBLE_EQ(r.x1, c.x1);
        EXPECT_DOUBLE_EQ(r.y1, c.y1);
        EXPECT_DOUBLE_EQ(r.x2, c.x2);
        EXPECT_DOUBLE_EQ(r.y2, c.y2);
    }
}

TEST(TexteTrace, TexteGardeLeResteDeLaLigne)
{
    const auto c = AnalyserTexteTrace(QStringLiteral("TEXTE\tCourier New\t16\t\t0.500\t1.050\tCdG joug\r\n"
                                                     "TEXTE\tArial\t10\tgi\tNAN\t2\ta\tb\r\n"
                                                     "TEXTE\tArial\r\n"));
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c[0].genre, TGenreTrace::Texte);
    EXPECT_EQ(c[0].police, QStringLiteral("Courier New"));
    EXPECT_EQ(c[0].taille, 16);
    EXPECT_EQ(c[0].style, QString());
    EXPECT_DOUBLE_EQ(c[0].x1, 0.5);
    EXPECT_DOUBLE_EQ(c[0].y1, 1.05);
    EXPECT_EQ(c[0].texte, QStringLiteral("CdG joug"));
    EXPECT_EQ(c[1].style, QStringLiteral("gi"));
    EXPECT_DOUBLE_EQ(c[1].x1, 0.0);
    EXPECT_EQ(c[1].texte, QStringLiteral("a\tb"));
    // Missing fields: no size, no place, no text.
    EXPECT_EQ(c[2].police, QStringLiteral("Arial"));
    EXPECT_EQ(c[2].taille, 0);
    EXPECT_DOUBLE_EQ(c[2].x1, 0.0);
    EXPECT_EQ(c[2].texte, QString());
}

TEST(TexteTrace, LignesVidesSautees)
{
    const auto c = AnalyserTexteTrace(QStringLiteral("\r\n  \r\nLIGNE\r\n\t\r\n1\t2\r\n\r\n"));
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0].genre, TGenreTrace::Ligne);
    EXPECT_EQ(c[1].genre, TGenreTrace::Point);
    EXPECT_TRUE(AnalyserTexteTrace(QString()).empty());
}

TEST(TexteTrace, CouleurDeLaPlateforme)
{
    EXPECT_EQ(CouleurPlateforme(255), QColor(255, 0, 0));
    EXPECT_EQ(CouleurPlateforme(16711680), QColor(0, 0, 255));
    EXPECT_EQ(CouleurPlateforme(0x00336699), QColor(0x99, 0x66, 0x33));
    EXPECT_EQ(CouleurPlateforme(16777215), QColor(255, 255, 255));
}

// ---- the view ----

TEST(VueTrace, ExempleSixCentsParQuatreCents)
{
    // The whole frame sets the scale, the paint box (the frame less its
    // 23-pixel button bar) the pixel centre.
    const TVueTrace v = AjusterVue(0, 0, 10, 5, QSize(600, 400), QSize(600, 377));
    EXPECT_DOUBLE_EQ(v.ech, 54.0);
    EXPECT_DOUBLE_EQ(v.CtrDessX, 5.0);
    EXPECT_DOUBLE_EQ(v.CtrDessY, 2.5);
    EXPECT_EQ(v.CtrPBxX, 300);
    EXPECT_EQ(v.CtrPBxY, 188);
    EXPECT_EQ(PointEcran(v, 5, 2.5), QPointF(300, 188));
    EXPECT_EQ(PointEcran(v, 0, 0), QPointF(30, 323));
    EXPECT_EQ(PointEcran(v, 10, 5), QPointF(570, 53));
}

struct CasBoite
{
    const char *nom;
    double xmin, ymin, xmax, ymax;
    QSize cadre;
    double ech, cx, cy;
};

TEST(VueTrace, EchelleToujoursFinieEtPositive)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const CasBoite cas[] = {
        {"largeur nulle: l'autre axe", 2, 0, 2, 5, {600, 400}, 72.0, 2, 2.5},
        {"hauteur nulle: l'autre axe", 0, 1, 10, 1, {600, 400}, 54.0, 5, 1},
        {"boite vide", 3, 4, 3, 4, {600, 400}, 1.0, 3, 4},
        {"boite renversee", 10, 0, 0, 5, {600, 400}, 1.0, 5, 2.5},
        {"cadre sans taille", 0, 0, 10, 5, {0, 0}, 1.0, 5, 2.5},
        {"boite non numerique", nan, 0, 1, 5, {600, 400}, 72.0, 0, 2.5},
        {"boite infinie", -inf, -inf, inf, inf, {600, 400}, 1.0, 0, 0},
    };
    for (const CasBoite &c : cas) {
        SCOPED_TRACE(c.nom);
        const TVueTrace v = AjusterVue(c.xmin, c.ymin, c.xmax, c.ymax, c.cadre, QSize(c.cadre.width(), 10));
        EXPECT_DOUBLE_EQ(v.ech, c.ech);
        EXPECT_DOUBLE_EQ(v.CtrDessX, c.cx);
        EXPECT_DOUBLE_EQ(v.CtrDessY, c.cy);
    }
}

TEST(VueTrace, ArrondiAuPairLePlusProche)
{
    TVueTrace v; // scale 1, centres 0
    EXPECT_EQ(PointEcran(v, 0.5, 0), QPointF(0, 0));
    EXPECT_EQ(PointEcran(v, 1.5, 0), QPointF(2, 0));
    EXPECT_EQ(PointEcran(v, -2.5, 2.5), QPointF(-2, -2));
}

TEST(VueTrace, DeplacementSuitLaSouris)
{
    TVueTrace v = AjusterVue(0, 0, 10, 5, QSize(600, 400), QSize(600, 377));
    const QPointF monde = PointMonde(v, QPointF(100, 50));
    DeplacerVue(v, QPointF(100, 50), QPointF(250, 300));
    const QPointF apres = PointEcran(v, monde.x(), monde.y());
    EXPECT_NEAR(apres.x(), 250, 0.5);
    EXPECT_NEAR(apres.y(), 300, 0.5);
}

TEST(VueTrace, FacteurParCran)
{
    EXPECT_DOUBLE_EQ(FacteurZoom(120), 1.1);
    EXPECT_DOUBLE_EQ(FacteurZoom(-120), 0.9);
    EXPECT_DOUBLE_EQ(FacteurZoom(0), 1.0);
    EXPECT_NEAR(FacteurZoom(240), 1.21, 1e-12);
    EXPECT_NEAR(FacteurZoom(60), std::sqrt(1.1), 1e-12);
    // Ten notches back at once: a per-message factor of delta / 1200 + 1
    // would give 0 here, and beyond it a negative scale.
    for (int delta : {-1200, -2400, -120000}) {
        SCOPED_TRACE(delta);
        EXPECT_GT(FacteurZoom(delta), 0.0);
        EXPECT_LT(FacteurZoom(delta), 1.0);
    }
    EXPECT_NEAR(FacteurZoom(-1200), std::pow(0.9, 10), 1e-15);
}

TEST(VueTrace, ZoomGardeLePointSousLeCurseur)
{
    for (int delta : {120, -120, 360, -1200, 30}) {
        SCOPED_TRACE(delta);
        TVueTrace v = AjusterVue(0, 0, 10, 5, QSize(600, 400), QSize(600, 377));
        const QPointF curseur(123, 77);
        const QPointF monde = PointMonde(v, curseur);
        const double avant = v.ech;
        ASSERT_TRUE(ZoomerVue(v, delta, curseur));
        EXPECT_NEAR(v.ech, avant * FacteurZoom(delta), 1e-9);
        const QPointF apres = PointEcran(v, monde.x(), monde.y());
        EXPECT_NEAR(apres.x(), curseur.x(), 0.5);
        EXPECT_NEAR(apres.y(), curseur.y(), 0.5);
    }
}

TEST(VueTrace, ZoomBorne)
{
    TVueTrace v = AjusterVue(0, 0, 10, 5, QSize(600, 400), QSize(600, 377));
    for (int i = 0; i < 200; ++i)
        ZoomerVue(v, 120 * 50, QPointF(10, 10));
    EXPECT_TRUE(std::isfinite(v.ech));
    EXPECT_LE(v.ech, 1e12 * FacteurZoom(120 * 50));
    EXPECT_FALSE(ZoomerVue(v, 120 * 50, QPointF(10, 10)));
    for (int i = 0; i < 400; ++i)
        ZoomerVue(v, -120 * 50, QPointF(10, 10));
    EXPECT_GT(v.ech, 0.0);
    EXPECT_TRUE(std::isfinite(v.CtrDessX) && std::isfinite(v.CtrDessY));
    const TVueTrace avant = v;
    EXPECT_FALSE(ZoomerVue(v, std::numeric_limits<int>::min(), QPointF(10, 10)));
    EXPECT_EQ(v.ech, avant.ech);
    // Zooming back in from the floor is still possible.
    EXPECT_TRUE(ZoomerVue(v, 120, QPointF(10, 10)));
}

// ---- the interpreter ----

class PeintureTrace : public ::testing::Test
{
protected:
    // A 100 x 100 box, 10 pixels a unit, world origin at pixel (50, 50).
    QImage peindre(const QString &script, QColor fond = Qt::white, double ech = 10.0)
    {
        QImage image(100, 100, QImage::Format_RGB32);
        TVueTrace v;
        v.ech = ech;
        v.CtrPBxX = 50;
        v.CtrPBxY = 50;
        TSupportTrace s;
        s.taille = image.size();
        s.fond = fond;
        s.couleurTexte = Qt::black;
        s.police = QFont(QStringLiteral("Arial"));
        QPainter p(&image);
        PeindreTexteTrace(p, AnalyserTexteTrace(script), v, s);
        return image;
    }
    static bool rouge(const QImage &im, int x, int y) { return im.pixelColor(x, y) == QColor(255, 0, 0); }
};

TEST_F(PeintureTrace, LigneRelieSesPoints)
{
    // Two points draw one segment; a third point after another LIGNE draws
    // nothing until a fourth one comes.
    const QString debut = QStringLiteral("COULEUR\t255\r\nLIGNE\r\n-2\t0\r\n2\t0\r\nLIGNE\r\n0\t-2\r\n");
    const QImage a = peindre(debut);
    for (int x = 30; x <= 69; ++x)
        EXPECT_TRUE(rouge(a, x, 50)) << x;
    EXPECT_FALSE(rouge(a, 50, 60));
    EXPECT_FALSE(rouge(a, 50, 70));
    EXPECT_FALSE(rouge(a, 20, 50));
    const QImage b = peindre(debut + QStringLiteral("0\t2\r\n"));
    for (int y = 31; y <= 69; ++y)
        EXPECT_TRUE(rouge(b, 50, y)) << y;
}

TEST_F(PeintureTrace, PremierPointJamaisRelie)
{
    // The pen starts at pixel (0, 0): a first point joined to it would cross the box.
    const QImage a = peindre(QStringLiteral("COULEUR\t255\r\n1\t-1\r\n2\t-2\r\n"));
    EXPECT_TRUE(rouge(a, 65, 65));
    EXPECT_FALSE(rouge(a, 30, 30));
    EXPECT_FALSE(rouge(a, 5, 5));
}

TEST_F(PeintureTrace, PlumeBlancheParDefautEtChampNonNumerique)
{
    // No colour given: the pen is white. "NAN" counts as 0.
    const QImage a = peindre(QStringLiteral("LIGNE\r\nNAN\t2\r\nNAN\t-2\r\n"), Qt::black);
    EXPECT_EQ(a.pixelColor(50, 45), QColor(Qt::white));
    EXPECT_EQ(a.pixelColor(40, 45), QColor(Qt::black));
}

TEST_F(PeintureTrace, EpaisseurDeTrait)
{
    const QImage a = peindre(QStringLiteral("COULEUR\t255\r\nEPTRAIT\t5\r\nLIGNE\r\n-2\t0\r\n2\t0\r\n"));
    EXPECT_TRUE(rouge(a, 50, 52));
    EXPECT_TRUE(rouge(a, 50, 48));
    EXPECT_FALSE(rouge(a, 50, 55));
    // A width that is not a number or negative is the thinnest line.
    const QImage b = peindre(QStringLiteral("COULEUR\t255\r\nEPTRAIT\t-4\r\nLIGNE\r\n-2\t0\r\n2\t0\r\n"));
    EXPECT_TRUE(rouge(b, 50, 50));
    EXPECT_FALSE(rouge(b, 50, 52));
}

TEST_F(PeintureTrace, RepereEtPositionDeLaPlume)
{
    // The axes take their own colour; the pen keeps its colour and stands at
    // the top of the vertical axis, from where the next point is joined.
    const QImage a = peindre(QStringLiteral("COULEUR\t255\r\n-4\t-4\r\nREPERE\t16711680\r\n-4\t4.8\r\n"));
    const QColor bleu(0, 0, 255);
    EXPECT_EQ(a.pixelColor(80, 50), bleu);              // x axis
    EXPECT_EQ(a.pixelColor(97, 50), bleu);              // up to the edge less 2
    EXPECT_EQ(a.pixelColor(88, 47), bleu);              // its head
    EXPECT_EQ(a.pixelColor(50, 70), QColor(Qt::white)); // nothing below the origin
    EXPECT_EQ(a.pixelColor(50, 30), bleu);              // y axis
    EXPECT_EQ(a.pixelColor(48, 12), bleu);              // its head's base
    // The next point: a red line from (50, 2) to (10, 2).
    EXPECT_TRUE(rouge(a, 30, 2));
}

TEST_F(PeintureTrace, TexteSurFondOpaque)
{
    const QImage a =
        peindre(QStringLiteral("COULEUR\t255\r\nLIGNE\r\n-5\t-1\r\nTEXTE\tArial\t20\tG\t-4\t4\tWWW\r\n4.5\t-4\r\n"),
                QColor(0, 255, 0));
    // Some ink of the text below its top-left corner (10, 10).
    bool encre = false;
    for (int y = 10; y < 35; ++y)
        for (int x = 10; x < 40; ++x)
            encre = encre || a.pixelColor(x, y) == QColor(Qt::black);
    EXPECT_TRUE(encre);
    EXPECT_EQ(a.pixelColor(5, 20), QColor(0, 255, 0));
    // The pen stands at the right end of the text's top edge: the next point
    // is joined from there, down to (95, 90); the segment passes near (94, 80).
    bool trait = false;
    for (int x = 85; x < 100; ++x)
        trait = trait || rouge(a, x, 80);
    EXPECT_TRUE(trait);
}

TEST_F(PeintureTrace, TexteCacheCeQuIlCouvre)
{
    // A red line under the text: inside the text's cell only the background
    // and the ink of the letters remain; outside it the line goes on.
    const QImage a = peindre(QStringLiteral("COULEUR\t255\r\nLIGNE\r\n-5\t3\r\n5\t3\r\n"
                                            "TEXTE\tArial\t12\t\t-2\t4\t....\r\n"),
                             QColor(0, 255, 0));
    for (int x = 31; x < 36; ++x)
        EXPECT_EQ(a.pixelColor(x, 20), QColor(0, 255, 0)) << x;
    EXPECT_TRUE(rouge(a, 10, 20));
    EXPECT_TRUE(rouge(a, 90, 20));
}

TEST_F(PeintureTrace, TraitEpaisAuxCoinsArrondis)
{
    // A 9-pixel polyline turning at (50, 50) from the left to the top: round
    // ends fill the outside of the turn up to 4.5 pixels from the point, no
    // further (a square end would reach (54, 54)), and leave no notch there.
    const QImage a = peindre(QStringLiteral("COULEUR\t255\r\nEPTRAIT\t9\r\nLIGNE\r\n-3\t0\r\n0\t0\r\n0\t3\r\n"));
    EXPECT_TRUE(rouge(a, 53, 50));
    EXPECT_TRUE(rouge(a, 50, 53));
    EXPECT_TRUE(rouge(a, 53, 52));
    EXPECT_FALSE(rouge(a, 54, 54));
}

TEST_F(PeintureTrace, Fleche)
{
    // From (10, 50) to (90, 50), a head 10 pixels long and 10 wide whose
    // base stands at x = 80; the pen stays at the tip.
    const QImage a = peindre(QStringLiteral("COULEUR\t255\r\n-4\t-4\r\nFLECHE\t-4\t0\t4\t0\r\n4\t-4\r\n"));
    for (int x = 10; x <= 90; x += 10)
        EXPECT_TRUE(rouge(a, x, 50)) << x;
    for (int y = 45; y <= 55; ++y)
        EXPECT_TRUE(rouge(a, 80, y)) << y;
    EXPECT_FALSE(rouge(a, 80, 57));
    EXPECT_FALSE(rouge(a, 95, 50));
    EXPECT_TRUE(rouge(a, 90, 70)); // joined from the tip
    // Both ends at one point: the head shrinks to the tip and nothing shows.
    const QImage b = peindre(QStringLiteral("COULEUR\t255\r\nFLECHE\t1\t1\t1\t1\r\n"));
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            ASSERT_EQ(b.pixelColor(x, y), QColor(Qt::white)) << x << "," << y;
}

TEST_F(PeintureTrace, PointsTresLointains)
{
    // At the deepest zoom the ends of a line lie far beyond any pixel range:
    // what crosses the box is still drawn, in the right direction.
    const QImage a = peindre(QStringLiteral("COULEUR\t255\r\nLIGNE\r\n-100\t-100\r\n100\t100\r\n"), Qt::white, 1e12);
    for (int d = -49; d < 50; d += 7)
        EXPECT_TRUE(rouge(a, 50 + d, 50 - d)) << d;
    EXPECT_FALSE(rouge(a, 60, 60));
    const QImage b = peindre(QStringLiteral("COULEUR\t255\r\nLIGNE\r\n-100\t0\r\n100\t0\r\n"), Qt::white, 1e12);
    for (int x = 0; x < 100; x += 9)
        EXPECT_TRUE(rouge(b, x, 50)) << x;
    // Ends whose pixels overflow to infinity do not upset the painting.
    const QImage c = peindre(QStringLiteral("COULEUR\t255\r\nLIGNE\r\n-1e300\t-1e300\r\n1e300\t1e300\r\n"
                                            "LIGNE\r\n-2\t-2\r\n2\t-2\r\n"),
                             Qt::white, 1e12);
    EXPECT_EQ(c.size(), QSize(100, 100));
    // A horizontal and a vertical line whose ends overflow to infinity on
    // either side of the box cross the whole box.
    const QImage e =
        peindre(QStringLiteral("COULEUR\t255\r\nLIGNE\r\n-1e308\t1\r\n1e308\t1\r\nLIGNE\r\n1\t1e308\r\n1\t-1e308\r\n"));
    for (int k = 0; k < 100; k += 9) {
        EXPECT_TRUE(rouge(e, k, 40)) << k;
        EXPECT_TRUE(rouge(e, 60, k)) << k;
    }
    // An arrow between ends too far apart to give it a direction: its shaft
    // still shows, its head has no place and draws no stray line.
    const QImage d = peindre(QStringLiteral("COULEUR\t255\r\nFLECHE\t-1e308\t0\t1e308\t0\r\n"));
    EXPECT_TRUE(rouge(d, 50, 50));
    for (int x = 0; x < 100; x += 9)
        EXPECT_TRUE(rouge(d, x, 50)) << x;
    for (int y = 0; y < 100; ++y) {
        if (y == 50)
            continue;
        for (int x = 0; x < 100; ++x)
            ASSERT_FALSE(rouge(d, x, y)) << x << "," << y;
    }
}

} // namespace
