/*
 * Drives a TCustomTabsKD strip through its public calls and through synthetic mouse events. The
 * tests check captions, the TCtoStr text form, selection by clicks, navigation buttons, scrolling,
 * dragging and dropping tabs, and the painted image. The Bandeau fixture builds the strip in SetUp
 * and counts the OnChange, OnChangeSel and OnDropTabs callbacks, so looping tests call SetUp again
 * to give each case a fresh strip. Click positions come from MilieuOnglet and GaucheOnglet, so the
 * tests follow the strip's own geometry instead of fixed pixels.
 */
#include "framework/onglets/tabcontrol.h"

#include "framework/onglets/geometrieonglets.h"

#include "framework/impression.h"
#include "framework/positiononglet.h"
#include "utility/exception.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>

#include <memory>
#include <vector>

namespace {

// A strip as the main window has it (top margin 2, tabs 20 high, framed
// buttons), 400 pixels wide, holding tabs captioned by the test, each naming
// an object of its own.
class Bandeau : public ::testing::Test
{
protected:
    // Replaces the strip with a new one and rewires its callbacks. objets is not cleared, so
    // objects from earlier cases stay alive while the new strip is filled.
    void SetUp() override
    {
        strip = std::make_unique<TCustomTabsKD>();
        changes = changesSel = 0;
        depots.clear();
        // A named font at a fixed pixel size, so tab widths, and the positions the tests derive
        // from them, depend less on the desktop's default font.
        QFont f(QStringLiteral("Liberation Sans"));
        f.setPixelSize(12);
        strip->setFont(f);
        strip->resize(400, 31);
        strip->SetMargeHaute(2);
        strip->SetTabsHeight(20);
        strip->SetTabsBoutons(true);
        // The counters and the drop list are read by the tests after clicks and drags.
        strip->OnChange = [this] { ++changes; };
        strip->OnChangeSel = [this] { ++changesSel; };
        strip->OnDropTabs = [this](int ix) { depots.push_back(ix); };
    }

    // Each tab gets a new live object held by objets. changes is reset afterwards, so a test
    // counts only its own changes.
    void remplir(std::initializer_list<const char *> legendes)
    {
        for (const char *l : legendes) {
            objets.push_back(std::make_unique<TObjetVivant>());
            strip->AddTabObjet(QString::fromUtf8(l), objets.back().get());
        }
        changes = 0;
    }
    void remplir(int n)
    {
        for (int i = 0; i < n; ++i) {
            objets.push_back(std::make_unique<TObjetVivant>());
            strip->AddTabObjet(QStringLiteral("onglet %1").arg(i), objets.back().get());
        }
        changes = 0;
    }

    // Both helpers ask the strip for its own tab geometry, so positions follow whatever widths the
    // font produces.
    QPoint milieu(int ix) const { return MilieuOnglet(*strip, ix); }
    int gauche(int ix) const { return GaucheOnglet(*strip, ix); }

    void cliquer(int ix, Qt::KeyboardModifiers touches = Qt::NoModifier)
    {
        QTest::mouseClick(strip.get(), Qt::LeftButton, touches, milieu(ix));
    }

