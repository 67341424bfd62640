/*
 * Implements the drop-down list of undo or redo steps as a pop-up around a QListWidget whose own
 * selection is off. The hover count Fsavix is the only highlight, and the delegate reads it to
 * draw entries 1 to Survol in bold italic. Mouse events on the list's viewport and on the margin
 * are filtered into Survoler and Choisir. A repeat timer grows the range while the cursor rests on
 * the margin. SelectionnerUR sizes the pop-up, runs a local event loop until hideEvent emits
 * Ferme, and returns Choix.
 */
#include "selur.h"

#include <QCursor>
#include <QEventLoop>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Draws the entries that a click would apply in bold italic.
class TDelegueSelUR : public QStyledItemDelegate
{
public:
    TDelegueSelUR(const TFSelUR *forme, QObject *parent) : QStyledItemDelegate(parent), m_forme(forme) {}

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // A row counted from 0 is compared with a count from 1: with Survol 3, rows 0, 1 and 2
        // stand out.
        const bool applique = index.row() < m_forme->Survol();
        option->font.setBold(applique);
        option->font.setItalic(applique);
        // The hover range is the highlight; the list's own selection is not shown.
        option->state &= ~(QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver);
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        // A fixed row height, together with the list's uniform item sizes, gives every row the
        // same height whatever the font.
        s.setHeight(TFSelUR::HauteurLigne);
        return s;
    }

private:
    const TFSelUR *m_forme;
};

} // namespace

TFSelUR::TFSelUR(QWidget *parent) : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint)
{
    auto *disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->setSpacing(0);
    LB = new QListWidget(this);
    LB->setObjectName(QStringLiteral("LB"));
    LB->setUniformItemSizes(true);
    LB->setSelectionMode(QAbstractItemView::NoSelection);
    LB->setFocusPolicy(Qt::NoFocus);
    LB->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    LB->setItemDelegate(new TDelegueSelUR(this, LB));
    LB->viewport()->setMouseTracking(true);
    // Mouse moves and releases on the viewport reach eventFilter here before the list can act on
    // them.
    LB->viewport()->installEventFilter(this);
    disposition->addWidget(LB, 1);
    PnMrg = new QWidget(this);
    PnMrg->setObjectName(QStringLiteral("PnMrg"));
    PnMrg->setFixedHeight(HauteurMarge);
    PnMrg->installEventFilter(this);
    disposition->addWidget(PnMrg);
    setMouseTracking(true);
    TimRpt = new QTimer(this);
    TimRpt->setInterval(200);
    connect(TimRpt, &QTimer::timeout, this, &TFSelUR::TimRptTimer);
}

void TFSelUR::SetItems(const QStringList &items)
{
    LB->clear();
    LB->addItems(items);
    Fsavix = 0;
}

void TFSelUR::SetSurvol(int n)
{
    // Clamped to 0 through the count. Scrolling to row n - 1 keeps the last highlighted entry in
    // view, so growth by the timer scrolls the list down.
    n = std::clamp(n, 0, LB->count());
    if (n == Fsavix)
        return;
    Fsavix = n;
    if (n > 0)
        LB->scrollToItem(LB->item(n - 1));
    LB->viewport()->update();
}

int TFSelUR::EntreeEn(const QPoint &pointListe) const
{
    // Outside the viewport, only points below it go on, such as those from the margin. Those
    // points, and the empty space under the last row, give count + 1.
    if (!LB->viewport()->rect().contains(pointListe) && pointListe.y() < LB->viewport()->height())
        return 0;
    if (pointListe.x() < 0 || pointListe.x() >= LB->viewport()->width())
        return 0;
    const QModelIndex index = LB->indexAt(pointListe);
    return index.isValid() ? index.row() + 1 : LB->count() + 1;
}

