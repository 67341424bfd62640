/*
 * Checks the calculation note that AfficherNdC writes into a PageWeb for the sample bell. The
 * fixture loads ClocheExemple and runs CalculerTalmir on it. Each test then renders a note and
 * reads back either the text form, split on CR LF, or the HTML source. The tests fix the order of
 * the sections (data, exterior and interior profiles, the optional method, then results), the
 * printed numbers and non-finite values, the escaping of entered text, the style sheet, and what
 * refused data and unreadable profile lines look like.
 */
#include "bell/calcul.h"
#include "bell/donneesappli.h"
#include "bell/notecalcul.h"
#include "framework/sorties/htmltable.h"
#include "framework/sorties/listeur.h"
#include "framework/sorties/pageweb.h"
#include "framework/sorties/vuepageweb.h"
#include "utility/nombres.h"

#include "bell/clocheexemple.h"
#include "framework/impression.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTextDocument>

#include <cmath>

namespace {

// The fixture shared by every test: d holds the sample bell with its results already computed, and
// page receives the note.
class NoteCalcul : public ::testing::Test
{
protected:
    // StyleHtmlListeur is set first, so every page the tests write uses the note's style.
    // CalculerTalmir then fills d's results, which the expected result lines depend on.
    void SetUp() override
    {
        StyleHtmlListeur = StyleNote(); // as the bell form does when it is created
        d = ClocheExemple();
        CalculerTalmir(d);
    }
    // The Listeur is reached by every test, so its output targets are cleared to null with
    // ModeAucun after each test. This keeps one test's page from staying attached into the next
    // test.
    void TearDown() override { Listeur().DefinirDestSorties(nullptr, nullptr, ModeAucun, false, false); }

    // The text form as a list of lines. Because the text ends with CR LF, the last element is an
    // empty string, and Resultats ends with one to match.
    QStringList Lignes() const { return page.Texte().split(QStringLiteral("\r\n")); }

    TData d;
    PageWeb page;
};

// The expected opening lines: the title, a blank line, the DONNEES heading, the general data as
// label TAB value, and only the first two exterior points. Each point is written as index, radius,
// level and an empty comment.
const QStringList DebutDeNote = {
    QStringLiteral("Cloche 1"),
    QString(),
    QStringLiteral("DONNEES"),
    QString(),
    QStringLiteral("Données générales"),
    QStringLiteral("Niveau de l'axe de rotation\t0.960 m"),
    QStringLiteral("Masse du joug\t150 kg"),
    QStringLiteral("Niveau du Centre de Gravité du joug\t1.050 m"),
    QStringLiteral("Masse du battant\t40 kg"),
    QStringLiteral("Masse volumique de l'alliage de la talmir\t8600 kg/m3"),
    QStringLiteral("Angle de balancement par rapport à la verticale\t90 deg"),
    QStringLiteral("Masse calculée de la talmir seule (kg)\t617"),
    QString(),
    QStringLiteral("Définition des points de la paroi extérieure (m)"),
    QStringLiteral("index\trayon\tniveau\tcommentaire"),
    QStringLiteral("1\t0.500\t0.000\t"),
    QStringLiteral("2\t0.496\t0.044\t"),
};

// The expected tail of the note, compared with the last lines. The values fit together: 617 kg for
// the talmir plus the 40 kg battant gives 657, and adding the 150 kg yoke gives 807. The axis
// level 0.960 minus the centre of gravity 0.435 gives s = 0.525. The frequency 0.46 is 1/2.17,
// rounded.
const QStringList Resultats = {
    QStringLiteral("RESULTATS"),
    QString(),
    QStringLiteral("Diamètre de la talmir (m)\t1.000"),
    QStringLiteral("Masse de la talmir+battant (kg)\t657"),
    QStringLiteral("Masse totale talmir+joug (kg)\t807"),
    QStringLiteral("Niveau du Centre de Gravité (m)\t0.435"),
    QStringLiteral("Distance CdG / Axe de Rotation (s) (m)\t0.525"),
    QStringLiteral("Moment d'inertie par rapport au centre de gravité (J) (kg.m²)\t133"),
    QStringLiteral("Moment d'inertie par rapport au centre de rotation (J+Ms²) (kg.m²)\t356"),
    QStringLiteral("Coefficient de forme (c)\t0.626"),
    QStringLiteral("Période pour l'angle de balancement (s)\t2.17"),
    QStringLiteral("Fréquence correspondante (s-1)\t0.46"),
    QStringLiteral("Force verticale maximale (daN)\t1782"),
    QStringLiteral("Angle correspondant (deg)\t0"),
    QStringLiteral("Force horizontale maximale (daN)\t891"),
    QStringLiteral("Angle correspondant (deg)\t45"),
    QStringLiteral("Force verticale correspondante (daN)\t891"),
    QString(), // the text ends with CR LF
};

} // namespace

