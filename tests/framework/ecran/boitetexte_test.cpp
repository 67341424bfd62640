// The multi-line boxes whose text the program keeps: a text put into one
// comes back as it was, what the user types or pastes is read as the box
// shows it, a copy carries it whole, and a box may leave out characters its
// text cannot keep.
#include "framework/ecran/boitetexte.h"

#include "framework/impression.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

namespace {

QString S(const char *t)
{
    return QString::fromUtf8(t);
}

struct CasBoite
{
    const char *nom;
    const char *texte;
};

void PrintTo(const CasBoite &c, std::ostream *os)
{
    *os << c.nom;
}

class BoiteTexte : public ::testing::TestWithParam<CasBoite>
{
};

// Put into a box and read back: the same text, its no-break spaces, blanks
// and control characters as they were. The platform's plain text made each
// no-break space a space.
TEST_P(BoiteTexte, CeQuiEstMisRevientTelQuel)
{
    TBoiteTexte boite;
    MettreDansBoite(&boite, S(GetParam().texte));
    EXPECT_EQ(TexteDeBoite(&boite), S(GetParam().texte));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Textes, BoiteTexte,
    ::testing::Values(
        CasBoite{"Vide",                 ""},
        CasBoite{"UnMot",                "a"},
        CasBoite{"InsecablesFrancaises", "Bourdon\u00a0: «\u00a0Marie\u00a0»\r\nrefondu en 1850\u00a0!"},
        CasBoite{"NoteDeProfil",         "0.808   0.071  ;\u00a0lèvre\r\n"},
        CasBoite{"LignesVidesALaFin",    "a\r\n\r\n"},
        CasBoite{"UneLigneVide",         "\r\n"},
        CasBoite{"BlancsEtCommandes",    "a\tb\u0007c\u2003\u202f"},
        CasBoite{"HorsDuPlanDeBase",     "\U0001D11E"}),
    [](const ::testing::TestParamInfo<CasBoite> &i) { return std::string(i.param.nom); });
// clang-format on

TEST(BoiteTexte, UnCROuUnLFSeulFinitUneLigneEnCRLF)
{
    TBoiteTexte boite;
    MettreDansBoite(&boite, S("a\rb\nc\r\n"));
    EXPECT_EQ(TexteDeBoite(&boite), S("a\r\nb\r\nc\r\n"));
}

// What the user types is read as the box shows it: the no-break space that
// a French keyboard gives for AltGr+Space, and Enter as CR LF.
TEST(BoiteTexte, UneInsecableTapeeEstLue)
{
    TBoiteTexte boite;
    MettreDansBoite(&boite, S("Marie"));
    boite.moveCursor(QTextCursor::End);
    QTest::keyClicks(&boite, S("\u00a0!"));
    QTest::keyClick(&boite, Qt::Key_Return);
    QTest::keyClicks(&boite, S("«\u00a0a\u00a0»"));
    EXPECT_EQ(TexteDeBoite(&boite), S("Marie\u00a0!\r\n«\u00a0a\u00a0»"));
}

// Copied and pasted into another box, a text comes whole: the platform's
// copy made each no-break space a space.
TEST(BoiteTexte, UneCopieGardeLesInsecablesEtLesLignes)
{
    const QString texte = S("Bourdon\u00a0: «\u00a0Marie\u00a0»\r\nrefondu\u00a0!");
    TBoiteTexte source, cible;
    MettreDansBoite(&source, texte);
    source.selectAll();
    source.copy();
    EXPECT_EQ(QApplication::clipboard()->text(), texte);
    cible.paste();
    EXPECT_EQ(TexteDeBoite(&cible), texte);
}

// A box that refuses a character leaves it out of what is pasted, and keeps
// the rest; a box that refuses nothing takes it.
TEST(BoiteTexte, UnCaractereRefuseNEstPasColle)
{
    const QString colle = S("a\u0007b\r\n\u00a0c");
    QApplication::clipboard()->setText(colle);
    TBoiteTexte refuse, accepte;
    refuse.SetCaracteresRefuses(S("\u0007"));
    refuse.paste();
    EXPECT_EQ(TexteDeBoite(&refuse), S("ab\r\n\u00a0c"));
    accepte.paste();
    EXPECT_EQ(TexteDeBoite(&accepte), colle);
}

} // namespace
