/*
 * Names a document's kept copy with the "original" mark and its numbers, and writes, and later
 * tidies up, that copy through the shared numbered-file helpers.
 */
#include "fichierconserve.h"

#include "utility/textes.h"

#include <QFile>

#include <sys/stat.h>

namespace {

const QString MarqueConserve = QStringLiteral("original");

} // namespace

QString NomFichierConserve(const QString &document, int numero)
{
    return NomNumerote(document, MarqueConserve, numero);
}

QString NomFichierConserveLibre(const QString &document)
{
    const auto serie = [&document](int numero) { return NomFichierConserve(document, numero); };
    return serie(PremierNumeroLibre(serie));
}

QString ConserverFichier(const QString &document, const QByteArray &octets, int permissions)
{
    if (permissions < 0) {
        struct stat st;
        // Only permission bits are taken (07777 drops the file type); a document that cannot be
        // stat'ed gets 0600, readable by its owner alone.
        permissions = ::stat(QFile::encodeName(document).constData(), &st) == 0 ? int(st.st_mode & 07777) : 0600;
    }
    return EcrireFichierNouveau([&document](int numero) { return NomFichierConserve(document, numero); }, octets,
                                permissions);
}

QString SupprimerTemporairesDesConserves(const QString &document)
{
    return SupprimerTemporairesOublies(TemporairesDesNumerotes(document, MarqueConserve));
}
