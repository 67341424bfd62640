#include "bell/dessincloche.h"

#include "bell/calcul.h"
#include "bell/clocheexemple.h"
#include "framework/sorties/frmpbx.h"
#include "framework/sorties/textetrace.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>

#include <cmath>
#include <limits>

namespace {

// The script read back as the frame reads it, cut into its pieces: each
// "LIGNE" opens a polyline; colours and texts are kept in order.
struct Lecture
{
    struct Trait
    {
        int64_t couleur;
        std::vector<QPointF> points;
    };
    std::vector<Trait> traits;
    std::vector<TCommandeTrace> textes;
    std::vector<int32_t> couleurs;

    explicit Lecture(const QString &script)
    {
        int64_t couleur = -1;
        for (const TCommandeTrace &c : AnalyserTexteTrace(script)) {
            switch (c.genre) {
            case TGenreTrace::Couleur:
                couleur = c.entier;
                couleurs.push_back(c.entier);
                break;
            case TGenreTrace::Ligne:
                traits.push_back({couleur, {}});
                break;
            case TGenreTrace::Point:
                // The script opens every polyline with LIGNE.
                if (traits.empty())
                    ADD_FAILURE() << "point before any LIGNE";
                else
                    traits.back().points.push_back(QPointF(c.x1, c.y1));
                break;
            case TGenreTrace::Texte:
                textes.push_back(c);
                break;
            default:
                ADD_FAILURE() << "unexpected command";
            }
        }
    }
};

TData clocheCalculee()
{
    TData d = ClocheExemple();
    CalculerTalmir(d);
    return d;
}

TEST(DessinCloche, MorceauxDeScript)
{
    EXPECT_EQ(ScriptSegment(1, -2.5, 0.0004, 1e3), QStringLiteral("LIGNE\r\n1.000\t-2.500\r\n0.000\t1000.000\r\n"));
    EXPECT_EQ(ScriptCroix(0, 1.05, 0.2),
              QStringLiteral("LIGNE\r\n-0.100\t1.050\r\n0.100\t1.050\r\nLIGNE\r\n0.000\t0.950\r\n0.000\t1.150\r\n"));
    EXPECT_EQ(ScriptTexte(0.5, 1.05, QStringLiteral("CdG joug")),
              QStringLiteral("TEXTE\tCourier New\t16\t\t0.500\t1.050\tCdG joug\r\n"));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(ScriptSegment(nan, inf, -inf, 0), QStringLiteral("LIGNE\r\nNAN\tINF\r\n-INF\t0.000\r\n"));
}

TEST(DessinCloche, ClocheDeLExemple)
{
    const TData d = clocheCalculee();
    ASSERT_EQ(d.courbesHV.size(), 361u);
    const auto dessin = ConstruireDessin(d);
    ASSERT_TRUE(dessin.has_value());
    EXPECT_DOUBLE_EQ(dessin->xmin, -0.5);
    EXPECT_DOUBLE_EQ(dessin->xmax, 0.5);
    EXPECT_NEAR(dessin->ymin, -1.15, 1e-12);
    EXPECT_NEAR(dessin->ymax, 1.15, 1e-12);
    EXPECT_EQ(dessin->fond, 16777215);
    EXPECT_TRUE(dessin->script.startsWith(QStringLiteral("COULEUR\t255\r\nLIGNE\r\n0.500\t0.000\r\n")));
    EXPECT_TRUE(dessin->script.endsWith(QStringLiteral("\r\n")));
    EXPECT_FALSE(dessin->script.contains(QStringLiteral("NAN")));

    const Lecture l(dessin->script);
    EXPECT_EQ(l.couleurs, (std::vector<int32_t>{255, 0, 255, 16711680}));
    // Four walls, three crosses of two strokes, the zero line, five marks, two curves.
    ASSERT_EQ(l.traits.size(), 4u + 6u + 1u + 5u + 2u);
    const size_t tailles[4] = {32, 32, 31, 31};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(l.traits[i].couleur, 255);
        ASSERT_EQ(l.traits[i].points.size(), tailles[i]);
        const TAryPtsParoi &paroi = i < 2 ? d.GeomExt : d.GeomInt;
        const double signe = i % 2 == 0 ? 1.0 : -1.0;
        for (size_t k = 0; k < paroi.size(); ++k) {
            EXPECT_NEAR(l.traits[i].points[k].x(), signe * paroi[k].ray, 0.0005);
            EXPECT_NEAR(l.traits[i].points[k].y(), paroi[k].niv, 0.0005);
        }
    }

