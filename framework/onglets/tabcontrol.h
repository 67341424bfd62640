#pragma once
// The framework's own strip of tabs: a widget that draws a row of captioned
// tabs itself, lets the user select one or several of them (Shift extends
// from the anchor, Ctrl toggles), scrolls the row with four navigation
// buttons that repeat while held, and lets the user drag the selected tabs to
// another place (the strip reports where they would land; the owner moves
// them). Each tab has a caption and names an object of the owner's choosing
// by its live identity; the strip never owns, creates or frees an object.
//
// Its text form (TCtoStr) is the captions joined by CR LF, TAB, the objects'
// identities in decimal (0 for none) joined by spaces; with the selection,
// TAB, the first visible tab, TAB, one character per tab (see
// selectiononglets.h).
#include "utility/objetsvivants.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QList>
#include <QPen>
#include <QString>
#include <QStringList>
#include <QToolButton>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>

class QPainter;
class QTimer;

// One of the four navigation buttons: 1 first, 2 previous, 3 next, 4 last.
// Held down, it repeats: first after 400 ms, then every 100 ms.
class TTabsNavButton : public QToolButton
{
    Q_OBJECT

public:
    TTabsNavButton(int index, QWidget *parent);
    int Index() const { return FIndex; }

private:
    int FIndex;
};

// What a tab is drawn with; the OnDrawTab handler may change any of it.
struct TCanevasOnglet
{
    QPen crayon;    // the frame
    QBrush pinceau; // the background, painted when the handler asks for it
    QFont police;   // the caption
    QColor couleurTexte;
};

class TCustomTabsKD : public QWidget
{
    Q_OBJECT

public:
    // Width of the area that holds the navigation buttons, right of the tabs.
    static constexpr int LargeurBoutons = 70;
    // A drag starts once the pointer is more than this far from the press.
    static constexpr int SeuilGlisser = 10;

    explicit TCustomTabsKD(QWidget *parent = nullptr);
    ~TCustomTabsKD() override;

    // ---- the tabs
    int TabsCount() const { return static_cast<int>(FTabs.size()); }
    // The caption of tab i; the empty text when there is no such tab.
    QString Tabs(int i) const;
    // Sets a caption (a negative index raises; past the end, nothing). No event.
    void SetTabs(int i, const QString &valeur);
    // The identity of tab i's object; 0 for none or when there is no such tab.
    uint64_t Objets(int i) const;
    void SetObjets(int i, uint64_t identite);
    // Tab i's object, when it is still alive.
    TObjetVivant *ObjetVivant(int i) const;

    // Adds a tab at the end, brings it into view, fires OnChange; returns its
    // index. A first tab without caption is refused (returns -1): the text
    // form could not tell it from an empty strip.
    int AddTabObjet(const QString &valeur, const TObjetVivant *obj);
    int AddTab(const QString &valeur) { return AddTabObjet(valeur, nullptr); }
    // Inserts a tab before index (at the end past it); a negative index raises.
    void InsertTabObjet(int index, const QString &valeur, const TObjetVivant *obj);
    void InsertTab(int index, const QString &valeur) { InsertTabObjet(index, valeur, nullptr); }
    // Removes a tab (an index outside the tabs raises); the object stays alive.
    void DeleteTab(int index);

    // A caption that is the same name as nom (CleNomOnglet: the letters A to
    // Z compared without case).
    bool ExisteTab(const QString &nom) const;
    // The first tab naming that object, -1 when none.
    int IndexObjet(uint64_t identite) const;
    int IndexObjet(const TObjetVivant *obj) const;

    // ---- the selection
    bool Selection(int i) const;
    // True makes tab i the anchor (the previous anchor stays selected);
    // False unselects it. No event, no repaint.
    void SetSelection(int i, bool valeur);
    const QString &TexteSelection() const { return FSelTabs; }
    virtual void DeSelect();
    void InfoSelection(int &ixdebsel0, int &nbsel, bool &selcontigue) const;
    // The click of the user on tab ix, with the keys held (Shift, Ctrl):
    // asks CanChangeSel and OnSelectTab, then applies it and fires OnChangeSel.
    void SelectTab(int ix, Qt::KeyboardModifiers touches);
    QString TCtoStr(bool ycsel) const;

