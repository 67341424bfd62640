/*
 * Checks the form placement helpers. One parses a stored left, top, width and height string onto a
 * widget. Another pulls a rectangle back onto a desktop with 50 pixel margins. Others find a
 * widget's parent window, and TWinRegFiche saves and restores window geometry and values. The
 * settings tests put QStandardPaths in test mode, point user-scope native settings at a temporary
 * folder, and replace the message display for their duration.
 */
#include "framework/placement.h"

#include "utility/systeme.h"

#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

TEST(PlacerFiche, QuatreNombresOuRien)
{
    QWidget f;
    f.setGeometry(100, 100, 200, 150);
    // Negative left and top are raised to 0 while the size is kept.
    EXPECT_TRUE(PlacerFiche(QStringLiteral("-10 -5 800 600"), &f));
    EXPECT_EQ(f.geometry(), QRect(0, 0, 800, 600));
    EXPECT_TRUE(PlacerFiche(QStringLiteral("12 34 640 480"), &f));
    EXPECT_EQ(f.geometry(), QRect(12, 34, 640, 480));
    // Three numbers are rejected and leave the geometry untouched; an empty string is rejected
    // too.
    EXPECT_FALSE(PlacerFiche(QStringLiteral("10 20 800"), &f));
    EXPECT_EQ(f.geometry(), QRect(12, 34, 640, 480));
    EXPECT_FALSE(PlacerFiche(QString(), &f));
    // A damaged size never makes the form vanish: it keeps its size and moves.
    EXPECT_TRUE(PlacerFiche(QStringLiteral("40 50 0 600"), &f));
    EXPECT_EQ(f.geometry(), QRect(40, 50, 640, 480));
    EXPECT_TRUE(PlacerFiche(QStringLiteral("1 2 800 -3"), &f));
    EXPECT_EQ(f.geometry(), QRect(1, 2, 640, 480));
}

TEST(GarderFicheALEcran, MargesDe50Pixels)
{
    const QRect bureau(0, 0, 1920, 1080);
    const struct
    {
        QRect fiche;
        QPoint attendu;
    } cas[] = {
        {{100, 100, 400, 300}, {100, 100}},
        {{1900, 100, 400, 300}, {1470, 100}}, // left beyond DW - 50: right edge at DW - 50
        {{-500, 100, 400, 300}, {50, 100}},   // right edge left of 50
        {{100, 1050, 400, 300}, {100, 730}},  // top below DH - 50
        {{100, -20, 400, 300}, {100, 0}},     // top above the screen
        {{-100, -20, 400, 300}, {-100, 0}},   // partly off to the left: allowed
    };
    // Worked from the cases on 1920 by 1080. Left 1900 is beyond 1870, so left becomes 1870 - 400
    // = 1470. A right edge of -500 + 400 = -100 lies left of 50, so left becomes 50. Top 1050 is
    // beyond 1030, so top becomes 1030 - 300 = 730. A negative top goes to 0, while a negative
    // left whose right edge still reaches past 50 is kept.
    for (const auto &c : cas)
        EXPECT_EQ(GarderDansBureau(c.fiche, bureau).topLeft(), c.attendu) << c.fiche.x() << "," << c.fiche.y();
}

// A damaged setting at the ends of the integer range places the form
// within Qt's bounds (no overflow of the rectangle's right or bottom), and
// the form then comes back on the desktop.
TEST(PlacerFiche, ValeursExtremes)
{
    // Every string must be accepted. The checks only require right and bottom to stay within twice
    // QWIDGETSIZE_MAX, computed in 64 bits so the check itself cannot overflow, and
    // GarderFicheALEcran must then run on the result.
    const char *cas[] = {"2147483647 2147483647 2147483647 2147483647", "-2147483648 -2147483648 2147483647 5",
                         "16777215 16777215 16777215 16777215", "100 100 2147483647 2147483647",
                         "2147483000 10 1000 1000"};
    for (const char *texte : cas) {
        SCOPED_TRACE(texte);
        QWidget f;
        f.setGeometry(100, 100, 200, 150);
        EXPECT_TRUE(PlacerFiche(QString::fromLatin1(texte), &f));
        const QRect g = f.geometry();
        EXPECT_LE(int64_t(g.left()) + g.width(), 2 * int64_t(QWIDGETSIZE_MAX));
        EXPECT_LE(int64_t(g.top()) + g.height(), 2 * int64_t(QWIDGETSIZE_MAX));
        GarderFicheALEcran(&f);
    }
    const QRect bureau(0, 0, 1920, 1080);
    // With left 16777215 beyond 1870, left becomes 1870 - width, here 1870 - 16777215. A left of
    // -16777215 with width 100 puts the right edge far left of 50, so left becomes 50.
    EXPECT_EQ(GarderDansBureau(QRect(16777215, 16777215, 16777215, 16777215), bureau).topLeft(),
              QPoint(1870 - 16777215, 0));
    EXPECT_EQ(GarderDansBureau(QRect(-16777215, 500, 100, 100), bureau).topLeft(), QPoint(50, 500));
}

