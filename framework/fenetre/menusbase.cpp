/*
 * Builds the main window's menus, tool bar and tab pop-up from one table of command descriptions.
 * CreerMenusBase makes every action through creerAction, which looks its command up by name in the
 * table, then places the actions and submenus in menu order and stores each pointer in TMenusBase.
 * CreerBarreOutils only reuses actions already stored there, so it must run after CreerMenusBase.
 * DescriptionDe and ImageCommande give other code the same table and pictures.
 */
#include "menusbase.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>
#include <QWidget>

namespace {

// The empty key sequence for commands without a shortcut; creerAction sets no shortcut when it
// sees it.
const QKeySequence aucun;

// Every command of the menus and of the tab pop-up, in menu order: name,
// caption, shortcut, hint, picture, enabled before any document.
const DescriptionCommande commandes[] = {
    {"AcFichNv", "&Nouveau", aucun, "nouvel éditeur", 6, true},
    {"AcFichOuv", "&Ouvrir...", aucun, "ouvrir un fichier", 7, true},
    {"AcFichEnr", "&Enregistrer", aucun, "enregistrer", 8, true},
    {"AcFichEnrSous", "enregistrer &Sous...", aucun, "", -1, false},
    {"AcFichFerm", "&Fermer", aucun, "fermer la fenêtre", 17, true},
    {"MiQuitter", "&Quitter", QKeySequence(Qt::ALT | Qt::Key_X), "Quitter l'application", -1, true},
    {"MIproprietes", "Propriétés ...", aucun, "", -1, true},
    {"AcEditUndo", "&Défaire", QKeySequence(Qt::ALT | Qt::Key_Backspace), "", 3, false},
    {"AcEditRedo", "&Refaire", aucun, "", 4, false},
    {"MiCalcul", "&Calcul", aucun, "", -1, true},
    {"MIoptions", "&Options...", aucun, "paramétrages du logiciel", -1, true},
    {"MILangue", "Langue", aucun, "", -1, true},
    {"MiIndexAide", "&Index de l'aide", aucun, "", -1, true},
    {"MiAbout", "&A propos...", aucun, "", -1, true},
    {"MITbCouper", "Couper", aucun, "", -1, true},
    {"MITbCopier", "Copier", aucun, "", -1, true},
    {"MITbCollerAvant", "Coller avant", aucun, "", -1, true},
    {"MITbCollerEnFin", "Coller en fin", aucun, "", -1, true},
    {"MiTbDupliquerEnFin", "Dupliquer en fin", aucun, "", -1, true},
    {"MITbSupprimer", "Supprimer", aucun, "", -1, true},
    {"MITbAjouter", "Ajouter", aucun, "", -1, true},
    {"MITbInserer", "Insérer", aucun, "", -1, true},
    {"MITbRenommer", "Renommer", aucun, "", -1, true},
    {"MIEnregistrerOngletCommeDefaut", "Enregistrer l'onglet comme défaut", aucun, "", -1, true},
};

// nom must name an entry of the commands table, since the description found is used without a null
// check. The action's object name is nom itself, so DescriptionDe can find its description again
// from the action.
QAction *creerAction(QWidget *fenetre, const char *nom)
{
    const DescriptionCommande *d = DescriptionDe(QString::fromLatin1(nom));
    // Captions and hints are UTF-8 because they hold accented letters; names are plain Latin-1.
    auto *a = new QAction(QString::fromUtf8(d->texte), fenetre);
    a->setObjectName(QString::fromLatin1(nom));
    if (!d->raccourci.isEmpty()) {
        a->setShortcut(d->raccourci);
        // WindowShortcut limits the key to the window that the action joins below.
        a->setShortcutContext(Qt::WindowShortcut);
    }
    // One hint feeds both the tool tip and the status tip; an empty hint leaves both unset.
    const QString conseil = QString::fromUtf8(d->conseil);
    if (!conseil.isEmpty()) {
        a->setToolTip(conseil);
        a->setStatusTip(conseil);
    }
    // Only numbers that ImageCommande knows give a picture; -1 means no picture at all.
    if (d->image >= 0)
        a->setIcon(ImageCommande(d->image));
    // Entries with actif false, such as AcFichEnrSous, AcEditUndo and AcEditRedo, start disabled.
    a->setEnabled(d->actif);
    // The shortcuts hold wherever the focus is in the window, menus closed.
    fenetre->addAction(a);
    // fenetre is the action's Qt parent and owns it.
    return a;
}

// The menu is owned by parent and carries nom as its object name, like the actions do.
QMenu *creerMenu(QWidget *parent, const char *nom, const char *texte)
{
    auto *m = new QMenu(QString::fromUtf8(texte), parent);
    m->setObjectName(QString::fromLatin1(nom));
    return m;
}

void separateur(QMenu *menu, const char *nom)
{
    // Separators are named too, so every item of a menu can be found by its object name.
    menu->addSeparator()->setObjectName(QString::fromLatin1(nom));
}

} // namespace

