// The safe writes of whole files: a temporary file in the target's folder,
// written, flushed and synced, then renamed over the target, and the folder
// synced so that the rename itself survives a power cut; on request the
// previous file becomes the backup at the last moment.
//
// A temporary file is named after the file it will replace, hidden:
// ".a.TLM.enreg-<random>.tmp". Its writer holds it locked (flock) until it is
// renamed, so the temporary files of a program killed while writing are
// told apart from those being written, and removed at the next successful
// write of the same file or of the file it is named after.
//
// Written with the system's own calls rather than QSaveFile: a buffered
// QSaveFile accepts a small write into its buffer, fails the real write inside
// commit() and still renames the short temporary file over the target, and it
// pays no heed to a failed sync. Here every step's failure is seen before the
// rename, so a full disk can never replace a document with part of itself.
#include "textes.h"

#include "exception.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString nomAffiche(const QString &fichier)
{
    return QStringLiteral("« ") + fichier + QStringLiteral(" »");
}

// A write that failed, with the file's name and the cause.
[[noreturn]] void echecEcriture(const QString &chemin, const QString &cause)
{
    throw Exception(QStringLiteral("impossible d'enregistrer le fichier ") + nomAffiche(chemin) +
                    QStringLiteral(" : ") + cause);
}

[[noreturn]] void echecEcriture(const QString &chemin, int code)
{
    echecEcriture(chemin, TexteErreurFichier(code));
}

void verifierNomAEcrire(const QString &chemin)
{
    if (chemin.isEmpty())
        throw Exception(QStringLiteral("impossible d'enregistrer un fichier sans nom"));
}

QByteArray nomSysteme(const QString &chemin)
{
    return QFile::encodeName(chemin);
}

// A temporary name beside the file, hidden, free at the time it is returned
// (random part, tried by the caller with an exclusive creation or a link).
QByteArray nomVoisin(const QFileInfo &fichier)
{
    return nomSysteme(fichier.absolutePath() + QStringLiteral("/.") + fichier.fileName() + QStringLiteral(".enreg-") +
                      QString::number(QRandomGenerator::global()->generate(), 36) + QStringLiteral(".tmp"));
}

// Tries nomVoisin names until faire (which returns 0 or an error number)
// succeeds or fails otherwise than by a name already taken.
template <typename Faire> int essayerNomsVoisins(const QFileInfo &fichier, QByteArray &nom, Faire faire)
{
    int code = EEXIST;
    for (int essai = 0; essai < 100 && code == EEXIST; ++essai) {
        nom = nomVoisin(fichier);
        code = faire(nom);
    }
    return code;
}

// A name of ours beside a file, removed when the object goes unless it has
// been renamed into place.
class NomTemporaire
{
public:
    NomTemporaire() = default;
    NomTemporaire(const NomTemporaire &) = delete;
    NomTemporaire &operator=(const NomTemporaire &) = delete;
    ~NomTemporaire()
    {
        if (!m_nom.isEmpty())
            ::unlink(m_nom.constData());
    }

    bool existe() const { return !m_nom.isEmpty(); }

    // Renamed over cible: from then on the name is no longer ours to remove.
    int renommerSur(const QByteArray &cible)
    {
        if (::rename(m_nom.constData(), cible.constData()) != 0)
            return errno;
        m_nom.clear();
        return 0;
    }

protected:
    QByteArray m_nom;
};

// A temporary file of ours (closed before its name is removed), held locked
// from its creation until it goes or has been renamed into place.
class FichierTemporaire : public NomTemporaire
{
public:
    ~FichierTemporaire()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (m_tenue >= 0)
            ::close(m_tenue);
    }

    // Created exclusively beside fichier, so never through a link. With mode
    // < 0 the process's umask gives the permissions; otherwise they are set
    // to exactly mode (those of the file being replaced).
    int creer(const QFileInfo &fichier, int mode)
    {
        QByteArray nom;
        const int code = essayerNomsVoisins(fichier, nom, [this](const QByteArray &n) {
            m_fd = ::open(n.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666);
            if (m_fd < 0)
                return errno;
            // Locked at once. Should another program's clean-up have found it
            // in between, it is about to remove it: another name is taken. A
            // file system without locks writes all the same.
            if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
                ::close(std::exchange(m_fd, -1));
                return EEXIST;
            }
            return 0;
        });
        if (code != 0)
            return code;
        m_nom = nom;
        // The lock belongs to the open file, not to this descriptor: a second
        // descriptor keeps it once the first is closed to see its errors.
        m_tenue = ::fcntl(m_fd, F_DUPFD_CLOEXEC, 0);
        if (mode >= 0 && ::fchmod(m_fd, static_cast<mode_t>(mode)) != 0)
            return errno;
        return 0;
    }

    // The whole content, then the flush to the disk; the first failure is
    // the answer. A write that makes no progress counts as a full disk.
    int ecrire(const QByteArray &octets)
    {
        qsizetype fait = 0;
        while (fait < octets.size()) {
            const ssize_t n = ::write(m_fd, octets.constData() + fait, size_t(octets.size() - fait));
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                return errno;
            }
            if (n == 0)
                return ENOSPC;
            fait += n;
        }
        if (::fsync(m_fd) != 0)
            return errno;
        const int fd = std::exchange(m_fd, -1);
        if (::close(fd) != 0 && errno != EINTR)
            return errno;
        return 0;
    }

