#pragma once
// What the main window shows of its document: the title, the enabled state
// of its commands, which page it shows, and which tab commands it offers.
// Plain functions of the state they are given, without any widget.
#include <QString>

// The title of the window and of the application: the product's name, " : ",
// then the document's full path, or "(rien en cours)" without a document.
QString TitreFenetre(const QString &produit, bool document, const QString &chemin);

// The enabled state of the document commands. Undo and redo go through the
// data-binding panel's own buttons: the Edit menu's two actions stay off.
struct EtatsCommandes
{
    bool enregistrer = false;     // Save: a document with changes
    bool enregistrerSous = false; // Save as, Close, Properties, Calcul, the tab strip: a document
    bool fermer = false;
    bool proprietes = false;
    bool calcul = false;
    bool onglets = false;
    bool defaire = false;
    bool refaire = false;

    bool operator==(const EtatsCommandes &) const = default;
};
EtatsCommandes EtatsSelonDocument(bool document, bool modifie);

// The page under the tab strip: none, the application's form (a calculation
// tab first in the selection) or the memo page (tab 0 selected).
enum class Panneau
{
    Aucun,
    Donnees,
    Memo
};
// premierSelectionne: index of the first selected tab, -1 when none.
Panneau PanneauSelonSelection(int premierSelectionne);

// The tab pop-up's enabled commands. S: the selection starts at a
// calculation tab (the memo page, tab 0, is not its first); P: cut or
// copied tabs wait to be pasted.
struct EtatsMenuOnglets
{
    bool couper = false;
    bool copier = false;
    bool collerAvant = false;
    bool collerEnFin = false;
    bool dupliquerEnFin = false;
    bool supprimer = false;
    bool ajouter = false;
    bool inserer = false;
    bool renommer = false;
    bool enregistrerDefaut = false;

    bool operator==(const EtatsMenuOnglets &) const = default;
};
EtatsMenuOnglets EtatsOnglets(int premierSelectionne, int nbSelectionnes, bool aColler);
