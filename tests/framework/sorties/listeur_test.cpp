/*
 * Checks TListeur, which collects typed lines and, on Afficher, writes them to the destination set
 * by DefinirDestSorties. That destination is an HTML table appended to a PageWeb, plain text in
 * SortieTexte, or formatted text in a QTextDocument. The fixture gives each test two column
 * formats, the default style sheet and a page of its own. Ajoute() strips the empty page around
 * the appended text so tests compare only the tables. Lines stay after Afficher, and a destination
 * can be saved and restored.
 */
#include "framework/sorties/colonnes.h"
#include "framework/sorties/htmltable.h"
#include "framework/sorties/listeur.h"
#include "utility/exception.h"

#include "framework/impression.h"

#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

QString PageVide()
{
    return PageHtmlListeur(StyleHtmlListeurDefaut());
}

// A writer of its own, on its page, with the default style sheet.
class ListeurTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Sets the global sheet to the default, the one PageVide() is built on.
        StyleHtmlListeur = StyleHtmlListeurDefaut();
        // Two formats: index 0 starts with "00" and index 1 with "50".
        DefinirColonnesListage(QStringLiteral("00 G70 D30\r\n50 G50 G50"));
        l.Init(0, 95);
        l.DefinirDestSorties(&page, nullptr, ModeHtml, false, false);
    }
    // What the writer appended to the empty page.
    QString Ajoute() const
    {
        QString s = page.Html();
        // The appended text sits between the empty page's text up to </body> and the closing tags.
        const QString debut = PageVide().left(PageVide().indexOf(QStringLiteral("</body>")));
        EXPECT_TRUE(s.startsWith(debut));
        s.remove(0, debut.size());
        EXPECT_TRUE(s.endsWith(QStringLiteral("</body>\r\n</html>\r\n")));
        s.chop(QStringLiteral("</body>\r\n</html>\r\n").size());
        return s;
    }

    PageWeb page;
    TListeur l;
};

} // namespace

TEST_F(ListeurTest, ListeVide)
{
    EXPECT_EQ(page.Html(), PageVide());
    l.Afficher();
    EXPECT_EQ(Ajoute(), QStringLiteral("<TABLE class=\"table95\" >\r\n<COLGROUP><COL width=\"70%\" align=\"left\">"
                                       "<COL width=\"30%\" align=\"right\"></COLGROUP></TABLE><p>&nbsp;</p>"));
}

TEST_F(ListeurTest, LignesBlanchesSansRangeeEtAffichageRepete)
{
    // The blank text line gives no row, so only one TR; a second Afficher writes the same table
    // again.
    l.AjouterLigne(LigColonnes, QStringLiteral("a\tb"));
    l.AjouterLigne(LigTexte, QStringLiteral("   "));
    l.Afficher();
    const QString une = Ajoute();
    EXPECT_EQ(une.count(QStringLiteral("<TR ")), 1);
    l.Afficher(); // the lines are kept: the same table again
    EXPECT_EQ(Ajoute(), une + une);
}

TEST_F(ListeurTest, NumeroDeTable)
{
    // Format 1 starts with 50 and its table is table50, while format 0 starts with 00 and takes
    // the 95 given to Init; index 2 is past the two formats and throws.
    l.Init(1, 95);
    l.Afficher();
    EXPECT_TRUE(Ajoute().startsWith(QStringLiteral("<TABLE class=\"table50\" >")));
    l.Init(0, 25);
    EXPECT_EQ(l.StyleTable(), 25);
    EXPECT_THROW(l.Init(2, 95), Exception);
}

TEST_F(ListeurTest, NouvelleTableGardeLesFormats)
{
    Listeur().DefinirDestSorties(&page, nullptr, ModeHtml, false, false);
    NouvelleTable(0, QStringLiteral("00 D12 D22 D22 G44"));
    LigneColonnes(QStringLiteral("1\t2\t3\t4"));
    Listeur().Afficher();
    // An empty spec empties the lines but keeps the single format, so both tables carry the 12 %
    // column.
    NouvelleTable(0, QString());
    EXPECT_EQ(Listeur().NbLignes(), 0);
    EXPECT_EQ(NbFormatsColonnes(), 1);
    EnTeteColonnes(QStringLiteral("a"));
    Listeur().Afficher();
    EXPECT_EQ(Ajoute().count(QStringLiteral("<COL width=\"12%\" align=\"right\">")), 2);
    // The global writer is detached because this fixture's page is destroyed after the test.
    Listeur().DefinirDestSorties(nullptr, nullptr, ModeAucun, false, false);
}

