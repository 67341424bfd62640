/*
 * Builds the "Langue" caption from the current language and wires the command. The command is
 * shown only when the notes file loads, and its caption changes only when a choice is confirmed.
 */
#include "menulangue.h"

#include "framework/dialogues/langues.h"
#include "framework/dialogues/selectionlangue.h"

#include <QAction>
#include <QWidget>

QString LibelleMenuLangue()
{
    return QStringLiteral("Langue (") + LangueCourante().replace(QLatin1Char('&'), QLatin1String("&&")) +
           QLatin1Char(')');
}

void InstallerMenuLangue(QAction *commande)
{
    if (commande == nullptr)
        return;
    const bool lu = ChargerTextesNdC(false);
    commande->setVisible(lu);
    commande->setText(lu ? LibelleMenuLangue() : QStringLiteral("Langue"));
    // The dialog's parent is the window of the first widget the action belongs to; when there is
    // none, ChoisirLangue gets nullptr.
    QObject::connect(commande, &QAction::triggered, commande, [commande] {
        QWidget *fenetre = nullptr;
        const QList<QObject *> associes = commande->associatedObjects();
        for (QObject *o : associes)
            if (auto *w = qobject_cast<QWidget *>(o)) {
                fenetre = w->window();
                break;
            }
        if (ChoisirLangue(fenetre))
            commande->setText(LibelleMenuLangue());
    });
}