    // ---- the view
    int PremierTab() const { return FPremierTab; }
    int ZoneTabsWidth() const { return FZoneTabsWidth; }
    int LargeurTab(int ix) const;
    bool TabVisible(int ix) const;
    // Brings tab ix into view (no repaint); indexes outside the tabs are
    // brought back within them.
    void MontrerTab(int ix);
    // What a click on navigation button 1 to 4 does.
    void Naviguer(int bouton);
    TTabsNavButton *Btns(int i) const { return FBtns[static_cast<size_t>(i)]; }

    // While a drag is under way: where the tabs would land, -1 otherwise; and
    // the scroll step of the row.
    int DraggingTabsIndex() const { return FdraggingTabsIndex; }
    int MoveTabs() const { return FMoveTabs; }

    // ---- appearance
    int MargeHaute() const { return FMargeHaute; }
    void SetMargeHaute(int valeur);
    int TabsHeight() const { return FTabsHeight; }
    // Kept between 19 and the strip's height - 5 (the upper limit wins).
    void SetTabsHeight(int valeur);
    bool TabsBoutons() const { return FTabsBoutons; }
    void SetTabsBoutons(bool valeur);
    bool MultiSelect = true;

    // Draws the strip (without its buttons) with that painter.
    void Dessiner(QPainter &p);

    // ---- events (any may stay empty)
    // Before each tab is drawn; setting peindreFond fills its background
    // with the brush.
    std::function<void(int ix, TCanevasOnglet &cv, bool &peindreFond)> OnDrawTab;
    // After a tab was added, inserted or deleted.
    std::function<void()> OnChange;
    // After the user changed the selection.
    std::function<void()> OnChangeSel;
    // For each tab that a user's selection change would leave selected;
    // canSelect false refuses the whole change.
    std::function<void(int ix, bool &canSelect)> OnSelectTab;
    // When the user drops dragged tabs: ix is the tab before which they land.
    std::function<void(int ix)> OnDropTabs;

    // Asked before a user's selection change is applied.
    virtual bool CanChangeSel(int ixNvTab, const QString &selSrt);
    virtual void Change();
    virtual void ChangeSel();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

    // Runs f with its structural changes firing OnChange once, at the end of
    // the outermost group (a command that moves a thousand tabs is one
    // change), also when f raises.
    void GrouperChangements(const std::function<void()> &f);
    // Change now, or at the end of the current group.
    void SignalerChange();
    // Every tab replaced by these (captions and objects), nothing selected.
    void RemplacerTabs(const QStringList &legendes, const QList<uint64_t> &objets);

private:
    QStringList FTabs;
    QList<uint64_t> FObjets;
    QString FSelTabs;
    // Width of each caption in the strip's font, measured when first needed
    // (-1 until then): a thousand tabs scroll into view without measuring
    // every caption again at each step.
    mutable QList<int> FLargeurs;
    int FPremierTab = 0;
    int FZoneTabsWidth = 0;
    int FMargeHaute = 0;
    int FTabsHeight = 24;
    bool FTabsBoutons = false;
    int XmsDown = 0;
    int FDernierX = 0;
    int FMoveTabs = 0;
    int FdraggingTabsIndex = -1;
    QTimer *FRptTimer = nullptr;
    std::array<TTabsNavButton *, 4> FBtns{};
    int FGroupe = 0;
    bool FChangeEnAttente = false;

    void finGroupe();
    void disposer(int largeur, int hauteur);
    void bornerPremier();
    void majDepot();
    void tickGlisser();
    void dessinerOnglet(QPainter &p, int ix, int x, int w, TCanevasOnglet &cv, bool peindreFond);
};

// The class the windows use.
using TTabControl = TCustomTabsKD;
