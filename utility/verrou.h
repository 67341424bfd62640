#pragma once
// The access lock of a document: a lock file beside it, holding the owner's
// name, kept open and locked (flock) while the document is open. Another
// process can neither take it nor remove it while it is held; a lock file
// that can be locked was left by a run that ended and is taken over.
#include <QByteArray>
#include <QString>

#include <functional>

// The lock file of a document: its full path with only the file name's
// letters A to Z lowered and a "~" after the dot of its extension
// ("/Calculs/Beffroi.TLM" gives "/Calculs/beffroi.~tlm"; without extension
// ".~" is appended). Empty for a blank name.
QString NomFichierVerrou(const QString &fichier);

// The 65 bytes of a lock file: the length n (0 to 64) of the owner's name in
// Windows-1252, then 64 bytes of which the first n are that name.
QByteArray ContenuFichierVerrou(const QString &proprietaire);

// Takes the lock of the document; mode 1 writes the computer's name, 2 the
// user's. Up to 10 attempts 250 ms apart while another process holds it;
// false at once when the lock file cannot be created (read-only folder, a
// link or another kind of file in its place). True when this process now
// holds it. Asking again for a lock this process holds fails like any other.
bool VerrouillerAccesAuFichier(const QString &fichier, int mode);

// Releases this process's lock of the document (removes the lock file).
void DeverrouillerAccesAuFichier(const QString &fichier);

// Releases every lock held, the newest first. Also runs at the end of the program.
void DeverrouillerTousLesAcces();

// Closes the lock file and removes it; errors are ignored.
void LibererVerrou(const QString &nom, int descripteur);

// The wait between two attempts (Attendre by default); tests make it instant.
void DefinirAttenteVerrou(std::function<void(int ms)> attente);
