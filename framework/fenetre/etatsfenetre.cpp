/*
 * Turns the document's state into the window's title, the commands' enabled states, the page to
 * show and the tab menu's states, each from plain values alone.
 */
#include "etatsfenetre.h"

QString TitreFenetre(const QString &produit, bool document, const QString &chemin)
{
    return produit + QStringLiteral(" : ") + (document ? chemin : QStringLiteral("(rien en cours)"));
}

EtatsCommandes EtatsSelonDocument(bool document, bool modifie)
{
    EtatsCommandes e;
    e.enregistrer = document && modifie;
    e.enregistrerSous = e.fermer = e.proprietes = e.calcul = e.onglets = document;
    return e;
}

Panneau PanneauSelonSelection(int premierSelectionne)
{
    if (premierSelectionne < 0)
        return Panneau::Aucun;
    return premierSelectionne == 0 ? Panneau::Memo : Panneau::Donnees;
}

EtatsMenuOnglets EtatsOnglets(int premierSelectionne, int nbSelectionnes, bool aColler)
{
    // A selection starting at tab 0, the memo page, counts as none: premierSelectionne 0 with 3
    // selected leaves cut, copy, paste, duplicate and delete off.
    const bool s = premierSelectionne > 0 && nbSelectionnes > 0;
    const bool un = s && nbSelectionnes == 1;
    EtatsMenuOnglets e;
    e.couper = e.copier = e.dupliquerEnFin = e.supprimer = s;
    e.collerAvant = e.collerEnFin = s && aColler;
    // Adding a tab needs no selection.
    e.ajouter = true;
    e.inserer = e.renommer = e.enregistrerDefaut = un;
    return e;
}
