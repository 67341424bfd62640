/*
 * Implements the data-binding panel: a registry of live panels, a coalesced display pass, change
 * detection and an undo/redo engine over TPilesUR. A display request sets DemandeRaff and starts a
 * zero-delay single-shot timer, whose timeout runs AfficherMaintenant; that hands each edited
 * object to OnAfficher. Focus moves and commands go through Enregistrer, which reads changed
 * relays back into the objects last displayed and pushes one urControles record. Undo and Redo pop
 * a record and dispatch on its genre; control records are replayed by AppliquerControles, which
 * pushes the inverse. The shared CompteurSuspension and the FAffichageEnCours and FUndoRedoEnCours
 * flags keep these paths from re-entering one another.
 */
#include "datacontrol.h"

#include "framework/documents/objtab.h"
#include "framework/ecran/curseurs.h"
#include "framework/saisie/glyphesur.h"
#include "framework/saisie/relais.h"
#include "framework/saisie/selur.h"

#include "utility/exception.h"
#include "utility/systeme.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>

namespace {

// A function-local static, so the list exists before the first panel constructor appends to it,
// whatever the order of static initialisation.
QList<TDataControl *> &panneaux()
{
    static QList<TDataControl *> l;
    return l;
}

// Change detection runs only while this is 0 or less: it is raised during
// each detection and between DebutModifParBouton and FinModifParBouton.
int CompteurSuspension = 0;

// CompteurSuspension is file-wide, so a suspension raised by one panel stops detection in every
// panel. Copying is deleted so that each increment is undone exactly once.
class Suspension
{
public:
    Suspension() { ++CompteurSuspension; }
    ~Suspension() { --CompteurSuspension; }
    Suspension(const Suspension &) = delete;
    Suspension &operator=(const Suspension &) = delete;
};

// Runs an action when the scope ends, however it ends.
template <class F> class ALaFin
{
public:
    explicit ALaFin(F f) : m_f(std::move(f)) {}
    ~ALaFin() { m_f(); }
    ALaFin(const ALaFin &) = delete;
    ALaFin &operator=(const ALaFin &) = delete;

private:
    F m_f;
};

// Width units of the four buttons, in the order of their tags.
constexpr int UnitesBoutons[4] = {2, 1, 2, 1};

// Objects are remembered by identity rather than by pointer: later lookups through
// TObjetVivant::TrouverObjet skip any object freed in the meantime.
QList<uint64_t> Identites(const QList<TObjetVivant *> &objets)
{
    QList<uint64_t> ids;
    for (TObjetVivant *o : objets)
        ids << o->Identite();
    return ids;
}

// The name the user knows a control by: the caption of the label that
// stands for it in its form, without its access key and its colon; else
// the name of its undo steps.
QString NomDuChamp(const TdcBaseRelais &r)
{
    // Scans every label of the control's window for one whose buddy is this control. The first
    // caption that stays non-empty after cleaning wins; for example "&Nom :" gives "Nom".
    if (const QWidget *c = r.Controle())
        for (const QLabel *l : c->window()->findChildren<QLabel *>())
            if (l->buddy() == c) {
                QString nom = l->text();
                // Drops each ampersand not followed by another: "&Prix" gives "Prix", and a
                // doubled "A&&B" keeps one, giving "A&B".
                nom.remove(QRegularExpression(QStringLiteral("&(?!&)")));
                nom = nom.trimmed();
                if (nom.endsWith(QLatin1Char(':')))
                    nom.chop(1);
                // Trimmed again, so the space before a French colon goes as well.
                nom = nom.trimmed();
                if (!nom.isEmpty())
                    return nom;
            }
    // No labelled caption was found: the relay's step name is used instead.
    return r.URtext();
}

} // namespace

const QList<TDataControl *> &ListeDataControls()
{
    return panneaux();
}

bool EnregistrerTousChangements()
{
    bool ok = true;
    // Every panel is asked even after one refuses, so each records what it can and reports its own
    // unreadable fields.
    const QList<TDataControl *> liste = panneaux();
    for (TDataControl *dc : liste)
        if (!dc->EnregistrerChangements())
            ok = false;
    return ok;
}

