/*
 * Lists the user's help folder and vets a chosen file before the desktop opens it. OuvrirAidePerso
 * asks RefusAidePerso for a reason to refuse, which checks in order the name's form, a link,
 * existence, that the file sits directly in the folder, VerifierFichierAOuvrir, then
 * EstUnProgramme. The first failing check gives the reason. An empty reason sends the file to
 * OuvrirFichierShell from the folder's canonical path.
 */
#include "aideperso.h"

#include "framework/documents/ouverture.h"

#include "utility/listechamps.h"
#include "utility/systeme.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>

namespace {

// Types whose opening by the desktop starts a program rather than showing a
// document.
const char *const TypesProgrammes[] = {
    "application/x-executable",
    "application/x-pie-executable",
    "application/x-sharedlib",
    "application/x-shellscript",
    "application/x-desktop",
    "application/x-ms-dos-executable",
    "application/x-msdownload",
    "application/vnd.microsoft.portable-executable",
    "application/x-msi",
    "application/x-java-archive",
    "application/x-executable-script",
};

QString messageRefus(const QString &nom, const QString &raison)
{
    // The carriage return puts the reason on its own line under the name, e.g. "notes.txt :" then
    // the reason.
    return nom + QStringLiteral(" :") + QLatin1Char('\r') + raison;
}

} // namespace

QString DossierAidePerso()
{
    return RepertoireAppli() + QStringLiteral("AIDE_PERSO");
}

bool PreparerDossierAidePerso(const QString &dossier)
{
    const QFileInfo fi(dossier);
    if (fi.isDir())
        return true;
    // mkpath also creates any missing parent folders; false when the folder cannot be made.
    return QDir().mkpath(dossier);
}

QStringList ListerAidePerso(const QString &dossier, const QString &masque)
{
    QStringList noms;
    // Links are dropped while listing, so the menu never offers a name that RefusAidePerso would
    // refuse for being a link.
    const FiltreFichier sansLien = [](const QFileInfo &fi) { return !fi.isSymLink(); };
    ListerFichiers(QDir(dossier).filePath(masque), 0, faArchive, noms, false, sansLien);
    return noms;
}

bool EstUnProgramme(const QString &chemin)
{
    QFile f(chemin);
    // A file that cannot be read skips the content test and is judged only by its name and type.
    if (f.open(QIODevice::ReadOnly)) {
        const QByteArray debut = f.read(4);
        if (debut.startsWith("\x7f"
                             "ELF") ||
            debut.startsWith("#!") || debut.startsWith("MZ"))
            return true;
    }
    if (chemin.endsWith(QLatin1String(".desktop"), Qt::CaseInsensitive))
        return true;
    const QMimeType type = QMimeDatabase().mimeTypeForFile(chemin);
    // inherits also matches types declared as subtypes of a listed one.
    for (const char *programme : TypesProgrammes)
        if (type.inherits(QLatin1String(programme)))
            return true;
    return false;
}

QString RefusAidePerso(const QString &dossier, const QString &nom)
{
    const QString horsDossier = QStringLiteral("ce fichier n'est pas dans le répertoire AIDE_PERSO");
    // These names would point at a subfolder, the folder itself or its parent, so they are refused
    // before any path is built.
    if (nom.isEmpty() || nom.contains(QLatin1Char('/')) || nom == QLatin1String(".") || nom == QLatin1String(".."))
        return horsDossier;
    const QString chemin = QDir(dossier).filePath(nom);
    const QFileInfo fi(chemin);
    // Tested before exists(), which follows a link to its target.
    if (fi.isSymLink())
        return horsDossier;
    if (!fi.exists())
        return TexteErreurShell(2);
    const QString dossierReel = QFileInfo(dossier).canonicalFilePath();
    // An empty canonical path means the folder does not resolve. A file whose resolved folder
    // differs, e.g. reached through a linked subfolder, is refused.
    if (dossierReel.isEmpty() || fi.canonicalPath() != dossierReel)
        return horsDossier;
    const int code = VerifierFichierAOuvrir(chemin);
    if (code != 0)
        return TexteErreurShell(code);
    if (EstUnProgramme(chemin))
        return QStringLiteral("c'est un programme : l'aide personnalisée n'en lance pas");
    return {};
}

bool OuvrirAidePerso(const QString &dossier, const QString &nom)
{
    const QString refus = RefusAidePerso(dossier, nom);
    if (!refus.isEmpty()) {
        MessageCentre(messageRefus(nom, refus));
        return false;
    }
    // The resolved folder is passed so the desktop opens the very file the checks resolved; a
    // nonzero result means it was handed over.
    return OuvrirFichierShell(QFileInfo(dossier).canonicalFilePath(), nom, QString(), true) != 0;
}
