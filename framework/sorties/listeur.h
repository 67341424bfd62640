#pragma once
// The listing writer: a listing is collected as typed lines (titles, column
// headers, data rows, text lines), then rendered at once into the chosen
// destination; in this program one HTML table appended to a page.
#include <QPointer>
#include <QTextDocument>
#include <QString>
#include <memory>
#include <vector>

#include "framework/sorties/pageweb.h"
#include "framework/sorties/styleligne.h"

// Output modes.
enum ModeSortie : int
{
    ModeAucun = 0,
    ModeHtml = 1,     // one HTML table appended to the destination page
    ModeRichEdit = 2, // formatted text appended to a rich-text document
    ModePressePapiers = 3,
    ModeTexte = 5, // plain text kept in SortieTexte
};

struct TLigneListage
{
    int StyleLig = 0;
    QString ParamsLigneGen; // kind 14: NomStyleLigne, spancol, prmslig, prmscell, header (T/F), TAB-joined
    QString TexteLigne;     // columns separated by TAB
};

class TListeur
{
public:
    // Starts a new listing on the column format at index IxCols0; the table
    // class number is the format's, or StyleTable25_50_75_95 when it is 0.
    void Init(int IxCols0, int StyleTable25_50_75_95);
    void AjouterLigne(int style, const QString &ligneseptabs);
    void AjouterLigneGen(const QString &ligneseptabs, const QString &NomStyleLigne, const QString &spancol,
                         const QString &prmslig, const QString &prmscell, bool header);
    // Chooses the destination; a page given is loaded at once with an empty
    // listing page carrying StyleHtmlListeur (whatever it showed is gone).
    // RE is the rich-text document of mode 2 (a QTextEdit's document()).
    void DefinirDestSorties(PageWeb *WB, QTextDocument *RE, int mode, bool push, bool autopop);
    void PopSorties();
    // Renders every collected line by the output mode; the lines are kept.
    void Afficher();

    int NbLignes() const { return static_cast<int>(FLignes.size()); }
    const TLigneListage &Ligne(int i) const { return FLignes.at(static_cast<size_t>(i)); }
    int StyleTable() const { return FStyleTable; }
    int Mode() const { return FDestMode; }
    PageWeb *Page() const { return FDestWB; }
    QTextDocument *RichEdit() const { return FDestREd; }

    QString SortieTexte;

private:
    struct Destination
    {
        QPointer<PageWeb> WB;
        QPointer<QTextDocument> RE;
        int mode = 0;
        bool autopop = false;
    };
    QString TexteBrut() const;
    void AfficherHtml();
    void AfficherRichEdit();

    int FIxCols0 = 0;
    std::vector<TLigneListage> FLignes;
    QPointer<PageWeb> FDestWB; // not owned; a page destroyed meanwhile is simply gone
    QPointer<QTextDocument> FDestREd;
    int FDestMode = ModeAucun;
    std::vector<Destination> FDestPush;
    bool FDestAutoPop = false;
    int FStyleTable = 95;
};

// The one listing writer of the program.
TListeur &Listeur();

// Replaces the column formats with specs when it is not empty, then starts a
// listing on format iCols.
void NouvelleTable(int iCols, const QString &specs);
void Titre1(const QString &t);
void Titre2(const QString &t);
void EnTeteColonnes(const QString &t);
void LigneColonnes(const QString &t);
void LigneTexte(const QString &t);