TDataControl::TDataControl(QWidget *parent) : QWidget(parent)
{
    // The default width is what DisposerBoutons later splits among the buttons.
    resize(72, 24);
    panneaux().append(this);
    FMinuterieRaff = new QTimer(this);
    // Single-shot with a zero interval: it fires once control returns to the event loop. Afficher
    // does not restart it while it is active, so several requests give one pass.
    FMinuterieRaff->setSingleShot(true);
    FMinuterieRaff->setInterval(0);
    connect(FMinuterieRaff, &QTimer::timeout, this, &TDataControl::ApplicationIdle);
    // focusChanged exists only on QApplication. Under a bare QCoreApplication no connection is
    // made, and focus moves never record. The connection is kept so that the destructor can cut
    // it.
    if (auto *appli = qobject_cast<QApplication *>(QCoreApplication::instance()))
        FConnexionFocus = connect(appli, &QApplication::focusChanged, this,
                                  [this](QWidget *, QWidget *maintenant) { ScreenActiveControlChange(maintenant); });
    // The buttons' object names derive from the panel's, so a rename renames them.
    connect(this, &QObject::objectNameChanged, this, [this] { CreerBoutons(); });
    CreerBoutons();
    DisposerBoutons();
}

TDataControl::~TDataControl()
{
    // Nothing more may reach this panel while its controls go away.
    disconnect(FConnexionFocus);
    FMinuterieRaff->stop();
    OnAfficher = nullptr;
    // Removed last, so ListeDataControls and EnregistrerTousChangements no longer reach this
    // panel.
    panneaux().removeOne(this);
}

void TDataControl::SetBtEnreg(QObject *bouton)
{
    FBtEnreg = bouton;
    MajBoutons();
}

void TDataControl::SetDC_listes(bool voir)
{
    FVoirListes = voir;
    DisposerBoutons();
}

QList<TdcBaseRelais *> TDataControl::Relais() const
{
    QList<TdcBaseRelais *> r;
    // ListeRelais spans the whole program; a relay belongs here when its DataControl points to
    // this panel.
    for (TdcBaseRelais *relais : ListeRelais())
        if (relais->DataControl() == this)
            r << relais;
    return r;
}

QList<TObjetVivant *> TDataControl::ObjetsAEditer() const
{
    QList<TObjetVivant *> objets;
    // With no relay anywhere, nothing is edited and no handler is asked.
    if (ListeRelais().isEmpty())
        return objets;
    // The tab strip, when set, takes precedence over OnGetObjetsAEditer; with neither, the list is
    // empty.
    if (FTabControl != nullptr) {
        for (TObjTab *o : FTabControl->ObjTabsSel())
            objets << o;
    } else if (OnGetObjetsAEditer) {
        objets = OnGetObjetsAEditer();
    }
    return objets;
}

int TDataControl::NbObjets() const
{
    return int(ObjetsAEditer().size());
}

void TDataControl::SetSelectionObjets(const QList<TObjetVivant *> &objets)
{
    // Only objects that are tabs can be selected in the tab strip; any others are dropped.
    if (FTabControl != nullptr) {
        QList<TObjTab *> onglets;
        for (TObjetVivant *o : objets)
            if (auto *ot = dynamic_cast<TObjTab *>(o))
                onglets << ot;
        FTabControl->SetObjSel(onglets);
    } else if (OnSetSelectionObjets) {
        OnSetSelectionObjets(objets);
    }
}

// ---- Display -----------------------------------------------------------------

void TDataControl::Afficher()
{
    // The flag, not the timer, marks a pass as due. ApplicationIdle clears it before the pass, so
    // a request made during the pass starts the timer again for another one.
    DemandeRaff = true;
    if (!FMinuterieRaff->isActive())
        FMinuterieRaff->start();
}

void TDataControl::ApplicationIdle()
{
    if (DemandeRaff) {
        DemandeRaff = false;
        AfficherMaintenant();
    }
}

