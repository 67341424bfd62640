/*
 * Checks the HTML table writer, both THtmlTable used directly and the free functions
 * DebutTableHtml, LigneHtml, LigneGenHtml and FinTableHtml. The free functions build one table at
 * a time on the column format chosen by DefinirColonnesListage. A column list such as "G70 D30"
 * becomes a COLGROUP and gives each cell a width and an alignment. Each listing line kind, an int,
 * picks the row class, the cell tag and how the tab-separated text is split. Expectations are
 * mostly whole strings with CRLF line ends, so any change of spacing in the output shows up here.
 */
#include "framework/sorties/colonnes.h"
#include "framework/sorties/htmltable.h"

#include "framework/impression.h"

#include <gtest/gtest.h>

namespace {

// One table on "00 G70 D30" holding the given lines.
QString Table(std::initializer_list<std::pair<int, const char *>> lignes, const QString &spec = "00 G70 D30")
{
    // The global formats are set first so that format 0, read back on the next line, is this spec;
    // its columns give the COLGROUP, and the number of lines is passed as the table size.
    DefinirColonnesListage(spec);
    DebutTableHtml(QStringLiteral("table95"), QString(), FormatColonnesIndex(0)->texteColonnes,
                   static_cast<int>(lignes.size()));
    for (const auto &l : lignes)
        LigneHtml(QString::fromUtf8(l.second), l.first, 0, 0, 0);
    return FinTableHtml();
}

} // namespace

// The header row uses TH cells on styltitcol. The data row follows one counted row, an odd count,
// so it takes the shaded stylcolodd. Every table closed by FinTableHtml ends with an empty
// paragraph.
TEST(HtmlTable, TableEnteteEtUneLigne)
{
    const QString attendu = QStringLiteral("<TABLE class=\"table95\" >\r\n"
                                           "<COLGROUP><COL width=\"70%\" align=\"left\"><COL width=\"30%\" "
                                           "align=\"right\"></COLGROUP>"
                                           "<TR class=\"styltitcol\" >\r\n"
                                           "<TH class=\"styltitcol\" width=\"70%\" align=\"left\" >a</TH>\r\n"
                                           "<TH class=\"styltitcol\" width=\"30%\" align=\"right\" >b</TH>\r\n"
                                           "</TR>\r\n\r\n"
                                           "<TR class=\"stylcolodd\" >\r\n"
                                           "<TD class=\"stylcolodd\" width=\"70%\" align=\"left\" >1</TD>\r\n"
                                           "<TD class=\"stylcolodd\" width=\"30%\" align=\"right\" >2</TD>\r\n"
                                           "</TR>\r\n\r\n"
                                           "</TABLE><p>&nbsp;</p>");
    EXPECT_EQ(Table({{4, "a\tb"}, {5, "1\t2"}}), attendu);
}