TEST_F(NoteCalcul, ExempleDeCalcul)
{
    AfficherNdC(page, QStringLiteral("Cloche 1"), d, true, false);
    const QStringList lignes = Lignes();
    // This is checked first, so the two mid() slices below can neither overlap nor run past the
    // end of the list.
    ASSERT_GT(lignes.size(), DebutDeNote.size() + Resultats.size());
    EXPECT_EQ(lignes.mid(0, DebutDeNote.size()), DebutDeNote);
    EXPECT_EQ(lignes.mid(lignes.size() - Resultats.size()), Resultats);
    // 32 outer and 31 inner points, numbered from 1.
    const int ext = lignes.indexOf(QStringLiteral("Définition des points de la paroi extérieure (m)"));
    const int in = lignes.indexOf(QStringLiteral("Définition des points de la paroi intérieure (m)"));
    // The heading is followed by the column header and then points 1 to 32, so point 32 is at ext
    // + 33 and a blank line at ext + 34.
    EXPECT_EQ(lignes.at(ext + 33), QStringLiteral("32\t0.000\t0.800\t"));
    EXPECT_EQ(lignes.at(ext + 34), QString());
    // The interior heading comes right after that blank line.
    EXPECT_EQ(in, ext + 35);
    // The interior points 1 to 31 fill in + 2 to in + 32, and a blank line follows. With the last
    // argument false there is no method section, so RESULTATS comes at in + 34.
    EXPECT_EQ(lignes.at(in + 32), QStringLiteral("31\t0.000\t0.775\t"));
    EXPECT_EQ(lignes.at(in + 34), QStringLiteral("RESULTATS"));

    // The page source: the note's style sheet, and rows as the writer gives them.
    const QString html = page.Html();
    EXPECT_TRUE(html.contains(StyleNote()));
    // The first general-data row is a 70 % / 30 % pair of cells, with CR LF after each tag and an
    // extra CR LF after the row.
    EXPECT_TRUE(html.contains(
        QStringLiteral("<TR class=\"stylcolodd\" >\r\n"
                       "<TD class=\"stylcolodd\" width=\"70%\" align=\"left\" >  Niveau de l'axe de rotation </TD>\r\n"
                       "<TD class=\"stylcolodd\" width=\"30%\" align=\"right\" > 0.960 m</TD>\r\n</TR>\r\n\r\n")));
    // Profile rows split their cells 12/22/22/44 %. An empty comment becomes &nbsp; in the HTML,
    // while the text form leaves it empty.
    EXPECT_TRUE(html.contains(QStringLiteral("<TD class=\"stylcol\" width=\"12%\" align=\"right\" > 1</TD>\r\n"
                                             "<TD class=\"stylcol\" width=\"22%\" align=\"right\" >0.500</TD>\r\n"
                                             "<TD class=\"stylcol\" width=\"22%\" align=\"right\" >0.000</TD>\r\n"
                                             "<TD class=\"stylcol\" width=\"44%\" align=\"left\" >&nbsp;</TD>\r\n")));
    // The unit written s-1 in the text form becomes a superscript in the HTML.
    EXPECT_TRUE(html.contains(QStringLiteral(">Fréquence correspondante (s<SUP>-1</SUP>)</TD>")));
    // This note without the method has exactly seven table95 tables, so adding or dropping a
    // section's table fails here.
    EXPECT_EQ(html.count(QStringLiteral("<TABLE class=\"table95\" >")), 7);
}