void TDataControl::AfficherMaintenant()
{
    // Without a display handler nothing runs: no counter, no begin or end events.
    if (!OnAfficher)
        return;
    // Counts passes from 1, readable through NumRaff.
    ++FNumRaff;
    if (OnDebutAffichage)
        OnDebutAffichage(this);
    // While set, Enregistrer returns at once, so the controls being filled are not taken for user
    // edits.
    FAffichageEnCours = true;
    // Stays true only while OnAfficher handles the first object. Handlers can read DebutAffichage
    // to tell the first object from those merged into it.
    FDebutAffichage = true;
    try {
        const QList<TdcBaseRelais *> relais = Relais();
        for (TdcBaseRelais *r : relais)
            r->InitPasse();
        const QList<TObjetVivant *> objets = ObjetsAEditer();
        // The objects shown are kept by identity for EnregistrerLecture, which writes back into
        // them even if the selection moves before the next display.
        FObjetsAffiches = Identites(objets);
        if (objets.isEmpty()) {
            // Nothing to edit: the handler gets nullptr exactly once.
            OnAfficher(nullptr);
        } else {
            // With objects A and B: OnAfficher(A) runs with DebutAffichage true, then every relay
            // gets a restoration point, then OnAfficher(B) runs with it false.
            for (TObjetVivant *o : objets) {
                OnAfficher(o);
                for (TdcBaseRelais *r : relais)
                    r->ForcerPointDeRestauration();
                FDebutAffichage = false;
            }
        }
    } catch (const std::exception &) {
        // A display that fails leaves the controls as far as it got; the
        // objects themselves are untouched.
    }
    // The end event and the button update also run after a display that threw a std::exception.
    if (OnFinAffichage)
        OnFinAffichage(this);
    FAffichageEnCours = false;
    MajBoutons();
}

void TDataControl::InitFiche()
{
    // Forgetting the displayed objects means a read-back before the next display writes into no
    // object.
    FObjetsAffiches.clear();
    for (TdcBaseRelais *r : Relais())
        r->InitPasse();
    if (OnAfficher)
        OnAfficher(nullptr);
}

void TDataControl::Clear()
{
    FPiles.Vider();
    MajBoutons();
    // Also resets the re-entrancy flags, so a panel left mid-display or mid-undo accepts
    // recordings again.
    FAffichageEnCours = false;
    FUndoRedoEnCours = false;
}

void TDataControl::Init()
{
    // Stacks first, then a fresh empty display; URtext survives both.
    Clear();
    InitFiche();
}

// ---- Change detection and read-back ------------------------------------------

bool TDataControl::FocusDansLaForme(const QWidget *maintenant) const
{
    // Which window the window system calls active is no test: after some
    // pop-ups (a file dialog's completer closed by Enter) it calls none,
    // while the user goes on typing in the form.
    const QWidget *forme = window();
    // No focus widget, or a widget of another window: the field left is not recorded now.
    if (maintenant == nullptr || maintenant->window() != forme)
        return false;
    const QWidget *modale = QApplication::activeModalWidget();
    // A modal window other than this form suppresses the record; the form itself being modal does
    // not.
    return modale == nullptr || modale == forme;
}

bool TDataControl::EnregistrerChangements()
{
    // true: a command reports an unreadable field on every attempt.
    return Enregistrer(true);
}

void TDataControl::ScreenActiveControlChange(const QWidget *maintenant)
{
    // false: a focus move reports the same unreadable text only once.
    if (FocusDansLaForme(maintenant))
        Enregistrer(false);
}

bool TDataControl::Enregistrer(bool direToujours)
{
    // Returns true and does nothing when no relay exists, detection is suspended, or a display or
    // replay is running, since those paths change the controls themselves.
    if (ListeRelais().isEmpty() || CompteurSuspension > 0 || FAffichageEnCours || FUndoRedoEnCours)
        return true;
    bool accepte = true;
    {
        // Held until the closing brace, so a focus move caused by a message box or an owner
        // handler during the record returns at once.
        const Suspension suspension;
        bool modifie = false;
        // One changed relay is enough to read back every relay of the panel.
        for (TdcBaseRelais *r : Relais())
            if (r->EtatModifie())
                modifie = true;
        if (modifie) {
            // Only an accepted read-back asks for a redisplay, which then shows the objects' new
            // merged values. A refused one leaves the typed text in the field.
            accepte = EnregistrerLecture(direToujours);
            if (accepte) {
                Afficher();
                if (OnDataChanged)
                    OnDataChanged(this);
            }
        }
    }
    // Stays true when nothing had changed.
    return accepte;
}

bool TDataControl::TextesLisibles(bool direToujours)
{
    bool lisibles = true;
    for (TdcBaseRelais *r : Relais()) {
        // Only changed relays whose value does not read are reported.
        if (!r->Modifie() || r->ValeurLisible())
            continue;
        lisibles = false;
        QString texte;
        // A command always gets the text to report. A focus move reports only when
        // NouveauTexteIllisible says the text is new, so leaving the same bad field twice tells
        // once.
        if (direToujours)
            texte = r->TexteIllisibleSignale();
        else if (!r->NouveauTexteIllisible(texte))
            continue;
        MessageDiffere(QStringLiteral("%1 : « %2 » n'est pas une valeur correcte ; "
                                      "la saisie n'a pas été enregistrée.")
                           .arg(NomDuChamp(*r), texte));
    }
    // A refusal drops any pending step name, so the next successful record is named after its own
    // control.
    if (!lisibles)
        URtext.clear();
    return lisibles;
}