    // A move with the left button held.
    void bouger(QPoint p)
    {
        // The button of the event is NoButton, as for any move, but the held buttons include
        // LeftButton, which is how a drag with the left button down reaches the strip.
        QMouseEvent e(QEvent::MouseMove, p, strip->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(strip.get(), &e);
    }

    std::vector<std::unique_ptr<TObjetVivant>> objets;
    std::unique_ptr<TCustomTabsKD> strip;
    int changes = 0, changesSel = 0;
    std::vector<int> depots;
};

TEST_F(Bandeau, AjoutSurBandeauVide)
{
    TObjetVivant o;
    // The first tab lands at index 0, holds the object's identity, starts unselected and fires
    // OnChange once.
    EXPECT_EQ(strip->AddTabObjet(QStringLiteral("PG"), &o), 0);
    EXPECT_EQ(strip->TabsCount(), 1);
    EXPECT_EQ(strip->Objets(0), o.Identite());
    EXPECT_EQ(strip->ObjetVivant(0), &o);
    EXPECT_FALSE(strip->Selection(0));
    EXPECT_EQ(strip->PremierTab(), 0);
    EXPECT_EQ(changes, 1);
}

TEST_F(Bandeau, PremierOngletSansLegendeRefuse)
{
    // The text form could not tell it from an empty strip: the lists would
    // go out of step.
    EXPECT_EQ(strip->AddTab(QString()), -1);
    strip->InsertTab(0, QString());
    EXPECT_EQ(strip->TabsCount(), 0);
    // An empty strip's full text form has empty caption and identity fields, then 0, then an empty
    // selection. The refused calls must fire no OnChange.
    EXPECT_EQ(strip->TCtoStr(true), QStringLiteral("\t\t0\t"));
    EXPECT_EQ(changes, 0);
    // Behind a first tab an empty caption is a tab like any other.
    strip->AddTab(QStringLiteral("PG"));
    EXPECT_EQ(strip->AddTab(QString()), 1);
    // The empty caption still adds a CR LF line, and a tab added without an object contributes
    // identity 0.
    EXPECT_EQ(strip->TCtoStr(false), QStringLiteral("PG\r\n\t0 0"));
}

TEST_F(Bandeau, TexteDesOnglets)
{
    remplir({"PG", "a", "b c"});
    const QString ids = QString::number(objets[0]->Identite()) + " " + QString::number(objets[1]->Identite()) + " " +
                        QString::number(objets[2]->Identite());
    // Captions are joined by CR LF, followed by a tab and the space-separated identities.
    // TCtoStr(true) appends two more fields, the second being the selection string.
    EXPECT_EQ(strip->TCtoStr(false), "PG\r\na\r\nb c\t" + ids);
    strip->SetSelection(1, true);
    EXPECT_EQ(strip->TCtoStr(true), "PG\r\na\r\nb c\t" + ids + "\t0\t X ");
    // A caption never holds CR LF: it would read as two tabs.
    strip->SetTabs(2, QStringLiteral("b\r\nc"));
    EXPECT_EQ(strip->Tabs(2), QStringLiteral("b c"));
    EXPECT_EQ(strip->TabsCount(), 3);
}

TEST_F(Bandeau, InsertionEtSuppression)
{
    remplir({"a", "b", "c"});
    TObjetVivant o;
    strip->InsertTabObjet(1, QStringLiteral("x"), &o);
    EXPECT_EQ(strip->Tabs(1), QStringLiteral("x"));
    EXPECT_EQ(strip->IndexObjet(&o), 1);
    // The inserted tab starts unselected, so the selection string grows by one space.
    EXPECT_EQ(strip->TexteSelection(), QStringLiteral("    "));
    // An index past the end appends instead of failing, unlike the negative indexes tested below.
    strip->InsertTab(99, QStringLiteral("fin"));
    EXPECT_EQ(strip->Tabs(4), QStringLiteral("fin"));
    strip->DeleteTab(1);
    EXPECT_EQ(strip->IndexObjet(&o), -1);
    // Two inserts and one delete, each firing OnChange once.
    EXPECT_EQ(changes, 3);
    // Out-of-range reads give a null object and identity 0 instead of throwing.
    EXPECT_EQ(strip->ObjetVivant(99), nullptr);
    EXPECT_EQ(strip->Objets(99), 0u);
}

TEST_F(Bandeau, IndexHorsDesOngletsRefuses)
{
    remplir({"a", "b"});
    const QString avant = strip->TCtoStr(true);
    struct Cas
    {
        std::function<void()> f;
        const char *message;
    } cas[] = {
        {[this] { strip->DeleteTab(-1); }, "StrSupp : index négatif"},
        {[this] { strip->DeleteTab(2); }, "StrSupp:index après la fin"},
        {[this] { strip->InsertTab(-1, "x"); }, "StrInserer : index négatif"},
        {[this] { strip->SetTabs(-1, "x"); }, "StrInserer : index négatif"},
    };
    // Each bad index must throw an Exception with the given message and leave the full text form,
    // selection included, exactly as it was.
    for (const auto &c : cas) {
        try {
            c.f();
            ADD_FAILURE() << c.message;
        } catch (const Exception &e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.message));
        }
        EXPECT_EQ(strip->TCtoStr(true), avant);
    }
}