private:
    int m_fd = -1;
    int m_tenue = -1;
};

// A hard link to a file, under a temporary name of ours.
class LienTemporaire : public NomTemporaire
{
public:
    // A second name for source beside voisin (link() never follows a link
    // given as its source).
    int lier(const QByteArray &source, const QFileInfo &voisin)
    {
        QByteArray nom;
        const int code = essayerNomsVoisins(voisin, nom, [&source](const QByteArray &n) {
            return ::link(source.constData(), n.constData()) == 0 ? 0 : errno;
        });
        if (code == 0)
            m_nom = nom;
        return code;
    }
};

// Causes for which a file system refuses hard links.
bool sansLiensPhysiques(int code)
{
    return code == EPERM || code == EXDEV || code == EMLINK || code == ENOTSUP || code == EOPNOTSUPP || code == ENOSYS;
}

// The file a name leads to, links followed (also a dangling one: its target
// is then created).
int suivreLiens(const QString &chemin, QFileInfo &cible)
{
    cible.setFile(chemin);
    for (int niveau = 0; cible.isSymLink(); ++niveau) {
        if (niveau == 40)
            return ELOOP;
        cible.setFile(cible.symLinkTarget());
    }
    return 0;
}

// The previous file becomes the backup; until annuler() or garder(), an older
// backup stays reachable so that a later failure can put it back.
class Sauvegarde
{
public:
    Sauvegarde(const QByteArray &cible, const QString &cheminBak)
        : m_cible(cible), m_infoBak(QFileInfo(cheminBak).absoluteFilePath()), m_bak(nomSysteme(m_infoBak.filePath()))
    {
    }

    // 0 once the backup holds the previous file, else the cause (nothing
    // then has changed).
    int faire(int mode)
    {
        struct stat bak, cible;
        const bool bakExiste = ::lstat(m_bak.constData(), &bak) == 0;
        // Already one file under both names: the backup holds the previous
        // content as it is (and a rename between them would do nothing).
        if (bakExiste && ::stat(m_cible.constData(), &cible) == 0 && bak.st_dev == cible.st_dev &&
            bak.st_ino == cible.st_ino)
            return 0;
        if (bakExiste && S_ISREG(bak.st_mode))
            m_ancienne.lier(m_bak, m_infoBak); // without it, only no restore
        LienTemporaire lien;
        int code = lien.lier(m_cible, m_infoBak);
        if (code == 0) {
            code = lien.renommerSur(m_bak);
        } else if (sansLiensPhysiques(code)) {
            QByteArray octets;
            FichierTemporaire copie;
            code = LireOctetsFichier(QFile::decodeName(m_cible), octets);
            if (code == 0)
                code = copie.creer(m_infoBak, mode);
            if (code == 0)
                code = copie.ecrire(octets);
            if (code == 0)
                code = copie.renommerSur(m_bak);
        }
        m_faite = code == 0;
        return code;
    }

    // The new file could not be put in place: the backup goes back to what it was.
    void annuler()
    {
        if (!m_faite)
            return;
        if (m_ancienne.existe())
            m_ancienne.renommerSur(m_bak);
        else
            ::unlink(m_bak.constData());
    }

private:
    QByteArray m_cible;
    QFileInfo m_infoBak;
    QByteArray m_bak;
    LienTemporaire m_ancienne;
    bool m_faite = false;
};

// Once renamed, the new name is on the disk only when its folder is: a
// power cut could otherwise bring the previous file back. File systems that
// cannot sync a folder say so (EINVAL) and need no sync.
int synchroniserDossier(const QString &dossier)
{
    const int fd = ::open(nomSysteme(dossier).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return 0; // a folder that cannot be read cannot be synced either
    int code = 0;
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS && errno != ENOTSUP)
        code = errno;
    ::close(fd);
    return code;
}