// A second call replaces the page instead of appending to it: the first title is gone, and
// RESULTATS appears only once.
TEST_F(NoteCalcul, ChaqueNoteRepartDUnePageNeuve)
{
    AfficherNdC(page, QStringLiteral("Première"), d, true, true);
    AfficherNdC(page, QStringLiteral("Seconde"), d, true, false);
    EXPECT_FALSE(page.Html().contains(QStringLiteral("Première")));
    EXPECT_EQ(page.Html().count(QStringLiteral("RESULTATS")), 1);
    EXPECT_TRUE(page.Texte().startsWith(QStringLiteral("Seconde\r\n")));
}

TEST_F(NoteCalcul, AngleNulDonneLaPeriodeDesPetitesOscillations)
{
    // For a zero swing angle the note must show the small-oscillation period and its frequency,
    // never NAN.
    d.AngleBalancementDeg = 0;
    // The results are recomputed so they follow the changed angle.
    CalculerTalmir(d);
    AfficherNdC(page, QStringLiteral("Cloche 1"), d, true, false);
    // An independent look: the small-oscillation period of the same pendulum.
    const double t0 = 2 * M_PI * std::sqrt(d.MomentInertieJrot / (d.MasseTotale * 9.81 * d.DistAxeRotCdg_S));
    const QStringList lignes = Lignes();
    // Format with %.2f prints t0 and 1/t0 to two decimals, the same way the note prints them.
    EXPECT_TRUE(lignes.contains(Format(QStringLiteral("Période pour l'angle de balancement (s)\t%.2f"), {t0})));
    EXPECT_TRUE(lignes.contains(Format(QStringLiteral("Fréquence correspondante (s-1)\t%.2f"), {1 / t0})));
    EXPECT_FALSE(page.Texte().contains(QStringLiteral("NAN")));
    // The angle is printed without decimals, so 0 shows as "0 deg", just as 90 did.
    EXPECT_TRUE(lignes.contains(QStringLiteral("Angle de balancement par rapport à la verticale\t0 deg")));
}

TEST_F(NoteCalcul, ValeursNonFinies)
{
    // The results are overwritten without recomputing, so only the printing is tested: NaN gives
    // NAN and negative infinity gives -INF.
    d.Periode = NAN;
    d.Frequence = -INFINITY;
    AfficherNdC(page, QStringLiteral("x"), d, true, false);
    EXPECT_TRUE(Lignes().contains(QStringLiteral("Période pour l'angle de balancement (s)\tNAN")));
    EXPECT_TRUE(Lignes().contains(QStringLiteral("Fréquence correspondante (s-1)\t-INF")));
}

TEST_F(NoteCalcul, PlaceDeLaMethode)
{
    // When the last argument is false, the method section is absent.
    AfficherNdC(page, QStringLiteral("Cloche 1"), d, true, false);
    EXPECT_FALSE(page.Html().contains(QStringLiteral("Méthode de calcul")));

    // When it is true, the method heading and its body come after the interior profile and before
    // RESULTATS.
    AfficherNdC(page, QStringLiteral("Cloche 1"), d, true, true);
    const QString html = page.Html();
    const qsizetype profilInt = html.indexOf(QStringLiteral("paroi intérieure"));
    const qsizetype methode = html.indexOf(QStringLiteral(">Méthode de calcul<"));
    const qsizetype texte = html.indexOf(TexteMethode());
    const qsizetype resultats = html.indexOf(QStringLiteral(">RESULTATS<"));
    EXPECT_LT(profilInt, methode);
    EXPECT_LT(methode, texte);
    EXPECT_LT(texte, resultats);
    // TexteMethode is HTML with 24 CR LF line ends and starts with an opening paragraph. The
    // equation still appears as a line of its own in the text form.
    EXPECT_EQ(TexteMethode().count(QStringLiteral("\r\n")), 24);
    EXPECT_TRUE(TexteMethode().startsWith(QStringLiteral("<p>\r\n")));
    EXPECT_TRUE(page.Texte().contains(QStringLiteral("\r\nJ.θ'' + m.g.s.sin(θ) = 0\r\n")));
}

