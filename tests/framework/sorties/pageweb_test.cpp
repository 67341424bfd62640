/*
 * Tests the page buffer, its text form, the clipboard HTML block, and the cutting of large pages
 * into display parts. A PageWeb holds HTML only after Charger or InitialiserWB. Appended fragments
 * go just before the closing body tag, or at the very end when there is none. Its html element and
 * text form feed the clipboard copy, which puts plain text, HTML and an offset-bearing block.
 * MorceauxPourAffichage splits long tables into parts that, rebuilt into one QTextDocument, show
 * the same lines as the whole page.
 */
#include "framework/sorties/htmltable.h"
#include "framework/sorties/pageweb.h"
#include "framework/sorties/pressepapiers.h"
#include "framework/sorties/pressepapiershtml.h"

#include "framework/impression.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QSignalSpy>
#include <QTextCursor>
#include <QTextDocument>

TEST(PageWeb, AjoutAvantLaFinDuCorps)
{
    PageWeb page;
    QSignalSpy modifiee(&page, &PageWeb::Modifiee);
    // Before any load, AjouterHtml returns false and the page stays empty, so the spy counts no
    // Modifiee signal.
    EXPECT_FALSE(page.AjouterHtml(QStringLiteral("<p>x</p>"))); // no document: nothing
    AjouterHtmlWB(page, QStringLiteral("<p>x</p>"));
    EXPECT_EQ(page.Html(), QString());
    EXPECT_EQ(modifiee.count(), 0);

    page.Charger(QStringLiteral("<html><BODY>a</BODY></html>"));
    AjouterHtmlWB(page, QStringLiteral("<p>b</p>"));
    AjouterHtmlWB(page, QStringLiteral("<p>c</p>"));
    EXPECT_EQ(page.Html(), QStringLiteral("<html><BODY>a<p>b</p><p>c</p></BODY></html>"));
    // One load and two appends give three Modifiee signals. Each fragment lands before the closing
    // BODY tag, in call order.
    EXPECT_EQ(modifiee.count(), 3);

    // With no body element the fragment is simply appended after the existing text.
    page.Charger(QStringLiteral("<p>sans corps</p>"));
    page.AjouterHtml(QStringLiteral("<p>d</p>"));
    EXPECT_EQ(page.Html(), QStringLiteral("<p>sans corps</p><p>d</p>"));
}

TEST(PageWeb, InitialiserRepartDUnePageVide)
{
    PageWeb page;
    InitialiserWB(page, QStringLiteral("<style>a</style>"));
    AjouterHtmlWB(page, QStringLiteral("<p>ancienne note</p>"));
    // A second InitialiserWB drops the earlier note entirely. The page equals the bare page
    // PageHtmlListeur builds from the new style alone.
    InitialiserWB(page, QStringLiteral("<style>b</style>"));
    EXPECT_EQ(page.Html(), PageHtmlListeur(QStringLiteral("<style>b</style>")));
}

TEST(PageWeb, ElementHtml)
{
    struct Cas
    {
        const char *source, *element;
    };
    // HtmlElement drops the document type declaration and the trailing line break, and keeps the
    // tag's case and attributes. It returns the whole text when there is no html element, and runs
    // an unclosed element to the end.
    const Cas cas[] = {
        {"<!DOCTYPE x>\r\n<html>\r\n<body>a</body>\r\n</html>\r\n", "<html>\r\n<body>a</body>\r\n</html>"},
        {"<!DOCTYPE x><HTML lang=\"fr\"><BODY>a</BODY></HTML>", "<HTML lang=\"fr\"><BODY>a</BODY></HTML>"},
        {"<p>sans html</p>", "<p>sans html</p>"},
        {"<html><p>jamais fermé</p>", "<html><p>jamais fermé</p>"},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.source);
        PageWeb page;
        page.Charger(QString::fromUtf8(c.source));
        EXPECT_EQ(page.HtmlElement(), QString::fromUtf8(c.element));
    }
}

TEST(PageWeb, FormeTexte)
{
    PageWeb page;
    EXPECT_EQ(page.Texte(), QString());
    InitialiserWB(page, StyleHtmlListeurDefaut());
    AjouterHtmlWB(page, QStringLiteral("<TABLE ><TR ><TD colspan=\"2\" >Titre &amp; &lt;x&gt;</TD></TR>"
                                       "<TR ><TD >a b</TD><TD >&nbsp;</TD></TR>"
                                       "<TR ><TD >1</TD><TD >Ωθ€ 2</TD></TR></TABLE><p>&nbsp;</p>"));
    AjouterHtmlWB(page, QStringLiteral("<p>ligne 1<br>ligne 2</p>"));
    // Cells are joined by a tab and rows end with CRLF. Entities are decoded, and a
    // non-breaking-space cell gives an empty field, hence "a b\t". The paragraph holding only
    // &nbsp; gives an empty line, and br splits a paragraph into two lines.
    EXPECT_EQ(page.Texte(), QStringLiteral("Titre & <x>\r\n"
                                           "a b\t\r\n"
                                           "1\tΩθ€ 2\r\n"
                                           "\r\n"
                                           "ligne 1\r\n"
                                           "ligne 2\r\n"));
}

