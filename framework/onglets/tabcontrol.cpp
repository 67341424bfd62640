/*
 * Provides the tab strip widget. It keeps four parallel lists (captions, cached widths where -1
 * means measure again, object identities, and the selection string), and AddTabObjet,
 * InsertTabObjet, DeleteTab and RemplacerTabs edit all of them together. FPremierTab is the first
 * visible tab, and the pure functions of geometrieonglets lay the tabs out from LargeurTab. A
 * press selects through NouvelleSelection, which CanChangeSel and OnSelectTab may refuse. A move
 * past SeuilGlisser starts the repeat timer, which scrolls and tracks the drop point, and the
 * release hands that point to OnDropTabs. Changes to the structure reach OnChange through
 * SignalerChange, which GrouperChangements holds back until the outermost group ends.
 */
#include "tabcontrol.h"

#include "framework/documents/objtab.h"
#include "framework/onglets/geometrieonglets.h"
#include "framework/onglets/selectiononglets.h"

#include "utility/exception.h"
#include "utility/listechamps.h"

#include <QEvent>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>
#include <QTimer>

#include <algorithm>
#include <cstdlib>

namespace {

// The four glyphs: a bar and a triangle pointing left, a triangle pointing
// left, one pointing right, a triangle pointing right and a bar.
QPixmap glyphe(int index)
{
    // Glyphs 1 and 4 carry a bar beside the triangle, so they are 14 pixels wide instead of 10.
    const bool large = index == 1 || index == 4;
    QPixmap px(large ? 14 : 10, 13);
    px.fill(Qt::transparent);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    const bool versGauche = index <= 2;
    const int x0 = index == 1 ? 5 : 2; // room for the bar before the triangle
    QPolygon t;
    if (versGauche)
        t << QPoint(x0, 6) << QPoint(x0 + 6, 0) << QPoint(x0 + 6, 12);
    else
        t << QPoint(x0 + 6, 6) << QPoint(x0, 0) << QPoint(x0, 12);
    p.drawPolygon(t);
    if (index == 1)
        p.drawRect(1, 0, 2, 13);
    if (index == 4)
        p.drawRect(11, 0, 2, 13);
    return px;
}

const char *suffixeBouton(int index)
{
    static const char *const suffixes[] = {"DEB", "PREC", "SVT", "FIN"};
    return suffixes[index - 1];
}

// A caption never holds CR LF: the text form would read it as two tabs.
QString legende(const QString &valeur)
{
    return valeur.contains(CRLF) ? QString(valeur).replace(CRLF, QStringLiteral(" ")) : valeur;
}

} // namespace

// ---------------------------------------------------------------- TTabsNavButton

TTabsNavButton::TTabsNavButton(int index, QWidget *parent) : QToolButton(parent), FIndex(index)
{
    setObjectName(QStringLiteral("TABSNAVBUTTON_") + QLatin1String(suffixeBouton(index)));
    setIcon(QIcon(glyphe(index)));
    setIconSize(QSize(index == 1 || index == 4 ? 14 : 10, 13));
    setFixedSize(17, 17);
    setFocusPolicy(Qt::NoFocus);
    // Holding a button scrolls again and again: first after 400 ms, then every 100 ms.
    setAutoRepeat(true);
    setAutoRepeatDelay(400);
    setAutoRepeatInterval(100);
}

// ---------------------------------------------------------------- TCustomTabsKD

TCustomTabsKD::TCustomTabsKD(QWidget *parent) : QWidget(parent)
{
    FRptTimer = new QTimer(this);
    FRptTimer->setInterval(400);
    // The timer does double duty. While it runs, a drag is under way, and mouseReleaseEvent tests
    // exactly that.
    connect(FRptTimer, &QTimer::timeout, this, [this] { tickGlisser(); });
    for (int i = 1; i <= 4; ++i) {
        auto *b = new TTabsNavButton(i, this);
        connect(b, &QToolButton::clicked, this, [this, i] { Naviguer(i); });
        // Buttons 1 to 4 are stored at slots 0 to 3; disposer does nothing until the fourth is
        // set.
        FBtns[static_cast<size_t>(i - 1)] = b;
    }
    const int hauteur = FMargeHaute + 29;
    // The tab height starts at the widget height minus 5, the same bound that SetTabsHeight keeps.
    FTabsHeight = hauteur - 5;
    resize(241, hauteur);
    disposer(241, hauteur);
}