void TDataControl::MessageDiffere(const QString &message)
{
    // Shown once the focus has settled: a box opened in the middle of a
    // focus change would start another one. A command and the focus move it
    // brings tell one refusal once.
    if (FMessagesPrevus.contains(message))
        return;
    // The text stays in FMessagesPrevus until the zero-delay callback shows it, so duplicates
    // queued meanwhile are dropped. With this as context, the callback is not run once the panel
    // is destroyed.
    FMessagesPrevus << message;
    QTimer::singleShot(0, this, [this, message] {
        FMessagesPrevus.removeOne(message);
        MessageCentre(message);
    });
}

QList<TObjetVivant *> TDataControl::ObjetsAffiches() const
{
    QList<TObjetVivant *> objets;
    // Identities whose object was freed since the display are skipped.
    for (uint64_t id : FObjetsAffiches)
        if (TObjetVivant *o = TObjetVivant::TrouverObjet(id))
            objets << o;
    return objets;
}

bool TDataControl::EnregistrerLecture(bool direToujours)
{
    // No read handler: there is nothing to read back, and the edit counts as accepted.
    if (!OnLireFiche)
        return true;
    // An unreadable text stops everything before any object is touched.
    if (!TextesLisibles(direToujours))
        return false;
    try {
        const QList<TdcBaseRelais *> relais = Relais();
        for (TdcBaseRelais *r : relais)
            r->InitPasse();
        if (OnDebutLecture)
            OnDebutLecture(this);
        // What the controls hold belongs to the objects they show: when the
        // selection moved on before its display, the new objects have not
        // been shown yet.
        const QList<TObjetVivant *> objets = ObjetsAffiches();
        for (TObjetVivant *o : objets) {
            // Sizes are taken before each object is read. A changed relay whose ValeurPrecedente
            // did not grow during OnLireFiche gets NoterAbsence; for example, a size of 1 before
            // and 1 after marks this object as lacking the field.
            QList<qsizetype> avant;
            for (TdcBaseRelais *r : relais)
                avant << r->ValeurPrecedente().size();
            OnLireFiche(o);
            for (qsizetype i = 0; i < relais.size(); ++i)
                if (relais[i]->Modifie() && relais[i]->ValeurPrecedente().size() == avant[i])
                    relais[i]->NoterAbsence();
        }
        // One urControles record covers every object read, in the order read, and every changed
        // relay with its previous values.
        EnregUR enreg;
        enreg.genre = urControles;
        enreg.objets = Identites(objets);
        for (TdcBaseRelais *r : relais) {
            if (!r->Modifie())
                continue;
            // Unless a name is pending, the step is named after the first changed relay in Relais
            // order.
            if (URtext.isEmpty())
                URtext = r->URtext();
            enreg.relais << TValeursRelais{r->Identite(), r->ValeurPrecedente()};
        }
        enreg.nom = URtext;
        EmpilerUndo(enreg);
        // Cleared so that the next step does not inherit this name.
        URtext.clear();
        // Recorded once: the next moves of the focus find nothing more.
        for (TdcBaseRelais *r : relais)
            if (r->Modifie())
                r->NoterEnregistrement();
        if (OnFinLecture)
            OnFinLecture(this);
    } catch (const std::exception &) {
        // The objects read so far keep what they received; nothing is
        // recorded, and the pending name must not label the next step.
        URtext.clear();
    }
    return true;
}

void TDataControl::DebutModifParBouton(const QString &texteUR)
{
    // Pending user edits are recorded under their own names first, so they are not merged into
    // texteUR.
    EnregistrerChangements();
    URtext = texteUR;
    // Raises the shared counter, which stops detection on every panel. Each call must be paired
    // with FinModifParBouton, or detection stays off.
    ++CompteurSuspension;
}

void TDataControl::FinModifParBouton()
{
    // Lowered before recording so that EnregistrerChangements can run. With nested pairs, only the
    // outermost end records, because the inner one leaves the counter above 0.
    --CompteurSuspension;
    EnregistrerChangements();
}