TEST(PressePapiersHtml, Bloc)
{
    struct Cas
    {
        QString fragment, avant, apres;
        int debutFragment, finFragment, finHtml;
    };
    // The header is a fixed 157 bytes because every offset is padded to 10 digits. "<!--
    // StartFragment-->" is 21 bytes, so the fragment starts at 178. "é" is two UTF-8 bytes, ending
    // at 180, and the 19-byte end marker brings EndHTML to 199. In the last case "<html>" shifts
    // the start to 184, and 184 + 19 + 7 gives 210.
    const Cas cas[] = {
        {QStringLiteral("<b>abc</b>"), QString(), QString(), 178, 188, 207},
        {QStringLiteral("é"), QString(), QString(), 178, 180, 199},
        {QString(), QStringLiteral("<html>"), QStringLiteral("</html>"), 184, 184, 210},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.fragment.toStdString());
        const QByteArray bloc = BlocHtmlFormat(c.fragment, c.avant, c.apres);
        const QByteArray attendu =
            "Version:1.0\r\nStartHTML:0000000157\r\nEndHTML:" + QByteArray::number(c.finHtml).rightJustified(10, '0') +
            "\r\nStartFragment:" + QByteArray::number(c.debutFragment).rightJustified(10, '0') +
            "\r\nEndFragment:" + QByteArray::number(c.finFragment).rightJustified(10, '0') +
            "\r\nStartSelection:" + QByteArray::number(c.debutFragment).rightJustified(10, '0') +
            "\r\nEndSelection:" + QByteArray::number(c.finFragment).rightJustified(10, '0') + "\r\n" +
            c.avant.toUtf8() + "<!-- StartFragment-->" + c.fragment.toUtf8() + "<!-- EndFragment-->" +
            c.apres.toUtf8() + '\0';
        EXPECT_EQ(bloc, attendu);
        // The offsets point where they say.
        EXPECT_EQ(bloc.mid(c.debutFragment, c.finFragment - c.debutFragment), c.fragment.toUtf8());
        // A NUL byte follows EndHTML, so the block is one byte longer than that offset.
        EXPECT_EQ(bloc.size(), c.finHtml + 1);
    }
}

TEST(PressePapiersHtml, CopieDeLaPage)
{
    PageWeb page;
    // Known text is set first so an empty page's copy can be seen to leave the clipboard
    // untouched.
    QGuiApplication::clipboard()->setText(QStringLiteral("avant"));
    CopierWBPressePapiers(page); // no document: nothing copied
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("avant"));

    InitialiserWB(page, StyleHtmlListeurDefaut());
    AjouterHtmlWB(page, QStringLiteral("<TABLE ><TR ><TD >Fréquence (s<SUP>-1</SUP>)</TD><TD >θ Ω</TD></TR></TABLE>"));
    CopierWBPressePapiers(page);
    const QMimeData *donnees = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(donnees, nullptr);
    EXPECT_TRUE(donnees->hasText());
    EXPECT_TRUE(donnees->hasHtml());
    EXPECT_TRUE(donnees->hasFormat(FormatHTMLPressePapiers));
    // Unicode is kept: no character turns into "?".
    EXPECT_EQ(donnees->text(), QStringLiteral("Fréquence (s-1)\tθ Ω\r\n"));
    // The HTML is the page's html element, the document type declaration left out.
    const QString element = donnees->html();
    EXPECT_TRUE(element.startsWith(QStringLiteral("<html>\r\n<style type=\"text/css\">"))) << qPrintable(element);
    EXPECT_TRUE(element.endsWith(QStringLiteral("</TABLE></body>\r\n</html>"))) << qPrintable(element);
    EXPECT_TRUE(element.contains(QStringLiteral("<TD >θ Ω</TD>")));
    // The registered-format data is the block built from the element with no text around the
    // fragment.
    EXPECT_EQ(donnees->data(FormatHTMLPressePapiers), BlocHtmlFormat(element, QString(), QString()));
}

TEST(PressePapiersHtml, SansViderGardeLeTexte)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("texte"));
    // With false the existing text stays beside the new HTML; with true the clipboard is cleared
    // first, so the text disappears.
    MettreHtmlPressePapiers(QStringLiteral("<b>x</b>"), QString(), QString(), false);
    const QMimeData *donnees = QGuiApplication::clipboard()->mimeData();
    EXPECT_EQ(donnees->text(), QStringLiteral("texte"));
    EXPECT_EQ(donnees->html(), QStringLiteral("<b>x</b>"));
    MettreHtmlPressePapiers(QStringLiteral("<b>y</b>"), QString(), QString(), true);
    EXPECT_FALSE(QGuiApplication::clipboard()->mimeData()->hasText());
    EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->html(), QStringLiteral("<b>y</b>"));
}

