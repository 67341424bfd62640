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
// (NomNumerote, utility/textes.h). It keeps the document's extension, so
// that the program opens it as a document.
QString NomFichierConserve(const QString &document, int numero = 1);

// The first of those names at which nothing stands (no file, folder or link):
// the one the kept file takes unless another appears there meanwhile.
QString NomFichierConserveLibre(const QString &document);

// Writes octets as a new file under the first of those names at which
// nothing stands, and gives that name. Nothing is ever replaced, not even a
// file that a sync client puts at the name while it is written: the next
// name is then taken; and, where the file system has hard links or a rename
// that replaces nothing, no half-written file ever stands under the name
// (EcrireFichierNouveau, utility/textes.h). It gets the permissions of the
// document as read, so that a document only its owner could read is not
// kept readable by all: permissions are those bits (st_mode & 07777); -1
// takes those of the file now at document, or 0600 when there is none.
// Raises Exception with a French text when it cannot; nothing is then kept.
QString ConserverFichier(const QString &document, const QByteArray &octets, int permissions = -1);

// The temporary names the kept files of the document were written under,
// left beside them when they could not be removed at once (or by a program
// killed while it kept one): each save of the document removes those that
// nobody holds any more, never a kept file itself. What still cannot be
// removed is said in French, one file a line; the empty text otherwise.
QString SupprimerTemporairesDesConserves(const QString &document);
