#pragma once
// The user's own reminder files: the folder "AIDE_PERSO" beside the
// executable holds notes, sheets, documents of any kind, listed in the menu
// "Aide personnalisée" (framework/dialogues/menuaideperso.h) and opened with the
// desktop's program for their type. This file holds the listing and the
// checks made before a file is opened, with no widget.
#include <QString>
#include <QStringList>

// RepertoireAppli() + "AIDE_PERSO".
QString DossierAidePerso();

// True when the folder exists, or could be created now. A program installed
// in a folder its user cannot write has none: false, and nothing is shown.
bool PreparerDossierAidePerso(const QString &dossier);

// The names of the regular files of dossier matching masque ("*", "?";
// "*.*" is every name), in the listing's order (letter case ignored).
// Folders, hidden files and links are left out: a link could lead out of
// the folder.
QStringList ListerAidePerso(const QString &dossier, const QString &masque);

// True when the file is a program, or something that starts one: a binary
// or a script for the system ("\x7fELF", "#!", "MZ" at its start), a
// desktop entry, or a file whose type is an executable one.
bool EstUnProgramme(const QString &chemin);

// Why the file nom of dossier may not be opened, or the empty text when it
// may: it must be a plain name (no folder in it), lie in dossier itself
// (not through a link), be a regular file, and not be a program.
QString RefusAidePerso(const QString &dossier, const QString &nom);

// Opens the file nom of dossier with the desktop's program for its type,
// after the checks above. A refused file, or one that fails to open, shows
// nom, " :", a line break and the reason in a box centred on the screen.
// True when the file was handed to the desktop.
bool OuvrirAidePerso(const QString &dossier, const QString &nom);
