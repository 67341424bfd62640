/*
 * Collects the lines of a listing in the shared TListeur and renders them all at once into the
 * destination chosen by DefinirDestSorties. Each line keeps its kind and TAB-separated text;
 * generic lines also carry their row parameters TAB-joined, which are unpacked only at HTML
 * rendering. Afficher dispatches on the mode: the HTML table goes through TblHtml into the page,
 * rich text goes through a cursor at the document's end, and clipboard and plain-text modes get
 * CRLF text. Destinations may be pushed and popped, and with autopop the previous one comes back
 * after each Afficher. Init clears the lines, so it starts each listing.
 */
#include "listeur.h"

#include "framework/sorties/balisesrichedit.h"
#include "framework/sorties/colonnes.h"
#include "framework/sorties/htmltable.h"
#include "utility/balises.h"
#include "utility/lecteurs.h"
#include "utility/listechamps.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTextCursor>

void TListeur::Init(int IxCols0, int StyleTable25_50_75_95)
{
    // With no format at IxCols0 the previous table style is kept. A format with numeroTable 0 and
    // the default 95 yields table class "table95".
    if (const FormatColonnes *f = FormatColonnesIndex(IxCols0))
        FStyleTable = f->numeroTable != 0 ? f->numeroTable : StyleTable25_50_75_95;
    FIxCols0 = IxCols0;
    FLignes.clear();
}

void TListeur::AjouterLigne(int style, const QString &ligneseptabs)
{
    FLignes.push_back(TLigneListage{style, QString(), ligneseptabs});
}

void TListeur::AjouterLigneGen(const QString &ligneseptabs, const QString &NomStyleLigne, const QString &spancol,
                               const QString &prmslig, const QString &prmscell, bool header)
{
    // For "stylcol", "2 1", "", "" and true this stores "stylcol\t2 1\t\t\tT". A field containing
    // a TAB would shift the fields read back in AfficherHtml.
    const QString params =
        QStringList{NomStyleLigne, spancol, prmslig, prmscell, header ? QStringLiteral("T") : QStringLiteral("F")}.join(
            TAB);
    FLignes.push_back(TLigneListage{LigGenerique, params, ligneseptabs});
}

void TListeur::DefinirDestSorties(PageWeb *WB, QTextDocument *RE, int mode, bool push, bool autopop)
{
    // The current destination is saved only when push is set; otherwise it is simply overwritten.
    if (push)
        FDestPush.push_back(Destination{FDestWB, FDestREd, FDestMode, FDestAutoPop});
    FDestWB = WB;
    // Loading the listing page replaces whatever the page held.
    if (WB != nullptr)
        InitialiserWB(*WB, StyleHtmlListeur);
    FDestREd = RE;
    FDestMode = mode;
    FDestAutoPop = autopop;
}

void TListeur::PopSorties()
{
    // Popping an empty stack leaves the current destination as it is.
    if (FDestPush.empty())
        return;
    const Destination d = FDestPush.back();
    FDestPush.pop_back();
    FDestWB = d.WB;
    FDestREd = d.RE;
    FDestMode = d.mode;
    FDestAutoPop = d.autopop;
}

QString TListeur::TexteBrut() const
{
    QString s;
    // The clipboard gets the raw text, TABs and markup included.
    for (const TLigneListage &l : FLignes)
        s += l.TexteLigne + CRLF;
    return s;
}

void TListeur::AfficherHtml()
{
    const FormatColonnes *f = FormatColonnesIndex(FIxCols0);
    // With no column format at all the table simply has no column list.
    const QString colonnes = f != nullptr ? f->texteColonnes : QString();
    DebutTableHtml(QStringLiteral("table") + QString::number(FStyleTable), QString(), colonnes, NbLignes());
    for (const TLigneListage &l : FLignes) {
        if (l.StyleLig == LigGenerique) {
            // The parameters are read back in the order AjouterLigneGen joined them, the last one
            // being the T/F header flag.
            QString p = l.ParamsLigneGen;
            const QString nom = LireTab(p);
            const QString spancol = LireTab(p);
            const QString prmslig = LireTab(p);
            const QString prmscell = LireTab(p);
            const bool header = LireTabBool(p);
            LigneGenHtml(l.TexteLigne, FIxCols0, nom, spancol, prmslig, prmscell, header);
        } else {
            LigneHtml(l.TexteLigne, l.StyleLig, FIxCols0, 0, 0);
        }
    }
    const QString html = FinTableHtml();
    // When the page has been destroyed the rendered table is dropped, though TblHtml still holds
    // its rows.
    if (FDestWB != nullptr)
        AjouterHtmlWB(*FDestWB, html);
}