TEST_F(ListeurTest, DestinationEfface)
{
    l.AjouterLigne(LigTitre1, QStringLiteral("x"));
    l.Afficher();
    // Setting the same page again empties it.
    l.DefinirDestSorties(&page, nullptr, ModeHtml, false, false); // the same page again: emptied
    EXPECT_EQ(page.Html(), PageVide());
}

TEST_F(ListeurTest, PileDesDestinations)
{
    PageWeb autre;
    // The two true flags save the current destination before switching.
    l.DefinirDestSorties(&autre, nullptr, 4, true, true);
    l.AjouterLigne(LigTitre1, QStringLiteral("x"));
    l.Afficher(); // mode 4 writes nothing, then restores the saved destination
    EXPECT_EQ(autre.Html(), PageVide());
    EXPECT_EQ(l.Page(), &page);
    EXPECT_EQ(l.Mode(), ModeHtml);
    l.PopSorties(); // empty stack: nothing changes
    EXPECT_EQ(l.Page(), &page);
    EXPECT_EQ(l.Mode(), ModeHtml);
}

TEST_F(ListeurTest, PageDetruite)
{
    {
        PageWeb ephemere;
        l.DefinirDestSorties(&ephemere, nullptr, ModeHtml, false, false);
    }
    // Destroying the page clears the writer's pointer.
    EXPECT_EQ(l.Page(), nullptr);
    l.AjouterLigne(LigTitre1, QStringLiteral("x"));
    l.Afficher(); // no page left: nothing, and no stale pointer
}

TEST_F(ListeurTest, SortieTexte)
{
    l.DefinirDestSorties(nullptr, nullptr, ModeTexte, false, false);
    l.AjouterLigne(LigTitre1, QStringLiteral("T"));
    l.AjouterLigne(LigEnTeteColonnes, QStringLiteral("a\tb"));
    l.AjouterLigne(LigColonnes, QStringLiteral("1\t2"));
    l.Afficher();
    const QStringList lignes = l.SortieTexte.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lignes.size(), 4);
    EXPECT_EQ(lignes[0], QStringLiteral("T"));
    EXPECT_EQ(lignes[1].size(), 132);
    // 70 % of 132 is 92.4, so column one holds "1" in 92 characters, then "|" and a right-aligned
    // "2" in the remaining 39.
    EXPECT_EQ(lignes[2],
              QStringLiteral("1") + QString(91, u' ') + QStringLiteral("|") + QString(38, u' ') + QStringLiteral("2"));
    EXPECT_EQ(lignes[3], QString());
}

TEST_F(ListeurTest, LigneGeneriqueGardeSesParametres)
{
    l.AjouterLigneGen(QStringLiteral("u\tv"), QStringLiteral("g"), QStringLiteral("1 1"), QString(), QString(), true);
    EXPECT_EQ(l.Ligne(0).StyleLig, LigGenerique);
    // Class, span list, the two empty strings and T for the true header flag, joined by tabs.
    EXPECT_EQ(l.Ligne(0).ParamsLigneGen, QStringLiteral("g\t1 1\t\t\tT"));
    l.Afficher();
    EXPECT_TRUE(Ajoute().contains(QStringLiteral("<TH class=\"g\" width=\"70%\" align=\"left\" >u</TH>")));
}

TEST_F(ListeurTest, SortieTexteRiche)
{
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("avant"));
    l.DefinirDestSorties(nullptr, &doc, ModeRichEdit, false, false);
    l.AjouterLigne(LigTitre1, QStringLiteral("Titre"));
    l.AjouterLigne(LigColonnes, QStringLiteral("1\t2"));
    l.AjouterLigne(LigBalisee, QStringLiteral("x&&+2&"));
    l.Afficher();
    const QStringList lignes = doc.toPlainText().split(QLatin1Char('\n'));
    ASSERT_EQ(lignes.size(), 4) << qPrintable(doc.toPlainText());
    EXPECT_EQ(lignes[0], QStringLiteral("avantTitre")); // appended at the end, as it stands
    EXPECT_EQ(lignes[1].size(), 132);
    // The marked-up line keeps only its text in the plain-text view.
    EXPECT_EQ(lignes[2], QStringLiteral("x2"));
    QTextCursor c(doc.findBlockByNumber(0));
    c.movePosition(QTextCursor::EndOfBlock);
    // The title line is bold at 16 points.
    EXPECT_EQ(c.charFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(c.charFormat().fontPointSize(), 16);
}