// ---- Stacks -------------------------------------------------------------------

void TDataControl::EmpilerUndo(const EnregUR &enreg)
{
    FPiles.EmpilerUndo(enreg);
    MajBoutons();
}

void TDataControl::EmpilerInverse(int mode, const EnregUR &enreg)
{
    // No MajBoutons here: callers update the buttons themselves, AppliquerUR through its scope
    // guard.
    FPiles.EmpilerInverse(mode, enreg);
}

void TDataControl::EmpilerSelection(const QString &urText, const QString &urData)
{
    EnregUR enreg;
    enreg.genre = urOnglets;
    enreg.nom = urText;
    enreg.donnees = urData;
    EmpilerUndo(enreg);
}

void TDataControl::EmpilerInverseOnglets(int mode, const QString &urText, const QString &urData)
{
    EnregUR enreg;
    enreg.genre = urOnglets;
    enreg.nom = urText;
    enreg.donnees = urData;
    EmpilerInverse(mode, enreg);
    MajBoutons();
}

void TDataControl::DCdatachange(const TUndoRedoProc &proc, const QString &urText, const QString &urData)
{
    EnregUR enreg;
    enreg.genre = urProcedure;
    enreg.nom = urText;
    enreg.proc = proc;
    enreg.donnees = urData;
    EmpilerUndo(enreg);
    if (OnDataChanged)
        OnDataChanged(this);
}

void TDataControl::DCdatachange(TDataControl *dc, const QString &urText)
{
    EnregUR enreg;
    enreg.genre = urPanneau;
    enreg.nom = urText;
    // A null panel is stored as 0.
    enreg.panneau = dc != nullptr ? dc->Identite() : 0;
    EmpilerUndo(enreg);
    if (OnDataChanged)
        OnDataChanged(this);
}

void TDataControl::SelChange(const QString &urText, const QString &urData)
{
    // During an undo or redo the tab change is the replay itself and is not recorded; an empty
    // urData records nothing either.
    if (!FUndoRedoEnCours && !urData.isEmpty())
        EmpilerSelection(urText, urData);
    Afficher();
    if (OnDataChanged)
        OnDataChanged(this);
}

// ---- Undo and redo -------------------------------------------------------------

void TDataControl::Undo()
{
    // The restored values appear at the next idle moment.
    AppliquerUR(modeUndo);
    Afficher();
}

void TDataControl::Redo()
{
    AppliquerUR(modeRedo);
    Afficher();
}

void TDataControl::AppliquerUR(int mode)
{
    // A handler calling Undo or Redo during a replay is ignored.
    if (FUndoRedoEnCours)
        return;
    FUndoRedoEnCours = true;
    EmpilerCurseurSablier();
    // The guard clears the flag, restores the cursor and refreshes the buttons however the method
    // exits, exceptions included.
    const ALaFin fin([this] {
        FUndoRedoEnCours = false;
        DepilerCurseur();
        MajBoutons();
    });
    // With FUndoRedoEnCours set, this disables all four buttons for the duration.
    MajBoutons();
    std::optional<EnregUR> enreg = FPiles.DepilerUR(mode);
    // An empty stack: nothing happens, and the guard still runs.
    if (!enreg)
        return;
    if (enreg->genre == urOnglets) {
        if (FTabControl != nullptr)
            FTabControl->AppliquerUROnglets(mode, enreg->donnees);
    } else if (enreg->genre == urProcedure) {
        // The procedure may rewrite donnees, and the inverse record carries the rewritten data, so
        // the procedure can leave what it needs to go the other way.
        QString donnees = enreg->donnees;
        if (enreg->proc)
            enreg->proc(this, mode, donnees);
        enreg->donnees = donnees;
        EmpilerInverse(mode, *enreg);
    } else if (enreg->genre == urPanneau) {
        // The other panel applies its own newest record of the same stack. A panel naming itself,
        // or one freed since, is skipped; the inverse is pushed either way.
        if (TDataControl *autre = TObjetVivant::Trouver<TDataControl>(enreg->panneau))
            if (autre != this)
                autre->AppliquerUR(mode);
        EmpilerInverse(mode, *enreg);
    } else if (enreg->genre > urControles) {
        // Records of these genres are moved to the other stack unchanged.
        EmpilerInverse(mode, *enreg);
    } else {
        AppliquerControles(mode, *enreg);
    }
}

