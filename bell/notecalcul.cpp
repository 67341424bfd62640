/*
 * Writes a bell's calculation note as HTML through the listing tables. It lists the mark as title,
 * the six inputs with the computed mass of the bell alone, and each wall profile point by point.
 * For data accepted at their last check, it then adds the method text if asked and the results.
 * Each section opens a table with NouvelleTable, fills it with lines and ends with
 * Listeur().Afficher(). Texts typed by the user are escaped, while the style sheet and the method
 * are fixed markup.
 */
#include "bell/notecalcul.h"

#include "bell/donneesappli.h"
#include "framework/sorties/listeur.h"
#include "utility/listechamps.h"
#include "utility/nombres.h"

#include <cmath>
#include <limits>

namespace {

// Formats one value with a UTF-8 pattern that holds the label, a TAB between the two cells, then
// the value's format and its unit.
QString Ligne(const char *motif, double valeur)
{
    return Format(QString::fromUtf8(motif), {valeur});
}

// In place of a value that was not computed.
const QString NonCalcule = QStringLiteral("—");

// Texts the user typed go into the page as text, never as markup.
QString EnTexte(const QString &s)
{
    // Escapes the HTML special characters, so a mark such as "A<B" shows as typed instead of
    // opening a tag.
    return s.toHtmlEscaped();
}

} // namespace

// The note page's CSS block, one rule per line, joined by CRLF with no line end after the closing
// tag.
QString StyleNote()
{
    static const char *const lignes[] = {
        "<style type=\"text/css\">",
        "* {font-family:Courier New; font-size: 8pt}",
        "th { }",
        "td { border: 1px solid black; }",
        ".styltit1 {font-family:Arial; font-size: 16pt; font-style: bold; text-align:center; }",
        ".styltit2 {font-family:Arial; font-size: 12pt; font-style: bold; text-align:center; }",
        ".styltit3 {font-family:Courier New; font-size: 8pt; font-style: bold italic; text-align:center; }",
        ".styllig {font-family:Courier New; font-size: 8pt; font-style: italic; text-align:left;}",
        ".stylligg {font-family:Courier New; font-size: 8pt; font-style: bold; text-align:left;}",
        ".stylliggi {font-family:Courier New; font-size: 8pt; font-style: bold italic; text-align:left;}",
        ".styltitcol {font-family:Courier New; font-size: 8pt; border: 1px solid black; font-style: bold; "
        "text-align:center;}",
        ".stylcol {font-family:Courier New; font-size: 8pt; }",
        ".stylcolodd {font-family:Courier New; font-size: 8pt; background:#FCFCFC; }",
        ".stylimg { background:#FFFFFF; font-family: Arial; font-size: 16pt; font-style: bold; text-align:center;}",
        "table {font-family:Courier New; font-size: 8pt; border-collapse:collapse; cellspacing:0; cellpadding:0; "
        "width: 95%}",
        ".fntsymb {font-family:Symbol}",
        "</style>",
    };
    QStringList l;
    for (const char *s : lignes)
        l << QString::fromUtf8(s);
    return l.join(CRLF);
}

