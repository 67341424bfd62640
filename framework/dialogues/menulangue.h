#pragma once
// The main window's "Langue" command, a top-level item of its menu bar that
// shows the current language of the notes and opens the language choice.
//
// The window hands in its action once, at start-up, after it is in the
// menu bar:
//     InstallerMenuLangue(actionLangue);
#include <QString>

class QAction;

// "Langue (" + LangueCourante() + ")", any "&" of the name doubled so that it
// is shown as it stands.
QString LibelleMenuLangue();

// Reads "textesndc.txt" without messages: when it cannot be read the
// command is hidden; otherwise it shows LibelleMenuLangue(). Choosing it
// opens the language choice (ChoisirLangue, parented to the action's
// window) and, on OK, shows the new language in its caption.
void InstallerMenuLangue(QAction *commande);
