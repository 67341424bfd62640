/*
 * Exercises the drawing frame TFrmPbx. The fixture sizes the frame, maps a world box into it and
 * draws a cross from a tab-separated script. Each test then checks the view scale and centres read
 * through Vue(), and the image from ImageDessin(), after a wheel turn, a drag, a resize, a clear
 * or a copy. PointEcran and PointMonde convert pixels to world points and back, so a test can note
 * the world point under a pixel, act, and check where that point lands. Tests that send mouse or
 * wheel events show the frame first.
 */
#include "framework/sorties/frmpbx.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>
#include <memory>

namespace {

// A frame of 600 x 400 pixels showing the world box (0, 0)-(10, 5) with a
// red cross through the middle of the box.
class CadreDessin : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cadre = std::make_unique<TFrmPbx>();
        cadre->resize(600, 400);
        cadre->Init(0, 0, 10, 5);
        // The script draws a horizontal line at y 2.5 across the box and a vertical one at x 5,
        // and the test expects both in pure red; the second argument is the background seen around
        // them in the images.
        cadre->Trace(QStringLiteral("COULEUR\t255\r\nLIGNE\r\n0\t2.5\r\n10\t2.5\r\nLIGNE\r\n5\t0\r\n5\t5\r\n"),
                     Qt::white);
    }

    // Gives the world point shown at a paint-box pixel under the current view.
    QPointF sousLePixel(QPointF pixel) const { return PointMonde(cadre->Vue(), pixel); }

    // Sends one wheel event straight to the paint box with delta as the vertical angle; 120 is one
    // notch in Qt's convention, so the tests treat 120 as one zoom step and -1200 as ten.
    void tournerMolette(QPointF pixel, int delta)
    {
        QWidget *boite = cadre->PaintBox();
        QWheelEvent e(pixel, boite->mapToGlobal(pixel), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(boite, &e);
    }

    std::unique_ptr<TFrmPbx> cadre;
};

// The bar takes HauteurBarre pixels, leaving a 600 x 377 paint box. The 10 x 5 box fits 60 pixels
// per unit across and 75.4 down; the smaller times 0.9 gives the scale 54. The centre (5, 2.5)
// lands on (300, 188), half of 600 and of 377 rounded down. The horizontal line runs over x 300 ±
// 5 × 54, that is 30 to 570, so x 100 lies on it.
TEST_F(CadreDessin, ExempleSixCentsParQuatreCents)
{
    EXPECT_EQ(cadre->PaintBox()->size(), QSize(600, 400 - TFrmPbx::HauteurBarre));
    EXPECT_DOUBLE_EQ(cadre->Vue().ech, 54.0);
    EXPECT_EQ(PointEcran(cadre->Vue(), 5, 2.5), QPointF(300, 188));
    const QImage image = cadre->ImageDessin();
    EXPECT_EQ(image.size(), QSize(600, 377));
    EXPECT_EQ(image.pixelColor(300, 188), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(100, 188), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(100, 100), QColor(Qt::white));
}

// One notch up multiplies the scale by 1.1 and one down by 0.9, so the pair leaves 0.99 of the
// start, not the start; the world point under the cursor must stay within half a pixel of it.
TEST_F(CadreDessin, UnCranDeMoletteGardeLePointSousLeCurseur)
{
    cadre->show();
    const QPointF curseur(150, 90);
    const QPointF monde = sousLePixel(curseur);
    const double avant = cadre->Vue().ech;
    tournerMolette(curseur, 120);
    EXPECT_NEAR(cadre->Vue().ech, avant * 1.1, 1e-9);
    const QPointF apres = PointEcran(cadre->Vue(), monde.x(), monde.y());
    EXPECT_NEAR(apres.x(), curseur.x(), 0.5);
    EXPECT_NEAR(apres.y(), curseur.y(), 0.5);

    tournerMolette(curseur, -120);
    EXPECT_NEAR(cadre->Vue().ech, avant * 1.1 * 0.9, 1e-9);
}

// Ten notches in one event give ten steps of 0.9, about 0.349 of the scale. Twenty more must keep
// it positive and finite, and the cross, zoomed about its own centre, must still cover (300, 188)
// and the pixel beside it.
TEST_F(CadreDessin, MoletteRapideNeFaitPasDisparaitreLeDessin)
{
    cadre->show();
    const double avant = cadre->Vue().ech;
    tournerMolette(QPointF(300, 188), -1200);
    EXPECT_GT(cadre->Vue().ech, 0.0);
    EXPECT_NEAR(cadre->Vue().ech, avant * std::pow(0.9, 10), 1e-9);
    tournerMolette(QPointF(300, 188), -2400);
    EXPECT_GT(cadre->Vue().ech, 0.0);
    EXPECT_TRUE(std::isfinite(cadre->Vue().ech));
    // The cross is still there, smaller, about the same centre.
    const QImage image = cadre->ImageDessin();
    EXPECT_EQ(image.pixelColor(300, 188), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(301, 188), QColor(255, 0, 0));
}

// A press and a release with no move events between must pan for left, right and middle buttons
// alike, carrying the world point under the press to the release pixel.
TEST_F(CadreDessin, GlisserAvecChaqueBoutonDeplace)
{
    cadre->show();
    for (Qt::MouseButton bouton : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        SCOPED_TRACE(int(bouton));
        const QPoint depuis(120, 80), vers(400, 300);
        const QPointF monde = sousLePixel(depuis);
        QTest::mousePress(cadre->PaintBox(), bouton, Qt::NoModifier, depuis);
        QTest::mouseRelease(cadre->PaintBox(), bouton, Qt::NoModifier, vers);
        const QPointF apres = PointEcran(cadre->Vue(), monde.x(), monde.y());
        EXPECT_NEAR(apres.x(), vers.x(), 0.5);
        EXPECT_NEAR(apres.y(), vers.y(), 0.5);
    }
}

