#pragma once
// The small expression pop-up of the typed edits: a borderless box that
// covers the edit, its caption "expression ?" above a one-line edit. Enter
// accepts, Escape cancels.
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;

class TFMiniInput : public QDialog
{
    Q_OBJECT

public:
    explicit TFMiniInput(QWidget *parent = nullptr);

    QWidget *Pn = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *Ed = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

// Shows the pop-up with its top-left corner near (x, y) on the screen, its
// edit w wide and holding expr; true with the typed text in expr when the
// user pressed Enter, false (expr unchanged) on Escape. An empty hint gives
// "tapez une expression à calculer".
bool SaisieMini(int x, int y, int w, QString hint, QString &expr);