// A linear search of the table that returns the first entry with that name. The pointer refers to
// the static table and stays valid for the whole run.
const DescriptionCommande *DescriptionDe(const QString &nom)
{
    for (const DescriptionCommande &d : commandes)
        if (nom == QLatin1String(d.nom))
            return &d;
    return nullptr;
}

// The icons come from the application style current at the call, so a later style change does not
// alter icons already set.
QIcon ImageCommande(int index)
{
    QStyle *style = QApplication::style();
    switch (index) {
    case 3:
        return style->standardIcon(QStyle::SP_ArrowBack);
    case 4:
        return style->standardIcon(QStyle::SP_ArrowForward);
    case 6:
        return style->standardIcon(QStyle::SP_FileIcon);
    case 7:
        return style->standardIcon(QStyle::SP_DialogOpenButton);
    case 8:
        return style->standardIcon(QStyle::SP_DialogSaveButton);
    case 17:
        return style->standardIcon(QStyle::SP_DialogCloseButton);
    default:
        return {};
    }
}

// AcFichNv is not put in the Fichiers menu itself. The Nouveau submenu borrows its icon and status
// tip, so the submenu looks like the New command, and the action itself appears on the tool bar.
void CreerMenusBase(QWidget *fenetre, QMenuBar *barre, TMenusBase &m)
{
    m.MIfichiers = creerMenu(barre, "MIfichiers", "&Fichiers");
    m.AcFichNv = creerAction(fenetre, "AcFichNv");
    m.MiNouveau = creerMenu(m.MIfichiers, "MiNouveau", "&Nouveau");
    m.MiNouveau->menuAction()->setIcon(m.AcFichNv->icon());
    m.MiNouveau->menuAction()->setStatusTip(m.AcFichNv->statusTip());
    m.MiRecents = creerMenu(m.MIfichiers, "MiRecents", "&Récents");
    m.AcFichOuv = creerAction(fenetre, "AcFichOuv");
    m.AcFichEnr = creerAction(fenetre, "AcFichEnr");
    m.AcFichEnrSous = creerAction(fenetre, "AcFichEnrSous");
    m.AcFichFerm = creerAction(fenetre, "AcFichFerm");
    m.MiQuitter = creerAction(fenetre, "MiQuitter");
    m.MIproprietes = creerAction(fenetre, "MIproprietes");
    m.MIfichiers->addMenu(m.MiNouveau);
    m.MIfichiers->addMenu(m.MiRecents);
    m.MIfichiers->addAction(m.AcFichOuv);
    m.MIfichiers->addAction(m.AcFichEnr);
    m.MIfichiers->addAction(m.AcFichEnrSous);
    m.MIfichiers->addAction(m.AcFichFerm);
    separateur(m.MIfichiers, "N6");
    m.MIfichiers->addAction(m.MiQuitter);
    separateur(m.MIfichiers, "N8");
    m.MIfichiers->addAction(m.MIproprietes);
    barre->addMenu(m.MIfichiers);

    m.MiEdition = creerMenu(barre, "MiEdition", "&Edition");
    m.AcEditUndo = creerAction(fenetre, "AcEditUndo");
    m.AcEditRedo = creerAction(fenetre, "AcEditRedo");
    m.MiEdition->addAction(m.AcEditUndo);
    m.MiEdition->addAction(m.AcEditRedo);
    barre->addMenu(m.MiEdition);

    // MiCalcul and MILangue are plain actions on the menu bar, so a click runs them directly with
    // no drop-down.
    m.MiCalcul = creerAction(fenetre, "MiCalcul");
    barre->addAction(m.MiCalcul);

    m.MiVoir = creerMenu(barre, "MiVoir", "&Voir");
    m.MIoptions = creerAction(fenetre, "MIoptions");
    m.MiVoir->addAction(m.MIoptions);
    barre->addMenu(m.MiVoir);

    m.MILangue = creerAction(fenetre, "MILangue");
    barre->addAction(m.MILangue);

    m.MiHelp = creerMenu(barre, "MiHelp", "&Aide");
    m.MiIndexAide = creerAction(fenetre, "MiIndexAide");
    m.MIAidePersonnalisee = creerMenu(m.MiHelp, "MIAidePersonnalisee", "Aide personnalisée");
    m.MiAbout = creerAction(fenetre, "MiAbout");
    m.MiHelp->addAction(m.MiIndexAide);
    m.MiHelp->addMenu(m.MIAidePersonnalisee);
    separateur(m.MiHelp, "N2");
    m.MiHelp->addAction(m.MiAbout);
    barre->addMenu(m.MiHelp);

    // The tab pop-up belongs to fenetre rather than the menu bar and is never added to the bar.
    // Its empty caption is never shown.
    m.PPmTab = creerMenu(fenetre, "PPmTab", "");
    m.MITbCouper = creerAction(fenetre, "MITbCouper");
    m.MITbCopier = creerAction(fenetre, "MITbCopier");
    m.MITbCollerAvant = creerAction(fenetre, "MITbCollerAvant");
    m.MITbCollerEnFin = creerAction(fenetre, "MITbCollerEnFin");
    m.MiTbDupliquerEnFin = creerAction(fenetre, "MiTbDupliquerEnFin");
    m.MITbSupprimer = creerAction(fenetre, "MITbSupprimer");
    m.MITbAjouter = creerAction(fenetre, "MITbAjouter");
    m.MITbInserer = creerAction(fenetre, "MITbInserer");
    m.MITbRenommer = creerAction(fenetre, "MITbRenommer");
    m.MIEnregistrerOngletCommeDefaut = creerAction(fenetre, "MIEnregistrerOngletCommeDefaut");
    // The separators split the pop-up into clipboard commands, tab structure commands and the
    // save-as-default command.
    m.PPmTab->addActions({m.MITbCouper, m.MITbCopier, m.MITbCollerAvant, m.MITbCollerEnFin, m.MiTbDupliquerEnFin});
    separateur(m.PPmTab, "N9");
    m.PPmTab->addActions({m.MITbSupprimer, m.MITbAjouter, m.MITbInserer, m.MITbRenommer});
    separateur(m.PPmTab, "N10");
    m.PPmTab->addAction(m.MIEnregistrerOngletCommeDefaut);
}

// Every action used here must already be set by CreerMenusBase. Save As is left off the tool bar.
void CreerBarreOutils(QToolBar *barre, const TMenusBase &m)
{
    barre->addAction(m.AcFichNv);
    barre->addAction(m.AcFichOuv);
    barre->addAction(m.AcFichEnr);
    barre->addAction(m.AcFichFerm);
    barre->addSeparator();
}