TEST_F(Bandeau, ExisteTabSansCasseDesLettresAscii)
{
    remplir({"PG", "Élan", "a(2)"});
    struct Cas
    {
        const char *nom;
        bool attendu;
    } cas[] = {
        {"pg", true}, {"PG", true}, {"élan", false}, {"Élan", true}, {"ÉLAN", true}, {"A(2)", true}, {"a", false},
    };
    // Only ASCII letters match without case: pg and A(2) match, ÉLAN matches Élan through its
    // ASCII part, but élan does not, and a bare prefix like a does not.
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(strip->ExisteTab(QString::fromUtf8(c.nom)), c.attendu);
    }
}

TEST_F(Bandeau, SelectionALaSouris)
{
    struct Clic
    {
        int ix;
        Qt::KeyboardModifiers touches;
    };
    struct Cas
    {
        const char *nom;
        std::vector<Clic> clics;
        const char *selection;
    } cas[] = {
        {"simple", {{2, Qt::NoModifier}}, "  X   "},
        {"majVersLaDroite", {{1, Qt::NoModifier}, {4, Qt::ShiftModifier}}, " Xxxx "},
        {"majVersLaGauche", {{4, Qt::NoModifier}, {1, Qt::ShiftModifier}}, " xxxX "},
        {"ctrlAjouteEtDevientAncre", {{1, Qt::NoModifier}, {3, Qt::ControlModifier}}, " x X  "},
        {"ctrlRetire", {{1, Qt::NoModifier}, {3, Qt::ControlModifier}, {1, Qt::ControlModifier}}, "   X  "},
        {"majSansAncreCommeSimple",
         {{1, Qt::NoModifier}, {3, Qt::ControlModifier}, {3, Qt::ControlModifier}, {5, Qt::ShiftModifier}},
         "     X"},
        {"ctrlEtMajCommeCtrl", {{1, Qt::NoModifier}, {4, Qt::ControlModifier | Qt::ShiftModifier}}, " x  X "},
    };
    // Each case calls SetUp for a fresh strip. Every click must fire OnChangeSel exactly once,
    // including Control clicks that remove a tab.
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        SetUp();
        remplir({"PG", "a", "b", "c", "d", "e"});
        for (const Clic &k : c.clics)
            cliquer(k.ix, k.touches);
        EXPECT_EQ(strip->TexteSelection(), QString::fromLatin1(c.selection));
        EXPECT_EQ(changesSel, static_cast<int>(c.clics.size()));
    }
}

TEST_F(Bandeau, SelectionUniqueSansMultiSelect)
{
    remplir({"PG", "a", "b", "c"});
    // With MultiSelect off, Shift leaves the selection alone, and Control selects only the clicked
    // tab or clears it when clicked again.
    strip->MultiSelect = false;
    cliquer(1);
    cliquer(3, Qt::ShiftModifier);
    EXPECT_EQ(strip->TexteSelection(), QStringLiteral(" X  "));
    cliquer(2, Qt::ControlModifier);
    EXPECT_EQ(strip->TexteSelection(), QStringLiteral("  X "));
    cliquer(2, Qt::ControlModifier);
    EXPECT_EQ(strip->TexteSelection(), QStringLiteral("    "));
}

TEST_F(Bandeau, RefusDUnOngletLaisseToutEnPlace)
{
    remplir({"PG", "a", "b", "c"});
    cliquer(1);
    changesSel = 0;
    std::vector<int> demandes;
    // OnSelectTab is asked, in order, about each tab the Shift click would add. Refusing tab 2
    // must cancel the whole change, so tab 3 is never asked, the text form is unchanged and
    // OnChangeSel does not fire.
    strip->OnSelectTab = [&](int ix, bool &ok) {
        demandes.push_back(ix);
        ok = ix != 2;
    };
    const QString avant = strip->TCtoStr(true);
    cliquer(3, Qt::ShiftModifier);
    EXPECT_EQ(demandes, (std::vector<int>{1, 2}));
    EXPECT_EQ(strip->TCtoStr(true), avant);
    EXPECT_EQ(changesSel, 0);
}

