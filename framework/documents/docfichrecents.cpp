// The document manager's menus: the recent files, their command and their
// stored list, and the "Nouveau" submenu with its templates.
#include "framework/documents/docfich.h"

#include "framework/documents/histofichiers.h"
#include "framework/documents/nomsdocument.h"
#include "utility/lecteurs.h"
#include "utility/systeme.h"
#include "utility/textes.h"
#include "utility/winreg.h"

#include <QAction>
#include <QFile>
#include <QMenu>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A file name shown as a menu item: an "&" is not a shortcut mark.
QString TexteMenu(const QString &nom)
{
    QString t = nom;
    return t.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// 0 when the file opens for reading, else why not: an error number of the
// system, EISDIR for a folder, LectureNonFichier for a pipe or a device.
// Nothing is read: the document's own reader does that.
int CauseIllisible(const QString &pf)
{
    int fd = -1;
    struct stat st;
    const int cause = OuvrirFichierALire(pf, fd, st);
    if (fd >= 0)
        ::close(fd);
    return cause;
}

// What the user is told of a recent file that cannot be opened; empty when
// it can.
QString RaisonRecentNonOuvert(const QString &pf)
{
    const int cause = CauseIllisible(pf);
    if (cause == 0)
        return {};
    const QString fichier = QStringLiteral("Le fichier « ") + pf + QStringLiteral(" » ");
    const QString suite = QStringLiteral(" : il n'a pas été ouvert.");
    // Moved, renamed or deleted, or one of its folders gone; a link at the
    // name whose file is gone, or that loops, is said as what it is.
    if ((cause == ENOENT || cause == ENOTDIR) && RienALaPlace(pf))
        return fichier + QStringLiteral("n'existe plus") + suite;
    return fichier + QStringLiteral("ne peut être lu (") + TexteErreurLecture(pf, cause) + QLatin1Char(')') + suite;
}

} // namespace

bool TDocFich::OuvrirRecent(const QString &chemin)
{
    if (m_occupe)
        return false;
    const Occupation occupation(*this);
    // The file is looked at before anything is asked or closed, and again
    // once the save question is answered (it may have gone meanwhile): a
    // recent file that cannot be read leaves the document in use open and
    // as it was. Its item stays: the file may come back (a disk plugged in
    // again, a share mounted), and the user sees which one it was.
    const auto lisible = [&] {
        const QString raison = RaisonRecentNonOuvert(chemin);
        if (raison.isEmpty())
            return true;
        message(raison);
        maj();
        return false;
    };
    if (!lisible() || !commandePossible(true) || !lisible())
        return false;
    fermerDocActif();
    const bool r = ouvrirFichier(chemin);
    maj();
    return r;
}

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
