#pragma once
// The submenu "Aide personnalisée": one item per reminder file of the folder
// AIDE_PERSO beside the executable (framework/dialogues/aideperso.h).
//
// The main window builds it once at start-up, on the submenu it owns:
//     ConstruireMenu(menuAidePersonnalisee, QStringLiteral("*.*"));
// Files added to the folder later appear after the next start (or the next
// call, which rebuilds the submenu).
#include <QString>

class QMenu;

// The invitation shown when the folder holds no reminder file.
inline const QString MessageAidePersoVide =
    QStringLiteral("Placez vos aides-mémoire dans le répertoire AIDE_PERSO de l'application.\r\n"
                   "Vous y accéderez par ce menu");
// The caption of the one item of the submenu when the folder holds none.
inline const QString LibelleAidePersoVide = QStringLiteral("(aucun aide-mémoire)");

// Fills menu (emptied first) from the folder DossierAidePerso(), created
// when it does not exist, with one item per file matching masque, captioned
// with the file's name as it stands (an "&" is shown, never taken for an
// access key); choosing an item opens the file (OuvrirAidePerso).
// When the folder holds no such file, the only item is LibelleAidePersoVide,
// which shows MessageAidePersoVide. When the folder cannot be created the
// menu is simply left empty, and nothing is shown.
void ConstruireMenu(QMenu *menu, const QString &masque);
// The same on another folder.
void ConstruireMenuAidePerso(QMenu *menu, const QString &dossier, const QString &masque);