TCustomTabsKD::~TCustomTabsKD() = default;

QString TCustomTabsKD::Tabs(int i) const
{
    return FTabs.value(i);
}

void TCustomTabsKD::SetTabs(int i, const QString &valeur)
{
    // A negative index throws, while an index at or past the end is silently ignored.
    if (i < 0)
        throw Exception(QStringLiteral("StrInserer : index négatif"));
    if (i < TabsCount()) {
        FTabs[i] = legende(valeur);
        // -1 makes LargeurTab measure the new caption again.
        FLargeurs[i] = -1;
    }
}

uint64_t TCustomTabsKD::Objets(int i) const
{
    // Out of range gives 0, which stands for a tab without an object.
    return FObjets.value(i, 0);
}

void TCustomTabsKD::SetObjets(int i, uint64_t identite)
{
    if (i < 0)
        throw Exception(QStringLiteral("StrInserer : index négatif"));
    if (i < TabsCount())
        FObjets[i] = identite;
}

TObjetVivant *TCustomTabsKD::ObjetVivant(int i) const
{
    const uint64_t id = Objets(i);
    // Identity 0 gives nullptr without any lookup.
    return id ? TObjetVivant::TrouverObjet(id) : nullptr;
}

int TCustomTabsKD::AddTabObjet(const QString &valeur, const TObjetVivant *obj)
{
    // The first tab may not have an empty caption. This guard applies only while the strip is
    // empty, and the call then returns -1.
    if (FTabs.isEmpty() && valeur.isEmpty())
        return -1;
    FTabs << legende(valeur);
    FLargeurs << -1;
    FObjets << (obj ? obj->Identite() : 0);
    FSelTabs += NonSelectionne;
    const int ix = TabsCount() - 1;
    MontrerTab(ix);
    SignalerChange();
    update();
    return ix;
}

void TCustomTabsKD::InsertTabObjet(int index, const QString &valeur, const TObjetVivant *obj)
{
    if (index < 0)
        throw Exception(QStringLiteral("StrInserer : index négatif"));
    if (FTabs.isEmpty() && valeur.isEmpty())
        return;
    // An index past the end appends the tab.
    index = std::min(index, TabsCount());
    FTabs.insert(index, legende(valeur));
    FLargeurs.insert(index, -1);
    FObjets.insert(index, obj ? obj->Identite() : 0);
    FSelTabs.insert(index, NonSelectionne);
    MontrerTab(index);
    SignalerChange();
    update();
}

void TCustomTabsKD::DeleteTab(int index)
{
    if (index < 0)
        throw Exception(QStringLiteral("StrSupp : index négatif"));
    if (index >= TabsCount())
        throw Exception(QStringLiteral("StrSupp:index après la fin"));
    FTabs.removeAt(index);
    FLargeurs.removeAt(index);
    FObjets.removeAt(index);
    FSelTabs.remove(index, 1);
    // The tabs in view stay in view: deleting the first visible tab shows the
    // one before it, deleting one before it moves the row back by one.
    if (index <= FPremierTab && FPremierTab > 0)
        --FPremierTab;
    // Keeps FPremierTab inside the shortened list, as when the last tab is deleted.
    bornerPremier();
    SignalerChange();
    update();
}

bool TCustomTabsKD::ExisteTab(const QString &nom) const
{
    const QString cherche = CleNomOnglet(nom);
    for (const QString &t : FTabs)
        if (t.size() == cherche.size() && CleNomOnglet(t) == cherche)
            return true;
    return false;
}

int TCustomTabsKD::IndexObjet(uint64_t identite) const
{
    // Gives -1 when absent. Identity 0 finds the first tab that holds no object.
    return static_cast<int>(FObjets.indexOf(identite));
}

int TCustomTabsKD::IndexObjet(const TObjetVivant *obj) const
{
    return IndexObjet(obj ? obj->Identite() : uint64_t(0));
}