void TFSelUR::Survoler(const QPoint &pointListe)
{
    const int n = EntreeEn(pointListe);
    // Only real entries change the hover range; a point below the last entry leaves it as it is.
    if (n > 0 && n <= LB->count())
        SetSurvol(n);
}

void TFSelUR::Choisir(const QPoint &pointListe)
{
    const int n = EntreeEn(pointListe);
    if (n == 0)
        return;
    // Entry 1 gives index 0; a click on the margin or below the rows gives the number of entries.
    Fnbsel = n - 1;
    hide();
}

bool TFSelUR::eventFilter(QObject *objet, QEvent *event)
{
    const bool liste = objet == LB->viewport();
    // Presses are swallowed so the list never starts its own selection or drag; the choice is made
    // on release.
    if (liste || objet == PnMrg) {
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonRelease) {
            auto *souris = static_cast<QMouseEvent *>(event);
            const QPoint point = liste
                                     ? souris->position().toPoint()
                                     : LB->viewport()->mapFrom(this, PnMrg->mapTo(this, souris->position().toPoint()));
            if (event->type() == QEvent::MouseMove) {
                if (liste)
                    Survoler(point);
            } else {
                Choisir(point);
            }
            return true;
        }
        if (event->type() == QEvent::MouseButtonPress)
            return true;
    }
    return QWidget::eventFilter(objet, event);
}

void TFSelUR::mouseReleaseEvent(QMouseEvent *event)
{
    // Releases that the filters did not take are mapped to the viewport; a point for which
    // EntreeEn gives 0 leaves the list open.
    Choisir(LB->viewport()->mapFrom(this, event->position().toPoint()));
}

void TFSelUR::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TFSelUR::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    TimRpt->start();
}

void TFSelUR::hideEvent(QHideEvent *event)
{
    TimRpt->stop();
    QWidget::hideEvent(event);
    // Ferme is emitted on every hide, whether or not an entry was chosen, which ends the loop in
    // SelectionnerUR.
    emit Ferme();
}

void TFSelUR::TimRptTimer()
{
    const QPoint p = mapFromGlobal(QCursor::pos());
    // Each tick while the cursor is inside the pop-up, at or below the margin's top, adds one
    // entry to the range until every entry is included.
    if (rect().contains(p) && p.y() >= PnMrg->y() && Fsavix < LB->count())
        SetSurvol(Fsavix + 1);
}

int SelectionnerUR(QWidget *proprietaire, int x, int y, const QStringList &items, int h, int wmin, int wmax)
{
    TFSelUR forme;
    if (proprietaire != nullptr)
        forme.Liste()->setFont(proprietaire->font());
    forme.SetItems(items);
    // The widest entry as it is drawn when it stands out.
    QFont gras = forme.Liste()->font();
    gras.setBold(true);
    gras.setItalic(true);
    const QFontMetrics mesure(gras);
    int w = 0;
    for (const QString &item : items)
        w = std::max(w, mesure.horizontalAdvance(item));
    // Room for the frame, the vertical scroll bar and 8 more pixels beside the widest text, plus
    // 5: widest 100, frame 1 and scroll bar 16 give 100 + 26 + 5 = 131 before wmin and wmax apply.
    const int bords = 2 * forme.Liste()->frameWidth() +
                      forme.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, forme.Liste()) + 8;
    w = std::max(w + bords + 5, wmin);
    if (wmax > 0)
        w = std::min(w, wmax);
    // A zero or negative h takes the pop-up's own size hint.
    forme.resize(w, h > 0 ? h : forme.sizeHint().height());
    forme.move(x - 1, y - 1);
    QEventLoop boucle;
    QObject::connect(&forme, &TFSelUR::Ferme, &boucle, &QEventLoop::quit);
    forme.show();
    forme.activateWindow();
    // A pop-up already hidden has emitted Ferme before the loop existed, and exec would then wait
    // without end, so the loop runs only while the pop-up is visible.
    if (forme.isVisible())
        boucle.exec();
    return forme.Choix();
}
