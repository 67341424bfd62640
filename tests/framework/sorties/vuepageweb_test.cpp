#include "framework/sorties/htmltable.h"
#include "framework/sorties/listeur.h"
#include "framework/sorties/vuepageweb.h"

#include "framework/impression.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QScrollBar>
#include <QTextDocument>

TEST(VuePageWeb, AffichageAdapteSansToucherLaSource)
{
    const QString source = QStringLiteral("<TABLE class=\"table95\" >\r\n<TR class=\"styltitcol\" >\r\n"
                                          "<TH class=\"styltitcol\" width=\"70%\" align=\"left\" >a</TH>\r\n</TR>"
                                          "<TR ><TD class=\"styltit1\" colspan=\"2\" width=\"100%\" >T</TD>\r\n"
                                          "<TD class=\"c\" width=\"30%\" align=\"right\" >1</TD></TR></TABLE>");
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
    const Cas cas[] = {
        {".fntsymb {font-family:Symbol}", ".fntsymb {}"},
        {".s { font-family: \"symbol\"; color:red }", ".s { color:red }"},
        {"<span style=\"font-family:Symbol\">θ</span>", "<span style=\"\">θ</span>"},
        {"<span style='font-family: Symbol; color:red'>θ</span>", "<span style='color:red'>θ</span>"},
        {".a {font-family:SymbolMT}", ".a {font-family:SymbolMT}"},
    };
    for (const Cas &c : cas) {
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
    InitialiserWB(*vue.Page(), QStringLiteral("<style type=\"text/css\">\r\n.fntsymb {font-family:Symbol}\r\n"
                                              "</style>"));
    AjouterHtmlWB(*vue.Page(), QStringLiteral("<p><span class=\"fntsymb\">θθθθ</span></p>"));
    vue.show();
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
    EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->html(), vue.Page()->HtmlElement());
    InitialiserWB(*vue.Page(), StyleHtmlListeurDefaut());
    EXPECT_FALSE(vue.toPlainText().contains(QStringLiteral("Bonjour")));
}

// An offscreen picture of a listing, saved for a look by eye.
TEST(VuePageWeb, Capture)
{
    VuePageWeb vue;
    vue.resize(700, 360);
    StyleHtmlListeur = StyleHtmlListeurDefaut();
    NouvelleTable(0, QStringLiteral("00 G70 D30"));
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
    QDir().mkpath(QStringLiteral(TALMIR_TEST_OUT));
    const QImage image = vue.grab().toImage();
    EXPECT_TRUE(image.save(QStringLiteral(TALMIR_TEST_OUT "/listage.png")));
    EXPECT_EQ(vue.document()->toPlainText().count(QStringLiteral("Niveau de l'axe de rotation")), 1);
}

namespace {

// A burst of changes as a note makes them: a fresh page, then tables appended.
void EcrireRafale(VuePageWeb &vue, int tables)
{
    InitialiserWB(*vue.Page(), StyleHtmlListeurDefaut());
    for (int i = 1; i <= tables; ++i)
        AjouterHtmlWB(*vue.Page(), QStringLiteral("<p>table %1</p>").arg(i));
}

} // namespace

// A shown view renders a burst of changes once, when the event loop is idle
// again; its page source is complete at every moment.
TEST(VuePageWeb, UnRenduParRafale)
{
    VuePageWeb vue;
    vue.resize(300, 200);
    vue.show();
    QApplication::processEvents();
    const int avant = vue.NbRendus();
    EcrireRafale(vue, 9);
    EXPECT_EQ(vue.NbRendus(), avant) << "nothing is rendered within the burst";
    EXPECT_TRUE(vue.AMettreAJour());
    EXPECT_TRUE(vue.Page()->Html().contains(QStringLiteral("<p>table 9</p>")));
    QApplication::processEvents();
    EXPECT_EQ(vue.NbRendus(), avant + 1);
    EXPECT_FALSE(vue.AMettreAJour());
    EXPECT_TRUE(vue.QTextBrowser::toPlainText().contains(QStringLiteral("table 9")));
    QApplication::processEvents();
    EXPECT_EQ(vue.NbRendus(), avant + 1) << "no change, no render";
}

// A hidden view (a tab in the background) never renders; shown, it renders
// once what its page holds then. Reading its document brings it up to date.
TEST(VuePageWeb, CacheeElleNeRendRien)
{
    QWidget fenetre;
    auto *vue = new VuePageWeb(&fenetre);
    fenetre.show();
    vue->hide();
    QApplication::processEvents();
    const int avant = vue->NbRendus();
    for (int note = 0; note < 3; ++note) {
        EcrireRafale(*vue, 9);
        QApplication::processEvents();
    }
    EXPECT_EQ(vue->NbRendus(), avant);
    EXPECT_TRUE(vue->Page()->Texte().contains(QStringLiteral("table 9")));
    vue->show();
    EXPECT_EQ(vue->NbRendus(), avant + 1);
    EXPECT_TRUE(vue->QTextBrowser::toPlainText().contains(QStringLiteral("table 9")));

    vue->hide();
    EcrireRafale(*vue, 2);
    QApplication::processEvents();
    EXPECT_EQ(vue->NbRendus(), avant + 1);
    EXPECT_FALSE(vue->toPlainText().contains(QStringLiteral("table 9")));
    EXPECT_EQ(vue->NbRendus(), avant + 2);
}