bool TCustomTabsKD::Selection(int i) const
{
    return i >= 0 && i < FSelTabs.size() && FSelTabs[i] != NonSelectionne;
}

void TCustomTabsKD::SetSelection(int i, bool valeur)
{
    if (i < 0 || i >= FSelTabs.size())
        return;
    if (valeur) {
        // Selecting a tab makes it the anchor and demotes the old anchor to "x", so at most one
        // anchor remains.
        const qsizetype a = FSelTabs.indexOf(Ancre);
        if (a >= 0)
            FSelTabs[a] = Selectionne;
        FSelTabs[i] = Ancre;
    } else {
        FSelTabs[i] = NonSelectionne;
    }
}

void TCustomTabsKD::DeSelect()
{
    FSelTabs.fill(NonSelectionne);
}

void TCustomTabsKD::InfoSelection(int &ixdebsel0, int &nbsel, bool &selcontigue) const
{
    ::InfoSelection(FSelTabs, ixdebsel0, nbsel, selcontigue);
}

void TCustomTabsKD::SelectTab(int ix, Qt::KeyboardModifiers touches)
{
    if (ix < 0 || ix >= TabsCount())
        return;
    // The whole new selection is built first. CanChangeSel, then OnSelectTab for each tab selected
    // in it, can refuse, and any refusal leaves FSelTabs untouched.
    const QString s = NouvelleSelection(FSelTabs, ix, ModeSelection(touches), MultiSelect);
    if (!CanChangeSel(ix, s))
        return;
    if (OnSelectTab)
        for (int i = 0; i < s.size(); ++i) {
            if (s[i] == NonSelectionne)
                continue;
            bool canSelect = true;
            OnSelectTab(i, canSelect);
            if (!canSelect)
                return;
        }
    FSelTabs = s;
    MontrerTab(ix);
    // A selection change fires OnChangeSel only, never OnChange.
    ChangeSel();
    update();
}

QString TCustomTabsKD::TCtoStr(bool ycsel) const
{
    QStringList objets;
    objets.reserve(FObjets.size());
    for (uint64_t id : FObjets)
        objets << QString::number(id);
    // Captions are joined by CRLF, then TAB, then identities joined by spaces. For captions A and
    // B with ids 5 and 9 this gives A, CRLF, B, TAB, "5 9". With ycsel, TAB and the first visible
    // tab follow, then TAB and the selection string.
    QString r = FTabs.join(CRLF) + TAB + objets.join(QLatin1Char(' '));
    if (ycsel)
        r += TAB + QString::number(FPremierTab) + TAB + FSelTabs;
    return r;
}

bool TCustomTabsKD::CanChangeSel(int, const QString &)
{
    return true;
}

void TCustomTabsKD::Change()
{
    if (OnChange)
        OnChange();
}

void TCustomTabsKD::ChangeSel()
{
    if (OnChangeSel)
        OnChangeSel();
}

void TCustomTabsKD::GrouperChangements(const std::function<void()> &f)
{
    // The counter nests. While it is above 0, SignalerChange only marks a change as pending.
    ++FGroupe;
    try {
        f();
    } catch (...) {
        // The counter is kept balanced even when f throws, and a pending change still fires before
        // the exception goes on.
        finGroupe();
        throw;
    }
    finGroupe();
}

void TCustomTabsKD::finGroupe()
{
    // Only the end of the outermost group fires the pending change, and it fires once.
    if (--FGroupe == 0 && FChangeEnAttente) {
        FChangeEnAttente = false;
        Change();
    }
}

void TCustomTabsKD::SignalerChange()
{
    if (FGroupe > 0)
        FChangeEnAttente = true;
    else
        Change();
}

void TCustomTabsKD::RemplacerTabs(const QStringList &legendes, const QList<uint64_t> &objets)
{
    FTabs.clear();
    FObjets.clear();
    // Pairs up to the shorter of the two lists; the extra entries are dropped.
    const qsizetype n = std::min(legendes.size(), objets.size());
    for (qsizetype i = 0; i < n; ++i) {
        // Same rule as AddTabObjet: empty captions at the start are skipped until one is kept.
        if (FTabs.isEmpty() && legendes[i].isEmpty())
            continue;
        FTabs << legende(legendes[i]);
        FObjets << objets[i];
    }
    // The selection is cleared and every width is marked for measuring again.
    FSelTabs = QString(FTabs.size(), NonSelectionne);
    FLargeurs = QList<int>(FTabs.size(), -1);
    bornerPremier();
    SignalerChange();
    update();
}

