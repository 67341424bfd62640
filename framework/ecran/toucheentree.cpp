#include "toucheentree.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

TFiltreEntree::TFiltreEntree(QWidget *fenetre) : QObject(fenetre), m_fenetre(fenetre)
{
    // Key events go to the focused widget, not to its window: the
    // application's filter sees them all, and only this window's are taken.
    qApp->installEventFilter(this);
}

bool TFiltreEntree::EntreePasseAuSuivant(const QWidget *w)
{
    if (w == nullptr)
        return false;
    if (qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QTextEdit *>(w))
        return false;
    return qobject_cast<const QAbstractButton *>(w) == nullptr;
}

void TFiltreEntree::DefinirDernierChamp(QWidget *champ, std::function<void()> action)
{
    m_dernierChamp = champ;
    m_actionDernierChamp = std::move(action);
}

bool TFiltreEntree::eventFilter(QObject *objet, QEvent *evenement)
{
    if (evenement->type() != QEvent::KeyPress || !objet->isWidgetType() || m_fenetre.isNull())
        return false;
    const auto *touche = static_cast<QKeyEvent *>(evenement);
    if (touche->key() != Qt::Key_Return && touche->key() != Qt::Key_Enter)
        return false;
    auto *w = static_cast<QWidget *>(objet);
    if (w->window() != m_fenetre || w != QApplication::focusWidget())
        return false;
    // Taken here, Enter neither reaches a dialog's default button nor the
    // field; what it does happens once the present event is over.
    QPointer<QWidget> fenetre = m_fenetre;
    if (auto *b = qobject_cast<QAbstractButton *>(w)) {
        // The button that has the focus is pressed, as Space would press it.
        QPointer<QAbstractButton> bouton = b;
        QMetaObject::invokeMethod(
            fenetre,
            [bouton] {
                if (bouton && bouton->isEnabled() && bouton->isVisible())
                    bouton->click();
            },
            Qt::QueuedConnection);
        return true;
    }
    if (!EntreePasseAuSuivant(w))
        return false;
    if (w == m_dernierChamp && m_actionDernierChamp) {
        QMetaObject::invokeMethod(
            fenetre, [action = m_actionDernierChamp] { action(); }, Qt::QueuedConnection);
        return true;
    }
    QMetaObject::invokeMethod(
        fenetre,
        [fenetre] {
            QWidget *f = QApplication::focusWidget();
            if (fenetre && f && f->window() == fenetre) {
                // Tab, as the user would press it: Qt's own order of the
                // fields, its skipping of hidden and disabled ones.
                QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
                QApplication::sendEvent(f, &tab);
            }
        },
        Qt::QueuedConnection);
    return true;
}