TEST(FicheParente, LaFenetreLaPlusProche)
{
    QWidget fenetre;
    auto *panneau = new QWidget(&fenetre);
    auto *champ = new QWidget(panneau);
    // FicheParente skips the intermediate panel and returns the top widget; FicheProprietaire
    // gives the same window here.
    EXPECT_EQ(FicheParente(champ), &fenetre);
    EXPECT_EQ(FicheParente(&fenetre), nullptr); // the control itself does not count
    EXPECT_EQ(FicheProprietaire(champ), &fenetre);
}

namespace {
class PlacementReglages : public ::testing::Test
{
protected:
    QTemporaryDir dossier;
    void SetUp() override
    {
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dossier.path());
        // Messages are swallowed during the tests; TearDown passes an empty function back.
        DefinirAfficheurMessage([](const QString &) {});
    }
    void TearDown() override { DefinirAfficheurMessage({}); }
};

std::unique_ptr<QWidget> Fenetre(const QString &nom)
{
    auto f = std::make_unique<QWidget>();
    f->setObjectName(nom);
    return f;
}
} // namespace

TEST_F(PlacementReglages, UneFenetreMaximiseeRevientMaximiseeAvecSaTailleNormale)
{
    {
        auto f = Fenetre("FBaseM2");
        TWinRegFiche wr(f.get(), true);
        wr.SetNomAppli("TalmirTest");
        wr.ChargeReg(0);
        f->setGeometry(60, 70, 640, 480);
        f->show();
        f->showMaximized();
        // Saved while maximized, WinLTWH still holds the normal geometry 60 70 640 480, after an A
        // prefix.
        wr.RangeReg(0);
        EXPECT_EQ(wr.GetStr("WinLTWH"), "A60 70 640 480");
    }
    auto f = Fenetre("FBaseM2");
    TWinRegFiche wr(f.get(), true);
    wr.SetNomAppli("TalmirTest");
    wr.ChargeReg(0);
    // Loading alone sets the maximized state before the window is shown, and showNormal must then
    // bring back the saved normal size and place.
    EXPECT_TRUE(f->windowState() & Qt::WindowMaximized);
    f->show();
    f->showNormal();
    EXPECT_EQ(f->geometry().size(), QSize(640, 480));
    EXPECT_EQ(f->geometry().topLeft(), QPoint(60, 70));
}

TEST_F(PlacementReglages, UnDialogueOuvertApresLeChargementTrouveSonMaitre)
{
    auto principale = Fenetre("FBaseM2");
    TWinRegFiche wr(principale.get(), true);
    wr.SetNomAppli("TalmirTest");
    wr.ChargeReg(0);
    wr.PutStr("X", "y");
    {
        auto dlg = Fenetre("FConfig");
        TWinRegFiche dwr(dlg.get());
        dwr.PixelsPerInchDsgn = 120;
        int sep = -1;
        // OnChargeReg runs inside ChargeFenReg and reads Sep, which is 0 on the first load.
        // OnRangeReg writes 90 when RangeFenReg saves.
        dwr.OnChargeReg = [&] { sep = dwr.GetLong("Sep", 0); };
        dwr.OnRangeReg = [&] { dwr.PutLong("Sep", 90); };
        dwr.ChargeFenReg(QString());
        EXPECT_EQ(sep, 0);
        dlg->setGeometry(30, 40, 399, 272);
        dwr.RangeFenReg();
    }
    // The dialog is gone; its values stay in the master's table.
    auto dlg = Fenetre("FConfig");
    TWinRegFiche dwr(dlg.get());
    dwr.ChargeFenReg(QString());
    EXPECT_EQ(dwr.GetLong("Sep", 0), 90);
    // A new record for the same form name reads back the value, the design pixels per inch and the
    // geometry saved through the first one.
    EXPECT_EQ(dwr.PixelsPerInchDsgn, 120);
    EXPECT_EQ(dlg->geometry(), QRect(30, 40, 399, 272));
}

TEST_F(PlacementReglages, UnProprietaireQuiNEstPasUneFenetre)
{
    QStringList messages;
    DefinirAfficheurMessage([&](const QString &m) { messages << m; });
    QWidget fenetre;
    auto *enfant = new QWidget(&fenetre);
    enfant->setObjectName("Panneau");
    TWinRegFiche wr(enfant);
    // A record on a widget that is not a top-level window reports exactly one message, naming the
    // widget.
    EXPECT_EQ(messages, QStringList{"WinReg : Owner <> TForm : Panneau"});
    bool evenement = false;
    wr.OnChargeReg = [&] { evenement = true; };
    // On such a widget, ChargeFenReg must not call OnChargeReg.
    wr.ChargeFenReg(QString());
    EXPECT_FALSE(evenement);
}