// Each case builds a one-cell table on "G70 D30" and compares the whole output. pos counts columns
// from 1, and 0 gives no width. The width sums the columns covered from pos: colspan 2 from column
// 1 gives 70 + 30 = 100 %, while colspan 3 from column 2 gives only 30 %. Alignment follows gcd,
// not the column: gcd 3 on the left column gives right, and gcd 0 on the right column gives none.
TEST(HtmlTable, Cellule)
{
    struct Cas
    {
        const char *classe;
        int rowspan, colspan, gcd, pos;
        const char *params, *texte;
        bool header;
        const char *attendu;
    };
    const Cas cas[] = {
        {"stylcol", 1, 1, 1, 1, "", "abc", false, "<TD class=\"stylcol\" width=\"70%\" align=\"left\" >abc</TD>\r\n"},
        {"stylcol", 1, 1, 1, 1, "", "", false, "<TD class=\"stylcol\" width=\"70%\" align=\"left\" >&nbsp;</TD>\r\n"},
        {"stylcol", 1, 1, 1, 1, "", "   ", false,
         "<TD class=\"stylcol\" width=\"70%\" align=\"left\" >&nbsp;</TD>\r\n"},
        {"x", 3, 2, 3, 1, "id=\"k\" ", "v", true,
         "<TH class=\"x\" rowspan=\"3\" colspan=\"2\" width=\"100%\" align=\"right\" id=\"k\" >v</TH>\r\n"},
        {"", 1, 1, 0, 0, "", "v", false, "<TD >v</TD>\r\n"},
        // Past the column list: width 0 and no alignment, never a read outside it.
        {"c", 1, 1, 0, 3, "", "v", false, "<TD class=\"c\" >v</TD>\r\n"},
        {"c", 1, 3, 0, 2, "", "v", false, "<TD class=\"c\" colspan=\"3\" width=\"30%\" >v</TD>\r\n"},
        // Markup is passed as given.
        {"c", 1, 1, 0, 0, "", "s<SUP>-1</SUP> &amp;", false, "<TD class=\"c\" >s<SUP>-1</SUP> &amp;</TD>\r\n"},
    };
    // Blank or empty text becomes &nbsp;, an empty class drops the attribute, params go just
    // before the closing bracket of the cell tag, and header picks TH over TD.
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.attendu);
        THtmlTable t;
        t.DebutTable(QString(), QString(), QStringLiteral("G70 D30"), 0);
        t.DebutLigne(QString(), QString());
        t.Cellule(QString::fromUtf8(c.classe), c.rowspan, c.colspan, c.gcd, c.pos, QString::fromUtf8(c.params),
                  QString::fromUtf8(c.texte), c.header);
        t.FinLigne();
        EXPECT_EQ(t.FinTable(), QStringLiteral("<TABLE >\r\n<COLGROUP><COL width=\"70%\" align=\"left\"><COL "
                                               "width=\"30%\" align=\"right\"></COLGROUP><TR >\r\n") +
                                    QString::fromUtf8(c.attendu) + QStringLiteral("</TR>\r\n\r\n</TABLE>"));
    }
}

// "70" without a letter is centred, a letter alone takes 10 %, X is centred like C, and a zero
// width ends the list, so "C40 G0 D20" keeps one column; the returned COLGROUP and NbCols must
// agree.
TEST(HtmlTable, ListeDeColonnes)
{
    struct Cas
    {
        const char *liste, *attendu;
        int nb;
    };
    const Cas cas[] = {
        {"70", "<COLGROUP><COL width=\"70%\" align=\"center\"></COLGROUP>", 1},
        {"G", "<COLGROUP><COL width=\"10%\" align=\"left\"></COLGROUP>", 1},
        {"X50 D20", "<COLGROUP><COL width=\"50%\" align=\"center\"><COL width=\"20%\" align=\"right\"></COLGROUP>", 2},
        {"C40 G0 D20", "<COLGROUP><COL width=\"40%\" align=\"center\"></COLGROUP>", 1},
        {"G0", "<COLGROUP></COLGROUP>", 0},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.liste);
        THtmlTable t;
        EXPECT_EQ(t.DefinirColonnes(QString::fromUtf8(c.liste)), QString::fromUtf8(c.attendu));
        EXPECT_EQ(t.NbCols(), c.nb);
        // An empty list keeps the columns.
        EXPECT_EQ(t.DefinirColonnes(QString()), QString());
        EXPECT_EQ(t.NbCols(), c.nb);
    }
}

