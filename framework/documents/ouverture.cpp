/*
 * Checks that a path names a readable regular file, then hands it to the desktop opener. Any
 * failure, the check's or the opener's, is shown through MessageCentre with the file name and the
 * reason, and gives 0; success gives Succes.
 */
#include "ouverture.h"

#include "utility/lecteurs.h"
#include "utility/systeme.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {
constexpr int Succes = 42;
constexpr int AucuneApplication = 31;
} // namespace

int VerifierFichierAOuvrir(const QString &chemin)
{
    const QFileInfo fi(chemin);
    if (!fi.exists())
        return 2;
    // Folders, devices, pipes and sockets are not documents.
    if (!fi.isFile() || !fi.isReadable())
        return 5;
    return 0;
}

int OuvrirFichierShell(const QString &rep, const QString &fichier, const QString &params, bool avecFenetre)
{
    Q_UNUSED(params);
    Q_UNUSED(avecFenetre);
    // A blank rep falls back to the current folder; cleanPath resolves "." and ".." once fichier
    // has been made absolute against it.
    const QString base = rep.trimmed().isEmpty() ? QDir::currentPath() : rep;
    const QString chemin = QDir::cleanPath(QDir(base).absoluteFilePath(fichier));
    int code = VerifierFichierAOuvrir(chemin);
    // The opener is tried only when the check passed, so its failure code never hides a missing or
    // refused file.
    if (code == 0 && !QDesktopServices::openUrl(QUrl::fromLocalFile(chemin)))
        code = AucuneApplication;
    if (code != 0) {
        MessageCentre(fichier + QStringLiteral(" :") + QLatin1Char('\r') + TexteErreurShell(code));
        return 0;
    }
    return Succes;
}

int OuvrirFichierShellGuillemets(const QString &rep, const QString &fichier, const QString &params, bool avecFenetre)
{
    QString p = Trim(params);
    if (!p.isEmpty() && !p.startsWith(QLatin1Char('"')))
        p = QLatin1Char('"') + p + QLatin1Char('"');
    return OuvrirFichierShell(rep, fichier, p, avecFenetre);
}
