#include "framework/ecran/placement.h"

#include "common/cheminreglages.h"
#include "utility/systeme.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

TEST(PlacerFiche, QuatreNombresOuRien)
{
    QWidget f;
    f.setGeometry(100, 100, 200, 150);
    EXPECT_TRUE(PlacerFiche(QStringLiteral("-10 -5 800 600"), &f));
    EXPECT_EQ(f.geometry(), QRect(0, 0, 800, 600));
    EXPECT_TRUE(PlacerFiche(QStringLiteral("12 34 640 480"), &f));
    EXPECT_EQ(f.geometry(), QRect(12, 34, 640, 480));
    EXPECT_FALSE(PlacerFiche(QStringLiteral("10 20 800"), &f));
    EXPECT_EQ(f.geometry(), QRect(12, 34, 640, 480));
    EXPECT_FALSE(PlacerFiche(QString(), &f));
    // A damaged size never makes the form vanish: it keeps its size and moves.
    EXPECT_TRUE(PlacerFiche(QStringLiteral("40 50 0 600"), &f));
    EXPECT_EQ(f.geometry(), QRect(40, 50, 640, 480));
    EXPECT_TRUE(PlacerFiche(QStringLiteral("1 2 800 -3"), &f));
    EXPECT_EQ(f.geometry(), QRect(1, 2, 640, 480));
}

// The whole frame inside the available area (the screen less its panels):
// moved in, and first made smaller when it is larger, never below its
// minimum size.
TEST(GarderDansBureau, LaFenetreEntiereDansLaZoneUtile)
{
    const QRect zone(0, 30, 1920, 1050); // a panel along the top
    const struct
    {
        QRect fiche;
        QSize minimum;
        QRect attendu;
    } cas[] = {
        {{100, 100, 400, 300}, {}, {100, 100, 400, 300}},
        {{1900, 100, 400, 300}, {}, {1520, 100, 400, 300}},  // past the right edge
        {{-500, 100, 400, 300}, {}, {0, 100, 400, 300}},     // past the left edge
        {{-100, 100, 400, 300}, {}, {0, 100, 400, 300}},     // partly off to the left
        {{100, 1050, 400, 300}, {}, {100, 780, 400, 300}},   // past the bottom
        {{100, 10, 400, 300}, {}, {100, 30, 400, 300}},      // under the panel
        {{2500, 1500, 2560, 1440}, {}, {0, 30, 1920, 1050}}, // from a larger screen
        {{300, 200, 2560, 600}, {}, {0, 200, 1920, 600}},
        {{300, 200, 2560, 600}, {2000, 100}, {0, 200, 2000, 600}}, // its minimum is wider
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(testing::Message() << c.fiche.x() << "," << c.fiche.y() << " " << c.fiche.width() << "x"
                                        << c.fiche.height());
        EXPECT_EQ(GarderDansBureau(c.fiche, zone, c.minimum), c.attendu);
    }
}

// A damaged setting at the ends of the integer range places the form
// within Qt's bounds (no overflow of the rectangle's right or bottom), and
// the form then comes back on the desktop.
TEST(PlacerFiche, ValeursExtremes)
{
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
    EXPECT_EQ(GarderDansBureau(QRect(16777215, 16777215, 16777215, 16777215), bureau), bureau);
    EXPECT_EQ(GarderDansBureau(QRect(-16777215, 500, 100, 100), bureau).topLeft(), QPoint(0, 500));
}

TEST(FicheParente, LaFenetreLaPlusProche)
{
    QWidget fenetre;
    auto *panneau = new QWidget(&fenetre);
    auto *champ = new QWidget(panneau);
    EXPECT_EQ(FicheParente(champ), &fenetre);
    EXPECT_EQ(FicheParente(&fenetre), nullptr); // the control itself does not count
    EXPECT_EQ(FicheProprietaire(champ), &fenetre);
}

namespace {
class PlacementReglages : public ::testing::Test
{
protected:
    GardeCheminReglages gardeReglages;
    QTemporaryDir dossier;
    void SetUp() override
    {
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dossier.path());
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
        wr.RangeReg(0);
        EXPECT_EQ(wr.GetStr("WinLTWH"), "A60 70 640 480");
    }
    auto f = Fenetre("FBaseM2");
    TWinRegFiche wr(f.get(), true);
    wr.SetNomAppli("TalmirTest");
    wr.ChargeReg(0);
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
        dwr.OnChargeReg = [&] { sep = dwr.GetLong("Sep", 0); };
        dwr.OnRangeReg = [&] { dwr.PutLong("Sep", 90); };
        dwr.ChargeFenReg(QString());
        EXPECT_EQ(sep, 0);
        dlg->show();
        dlg->setGeometry(30, 40, 399, 272);
        dwr.RangeFenReg();
    }
    // The dialog is gone; its values stay in the master's table.
    auto dlg = Fenetre("FConfig");
    TWinRegFiche dwr(dlg.get());
    dwr.ChargeFenReg(QString());
    EXPECT_EQ(dwr.GetLong("Sep", 0), 90);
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
    EXPECT_EQ(messages, QStringList{"WinReg : Owner <> TForm : Panneau"});
    bool evenement = false;
    wr.OnChargeReg = [&] { evenement = true; };
    wr.ChargeFenReg(QString());
    EXPECT_FALSE(evenement);
}

