#pragma once
// The file kept beside a document whose reading could not place every line
// of it: the first save that replaces that file keeps it first, byte for
// byte, under a name of its own. Unlike the backup, the program never
// replaces nor removes it, and no cleanup (temporary files, automatic
// copies) takes it: only the user decides what becomes of it.
#include <QByteArray>
#include <QString>

// The names it may take, in the order they are tried: ".original" goes
// before the document's extension ("/d/essai1.TLM" gives
// "/d/essai1.original.TLM"), from 2 on followed by a number
// ("/d/essai1.original-2.TLM"); a name without extension ends with it. A
// name that would pass the folder's limit on a name's length is shortened
// (NomDansLaLimite, utility/textes.h). It keeps the document's extension, so
// that the program opens it as a document.
QString NomFichierConserve(const QString &document, int numero = 1);

// The first of those names at which nothing stands (no file, folder or link).
QString NomFichierConserveLibre(const QString &document);

// Writes octets under NomFichierConserveLibre through the safe write, and
// gives that name. Raises Exception with a French text when it cannot.
QString ConserverFichier(const QString &document, const QByteArray &octets);