namespace {

// A page as the listing writer makes it: a title table, a table of n numbered
// rows, a closing paragraph.
QString PageAvecTable(int n)
{
    const QString style = StyleHtmlListeurDefaut();
    PageWeb page;
    InitialiserWB(page, style);
    QString table = QStringLiteral("<TABLE class=\"table95\" >\r\n"
                                   "<COLGROUP><COL width=\"50%\" align=\"left\"></COLGROUP>"
                                   "<TR class=\"styltit2\" >\r\n<TD class=\"styltit2\" >Titre</TD>\r\n</TR>\r\n\r\n");
    for (int i = 1; i <= n; ++i)
        table +=
            QStringLiteral("<TR class=\"stylcol\" >\r\n<TD class=\"stylcol\" >rang %1</TD>\r\n</TR>\r\n\r\n").arg(i);
    AjouterHtmlWB(page, table + QStringLiteral("</TABLE><p>&nbsp;</p>"));
    AjouterHtmlWB(page, QStringLiteral("<p>fin de la note</p>"));
    return page.Html();
}

QStringList LignesNonVides(const QString &texte)
{
    // Blank lines are dropped so that spacing between tables or parts does not count in
    // comparisons.
    QStringList l = texte.split(QStringLiteral("\r\n"));
    l.removeAll(QString());
    return l;
}

} // namespace

// An ordinary page is rendered in one part, exactly as before; a table of
// many rows is cut into tables of the given size and the page into parts,
// each part whole in its tables, every row once and in order.
TEST(PageWeb, MorceauxPourAffichage)
{
    const QString petite = PageAvecTable(8); // with its title, one row short of two parts
    EXPECT_EQ(MorceauxPourAffichage(petite, 5), QStringList(HtmlPourAffichage(petite)));

    const struct
    {
        int rangs, parMorceau, morceaux;
    } cas[] = {{1234, 500, 3}, {999, 500, 2}, {998, 500, 1}, {12, 5, 3}}; // rows besides the title
    for (const auto &c : cas) {
        SCOPED_TRACE(c.rangs);
        const QString source = PageAvecTable(c.rangs);
        const QStringList morceaux = MorceauxPourAffichage(source, c.parMorceau);
        ASSERT_EQ(morceaux.size(), c.morceaux);
        if (c.morceaux == 1) {
            EXPECT_EQ(morceaux[0], HtmlPourAffichage(source));
            continue;
        }
        EXPECT_TRUE(morceaux[0].startsWith(QStringLiteral("<!DOCTYPE")));
        int suivant = 1;
        for (int m = 0; m < morceaux.size(); ++m) {
            const QString &morceau = morceaux[m];
            // Equal counts of openings and closings mean each part closes every table it opens, so
            // a long table is cut into several complete tables.
            EXPECT_EQ(morceau.count(QStringLiteral("<TABLE ")), morceau.count(QStringLiteral("</TABLE>"))) << m;
            if (m > 0) {
                // Parts after the first carry the style element again at their start.
                EXPECT_TRUE(morceau.startsWith(QStringLiteral("<style type=\"text/css\">"))) << m;
            }
            // Row numbers are read across all parts in order; suivant must advance by one each
            // time, catching gaps, repeats and reordering.
            for (qsizetype p = morceau.indexOf(QStringLiteral(">rang ")); p >= 0;
                 p = morceau.indexOf(QStringLiteral(">rang "), p + 1)) {
                // 6 is the length of ">rang ", so the number runs from there to the next '<'.
                const int rang = morceau.mid(p + 6, morceau.indexOf(u'<', p) - p - 6).toInt();
                EXPECT_EQ(rang, suivant++);
            }
        }
        EXPECT_EQ(suivant, c.rangs + 1);
        EXPECT_TRUE(morceaux.last().contains(QStringLiteral("fin de la note")));
        // What the parts show is what the whole page shows, line for line.
        QTextDocument parParties;
        // The first part is set as the document and each later part is inserted at its end,
        // rebuilding the page the way it would be shown piece by piece.
        parParties.setHtml(morceaux[0]);
        for (int m = 1; m < morceaux.size(); ++m) {
            QTextCursor fin(&parParties);
            fin.movePosition(QTextCursor::End);
            fin.insertHtml(morceaux[m]);
        }
        QTextDocument entiere;
        entiere.setHtml(HtmlPourAffichage(source));
        // toPlainText ends lines with \n. Turning them into CRLF lets LignesNonVides split and
        // drop empty lines, so only blank-line differences between the two renderings are ignored.
        EXPECT_EQ(LignesNonVides(parParties.toPlainText().replace(u'\n', QStringLiteral("\r\n"))),
                  LignesNonVides(entiere.toPlainText().replace(u'\n', QStringLiteral("\r\n"))));
    }
}
