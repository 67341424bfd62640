#include "fichierconserve.h"

#include "utility/textes.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

QString NomFichierConserve(const QString &document, int numero)
{
    return NomNumerote(document, QStringLiteral("original"), numero);
}

QString NomFichierConserveLibre(const QString &document)
{
    // A dangling link counts as taken, as the creation finds it.
    for (int numero = 1;; ++numero) {
        const QString nom = NomFichierConserve(document, numero);
        const QFileInfo i(nom);
        if (!i.exists() && !i.isSymLink())
            return nom;
    }
}

QString ConserverFichier(const QString &document, const QByteArray &octets, int permissions)
{
    if (permissions < 0) {
        struct stat st;
        permissions = ::stat(QFile::encodeName(document).constData(), &st) == 0 ? int(st.st_mode & 07777) : 0600;
    }
    return EcrireFichierNouveau([&document](int numero) { return NomFichierConserve(document, numero); }, octets,
                                permissions);
}