TEST_F(NoteCalcul, CalculRefuseNeMontreQueDonneesEtProfils)
{
    TDonneesAppli DA;
    DA.Repere = QStringLiteral("Refusée");
    DA.Data = d;
    DA.DonneesValides = false;
    // This overload takes the whole TDonneesAppli. With DonneesValides false, the note has only
    // the title, the data and both profiles.
    AfficherNdC(page, DA, true);
    const QStringList lignes = Lignes();
    EXPECT_EQ(lignes.first(), QStringLiteral("Refusée"));
    EXPECT_TRUE(lignes.contains(QStringLiteral("Définition des points de la paroi intérieure (m)")));
    // The second-to-last line is checked because the text ends with CR LF, which makes the last
    // interior point the note's final row.
    EXPECT_EQ(lignes.at(lignes.size() - 2), QStringLiteral("31\t0.000\t0.775\t"));
    EXPECT_FALSE(page.Html().contains(QStringLiteral("RESULTATS")));
    EXPECT_FALSE(page.Html().contains(QStringLiteral("Méthode de calcul")));
    // The results still held belong to an earlier computation: no mass is
    // claimed, and what was not computed reads as not computed, never as a
    // value that is not a number.
    EXPECT_TRUE(lignes.contains(QStringLiteral("Masse calculée de la talmir seule (kg)\t—")));
    EXPECT_FALSE(page.Html().contains(QStringLiteral("NAN")));

    // Refused data whose results are not numbers at all: the same.
    DA.Data.MasseTotale = NAN;
    // Even when the held mass is NaN, refused data shows the dash and no NAN.
    AfficherNdC(page, DA, false);
    EXPECT_TRUE(Lignes().contains(QStringLiteral("Masse calculée de la talmir seule (kg)\t—")));
    EXPECT_FALSE(page.Html().contains(QStringLiteral("NAN")));
}