TEST(HtmlTable, LignesParGenre)
{
    // Rows counted so far decide the shading: a data row after a title and a
    // header (two rows) is plain, the next one shaded.
    const QString html =
        Table({{1, "Titre"}, {4, "a\tb"}, {5, "1"}, {5, "3\t4"}, {6, "   "}, {13, ""}, {10, "sans tab"}, {99, "rien"}});
    // Kind 5 with one cell fills the other with &nbsp;, kind 6 with blank text still gives a row,
    // kind 13 ignores its text, kind 10 without a tab spans both columns as stylcolg, and kind 99
    // writes nothing.
    const QString attendu =
        QStringLiteral("<TR class=\"styltit1\" >\r\n<TD class=\"styltit1\" colspan=\"2\" width=\"100%\" >Titre</TD>\r\n"
                       "</TR>\r\n\r\n") +
        QStringLiteral("<TR class=\"styltitcol\" >\r\n<TH class=\"styltitcol\" width=\"70%\" align=\"left\" >a</TH>\r\n"
                       "<TH class=\"styltitcol\" width=\"30%\" align=\"right\" >b</TH>\r\n</TR>\r\n\r\n") +
        QStringLiteral("<TR class=\"stylcol\" >\r\n<TD class=\"stylcol\" width=\"70%\" align=\"left\" >1</TD>\r\n"
                       "<TD class=\"stylcol\" width=\"30%\" align=\"right\" >&nbsp;</TD>\r\n</TR>\r\n\r\n") +
        QStringLiteral("<TR class=\"stylcolodd\" >\r\n<TD class=\"stylcolodd\" width=\"70%\" align=\"left\" >3</TD>\r\n"
                       "<TD class=\"stylcolodd\" width=\"30%\" align=\"right\" >4</TD>\r\n</TR>\r\n\r\n") +
        QStringLiteral("<TR class=\"styllig\" >\r\n<TD class=\"styllig\" colspan=\"2\" width=\"100%\" >&nbsp;</TD>\r\n"
                       "</TR>\r\n\r\n") +
        QStringLiteral(
            "<TR class=\"stylcolg\" >\r\n<TD class=\"stylcolg\" colspan=\"2\" width=\"100%\" >sans tab</TD>\r\n"
            "</TR>\r\n\r\n");
    EXPECT_TRUE(html.contains(attendu)) << qPrintable(html);
    EXPECT_FALSE(html.contains(QStringLiteral("rien")));
}

TEST(HtmlTable, GenresParticuliers)
{
    // Kind 12 shows the image named after the tab in a centred div, with the text before the tab
    // as caption and width and height 0. Kind 15 keeps everything past the last column in that
    // cell, "b\tc". Kind 16 reads its first line: "Sma 2" gives class ma and colspan 2, and "T"
    // makes TH header cells. The image row counts for shading, so kind 15 is stylcolodd.
    const QString html = Table({{12, "Légende\timg.png"}, {15, "a\tb\tc"}, {16, "Sma 2\r\nx"}, {16, "T\r\nh1\th2"}});
    EXPECT_TRUE(html.contains(QStringLiteral(
        "<TR >\r\n<TD class=\"stylimg\" colspan=\"2\" ><div class=\"stylimg\" align=\"center\"><img src=\"img.png\" "
        "width=\"0\" height=\"0\"> <br> Légende</div></TD>\r\n</TR>\r\n\r\n")))
        << qPrintable(html);
    EXPECT_TRUE(html.contains(QStringLiteral("<TR class=\"stylcolodd\" >\r\n"
                                             "<TD class=\"stylcolodd\" width=\"70%\" align=\"left\" >a</TD>\r\n"
                                             "<TD class=\"stylcolodd\" width=\"30%\" align=\"right\" >b\tc</TD>\r\n")))
        << qPrintable(html);
    EXPECT_TRUE(html.contains(QStringLiteral("<TR class=\"ma\" >\r\n<TD class=\"ma\" colspan=\"2\" width=\"100%\" "
                                             "align=\"left\" >x</TD>\r\n</TR>")))
        << qPrintable(html);
    EXPECT_TRUE(html.contains(QStringLiteral("<TH class=\"styltitcol\" width=\"70%\" align=\"left\" >h1</TH>\r\n"
                                             "<TH class=\"styltitcol\" width=\"30%\" align=\"right\" >h2</TH>\r\n")))
        << qPrintable(html);

    // The generic line takes the row class, a span list, text that lands on the TR and a header
    // flag; the class goes on both TR and cells, and true gives TH.
    DefinirColonnesListage(QStringLiteral("00 G70 D30"));
    DebutTableHtml(QString(), QString(), QStringLiteral("G70 D30"), 0);
    LigneGenHtml(QStringLiteral("u\tv"), 0, QStringLiteral("g"), QStringLiteral("0 1"), QStringLiteral("id=\"r\" "),
                 QString(), true);
    EXPECT_TRUE(FinTableHtml().contains(QStringLiteral("<TR class=\"g\" id=\"r\" >\r\n"
                                                       "<TH class=\"g\" width=\"70%\" align=\"left\" >u</TH>\r\n"
                                                       "<TH class=\"g\" width=\"30%\" align=\"right\" >v</TH>\r\n")));
}

