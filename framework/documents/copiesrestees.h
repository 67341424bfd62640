#pragma once
// The automatic copies that a program left behind when it ended abruptly:
// found beside a document when it is opened, and in the user's data folder
// (untitled and read-only documents) when the program starts. A copy is
// left behind when no running program holds it (every program holds its own
// copies until it ends, see TenirFichier) and when this program did not
// write it. They are never overwritten nor removed: the user is told where
// they are, and opens them like any document.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

struct CopieRestee
{
    QString chemin;
    QDateTime ecrite; // the last write of the copy
};

// The copies of the document left beside it: its name followed by ".SVG",
// or by a number and ".SVG" (NomFichierSvg). nosCopies: those this program
// wrote, which are never left behind.
QList<CopieRestee> CopiesResteesDuDocument(const QString &document, const QStringList &nosCopies);

// The copies left in the folder of the copies of untitled and read-only
// documents: every file there whose name ends with ".SVG".
QList<CopieRestee> CopiesResteesDuDossier(const QString &dossier, const QStringList &nosCopies);

// What the user is told of them, once: where each copy is and when it was
// written, that it is kept, and how to open it. Empty for none.
QString AnnonceCopiesRestees(const QList<CopieRestee> &copies);
