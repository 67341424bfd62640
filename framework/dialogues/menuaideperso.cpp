#include "menuaideperso.h"

#include "framework/dialogues/aideperso.h"

#include "utility/systeme.h"

#include <QAction>
#include <QMenu>

void ConstruireMenu(QMenu *menu, const QString &masque)
{
    ConstruireMenuAidePerso(menu, DossierAidePerso(), masque);
}

void ConstruireMenuAidePerso(QMenu *menu, const QString &dossier, const QString &masque)
{
    if (menu == nullptr)
        return;
    menu->clear();
    if (!PreparerDossierAidePerso(dossier))
        return;
    const QStringList noms = ListerAidePerso(dossier, masque);
    for (const QString &nom : noms) {
        // A menu caption takes "&" for the mark of an access key: doubled,
        // it is shown as it stands. The name itself travels in the item.
        QAction *item = menu->addAction(QString(nom).replace(QLatin1Char('&'), QLatin1String("&&")));
        item->setData(nom);
        QObject::connect(item, &QAction::triggered, menu, [dossier, nom] { OuvrirAidePerso(dossier, nom); });
    }
    if (noms.isEmpty()) {
        QAction *vide = menu->addAction(LibelleAidePersoVide);
        QObject::connect(vide, &QAction::triggered, menu, [] { MessageCentre(MessageAidePersoVide); });
    }
}