TEST(HtmlTable, TableVide)
{
    // With no line, the table still closes after its COLGROUP and gets the trailing paragraph.
    EXPECT_EQ(Table({}), QStringLiteral("<TABLE class=\"table95\" >\r\n<COLGROUP><COL width=\"70%\" align=\"left\">"
                                        "<COL width=\"30%\" align=\"right\"></COLGROUP></TABLE><p>&nbsp;</p>"));
}

TEST(HtmlTable, FormatPlusLargeQueLaListe)
{
    // "G0" ends the HTML column list but not the text format: the second cell
    // has no column of its own and gets neither width nor alignment.
    const QString html = Table({{5, "1\t2"}}, QStringLiteral("00 G70 G0"));
    // The first cell keeps column one's 70 % left.
    EXPECT_TRUE(html.contains(QStringLiteral("<TD class=\"stylcol\" width=\"70%\" align=\"left\" >1</TD>\r\n"
                                             "<TD class=\"stylcol\" >2</TD>\r\n")))
        << qPrintable(html);
}

TEST(HtmlTable, FeuilleDeStyleEtPage)
{
    const QString style = StyleHtmlListeurDefaut();
    // 17 CRLF: one after the opening tag, one after each of the fifteen rules and one after the
    // closing tag.
    EXPECT_EQ(style.count(QStringLiteral("\r\n")), 17);
    EXPECT_TRUE(style.startsWith(
        QStringLiteral("<style type=\"text/css\">\r\n* {font-family:Courier New; font-size: 8pt}\r\n")));
    EXPECT_TRUE(style.endsWith(
        QStringLiteral("table  {border-collapse:collapse; cellspacing:0; cellpadding:0; width: 95%}\r\n</style>\r\n")));
    EXPECT_EQ(style,
              QStringLiteral("<style type=\"text/css\">\r\n"
                             "* {font-family:Courier New; font-size: 8pt}\r\n"
                             "th { }\r\n"
                             "td { border: 1px solid black; }\r\n"
                             ".styltit1 {font-family:Arial; font-size: 16pt; font-style: bold; text-align:center; }\r\n"
                             ".styltit2 {font-family:Arial; font-size: 12pt; font-style: bold; text-align:center; }\r\n"
                             ".styltit3 {font-style: bold italic; text-align:center; }\r\n"
                             ".styllig {font-style: italic; text-align:left;}\r\n"
                             ".stylligg {font-style: bold; text-align:left;}\r\n"
                             ".stylliggi {font-style: bold italic; text-align:left;}\r\n"
                             ".styltitcol {border: 1px solid black; font-style: bold; text-align:center;}\r\n"
                             ".stylcolg { text-align:left }\r\n"
                             ".stylcol {  }\r\n"
                             ".stylcolodd { background:#FCFCFC;  }\r\n"
                             ".stylimg { background:#FFFFFF; font-family: Arial; font-size: 16pt; font-style: bold; "
                             "text-align:center;}\r\n"
                             "table  {border-collapse:collapse; cellspacing:0; cellpadding:0; width: 95%}\r\n"
                             "</style>\r\n"));
    EXPECT_EQ(StyleHtmlListeur, style); // the initial value
    // PageHtmlListeur puts its argument between <html> and <body>, and the body holds a single
    // &nbsp;.
    EXPECT_EQ(PageHtmlListeur(QStringLiteral("S")),
              QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
                             "\"http://www.w3.org/TR/html4/loose.dtd\">\r\n<html>\r\nS\r\n<body>&nbsp;</body>\r\n"
                             "</html>\r\n"));
}

TEST(HtmlTable, TexteBalise)
{
    // "&&+2&" comes out as a sup element around 2 and "&&@G&" as an opening b element inside a
    // header cell, while the text around them is kept.
    const QString html = Table({{10, "x&&+2&\ty &lt;"}, {16, "TA\r\nh&&@G&1\tk"}});
    EXPECT_TRUE(
        html.contains(QStringLiteral("<TR class=\"stylcol\" >\r\n"
                                     "<TD class=\"stylcol\" width=\"70%\" align=\"left\" >x<sup>2</sup></TD>\r\n")))
        << qPrintable(html);
    EXPECT_TRUE(html.contains(QStringLiteral(">h<b>1</TH>"))) << qPrintable(html);
}

