#pragma once
// Enter moves the focus to the next field of a window, as Tab does, except
// in a memo (where it stays a line break) and on a button (which it presses).
// The move is queued, so the field that had the focus finishes with the key
// first (a typed edit formats its text, a bound control is seen as left).
#include <QObject>
#include <QPointer>

class QWidget;

class TFiltreEntree : public QObject
{
public:
    // Watches the key presses of every widget of fenetre (the window itself
    // and whatever is docked into it); the filter belongs to fenetre.
    explicit TFiltreEntree(QWidget *fenetre);

    // True when Enter in this widget moves the focus on (not a memo, not a button).
    static bool EntreePasseAuSuivant(const QWidget *w);

protected:
    bool eventFilter(QObject *objet, QEvent *evenement) override;

private:
    QPointer<QWidget> m_fenetre;
};