// A line among a profile's points that does not read as two numbers (a note
// after the last point: "note: joug remplacé en 2019") is no point: the
// computation is refused, naming the line, and the note listed it as a
// point 32 "0.000 | 0.000 | emplacé en 2019". It is shown as the line it is,
// marked unreadable with its number in the profile and its whole text; the
// points keep their numbers, and the rest of the note is the note without it.
TEST_F(NoteCalcul, UneLigneIllisibleDUnProfilNEstPasUnPoint)
{
    const QString note = QStringLiteral("note: joug remplacé en 2019");
    // Each case uses member pointers to choose the TData profile text and its points to change. It
    // also gives the line number the foreign line takes in that profile and the note row it must
    // follow.
    const struct
    {
        const char *nom;
        QString TData::*texte;
        TAryPtsParoi TData::*points;
        int numero;        // the line's number in the profile
        const char *apres; // the row it follows in the note
    } cas[] = {
        {"apres le dernier point interieur", &TData::GeomIntTxt, &TData::GeomInt, 32, "31\t0.000\t0.775\t"},
        {"apres le dernier point exterieur", &TData::GeomExtTxt, &TData::GeomExt, 33, "32\t0.000\t0.800\t"},
        {"entre deux points exterieurs", &TData::GeomExtTxt, &TData::GeomExt, 2, "1\t0.500\t0.000\t"},
    };
    // Renders the data as refused, the same way a bad profile line refuses the computation, and
    // returns the note's lines.
    const auto noteDe = [&](const TData &data) {
        TDonneesAppli DA;
        DA.Repere = QStringLiteral("Refusée");
        DA.Data = data;
        DA.DonneesValides = false;
        AfficherNdC(page, DA, false);
        return Lignes();
    };
    // The reference note from the unchanged profiles. Each case expects this note with exactly one
    // row added.
    const QStringList sansLaLigne = noteDe(d);
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        TData avec = d;
        QStringList lignesProfil = (avec.*c.texte).split(QStringLiteral("\r\n"));
        // Inserting at numero - 1 of the split text makes the note line number numero, counted
        // from 1. For example, numero 2 falls between exterior points 1 and 2. The two leading
        // blanks must not reach the shown text.
        lignesProfil.insert(c.numero - 1, QStringLiteral("  ") + note);
        avec.*c.texte = lignesProfil.join(QStringLiteral("\r\n"));
        // The points are reread from the changed text, so the points and the text agree just as
        // they would after an edit.
        avec.*c.points = LireProfil(avec.*c.texte);
        QStringList attendu = sansLaLigne;
        const qsizetype apres = attendu.indexOf(QString::fromUtf8(c.apres));
        ASSERT_GE(apres, 0);
        // The expected row has dashes for index, radius and level, and the trimmed line in the
        // comment column. Because the other points keep their numbers, nothing else in the note
        // differs from the reference.
        attendu.insert(apres + 1, QStringLiteral("—\t—\t—\tligne %1 illisible : « %2 »").arg(c.numero).arg(note));
        // Both sides are compared as joined strings, so a failure prints the whole note.
        EXPECT_EQ(noteDe(avec).join(u'\n').toStdString(), attendu.join(u'\n').toStdString());
        // No row may show part of the line as a point's comment.
        EXPECT_FALSE(page.Texte().contains(QStringLiteral("\templacé en 2019")));
    }
    // In the page source, the line is text in the comment's cell.
    TData avec = d;
    avec.GeomIntTxt += QStringLiteral("0.1\t<0.2>\r\n");
    avec.GeomInt = LireProfil(avec.GeomIntTxt);
    noteDe(avec);
    EXPECT_TRUE(page.Html().contains(QStringLiteral("<TD class=\"stylcolodd\" width=\"44%\" align=\"left\" >ligne 32 "
                                                    "illisible : « 0.1 &lt;0.2&gt; »</TD>")))
        << page.Html().toStdString();
}

// A computed mass that is not a number is written as the pattern writes it.
TEST_F(NoteCalcul, MasseCalculeeNonFinie)
{
    // Setting MasseTotale to infinity without recomputing shows on the talmir-only mass line as
    // INF, with no sign.
    d.MasseTotale = INFINITY;
    AfficherNdC(page, QStringLiteral("x"), d, true, false);
    EXPECT_TRUE(Lignes().contains(QStringLiteral("Masse calculée de la talmir seule (kg)\tINF")));
}

TEST_F(NoteCalcul, CommentaireAvecTabulationEntier)
{
    // Tabs inside a comment would add columns to the tab-separated text, so they are printed as
    // spaces and the comment stays one field.
    d.GeomExt[0].comm = QStringLiteral("bord\tlèvre\tnord");
    AfficherNdC(page, QStringLiteral("x"), d, true, false);
    EXPECT_TRUE(Lignes().contains(QStringLiteral("1\t0.500\t0.000\tbord lèvre nord")));
}

TEST_F(NoteCalcul, TextesSaisisEchappes)
{
    // The entered title and comment carry HTML characters. The HTML escapes <, >, & and quotes,
    // while the text form keeps them as typed.
    d.GeomExt[1].comm = QStringLiteral("<b>bord</b> & \"lèvre\"");
    AfficherNdC(page, QStringLiteral("Tour <Nord> & Sud"), d, true, false);
    const QString html = page.Html();
    EXPECT_TRUE(html.contains(QStringLiteral(">Tour &lt;Nord&gt; &amp; Sud</TD>")));
    EXPECT_TRUE(html.contains(QStringLiteral(">&lt;b&gt;bord&lt;/b&gt; &amp; &quot;lèvre&quot;</TD>")));
    const QStringList lignes = Lignes();
    EXPECT_EQ(lignes.first(), QStringLiteral("Tour <Nord> & Sud"));
    EXPECT_TRUE(lignes.contains(QStringLiteral("2\t0.496\t0.044\t<b>bord</b> & \"lèvre\"")));
}

