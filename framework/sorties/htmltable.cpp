/*
 * Builds the HTML markup of listing tables through one shared THtmlTable reached by TblHtml.
 * DebutTable clears the previous rows and sets up the header: the TABLE tag plus a COLGROUP built
 * from a column list such as "G70 D30". Each row is assembled in Flig by DebutLigne and Cellule
 * calls, then FinLigne appends it to lignesHtml and counts it for odd/even striping. FinTable
 * joins header, rows and the closing tag. LigneHtml turns each listing line kind into one row
 * shape (one spanning cell, one cell per column, an image, two cells, or explicit spans),
 * splitting TAB-separated text into cells.
 */
#include "htmltable.h"

#include "framework/sorties/colonnes.h"
#include "framework/sorties/styleligne.h"
#include "utility/balises.h"
#include "utility/lecteurs.h"
#include "utility/listechamps.h"
#include "utility/nombres.h"

#include <algorithm>
#include <cstdint>

namespace {

// name="value" followed by one space.
QString Attribut(const QString &nom, const QString &valeur)
{
    return nom + QStringLiteral("=\"") + valeur + QStringLiteral("\" ");
}

QString AvecClasse(const QString &nomclasse, const QString &params)
{
    // An empty class name adds no class attribute; when one is given it comes before the caller's
    // parameters.
    return nomclasse.isEmpty() ? params : Attribut(QStringLiteral("class"), nomclasse) + params;
}

// The same written straight at the end of a row being built: name="value"
// and one space; a whole number as "%d" writes it.
void AjouterAttribut(QString &s, QLatin1StringView nom, QStringView valeur)
{
    s.append(nom).append(QLatin1String("=\"")).append(valeur).append(QLatin1String("\" "));
}

void AjouterEntier(QString &s, int64_t v)
{
    // Holds the 20 decimal digits of the largest 64-bit magnitude with room to spare.
    char chiffres[24];
    int n = 0;
    // The magnitude is taken in unsigned arithmetic, so the most negative int64_t gives
    // 9223372036854775808 with no signed overflow.
    uint64_t m = v < 0 ? uint64_t(0) - uint64_t(v) : uint64_t(v);
    // Digits are produced least significant first and written back in reverse, and the do-while
    // writes "0" for zero. For example -305 stores '5','0','3' and appends "-305".
    do {
        chiffres[n++] = static_cast<char>('0' + m % 10);
        m /= 10;
    } while (m != 0);
    if (v < 0)
        s.append(QLatin1Char('-'));
    while (n > 0)
        s.append(QLatin1Char(chiffres[--n]));
}

// With pourcent the sign goes inside the quotes: 30 gives width="30%" followed by a space.
void AjouterAttributEntier(QString &s, QLatin1StringView nom, int64_t v, bool pourcent)
{
    s.append(nom).append(QLatin1String("=\""));
    AjouterEntier(s, v);
    if (pourcent)
        s.append(QLatin1Char('%'));
    s.append(QLatin1String("\" "));
}

QString NomAlignement(int GCD1)
{
    // Values 1, 2 and 3 map to left, center and right; any other value gives the empty text.
    switch (GCD1) {
    case 1:
        return QStringLiteral("left");
    case 2:
        return QStringLiteral("center");
    case 3:
        return QStringLiteral("right");
    default:
        return QString();
    }
}

bool EstBlanc(QStringView s)
{
    return SansBlancs(s).isEmpty();
}

// Field i (from 0) of a TAB-separated text, as LireTab takes them one after
// the other: the empty text past the last one.
class ChampsTab
{
public:
    // An empty text is finished from the start, so every call returns the empty field.
    explicit ChampsTab(QStringView texte) : m_reste(texte), m_fini(texte.isEmpty()) {}
    QStringView Suivant()
    {
        if (m_fini)
            return {};
        // For "a\t\tb" the calls give "a", "", "b", then empty fields. A trailing TAB leaves
        // nothing to read, so it also ends the fields.
        const qsizetype p = m_reste.indexOf(TAB);
        if (p < 0) {
            m_fini = true;
            return m_reste;
        }
        const QStringView champ = m_reste.left(p);
        m_reste = m_reste.mid(p + 1);
        m_fini = m_reste.isEmpty();
        return champ;
    }

private:
    QStringView m_reste;
    bool m_fini;
};

// Columns of the format at IxCols, 0 when the table of formats is empty.
int NbColonnesFormat(int IxCols)
{
    const FormatColonnes *f = FormatColonnesIndex(IxCols);
    return f != nullptr ? f->NbColonnes() : 0;
}

void LigneUneCellule(THtmlTable &t, const QString &classe, const QString &texte)
{
    t.DebutLigne(classe, QString());
    // The single cell spans every column of the table's list. Position 0 writes no width, and
    // alignment 0 writes no align attribute.
    t.Cellule(classe, 1, t.NbCols(), 0, 1, QString(), texte, false);
    t.FinLigne();
}

void LigneDeColonnes(THtmlTable &t, const QString &classe, bool header, const QString &texte, int n)
{
    t.DebutLigne(classe, QString());
    ChampsTab champs(texte);
    // Cell i takes column i's alignment and width. Fields missing from the text become empty cells
    // written as &nbsp;, and fields past n are dropped.
    for (int i = 1; i <= n; ++i)
        t.Cellule(classe, 1, 1, t.Colonne(i).GCD1, i, QString(), champs.Suivant(), header);
    t.FinLigne();
}

void LigneImage(THtmlTable &t, const QString &texte, int largeur, int hauteur)
{
    // What LireTab takes off the front becomes the caption below the image; what it leaves in
    // source becomes the img src.
    QString source = texte;
    const QString legende = LireTab(source);
    const QString div = QStringLiteral("<div class=\"stylimg\" align=\"center\"><img src=\"") + source +
                        QStringLiteral("\" width=\"") + Format(QStringLiteral("%d"), {largeur}) +
                        QStringLiteral("\" height=\"") + Format(QStringLiteral("%d"), {hauteur}) +
                        QStringLiteral("\"> <br> ") + legende + QStringLiteral("</div>");
    t.DebutLigne(QString(), QString());
    // Position 0 keeps the sum of column widths off this cell.
    t.Cellule(QStringLiteral("stylimg"), 1, t.NbCols(), 0, 0, QString(), div, false);
    t.FinLigne();
}

void LigneDeuxCellules(THtmlTable &t, const QString &texte, int n)
{
    // Striping follows the rows already stored: with 3 rows stored LigOdd is true, so this row
    // gets stylcolodd.
    const QString classe = t.LigOdd() ? QStringLiteral("stylcolodd") : QStringLiteral("stylcol");
    QString reste = texte;
    const QString premier = LireTab(reste);
    t.DebutLigne(classe, QString());
    t.Cellule(classe, 1, 1, t.Colonne(1).GCD1, 1, QString(), premier, false);
    // The second cell covers columns 2 to n. With n = 4 it gets colspan 3 and the summed width of
    // columns 2 to 4. With n = 1 the span is 0, so no colspan is written and the width sums
    // nothing.
    t.Cellule(classe, 1, n - 1, t.Colonne(2).GCD1, 2, QString(), reste, false);
    t.FinLigne();
}

// A row whose first line gives its layout: "S class spans...", "T spans..."
// (header cells), "TA spans..." (header cells of marked-up text), or the spans.
void LigneAvecMiseEnPage(THtmlTable &t, const QString &texte, int n)
{
    QString cellules = texte;
    // The first line of the text is the layout; the remaining text holds the TAB-separated cells.
    QString miseEnPage = LireLigne(cellules);
    QString classe = QStringLiteral("stylcol");
    bool header = false;
    // For "S stylcolg 2 1" the class becomes stylcolg and "2 1" is left as the spans.
    if (miseEnPage.startsWith(u'S')) {
        miseEnPage = TrimLeft(miseEnPage.mid(1));
        classe = LireMot(miseEnPage);
    } else if (miseEnPage.startsWith(u'T')) {
        miseEnPage = miseEnPage.mid(1);
        header = true;
        classe = QStringLiteral("styltitcol");
        // "TA" converts the cells' marked-up text to HTML; a plain "T" passes it through
        // unchanged.
        if (miseEnPage.startsWith(u'A')) {
            miseEnPage = miseEnPage.mid(1);
            cellules = BalisesVersHtml(cellules);
        }
        miseEnPage = TrimLeft(miseEnPage);
    }
    t.DebutLigne(classe, QString());
    int i = 1;
    do {
        // A missing or unreadable span reads as 1 and anything below 1 is raised to 1, so once the
        // spans run out each further cell covers one column.
        const int span = std::max(1, TexteVersEntierDef(LireMot(miseEnPage), 1));
        t.Cellule(classe, 1, span, t.Colonne(i).GCD1, i, QString(), LireTab(cellules), header);
        // With n = 5 and spans "2 3": the first cell covers columns 1 and 2, then i = 3, and span
        // 3 exceeds 5 - 3, so the loop stops after two cells. At least one cell is written even
        // when n is 0.
        if (span > n - i) // the row is full (and i + span might not fit an int)
            break;
        i += span;
    } while (i <= n);
    t.FinLigne();
}

} // namespace