TEST_F(Bandeau, BoutonDroitEtClicHorsDesOnglets)
{
    remplir({"PG", "a"});
    cliquer(1);
    changesSel = 0;
    // A right click, and a left click inside the tab area but past the last tab, must neither
    // change the selection nor fire OnChangeSel.
    QTest::mouseClick(strip.get(), Qt::RightButton, Qt::NoModifier, milieu(0));
    QTest::mouseClick(strip.get(), Qt::LeftButton, Qt::NoModifier, QPoint(strip->ZoneTabsWidth() - 5, 12));
    EXPECT_EQ(strip->TexteSelection(), QStringLiteral(" X"));
    EXPECT_EQ(changesSel, 0);
}

TEST_F(Bandeau, InfoSelection)
{
    remplir(6);
    struct Cas
    {
        std::vector<int> sel;
        int premier, nb;
        bool contigue;
    } cas[] = {
        {{2, 4}, 2, 2, false},
        {{1, 2}, 1, 2, true},
        {{}, -1, 0, true},
    };
    for (const auto &c : cas) {
        // DeSelect clears before each case. Outputs start at 99 so the empty case shows premier
        // and nb being written as -1 and 0.
        strip->DeSelect();
        for (int i : c.sel)
            strip->SetSelection(i, true);
        int premier = 99, nb = 99;
        bool contigue = true;
        strip->InfoSelection(premier, nb, contigue);
        EXPECT_EQ(premier, c.premier);
        EXPECT_EQ(nb, c.nb);
        EXPECT_EQ(contigue, c.contigue);
    }
}

TEST_F(Bandeau, BoutonsDeNavigation)
{
    remplir(30);
    EXPECT_TRUE(strip->TabVisible(29)); // the last tab added is in view
    struct Cas
    {
        int bouton;
        std::function<bool()> verifier;
    } cas[] = {
        {1, [this] { return strip->PremierTab() == 0; }},
        {3, [this] { return strip->PremierTab() == 1; }},
        {3, [this] { return strip->PremierTab() == 2; }},
        {2, [this] { return strip->PremierTab() == 1; }},
        {4, [this] { return strip->TabVisible(29); }},
        {3, [this] { return strip->TabVisible(29); }},
        {1, [this] { return strip->PremierTab() == 0 && !strip->TabVisible(29); }},
        {2, [this] { return strip->PremierTab() == 0; }},
    };
    int etape = 0;
    for (const auto &c : cas) {
        SCOPED_TRACE(etape++);
        // Btns is zero-based, so buttons 1 to 4 are Btns(0) to Btns(3). From the table: 1 goes to
        // the first tab, 2 steps back, 3 steps forward without passing the point where tab 29
        // shows, and 4 goes to the end.
        QTest::mouseClick(strip->Btns(c.bouton - 1), Qt::LeftButton);
        EXPECT_TRUE(c.verifier());
    }
    // "Last" is the least move that shows the last tab.
    QTest::mouseClick(strip->Btns(3), Qt::LeftButton);
    const int premier = strip->PremierTab();
    EXPECT_TRUE(strip->TabVisible(29));
    EXPECT_FALSE(TabVisible(29, premier - 1, strip->ZoneTabsWidth(), [this](int i) { return strip->LargeurTab(i); }));
    // The first and last navigation buttons carry fixed object names.
    EXPECT_EQ(strip->Btns(0)->objectName(), QStringLiteral("TABSNAVBUTTON_DEB"));
    EXPECT_EQ(strip->Btns(3)->objectName(), QStringLiteral("TABSNAVBUTTON_FIN"));
}

TEST_F(Bandeau, BoutonTenuSeRepete)
{
    remplir(30);
    QTest::mouseClick(strip->Btns(0), Qt::LeftButton);
    // Starts at the first tab and holds the forward button down. The wait passes only if the held
    // press moves the row past one step.
    QTest::mousePress(strip->Btns(2), Qt::LeftButton);
    // A click alone moves one tab; held, the button repeats, however late
    // a loaded machine brings the repeat.
    EXPECT_TRUE(QTest::qWaitFor([&] { return strip->PremierTab() >= 2; }, 30000));
    QTest::mouseRelease(strip->Btns(2), Qt::LeftButton);
}