// After a pan and three notches, resizing to 800 x 523 (paint box 800 x 500) refits the box: 800 /
// 10 = 80 beats 523 / 5 = 104.6, giving 0.9 × 80. The centres return to the box middle and to half
// the paint box. Init on a 2 x 2 box expects 0.9 × 261.5, the smaller of 800 / 2 and 523 / 2; a
// box of zero size gives scale 1.
TEST_F(CadreDessin, RedimensionnerOublieDeplacementEtZoom)
{
    cadre->show();
    QTest::mousePress(cadre->PaintBox(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QTest::mouseRelease(cadre->PaintBox(), Qt::LeftButton, Qt::NoModifier, QPoint(90, 50));
    tournerMolette(QPointF(10, 10), 360);
    cadre->resize(800, 523);
    EXPECT_DOUBLE_EQ(cadre->Vue().ech, 0.9 * 80);
    EXPECT_DOUBLE_EQ(cadre->Vue().CtrDessX, 5.0);
    EXPECT_DOUBLE_EQ(cadre->Vue().CtrDessY, 2.5);
    EXPECT_EQ(cadre->Vue().CtrPBxX, 400);
    EXPECT_EQ(cadre->Vue().CtrPBxY, 250);
    cadre->Init(-1, -1, 1, 1);
    EXPECT_DOUBLE_EQ(cadre->Vue().ech, 0.9 * 261.5);
    cadre->Init(3, 3, 3, 3);
    EXPECT_DOUBLE_EQ(cadre->Vue().ech, 1.0);
}

TEST_F(CadreDessin, CopieDuDessinDansLePressePapiers)
{
    // The frame is not even on screen: the copy is rendered from the script,
    // never read back from screen pixels that another window could cover.
    QClipboard *pp = QGuiApplication::clipboard();
    // Text put here first must be gone afterwards, replaced by an image only, as large as the
    // paint box.
    pp->setText(QStringLiteral("ancien contenu"));
    QTest::mouseClick(cadre->BoutonCopie(), Qt::LeftButton);
    const QMimeData *donnees = pp->mimeData();
    ASSERT_NE(donnees, nullptr);
    EXPECT_TRUE(donnees->hasImage());
    EXPECT_FALSE(donnees->hasText());
    const QImage image = pp->image();
    EXPECT_EQ(image.size(), cadre->PaintBox()->size());
    EXPECT_EQ(image.pixelColor(300, 188), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(20, 20), QColor(Qt::white));
}

// Clear blanks the image but keeps the script text, so FrameResize or a pan draws it again; the
// pan by (10, 10) moves the cross centre from (300, 188) to (310, 198).
TEST_F(CadreDessin, EffacerNeMontreQueLeFond)
{
    cadre->Clear();
    EXPECT_EQ(cadre->ImageDessin().pixelColor(300, 188), QColor(Qt::white));
    EXPECT_FALSE(cadre->TexteTrace().isEmpty());
    cadre->FrameResize();
    EXPECT_EQ(cadre->ImageDessin().pixelColor(300, 188), QColor(255, 0, 0));
    // A pan draws the script again, where it now stands.
    cadre->show();
    cadre->Clear();
    QTest::mousePress(cadre->PaintBox(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 188));
    QTest::mouseRelease(cadre->PaintBox(), Qt::LeftButton, Qt::NoModifier, QPoint(310, 198));
    EXPECT_EQ(cadre->ImageDessin().pixelColor(310, 198), QColor(255, 0, 0));
}

TEST(CadreDessinTexte, EncreNoireQuelQueSoitLeTheme)
{
    // A dark desktop theme writes light text; on the white background of a
    // drawing the labels must still be read.
    const QPalette avant = QApplication::palette();
    QPalette sombre = avant;
    sombre.setColor(QPalette::WindowText, Qt::white);
    QApplication::setPalette(sombre);
    TFrmPbx cadre;
    cadre.resize(300, 223);
    cadre.Init(0, 0, 10, 10);
    cadre.Trace(QStringLiteral("TEXTE\tArial\t20\tG\t1\t9\tWWWW\r\n"), Qt::white);
    const QImage image = cadre.ImageDessin();
    // The palette goes back right after rendering so later tests see the usual colours; the count
    // then asks for more than 50 pixels darker than lightness 60.
    QApplication::setPalette(avant);
    int encre = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            encre += image.pixelColor(x, y).lightness() < 60 ? 1 : 0;
    EXPECT_GT(encre, 50);
}

// CreerFrmPbx puts the frame in the page and records it in the global FrmPbx; once the layout runs
// it fills the page, and deleting it sets FrmPbx back to null.
TEST(CadreDessinPlace, SetParentsRemplitLeConteneur)
{
    QWidget forme;
    auto *page = new QWidget(&forme);
    page->resize(500, 300);
    TFrmPbx *cadre = CreerFrmPbx(&forme, page);
    EXPECT_EQ(FrmPbx, cadre);
    EXPECT_EQ(cadre->BoutonCopie()->text(), QStringLiteral("Tracé==>PP"));
    QWidget *f = nullptr, *p = nullptr;
    cadre->GetParents(f, p);
    EXPECT_EQ(f, &forme);
    EXPECT_EQ(p, page);
    forme.show();
    page->layout()->activate();
    EXPECT_EQ(cadre->size(), page->size());
    delete cadre;
    EXPECT_EQ(FrmPbx, nullptr);
}

} // namespace
