/*
 * Counts a document's changes and keeps two newest-first stacks of undoable actions, each done,
 * undone, redone or forgotten through its own procedure. Every counted change, undo or redo also
 * steps the cumulative generation, which only ClearActions resets. After each change of state,
 * RafraichirEtat reports the count and whether the stacks are empty through OnChgEtat.
 */
#include "doundo.h"

#include <QDebug>

TDoUndo::TDoUndo() = default;

TDoUndo::~TDoUndo()
{
    try {
        oublier(DoneActions);
        oublier(UndoneActions);
    } catch (...) {
        // a procedure that fails to forget its action must not stop the destruction
    }
}

bool TDoUndo::Modified()
{
    bool m = FNbModifsF > 0;
    if (!m && !DemandeEtatEnCours) {
        DemandeEtatEnCours = true;
        // The guard resets the flag even if the callback throws, so a later call asks again; a
        // call from inside the callback finds the flag set and answers from the count alone.
        struct Garde
        {
            bool &b;
            ~Garde() { b = false; }
        } garde{DemandeEtatEnCours};
        if (OnDemandeEtatExt)
            OnDemandeEtatExt(m);
    }
    return m;
}

void TDoUndo::SetModified(bool modifie)
{
    if (modifie) {
        ++FNbModifsF;
        ++FNbModifsFCum;
    } else {
        ClearActions(); // which tells the state once already
    }
    RafraichirEtat();
}

void TDoUndo::ClearActions()
{
    oublier(DoneActions);
    oublier(UndoneActions);
    FNbModifsF = 0;
    FNbModifsFCum = 0;
    // OnClearModified runs before OnChgEtat reports the cleared state.
    if (OnClearModified)
        OnClearModified(*this);
    RafraichirEtat();
}

void TDoUndo::ModifSvg()
{
    ++FNbModifsFCum;
}

void TDoUndo::GetEtat(bool &chgFich, bool &canUndo, bool &canRedo) const
{
    chgFich = FNbModifsF > 0;
    canUndo = !DoneActions.empty();
    canRedo = !UndoneActions.empty();
}

void TDoUndo::RafraichirEtat()
{
    if (!OnChgEtat)
        return;
    bool c, u, r;
    GetEtat(c, u, r);
    OnChgEtat(c, u, r);
}

void TDoUndo::oublier(std::vector<Ligne> &liste)
{
    // Taken out first: a procedure that reaches the tracker sees a consistent list.
    std::vector<Ligne> aOublier;
    aOublier.swap(liste);
    for (auto &l : aOublier) {
        if (l.action && l.action->procDud) {
            bool res = true;
            // res is not checked: forgetting cannot be refused.
            l.action->procDud(TTypeAction::duDELETE, *l.action, res);
        }
    }
}

void TDoUndo::message(const QString &texte)
{
    if (OnMessage)
        OnMessage(texte);
    else
        qWarning().noquote() << texte;
}

void TDoUndo::DoAction(const QString &nomAction, const TDudAction &procDud, bool grp, int64_t surFichier, int64_t li1,
                       int64_t li2, int64_t li3, int64_t li4, int64_t li5, const QString &str)
{
    if (nomAction.isEmpty())
        message(QStringLiteral("erreur conception: nomAction ne peut être vierge"));
    if (!procDud) {
        message(QStringLiteral("erreur conception: procDud=Nil"));
        return;
    }
    auto ac = std::make_unique<TDUAction>();
    ac->grp = grp;
    // While grouping, the first action opens the group (grp false) and every later one joins it
    // (grp true), whatever grp says. Three actions thus get false, true, true, and one UndoAction
    // takes all three back.
    if (FEtatGroupement > 0) {
        ac->grp = FEtatGroupement > 1;
        ++FEtatGroupement;
    }
    ac->procDud = procDud;
    ac->SurFichier = surFichier;
    ac->li1 = li1;
    ac->li2 = li2;
    ac->li3 = li3;
    ac->li4 = li4;
    ac->li5 = li5;
    ac->str = str;
    bool res = true;
    ac->procDud(TTypeAction::duDO, *ac, res); // an exception frees the action on its way out
    // A refused action is freed here and leaves both stacks and both counts as they were.
    if (!res)
        return;
    // A new action drops every undone one, so redo only ever replays the latest line of actions.
    oublier(UndoneActions);
    // Read before the move, since ac is empty afterwards.
    const bool compte = ac->SurFichier == 1;
    DoneActions.insert(DoneActions.begin(), Ligne{nomAction, std::move(ac)});
    if (compte) {
        ++FNbModifsF;
        ++FNbModifsFCum;
    }
    RafraichirEtat();
}

void TDoUndo::MAJAction(const TDudAction &procDud, bool grp, int64_t surFichier, int64_t li1, int64_t li2, int64_t li3,
                        int64_t li4, int64_t li5, const QString &str)
{
    if (DoneActions.empty())
        return;
    // Removes the newest action so that DoAction can put a new one in its place under the same
    // name: its change is taken back from the count, the generation still steps, and DoAction
    // counts the replacement.
    Ligne ancienne = std::move(DoneActions.front());
    DoneActions.erase(DoneActions.begin());
    if (ancienne.action && ancienne.action->SurFichier == 1) {
        --FNbModifsF;
        ++FNbModifsFCum;
    }
    DoAction(ancienne.nom, procDud, grp, surFichier, li1, li2, li3, li4, li5, str);
}

TDUAction *TDoUndo::PrecedenteAction(QString &nomAction)
{
    if (DoneActions.empty()) {
        nomAction.clear();
        return nullptr;
    }
    nomAction = DoneActions.front().nom;
    return DoneActions.front().action.get();
}

void TDoUndo::UndoAction()
{
    // Pops actions until one without grp has been undone; res is not checked, so each popped
    // action moves to the redo stack.
    while (!DoneActions.empty()) {
        Ligne l = std::move(DoneActions.front());
        DoneActions.erase(DoneActions.begin());
        bool res = true;
        if (l.action->procDud)
            l.action->procDud(TTypeAction::duUNDO, *l.action, res);
        if (l.action->SurFichier == 1) {
            --FNbModifsF;
            ++FNbModifsFCum;
        }
        const bool grp = l.action->grp;
        UndoneActions.insert(UndoneActions.begin(), std::move(l));
        if (!grp)
            break;
    }
    RafraichirEtat();
}

void TDoUndo::RedoAction()
{
    bool premier = true;
    // Mirrors UndoAction: undoing false, true, true leaves them in that order at the front of the
    // redo stack, so the first goes back and the two with grp follow.
    while (!UndoneActions.empty() && (premier || UndoneActions.front().action->grp)) {
        premier = false;
        Ligne l = std::move(UndoneActions.front());
        UndoneActions.erase(UndoneActions.begin());
        bool res = true;
        if (l.action->procDud)
            l.action->procDud(TTypeAction::duREDO, *l.action, res);
        if (l.action->SurFichier == 1) {
            ++FNbModifsF;
            ++FNbModifsFCum;
        }
        DoneActions.insert(DoneActions.begin(), std::move(l));
    }
    RafraichirEtat();
}

QStringList TDoUndo::DBGLireActions() const
{
    QStringList l;
    // Names come newest first.
    for (const auto &a : DoneActions)
        l << a.nom;
    return l;
}
