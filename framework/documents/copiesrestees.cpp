/*
 * Finds the automatic copies left behind beside a document or in the copies folder, and writes the
 * notice that tells the user about them. Both searches go through copiesDe, which lists the plain
 * files of one folder in name order. It keeps the files whose name the given test accepts and that
 * estRestee counts as left behind, and records the path and last write time of each. The document
 * search accepts only the names NomFichierSvg gives the document; the folder search accepts any
 * name ending in ".SVG".
 */
#include "copiesrestees.h"

#include "framework/documents/nomsdocument.h"
#include "utility/listechamps.h"
#include "utility/verrou.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <functional>

namespace {

// A plain file (not a link) that no running program holds and that is not ours.
bool estRestee(const QFileInfo &f, const QStringList &nosCopies)
{
    // Both paths are cleaned, so a path written with "./" or a doubled separator still matches
    // this program's own copy.
    const QString chemin = QDir::cleanPath(f.absoluteFilePath());
    const bool notre =
        std::any_of(nosCopies.begin(), nosCopies.end(), [&](const QString &c) { return QDir::cleanPath(c) == chemin; });
    return f.isFile() && !f.isSymLink() && !notre && !FichierTenu(chemin);
}

QList<CopieRestee> copiesDe(const QString &dossier, const std::function<bool(const QString &)> &estUneCopie,
                            const QStringList &nosCopies)
{
    QList<CopieRestee> copies;
    // QDir given an empty path would list the current folder, so an empty folder name means
    // nothing is searched.
    if (dossier.isEmpty())
        return copies;
    // Hidden and system files are included. Name order is also the order in which the notice lists
    // the copies.
    const QFileInfoList fichiers = QDir(dossier).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo &f : fichiers)
        if (estUneCopie(f.fileName()) && estRestee(f, nosCopies))
            copies << CopieRestee{f.absoluteFilePath(), f.lastModified()};
    return copies;
}

} // namespace

QList<CopieRestee> CopiesResteesDuDocument(const QString &document, const QStringList &nosCopies)
{
    // A copy's name is the one the automatic copy gives it (NomFichierSvg),
    // shortened where the folder's limit asks for it: only those exact names.
    const QFileInfo doc(document);
    const QString chemin = doc.absoluteFilePath();
    // At most nine digits, so toInt cannot overflow an int. The name is then rebuilt from the
    // number: in "doc.3.SVG" the 3 goes back to NomFichierSvg, and the file counts only if the
    // rebuilt name is identical.
    const QRegularExpression numerotee(QStringLiteral("\\.([0-9]{1,9})\\.SVG\\z"));
    const auto estUneCopie = [&](const QString &nom) {
        if (nom == QFileInfo(NomFichierSvg(chemin)).fileName())
            return true;
        const QRegularExpressionMatch m = numerotee.match(nom);
        return m.hasMatch() && nom == QFileInfo(NomFichierSvg(chemin, m.captured(1).toInt())).fileName();
    };
    return copiesDe(doc.absolutePath(), estUneCopie, nosCopies);
}

QList<CopieRestee> CopiesResteesDuDossier(const QString &dossier, const QStringList &nosCopies)
{
    return copiesDe(
        dossier, [](const QString &nom) { return nom.endsWith(QStringLiteral(".SVG")); }, nosCopies);
}

QString AnnonceCopiesRestees(const QList<CopieRestee> &copies)
{
    if (copies.isEmpty())
        return {};
    // The notice uses the singular for exactly one copy and the plural for two or more.
    const bool une = copies.size() == 1;
    QString texte = une ? QStringLiteral("une copie automatique laissée par un programme arrêté brutalement a été "
                                         "trouvée ; elle est gardée telle quelle :")
                        : QStringLiteral("des copies automatiques laissées par un programme arrêté brutalement ont "
                                         "été trouvées ; elles sont gardées telles quelles :");
    for (const CopieRestee &c : copies)
        texte += CRLF + QStringLiteral("  ") + c.chemin + QStringLiteral(", écrite le ") +
                 c.ecrite.toString(QStringLiteral("dd/MM/yyyy 'à' HH:mm:ss"));
    texte += CRLF + (une ? QStringLiteral("elle contient peut-être des modifications qui n'ont pas été enregistrées : "
                                          "pour la consulter, ouvrez-la avec Fichiers > Ouvrir... (tous les "
                                          "fichiers), puis supprimez-la quand vous n'en aurez plus besoin.")
                         : QStringLiteral("elles contiennent peut-être des modifications qui n'ont pas été "
                                          "enregistrées : pour les consulter, ouvrez-les avec Fichiers > Ouvrir... "
                                          "(tous les fichiers), puis supprimez-les quand vous n'en aurez plus "
                                          "besoin."));
    return texte;
}