TEST_F(NoteCalcul, StyleNote)
{
    // The sheet is 17 CR LF-separated lines, from the opening style tag to the closing one.
    const QStringList lignes = StyleNote().split(QStringLiteral("\r\n"));
    ASSERT_EQ(lignes.size(), 17);
    EXPECT_EQ(lignes.first(), QStringLiteral("<style type=\"text/css\">"));
    EXPECT_EQ(lignes.at(4),
              QStringLiteral(".styltit1 {font-family:Arial; font-size: 16pt; font-style: bold; text-align:center; }"));
    EXPECT_EQ(lignes.at(15), QStringLiteral(".fntsymb {font-family:Symbol}"));
    EXPECT_EQ(lignes.last(), QStringLiteral("</style>"));
}

// The style sheet rule by rule, in order.
TEST_F(NoteCalcul, StyleNoteRegleParRegle)
{
    const QStringList attendu = {
        QStringLiteral("<style type=\"text/css\">"),
        QStringLiteral("* {font-family:Courier New; font-size: 8pt}"),
        QStringLiteral("th { }"),
        QStringLiteral("td { border: 1px solid black; }"),
        QStringLiteral(".styltit1 {font-family:Arial; font-size: 16pt; font-style: bold; text-align:center; }"),
        QStringLiteral(".styltit2 {font-family:Arial; font-size: 12pt; font-style: bold; text-align:center; }"),
        QStringLiteral(".styltit3 {font-family:Courier New; font-size: 8pt; font-style: bold italic; "
                       "text-align:center; }"),
        QStringLiteral(".styllig {font-family:Courier New; font-size: 8pt; font-style: italic; text-align:left;}"),
        QStringLiteral(".stylligg {font-family:Courier New; font-size: 8pt; font-style: bold; text-align:left;}"),
        QStringLiteral(
            ".stylliggi {font-family:Courier New; font-size: 8pt; font-style: bold italic; text-align:left;}"),
        QStringLiteral(".styltitcol {font-family:Courier New; font-size: 8pt; border: 1px solid black; "
                       "font-style: bold; text-align:center;}"),
        QStringLiteral(".stylcol {font-family:Courier New; font-size: 8pt; }"),
        QStringLiteral(".stylcolodd {font-family:Courier New; font-size: 8pt; background:#FCFCFC; }"),
        QStringLiteral(".stylimg { background:#FFFFFF; font-family: Arial; font-size: 16pt; font-style: bold; "
                       "text-align:center;}"),
        QStringLiteral("table {font-family:Courier New; font-size: 8pt; border-collapse:collapse; cellspacing:0; "
                       "cellpadding:0; width: 95%}"),
        QStringLiteral(".fntsymb {font-family:Symbol}"),
        QStringLiteral("</style>"),
    };
    // Any change to a rule or to the order of the rules fails here.
    EXPECT_EQ(StyleNote(), attendu.join(QStringLiteral("\r\n")));
}

