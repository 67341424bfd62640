#pragma once
// The list of undo or redo steps that drops down under the data-binding
// panel's list buttons: the entries newest first; the entries from the top
// down to the one under the mouse, the steps that a click would apply, are
// drawn in bold italic; a click returns the index of the entry under the
// mouse. While the mouse rests on the margin under the list, the hovered
// range grows one entry every 200 ms, scrolling the list. A click outside
// the list or Escape closes it without a choice.
#include <QStringList>
#include <QWidget>

class QListWidget;
class QTimer;

class TFSelUR : public QWidget
{
    Q_OBJECT

public:
    explicit TFSelUR(QWidget *parent = nullptr);

    static constexpr int HauteurLigne = 17;
    static constexpr int HauteurMarge = 19;

    void SetItems(const QStringList &items);
    // The hovered entry counted from 1, 0 for none: entries 1 to Survol()
    // stand out.
    int Survol() const { return Fsavix; }
    void SetSurvol(int n);
    // The chosen index, -1 for none.
    int Choix() const { return Fnbsel; }
    QListWidget *Liste() const { return LB; }
    QWidget *Marge() const { return PnMrg; }

signals:
    void Ferme();

protected:
    bool eventFilter(QObject *objet, QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // The entry under a point of the list's viewport, counted from 1; the
    // count plus 1 below the last entry; 0 outside.
    int EntreeEn(const QPoint &pointListe) const;
    void Survoler(const QPoint &pointListe);
    void Choisir(const QPoint &pointListe);
    void TimRptTimer();

    QListWidget *LB = nullptr;
    QWidget *PnMrg = nullptr;
    QTimer *TimRpt = nullptr;
    int Fsavix = 0;
    int Fnbsel = -1;
};

// Shows the list at (x, y) on the screen, h high (when h > 0) and as wide as
// its longest entry within wmin and wmax (no maximum when wmax <= 0); returns
// the chosen index counted from 0, -1 for none.
int SelectionnerUR(QWidget *proprietaire, int x, int y, const QStringList &items, int h, int wmin, int wmax);
