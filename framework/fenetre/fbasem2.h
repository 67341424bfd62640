#pragma once
// The framework's main window (one instance, FBaseM2). It holds the document
// manager DF, the settings store WR, the data-binding panel DC (on the tool
// bar), the data tab strip TC, the memo page and the host panel PnData into
// which the application docks its form (HooksAppli.AppliDebut). The open
// document is FichPb, made on New and Open and freed when it is closed; its
// calculations are the objects of the strip's tabs 1 to n.
//
// The window's code is split by concern: composition and start-up here
// (fbasem2.cpp), the document events (fbasem2docs.cpp), the menus and
// commands with the calculations (fbasem2commandes.cpp), the tab strip and
// its pop-up menu (fbasem2onglets.cpp).
#include "framework/fenetre/etatsfenetre.h"
#include "framework/fenetre/menusbase.h"

#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QGroupBox;
class QToolBar;
class TCalcul;
class TCanevasOnglet;
class TDataControl;
class TdcMemo;
class TdcTabControl;
class TDocFich;
class TFichPb;
class TObjetVivant;
class TWinRegFiche;
struct TEvtLecEcr;
struct TEvtNouveau;

class TFBaseM2 : public QMainWindow
{
    Q_OBJECT

public:
    explicit TFBaseM2(QWidget *parent = nullptr);
    ~TFBaseM2() override;

    // The product's settings on the components, the memo page, the help and
    // language menus, then the document manager's start with the program's
    // arguments (a document named there is opened).
    void DebutAppli();
    void DebutAppli(const QStringList &parametres);

    // The open document's file name without its folder; empty when none.
    QString NomDuFichier() const;

    // Computes the calculations in tab order: all of them (tout) or the
    // selected ones, validating each first (avecValidation: a calculation
    // that fails is marked invalid and not computed). A calculation that
    // raises is marked invalid, the others are computed all the same, and
    // the failures are shown once at the end.
    void CalculerLesResultats(bool tout, bool avecValidation);
    // True without a document, on the memo page or with no calculation tab;
    // else false as soon as a selected calculation fails its validation.
    bool ValiderLesDonnees();

    // Called when a document was closed, after the window has dropped it.
    std::function<void()> OnInit;
    // Called after the settings are stored at exit, when set.
    std::function<void()> OnRangeRegModule;

    // ---- Components
    TDocFich *DF = nullptr;
    TWinRegFiche *WR = nullptr;
    TDataControl *DC = nullptr;
    TdcTabControl *TC = nullptr;
    QToolBar *TBrEdit = nullptr;
    QWidget *PnTC = nullptr;
    QWidget *PnPgs = nullptr;
    QWidget *PnData = nullptr; // the host of the application's form
    QWidget *PnPG = nullptr;   // the memo page
    QGroupBox *GBmemo = nullptr;
    TdcMemo *MemoFich = nullptr;
    TMenusBase Menus;

    // What the window shows now (for its own refreshes and the tests).
    Panneau PanneauAffiche() const { return m_panneau; }

    // ---- Refreshes
    void MajEtat();
    // A document is open and modified, a value typed and not yet left
    // included (Save records it first): the one rule of the Save command.
    bool DocumentModifie() const;
    void MajTitre();
    void AfficherPanneau(Panneau p);
    void MajCalculs();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // The hints of the commands pass through the status bar; the note of a
    // failing automatic copy comes back when they go.
    bool event(QEvent *event) override;

private:
    // ---- Composition (fbasem2.cpp)
    void creerComposants();
    void relierComposants();
    void WRChargeReg();
    void WRRangeReg();

    // ---- Document events (fbasem2docs.cpp)
    void DFDebutAppli();
    void DFInit();
    void DFNouveau(TEvtNouveau &e);
    void DFLire(TEvtLecEcr &e);
    void DFEcrire(TEvtLecEcr &e);
    void DFMaj();
    void DCAfficher(TObjetVivant *pdata);
    void DCLireFiche(TObjetVivant *pdata);
    void DCDataChanged();
    void definirDocument(std::unique_ptr<TFichPb> document);
    void montrerAvertissements();

    // ---- Menus and commands (fbasem2commandes.cpp)
    void relierCommandes();
    void MiCalculClick();
    void MiQuitterClick();
    void MiAboutClick();
    void MiIndexAideClick();
    void MIoptionsClick();
    void MIproprietesClick();
    void AcFichNvExecute();
    void AcFichOuvExecute();
    void AcFichEnrExecute();
    void AcFichEnrSousExecute();
    void AcFichFermExecute();

    // ---- Tab strip and its pop-up (fbasem2onglets.cpp)
    void relierOnglets();
    void TCDrawTab(int ix, TCanevasOnglet &cv, bool &peindreFond);
    void TCChange();
    void TCChangeSel();
    void TCSelectTab(int ix, bool &canSelect);
    // Before the pop-up opens: records the edit in progress (false when it
    // does not read: the pop-up stays closed) and sets its items' states.
    bool PPmTabPopup();
    void MITbCouperCopierClick(bool couper);
    void MITbCollerAvantClick();
    void MITbCollerEnFinClick();
    void MiTbDupliquerEnFinClick();
    void MITbSupprimerClick();
    void MITbAjouterClick();
    void MITbInsererClick();
    void MITbRenommerClick();
    void MIEnregistrerOngletCommeDefautClick();
    // After a tab command: the calculation lists, then the strip repainted.
    // Each command first records the edit in progress, whichever way it was
    // chosen; one that does not read stops it (the user is told why).
    void apresCommandeOnglets();

    std::unique_ptr<TFichPb> m_fichPb;
    Panneau m_panneau = Panneau::Aucun;
    bool m_fermetureAcceptee = false;
    // What the status bar says when no hint is shown: empty, or the note of
    // a failing automatic copy.
    QString m_noteEtat;
};

// The main window, null until it exists.
extern TFBaseM2 *FBaseM2;
// The open document, null when none is open.
extern TFichPb *FichPb;