QString StyleHtmlListeurDefaut()
{
    static const char *const lignes[] = {
        "<style type=\"text/css\">",
        "* {font-family:Courier New; font-size: 8pt}",
        "th { }",
        "td { border: 1px solid black; }",
        ".styltit1 {font-family:Arial; font-size: 16pt; font-style: bold; text-align:center; }",
        ".styltit2 {font-family:Arial; font-size: 12pt; font-style: bold; text-align:center; }",
        ".styltit3 {font-style: bold italic; text-align:center; }",
        ".styllig {font-style: italic; text-align:left;}",
        ".stylligg {font-style: bold; text-align:left;}",
        ".stylliggi {font-style: bold italic; text-align:left;}",
        ".styltitcol {border: 1px solid black; font-style: bold; text-align:center;}",
        ".stylcolg { text-align:left }",
        ".stylcol {  }",
        ".stylcolodd { background:#FCFCFC;  }",
        ".stylimg { background:#FFFFFF; font-family: Arial; font-size: 16pt; font-style: bold; text-align:center;}",
        "table  {border-collapse:collapse; cellspacing:0; cellpadding:0; width: 95%}",
        "</style>",
    };
    // Built with its own line break: this runs during static initialisation,
    // where no other file's constant may be relied on.
    QString s;
    // Each line of the sheet ends with CR LF.
    for (const char *l : lignes)
        s += QString::fromUtf8(l) + QStringLiteral("\r\n");
    return s;
}

