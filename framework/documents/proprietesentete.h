#pragma once
// The file properties of a document without any window: the lines name=value
// the properties dialog edits, the checks of a new property name, and the
// writing back into the document's header (utility/fileheader.h).
#include <QString>
#include <QStringList>

class TFileHeader;

// The header entry that holds the document's comment: shown on its own page,
// never as a property.
inline const QString NomCommentaires = QStringLiteral("comments");

// The name of a line is what precedes its first "=" (the whole line without
// one); the value what follows it.
QString NomDeLigne(const QString &ligne);
QString ValeurDeLigne(const QString &ligne);

// Why nom cannot be a property name, or the empty text when it can. A name
// holding "=" or a line break, or the comment's name (reserveCommentaires),
// would come back as another entry when the file is read again; a character
// that Windows-1252 lacks would come back as "?".
QString RefusNomPropriete(const QString &nom, bool reserveCommentaires = true);

// A line of lignes is named nom (letter case ignored).
bool ContientNom(const QStringList &lignes, const QString &nom);

// The header's entries without the comment entry, in their order.
QStringList LignesProprietes(const TFileHeader &fh);

// The characters of the values and of the comment that a document file
// cannot hold (each once, in order); the empty text when all can be stored.
QString CaracteresNonEnregistrables(const QStringList &lignes, const QString &commentaire);

// The header's entries become lignes, then the comment entry is appended
// after them (also when empty).
void EcrireProprietes(TFileHeader &fh, const QStringList &lignes, const QString &commentaire);