// ---------------------------------------------------------------- view

int TCustomTabsKD::LargeurTab(int ix) const
{
    // An out-of-range tab counts as 50 pixels wide.
    if (ix < 0 || ix >= TabsCount())
        return 50;
    int &l = FLargeurs[ix];
    if (l < 0)
        l = fontMetrics().horizontalAdvance(FTabs[ix]) + 20;
    return l;
}

bool TCustomTabsKD::TabVisible(int ix) const
{
    return ::TabVisible(ix, FPremierTab, FZoneTabsWidth, [this](int i) { return LargeurTab(i); });
}

void TCustomTabsKD::bornerPremier()
{
    // Keeps FPremierTab between 0 and count - 1, and at 0 when there are no tabs.
    FPremierTab = std::clamp(FPremierTab, 0, std::max(0, TabsCount() - 1));
}

void TCustomTabsKD::MontrerTab(int ix)
{
    bornerPremier();
    if (TabsCount() == 0)
        return;
    // An out-of-range ix is pulled to the nearest tab.
    ix = std::clamp(ix, 0, TabsCount() - 1);
    FPremierTab = PremierPourVoir(ix, FPremierTab, FZoneTabsWidth, [this](int i) { return LargeurTab(i); });
}

void TCustomTabsKD::Naviguer(int bouton)
{
    const int n = TabsCount();
    switch (bouton) {
    case 1:
        FPremierTab = 0;
        break;
    case 2:
        if (FPremierTab > 0)
            --FPremierTab;
        break;
    case 3:
        // Next can scroll until the last tab is the first visible one.
        if (FPremierTab < n - 1)
            ++FPremierTab;
        break;
    case 4:
        if (n > 0)
            FPremierTab = std::max(FPremierTab, PremierPourVoir(n - 1, FPremierTab, FZoneTabsWidth,
                                                                [this](int i) { return LargeurTab(i); }));
        break;
    default:
        break;
    }
    update();
}

void TCustomTabsKD::SetMargeHaute(int valeur)
{
    FMargeHaute = std::max(0, valeur);
    disposer(width(), height());
    update();
}

void TCustomTabsKD::SetTabsHeight(int valeur)
{
    // Kept between 19 and height - 5, and the upper bound wins: a height of 30 allows at most 25.
    FTabsHeight = std::min(std::max(valeur, 19), height() - 5);
}

void TCustomTabsKD::SetTabsBoutons(bool valeur)
{
    FTabsBoutons = valeur;
    disposer(width(), height());
    update();
}

void TCustomTabsKD::disposer(int largeur, int hauteur)
{
    if (!FBtns[3])
        return;
    // In the buttons style the tabs are centred: the top margin may not
    // leave less than the buttons' height below it.
    if (FTabsBoutons)
        FMargeHaute = std::max(0, std::min(FMargeHaute, (std::max(hauteur, 24) - 22) / 2));
    // The strip never gets narrower than its first visible tab plus 88 pixels, nor shorter than
    // its top margin plus 29.
    const int minL = LargeurTab(FPremierTab) + 88;
    const int minH = FMargeHaute + 29;
    setMinimumSize(minL, minH);
    largeur = std::max(largeur, minL);
    FZoneTabsWidth = largeur - LargeurBoutons;
    const int y = FMargeHaute + 3;
    // The buttons sit 17 pixels apart at the right edge: a width of 241 puts them at 172, 189, 206
    // and 223.
    const int xs[] = {largeur - 69, largeur - 52, largeur - 35, largeur - 18};
    for (size_t i = 0; i < FBtns.size(); ++i)
        FBtns[i]->move(xs[i], y);
}

void TCustomTabsKD::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    disposer(width(), height());
}

void TCustomTabsKD::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // A new font makes every cached width stale.
        FLargeurs.fill(-1);
        disposer(width(), height());
        update();
    }
}