// Takes its value during static initialisation; replacing it afterwards affects only pages loaded
// later.
QString StyleHtmlListeur = StyleHtmlListeurDefaut();

QString PageHtmlListeur(const QString &style)
{
    // The body holds only a no-break space. Tables added later are inserted before its closing
    // tag.
    return QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
                          "\"http://www.w3.org/TR/html4/loose.dtd\">") +
           CRLF + QStringLiteral("<html>") + CRLF + style + CRLF + QStringLiteral("<body>&nbsp;</body>") + CRLF +
           QStringLiteral("</html>") + CRLF;
}

void THtmlTable::recommencer()
{
    // The room of the previous table is kept for the next one, unless it was
    // a very long one (a profile of thousands of points).
    if (lignesHtml.capacity() > 1024 * 1024)
        lignesHtml = QString();
    else
        lignesHtml.resize(0);
    // Resetting the count restarts striping, so the first row of each table is even.
    FLigLibre = 0;
}

void THtmlTable::DebutTable(const QString &nomclasse, const QString &params, const QString &colswpctbl, int nlig)
{
    const QString attributs = AvecClasse(nomclasse, params);
    LignesFixees = nlig > 0;
    recommencer();
    // With an empty column list no COLGROUP is written and NbCols still gives the previous table's
    // column count.
    EnTete = QStringLiteral("<TABLE ") + attributs + QStringLiteral(">") + CRLF + DefinirColonnes(colswpctbl);
}

void THtmlTable::DebutTable(int pclrg, int bordure, int espcell, int mrgcell, const QString &colswpctbl)
{
    LignesFixees = false;
    recommencer();
    const auto nombre = [](int v) { return Format(QStringLiteral("%d"), {v}); };
    // Gives for example <TABLE border="1" cellpadding="2" cellspacing="0" width="95%"> followed by
    // the column group.
    EnTete = QStringLiteral("<TABLE ") + Attribut(QStringLiteral("border"), nombre(bordure)) +
             Attribut(QStringLiteral("cellpadding"), nombre(mrgcell)) +
             Attribut(QStringLiteral("cellspacing"), nombre(espcell)) + QStringLiteral("width=\"") + nombre(pclrg) +
             QStringLiteral("%\">") + CRLF + DefinirColonnes(colswpctbl);
}