// The coalesced view, as a screen shows it after its burst: saved for a look by eye.
TEST(VuePageWeb, CaptureApresUneRafale)
{
    VuePageWeb vue;
    vue.resize(400, 300);
    vue.show();
    StyleHtmlListeur = StyleHtmlListeurDefaut();
    Listeur().DefinirDestSorties(vue.Page(), nullptr, ModeHtml, false, false);
    for (int t = 1; t <= 3; ++t) {
        NouvelleTable(0, QStringLiteral("00 G70 D30"));
        Titre2(QStringLiteral("Table %1").arg(t));
        LigneColonnes(QStringLiteral("  Valeur \t %1").arg(t));
        Listeur().Afficher();
    }
    Listeur().DefinirDestSorties(nullptr, nullptr, ModeAucun, false, false);
    QApplication::processEvents();
    EXPECT_EQ(vue.NbRendus(), 1);
    QDir().mkpath(QStringLiteral(TALMIR_TEST_OUT));
    EXPECT_TRUE(vue.grab().toImage().save(QStringLiteral(TALMIR_TEST_OUT "/vuepageweb_rafale.png")));
}

namespace {

// A note with a table of n numbered rows, written as the listing writer writes it.
void EcrireGrandeTable(VuePageWeb &vue, int n)
{
    StyleHtmlListeur = StyleHtmlListeurDefaut();
    Listeur().DefinirDestSorties(vue.Page(), nullptr, ModeHtml, false, false);
    NouvelleTable(0, QStringLiteral("00 D20 D40 G40"));
    LigneTexte(QStringLiteral("Points"));
    EnTeteColonnes(QStringLiteral("index\trayon\tcommentaire"));
    for (int i = 1; i <= n; ++i)
        LigneColonnes(QStringLiteral("%1\t0.%2\tpoint %1").arg(i).arg(i % 1000, 3, 10, QLatin1Char('0')));
    Listeur().Afficher();
    Listeur().DefinirDestSorties(nullptr, nullptr, ModeAucun, false, false);
}

} // namespace

// A table of thousands of rows is shown at once in its first part; the others
// follow one per idle moment, none while the view is hidden, until the view
// shows every row once, as the page's text form has them.
TEST(VuePageWeb, GrandeTableRendueParParties)
{
    QWidget fenetre;
    fenetre.resize(500, 400);
    auto *vue = new VuePageWeb(&fenetre);
    vue->resize(500, 400);
    fenetre.show();
    EcrireGrandeTable(*vue, 2600);
    QApplication::processEvents(); // the first part
    EXPECT_EQ(vue->NbRendus(), 1);
    EXPECT_TRUE(vue->AMettreAJour());
    const QString debut = vue->QTextBrowser::toPlainText();
    EXPECT_TRUE(debut.contains(QStringLiteral("point 1\n")));
    EXPECT_FALSE(debut.contains(QStringLiteral("point 2600")));

    vue->hide();
    const QString cache = vue->QTextBrowser::toPlainText();
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
    EXPECT_EQ(vue->QTextBrowser::toPlainText(), cache) << "nothing added while hidden";

    vue->show();
    int tours = 0;
    while (vue->AMettreAJour() && tours++ < 100)
        QApplication::processEvents();
    EXPECT_FALSE(vue->AMettreAJour());
    EXPECT_GT(tours, 1) << "one part per idle moment";
    EXPECT_EQ(vue->NbRendus(), 1);
    QStringList vus;
    for (const QString &l : vue->QTextBrowser::toPlainText().split(u'\n'))
        if (!l.trimmed().isEmpty())
            vus << l.trimmed();
    QStringList attendus = vue->Page()->Texte().split(QStringLiteral("\r\n"));
    attendus.removeAll(QString());
    for (QString &l : attendus)
        l.replace(u'\t', u'\n');
    EXPECT_EQ(vus.join(u'\n'), attendus.join(u'\n'));

    // Where one part meets the next, for a look by eye.
    vue->verticalScrollBar()->setValue(vue->verticalScrollBar()->maximum() * 488 / 2600);
    QApplication::processEvents();
    QDir().mkpath(QStringLiteral(TALMIR_TEST_OUT));
    EXPECT_TRUE(vue->grab().toImage().save(QStringLiteral(TALMIR_TEST_OUT "/vuepageweb_raccord.png")));
}

// Reading the view's document gives the whole page at once, every part in.
TEST(VuePageWeb, LeDocumentLuEstEntier)
{
    VuePageWeb vue;
    vue.show();
    EcrireGrandeTable(vue, 1500);
    EXPECT_TRUE(vue.toPlainText().contains(QStringLiteral("point 1500")));
    EXPECT_FALSE(vue.AMettreAJour());
}