// The method paragraphs, with every line followed by CRLF, the last one included, unlike
// StyleNote.
QString TexteMethode()
{
    // θ is written as the Greek letter itself: the letter q in a Symbol font
    // shows as a plain q wherever no such font exists.
    static const char *const lignes[] = {
        "<p>",
        "Le déplacement angulaire <span class=\"fntsymb\">θ</span>(t) de la talmir est la solution de "
        "l'équation :<br>",
        "&nbsp;&nbsp;&nbsp;J.<span class=\"fntsymb\">θ</span>'' + m.g.s.sin(<span class=\"fntsymb\">θ</span>) = 0<br>",
        "où J est le moment d'inertie de l'ensemble talmir+joug par rapport à l'axe de rotation "
        "(J = J<sub>s</sub> + m.s<sup>2</sup>),<br>",
        "m sa masse, g l'accélération de la pesanteur, s la distance de son centre de gravité à l'axe de "
        "rotation,<br>",
        "<span class=\"fntsymb\">θ</span> l'angle de la talmir par rapport à la verticale (0 au repos).</p>",
        "<p>",
        "L'équation différentielle est résolue pour obtenir les efforts sur l'axe de rotation.<br>",
        "Les deux membres sont multipliés par 2.<span class=\"fntsymb\">θ</span>' ; après intégration :<br>",
        "&nbsp;&nbsp;&nbsp;<span class=\"fntsymb\">θ</span>'<sup>2</sup> = 2.(m.g.s/J).cos(<span "
        "class=\"fntsymb\">θ</span>) + C<br>",
        "C est donnée par la condition aux limites <span class=\"fntsymb\">θ</span>' = 0 pour <span "
        "class=\"fntsymb\">θ</span> = <span class=\"fntsymb\">θ</span><sub>0</sub><br>",
        "(la vitesse est nulle au lâcher), d'où :<br>",
        "&nbsp;&nbsp;&nbsp;<span class=\"fntsymb\">θ</span>'<sup>2</sup> = 2.(m.g.s/J).[cos(<span "
        "class=\"fntsymb\">θ</span>) - cos(<span class=\"fntsymb\">θ</span><sub>0</sub>)]<br>",
        "La force centrifuge passant par l'axe de rotation, F<sub>c</sub>, devient après substitution :<br>",
        "&nbsp;&nbsp;&nbsp;F<sub>c</sub> = 2.m.g.(m.s<sup>2</sup>/J).[cos(<span class=\"fntsymb\">θ</span>) - "
        "cos(<span class=\"fntsymb\">θ</span><sub>0</sub>)]<br>",
        "Avec le coefficient de forme c = m.s<sup>2</sup>/J = m.s<sup>2</sup>/(J<sub>s</sub> + m.s<sup>2</sup>) :<br>",
        "&nbsp;&nbsp;&nbsp;F<sub>c</sub> = 2.m.g.c.[cos(<span class=\"fntsymb\">θ</span>) - cos(<span "
        "class=\"fntsymb\">θ</span><sub>0</sub>)]<br>",
        "On y ajoute le poids projeté sur l'axe radial :<br>",
        "&nbsp;&nbsp;&nbsp;F<sub>radial</sub> = F<sub>c</sub> + m.g.cos(<span class=\"fntsymb\">θ</span>)<br>",
        "d'où la force verticale :<br>",
        "&nbsp;&nbsp;&nbsp;F<sub>V</sub> = F<sub>radial</sub>.cos(<span class=\"fntsymb\">θ</span>)<br>",
        "et la force horizontale :<br>",
        "&nbsp;&nbsp;&nbsp;F<sub>H</sub> = F<sub>radial</sub>.sin(<span class=\"fntsymb\">θ</span>)<br>",
        "</p>",
    };
    QString s;
    for (const char *l : lignes)
        s += QString::fromUtf8(l) + CRLF;
    return s;
}

// Lists one wall profile with one row per point of profile; texte, the profile's source text, is
// used only to find the lines that did not read.
void ListerProfil(const QString &which, const TAryPtsParoi &profile, const QString &texte)
{
    NouvelleTable(0, QStringLiteral("00 D12 D22 D22 G44"));
    // which completes the word: "ex" gives "Définition des points de la paroi extérieure (m)".
    LigneTexte(QStringLiteral("Définition des points de la paroi ") + which + QStringLiteral("térieure (m)"));
    EnTeteColonnes(QStringLiteral("index\trayon\tniveau\tcommentaire"));
    // A TAB would open a cell the table has no column for, and what follows
    // it would be lost: a text typed by the user keeps it as a blank.
    const auto enCellule = [](const QString &s) { return EnTexte(s).replace(u'\t', u' '); };
    // Each point goes with the line it was read from only when the points
    // are those of this text.
    const std::vector<TLigneProfil> lignes =
        LireProfil(texte) == profile ? LignesProfil(texte) : std::vector<TLigneProfil>();
    int numero = 0;
    for (size_t k = 0; k < profile.size(); ++k) {
        // When lignes is empty because texte no longer gives these points, every point is listed
        // as it stands.
        if (k < lignes.size() && !lignes[k].lisible) {
            // No point: the reader made one of zeros, which computes
            // nothing (the data are refused for it) and must not show as one.
            LigneColonnes(
                QStringLiteral("—\t—\t—\t") +
                enCellule(QStringLiteral("ligne %1 illisible : « %2 »").arg(lignes[k].numero).arg(lignes[k].texte)));
            continue;
        }
        const TPtParoi &p = profile[k];
        // %2d pads the index to two places; the radius and the level show three decimals.
        LigneColonnes(Format(QStringLiteral("%2d\t%.3f\t%.3f\t%s"), {++numero, p.ray, p.niv, enCellule(p.comm)}));
    }
    Listeur().Afficher();
}