QString THtmlTable::DefinirColonnes(const QString &colswpctbl)
{
    if (colswpctbl.isEmpty())
        return QString();
    // A non-empty list replaces the previous table's columns entirely.
    Cols.clear();
    QString reste = colswpctbl;
    QString groupe = QStringLiteral("<COLGROUP>");
    while (!reste.isEmpty()) {
        QString jeton = LireMot(reste);
        if (jeton.isEmpty())
            continue;
        THtmlCol c;
        // A first letter G, C or D sets alignment 1, 2 or 3. Any other first character, a digit
        // included, falls back to centre. "G70" gives left and width 70 once its letter is
        // removed; "40" keeps its digit and gives centre, width 40.
        c.GCD1 = static_cast<int>(QStringLiteral("GCD").indexOf(jeton.at(0))) + 1;
        if (c.GCD1 == 0)
            c.GCD1 = 2;
        if (!jeton.at(0).isDigit())
            jeton.remove(0, 1);
        // An unreadable width defaults to 10, while a width of 0 ends the list and leaves later
        // tokens unread.
        c.wcolpc = TexteVersEntierDef(jeton, 10);
        if (c.wcolpc == 0)
            break;
        // Writes e.g. <COL width="70%" align="left">.
        groupe += QStringLiteral("<COL ") +
                  Attribut(QStringLiteral("width"), Format(QStringLiteral("%d%%"), {c.wcolpc})) +
                  QStringLiteral("align=\"") + NomAlignement(c.GCD1) + QStringLiteral("\">");
        Cols.push_back(c);
    }
    Fnbcols = static_cast<int>(Cols.size());
    return groupe + QStringLiteral("</COLGROUP>");
}

THtmlCol THtmlTable::Colonne(int i) const
{
    // Positions outside 1 to Cols.size() return a column of width 0 and alignment 0.
    if (i < 1 || i > static_cast<int>(Cols.size()))
        return THtmlCol{};
    return Cols[static_cast<size_t>(i - 1)];
}

void THtmlTable::DebutLigne(const QString &nomclasse, const QString &params)
{
    Flig.resize(0); // its room is kept for the next row
    Flig.append(QLatin1String("<TR "));
    if (!nomclasse.isEmpty())
        AjouterAttribut(Flig, QLatin1String("class"), nomclasse);
    // The caller's parameters are appended as given, after the class.
    Flig.append(params).append(QLatin1Char('>')).append(CRLF);
}

void THtmlTable::Cellule(const QString &nomclasse, int rowspan, int colspan, int GCD1, int pos1, const QString &params,
                         QStringView texte, bool header)
{
    // Only the columns of the list count (those past it have no width): a
    // huge span neither overflows nor walks billions of columns.
    int64_t largeur = 0;
    // With column widths 70 and 30, pos1 1 and colspan 2 sum to width="100%". A position of 0 or
    // less writes no width.
    if (pos1 >= 1) {
        const int64_t dernier = std::min<int64_t>(int64_t(pos1) + colspan - 1, int64_t(Cols.size()));
        for (int64_t i = pos1; i <= dernier; ++i)
            largeur += Cols[static_cast<size_t>(i - 1)].wcolpc;
    }
    // Written in place, in the order class, rowspan, colspan, width, align,
    // then the caller's parameters.
    const QLatin1StringView balise = header ? QLatin1String("TH") : QLatin1String("TD");
    Flig.append(QLatin1Char('<')).append(balise).append(QLatin1Char(' '));
    if (!nomclasse.isEmpty())
        AjouterAttribut(Flig, QLatin1String("class"), nomclasse);
    if (rowspan > 1)
        AjouterAttributEntier(Flig, QLatin1String("rowspan"), rowspan, false);
    if (colspan > 1)
        AjouterAttributEntier(Flig, QLatin1String("colspan"), colspan, false);
    if (largeur > 0)
        AjouterAttributEntier(Flig, QLatin1String("width"), largeur, true);
    if (GCD1 != 0)
        AjouterAttribut(Flig, QLatin1String("align"), NomAlignement(GCD1));
    Flig.append(params).append(QLatin1Char('>'));
    // A blank cell is given a no-break space instead of its text.
    if (EstBlanc(texte))
        Flig.append(QLatin1String("&nbsp;"));
    else
        Flig.append(texte);
    Flig.append(QLatin1String("</")).append(balise).append(QLatin1Char('>')).append(CRLF);
}

void THtmlTable::FinLigne()
{
    // Each row ends with a blank line, and the stored row count moves on for LigOdd.
    lignesHtml.append(Flig).append(QLatin1String("</TR>")).append(CRLF).append(CRLF);
    ++FLigLibre;
}

