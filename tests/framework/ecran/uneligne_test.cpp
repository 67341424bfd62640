// A one-line edit holds one line, whatever enters it: a paste (where the
// cursor stands), or a text put there by the program.
#include "framework/ecran/uneligne.h"

#include "framework/impression.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <ostream>

namespace {

QString S(const char *t)
{
    return QString::fromUtf8(t);
}

struct CasCollage
{
    const char *nom;
    bool garderTabulation;
    const char *avant;
    int curseur; // where the text is pasted
    const char *colle;
    const char *apres;
    int curseurApres;
};

void PrintTo(const CasCollage &c, std::ostream *os)
{
    *os << c.nom;
}

class CollageUneLigne : public ::testing::TestWithParam<CasCollage>
{
};

// The edit shows the pasted text made one line, the cursor after it: the
// platform's edit kept CR LF, showed it as two blanks, and the file had it
// otherwise.
TEST_P(CollageUneLigne, LeChampMontreUneLigne)
{
    const CasCollage &c = GetParam();
    QLineEdit ligne;
    LimiterAUneLigne(&ligne, c.garderTabulation);
    ligne.setText(S(c.avant));
    ligne.setCursorPosition(c.curseur);
    QApplication::clipboard()->setText(S(c.colle));
    ligne.paste();
    EXPECT_EQ(ligne.text(), S(c.apres));
    EXPECT_EQ(ligne.cursorPosition(), c.curseurApres);
    EXPECT_TRUE(ligne.hasAcceptableInput());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    UneLigne, CollageUneLigne,
    ::testing::Values(
        CasCollage{"CRLFALaFin",            true,  "",   0, "a\r\nb",         "a b",       3},
        CasCollage{"CRLFAuMilieu",          true,  "xy", 1, "1\r\n2\u0007",   "x1 2y",     4},
        CasCollage{"LignesEtCommandes",     true,  "",   0, "d\ne\u0007f\r",  "d ef ",     5},
        CasCollage{"SeparateursUnicode",    true,  "",   0, "g\u2028h\u2029", "g h ",      4},
        CasCollage{"InsecableGardee",       true,  "M.", 2, "\u00a0Dupont",   "M.\u00a0Dupont", 9},
        CasCollage{"TabulationGardee",      true,  "",   0, "a\tb",           "a\tb",      3},
        CasCollage{"TabulationEspace",      false, "",   0, "a\tb",           "a b",       3}),
    [](const ::testing::TestParamInfo<CasCollage> &i) { return std::string(i.param.nom); });
// clang-format on

// A text put there by the program is made one line too: the edit never
// shows a line that is not what it holds.
TEST(UneLigne, UnTexteDuProgrammeAussi)
{
    QLineEdit ligne;
    LimiterAUneLigne(&ligne);
    ligne.setText(S("n\r\no\u0007"));
    EXPECT_EQ(ligne.text(), S("n o"));
}

} // namespace