// Builds the full note into WB from a mark, the data and whether they passed their last check;
// afficherMethode adds the method before the results.
void AfficherNdC(PageWeb &WB, const QString &repere, const TData &D, bool donneesValides, bool afficherMethode)
{
    NouvelleTable(0, QStringLiteral("00 G70 D30"));
    // The output goes to WB as HTML; it is set after the first NouvelleTable and before anything
    // is written.
    Listeur().DefinirDestSorties(&WB, nullptr, ModeHtml, false, false);
    Titre1(EnTexte(repere));
    Listeur().Afficher();

    NouvelleTable(0, QString());
    Titre2(QStringLiteral("DONNEES"));
    Listeur().Afficher();

    NouvelleTable(0, QString());
    LigneTexte(QStringLiteral("Données générales"));
    // The input lines use the same decimals as the field patterns in entrees.h, so the note shows
    // what the form shows.
    LigneColonnes(Ligne("  Niveau de l'axe de rotation \t %.3f m", D.ZAxeRot));
    LigneColonnes(Ligne("  Masse du joug \t %.0f kg", D.MasseJoug));
    LigneColonnes(Ligne("  Niveau du Centre de Gravité du joug \t %.3f m", D.ZJoug));
    LigneColonnes(Ligne("  Masse du battant \t %.0f kg", D.MasseBattant));
    LigneColonnes(Ligne("  Masse volumique de l'alliage de la talmir \t %.0f kg/m3", D.MasseVolAlliage));
    LigneColonnes(Ligne("  Angle de balancement par rapport à la verticale \t %.0f deg", D.AngleBalancementDeg));
    // Data refused at their last check have no computed mass of their own:
    // what the results hold then belongs to other data, or to none. The line
    // says that nothing was computed; "NAN" would be a computed value.
    if (donneesValides)
        LigneColonnes(
            Ligne("  Masse calculée de la talmir seule (kg)\t%.0f", D.MasseTotale - D.MasseBattant - D.MasseJoug));
    else
        LigneColonnes(QStringLiteral("  Masse calculée de la talmir seule (kg)\t") + NonCalcule);
    Listeur().Afficher();

    // The profiles are listed whether or not the data are valid, so a refused note still shows
    // which lines did not read.
    ListerProfil(QStringLiteral("ex"), D.GeomExt, D.GeomExtTxt);
    ListerProfil(QStringLiteral("in"), D.GeomInt, D.GeomIntTxt);

    // For refused data, the note ends after the profiles, with no method and no results.
    if (!donneesValides)
        return;

    if (afficherMethode) {
        NouvelleTable(0, QString());
        Titre2(QStringLiteral("Méthode de calcul"));
        LigneTexte(TexteMethode());
        Listeur().Afficher();
    }

    NouvelleTable(0, QStringLiteral("00 G70 D30"));
    Titre2(QStringLiteral("RESULTATS"));
    Listeur().Afficher();

    // The diameter is twice the absolute radius of the first outer point, or NaN when there is
    // none: a first radius of -0.45 gives 0.900.
    const double diametre =
        D.GeomExt.empty() ? std::numeric_limits<double>::quiet_NaN() : 2.0 * std::fabs(D.GeomExt.front().ray);
    NouvelleTable(0, QString());
    LigneColonnes(Ligne("Diamètre de la talmir (m)\t%.3f", diametre));
    // MasseTotale holds the bell, the clapper and the yoke together: with 1000 kg in all and a
    // MasseJoug of 150, this line shows 850.
    LigneColonnes(Ligne("Masse de la talmir+battant (kg)\t%.0f", D.MasseTotale - D.MasseJoug));
    LigneColonnes(Ligne("Masse totale talmir+joug (kg)\t%.0f", D.MasseTotale));
    LigneColonnes(Ligne("Niveau du Centre de Gravité (m)\t%.3f", D.ZCdG));
    LigneColonnes(Ligne("Distance CdG / Axe de Rotation (s) (m)\t%.3f", D.DistAxeRotCdg_S));
    LigneColonnes(Ligne("Moment d'inertie par rapport au centre de gravité (J) (kg.m²)\t%.0f", D.MomentInertieJcdg));
    LigneColonnes(
        Ligne("Moment d'inertie par rapport au centre de rotation (J+Ms²) (kg.m²)\t%.0f", D.MomentInertieJrot));
    LigneColonnes(Ligne("Coefficient de forme (c)\t%.3f", D.CoefDeForme_C));
    LigneColonnes(Ligne("Période pour l'angle de balancement (s)\t%.2f", D.Periode));
    LigneColonnes(Ligne("Fréquence correspondante (s<SUP>-1</SUP>)\t%.2f", D.Frequence));
    // The efforts are divided by 10 for their daN label: an EffVMax of 12000 shows as 1200.
    LigneColonnes(Ligne("Force verticale maximale (daN)\t%.0f", D.EffVMax / 10));
    LigneColonnes(Ligne("Angle correspondant (deg)\t%.0f", D.AngVMaxDeg));
    LigneColonnes(Ligne("Force horizontale maximale (daN)\t%.0f", D.EffHMax / 10));
    LigneColonnes(Ligne("Angle correspondant (deg)\t%.0f", D.AngHMaxDeg));
    LigneColonnes(Ligne("Force verticale correspondante (daN)\t%.0f", D.EffVHMax / 10));
    Listeur().Afficher();
}

// Lists a calculation's note from its mark, its data and its validation flag.
void AfficherNdC(PageWeb &WB, const TDonneesAppli &DA, bool afficherMethode)
{
    AfficherNdC(WB, DA.Repere, DA.Data, DA.DonneesValides, afficherMethode);
}
