#pragma once
// The undo keys and the Undo and Redo entries of a bound control's context
// menu. A line edit and a plain-text edit keep an undo history of their own:
// left to them, Ctrl+Z or Alt+Backspace would change the field behind the
// data-binding panel's back (the field emptied, nothing recorded, and no word
// until the next page change). In a bound control those keys and entries run
// the panel's Undo and Redo instead, as its buttons do: a pending edit is
// recorded first, then the step is undone; without a panel they do nothing.
#include <QObject>

class QEvent;
class QKeyEvent;
class QLineEdit;
class QMenu;
class QWidget;
class TControleLie;

enum class TToucheAnnulation
{
    Aucune,
    Defaire,
    Refaire
};

// Whether a key press is one of the keys that undo or redo in an edit: the
// platform's Undo and Redo sequences, and Ctrl+Z, Ctrl+Y, Ctrl+Shift+Z,
// Alt+Backspace and Alt+Shift+Backspace whatever the platform's scheme.
TToucheAnnulation ToucheAnnulation(const QKeyEvent *event);

// Names the Undo, Redo and Paste entries of a line edit's standard context
// menu as a plain-text edit names its own ("edit-undo", "edit-redo",
// "edit-paste"), so that they are found alike.
void NommerEntreesLigne(QMenu *menu, const QLineEdit *ligne);

// Points the Undo and Redo entries (found by those names) of an edit's
// standard context menu at the panel of the control (disabled when the panel
// has nothing to undo or redo, or when there is no panel), and has a paste
// from the menu recorded at once.
void RedirigerMenuAnnulation(QMenu *menu, const TControleLie *controle);

// Installed on a bound control (a QLineEdit or a QPlainTextEdit that is a
// TControleLie): takes the undo keys and the context menu from the edit.
class TAnnulationLiee : public QObject
{
public:
    TAnnulationLiee(QWidget *champ, const TControleLie *controle);

protected:
    bool eventFilter(QObject *objet, QEvent *event) override;

private:
    const TControleLie *FControle;
};