    // The markers: a cross on the symmetry axis and a text at the mouth radius.
    const double niveaux[3] = {1.05, d.ZCdG, 0.96};
    const double tailleCroix[3] = {0.2, 0.1, 0.2};
    const char *noms[3] = {"CdG joug", "CdG talmir", "axe rot."};
    ASSERT_EQ(l.textes.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(noms[i]);
        const auto &horizontal = l.traits[4 + 2 * i].points;
        const auto &vertical = l.traits[5 + 2 * i].points;
        ASSERT_EQ(horizontal.size(), 2u);
        ASSERT_EQ(vertical.size(), 2u);
        EXPECT_NEAR(horizontal[0].x(), -tailleCroix[i] / 2, 1e-9);
        EXPECT_NEAR(horizontal[1].x(), tailleCroix[i] / 2, 1e-9);
        EXPECT_NEAR(horizontal[0].y(), niveaux[i], 0.0005);
        EXPECT_NEAR(vertical[0].x(), 0.0, 1e-9);
        EXPECT_NEAR(vertical[1].y() - vertical[0].y(), tailleCroix[i], 0.0011);
        EXPECT_EQ(l.textes[i].texte, QString::fromUtf8(noms[i]));
        EXPECT_EQ(l.textes[i].police, QStringLiteral("Courier New"));
        EXPECT_EQ(l.textes[i].taille, 16);
        EXPECT_DOUBLE_EQ(l.textes[i].x1, 0.5);
        EXPECT_NEAR(l.textes[i].y1, niveaux[i], 0.0005);
    }
    EXPECT_NEAR(d.ZCdG, 0.435, 0.0005);

    // The zero line, in black, half the bell's height below level 0.
    const auto &zero = l.traits[10];
    EXPECT_EQ(zero.couleur, 0);
    EXPECT_EQ(zero.points, (std::vector<QPointF>{{-1.725, -0.575}, {1.725, -0.575}}));

    // The curves: 361 entries each, from x = -ymax on, 2 ymax / 361 apart.
    const auto &horizontale = l.traits[16];
    const auto &verticale = l.traits[17];
    EXPECT_EQ(horizontale.couleur, 255);
    EXPECT_EQ(verticale.couleur, 16711680);
    ASSERT_EQ(horizontale.points.size(), 361u);
    ASSERT_EQ(verticale.points.size(), 361u);
    for (int k = 0; k < 361; k += 36) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(horizontale.points[k].x(), k * 2.3 / 361 - 1.15, 0.0005);
        EXPECT_EQ(verticale.points[k].x(), horizontale.points[k].x());
    }

    // Five marks in black from -ymax to 0 at the entries 0, 90, 180, 270 and 360.
    for (int b = 0; b < 5; ++b) {
        SCOPED_TRACE(b);
        const auto &repere = l.traits[11 + b];
        EXPECT_EQ(repere.couleur, 0);
        ASSERT_EQ(repere.points.size(), 2u);
        EXPECT_EQ(repere.points[0].x(), horizontale.points[90 * b].x());
        EXPECT_EQ(repere.points[1].x(), repere.points[0].x());
        EXPECT_DOUBLE_EQ(repere.points[0].y(), -1.15);
        EXPECT_DOUBLE_EQ(repere.points[1].y(), 0.0);
    }

    // One force scale for both curves: the largest force of all, the vertical
    // one at 0 degrees (entries 90 and 270), reaches -ymax; the largest
    // horizontal force, half of it at +-45 degrees (entries 135 and 45),
    // reaches a quarter of ymax about the zero line.
    double hMin = 1e9, hMax = -1e9, vMin = 1e9, vMax = -1e9;
    for (int k = 0; k < 361; ++k) {
        hMin = std::min(hMin, horizontale.points[k].y());
        hMax = std::max(hMax, horizontale.points[k].y());
        vMin = std::min(vMin, verticale.points[k].y());
        vMax = std::max(vMax, verticale.points[k].y());
    }
    EXPECT_NEAR(vMin, -1.15, 0.0005);
    EXPECT_NEAR(verticale.points[90].y(), -1.15, 0.0005);
    EXPECT_NEAR(verticale.points[270].y(), -1.15, 0.0005);
    EXPECT_NEAR(hMax, -0.575 + 0.2875, 0.0006);
    EXPECT_NEAR(hMin, -0.575 - 0.2875, 0.0006);
    EXPECT_NEAR(horizontale.points[135].y(), hMax, 1e-12);
    EXPECT_NEAR(horizontale.points[45].y(), hMin, 1e-12);
    // At +-90 degrees (the ends of the swing) the axis carries nothing.
    for (int k : {0, 180, 360}) {
        EXPECT_NEAR(verticale.points[k].y(), -0.575, 0.0005) << k;
        EXPECT_NEAR(horizontale.points[k].y(), -0.575, 0.0005) << k;
    }
    EXPECT_LE(vMax, -0.575 + 0.0005);
}