// Removes the temporary file when nobody holds it: its writer was killed.
void supprimerSiAbandonne(const QString &chemin)
{
    const QByteArray nom = nomSysteme(chemin);
    // Opened for writing where it may be: a network file system grants the
    // exclusive lock only through such a descriptor. Nothing is written.
    constexpr int drapeaux = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    int fd = ::open(nom.constData(), O_RDWR | drapeaux);
    if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS || errno == ETXTBSY))
        fd = ::open(nom.constData(), O_RDONLY | drapeaux);
    if (fd < 0)
        return;
    struct stat f, n;
    if (::fstat(fd, &f) == 0 && S_ISREG(f.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::lstat(nom.constData(), &n) == 0 && f.st_dev == n.st_dev && f.st_ino == n.st_ino)
        ::unlink(nom.constData());
    ::close(fd);
}

} // namespace

QStringList TemporairesDuFichier(const QString &fichier)
{
    // The file's own, and those of the files named after it: its backup
    // ("a.TLM.bak"), its automatic copies ("a.TLM.SVG").
    const QFileInfo cible(QFileInfo(fichier).absoluteFilePath());
    const QString debut = QLatin1Char('.') + cible.fileName() + QLatin1Char('.');
    static const QRegularExpression fin(QStringLiteral("(^|\\.)enreg-[0-9a-z]+\\.tmp$"));
    QStringList trouves;
    QDirIterator it(cible.absolutePath(), QDir::Files | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        it.next();
        const QString nom = it.fileName();
        if (nom.startsWith(debut) && fin.match(QStringView(nom).mid(debut.size())).hasMatch())
            trouves << it.filePath();
    }
    return trouves;
}

void SupprimerTemporairesOublies(const QString &fichier)
{
    for (const QString &t : TemporairesDuFichier(fichier))
        supprimerSiAbandonne(t);
}

QString EcrireFichierSur(const QString &chemin, const QByteArray &octets, const QString &cheminBak)
{
    verifierNomAEcrire(chemin);
    QFileInfo info;
    if (const int code = suivreLiens(chemin, info))
        echecEcriture(chemin, code);
    info.setFile(info.absoluteFilePath());
    const QByteArray cible = nomSysteme(info.filePath());
    struct stat st;
    const bool existe = ::stat(cible.constData(), &st) == 0;
    int mode = -1;
    if (existe) {
        if (S_ISDIR(st.st_mode))
            echecEcriture(chemin, EISDIR);
        // A file its owner protected against writing is not replaced behind
        // its back.
        if (::access(cible.constData(), W_OK) != 0)
            echecEcriture(chemin, QStringLiteral("le fichier est protégé contre l'écriture"));
        mode = static_cast<int>(st.st_mode & 07777);
    }

    QString avertissement;
    {
        FichierTemporaire nouveau;
        int code = nouveau.creer(info, mode);
        if (code == 0)
            code = nouveau.ecrire(octets);
        if (code != 0)
            echecEcriture(chemin, code);

        // The new content is whole on the disk: a backup that cannot be made
        // no longer stops the save, it is only told.
        std::optional<Sauvegarde> sauvegarde;
        if (existe && !cheminBak.isEmpty()) {
            sauvegarde.emplace(cible, cheminBak);
            if (const int codeBak = sauvegarde->faire(mode)) {
                avertissement = QStringLiteral("la copie de sauvegarde « ") + cheminBak +
                                QStringLiteral(" » n'a pu être faite : ") + TexteErreurFichier(codeBak);
                sauvegarde.reset();
            }
        }
        code = nouveau.renommerSur(cible);
        if (code != 0) {
            if (sauvegarde)
                sauvegarde->annuler();
            echecEcriture(chemin, code);
        }
    }
    const QString dossierBak = cheminBak.isEmpty() ? QString() : QFileInfo(cheminBak).absolutePath();
    int code = synchroniserDossier(info.absolutePath());
    if (code == 0 && !dossierBak.isEmpty() && dossierBak != info.absolutePath())
        code = synchroniserDossier(dossierBak);
    if (code != 0)
        echecEcriture(chemin, code);
    SupprimerTemporairesOublies(info.filePath());
    return avertissement;
}

void EcrireFichierSur(const QString &chemin, const QByteArray &octets)
{
    EcrireFichierSur(chemin, octets, QString());
}

void EcrireFichierSansLien(const QString &chemin, const QByteArray &octets)
{
    verifierNomAEcrire(chemin);
    // The temporary file is created apart (exclusively, so never through a
    // link) and renamed over the name, which replaces a link found there.
    // Created by open() so that the process's umask gives its permissions.
    const QFileInfo cible(QFileInfo(chemin).absoluteFilePath());
    {
        FichierTemporaire nouveau;
        int code = nouveau.creer(cible, -1);
        if (code == 0)
            code = nouveau.ecrire(octets);
        if (code == 0)
            code = nouveau.renommerSur(nomSysteme(cible.filePath()));
        if (code != 0)
            echecEcriture(chemin, code);
    }
    if (const int code = synchroniserDossier(cible.absolutePath()))
        echecEcriture(chemin, code);
    SupprimerTemporairesOublies(cible.filePath());
}
