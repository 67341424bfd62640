/*
 * Checks the text records of tab actions and their parsing. Each record is a letter followed by
 * fields joined by the record separator: A for add, S for delete, R for rename, or a letter the
 * caller picks for a paste. LireEnregOnglets reads a record back into a TEnregOnglets. Further
 * tests cover the step name for each letter, caption cleanup, the order a cut-and-paste produces,
 * and the space-separated identity lists that paste records carry.
 */
#include "framework/onglets/enregonglets.h"

#include "framework/impression.h"

#include <gtest/gtest.h>

namespace {

// Built from the separator constant, so every expected string below is put together the way the
// records are, whatever that character is.
const QString S3 = QString(SepEnregOnglets);

TEST(EnregOnglets, TextesDesEnregistrements)
{
    EXPECT_EQ(EnregAjout(2, 17), "A2" + S3 + "17");
    // The largest uint64_t identity must come out in full decimal. Pairs are written as position
    // then identity, in the order given.
    EXPECT_EQ(EnregSuppression({{2, 17}, {4, 18446744073709551615ull}}),
              "S2" + S3 + "17" + S3 + "4" + S3 + "18446744073709551615");
    EXPECT_EQ(EnregRenommage("neuf", "vieux", 5), "Rneuf" + S3 + "vieux" + S3 + "5");
    // The paste record takes its letter from the caller. The before and after lists are
    // space-separated identities with the separator between the two lists.
    EXPECT_EQ(EnregCollage(QLatin1Char('X'), {1, 2, 3}, {1, 3, 2}), "X1 2 3" + S3 + "1 3 2");
}

TEST(EnregOnglets, RelectureDeChaqueLettre)
{
    TEnregOnglets e;
    // One TEnregOnglets is reused for every parse below, so each check only looks at the fields
    // the matching letter fills.
    ASSERT_TRUE(LireEnregOnglets(EnregAjout(0, 42), e));
    EXPECT_EQ(e.lettre, QLatin1Char('A'));
    EXPECT_EQ(e.pos, 0);
    EXPECT_EQ(e.id, 42u);

    ASSERT_TRUE(LireEnregOnglets(EnregSuppression({{2, 7}, {4, 9}}), e));
    ASSERT_EQ(e.onglets.size(), 2);
    EXPECT_EQ(e.onglets[0], std::make_pair(2, uint64_t(7)));
    EXPECT_EQ(e.onglets[1], std::make_pair(4, uint64_t(9)));

    // An old name read from a file may hold anything, the separator included.
    ASSERT_TRUE(LireEnregOnglets(EnregRenommage("neuf", "vi" + S3 + "eux", 5), e));
    // The new name ends at the first separator and the identity follows the last one, so
    // separators inside the old name survive the round trip.
    EXPECT_EQ(e.nouveauNom, "neuf");
    EXPECT_EQ(e.ancienNom, "vi" + S3 + "eux");
    EXPECT_EQ(e.id, 5u);

    ASSERT_TRUE(LireEnregOnglets(EnregCollage(QLatin1Char('C'), {1, 2}, {1, 2, 8}), e));
    EXPECT_EQ(e.avant, TIdentites({1, 2}));
    EXPECT_EQ(e.apres, TIdentites({1, 2, 8}));
}

TEST(EnregOnglets, LettresInconnuesEtTextesVides)
{
    TEnregOnglets e;
    // Empty text, an unknown letter, a lowercase letter and a rename with no separator must all be
    // rejected.
    for (const char *t : {"", "Z12", "a1", "Rsansseparateur"}) {
        SCOPED_TRACE(t);
        EXPECT_FALSE(LireEnregOnglets(QString::fromLatin1(t), e));
    }
}

TEST(EnregOnglets, NomsDesEtapes)
{
    struct Cas
    {
        char lettre;
        const char *nom;
    } cas[] = {
        {'A', "Ajouter un onglet"},         {'S', "Supprimer les onglets"},     {'R', "Renommer un onglet"},
        {'C', "Copier-coller les onglets"}, {'X', "Couper-coller les onglets"}, {'Q', ""},
    };
    // 'Q' is not a known letter, so its name is expected to be empty.
    for (const auto &c : cas)
        EXPECT_EQ(NomEnregOnglets(QLatin1Char(c.lettre)), QString::fromUtf8(c.nom));
}

TEST(EnregOnglets, NettoyerNom)
{
    struct Cas
    {
        QString brut, net;
    } cas[] = {
        {"page ", "page"},
        {"\t a b \r\n", "a b"},
        {"a\r\nb", "a b"},
        {"a\tb\u2028c", "a b c"},
        {"a" + S3 + "b", "ab"},
        {"\x01\x02", ""},
        {"é À", "é À"},
    };
    // Expected results: ends are trimmed, each tab, CR LF pair or line separator becomes one
    // space, the record separator is removed, control characters are dropped and accented letters
    // are kept.
    for (const auto &c : cas)
        EXPECT_EQ(NettoyerNomOnglet(c.brut), c.net);
}

TEST(EnregOnglets, OrdreCouperColler)
{
    // PG a b c d e as 1 2 3 4 5 6.
    const TIdentites tabs = {1, 2, 3, 4, 5, 6};
    struct Cas
    {
        const char *nom;
        TIdentites coupes;
        uint64_t cible;
        TIdentites attendu;
    } cas[] = {
        {"bcApresD", {3, 4}, 5, {1, 2, 5, 3, 4, 6}},
        {"bcApresPG", {3, 4}, 1, {1, 3, 4, 2, 5, 6}},
        {"bcApresE", {3, 4}, 6, {1, 2, 5, 6, 3, 4}},
        {"cibleCoupeePrendLaPlace", {3, 4}, 4, {1, 2, 3, 4, 5, 6}},
        {"ordreDuPressePapiers", {5, 2}, 6, {1, 3, 4, 6, 5, 2}},
        {"objetAbsentIgnore", {99, 3}, 6, {1, 2, 4, 5, 6, 3}},
        {"cibleAbsenteRienNeBouge", {3}, 99, {1, 2, 3, 4, 5, 6}},
    };
    // Each cut tab goes just after the target, in the order of the cut list. A target that is
    // itself cut keeps things in place, identities absent from the strip are skipped, and an
    // absent target leaves the order unchanged.
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(OrdreCouperColler(tabs, c.coupes, c.cible), c.attendu);
    }
}

TEST(EnregOnglets, IdentitesEnTexte)
{
    EXPECT_EQ(TexteIdentites({}), "");
    EXPECT_EQ(TexteIdentites({0, 12, 18446744073709551615ull}), "0 12 18446744073709551615");
    // Tokens that are not non-negative numbers, here x and -1, are dropped, and runs of spaces are
    // tolerated.
    EXPECT_EQ(LireIdentites(" 3  x 4 -1 5"), TIdentites({3, 4, 5}));
}

} // namespace
