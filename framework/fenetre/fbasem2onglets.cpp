// The main window's handlers of the data tab strip and its pop-up menu.
#include "framework/fenetre/fbasem2.h"

#include "framework/documents/fichpb.h"
#include "framework/fenetre/hooksappli.h"
#include "framework/onglets/dctabcontrol.h"
#include "framework/saisie/datacontrol.h"

#include <QAction>
#include <QMenu>

// Connects the tab strip's callbacks and its pop-up menu to the window, and handles the strip's
// events. Before a selection moves or a tab command runs, the handlers record the edit in progress
// through EnregistrerTousChangements; if that text does not read, the action is refused. A
// selection change picks the page to show, rebuilds the document's list of selected calculations,
// refreshes the state and redisplays the tabs. The paste, duplicate, delete, add, insert and
// rename commands end with apresCommandeOnglets, which rebuilds that list and repaints the strip.
void TFBaseM2::relierOnglets()
{
    // The strip makes every new tab's object as a TCalcul, so a tab created by the strip always
    // holds a calculation.
    TC->OndcGetNouvelObjet = [] { return std::unique_ptr<TObjTab>(std::make_unique<TCalcul>()); };
    TC->OnDrawTab = [this](int ix, TCanevasOnglet &cv, bool &peindreFond) { TCDrawTab(ix, cv, peindreFond); };
    TC->OnChange = [this] { TCChange(); };
    TC->OnChangeSel = [this] { TCChangeSel(); };
    TC->OnSelectTab = [this](int ix, bool &canSelect) { TCSelectTab(ix, canSelect); };

    TC->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(TC, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        // The menu opens at the click point mapped to screen coordinates, and only when
        // PPmTabPopup agrees to open it.
        if (PPmTabPopup())
            Menus.PPmTab->exec(TC->mapToGlobal(p));
    });
    connect(Menus.MITbCouper, &QAction::triggered, this, [this] { MITbCouperCopierClick(true); });
    connect(Menus.MITbCopier, &QAction::triggered, this, [this] { MITbCouperCopierClick(false); });
    connect(Menus.MITbCollerAvant, &QAction::triggered, this, [this] { MITbCollerAvantClick(); });
    connect(Menus.MITbCollerEnFin, &QAction::triggered, this, [this] { MITbCollerEnFinClick(); });
    connect(Menus.MiTbDupliquerEnFin, &QAction::triggered, this, [this] { MiTbDupliquerEnFinClick(); });
    connect(Menus.MITbSupprimer, &QAction::triggered, this, [this] { MITbSupprimerClick(); });
    connect(Menus.MITbAjouter, &QAction::triggered, this, [this] { MITbAjouterClick(); });
    connect(Menus.MITbInserer, &QAction::triggered, this, [this] { MITbInsererClick(); });
    connect(Menus.MITbRenommer, &QAction::triggered, this, [this] { MITbRenommerClick(); });
    connect(Menus.MIEnregistrerOngletCommeDefaut, &QAction::triggered, this,
            [this] { MIEnregistrerOngletCommeDefautClick(); });
}

void TFBaseM2::TCDrawTab(int ix, TCanevasOnglet &cv, bool &peindreFond)
{
    (void)peindreFond; // the strip's own background
    // Index 0 is the memo page. It keeps the strip's default drawing, as does any tab whose object
    // is not a calculation.
    if (ix <= 0)
        return;
    auto *c = dynamic_cast<TCalcul *>(TC->ObjetTab(ix));
    if (!c)
        return;
    // Only -1 and 1 get a colour of their own; any other state draws black.
    switch (c->EtatCalcul()) {
    case -1: // input refused
        cv.couleurTexte = QColor(0xFF, 0x00, 0x00);
        break;
    case 1: // computed
        cv.couleurTexte = QColor(0x00, 0x80, 0x00);
        break;
    default: // not computed
        cv.couleurTexte = QColor(0x00, 0x00, 0x00);
        break;
    }
}

void TFBaseM2::TCChange()
{
    // A tab given a new name, added, removed or moved changes the document.
    if (FichPb)
        FichPb->CalCRCTabs(TC->TCtoStr(false));
    MajEtat();
    DC->Afficher();
}