// ---------------------------------------------------------------- painting

void TCustomTabsKD::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    Dessiner(p);
}

void TCustomTabsKD::Dessiner(QPainter &p)
{
    const QPalette &pal = palette();
    const QColor fond = pal.color(QPalette::Window);
    p.fillRect(QRect(0, 0, width(), height()), fond);
    const int mg = FMargeHaute;
    if (!FTabsBoutons) {
        p.setPen(pal.color(QPalette::Dark));
        p.drawLine(0, mg, width() - 1, mg);
        p.setPen(pal.color(QPalette::Shadow));
        p.drawLine(0, mg + 1, width() - 1, mg + 1);
    }
    p.save();
    // Clipping to the tab area lets the last tab be cut off before the buttons.
    p.setClipRect(QRect(0, 0, FZoneTabsWidth, height()));
    int x = 0;
    for (int ix = FPremierTab; ix < TabsCount() && x < FZoneTabsWidth; ++ix) {
        // Each tab gets a fresh canvas, so changes that OnDrawTab makes to one tab do not carry
        // over. The fill stays off unless the handler asks for it.
        TCanevasOnglet cv{QPen(pal.color(QPalette::WindowText), 1), QBrush(pal.color(QPalette::Button)), font(),
                          pal.color(QPalette::WindowText)};
        bool peindreFond = false;
        if (OnDrawTab)
            OnDrawTab(ix, cv, peindreFond);
        const int w = LargeurTab(ix);
        dessinerOnglet(p, ix, x, w, cv, peindreFond);
        x += w;
    }
    p.restore();
}

void TCustomTabsKD::dessinerOnglet(QPainter &p, int ix, int x, int w, TCanevasOnglet &cv, bool peindreFond)
{
    const QPalette &pal = palette();
    const bool sel = Selection(ix);
    const int mg = FMargeHaute;
    // The tab's rectangle as left, top, right, bottom (right and bottom
    // excluded, as the drawing rules count them).
    const int L = x, Tp = mg, Rr = x + w - 1;
    int B = mg + FTabsHeight;
    QRect texte(QPoint(L + 4, Tp + 4), QPoint(Rr - 4 - 1, B - 4 - 1));
    if (FTabsBoutons) {
        QPen crayon = cv.crayon;
        // In the buttons style, a selected tab shows a 3-pixel border.
        crayon.setWidth(sel ? 3 : 1);
        crayon.setJoinStyle(Qt::MiterJoin);
        p.setPen(crayon);
        p.setBrush(cv.pinceau);
        // The pen is drawn inside the rectangle shrunk by 2 pixels.
        const qreal d = crayon.widthF() / 2.0;
        // Inset by half the pen width, so the whole stroke falls inside the shrunken rectangle.
        p.drawRect(QRectF(L + 2 + d, Tp + 2 + d, (Rr - 2) - (L + 2) - 2 * d, (B - 2) - (Tp + 2) - 2 * d));
        if (peindreFond)
            p.fillRect(texte, cv.pinceau);
    } else {
        QRect f(QPoint(L, Tp), QPoint(Rr - 1, B - 1));
        // In the tabs style a selected tab keeps its full height, while an unselected one loses 2
        // pixels at the top and 2 at the bottom.
        if (sel) {
            f.setBottom(B - 2 - 1);
        } else {
            B -= 2;
            f.setTop(Tp + 2);
            f.setBottom(B - 2 - 1);
        }
        if (peindreFond)
            p.fillRect(f, cv.pinceau);
        // A selected tab's right edge runs one pixel above the top; an unselected one stops one
        // pixel below it.
        const int d = sel ? -1 : 1;
        p.setPen(QPen(pal.color(QPalette::Dark), 1));
        p.drawPolyline(
            QPolygon({QPoint(L, B - 1), QPoint(Rr - 3, B - 1), QPoint(Rr - 1, B - 3), QPoint(Rr - 1, Tp + d)}));
        p.setPen(QPen(pal.color(QPalette::Shadow), 1));
        p.drawPolyline(QPolygon({QPoint(L, B), QPoint(Rr - 3, B), QPoint(Rr, B - 3), QPoint(Rr, Tp)}));
        if (sel) {
            // The selected tab opens into the base line.
            p.setPen(QPen(palette().color(QPalette::Window), 1));
            p.drawLine(L, mg, Rr - 1, mg);
            p.drawLine(L, mg + 1, Rr - 1, mg + 1);
            p.setPen(QPen(pal.color(QPalette::Midlight), 1));
            p.drawLine(L, Tp + 2, L, B + 1);
        }
    }
    // The caption, clipped to the text rectangle, centred on its height (a
    // line of the font may be taller than the rectangle).
    p.save();
    p.setClipRect(texte, Qt::IntersectClip);
    p.setFont(cv.police);
    p.setPen(cv.couleurTexte);
    const QFontMetrics fm(cv.police);
    // For a text rectangle 16 high and a font 14 high the offset is 1. A taller font gives a
    // negative offset, and the clip then cuts the line.
    const int yTexte = texte.top() + (texte.height() - fm.height()) / 2;
    p.drawText(QRect(texte.left() + 1, yTexte, texte.width(), fm.height()), Qt::AlignLeft | Qt::TextSingleLine,
               FTabs[ix]);
    p.restore();
    // The drop marker is a 3-pixel black bar. It is drawn at the left edge of the tab at the drop
    // index, or at the right edge of the tab before it, so a drop after the last tab drawn is
    // still shown.
    if (FdraggingTabsIndex == ix || FdraggingTabsIndex == ix + 1) {
        const int xm = FdraggingTabsIndex == ix ? L : Rr;
        p.fillRect(QRect(xm - 1, Tp, 3, B - Tp + 1), Qt::black);
    }
}

