/*
 * Implements the selection rules as plain string functions: each takes the per-tab character
 * string, and those that build a selection return a new one without touching any widget.
 */
#include "selectiononglets.h"

TModeSelection ModeSelection(Qt::KeyboardModifiers touches)
{
    if (touches & Qt::ControlModifier)
        return TModeSelection::Bascule;
    if (touches & Qt::ShiftModifier)
        return TModeSelection::Etendue;
    return TModeSelection::Simple;
}

QString SansAncre(QString sel)
{
    sel.replace(Ancre, Selectionne);
    return sel;
}

QString NouvelleSelection(const QString &sel, int ix, TModeSelection mode, bool multiSelect)
{
    if (ix < 0)
        return sel;
    QString s = sel;
    // Pads with unselected tabs so that index ix exists.
    if (s.size() < ix + 1)
        s += QString(ix + 1 - s.size(), NonSelectionne);
    const int a = static_cast<int>(s.indexOf(Ancre));
    // A Shift-click with no anchor acts as a plain click.
    if (mode == TModeSelection::Etendue && a < 0)
        mode = TModeSelection::Simple;
    // Only a toggle keeps the other tabs; a plain or extended click starts from nothing selected.
    if (mode != TModeSelection::Bascule)
        s.fill(NonSelectionne);
    switch (mode) {
    case TModeSelection::Simple:
        s[ix] = Ancre;
        break;
    case TModeSelection::Etendue:
        // With the anchor on 1 and a Shift-click on 4, the result is " Xxxx": tabs 2 to 4 become
        // "x" and tab 1 stays the anchor.
        if (a < ix) {
            for (int i = a + 1; i <= ix; ++i)
                s[i] = Selectionne;
        } else {
            for (int i = ix; i < a; ++i)
                s[i] = Selectionne;
        }
        s[a] = Ancre;
        break;
    case TModeSelection::Bascule:
        // Toggling a tab on makes it the anchor and demotes the old one. Toggling the anchor off
        // leaves no anchor at all.
        if (s[ix] == NonSelectionne) {
            s = SansAncre(s);
            s[ix] = Ancre;
        } else {
            s[ix] = NonSelectionne;
        }
        break;
    }
    // Removes every "x", so only the anchor can stay selected.
    if (!multiSelect)
        s.replace(Selectionne, NonSelectionne);
    return s;
}

void InfoSelection(const QString &sel, int &ixdebsel0, int &nbsel, bool &selcontigue)
{
    ixdebsel0 = -1;
    nbsel = 0;
    int dernier = -1;
    for (int i = 0; i < sel.size(); ++i) {
        if (sel[i] == NonSelectionne)
            continue;
        if (ixdebsel0 < 0)
            ixdebsel0 = i;
        ++nbsel;
        dernier = i;
    }
    // selcontigue is written only when some tab is selected.
    if (nbsel > 0)
        selcontigue = dernier - ixdebsel0 + 1 == nbsel;
}

bool PremierAvecAutres(const QString &sel)
{
    if (sel.isEmpty() || sel[0] == NonSelectionne)
        return false;
    for (int i = 1; i < sel.size(); ++i)
        if (sel[i] != NonSelectionne)
            return true;
    return false;
}
