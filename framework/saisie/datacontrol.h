#pragma once
// The data-binding panel: binds data objects to the bound controls of a form
// (framework/saisie/dcgenedit.h, framework/saisie/dcmemo.h). The objects are opaque to it:
// it hands them one at a time to its owner's display handler (OnAfficher),
// which fills the controls, and read handler (OnLireFiche), which reads them
// back. With the controls' relays it
// - displays the objects being edited at the next idle moment after a
//   request (a coalesced zero-delay timer), merging several objects into one
//   display: a field whose values differ shows the mixed state;
// - notices, when the keyboard focus moves within its window
//   (QApplication::focusChanged) and no modal window of the program stands
//   over it, that a bound control was changed, reads every edited object
//   back and records the previous values as one undo step; a command
//   (EnregistrerChangements) records the same way whatever window is the
//   active one;
//   a changed field whose text does not read as a value stops that: the user
//   is told, the text stays in the field and no object changes;
// - reads the controls back into the objects they show, those of the latest
//   display pass, even when the selection has moved on before the next
//   display: a control never writes one object's value into another;
// - keeps the undo and redo stacks and shows four small buttons (undo, undo
//   list, redo, redo list) that drive them.
// The objects are those of the selected tabs of the data tab strip when one
// is set (TabControl), else those OnGetObjetsAEditer gives.
#include "framework/onglets/liaisononglets.h"
#include "framework/saisie/undoredo.h"

#include "utility/objetsvivants.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QTimer;
class QToolButton;
class TdcBaseRelais;

class TDataControl : public QWidget, public IPanneauUndo, public TObjetVivant
{
    Q_OBJECT

public:
    // Displays (or reads back) one object; OnAfficher receives nullptr once
    // per pass when there is nothing to edit.
    using TAffLireDataEvent = std::function<void(TObjetVivant *pdata)>;
    using TNotifyEvent = std::function<void(TDataControl *sender)>;

    explicit TDataControl(QWidget *parent = nullptr);
    ~TDataControl() override;

    // ---- Events of the owner ----------------------------------------------
    TAffLireDataEvent OnAfficher;
    TAffLireDataEvent OnLireFiche;
    TNotifyEvent OnDataChanged; // after a change was recorded
    TNotifyEvent OnDebutAffichage, OnFinAffichage;
    TNotifyEvent OnDebutLecture, OnFinLecture; // the read-back of an undo or redo included
    // The objects to edit when no tab strip is set, and making objects the
    // edited ones again (used by undo).
    std::function<QList<TObjetVivant *>()> OnGetObjetsAEditer;
    std::function<void(const QList<TObjetVivant *> &)> OnSetSelectionObjets;

    // ---- Settings -----------------------------------------------------------
    ISelectionOnglets *TabControl() const { return FTabControl; }
    void SetTabControl(ISelectionOnglets *tc) { FTabControl = tc; }
    // Enabled exactly when the undo button is (the Save button of the tool
    // bar): a widget or an action.
    QObject *BtEnreg() const { return FBtEnreg; }
    void SetBtEnreg(QObject *bouton);
    // When set, BtEnreg is enabled by this rule instead (the main window's:
    // exactly when the document is modified), whenever the buttons are updated.
    std::function<bool()> RegleBtEnreg;
    // Shows the two list buttons.
    bool DC_listes() const { return FVoirListes; }
    void SetDC_listes(bool voir);
    // Name of the next undo step; empty: the step takes the name of the first
    // changed control.
    QString URtext;

    // ---- Display and change detection ------------------------------------
    // A display at the next idle moment (several requests give one pass).
    void Afficher() override;
    void AfficherMaintenant();
    // Records the pending changes of this panel's controls now. False when a
    // changed field holds a text that does not read: nothing was recorded,
    // the user was told why (each time: a command refused without a word
    // would look as if it did nothing), and the caller should not move on as
    // if the edit were done.
    bool EnregistrerChangements();
    // A change made by program code (a button of the form): pending edits are
    // recorded first under their own name; change detection is off until
    // FinModifParBouton, which records every control changed meanwhile as one
    // undo step named texteUR.
    void DebutModifParBouton(const QString &texteUR);
    void FinModifParBouton();
    int NbObjets() const;
    QList<TObjetVivant *> ObjetsAEditer() const;
    void SetSelectionObjets(const QList<TObjetVivant *> &objets);
    // Empties both stacks (URtext is left alone).
    void Clear();
    // Starts every relay of this panel afresh, then OnAfficher(nullptr).
    void InitFiche();
    void Init();
    // A control of this panel holds a change not recorded yet (typed, the
    // field not left): there is something to save and to undo already.
    bool ChangementEnAttente() const;
    bool CanUndo() const { return FPiles.PeutDefaire(); }
    bool CanRedo() const { return FPiles.PeutRefaire(); }
    void TerminerSaisie() {}
    bool DebutAffichage() const { return FDebutAffichage; }
    int NumRaff() const { return FNumRaff; }

