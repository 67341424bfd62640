// The document manager's menus: the recent files and their stored list, and
// the "Nouveau" submenu with its templates.
#include "framework/documents/docfich.h"

#include "framework/documents/histofichiers.h"
#include "framework/documents/nomsdocument.h"
#include "utility/lecteurs.h"
#include "utility/systeme.h"
#include "utility/winreg.h"

#include <QAction>
#include <QMenu>

namespace {

// A file name shown as a menu item: an "&" is not a shortcut mark.
QString TexteMenu(const QString &nom)
{
    QString t = nom;
    return t.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

QStringList TDocFich::Recents() const
{
    QStringList l;
    if (EltMenuRecents)
        for (const QAction *a : EltMenuRecents->actions())
            if (!a->isSeparator())
                l << a->data().toString();
    return l;
}

void TDocFich::AjouterRecent(const QString &pf)
{
    QMenu *menu = EltMenuRecents;
    if (!menu || pf.isEmpty())
        return;
    bool trouve = false;
    for (QAction *a : menu->actions())
        if (!a->isSeparator() && MemeChemin(a->data().toString(), pf)) {
            // Freed later: this may be the very item whose click runs now.
            menu->removeAction(a);
            a->deleteLater();
            trouve = true;
        }
    if (!trouve && MaxHisto > 0) {
        while (menu->actions().size() >= MaxHisto) {
            QAction *dernier = menu->actions().constLast();
            menu->removeAction(dernier);
            dernier->deleteLater();
        }
    }
    auto *a = new QAction(TexteMenu(pf), menu);
    a->setData(pf);
    connect(a, &QAction::triggered, this, [this, pf] { OuvrirRecent(pf); });
    const QList<QAction *> actions = menu->actions();
    menu->insertAction(actions.isEmpty() ? nullptr : actions.constFirst(), a);
}

void TDocFich::GetHistoF()
{
    if (!CompWinReg || !EltMenuRecents || NomHisto.isEmpty())
        return;
    const QStringList liste = LireTexteVirgules(CompWinReg->GetStr(NomHisto));
    for (qsizetype i = liste.size() - 1; i >= 0; --i)
        if (!Trim(liste[i]).isEmpty())
            AjouterRecent(liste[i]);
}

void TDocFich::PutHistoF()
{
    if (!CompWinReg || !EltMenuRecents || NomHisto.isEmpty())
        return;
    CompWinReg->PutStr(NomHisto, TexteVirgules(Recents().mid(0, MaxHistoStocke)));
}

// ---- The "Nouveau" submenu

void TDocFich::CreerSousMenuNouveau()
{
    QMenu *menu = EltMenuNouveau;
    if (!menu)
        return;
    auto *a = new QAction(QStringLiteral("Nouveau"), menu);
    connect(a, &QAction::triggered, this, [this] { cliquerModele(QString()); });
    menu->addAction(a);
    connect(menu, &QMenu::aboutToShow, this, [this] { listerModeles(); });
}

void TDocFich::listerModeles()
{
    QMenu *menu = EltMenuNouveau;
    if (!menu)
        return;
    const QList<QAction *> actions = menu->actions();
    for (qsizetype i = 1; i < actions.size(); ++i) {
        menu->removeAction(actions[i]);
        delete actions[i];
    }
    if (m_filtreModeles.isEmpty())
        return;
    QStringList modeles;
    ListerFichiers(m_filtreModeles, 0, modeles, false);
    if (!modeles.isEmpty())
        menu->addSeparator();
    for (const QString &nom : modeles) {
        auto *a = new QAction(TexteMenu(nom), menu);
        a->setData(nom);
        connect(a, &QAction::triggered, this, [this, nom] { cliquerModele(nom); });
        menu->addAction(a);
    }
}

void TDocFich::cliquerModele(const QString &nom)
{
    m_modeleNouveau = nom;
    Nouveau();
    // The template serves this one new document, not the next plain New.
    m_modeleNouveau.clear();
    maj();
}
