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
    const QString chemin = QDir::cleanPath(f.absoluteFilePath());
    const bool notre =
        std::any_of(nosCopies.begin(), nosCopies.end(), [&](const QString &c) { return QDir::cleanPath(c) == chemin; });
    return f.isFile() && !f.isSymLink() && !notre && !FichierTenu(chemin);
}

QList<CopieRestee> copiesDe(const QString &dossier, const std::function<bool(const QString &)> &estUneCopie,
                            const QStringList &nosCopies)
{
    QList<CopieRestee> copies;
    if (dossier.isEmpty())
        return copies;
    const QFileInfoList fichiers = QDir(dossier).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo &f : fichiers)
        if (estUneCopie(f.fileName()) && estRestee(f, nosCopies))
            copies << CopieRestee{f.absoluteFilePath(), f.lastModified()};
    return copies;
}

} // namespace

QList<CopieRestee> CopiesResteesDuDocument(const QString &document, const QStringList &nosCopies)
{
    const QFileInfo doc(document);
    const QRegularExpression motif(QStringLiteral("^") + QRegularExpression::escape(doc.fileName()) +
                                   QStringLiteral("(\\.[0-9]+)?\\.SVG$"));
    return copiesDe(
        doc.absolutePath(), [&](const QString &nom) { return motif.match(nom).hasMatch(); }, nosCopies);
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