TEST_F(Bandeau, SuppressionsAvantLePremierVisible)
{
    remplir(12);
    // MontrerTab scrolls until tab 11 shows. The assertion makes sure enough tabs lie before the
    // first visible one for the deletions below to mean anything.
    strip->MontrerTab(11);
    const int premier = strip->PremierTab();
    ASSERT_GT(premier, 3);
    const uint64_t enTete = strip->Objets(premier);
    // A tab before the first visible one goes: the same tabs stay in view.
    strip->DeleteTab(0);
    EXPECT_EQ(strip->PremierTab(), premier - 1);
    EXPECT_EQ(strip->Objets(strip->PremierTab()), enTete);
    // Deleting the first visible tab shows the one before it.
    strip->DeleteTab(strip->PremierTab());
    EXPECT_EQ(strip->PremierTab(), premier - 2);
    // However many go, some tab stays in view.
    while (strip->TabsCount() > 1) {
        strip->DeleteTab(strip->TabsCount() - 1);
        // After each deletion, PremierTab must still index an existing tab.
        EXPECT_LT(strip->PremierTab(), strip->TabsCount());
    }
    EXPECT_EQ(strip->PremierTab(), 0);
    // Deleting the last tab leaves PremierTab at 0 on the empty strip.
    strip->DeleteTab(0);
    EXPECT_EQ(strip->PremierTab(), 0);
}

TEST_F(Bandeau, HauteurDesOnglets)
{
    struct Cas
    {
        int valeur, attendu;
    } cas[] = {{10, 19}, {100, 26}, {22, 22}};
    for (const auto &c : cas) {
        // From the cases, the height is clamped to the range 19 to 26 and kept as given inside it.
        strip->SetTabsHeight(c.valeur);
        EXPECT_EQ(strip->TabsHeight(), c.attendu);
    }
    TCustomTabsKD neuf;
    // A strip built outside the fixture has a default size of 241 by 29 and tab height 24. Its tab
    // area is the width minus 70, and the first and last buttons sit 69 and 18 pixels before the
    // right edge, 3 pixels down.
    EXPECT_EQ(neuf.size(), QSize(241, 29));
    EXPECT_EQ(neuf.TabsHeight(), 24);
    EXPECT_EQ(neuf.ZoneTabsWidth(), 241 - 70);
    EXPECT_EQ(neuf.Btns(0)->pos(), QPoint(241 - 69, 3));
    EXPECT_EQ(neuf.Btns(3)->pos(), QPoint(241 - 18, 3));
}

TEST_F(Bandeau, GlisserVersChaquePosition)
{
    struct Cas
    {
        const char *nom;
        int pressee;            // tab pressed
        std::function<int()> x; // where the pointer is released
        int depot;              // -1: no drop
    } cas[] = {
        {"moinsDeDixPixels", 2, [this] { return milieu(2).x() + 8; }, -1},
        {"avantLeMilieuDuPremier", 3, [this] { return milieu(0).x() - 5; }, 0},
        {"entreAetB", 3, [this] { return gauche(2) + 2; }, 2},
        {"apresLeMilieuDeB", 1, [this] { return milieu(2).x() + 2; }, 3},
        {"apresTousLesOnglets", 1, [this] { return gauche(4) + strip->LargeurTab(4) - 2; }, 5},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        SetUp();
        remplir({"PG", "a", "b", "c", "d"});
        const QPoint depart = milieu(c.pressee);
        // The press is followed by two moves, halfway and then to the release point, and
        // DraggingTabsIndex is read before release. An 8 pixel move starts no drag. The drop index
        // is the insertion position: left of tab 0's middle gives 0, inside b before its middle
        // gives 2, past b's middle gives 3, and near the end of the last tab gives 5, the tab
        // count.
        QTest::mousePress(strip.get(), Qt::LeftButton, Qt::NoModifier, depart);
        const QPoint arrivee(c.x(), 12);
        bouger(QPoint((depart.x() + arrivee.x()) / 2, 12));
        bouger(arrivee);
        EXPECT_EQ(strip->DraggingTabsIndex(), c.depot);
        QTest::mouseRelease(strip.get(), Qt::LeftButton, Qt::NoModifier, arrivee);
        if (c.depot < 0)
            EXPECT_TRUE(depots.empty());
        else
            EXPECT_EQ(depots, std::vector<int>{c.depot});
        // Release ends the drag whether or not it dropped.
        EXPECT_EQ(strip->DraggingTabsIndex(), -1);
    }
}