namespace {

// The main window and its dialogs over one run of the program: the master
// store loads the settings at the start and writes them at the end.
class PlacementDesDialogues : public PlacementReglages
{
protected:
    std::unique_ptr<QWidget> principale;
    std::unique_ptr<TWinRegFiche> maitre;
    std::unique_ptr<QDialog> dialogue;
    std::unique_ptr<TWinRegFiche> wrDialogue;

    void TearDown() override
    {
        Terminer();
        PlacementReglages::TearDown();
    }

    static std::unique_ptr<QSettings> Stockage()
    {
        return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, "KDW", "TalmirTest");
    }

    void Lancer()
    {
        principale = Fenetre("FBaseM2");
        maitre = std::make_unique<TWinRegFiche>(principale.get(), true);
        maitre->SetNomAppli("TalmirTest");
        maitre->ChargeReg(0);
    }
    void Terminer()
    {
        if (!maitre)
            return;
        maitre->RangeReg(0);
        wrDialogue.reset();
        dialogue.reset();
        maitre.reset();
        principale.reset();
    }
    // A dialog of the main window that restores its placement when it is
    // created, as the program's dialogs do.
    QDialog *CreerDialogue()
    {
        dialogue = std::make_unique<QDialog>(principale.get());
        dialogue->setObjectName("FPropEdit");
        dialogue->resize(439, 265);
        wrDialogue = std::make_unique<TWinRegFiche>(dialogue.get());
        wrDialogue->ChargeFenReg(QString());
        return dialogue.get();
    }
    static QRect ZoneUtile() { return QGuiApplication::primaryScreen()->availableGeometry(); }
};

} // namespace

// A dialog that no placement puts anywhere opens over the middle of the main
// window: with nothing stored, with the corner that earlier versions stored
// at exit for a dialog never opened, and after a run in which it was created
// but never shown (nothing is stored for it then).
TEST_F(PlacementDesDialogues, SansPlacementUnDialogueSOuvreAuCentreDeLaFenetrePrincipale)
{
    const struct
    {
        const char *cas;
        const char *stocke; // "WinLTWH" of the dialog before the run; null: nothing
        bool runJamaisMontre;
    } cas[] = {
        {"rien", nullptr, false},
        {"coin d'un dialogue jamais montré", "0 0 439 265", false},
        {"un lancement sans l'ouvrir", nullptr, true},
        {"un lancement sans l'ouvrir, une place gardée avant", "120 90 439 265", true},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.cas);
        Stockage()->clear();
        if (c.stocke)
            Stockage()->setValue("FPropEdit/WinLTWH", c.stocke);
        if (c.runJamaisMontre) {
            Lancer();
            principale->show();
            CreerDialogue();
            Terminer();
            EXPECT_EQ(Stockage()->value("FPropEdit/WinLTWH").toString(), QString::fromLatin1(c.stocke));
            if (c.stocke) // a placement of its own is kept: not the subject of this case
                continue;
        }
        Lancer();
        principale->setGeometry(200, 120, 400, 300);
        principale->show();
        QDialog *d = CreerDialogue();
        d->show();
        EXPECT_EQ(d->frameGeometry().center(), principale->frameGeometry().center());
        EXPECT_TRUE(ZoneUtile().contains(d->frameGeometry()));
        // Shown, it has a placement of its own, stored at the end.
        d->move(150, 100);
        const QString place = QString("%1 %2 439 265").arg(d->geometry().x()).arg(d->geometry().y());
        Terminer();
        EXPECT_EQ(Stockage()->value("FPropEdit/WinLTWH").toString(), place);
    }
}

// Placements stored on a screen larger than this one: the main window and
// a dialog open wholly inside the available area, made smaller when they
// would not fit; a maximised window keeps a normal rectangle that fits.
TEST_F(PlacementDesDialogues, UnePlaceGardeeSurUnEcranPlusGrandRevientDansLEcran)
{
    const QRect zone = ZoneUtile();
    ASSERT_FALSE(zone.isEmpty());
    const auto texte = [](const char *etat, int x, int y, int l, int h) {
        return QString::fromLatin1(etat) + QString::number(x) + ' ' + QString::number(y) + ' ' + QString::number(l) +
               ' ' + QString::number(h);
    };
    const struct
    {
        const char *cas;
        QString place;
        bool reduite;
    } cas[] = {
        {"au bas à droite d'un écran plus grand", texte("", zone.right() + 200, zone.bottom() + 100, 420, 260), false},
        {"plus grande que l'écran", texte("", 100, 80, zone.width() * 2, zone.height() * 2), true},
        {"plus large seulement", texte("", zone.width(), 40, zone.width() + 300, 200), true},
        {"maximisée sur un écran plus grand", texte("A", zone.width() * 2, 50, zone.width() + 100, 300), true},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.cas);
        Stockage()->clear();
        Stockage()->setValue("FBaseM2/WinLTWH", c.place);
        Stockage()->setValue("FPropEdit/WinLTWH", c.place);
        Lancer();
        principale->show();
        principale->showNormal();
        QDialog *d = CreerDialogue();
        d->show();
        QTest::qWait(20); // the window system's answers
        for (QWidget *w : {principale.get(), static_cast<QWidget *>(d)}) {
            SCOPED_TRACE(w->objectName().toStdString());
            EXPECT_TRUE(zone.contains(w->frameGeometry()))
                << w->frameGeometry().x() << "," << w->frameGeometry().y() << " " << w->frameGeometry().width() << "x"
                << w->frameGeometry().height();
            if (c.reduite) {
                EXPECT_TRUE(w->frameGeometry().width() == zone.width() || w->frameGeometry().height() == zone.height());
            }
        }
        Terminer();
    }
}
