/*
 * Checks selection logic on strings with one character per tab: a space is unselected, x is
 * selected and X is the selected anchor. A table of clicks with modifier keys drives
 * NouvelleSelection, with and without multiple selection. InfoSelection and PremierAvecAutres are
 * checked on fixed strings.
 */
#include "framework/onglets/selectiononglets.h"

#include "framework/impression.h"

#include <gtest/gtest.h>

namespace {

struct CasClic
{
    const char *nom;
    const char *avant;
    int ix;
    Qt::KeyboardModifiers touches;
    bool multi;
    const char *apres;
};

// Parameterised by CasClic, so each row of the table below runs as its own test, named by the
// row's nom through the lambda at the end.
class Clic : public ::testing::TestWithParam<CasClic>
{
};

TEST_P(Clic, DonneLaSelection)
{
    const CasClic &c = GetParam();
    // ModeSelection first turns the modifiers into a mode. The ctrlGagneSurMaj row expects Control
    // to win when both keys are held.
    EXPECT_EQ(NouvelleSelection(QString::fromLatin1(c.avant), c.ix, ModeSelection(c.touches), c.multi),
              QString::fromLatin1(c.apres));
}

const Qt::KeyboardModifiers Aucune = Qt::NoModifier;
const Qt::KeyboardModifiers Maj = Qt::ShiftModifier;
const Qt::KeyboardModifiers Ctrl = Qt::ControlModifier;
const Qt::KeyboardModifiers CtrlMaj = Qt::ControlModifier | Qt::ShiftModifier;

// Rows show that a click past the end pads the string (completeLaChaine). With multi off, Shift
// leaves the selection as it was, and Control selects only the clicked tab or clears it when it is
// the anchor.
INSTANTIATE_TEST_SUITE_P(
    Onglets, Clic,
    ::testing::Values(
        // name                        before    ix  keys     multi  after
        CasClic{"simple",              "    ",   2,  Aucune,  true,  "  X "},
        CasClic{"simpleRemplace",      "xX x",   0,  Aucune,  true,  "X   "},
        CasClic{"etendueVersLaDroite", " X    ", 4,  Maj,     true,  " Xxxx "},
        CasClic{"etendueVersLaGauche", "    X ", 1,  Maj,     true,  " xxxX "},
        CasClic{"etendueSansAncre",    " x x  ", 4,  Maj,     true,  "    X "},
        CasClic{"etendueOublieLeReste","x  X x", 4,  Maj,     true,  "   Xx "},
        CasClic{"basculeAjoute",       " X  ",   3,  Ctrl,    true,  " x X"},
        CasClic{"basculeRetire",       " x X",   1,  Ctrl,    true,  "   X"},
        CasClic{"basculeRetireAncre",  " x X",   3,  Ctrl,    true,  " x  "},
        CasClic{"ctrlGagneSurMaj",     " X  ",   3,  CtrlMaj, true,  " x X"},
        CasClic{"completeLaChaine",    " ",      2,  Aucune,  true,  "  X"},
        CasClic{"uniqueEtendue",       " X    ", 4,  Maj,     false, " X    "},
        CasClic{"uniqueBasculeAjoute", " X  ",   3,  Ctrl,    false, "   X"},
        CasClic{"uniqueBasculeRetire", " X  ",   1,  Ctrl,    false, "    "}),
    [](const auto &info) { return std::string(info.param.nom); });

TEST(InfoSelection, PremierNombreEtContinuite)
{
    struct Cas
    {
        const char *sel;
        int premier, nb;
        bool contigue;
    } cas[] = {
        {"  x x ", 2, 2, false},
        {" xX ", 1, 2, true},
        {"X     ", 0, 1, true},
        {"    ", -1, 0, true}, // left as passed
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.sel);
        // Outputs start at 99 and true to show which ones the call writes. With nothing selected,
        // premier and nb still become -1 and 0.
        int premier = 99, nb = 99;
        bool contigue = true;
        InfoSelection(QString::fromLatin1(c.sel), premier, nb, contigue);
        EXPECT_EQ(premier, c.premier);
        EXPECT_EQ(nb, c.nb);
        EXPECT_EQ(contigue, c.contigue);
    }
}

TEST(InfoSelection, RienDeSelectionneLaisseLaContinuite)
{
    int premier = 0, nb = 5;
    bool contigue = false;
    // Starting from false shows that the empty case leaves contigue untouched rather than writing
    // true.
    InfoSelection(QStringLiteral("   "), premier, nb, contigue);
    EXPECT_FALSE(contigue);
}

TEST(PremierAvecAutres, SeulementQuandLePremierEstAccompagne)
{
    struct Cas
    {
        const char *sel;
        bool attendu;
    } cas[] = {
        {"X   ", false}, {"Xx  ", true}, {"x  X", true}, {" xX ", false}, {"", false}, {"X", false},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.sel);
        // True only when the first tab is selected together with some other tab. A lone first tab,
        // or a selection without the first tab, gives false.
        EXPECT_EQ(PremierAvecAutres(QString::fromLatin1(c.sel)), c.attendu);
    }
}

} // namespace