TEST(DessinCloche, ClocheNonCalculee)
{
    // Profiles typed, nothing computed: the section, the markers (the centre
    // of gravity at level 0), the zero line and the five marks still come;
    // the marks' abscissa is "NAN", which the frame reads as 0.
    const TData d = ClocheExemple();
    const auto dessin = ConstruireDessin(d);
    ASSERT_TRUE(dessin.has_value());
    EXPECT_NEAR(dessin->ymax, 1.15, 1e-12);
    EXPECT_EQ(dessin->script.count(QStringLiteral("LIGNE\r\nNAN\t-1.150\r\nNAN\t0.000\r\n")), 5);
    const Lecture l(dessin->script);
    ASSERT_EQ(l.traits.size(), 18u);
    EXPECT_EQ(l.traits[0].points.size(), 32u);
    EXPECT_EQ(l.traits[3].points.size(), 31u);
    EXPECT_NEAR(l.traits[6].points[0].y(), 0.0, 1e-9); // the bell's cross at level 0
    for (int b = 0; b < 5; ++b) {
        const auto &repere = l.traits[11 + b];
        ASSERT_EQ(repere.points.size(), 2u);
        EXPECT_EQ(repere.points[0], QPointF(0, -1.15));
        EXPECT_EQ(repere.points[1], QPointF(0, 0));
    }
    EXPECT_TRUE(l.traits[16].points.empty());
    EXPECT_TRUE(l.traits[17].points.empty());
}

struct CasHauteur
{
    const char *nom;
    double zAxe, zJoug, ymax;
};

TEST(DessinCloche, HauteurDuDessin)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const CasHauteur cas[] = {
        {"joug au-dessus de l'axe", 0.96, 1.05, 1.15},
        {"axe au-dessus du joug", 1.2, 1.05, 1.3},
        {"sommet de la cloche au-dessus", 0.3, 0.2, 0.8},
        {"axe non numerique: le joug", nan, 1.05, 1.15},
    };
    for (const CasHauteur &c : cas) {
        SCOPED_TRACE(c.nom);
        TData d = ClocheExemple();
        d.ZAxeRot = c.zAxe;
        d.ZJoug = c.zJoug;
        const auto dessin = ConstruireDessin(d);
        ASSERT_TRUE(dessin.has_value());
        EXPECT_NEAR(dessin->ymax, c.ymax, 1e-12);
        EXPECT_NEAR(dessin->ymin, -c.ymax, 1e-12);
    }
}

TEST(DessinCloche, BalancementNul)
{
    // One entry: each curve is a single point and the five marks coincide at x = -ymax.
    TData d = ClocheExemple();
    d.AngleBalancementDeg = 0;
    CalculerTalmir(d);
    ASSERT_EQ(d.courbesHV.size(), 1u);
    const Lecture l(ConstruireDessin(d)->script);
    for (int b = 0; b < 5; ++b)
        EXPECT_DOUBLE_EQ(l.traits[11 + b].points[0].x(), -1.15);
    EXPECT_EQ(l.traits[16].points.size(), 1u);
    EXPECT_EQ(l.traits[17].points, (std::vector<QPointF>{{-1.15, -1.15}}));
}

