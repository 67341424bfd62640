#include "framework/sorties/colonnes.h"
#include "utility/exception.h"

#include "framework/impression.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

namespace {

std::vector<std::pair<int, int>> Positions(const FormatColonnes &f)
{
    std::vector<std::pair<int, int>> p;
    for (const ColonneFormat &c : f.colonnes)
        p.emplace_back(c.premier, c.dernier);
    return p;
}

} // namespace

TEST(Colonnes, PositionsDesColonnes)
{
    struct Cas
    {
        const char *spec;
        std::vector<std::pair<int, int>> attendu;
    };
    const Cas cas[] = {
        {"00 G70 D30", {{1, 92}, {94, 132}}},
        {"00 D05 G40 G15 G20 D20", {{1, 6}, {8, 58}, {60, 78}, {80, 105}, {107, 132}}},
        {"00 G10 G10 G10", {{1, 13}, {15, 27}, {29, 132}}},
        {"00 D12 D22 D22 G44", {{1, 15}, {17, 44}, {46, 74}, {76, 132}}}, // 28.5 rounds to 28
        {"00 G100", {{1, 132}}},
        {"00", {}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.spec);
        DefinirColonnesListage(QString::fromUtf8(c.spec));
        ASSERT_EQ(NbFormatsColonnes(), 1);
        EXPECT_EQ(Positions(*FormatColonnesIndex(0)), c.attendu);
    }
}

TEST(Colonnes, LectureDeLaListeDeColonnes)
{
    DefinirColonnesListage(QStringLiteral("50 G70 D30\r\n\r\n00 X50 C\r\n"));
    ASSERT_EQ(NbFormatsColonnes(), 2); // neither the empty line nor the final CR LF adds a format
    const FormatColonnes &a = *FormatColonnesIndex(0);
    EXPECT_EQ(a.numeroTable, 50);
    EXPECT_EQ(a.texteColonnes, QStringLiteral("G70 D30"));
    const FormatColonnes &b = *FormatColonnesIndex(1);
    ASSERT_EQ(b.NbColonnes(), 2);
    EXPECT_EQ(b.colonnes[0].alignement, QChar(u'X'));
    EXPECT_EQ(b.colonnes[0].largeurPc, 50);
    EXPECT_EQ(b.colonnes[1].largeurPc, 10); // no width: 10

    DefinirColonnesListage(QStringLiteral("00 ") + QString(70, u'G') + QStringLiteral(" D30"));
    EXPECT_EQ(FormatColonnesIndex(0)->texteColonnes.size(), 63);

    DefinirColonnesListage(QString());
    EXPECT_EQ(NbFormatsColonnes(), 0);
    EXPECT_EQ(FormatColonnesIndex(0), nullptr);
}

TEST(Colonnes, IndexHorsTableau)
{
    DefinirColonnesListage(QStringLiteral("00 G70 D30"));
    for (int index : {1, -1}) {
        SCOPED_TRACE(index);
        try {
            FormatColonnesIndex(index);
            FAIL() << "pas d'exception";
        } catch (const Exception &e) {
            EXPECT_EQ(e.Message(), QStringLiteral("lecture hors tableau"));
        }
        EXPECT_THROW(FormaterLigneColonnes(QStringLiteral("a"), false, index), Exception);
    }
}

TEST(Colonnes, MiseEnForme)
{
    DefinirColonnesListage(QStringLiteral("00 G70 D30\r\n00 X50 G50\r\n00"));
    const QString entete = FormaterLigneColonnes(QStringLiteral("a\tb"), true, 0);
    EXPECT_EQ(entete, QString(45, u' ') + QStringLiteral("a") + QString(46, u' ') + QStringLiteral("|") +
                          QString(19, u' ') + QStringLiteral("b") + QString(19, u' '));
    EXPECT_EQ(entete.size(), 132);

    const QString ligne = FormaterLigneColonnes(QStringLiteral("abc\t12.5"), false, 0);
    EXPECT_EQ(ligne.size(), 132);
    EXPECT_TRUE(ligne.startsWith(QStringLiteral("abc ")));
    EXPECT_TRUE(ligne.endsWith(QStringLiteral(" 12.5"))); // right-aligned: ends at 132
    EXPECT_EQ(ligne.at(92), QChar(u'|'));

    // Missing fields are empty values.
    EXPECT_EQ(FormaterLigneColonnes(QString(), false, 0), QString(92, u' ') + QStringLiteral("|") + QString(39, u' '));

    // A value too long pushes the next cell, which aims again at its own end.
    const QString longue = FormaterLigneColonnes(QString(100, u'x') + QStringLiteral("\t1"), false, 0);
    EXPECT_EQ(longue, QString(100, u'x') + QStringLiteral("|") + QString(30, u' ') + QStringLiteral("1"));

    // An unknown letter adds no fill; the next cell makes up for it.
    EXPECT_EQ(FormaterLigneColonnes(QStringLiteral("a\tb"), false, 1), QStringLiteral("a|b") + QString(129, u' '));

    // A format with no columns lays out every row as the empty text.
    EXPECT_EQ(FormaterLigneColonnes(QStringLiteral("a\tb"), false, 2), QString());
}

// Odd widths (negative, beyond 100, at the ends of the 32-bit range) give a
// format whose positions stay bounded, and laying out a row by it gives a
// line of bounded length instead of an overflow or a gigantic padding.
TEST(Colonnes, LargeursExtremes)
{
    struct Cas
    {
        const char *spec;
        std::vector<std::pair<int, int>> attendu; // empty: only bounds checked
    };
    const Cas cas[] = {
        {"00 G150 D30", {{1, 196}, {198, 132}}}, // too wide: the next column starts past the line
        {"00 G-2147483648 G2147483647 D10", {}},
        {"00 G2147483647 G2147483647 G2147483647 D10", {}},
        {"00 G99 G2147483647 D10", {}},
        {"00 G-2147483648 G-2147483648 G-2147483648 G-2147483648 D10", {}},
        {"00 G$7FFFFFFF G$80000000 G-100 G1000 D1", {}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.spec);
        DefinirColonnesListage(QString::fromUtf8(c.spec));
        ASSERT_EQ(NbFormatsColonnes(), 1);
        const FormatColonnes &f = *FormatColonnesIndex(0);
        if (!c.attendu.empty()) {
            EXPECT_EQ(Positions(f), c.attendu);
        }
        for (const ColonneFormat &col : f.colonnes) {
            EXPECT_LE(std::abs(col.premier), 32768);
            EXPECT_LE(std::abs(col.dernier), 32768);
        }
        for (bool entete : {false, true}) {
            const QString ligne = FormaterLigneColonnes(QStringLiteral("a\tb\tc\td\te\tf"), entete, 0);
            EXPECT_LE(ligne.size(), 40000);
            EXPECT_TRUE(ligne.startsWith(u'a') || ligne.contains(QStringLiteral(" a")));
            EXPECT_TRUE(ligne.contains(QChar(u'a' + f.NbColonnes() - 1))); // the last column's value
        }
    }
}
