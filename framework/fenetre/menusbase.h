#pragma once
// The main window's menus, actions, tool bar and tab pop-up menu: their
// French captions ("&" before the access letter), shortcuts, hints and
// pictures, made in one place. What the commands do is the window's.
#include <QKeySequence>
#include <QString>

class QAction;
class QIcon;
class QMenu;
class QMenuBar;
class QToolBar;
class QWidget;

// One command as the user sees it. Every action bears its name as object
// name (AcFichEnr, MiQuitter ...), so that it can be found by it.
struct DescriptionCommande
{
    const char *nom;
    const char *texte;
    QKeySequence raccourci;
    const char *conseil; // hint shown as tool tip and in the status bar
    int image;           // picture of the shared list, -1 for none
    bool actif;          // enabled before any document exists
};

// The pictures of the main window's list: 3 undo, 4 redo, 6 new, 7 open,
// 8 save, 17 close; a null icon for any other number.
QIcon ImageCommande(int index);

struct TMenusBase
{
    // Fichiers
    QMenu *MIfichiers = nullptr;
    QAction *AcFichNv = nullptr; // the New command (tool bar)
    // Fichiers > Nouveau: a submenu that the document manager fills (its
    // first item is the plain New, then the templates).
    QMenu *MiNouveau = nullptr;
    QMenu *MiRecents = nullptr;
    QAction *AcFichOuv = nullptr;
    QAction *AcFichEnr = nullptr;
    QAction *AcFichEnrSous = nullptr;
    QAction *AcFichFerm = nullptr;
    QAction *MiQuitter = nullptr;
    QAction *MIproprietes = nullptr;
    // Edition
    QMenu *MiEdition = nullptr;
    QAction *AcEditUndo = nullptr;
    QAction *AcEditRedo = nullptr;
    // Top-level commands
    QAction *MiCalcul = nullptr;
    QMenu *MiVoir = nullptr;
    QAction *MIoptions = nullptr;
    QAction *MILangue = nullptr;
    // Aide
    QMenu *MiHelp = nullptr;
    QAction *MiIndexAide = nullptr;
    QMenu *MIAidePersonnalisee = nullptr;
    QAction *MiAbout = nullptr;

    // The tab pop-up
    QMenu *PPmTab = nullptr;
    QAction *MITbCouper = nullptr;
    QAction *MITbCopier = nullptr;
    QAction *MITbCollerAvant = nullptr;
    QAction *MITbCollerEnFin = nullptr;
    QAction *MiTbDupliquerEnFin = nullptr;
    QAction *MITbSupprimer = nullptr;
    QAction *MITbAjouter = nullptr;
    QAction *MITbInserer = nullptr;
    QAction *MITbRenommer = nullptr;
    QAction *MIEnregistrerOngletCommeDefaut = nullptr;
};

// Fills the menu bar, and makes the tab pop-up, owned by fenetre. The
// actions are the window's: their shortcuts work wherever its focus is.
void CreerMenusBase(QWidget *fenetre, QMenuBar *barre, TMenusBase &m);

// The tool bar's buttons: New, Open, Save, Close, then a separator (the
// data-binding panel goes after it).
void CreerBarreOutils(QToolBar *barre, const TMenusBase &m);

// The description of a command by its name; nullptr when there is none.
const DescriptionCommande *DescriptionDe(const QString &nom);