TEST(DessinCloche, ProfilExterieurVide)
{
    // Nothing to fit: no drawing, and the frame keeps its previous picture.
    TData d = clocheCalculee();
    TFrmPbx cadre;
    cadre.resize(400, 300);
    cadre.Init(0, 0, 1, 1);
    cadre.Trace(QStringLiteral("LIGNE\r\n0\t0\r\n1\t1\r\n"), Qt::black);
    d.GeomExt.clear();
    EXPECT_FALSE(ConstruireDessin(d).has_value());
    Dessiner(d, &cadre);
    EXPECT_EQ(cadre.TexteTrace(), QStringLiteral("LIGNE\r\n0\t0\r\n1\t1\r\n"));
    EXPECT_EQ(cadre.Fond(), QColor(Qt::black));
    Dessiner(clocheCalculee(), nullptr); // no frame: nothing happens
}

// Looks for the colour within two pixels of the world point.
bool couleurPres(const QImage &image, const TVueTrace &vue, double x, double y, QColor couleur)
{
    const QPointF p = PointEcran(vue, x, y);
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            const QPoint q(int(p.x()) + dx, int(p.y()) + dy);
            if (image.valid(q) && image.pixelColor(q) == couleur)
                return true;
        }
    return false;
}

TEST(DessinCloche, RenduDeLExemple)
{
    const TData d = clocheCalculee();
    TFrmPbx cadre;
    cadre.resize(800, 600);
    Dessiner(d, &cadre);
    EXPECT_EQ(cadre.Fond(), QColor(Qt::white));
    EXPECT_DOUBLE_EQ(cadre.Vue().ech, 0.9 * 600 / 2.3);
    const QImage image = cadre.ImageDessin();
    ASSERT_EQ(image.size(), QSize(800, 577));
    const QString dossier = QStringLiteral(TALMIR_TEST_OUT);
    ASSERT_TRUE(QDir().mkpath(dossier));
    EXPECT_TRUE(image.save(dossier + QStringLiteral("/dessin_cloche.png")));
    QFile script(dossier + QStringLiteral("/dessin_cloche.txt"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(cadre.TexteTrace().toUtf8());

    const TVueTrace &vue = cadre.Vue();
    const QColor rouge(255, 0, 0), bleu(0, 0, 255), noir(0, 0, 0), blanc(255, 255, 255);
    // The section: both halves of both walls.
    for (size_t k : {size_t(5), size_t(15), size_t(25)}) {
        SCOPED_TRACE(k);
        for (double signe : {1.0, -1.0}) {
            EXPECT_TRUE(couleurPres(image, vue, signe * d.GeomExt[k].ray, d.GeomExt[k].niv, rouge));
            EXPECT_TRUE(couleurPres(image, vue, signe * d.GeomInt[k].ray, d.GeomInt[k].niv, rouge));
        }
    }
    // Inside the bell, between the walls' halves, nothing is drawn.
    EXPECT_EQ(image.pixelColor(PointEcran(vue, 0.2, 0.2).toPoint()), blanc);
    // The crosses on the symmetry axis.
    EXPECT_TRUE(couleurPres(image, vue, 0.05, 0.96, rouge));
    // The curves: the horizontal force at -45 and +45 degrees, the vertical
    // force at 0 and at 30 degrees (three quarters of its largest value).
    const double dx = 2.3 / 361;
    EXPECT_TRUE(couleurPres(image, vue, 135 * dx - 1.15, -0.575 + 0.2875, rouge));
    EXPECT_TRUE(couleurPres(image, vue, 45 * dx - 1.15, -0.575 - 0.2875, rouge));
    EXPECT_TRUE(couleurPres(image, vue, 90 * dx - 1.15, -1.15, bleu));
    EXPECT_TRUE(couleurPres(image, vue, 270 * dx - 1.15, -1.15, bleu));
    EXPECT_TRUE(couleurPres(image, vue, 120 * dx - 1.15, -0.575 - 0.75 * 0.575, bleu));
    EXPECT_FALSE(couleurPres(image, vue, 120 * dx - 1.15, -0.575 - 0.75 * 0.575, rouge));
    EXPECT_FALSE(couleurPres(image, vue, 135 * dx - 1.15, -0.575 + 0.2875, bleu));
    // The zero line beyond the curves, and a mark.
    EXPECT_TRUE(couleurPres(image, vue, 1.3, -0.575, noir));
    EXPECT_TRUE(couleurPres(image, vue, 180 * dx - 1.15, -0.1, noir));
}

} // namespace