// Every line kind of a listing on "00 G70 D30", one table each: the exact row.
TEST(HtmlTable, RangeeDeChaqueGenre)
{
    struct Cas
    {
        int genre;
        const char *texte;
        const char *rangee; // empty: no row at all
    };
    // Kinds 1 to 3 are full-width titles, kinds 6, 7, 8 and 11 are full-width text lines, kind 4
    // is a TH header, and kinds 5, 9 and 15 are data rows, with kind 9 dropping a third cell. Kind
    // 13 is a blank line whatever its text. Kinds 14, 17 and 0 give no row, nor does a kind 5 line
    // of blanks or a kind 1 line with no text. Each case stands alone, so data rows follow zero
    // rows and stay unshaded.
    const Cas cas[] = {
        {1, "T", "<TR class=\"styltit1\" >\r\n<TD class=\"styltit1\" colspan=\"2\" width=\"100%\" >T</TD>\r\n"},
        {2, "T", "<TR class=\"styltit2\" >\r\n<TD class=\"styltit2\" colspan=\"2\" width=\"100%\" >T</TD>\r\n"},
        {3, "T", "<TR class=\"styltit3\" >\r\n<TD class=\"styltit3\" colspan=\"2\" width=\"100%\" >T</TD>\r\n"},
        {4, "a\tb",
         "<TR class=\"styltitcol\" >\r\n<TH class=\"styltitcol\" width=\"70%\" align=\"left\" >a</TH>\r\n"
         "<TH class=\"styltitcol\" width=\"30%\" align=\"right\" >b</TH>\r\n"},
        {5, "a\tb",
         "<TR class=\"stylcol\" >\r\n<TD class=\"stylcol\" width=\"70%\" align=\"left\" >a</TD>\r\n"
         "<TD class=\"stylcol\" width=\"30%\" align=\"right\" >b</TD>\r\n"},
        {6, "t", "<TR class=\"styllig\" >\r\n<TD class=\"styllig\" colspan=\"2\" width=\"100%\" >t</TD>\r\n"},
        {7, "t", "<TR class=\"stylligg\" >\r\n<TD class=\"stylligg\" colspan=\"2\" width=\"100%\" >t</TD>\r\n"},
        {8, "t", "<TR class=\"stylliggi\" >\r\n<TD class=\"stylliggi\" colspan=\"2\" width=\"100%\" >t</TD>\r\n"},
        {9, "a\tb\tc",
         "<TR class=\"stylcol\" >\r\n<TD class=\"stylcol\" width=\"70%\" align=\"left\" >a</TD>\r\n"
         "<TD class=\"stylcol\" width=\"30%\" align=\"right\" >b</TD>\r\n"},
        {10, "a\t&&+2&",
         "<TR class=\"stylcol\" >\r\n<TD class=\"stylcol\" width=\"70%\" align=\"left\" >a</TD>\r\n"
         "<TD class=\"stylcol\" width=\"30%\" align=\"right\" ><sup>2</sup></TD>\r\n"},
        {11, "t", "<TR class=\"styllig\" >\r\n<TD class=\"styllig\" colspan=\"2\" width=\"100%\" >t</TD>\r\n"},
        {12, "L\ti.png",
         "<TR >\r\n<TD class=\"stylimg\" colspan=\"2\" ><div class=\"stylimg\" align=\"center\"><img src=\"i.png\" "
         "width=\"0\" height=\"0\"> <br> L</div></TD>\r\n"},
        {13, "ignoré",
         "<TR class=\"styllig\" >\r\n<TD class=\"styllig\" colspan=\"2\" width=\"100%\" >&nbsp;</TD>\r\n"},
        {14, "a\tb", ""}, // generic rows go through LigneGenHtml
        {15, "a\tb",
         "<TR class=\"stylcol\" >\r\n<TD class=\"stylcol\" width=\"70%\" align=\"left\" >a</TD>\r\n"
         "<TD class=\"stylcol\" width=\"30%\" align=\"right\" >b</TD>\r\n"},
        {16, "2\r\nx",
         "<TR class=\"stylcol\" >\r\n<TD class=\"stylcol\" colspan=\"2\" width=\"100%\" align=\"left\" >x</TD>\r\n"},
        {17, "a", ""},
        {0, "a", ""},
        {5, " \t ", ""},
        {1, "", ""},
    };
    // The head and tail shared by every single-line table in this test.
    const QString debut = QStringLiteral("<TABLE class=\"table95\" >\r\n<COLGROUP><COL width=\"70%\" align=\"left\">"
                                         "<COL width=\"30%\" align=\"right\"></COLGROUP>");
    const QString fin = QStringLiteral("</TABLE><p>&nbsp;</p>");
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.genre);
        const QString rangee = QString::fromUtf8(c.rangee);
        EXPECT_EQ(Table({{c.genre, c.texte}}),
                  debut + (rangee.isEmpty() ? QString() : rangee + QStringLiteral("</TR>\r\n\r\n")) + fin);
    }
}

