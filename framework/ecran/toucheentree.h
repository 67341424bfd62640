#pragma once
// Enter moves the focus to the next field of a window, as Tab does, except
// in a memo (where it stays a line break) and on a button (which it presses,
// even where the button would not press itself: outside a dialog a push
// button takes no Enter). The move and the press are queued, so the field that
// had the focus finishes with the key first (a typed edit formats its text, a
// bound control is seen as left). A dialog may name its last field, in which
// Enter ends the input instead of moving on.
#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

class TFiltreEntree : public QObject
{
public:
    // Watches the key presses of every widget of fenetre (the window itself
    // and whatever is docked into it); the filter belongs to fenetre.
    explicit TFiltreEntree(QWidget *fenetre);

    // True when Enter in this widget moves the focus on (not a memo, not a button).
    static bool EntreePasseAuSuivant(const QWidget *w);

    // Enter in champ runs action instead of moving the focus on (queued as
    // the move is); none, or a champ that is gone, restores the move.
    void DefinirDernierChamp(QWidget *champ, std::function<void()> action);

protected:
    bool eventFilter(QObject *objet, QEvent *evenement) override;

private:
    QPointer<QWidget> m_fenetre;
    QPointer<QWidget> m_dernierChamp;
    std::function<void()> m_actionDernierChamp;
};
