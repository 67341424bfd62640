/*
 * Tests LectureCorps, which reads a document body as lines, delimited blocks, blank lines and the
 * rest. A randomised test checks that reading the raw Windows-1252 bytes gives, step by step, the
 * same results as reading the text decoded by AnsiVersTexte. A fixed body then walks through
 * nested delimiters, a blank line and a block left open at the end.
 */
#include "framework/lecturecorps.h"

#include "utility/ansi.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <random>
#include <vector>

namespace {

// What a reader gives for a series of steps, written out so that two readers
// can be compared step by step.
QStringList parcourir(LectureCorps &corps, const std::vector<int> &etapes)
{
    // Before each step, the reader's state (Fini, Blanc, LigneBlanche) is logged, so a difference
    // in state shows up even when the pieces read agree.
    QStringList journal;
    for (const int etape : etapes) {
        journal << QStringLiteral("fini %1 blanc %2 ligne blanche %3")
                       .arg(corps.Fini())
                       .arg(corps.Blanc())
                       .arg(corps.LigneBlanche());
        // Step 0 reads a line, step 1 reads a block together with its completeness flag and
        // DernierBloc, and any other value takes the rest.
        switch (etape) {
        case 0:
            journal << corps.Ligne();
            break;
        case 1: {
            bool complet = false;
            journal << corps.Bloc(complet) << QString::number(complet) << corps.DernierBloc();
            break;
        }
        default:
            journal << corps.Reste();
        }
    }
    return journal;
}

} // namespace

// A body read from its Windows-1252 bytes gives, step by step, what the same
// body decoded first gives: lines, blocks (ended or cut short), blank lines.
TEST(LectureCorps, OctetsEtTexteDonnentLesMemesMorceaux)
{
    // The pieces mix every line-end form, whitespace, delimiter lines with and without a line end,
    // high bytes and a NUL, so random joins produce cut-off and adjacent delimiters.
    const QByteArray morceaux[] = {"\r\n",
                                   "\r",
                                   "\n",
                                   " ",
                                   "\t",
                                   "5_1",
                                   "< d\xE9limstr A >",
                                   "< d\xE9limstr A >\r\n",
                                   "< d\xE9limstr B >\r\n",
                                   "\x80\x9F\xFF",
                                   "abc",
                                   QByteArray(1, '\0')};
    // The fixed seed makes every run draw the same bodies, and the failing trial's number is
    // reported.
    std::mt19937 alea(20261213);
    for (int essai = 0; essai < 2000; ++essai) {
        QByteArray octets;
        // Each body has between 0 and 39 pieces, so the empty body is tested too.
        for (int n = static_cast<int>(alea() % 40); n > 0; --n)
            octets += morceaux[alea() % std::size(morceaux)];
        std::vector<int> etapes;
        // Each trial has 1 to 8 steps. Reste is drawn about one time in ten, and otherwise Ligne
        // or Bloc is chosen with equal odds.
        for (int n = 1 + static_cast<int>(alea() % 8); n > 0; --n)
            etapes.push_back(alea() % 10 == 0 ? 2 : static_cast<int>(alea() % 2));
        const QString texte = AnsiVersTexte(octets);
        LectureCorps parOctets{QByteArrayView(octets)};
        LectureCorps parTexte{QStringView(texte)};
        ASSERT_EQ(parcourir(parOctets, etapes), parcourir(parTexte, etapes)) << essai;
    }
}

TEST(LectureCorps, BlocsEtLignes)
{
    const QString texte = QStringLiteral("5_1\r\n< délimstr A >\r\nmémo\r\n< délimstr A >\r\n \t\r\n"
                                         "< délimstr B >\r\nC1\r\n< délimstr A >\r\n< délimstr B >\r\nfin");
    LectureCorps corps{QStringView(texte)};
    EXPECT_EQ(corps.Ligne(), QStringLiteral("5_1"));
    bool complet = false;
    EXPECT_EQ(corps.Bloc(complet), QStringLiteral("mémo\r\n"));
    EXPECT_TRUE(complet);
    EXPECT_TRUE(corps.LigneBlanche());
    EXPECT_EQ(corps.Ligne(), QStringLiteral(" \t"));
    // This block opened with B, so the A delimiter line inside it is content. Only the matching B
    // line closes the block.
    EXPECT_EQ(corps.Bloc(complet), QStringLiteral("C1\r\n< délimstr A >\r\n"));
    EXPECT_TRUE(complet);
    // Only "fin" is left, which is not blank.
    EXPECT_FALSE(corps.Blanc());
    // A block cut short takes the rest.
    EXPECT_EQ(corps.Bloc(complet), QString());
    EXPECT_FALSE(complet);
    // The open block has used up the body, and the reader at its end reports itself blank.
    EXPECT_TRUE(corps.Fini());
    EXPECT_TRUE(corps.Blanc());
}
