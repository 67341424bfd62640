/*
 * Tests the web view and the rewrite of a listing's HTML for display. HtmlPourAffichage returns a
 * new string and leaves its argument as it was. The view renders pages built by InitialiserWB and
 * AjouterHtmlWB, is cleared when its page is started again, and copies that page's HTML. A full
 * listing written through Listeur into the view's page is grabbed to a PNG for a look by eye.
 */
#include "framework/htmltable.h"
#include "framework/listeur.h"
#include "framework/vuepageweb.h"

#include "impression.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QTextDocument>

TEST(VuePageWeb, AffichageAdapteSansToucherLaSource)
{
    const QString source = QStringLiteral("<TABLE class=\"table95\" >\r\n<TR class=\"styltitcol\" >\r\n"
                                          "<TH class=\"styltitcol\" width=\"70%\" align=\"left\" >a</TH>\r\n</TR>"
                                          "<TR ><TD class=\"styltit1\" colspan=\"2\" width=\"100%\" >T</TD>\r\n"
                                          "<TD class=\"c\" width=\"30%\" align=\"right\" >1</TD></TR></TABLE>");
    // Worked case: the table gains width="95%" cellpadding="2" before its class, the TH loses only
    // align="left", and the colspan cell loses only width="100%". The 30% right-aligned cell and
    // every CRLF stay as they were.
    EXPECT_EQ(
        HtmlPourAffichage(source),
        QStringLiteral("<TABLE width=\"95%\" cellpadding=\"2\" class=\"table95\" >\r\n<TR class=\"styltitcol\" >\r\n"
                       "<TH class=\"styltitcol\" width=\"70%\" >a</TH>\r\n</TR>"
                       "<TR ><TD class=\"styltit1\" colspan=\"2\" >T</TD>\r\n"
                       "<TD class=\"c\" width=\"30%\" align=\"right\" >1</TD></TR></TABLE>"));
}

TEST(VuePageWeb, LettresGrecquesHorsDePoliceSymbole)
{
    struct Cas
    {
        const char *source, *affichage;
    };
    // Only a Symbol font-family declaration goes, written as Symbol or "symbol", in a rule or an
    // inline style with either quote, together with its following "; ". Other declarations stay,
    // and SymbolMT, another family, is untouched.
    const Cas cas[] = {
        {".fntsymb {font-family:Symbol}", ".fntsymb {}"},
        {".s { font-family: \"symbol\"; color:red }", ".s { color:red }"},
        {"<span style=\"font-family:Symbol\">θ</span>", "<span style=\"\">θ</span>"},
        {"<span style='font-family: Symbol; color:red'>θ</span>", "<span style='color:red'>θ</span>"},
        {".a {font-family:SymbolMT}", ".a {font-family:SymbolMT}"},
    };
    for (const Cas &c : cas) {
        // Puts the case's source into any failure message.
        SCOPED_TRACE(c.source);
        EXPECT_EQ(HtmlPourAffichage(QString::fromUtf8(c.source)), QString::fromUtf8(c.affichage));
    }
}

// A letter θ in a span of the symbol class must be drawn: the view shows ink.
TEST(VuePageWeb, LettreGrecqueVisible)
{
    VuePageWeb vue;
    vue.resize(200, 80);
    vue.setFrameShape(QFrame::NoFrame);
    // The page's style gives the fntsymb class the Symbol family, the case the display rewrite
    // removes.
    InitialiserWB(*vue.Page(), QStringLiteral("<style type=\"text/css\">\r\n.fntsymb {font-family:Symbol}\r\n"
                                              "</style>"));
    AjouterHtmlWB(*vue.Page(), QStringLiteral("<p><span class=\"fntsymb\">θθθθ</span></p>"));
    vue.show();
    // Only the viewport is grabbed, and there is no frame, so any dark pixel comes from text. A
    // pixel counts as ink when its gray is below 128, and more than 20 of the 16000 pixels means
    // the letters were drawn.
    const QImage image = vue.viewport()->grab().toImage();
    int encre = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ++encre;
    EXPECT_GT(encre, 20);
}

TEST(VuePageWeb, SuitSaPageEtCopie)
{
    VuePageWeb vue;
    EXPECT_TRUE(vue.isReadOnly());
    InitialiserWB(*vue.Page(), StyleHtmlListeurDefaut());
    AjouterHtmlWB(*vue.Page(), QStringLiteral("<p>Bonjour</p>"));
    EXPECT_TRUE(vue.toPlainText().contains(QStringLiteral("Bonjour")));
    vue.CopierPressePapiers();
    // The clipboard's HTML is exactly the page's HtmlElement.
    EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->html(), vue.Page()->HtmlElement());
    // Starting the same page again empties the view, so the view shows its page rather than a copy
    // of it.
    InitialiserWB(*vue.Page(), StyleHtmlListeurDefaut());
    EXPECT_FALSE(vue.toPlainText().contains(QStringLiteral("Bonjour")));
}

// An offscreen picture of a listing, saved for a look by eye.
TEST(VuePageWeb, Capture)
{
    VuePageWeb vue;
    vue.resize(700, 360);
    // The listing's style is reset to the default, so an earlier change to this global does not
    // leak into the picture.
    StyleHtmlListeur = StyleHtmlListeurDefaut();
    NouvelleTable(0, QStringLiteral("00 G70 D30"));
    // Listeur writes into the view's page in HTML mode until the destination is set back to none
    // at the end. The view and its page die with this test.
    Listeur().DefinirDestSorties(vue.Page(), nullptr, ModeHtml, false, false);
    Titre1(QStringLiteral("Repère 1"));
    Listeur().Afficher();
    NouvelleTable(0, QString());
    Titre2(QStringLiteral("DONNEES"));
    Listeur().Afficher();
    NouvelleTable(0, QString());
    LigneTexte(QStringLiteral("Données générales"));
    LigneColonnes(QStringLiteral("  Niveau de l'axe de rotation \t 0.960 m"));
    LigneColonnes(QStringLiteral("  Masse du joug \t 150 kg"));
    LigneColonnes(QStringLiteral("  Masse du battant \t 40 kg"));
    Listeur().Afficher();
    NouvelleTable(0, QStringLiteral("00 D12 D22 D22 G44"));
    LigneTexte(QStringLiteral("Définition des points de la paroi extérieure (m)"));
    EnTeteColonnes(QStringLiteral("index\trayon\tniveau\tcommentaire"));
    LigneColonnes(QStringLiteral(" 1\t0.500\t0.000\t"));
    LigneColonnes(QStringLiteral(" 2\t0.510\t0.010\tbord"));
    Listeur().Afficher();
    Listeur().DefinirDestSorties(nullptr, nullptr, ModeAucun, false, false);

    vue.show();
    // The folder is made first so that the save can succeed on a clean build.
    QDir().mkpath(QStringLiteral(TALMIR_TEST_OUT));
    const QImage image = vue.grab().toImage();
    EXPECT_TRUE(image.save(QStringLiteral(TALMIR_TEST_OUT "/listage.png")));
    // Each Afficher writes its table once: the line of data appears a single time in the view's
    // text.
    EXPECT_EQ(vue.document()->toPlainText().count(QStringLiteral("Niveau de l'axe de rotation")), 1);
}