// Takes the record by value, since it was already popped from its stack.
void TDataControl::AppliquerControles(int mode, EnregUR enreg)
{
    if (!OnLireFiche)
        return;
    QList<TObjetVivant *> vivants;
    // Objects freed since the record was made are left out of the selection.
    for (uint64_t id : enreg.objets)
        if (TObjetVivant *o = TObjetVivant::TrouverObjet(id))
            vivants << o;
    if (OnDebutLecture)
        OnDebutLecture(this);
    const QList<TdcBaseRelais *> relaisPanneau = Relais();
    // Ends undo-redo mode on the relays belonging to the panel at exit and sends OnFinLecture
    // however the method leaves.
    const ALaFin fin([this, relaisPanneau] {
        for (TdcBaseRelais *r : Relais())
            r->FixerModeUndoRedo(false);
        if (OnFinLecture)
            OnFinLecture(this);
    });
    // Every relay of the panel starts the replay with no previous values.
    for (TdcBaseRelais *r : relaisPanneau) {
        r->ViderValeursPrecedentes();
        r->FixerModeUndoRedo(true);
    }
    // The controls of the record that still exist and still belong here.
    QList<TdcBaseRelais *> relais;
    // Only relays still alive and still on this panel take part, each once: a duplicate entry
    // keeps its first values.
    for (const TValeursRelais &v : enreg.relais) {
        auto *r = TObjetVivant::Trouver<TdcBaseRelais>(v.relais);
        if (r != nullptr && r->DataControl() == this && !relais.contains(r)) {
            r->FixerValeursUR(v.valeurs);
            relais << r;
        }
    }
    // Makes the step's surviving objects the edited ones again.
    SetSelectionObjets(vivants);
    // Loops over the recorded identities, not over the survivors, so the relays advance one stored
    // value per recorded object. For example, with objects 7, 8 and 9, where 8 was freed: three
    // advances but two reads.
    for (uint64_t id : enreg.objets) {
        for (TdcBaseRelais *r : relais)
            r->ValeurURSuivante();
        TObjetVivant *o = TObjetVivant::TrouverObjet(id);
        if (o == nullptr)
            continue; // freed since: its values are passed over
        QList<qsizetype> avant;
        for (TdcBaseRelais *r : relais)
            avant << r->ValeurPrecedente().size();
        OnLireFiche(o);
        // Every replayed relay that OnLireFiche did not read for this object gets NoterAbsence,
        // changed or not.
        for (qsizetype i = 0; i < relais.size(); ++i)
            if (relais[i]->ValeurPrecedente().size() == avant[i])
                relais[i]->NoterAbsence();
    }
    // The inverse holds the values read before the replay, for the surviving objects only, and
    // goes on the opposite stack.
    EnregUR inverse;
    inverse.genre = urControles;
    inverse.nom = enreg.nom;
    inverse.objets = Identites(vivants);
    for (TdcBaseRelais *r : relais)
        inverse.relais << TValeursRelais{r->Identite(), r->ValeurPrecedente()};
    EmpilerInverse(mode, inverse);
}

void TDataControl::ListerUR(int mode)
{
    const QStringList noms = FPiles.Noms(mode);
    int n = -1;
    // An owner-supplied chooser replaces the default pop-up list.
    if (ChoisirEtapes) {
        n = ChoisirEtapes(this, mode, noms);
    } else {
        // The pop-up opens below the panel: at its left edge for undo, at its middle for redo.
        const QPoint coin = mapToGlobal(QPoint(mode == modeUndo ? 0 : width() / 2, height()));
        n = SelectionnerUR(this, coin.x(), coin.y(), noms, 100, 100, 500);
    }
    // n is the index chosen from 0, so n + 1 steps apply and -1 applies none; choosing the third
    // name gives n = 2, which is three steps.
    for (int i = 0; i <= n; ++i) {
        if (mode == modeUndo)
            Undo();
        else
            Redo();
        // Runs now instead of at idle. The DemandeRaff left by Undo or Redo still brings one more
        // pass once the loop ends.
        AfficherMaintenant();
    }
}