namespace {

// The character formats of the rich-text output: three title sets and the body.
QTextCharFormat FormatCaracteres(int style, const QTextCharFormat &enVigueur)
{
    QTextCharFormat f;
    // Every kind that sets a font resets italic and chooses bold or normal weight, so no attribute
    // carries over from the previous line.
    const auto police = [&f](const QString &famille, int points, bool gras) {
        f.setFontFamilies({famille});
        f.setFontPointSize(points);
        f.setFontWeight(gras ? QFont::Bold : QFont::Normal);
        f.setFontItalic(false);
    };
    switch (style) {
    case LigTitre1:
        police(QStringLiteral("Arial"), 16, true);
        break;
    case LigTitre2:
        police(QStringLiteral("Arial"), 12, true);
        break;
    case LigTitre3:
    case LigEnTeteColonnes:
        police(QStringLiteral("Courier New"), 10, true);
        break;
    case LigColonnes:
    case LigTexte:
    case LigTexteSimple:
    case LigBalisee:
        police(QStringLiteral("Courier New"), 8, false);
        break;
    case LigTexteGras:
        police(QStringLiteral("Courier New"), 8, true);
        break;
    case LigTexteGrasItalique:
        police(QStringLiteral("Courier New"), 8, true);
        f.setFontItalic(true);
        break;
    case LigColonnesSimple:
        police(QStringLiteral("Symbol"), 8, false);
        break;
    // Other kinds keep the cursor's current format.
    default:
        return enVigueur;
    }
    return f;
}

} // namespace

void TListeur::AfficherRichEdit()
{
    if (FDestREd == nullptr)
        return;
    QTextCursor curseur(FDestREd);
    curseur.movePosition(QTextCursor::End);
    for (const TLigneListage &l : FLignes) {
        QString t = l.TexteLigne;
        // Header and data column lines are laid out by FormaterLigneColonnes with the listing's
        // column format.
        if (l.StyleLig == LigEnTeteColonnes || l.StyleLig == LigColonnes)
            t = FormaterLigneColonnes(t, l.StyleLig == LigEnTeteColonnes, FIxCols0);
        curseur.setCharFormat(FormatCaracteres(l.StyleLig, curseur.charFormat()));
        // Marked-up lines go through BalisesVersRichEdit. The others have CR LF turned into line
        // feeds and end with one, so each line is its own paragraph.
        if (l.StyleLig == LigBalisee)
            BalisesVersRichEdit(curseur, t + CRLF, true);
        else
            curseur.insertText(QString(t).replace(CRLF, QStringLiteral("\n")) + QLatin1Char('\n'));
    }
}

void TListeur::Afficher()
{
    switch (FDestMode) {
    case ModeHtml:
        AfficherHtml();
        break;
    case ModeRichEdit:
        AfficherRichEdit();
        break;
    case ModePressePapiers:
        QGuiApplication::clipboard()->setText(TexteBrut());
        break;
    case ModeTexte:
        // SortieTexte is rebuilt on each call, with markup removed by BalisesVersTexte.
        SortieTexte.clear();
        for (const TLigneListage &l : FLignes) {
            QString t = BalisesVersTexte(l.TexteLigne);
            if (l.StyleLig == LigEnTeteColonnes || l.StyleLig == LigColonnes)
                t = FormaterLigneColonnes(t, l.StyleLig == LigEnTeteColonnes, FIxCols0);
            SortieTexte += t + CRLF;
        }
        break;
    default:
        break;
    }
    // After any mode, the pushed destination comes back when autopop was requested.
    if (FDestAutoPop)
        PopSorties();
}

TListeur &Listeur()
{
    // One instance, built on first use, holds every listing of the program.
    static TListeur listeur;
    return listeur;
}

void NouvelleTable(int iCols, const QString &specs)
{
    // Empty specs keep the current column formats; the listing then starts with table style 95 as
    // the fallback.
    if (!specs.isEmpty())
        DefinirColonnesListage(specs);
    Listeur().Init(iCols, 95);
}

void Titre1(const QString &t)
{
    Listeur().AjouterLigne(LigTitre1, t);
}
void Titre2(const QString &t)
{
    Listeur().AjouterLigne(LigTitre2, t);
}
void EnTeteColonnes(const QString &t)
{
    Listeur().AjouterLigne(LigEnTeteColonnes, t);
}
void LigneColonnes(const QString &t)
{
    Listeur().AjouterLigne(LigColonnes, t);
}
void LigneTexte(const QString &t)
{
    Listeur().AjouterLigne(LigTexte, t);
}