void TFBaseM2::TCChangeSel()
{
    int premier = -1, nombre = 0;
    bool contigue = false;
    TC->InfoSelection(premier, nombre, contigue);
    // An empty selection passes -1 instead of a first index that may no longer apply.
    AfficherPanneau(PanneauSelonSelection(nombre > 0 ? premier : -1));
    // CalculsSel is rebuilt before MajEtat and the display, so both see the new selection.
    MajCalculs();
    MajEtat();
    DC->Afficher();
}

void TFBaseM2::TCSelectTab(int ix, bool &canSelect)
{
    (void)ix;
    // The edit in progress is recorded before the selection moves; one that
    // does not read keeps the selection where it is.
    if (!EnregistrerTousChangements())
        canSelect = false;
}

bool TFBaseM2::PPmTabPopup()
{
    // A text being typed that does not read keeps the menu closed (the user
    // is told why): its commands would take the selection elsewhere.
    if (!EnregistrerTousChangements())
        return false;
    int premier = -1, nombre = 0;
    bool contigue = false;
    TC->InfoSelection(premier, nombre, contigue);
    // The items' states come from the first selected index, the selection count and what the strip
    // holds to paste. For example, with nothing selected, only the items those rules allow stay
    // enabled.
    const EtatsMenuOnglets e = EtatsOnglets(premier, nombre, TC->TabsAColler());
    Menus.MITbCouper->setEnabled(e.couper);
    Menus.MITbCopier->setEnabled(e.copier);
    Menus.MITbCollerAvant->setEnabled(e.collerAvant);
    Menus.MITbCollerEnFin->setEnabled(e.collerEnFin);
    Menus.MiTbDupliquerEnFin->setEnabled(e.dupliquerEnFin);
    Menus.MITbSupprimer->setEnabled(e.supprimer);
    Menus.MITbAjouter->setEnabled(e.ajouter);
    Menus.MITbInserer->setEnabled(e.inserer);
    Menus.MITbRenommer->setEnabled(e.renommer);
    Menus.MIEnregistrerOngletCommeDefaut->setEnabled(e.enregistrerDefaut);
    return true;
}

void TFBaseM2::apresCommandeOnglets()
{
    MajCalculs();
    TC->update();
}

void TFBaseM2::MITbCouperCopierClick(bool couper)
{
    if (!EnregistrerTousChangements())
        return;
    if (couper)
        TC->CouperTab();
    else
        TC->CopierTab();
}

void TFBaseM2::MITbCollerAvantClick()
{
    if (!EnregistrerTousChangements())
        return;
    TC->CollerAvant();
    apresCommandeOnglets();
}

void TFBaseM2::MITbCollerEnFinClick()
{
    if (!EnregistrerTousChangements())
        return;
    TC->CollerEnFin();
    apresCommandeOnglets();
}

void TFBaseM2::MiTbDupliquerEnFinClick()
{
    if (!EnregistrerTousChangements())
        return;
    TC->DupliquerEnFin();
    apresCommandeOnglets();
}

void TFBaseM2::MITbSupprimerClick()
{
    if (!EnregistrerTousChangements())
        return;
    TC->Supprimer();
    apresCommandeOnglets();
}

void TFBaseM2::MITbAjouterClick()
{
    if (!EnregistrerTousChangements())
        return;
    // The flag alone separates Add (true) from Insert (false) in the strip's single Ajouter call.
    TC->Ajouter(true);
    apresCommandeOnglets();
}

void TFBaseM2::MITbInsererClick()
{
    if (!EnregistrerTousChangements())
        return;
    TC->Ajouter(false);
    apresCommandeOnglets();
}

void TFBaseM2::MITbRenommerClick()
{
    if (!EnregistrerTousChangements())
        return;
    TC->Renommer();
    apresCommandeOnglets();
}

void TFBaseM2::MIEnregistrerOngletCommeDefautClick()
{
    if (!EnregistrerTousChangements())
        return;
    // The memo page is left out of the selection. Exactly one calculation must then remain and the
    // hook must be set, otherwise nothing is stored; with two tabs selected, for example, the
    // command does nothing.
    const QList<TObjTab *> sel = TC->ExclurePG(TC->ObjTabsSel());
    if (sel.size() != 1 || !HooksAppli.AppliEnregistrerOngletDefaut)
        return;
    if (auto *c = dynamic_cast<TCalcul *>(sel.first()))
        HooksAppli.AppliEnregistrerOngletDefaut(c->DAP());
}
