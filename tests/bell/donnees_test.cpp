#include "bell/donnees.h"

#include <gtest/gtest.h>

TEST(DonneesTalmir, EnregistrementNeuf)
{
    const TData d;
    EXPECT_EQ(d.ZAxeRot, 0.0);
    EXPECT_EQ(d.AngleBalancementDeg, 0.0);
    EXPECT_TRUE(d.GeomExtTxt.isEmpty());
    EXPECT_TRUE(d.GeomExt.empty());
    EXPECT_TRUE(d.courbesHV.empty());
}

TEST(LireProfil, LignesDuProfil)
{
    struct Cas
    {
        const char *texte;
        std::vector<TPtParoi> points;
    };
    const Cas cas[] = {
        {"0.500  0.000 ;rim", {{0.5, 0, "rim"}}},
        {"0.500  0.000", {{0.5, 0, ""}}},
        {";0.500  0.000", {}},
        {"  ; commentaire", {}},
        {"0.5", {{0.5, 0, ""}}},
        {"abc", {{0, 0, ""}}},
        {"0.5 0 abc", {{0.5, 0, "bc"}}},
        {"0.5,1 0", {{0, 0, ""}}},
        {"1e-1   2.5   ; deux  mots ", {{0.1, 2.5, " deux  mots"}}},
        {"", {}},
        {"0.5 0\r\n\r\n   \r\n; c\r\n0.4 0.1\r\n0.3 0.2", {{0.5, 0, ""}, {0.4, 0.1, ""}, {0.3, 0.2, ""}}},
        {"0.5 0\r\n0.4 0.1\r\n", {{0.5, 0, ""}, {0.4, 0.1, ""}}},
        // Lines pasted with bare LF are read the same way.
        {"0.5 0\n0.4 0.1 ;b\n", {{0.5, 0, ""}, {0.4, 0.1, "b"}}},
        {"NAN INF", {{0, 0, ""}}},
        // A comment may follow a number with no blank before its ";".
        {"0.5 0.8;haut", {{0.5, 0.8, "haut"}}},
        {"0.5 0.8; haut;bis", {{0.5, 0.8, " haut;bis"}}},
        {"0.5;c", {{0.5, 0, "c"}}},
        {"0.5 ;c", {{0.5, 0, "c"}}},
        {"0.5 0.8 ;c d", {{0.5, 0.8, "c d"}}},
        {"0.5  0.8 x;c", {{0.5, 0.8, ";c"}}},
        // A TAB does not separate words: the form turns pasted TABs into spaces first.
        {"0.5\t0.3", {{0, 0, ""}}},
        {"\t0.5 0.3\t", {{0.5, 0.3, ""}}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.texte);
        EXPECT_EQ(LireProfil(QString::fromUtf8(c.texte)), c.points);
    }
}

TEST(LireProfil, LignesVidesEtCommentairesSansEffet)
{
    const TAryPtsParoi net = LireProfil(QStringLiteral("0.5 0\r\n0.45 0.1\r\n0 0.8\r\n"));
    const TAryPtsParoi aere =
        LireProfil(QStringLiteral("\r\n; bord\r\n0.5 0\r\n   \r\n0.45 0.1\r\n  ;;\r\n\t\r\n0 0.8\r\n\r\n"));
    EXPECT_EQ(net, aere);
    EXPECT_EQ(net.size(), 3u);
}

// The lines that give the points, one for each point in their order, with
// their numbers among all the lines and whether they read as a radius and
// a level: the note shows a line that does not as that line.
TEST(LireProfil, UneLigneParPointLisibleOuNon)
{
    const QString texte =
        QStringLiteral("; bord\r\n\r\n0.5 0 ; pied\r\n  0,45 0,2  \r\n0.3 0.6 reste\r\n0.4\n0.1\t0.2");
    const std::vector<TLigneProfil> lignes = LignesProfil(texte);
    ASSERT_EQ(lignes.size(), LireProfil(texte).size());
    const struct
    {
        int numero;
        const char *texte;
        bool lisible;
    } attendu[] = {
        {3, "0.5 0 ; pied", true}, {4, "0,45 0,2", false}, {5, "0.3 0.6 reste", true},
        {6, "0.4", false},         {7, "0.1\t0.2", false},
    };
    for (size_t k = 0; k < lignes.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(lignes[k].numero, attendu[k].numero);
        EXPECT_EQ(lignes[k].texte, QString::fromUtf8(attendu[k].texte));
        EXPECT_EQ(lignes[k].lisible, attendu[k].lisible);
    }
    EXPECT_TRUE(LignesProfil(QString()).empty());
}
