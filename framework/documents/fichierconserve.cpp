#include "fichierconserve.h"

#include "utility/textes.h"

#include <QFileInfo>

QString NomFichierConserve(const QString &document, int numero)
{
    const qsizetype barre = document.lastIndexOf(QLatin1Char('/'));
    const QString dossier = barre >= 0 ? document.left(barre + 1) : QString();
    const QString nom = document.mid(barre + 1);
    // A leading dot (a hidden file) is no extension.
    const qsizetype point = nom.lastIndexOf(QLatin1Char('.'));
    const QString base = point > 0 ? nom.left(point) : nom;
    const QString extension = point > 0 ? nom.mid(point) : QString();
    const QString fin =
        QStringLiteral(".original") + (numero > 1 ? QLatin1Char('-') + QString::number(numero) : QString()) + extension;
    return dossier + NomDansLaLimite(dossier.isEmpty() ? QStringLiteral(".") : dossier, base, fin);
}

QString NomFichierConserveLibre(const QString &document)
{
    // A dangling link counts as taken: the safe write would replace it.
    for (int numero = 1;; ++numero) {
        const QString nom = NomFichierConserve(document, numero);
        const QFileInfo i(nom);
        if (!i.exists() && !i.isSymLink())
            return nom;
    }
}

QString ConserverFichier(const QString &document, const QByteArray &octets)
{
    const QString nom = NomFichierConserveLibre(document);
    EcrireFichierSansLien(nom, octets);
    return nom;
}