QString THtmlTable::FinTable() const
{
    QString table;
    // The 8 extra characters are those of "</TABLE>".
    table.reserve(EnTete.size() + lignesHtml.size() + 8);
    table.append(EnTete).append(lignesHtml).append(QLatin1String("</TABLE>"));
    return table;
}

THtmlTable &TblHtml()
{
    // Built on first use and shared by every caller, so building two tables at once would mix
    // their rows.
    static THtmlTable table;
    return table;
}

void DebutTableHtml(const QString &nomclasse, const QString &params, const QString &colswpctbl, int nlig)
{
    TblHtml().DebutTable(nomclasse, params, colswpctbl, nlig);
}

QString FinTableHtml()
{
    // An empty paragraph follows each table.
    return TblHtml().FinTable() + QStringLiteral("<p>&nbsp;</p>");
}

void LigneHtml(const QString &texte, int style, int IxCols, int largeur, int hauteur)
{
    THtmlTable &t = TblHtml();
    // Rows of column cells use the column format's count, not the table's column list; only the
    // full-width cells use NbCols.
    const int n = NbColonnesFormat(IxCols);
    QString s = texte;
    // An empty line becomes a plain text row holding a no-break space.
    if (style == LigVide) {
        style = LigTexte;
        s = QStringLiteral("&nbsp;");
    }
    // Blank text writes no row, so it leaves the striping unchanged.
    if (EstBlanc(s))
        return;
    switch (style) {
    case LigTitre1:
        LigneUneCellule(t, QStringLiteral("styltit1"), s);
        break;
    case LigTitre2:
        LigneUneCellule(t, QStringLiteral("styltit2"), s);
        break;
    case LigTitre3:
        LigneUneCellule(t, QStringLiteral("styltit3"), s);
        break;
    case LigEnTeteColonnes:
        LigneDeColonnes(t, QStringLiteral("styltitcol"), true, s, n);
        break;
    case LigColonnes:
        LigneDeColonnes(t, t.LigOdd() ? QStringLiteral("stylcolodd") : QStringLiteral("stylcol"), false, s, n);
        break;
    case LigTexte:
    case LigTexteSimple:
        LigneUneCellule(t, QStringLiteral("styllig"), s);
        break;
    case LigTexteGras:
        LigneUneCellule(t, QStringLiteral("stylligg"), s);
        break;
    case LigTexteGrasItalique:
        LigneUneCellule(t, QStringLiteral("stylliggi"), s);
        break;
    case LigColonnesSimple:
        LigneDeColonnes(t, QStringLiteral("stylcol"), false, s, n);
        break;
    case LigBalisee: {
        const QString html = BalisesVersHtml(s);
        // Marked-up text that contains a TAB is split into columns; otherwise it becomes one
        // left-aligned cell across the table.
        if (html.contains(TAB))
            LigneDeColonnes(t, QStringLiteral("stylcol"), false, html, n);
        else
            LigneUneCellule(t, QStringLiteral("stylcolg"), html);
        break;
    }
    case LigImage:
        LigneImage(t, s, largeur, hauteur);
        break;
    case LigDeuxCellules:
        LigneDeuxCellules(t, s, n);
        break;
    case LigMiseEnPage:
        LigneAvecMiseEnPage(t, s, n);
        break;
    // Kinds not listed, the generic kind among them, write nothing here.
    default:
        break;
    }
}

void LigneGenHtml(const QString &texte, int IxCols, const QString &NomStyleLigne, const QString &spancol,
                  const QString &prmslig, const QString &prmscell, bool header)
{
    (void)IxCols; // the spans follow the HTML column list
    THtmlTable &t = TblHtml();
    t.DebutLigne(NomStyleLigne, prmslig);
    QString spans = spancol;
    QString reste = texte;
    int i = 1;
    do {
        // Same walk as LigneAvecMiseEnPage, but bounded by the table's own column count, and every
        // cell receives prmscell.
        const int span = std::max(1, TexteVersEntierDef(LireMot(spans), 1));
        t.Cellule(NomStyleLigne, 1, span, t.Colonne(i).GCD1, i, prmscell, LireTab(reste), header);
        if (span > t.NbCols() - i) // the row is full (and i + span might not fit an int)
            break;
        i += span;
    } while (i <= t.NbCols());
    t.FinLigne();
}
