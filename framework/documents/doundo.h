#pragma once
// The modification tracker of a document or of one calculation: a count of the
// changes since it was last cleared (a load, a save, a close), a save
// generation that only grows until then (the automatic save compares it), and
// an external answer through which the owner reports its CRC-based changes.
// It also carries a small stack of undoable actions with grouping; the
// program's own edits are undone elsewhere, so that stack is little used.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

enum class TTypeAction
{
    duDO,
    duUNDO,
    duREDO,
    duDELETE
};

struct TDUAction;
// Does, undoes, redoes or forgets one action; sets resultat to false to refuse it.
using TDudAction = std::function<void(TTypeAction typeAction, TDUAction &action, bool &resultat)>;

struct TDUAction
{
    bool grp = false; // undone and redone together with the action before it
    TDudAction procDud;
    int64_t SurFichier = 0; // 1: the action modifies the file, so it counts
    int64_t li1 = 0, li2 = 0, li3 = 0, li4 = 0, li5 = 0;
    QString str;
};

class TDoUndo
{
public:
    TDoUndo();
    ~TDoUndo();
    TDoUndo(const TDoUndo &) = delete;
    TDoUndo &operator=(const TDoUndo &) = delete;

    // Modified when changes were counted since the last clear; otherwise the
    // external answer decides (asked once: a read from inside it answers from
    // the count alone).
    bool Modified();
    // True counts one change; false clears the tracker (ClearActions).
    void SetModified(bool modifie);
    // Forgets every action, sets both counts to 0 and tells OnClearModified.
    void ClearActions();
    // One more step of the save generation without a counted change.
    void ModifSvg();

    int64_t NbModifsFichier() const { return FNbModifsF; }
    int64_t NbModifsFichierCumulees() const { return FNbModifsFCum; }
    void GetEtat(bool &chgFich, bool &canUndo, bool &canRedo) const;
    void RafraichirEtat();

    std::function<void(bool chgFich, bool canUndo, bool canRedo)> OnChgEtat;
    std::function<void(bool &modifie)> OnDemandeEtatExt;
    std::function<void(TDoUndo &sender)> OnClearModified;
    // Design errors of the action stack (an action without name or procedure).
    std::function<void(const QString &message)> OnMessage;

    // The action stack.
    void DoAction(const QString &nomAction, const TDudAction &procDud, bool grp, int64_t surFichier, int64_t li1 = 0,
                  int64_t li2 = 0, int64_t li3 = 0, int64_t li4 = 0, int64_t li5 = 0, const QString &str = QString());
    void MAJAction(const TDudAction &procDud, bool grp, int64_t surFichier, int64_t li1 = 0, int64_t li2 = 0,
                   int64_t li3 = 0, int64_t li4 = 0, int64_t li5 = 0, const QString &str = QString());
    // The newest done action and its name; nullptr and empty when there is none.
    TDUAction *PrecedenteAction(QString &nomAction);
    void UndoAction();
    void RedoAction();
    void DebutGroupement() { FEtatGroupement = 1; }
    void FinGroupement() { FEtatGroupement = 0; }
    QStringList DBGLireActions() const;
    int NbActionsFaites() const { return static_cast<int>(DoneActions.size()); }
    int NbActionsDefaites() const { return static_cast<int>(UndoneActions.size()); }

private:
    struct Ligne
    {
        QString nom;
        std::unique_ptr<TDUAction> action;
    };
    // Newest first.
    std::vector<Ligne> DoneActions;
    std::vector<Ligne> UndoneActions;
    int64_t FNbModifsF = 0;
    int64_t FNbModifsFCum = 0;
    int64_t FEtatGroupement = 0;
    bool DemandeEtatEnCours = false;

    void oublier(std::vector<Ligne> &liste);
    void message(const QString &texte);
};