TEST(HtmlTable, TableAvecBordureEtEspacement)
{
    THtmlTable t;
    // The arguments go in as width, border, spacing and padding, but the attributes come out as
    // border, cellpadding, cellspacing, then width.
    t.DebutTable(80, 1, 2, 3, QStringLiteral("C50 C50"));
    EXPECT_EQ(t.FinTable(), QStringLiteral("<TABLE border=\"1\" cellpadding=\"3\" cellspacing=\"2\" width=\"80%\">\r\n"
                                           "<COLGROUP><COL width=\"50%\" align=\"center\"><COL width=\"50%\" "
                                           "align=\"center\"></COLGROUP></TABLE>"));
}

// Spans and widths at the ends of the integer range: the row ends with the
// table, a cell's width sums only the columns that exist, and nothing
// overflows or walks billions of columns.
TEST(HtmlTable, EtenduesEtLargeursExtremes)
{
    struct Cas
    {
        const char *spec;
        int genre;
        const char *ligne;
        const char *attendu;
    };
    // Two columns of 2147483647 % with a span of 2 sum to 4294967294, past int range yet written
    // exactly. A span of 2147483647 on the last column counts only that column's 30 %, and the
    // header's span starting at column 1 gives 100 %.
    const Cas cas[] = {
        {"00 G70 D30", 16, "S c 1 2147483647\r\na\tb",
         "<TD class=\"c\" colspan=\"2147483647\" width=\"30%\" "
         "align=\"right\" >b</TD>"},
        {"00 G70 D30", 16, "T 2147483647 5\r\nh",
         "<TH class=\"styltitcol\" colspan=\"2147483647\" width=\"100%\" "
         "align=\"left\" >h</TH>"},
        {"00 G2147483647 D2147483647", 16, "S c 2\r\nx",
         "<TD class=\"c\" colspan=\"2\" width=\"4294967294%\" "
         "align=\"left\" >x</TD>"},
        {"00 G2147483647 D2147483647", 2, "titre", "colspan=\"2\" width=\"4294967294%\" >titre</TD>"},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.ligne);
        const QString html = Table({{c.genre, c.ligne}}, QString::fromUtf8(c.spec));
        EXPECT_TRUE(html.contains(QString::fromUtf8(c.attendu))) << qPrintable(html);
    }

    DefinirColonnesListage(QStringLiteral("00 G70 D30"));
    DebutTableHtml(QString(), QString(), QStringLiteral("G70 D30"), 0);
    // The span list "1 2147483647" gives v the huge colspan, with only its own column's 30 % as
    // width.
    LigneGenHtml(QStringLiteral("u\tv"), 0, QStringLiteral("g"), QStringLiteral("1 2147483647"), QString(), QString(),
                 false);
    const QString html = FinTableHtml();
    EXPECT_TRUE(html.contains(QStringLiteral("<TD class=\"g\" colspan=\"2147483647\" width=\"30%\" align=\"right\" "
                                             ">v</TD>")))
        << qPrintable(html);
}