// The method as the page's text form gives it: its five points, in order,
// nothing more.
TEST_F(NoteCalcul, TexteDeLaMethode)
{
    // With the method shown, its lines follow the heading, and a blank line then RESULTATS close
    // it.
    AfficherNdC(page, QStringLiteral("Cloche 1"), d, true, true);
    const QStringList lignes = Lignes();
    const int debut = lignes.indexOf(QStringLiteral("Méthode de calcul"));
    ASSERT_GE(debut, 0);
    const QStringList attendu = {
        QStringLiteral("Le déplacement angulaire θ(t) de la talmir est la solution de l'équation :"),
        QStringLiteral("J.θ'' + m.g.s.sin(θ) = 0"),
        QStringLiteral("où J est le moment d'inertie de l'ensemble talmir+joug par rapport à l'axe de rotation "
                       "(J = Js + m.s2),"),
        QStringLiteral("m sa masse, g l'accélération de la pesanteur, s la distance de son centre de gravité à l'axe "
                       "de rotation,"),
        QStringLiteral("θ l'angle de la talmir par rapport à la verticale (0 au repos)."),
        QStringLiteral("L'équation différentielle est résolue pour obtenir les efforts sur l'axe de rotation."),
        QStringLiteral("Les deux membres sont multipliés par 2.θ' ; après intégration :"),
        QStringLiteral("θ'2 = 2.(m.g.s/J).cos(θ) + C"),
        QStringLiteral("C est donnée par la condition aux limites θ' = 0 pour θ = θ0"),
        QStringLiteral("(la vitesse est nulle au lâcher), d'où :"),
        QStringLiteral("θ'2 = 2.(m.g.s/J).[cos(θ) - cos(θ0)]"),
        QStringLiteral("La force centrifuge passant par l'axe de rotation, Fc, devient après substitution :"),
        QStringLiteral("Fc = 2.m.g.(m.s2/J).[cos(θ) - cos(θ0)]"),
        QStringLiteral("Avec le coefficient de forme c = m.s2/J = m.s2/(Js + m.s2) :"),
        QStringLiteral("Fc = 2.m.g.c.[cos(θ) - cos(θ0)]"),
        QStringLiteral("On y ajoute le poids projeté sur l'axe radial :"),
        QStringLiteral("Fradial = Fc + m.g.cos(θ)"),
        QStringLiteral("d'où la force verticale :"),
        QStringLiteral("FV = Fradial.cos(θ)"),
        QStringLiteral("et la force horizontale :"),
        QStringLiteral("FH = Fradial.sin(θ)"),
        QString(),
        QStringLiteral("RESULTATS"),
    };
    // The slice starts on the line after the heading, so any line added or lost inside the method
    // shifts it and fails the check.
    EXPECT_EQ(lignes.mid(debut + 1, attendu.size()), attendu);

    // Every θ stands alone in its symbol span; two paragraphs, both closed.
    const QString html = TexteMethode();
    EXPECT_GT(html.count(QStringLiteral("θ")), 0); // else the next check holds for no θ at all
    // Every θ in the HTML is inside a fntsymb span, so the count of θ equals the count of such
    // spans.
    EXPECT_EQ(html.count(QStringLiteral("θ")), html.count(QStringLiteral("<span class=\"fntsymb\">θ</span>")));
    EXPECT_EQ(html.count(QStringLiteral("<p>")), 2);
    EXPECT_EQ(html.count(QStringLiteral("</p>")), 2);
    EXPECT_TRUE(html.endsWith(QStringLiteral("</p>\r\n")));
}

// The note as the results page shows it, saved for a look by eye: tables with
// borders, titles centred.
TEST_F(NoteCalcul, Capture)
{
    // Renders the note in a view, grows the view to the document's height and saves a screenshot
    // under TALMIR_TEST_OUT. Only that an image was taken and saved is checked.
    VuePageWeb vue;
    vue.resize(760, 400);
    AfficherNdC(*vue.Page(), QStringLiteral("Cloche 1"), d, true, true);
    // The text width is set to the viewport's width before the height is read, so the height
    // matches the width shown.
    vue.document()->setTextWidth(vue.viewport()->width());
    vue.resize(760, static_cast<int>(vue.document()->size().height()) + 10); // the whole note, no scrolling
    vue.show();
    // mkpath creates the output folder if it is missing.
    QDir().mkpath(QStringLiteral(TALMIR_TEST_OUT));
    const QImage image = vue.grab().toImage();
    EXPECT_FALSE(image.isNull());
    EXPECT_TRUE(image.save(QStringLiteral(TALMIR_TEST_OUT "/notecalcul.png")));
}
