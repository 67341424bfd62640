#pragma once
// The selection of a tab strip as one character per tab: a space for a tab
// that is not selected, "x" for a selected one, "X" for the anchor (the tab a
// Shift-click extends from; at most one). Pure text rules, so they can be
// checked without a window.
#include <QString>
#include <Qt>

// How a click changes the selection: Ctrl toggles (and wins over Shift),
// Shift extends from the anchor, a plain click selects the tab alone.
enum class TModeSelection
{
    Simple,
    Etendue,
    Bascule,
};

TModeSelection ModeSelection(Qt::KeyboardModifiers touches);

// The selection that a click on tab ix gives, from sel. The result has at
// least ix + 1 entries. Without multiple selection only the anchor can stay.
QString NouvelleSelection(const QString &sel, int ix, TModeSelection mode, bool multiSelect);

// First selected tab (-1 when none), how many are selected, and whether they
// form one unbroken run (left as passed when none is selected).
void InfoSelection(const QString &sel, int &ixdebsel0, int &nbsel, bool &selcontigue);

// True when tab 0 is selected together with another tab.
bool PremierAvecAutres(const QString &sel);

// Every "X" turned into "x".
QString SansAncre(QString sel);

constexpr QChar NonSelectionne = QChar(u' ');
constexpr QChar Selectionne = QChar(u'x');
constexpr QChar Ancre = QChar(u'X');
