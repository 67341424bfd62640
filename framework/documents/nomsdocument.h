#pragma once
// The names the document manager gives: the backup of a document, its
// automatic copy, the name of a new document, the name a save dialog's
// choice becomes, and the test of two paths naming one file.
#include <QString>

// A path made full against the current folder and cleaned ("." and ".."
// resolved); letter case is kept: names differing in case are different files.
QString CheminComplet(const QString &chemin);

// The folder with one final "/".
QString AvecSeparateurFinal(const QString &dossier);

// True when both paths name the same file: the same file on disk when both
// exist (through links as well), else the same full path, letter case counting.
bool MemeChemin(const QString &a, const QString &b);

// The backup of a document (empty when extBak is blank). extBak beginning
// with "+" is appended ("+bak": "/d/essai1.TLM" gives "/d/essai1.TLM.bak");
// otherwise it replaces the document's extension ("bak": "/d/essai1.bak").
// Dots and blanks leading the letters are dropped. Here and for the copies
// below, a name that would pass the folder's limit on a name's length is
// shortened (NomDansLaLimite, utility/textes.h), so that every document
// the program can open it can back up and copy.
QString NomFichierBak(const QString &document, const QString &extBak);

// The automatic copy of a saved document: its path followed by ".SVG".
QString NomFichierSvg(const QString &document);
// The names an automatic copy may take, in the order they are tried: numero
// 1 is NomFichierSvg; from 2 on a number goes before ".SVG"
// ("/d/a.TLM.2.SVG"), for a name already taken by a copy another program
// left behind.
QString NomFichierSvg(const QString &document, int numero);

// The name of new document number n: dossier (with its final "/", or empty
// for the current folder), the pattern applied to n ("Talmir%2.2d" gives
// Talmir01; an empty pattern is "Nouveau%d"), ".", the extension.
QString NomNouveauDocument(const QString &dossier, const QString &format, int numero, const QString &extension);

// The file a save dialog's choice becomes, for a filter of "label|pattern"
// pairs and the chosen entry (counted from 1). When the name ends in an
// extension the filter lists, that extension is replaced by the one of the
// chosen pattern, in lower case; a name without it gets it ("Essai1" gives
// "Essai1.tlm"). A name already ending in the chosen extension, in any case,
// stays as chosen, so an existing file is replaced under its own name. A
// pattern without a plain extension ("*.*") keeps the name as chosen. Only
// the extension is ever changed; the folders and the name keep their case.
QString NomEnregistrement(const QString &choisi, const QString &filtre, int indexFiltre);