    // ---- Undo and redo ------------------------------------------------------
    void Undo();
    void Redo();
    // Applies the newest record of the undo (modeUndo) or redo (modeRedo) stack.
    void AppliquerUR(int mode);
    // Offers the entries of one stack, newest first, and applies as many steps
    // as the user chooses, each displayed before the next.
    void ListerUR(int mode);
    // The names of the entries of one stack, newest first.
    QStringList NomsUR(int mode) const { return FPiles.Noms(mode); }
    const TPilesUR &Piles() const { return FPiles; }
    void EmpilerUndo(const EnregUR &enreg);
    void EmpilerInverse(int mode, const EnregUR &enreg);
    void EmpilerSelection(const QString &urText, const QString &urData) override;
    void EmpilerInverseOnglets(int mode, const QString &urText, const QString &urData) override;
    // A change undone by a procedure of its own, or by another panel.
    void DCdatachange(const TUndoRedoProc &proc, const QString &urText, const QString &urData);
    void DCdatachange(TDataControl *dc, const QString &urText);
    void SelChange(const QString &urText, const QString &urData);
    // Brings the buttons up to date; the bound controls call it as their text
    // changes, so that an edit still being typed can be undone at once.
    void MajBoutons();
    // The click of one of the four buttons (tags 1 to 4).
    void BoutonURClick(int tag);
    QToolButton *Bouton(int tag) const;

    // How the list of entries is offered: by default the pop-up list
    // (framework/saisie/selur.h); returns the chosen index from 0, -1 for none.
    std::function<int(TDataControl *panneau, int mode, const QStringList &noms)> ChoisirEtapes;

    // The relays whose panel this is, in creation order.
    QList<TdcBaseRelais *> Relais() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void ApplicationIdle();
    // A move of the keyboard focus; maintenant: the widget that has it now.
    void ScreenActiveControlChange(const QWidget *maintenant);
    // The recording of EnregistrerChangements and of the focus moves; a focus
    // move tells of an unreadable text once, a command every time.
    bool Enregistrer(bool direToujours);
    // False when a changed control's text does not read: nothing is read.
    bool EnregistrerLecture(bool direToujours);
    bool TextesLisibles(bool direToujours);
    // A message once the focus has settled; the same one is not shown twice
    // for one refusal.
    void MessageDiffere(const QString &message);
    // The objects the latest display pass showed, those still alive.
    QList<TObjetVivant *> ObjetsAffiches() const;
    void AppliquerControles(int mode, EnregUR enreg);
    void CreerBoutons();
    void DisposerBoutons();
    // A focus move records the field left when the focus stays in the
    // form's window and no modal window of the program stands over the form
    // (the focus going into a dialog records nothing).
    bool FocusDansLaForme(const QWidget *maintenant) const;

    ISelectionOnglets *FTabControl = nullptr;
    QPointer<QObject> FBtEnreg;
    bool FVoirListes = false;
    TPilesUR FPiles;
    QList<uint64_t> FObjetsAffiches;
    QStringList FMessagesPrevus;
    QToolButton *FSB[4] = {nullptr, nullptr, nullptr, nullptr};
    QTimer *FMinuterieRaff = nullptr;
    QMetaObject::Connection FConnexionFocus;
    bool DemandeRaff = false;
    bool FDebutAffichage = false;
    bool FAffichageEnCours = false;
    bool FUndoRedoEnCours = false;
    int FNumRaff = 1;
};

// Every panel alive, in creation order.
const QList<TDataControl *> &ListeDataControls();
// EnregistrerChangements on every panel, in order; false when one of them
// refused a pending edit (the caller should then not change the selection).
bool EnregistrerTousChangements();
