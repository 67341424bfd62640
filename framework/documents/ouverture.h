#pragma once
// Opening a document with the desktop's own program for its type.
#include <QString>

// Opens fichier (made absolute against rep, or the current folder when rep
// is empty) with the desktop's program for its type. Only a regular file is
// opened: nothing is ever run as a command, and params, which no desktop
// opener takes, are not passed. On failure a centred box shows fichier, " :",
// a line break and the reason, and the result is 0; otherwise it is above 32.
int OuvrirFichierShell(const QString &rep, const QString &fichier, const QString &params, bool avecFenetre);
// The same; kept for the callers that put the parameters between quotes.
int OuvrirFichierShellGuillemets(const QString &rep, const QString &fichier, const QString &params, bool avecFenetre);

// The check done before opening: 0 when fichier is a regular file that can
// be read, else the shell error code to report (2 missing, 5 refused).
int VerifierFichierAOuvrir(const QString &chemin);