TEST_F(Bandeau, GlisserFaitDefilerLaRangee)
{
    remplir(30);
    strip->MontrerTab(29);
    const int premier = strip->PremierTab();
    ASSERT_GT(premier, 2);
    QTest::mousePress(strip.get(), Qt::LeftButton, Qt::NoModifier, milieu(premier + 2));
    bouger(QPoint(2, 12)); // the left quarter of the first visible tab
    // MoveTabs gives the scroll direction the drag asks for: -1 towards the start here, 1 towards
    // the end below.
    EXPECT_EQ(strip->MoveTabs(), -1);
    // The row moves on the repeat timer's first tick: waited for, however
    // late a loaded machine brings it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return strip->PremierTab() < premier; }, 30000));
    // The drop follows the row: the pointer rests before the first visible tab.
    EXPECT_EQ(strip->DraggingTabsIndex(), strip->PremierTab());
    // The drop lands at the scrolled first tab, as OnDropTabs reports.
    QTest::mouseRelease(strip.get(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 12));
    EXPECT_EQ(depots, std::vector<int>{strip->PremierTab()});

    // Towards the end, from the last pixels of the tab area.
    depots.clear();
    // The wait below needs the row to start at the first tab, so that a forward scroll shows as
    // PremierTab above 0.
    strip->Naviguer(1);
    QTest::mousePress(strip.get(), Qt::LeftButton, Qt::NoModifier, milieu(1));
    bouger(QPoint(strip->ZoneTabsWidth() - 3, 12));
    EXPECT_EQ(strip->MoveTabs(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return strip->PremierTab() > 0; }, 30000));
    QTest::mouseRelease(strip.get(), Qt::LeftButton, Qt::NoModifier, QPoint(strip->ZoneTabsWidth() - 3, 12));
    ASSERT_EQ(depots.size(), 1u);
    // Scrolled towards the end, the drop lands after tab 0.
    EXPECT_GT(depots[0], 0);
}

TEST_F(Bandeau, ImageDesDeuxStyles)
{
    remplir({"PG", "calcul 1", "calcul 2", "calcul 3", "calcul 4", "calcul 5", "calcul 6"});
    strip->resize(420, 31);
    // Starts the row at the first tab, so tabs are drawn where gauche reports.
    strip->Naviguer(1);
    cliquer(2);
    cliquer(3, Qt::ControlModifier);
    // OnDrawTab may change the canvas of each tab. Only tab 1's caption turns red.
    strip->OnDrawTab = [](int ix, TCanevasOnglet &cv, bool &) {
        if (ix == 1)
            cv.couleurTexte = QColor(255, 0, 0);
    };
    // Three bands 36 pixels apart: with buttons, without buttons, and with buttons during a drag.
    QImage image(420, 105, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        strip->render(&p, QPoint(0, 0));
        strip->SetTabsBoutons(false);
        strip->render(&p, QPoint(0, 36));
        // Tabs 2 and 3 dragged: the mark shows where they would land.
        strip->SetTabsBoutons(true);
        QTest::mousePress(strip.get(), Qt::LeftButton, Qt::ShiftModifier, milieu(3));
        bouger(QPoint(gauche(5) + 3, 12));
        strip->render(&p, QPoint(0, 72));
        QTest::mouseRelease(strip.get(), Qt::LeftButton, Qt::NoModifier, QPoint(gauche(5) + 3, 12));
    }
    // The image is saved under the test output folder, and saving must succeed.
    QDir().mkpath(QStringLiteral(TALMIR_TEST_OUT));
    EXPECT_TRUE(image.save(QStringLiteral(TALMIR_TEST_OUT "/onglets_styles.png")));
    // The red caption of tab 1 is drawn.
    bool rouge = false;
    // Searches only tab 1's span in the first band, rows 0 to 30.
    for (int x = gauche(1); x < gauche(2) && !rouge; ++x)
        for (int y = 0; y < 31 && !rouge; ++y)
            rouge = image.pixelColor(x, y) == QColor(255, 0, 0);
    EXPECT_TRUE(rouge);
    // The drop mark: a black bar 3 pixels wide down the left edge of tab 5.
    for (int dx = -1; dx <= 1; ++dx)
        EXPECT_EQ(image.pixelColor(gauche(5) + dx, 72 + 12), QColor(Qt::black));
    // Releasing over tab 5 drops there once.
    EXPECT_EQ(depots, std::vector<int>{5});
}

} // namespace