// ---------------------------------------------------------------- mouse

void TCustomTabsKD::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const int x = event->position().toPoint().x();
    // The press position is the origin from which the drag threshold is measured. It is kept even
    // when no tab is hit.
    XmsDown = x;
    FDernierX = x;
    const int ix = TabSousX(x, FPremierTab, TabsCount(), FZoneTabsWidth, [this](int i) { return LargeurTab(i); });
    if (ix >= 0)
        SelectTab(ix, event->modifiers());
    update();
}

void TCustomTabsKD::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const int x = event->position().toPoint().x();
    // A drag starts only beyond SeuilGlisser from the press and inside the tab area; moves over
    // the buttons are ignored.
    if (x >= FZoneTabsWidth || std::abs(x - XmsDown) <= SeuilGlisser)
        return;
    FDernierX = x;
    // The first scroll tick comes after 400 ms, and tickGlisser then shortens the interval to 100
    // ms.
    if (!FRptTimer->isActive()) {
        FRptTimer->setInterval(400);
        FRptTimer->start();
    }
    majDepot();
}

void TCustomTabsKD::majDepot()
{
    const TDepotOnglets d =
        PositionDepot(FDernierX, FPremierTab, TabsCount(), FZoneTabsWidth, [this](int i) { return LargeurTab(i); });
    FMoveTabs = d.defilement;
    // Repaints only when the drop point moves.
    if (d.position != FdraggingTabsIndex) {
        FdraggingTabsIndex = d.position;
        update();
    }
}

void TCustomTabsKD::tickGlisser()
{
    FRptTimer->setInterval(100);
    const int nv = FPremierTab + FMoveTabs;
    // Scrolls only while the new first tab stays between 0 and count - 1.
    if (FMoveTabs != 0 && nv >= 0 && nv <= TabsCount() - 1) {
        FPremierTab = nv;
        // The pointer now rests over other tabs: the drop follows it.
        majDepot();
        update();
    }
}

void TCustomTabsKD::mouseReleaseEvent(QMouseEvent *event)
{
    // A drop happens only when the timer runs, that is after the pointer passed the threshold; a
    // plain click releases without a drop. The marker is cleared before OnDropTabs runs.
    if (event->button() == Qt::LeftButton && FRptTimer->isActive()) {
        const int ix = FdraggingTabsIndex;
        FdraggingTabsIndex = -1;
        FMoveTabs = 0;
        FRptTimer->stop();
        if (OnDropTabs)
            OnDropTabs(ix);
    }
    update();
}
