/*
 * Routes undo and redo in a linked edit field to its data control instead of the edit's own
 * history. TAnnulationLiee filters the field's events. ToucheAnnulation recognises the undo and
 * redo keys, which are claimed at ShortcutOverride and applied at KeyPress through Appliquer,
 * which clicks the data control's undo or redo button. For a context menu it builds the edit's
 * standard menu and names a line edit's entries with NommerEntreesLigne. RedirigerMenuAnnulation
 * then rewires the named undo and redo entries and records changes after a paste.
 */
#include "annulationliee.h"

#include "framework/saisie/controlelie.h"
#include "framework/saisie/datacontrol.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>

namespace {

// Button numbers passed to BoutonURClick for undo and redo.
constexpr int BoutonDefaire = 1;
constexpr int BoutonRefaire = 3;

void Appliquer(const TControleLie *controle, TToucheAnnulation touche)
{
    TDataControl *dc = controle->DataControl();
    // Nothing happens when the control has no data control, or when the key is neither undo nor
    // redo.
    if (!dc || touche == TToucheAnnulation::Aucune)
        return;
    dc->BoutonURClick(touche == TToucheAnnulation::Defaire ? BoutonDefaire : BoutonRefaire);
}

} // namespace

TToucheAnnulation ToucheAnnulation(const QKeyEvent *event)
{
    if (event->matches(QKeySequence::Undo))
        return TToucheAnnulation::Defaire;
    if (event->matches(QKeySequence::Redo))
        return TToucheAnnulation::Refaire;
    // The keys of the other platforms' schemes, which the edits may know too.
    const Qt::KeyboardModifiers m =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // Only Shift, Ctrl, Alt and Meta are kept, so other modifier flags do not spoil the exact
    // comparisons below: Ctrl+Shift+Z gives Refaire, while Ctrl+Alt+Z gives Aucune.
    switch (event->key()) {
    case Qt::Key_Z:
        if (m == Qt::ControlModifier)
            return TToucheAnnulation::Defaire;
        if (m == (Qt::ControlModifier | Qt::ShiftModifier))
            return TToucheAnnulation::Refaire;
        break;
    case Qt::Key_Y:
        if (m == Qt::ControlModifier)
            return TToucheAnnulation::Refaire;
        break;
    case Qt::Key_Backspace:
        if (m == Qt::AltModifier)
            return TToucheAnnulation::Defaire;
        if (m == (Qt::AltModifier | Qt::ShiftModifier))
            return TToucheAnnulation::Refaire;
        break;
    default:
        break;
    }
    return TToucheAnnulation::Aucune;
}

void NommerEntreesLigne(QMenu *menu, const QLineEdit *ligne)
{
    // The plain-text edit names its entries; the line edit does not, and
    // lays out an editable field's menu always the same way: Undo, Redo, a
    // separator, Cut, Copy, Paste...
    if (ligne->isReadOnly())
        return;
    const QList<QAction *> entrees = menu->actions();
    const struct
    {
        qsizetype index;
        const char *nom;
    } noms[] = {{0, "edit-undo"}, {1, "edit-redo"}, {5, "edit-paste"}};
    // An entry is named only when it exists, has no name yet and is not a separator, so an
    // unexpected layout leaves it unnamed rather than mislabelled.
    for (const auto &n : noms)
        if (n.index < entrees.size() && entrees[n.index]->objectName().isEmpty() && !entrees[n.index]->isSeparator())
            entrees[n.index]->setObjectName(QString::fromLatin1(n.nom));
}

void RedirigerMenuAnnulation(QMenu *menu, const TControleLie *controle)
{
    TDataControl *dc = controle->DataControl();
    // Undo is enabled when the data control can undo or holds a pending change, and redo only when
    // it can redo. Without a data control, both are disabled.
    const struct
    {
        const char *nom;
        TToucheAnnulation touche;
        bool possible;
    } entrees[] = {
        {"edit-undo", TToucheAnnulation::Defaire, dc && (dc->CanUndo() || dc->ChangementEnAttente())},
        {"edit-redo", TToucheAnnulation::Refaire, dc && dc->CanRedo()},
    };
    for (const auto &e : entrees) {
        QAction *a = menu->findChild<QAction *>(QString::fromLatin1(e.nom));
        if (!a)
            continue;
        // The edit's own history is cut off from the entry.
        QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
        a->setEnabled(e.possible);
        const TToucheAnnulation touche = e.touche;
        // The menu is the connection's context, so the connection ends when the menu is deleted.
        // touche is copied so each lambda keeps its own key.
        QObject::connect(a, &QAction::triggered, menu, [controle, touche] { Appliquer(controle, touche); });
    }
    // A paste is recorded at once, as one by the keys is.
    if (QAction *coller = menu->findChild<QAction *>(QStringLiteral("edit-paste")))
        QObject::connect(coller, &QAction::triggered, menu, [controle] {
            // The data control is looked up when the entry is triggered; nothing is recorded when
            // there is none.
            if (TDataControl *dc = controle->DataControl())
                dc->EnregistrerChangements();
        });
}

// Parented to the field, so the filter is destroyed with it; only the pointer to controle is kept,
// so the control must outlive the field.
TAnnulationLiee::TAnnulationLiee(QWidget *champ, const TControleLie *controle) : QObject(champ), FControle(controle)
{
    champ->installEventFilter(this);
}

bool TAnnulationLiee::eventFilter(QObject *objet, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Taken here rather than by a shortcut of the window: the key press
        // that follows comes to the filter.
        if (ToucheAnnulation(static_cast<QKeyEvent *>(event)) != TToucheAnnulation::Aucune) {
            event->accept();
            return true;
        }
        break;
    case QEvent::KeyPress: {
        const TToucheAnnulation touche = ToucheAnnulation(static_cast<QKeyEvent *>(event));
        if (touche == TToucheAnnulation::Aucune)
            break;
        // The edit never receives the key, so its own undo history is not used.
        event->accept();
        Appliquer(FControle, touche);
        return true;
    }
    case QEvent::ContextMenu: {
        auto *e = static_cast<QContextMenuEvent *>(event);
        QMenu *menu = nullptr;
        if (auto *ligne = qobject_cast<QLineEdit *>(objet)) {
            menu = ligne->createStandardContextMenu();
            NommerEntreesLigne(menu, ligne);
        }
        else if (auto *memo = qobject_cast<QPlainTextEdit *>(objet))
            menu = memo->createStandardContextMenu(e->pos());
        if (!menu)
            break;
        RedirigerMenuAnnulation(menu, FControle);
        menu->exec(e->globalPos());
        // exec blocks until the menu closes, and deleting the menu also ends the connections made
        // to it.
        delete menu;
        // Returning true keeps the edit from showing its own menu as well.
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(objet, event);
}