void TDataControl::BoutonURClick(int tag)
{
    // A pending edit is recorded first; one that cannot be read stops here,
    // so that the undo does not throw the text the user typed away.
    if (!EnregistrerChangements())
        return;
    try {
        // Tags follow the buttons: 1 undo, 2 undo list, 3 redo, 4 redo list; any other tag does
        // nothing.
        switch (tag) {
        case 1:
            Undo();
            break;
        case 2:
            ListerUR(modeUndo);
            break;
        case 3:
            Redo();
            break;
        case 4:
            ListerUR(modeRedo);
            break;
        default:
            break;
        }
    } catch (const Exception &e) {
        // A failing step is shown to the user instead of leaving the click handler.
        MessageCentre(e.Message());
    } catch (const std::exception &e) {
        MessageCentre(QString::fromUtf8(e.what()));
    }
}

// ---- Buttons ------------------------------------------------------------------

QToolButton *TDataControl::Bouton(int tag) const
{
    // Tags outside 1 to 4 give nullptr.
    return tag >= 1 && tag <= 4 ? FSB[tag - 1] : nullptr;
}

void TDataControl::CreerBoutons()
{
    for (int i = 0; i < 4; ++i) {
        const int tag = i + 1;
        // Each button is created once; later calls, after a rename, only update its name.
        if (FSB[i] == nullptr) {
            FSB[i] = new QToolButton(this);
            FSB[i]->setIcon(GlypheUR(tag));
            // Odd tags are undo and redo with full-width icons; even tags are the list arrows at
            // half width.
            FSB[i]->setIconSize(tag % 2 == 1 ? QSize(16, 16) : QSize(8, 16));
            FSB[i]->setAutoRaise(true);
            FSB[i]->setFocusPolicy(Qt::NoFocus);
            connect(FSB[i], &QToolButton::clicked, this, [this, tag] { BoutonURClick(tag); });
        }
        // A panel named "dc" gives "dc_URSB1" to "dc_URSB4".
        FSB[i]->setObjectName(objectName() + QStringLiteral("_URSB") + QString::number(tag));
    }
}

void TDataControl::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    DisposerBoutons();
}

void TDataControl::DisposerBoutons()
{
    CreerBoutons();
    // The list buttons (tags 2 and 4) are visible only with FVoirListes.
    FSB[1]->setVisible(FVoirListes);
    FSB[3]->setVisible(FVoirListes);
    // The width is split into 6 units with lists (2+1+2+1) or 4 without (2+2). At 72 px with
    // lists, u = 12 and the buttons sit at x 0, 24, 36 and 60 with widths 24, 12, 24 and 12;
    // without lists, two buttons of 36.
    const int u = width() / (FVoirListes ? 6 : 4);
    int x = 0;
    for (int i = 0; i < 4; ++i) {
        if (!FVoirListes && i % 2 == 1)
            continue;
        const int l = UnitesBoutons[i] * u;
        FSB[i]->setGeometry(x, 0, l, height());
        x += l;
    }
    MajBoutons();
}

bool TDataControl::ChangementEnAttente() const
{
    // Any single relay with a pending change is enough.
    for (const TdcBaseRelais *r : Relais())
        if (r->ChangementEnAttente())
            return true;
    return false;
}

void TDataControl::MajBoutons()
{
    // Nothing to update until CreerBoutons has made the buttons.
    if (FSB[0] == nullptr)
        return;
    // A change still being typed can be undone: the click records it first.
    const bool enAttente = !FAffichageEnCours && !FPiles.PeutDefaire() && ChangementEnAttente();
    // A pending change counts only with an empty undo stack and no display running. For example,
    // with empty stacks and a field being typed, both undo buttons are on and redo is off; during
    // a replay all four are off.
    const bool peutDefaire = !FUndoRedoEnCours && (FPiles.PeutDefaire() || enAttente);
    const bool peutRefaire = !FUndoRedoEnCours && FPiles.PeutRefaire();
    FSB[0]->setEnabled(peutDefaire);
    FSB[1]->setEnabled(peutDefaire);
    FSB[2]->setEnabled(peutRefaire);
    FSB[3]->setEnabled(peutRefaire);
    // The owner's rule has the last word: something left to undo is not what
    // makes a document modified (a property change is not undone here, and a
    // save leaves the edits undoable).
    const bool enreg = RegleBtEnreg ? RegleBtEnreg() : peutDefaire;
    // The QPointer skips a Save widget or action deleted since; a QObject that is neither is left
    // alone.
    if (auto *w = qobject_cast<QWidget *>(FBtEnreg.data()))
        w->setEnabled(enreg);
    else if (auto *a = qobject_cast<QAction *>(FBtEnreg.data()))
        a->setEnabled(enreg);
}
