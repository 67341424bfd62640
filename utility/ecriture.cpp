// The safe writes of whole files: a temporary file in the target's folder,
// written, flushed and synced, then renamed over the target, and the folder
// synced so that the rename itself survives a power cut; on request the
// previous file becomes the backup at the last moment.
//
// A temporary file is named after the file it will replace, hidden:
// ".a.TLM.enreg-<random>.tmp" (shortened, see debutDansLaLimite, where that
// would pass the folder's limit on a name's length). Its writer holds it
// locked (flock) from before its name is known to be its own until it is
// renamed, and holds the renamed file for whoever asked (TenueApresEcriture),
// so the temporary files of a program killed while writing are told apart
// from those being written, and removed at the next successful write of the
// same file.
//
// Written with the system's own calls rather than QSaveFile: a buffered
// QSaveFile accepts a small write into its buffer, fails the real write inside
// commit() and still renames the short temporary file over the target, and it
// pays no heed to a failed sync. Here every step's failure is seen before the
// rename, so a full disk can never replace a document with part of itself.
#include "textes.h"

#include "exception.h"
#include "verrou.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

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

// The longest name the folder takes, in bytes (255 on most file systems).
qsizetype longueurMaxNom(const QString &dossier)
{
    const long n = ::pathconf(nomSysteme(dossier).constData(), _PC_NAME_MAX);
    return n > 0 ? qsizetype(n) : 255;
}

// debut, or, when debut followed by longueurFin bytes would pass the
// folder's limit, its first characters followed by "~" and 8 hexadecimal
// digits drawn from the whole of debut: two long names that begin alike
// keep apart, and the same name always gives the same result.
QString debutDansLaLimite(const QString &dossier, const QString &debut, qsizetype longueurFin)
{
    const qsizetype place = longueurMaxNom(dossier) - longueurFin;
    const QByteArray octets = nomSysteme(debut);
    if (octets.size() <= place)
        return debut;
    const QString marque =
        QLatin1Char('~') +
        QString::fromLatin1(QCryptographicHash::hash(octets, QCryptographicHash::Sha1).toHex().left(8));
    QString court = debut;
    while (!court.isEmpty() && nomSysteme(court).size() + marque.size() > place)
        court.chop(court.size() >= 2 && court.back().isLowSurrogate() ? 2 : 1);
    return court + marque;
}

// The random part of a temporary name: at most 7 characters.
constexpr qsizetype LongueurAleaMax = 7;
const QString DebutFinTemporaire = QStringLiteral(".enreg-");
const QString FinTemporaire = QStringLiteral(".tmp");

// What every temporary name of the file begins with, hidden, in its folder.
QString debutTemporaire(const QFileInfo &fichier)
{
    const qsizetype fin = DebutFinTemporaire.size() + LongueurAleaMax + FinTemporaire.size();
    return debutDansLaLimite(fichier.absolutePath(), QLatin1Char('.') + fichier.fileName(), fin);
}

// A temporary name beside the file, hidden, free at the time it is returned
// (random part, tried by the caller with an exclusive creation or a link).
QByteArray nomVoisin(const QFileInfo &fichier)
{
    return nomSysteme(fichier.absolutePath() + QLatin1Char('/') + debutTemporaire(fichier) + DebutFinTemporaire +
                      QString::number(QRandomGenerator::global()->generate(), 36) + FinTemporaire);
}

// Tries nomVoisin names until faire (which returns 0 or an error number)
// succeeds or fails otherwise than by a name already taken (or a call
// interrupted, which another name makes again).
template <typename Faire> int essayerNomsVoisins(const QFileInfo &fichier, QByteArray &nom, Faire faire)
{
    int code = EEXIST;
    for (int essai = 0; essai < 100 && (code == EEXIST || code == EINTR); ++essai) {
        nom = nomVoisin(fichier);
        code = faire(nom);
    }
    return code;
}

bool memeFichier(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The calls that an interruption (EINTR) leaves undone and that may simply be
// made again: a write, a flush to the disk, a lock.
template <typename Appel> int sansInterruption(Appel appel)
{
    int r;
    do
        r = appel();
    while (r != 0 && errno == EINTR);
    return r == 0 ? 0 : errno;
}

// A name removed; a removal interrupted (EINTR) before it was done is made
// again. 0, or the cause of the failure.
int effacerNom(const QByteArray &nom)
{
    return sansInterruption([&nom] { return ::unlink(nom.constData()); });
}

// The holds that callers asked for (TenueApresEcriture), on this thread.
thread_local std::vector<TenueApresEcriture *> tenuesDemandees;

// The hold asked for the file written at chemin, or none.
TenueApresEcriture *tenueDemandee(const QString &chemin)
{
    for (TenueApresEcriture *t : tenuesDemandees)
        if (t->Chemin() == chemin)
            return t;
    return nullptr;
}

// A name of ours beside a file, removed when the object goes unless it has
// been renamed into place.
class NomTemporaire
{
public:
    NomTemporaire() = default;
    NomTemporaire(const NomTemporaire &) = delete;
    NomTemporaire &operator=(const NomTemporaire &) = delete;
    // A name that cannot be removed stays on the disk, no longer held: the
    // clean-up of a later write takes it.
    ~NomTemporaire()
    {
        if (!m_nom.isEmpty())
            effacerNom(m_nom);
    }

    bool existe() const { return !m_nom.isEmpty(); }
    const QByteArray &nom() const { return m_nom; }

    // The name stays on the disk when the object goes: the file under it is
    // no longer ours to remove.
    QByteArray laisser() { return std::exchange(m_nom, QByteArray()); }

    // Renamed over cible: from then on the name is no longer ours to remove.
    // An interrupted rename is made again unless it was done after all (the
    // target is then our file).
    int renommerSur(const QByteArray &cible)
    {
        struct stat avant;
        const bool connu = ::lstat(m_nom.constData(), &avant) == 0;
        for (int essai = 0;; ++essai) {
            if (::rename(m_nom.constData(), cible.constData()) == 0)
                break;
            const int code = errno;
            struct stat apres;
            if (code == EINTR && connu && ::lstat(cible.constData(), &apres) == 0 && memeFichier(avant, apres) &&
                ::lstat(m_nom.constData(), &apres) != 0)
                break;
            if (code != EINTR || essai == 10)
                return code;
        }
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
        // Whatever another program put at the name meanwhile is not ours to
        // remove.
        struct stat f, n;
        if (existe() && m_tenue >= 0 &&
            (::fstat(m_tenue, &f) != 0 || ::lstat(m_nom.constData(), &n) != 0 || !memeFichier(f, n)))
            laisser();
        if (m_fd >= 0)
            ::close(m_fd);
        if (m_tenue >= 0)
            ::close(m_tenue);
    }

    // Created exclusively beside fichier, so never through a link. With mode
    // < 0 the process's umask gives the permissions; otherwise they are set
    // to exactly mode (those of the file being replaced), and until then
    // nobody else may open it: a descriptor opened in between would go on
    // reading what is written after.
    int creer(const QFileInfo &fichier, int mode)
    {
        QByteArray nom;
        const int code = essayerNomsVoisins(fichier, nom, [this, mode](const QByteArray &n) {
            m_fd = ::open(n.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY,
                          mode >= 0 ? 0600 : 0666);
            if (m_fd < 0)
                return errno; // EINTR: the file was not created, another name is tried
            // Locked at once. Should another program's clean-up have found it
            // in between, it is about to remove it, or has removed it already:
            // another name is taken. A file system without locks writes all
            // the same.
            const int verrou = sansInterruption([this] { return ::flock(m_fd, LOCK_EX | LOCK_NB); });
            struct stat f, n2;
            if (verrou == EWOULDBLOCK || ::fstat(m_fd, &f) != 0 || ::lstat(n.constData(), &n2) != 0 ||
                !memeFichier(f, n2)) {
                ::close(std::exchange(m_fd, -1));
                return EEXIST;
            }
            return 0;
        });
        if (code != 0)
            return code;
        return prendreCree(nom, mode);
    }

    // Created exclusively at nom itself (EEXIST when anything stands there,
    // a link included), with exactly the permissions mode.
    int creerA(const QByteArray &nom, int mode)
    {
        m_fd = ::open(nom.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600);
        if (m_fd < 0)
            return errno;
        return prendreCree(nom, mode);
    }

    // The open file, still locked, for whoever keeps it once it is in place;
    // -1 when there is none.
    int ceder() { return std::exchange(m_tenue, -1); }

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
        if (const int code = sansInterruption([this] { return ::fsync(m_fd); }))
            return code;
        const int fd = std::exchange(m_fd, -1);
        if (::close(fd) != 0 && errno != EINTR)
            return errno;
        return 0;
    }

private:
    // The file just created at nom is ours from now on.
    int prendreCree(const QByteArray &nom, int mode)
    {
        m_nom = nom;
        // The lock belongs to the open file, not to this descriptor: a second
        // descriptor keeps it once the first is closed to see its errors.
        m_tenue = ::fcntl(m_fd, F_DUPFD_CLOEXEC, 0);
        if (mode >= 0 && ::fchmod(m_fd, static_cast<mode_t>(mode)) != 0)
            return errno;
        return 0;
    }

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

    // source itself moved to a temporary name of ours beside voisin, where
    // hard links cannot be made; never over a file already there.
    int deplacer(const QByteArray &source, const QFileInfo &voisin)
    {
        QByteArray nom;
        const int code = essayerNomsVoisins(voisin, nom, [&source](const QByteArray &n) {
            if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, n.constData(), RENAME_NOREPLACE) == 0)
                return 0;
            if (errno != EINVAL && errno != ENOSYS)
                return errno;
            struct stat st;
            if (::lstat(n.constData(), &st) == 0)
                return EEXIST;
            return ::rename(source.constData(), n.constData()) == 0 ? 0 : errno;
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

// How a file took a name of its own (prendreNomLibre).
enum class Prise
{
    Lien,      // a second name: the first is still there
    Renommage, // its name moved: the first is gone
    Copie      // a copy of its bytes: the first is still there
};

// A rename that replaces nothing: EEXIST when anything stands at cible, EINVAL
// where the file system cannot rename so. An interrupted rename is made again
// unless it was done after all.
int renommerSansRemplacer(const QByteArray &source, const QByteArray &cible)
{
    struct stat avant;
    const bool connu = ::lstat(source.constData(), &avant) == 0;
    for (int essai = 0;; ++essai) {
        if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, cible.constData(), RENAME_NOREPLACE) == 0)
            return 0;
        const int code = errno;
        struct stat apres;
        if (code == EINTR && connu && ::lstat(cible.constData(), &apres) == 0 && memeFichier(avant, apres) &&
            ::lstat(source.constData(), &apres) != 0)
            return 0;
        if (code != EINTR || essai == 10)
            return code;
    }
}

// A copy of source created at cible, never over anything (EEXIST when
// anything stands there), with source's permissions; a copy that could not
// be written whole is removed.
int copierSansRemplacer(const QByteArray &source, const QByteArray &cible)
{
    struct stat st;
    if (::stat(source.constData(), &st) != 0)
        return errno;
    QByteArray octets;
    if (const int code = LireOctetsFichier(QFile::decodeName(source), octets))
        return code;
    FichierTemporaire copie;
    int code = copie.creerA(cible, static_cast<int>(st.st_mode & 07777));
    if (code == 0)
        code = copie.ecrire(octets);
    if (code == 0)
        copie.laisser();
    return code;
}

// The complete file at source takes the first name of the series, from
// numero on, at which nothing stands, and nothing is ever replaced, not even
// what appears there meanwhile: a name taken at that very moment makes it try
// the next. The name is taken in one step, by a hard link; where the file
// system has none, by a rename that replaces nothing; where it cannot rename
// so either, by a copy created exclusively at the name. 0 with the name and
// how it was taken; else the cause, numero then giving the name it failed at.
int prendreNomLibre(const QByteArray &source, const std::function<QString(int)> &serie, int &numero, QByteArray &pris,
                    Prise &comment)
{
    Prise essai = Prise::Lien;
    for (;;) {
        const QByteArray nom = nomSysteme(serie(numero));
        int code = 0;
        switch (essai) {
        case Prise::Lien:
            code = ::link(source.constData(), nom.constData()) == 0 ? 0 : errno;
            break;
        case Prise::Renommage:
            code = renommerSansRemplacer(source, nom);
            break;
        case Prise::Copie:
            code = copierSansRemplacer(source, nom);
            break;
        }
        if (code == 0) {
            pris = nom;
            comment = essai;
            return 0;
        }
        if (code == EEXIST)
            ++numero;
        else if (essai == Prise::Lien && sansLiensPhysiques(code))
            essai = Prise::Renommage;
        else if (essai == Prise::Renommage && (code == EINVAL || code == ENOSYS))
            essai = Prise::Copie;
        else if (code != EINTR)
            return code;
    }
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
        // An older backup stays reachable under a second name until the new
        // file is in place; when that name cannot be made, the older backup
        // is left as it is rather than be lost to a later failure.
        // Where hard links cannot be made, it is moved aside instead, and
        // put back should the backup fail.
        bool deplacee = false;
        if (bakExiste && !S_ISDIR(bak.st_mode)) {
            int code = m_ancienne.lier(m_bak, m_infoBak);
            if (sansLiensPhysiques(code)) {
                code = m_ancienne.deplacer(m_bak, m_infoBak);
                deplacee = code == 0;
            }
            if (code != 0)
                return code;
        }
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
        if (!m_faite && deplacee)
            remettreAncienne();
        return code;
    }

    // The new file could not be put in place: the backup goes back to what it was.
    void annuler()
    {
        if (!m_faite)
            return;
        if (m_ancienne.existe())
            remettreAncienne();
        else
            ::unlink(m_bak.constData());
    }

    // Where the older backup stayed when it could not take its name back,
    // with why, in French; empty otherwise.
    const QString &AncienneGardee() const { return m_ancienneGardee; }

    // The older backup stays under a temporary name, which the next save's
    // clean-up would take.
    bool AncienneSousNomTemporaire() const { return m_sousNomTemporaire; }

private:
    // The older backup takes its name back. Under its temporary name it is
    // then the only copy left: should the rename fail, it goes to a name of
    // its own beside the backup (NomNumerote(backup, "ancienne")), which no
    // clean-up takes and nothing replaces; should that fail too, it stays
    // where it is, never removed. Either way the user is told where.
    void remettreAncienne()
    {
        const int code = m_ancienne.renommerSur(m_bak);
        if (code == 0)
            return;
        const QString bak = m_infoBak.filePath();
        int numero = 1;
        QByteArray pris;
        Prise comment = Prise::Lien;
        QString garde;
        if (prendreNomLibre(
                m_ancienne.nom(), [&bak](int n) { return NomNumerote(bak, QStringLiteral("ancienne"), n); }, numero,
                pris, comment) == 0) {
            // A second name or a copy: the temporary name goes with m_ancienne.
            if (comment == Prise::Renommage)
                m_ancienne.laisser();
            garde = QFile::decodeName(pris);
        } else {
            garde = QFile::decodeName(m_ancienne.laisser());
            m_sousNomTemporaire = true;
        }
        m_ancienneGardee = QStringLiteral("l'ancienne copie de sauvegarde n'a pu reprendre son nom (") +
                           TexteErreurFichier(code) + QStringLiteral(") : elle est gardée sous le nom ") +
                           nomAffiche(garde);
    }

    QByteArray m_cible;
    QFileInfo m_infoBak;
    QByteArray m_bak;
    LienTemporaire m_ancienne;
    bool m_faite = false;
    QString m_ancienneGardee;
    bool m_sousNomTemporaire = false;
};

// Once renamed, the new name is on the disk only when its folder is: a
// power cut could otherwise bring the previous file back. File systems that
// cannot sync a folder say so (EINVAL) and need no sync.
int synchroniserDossier(const QString &dossier)
{
    const int fd = ::open(nomSysteme(dossier).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return 0; // a folder that cannot be read cannot be synced either
    int code = sansInterruption([fd] { return ::fsync(fd); });
    if (code == EINVAL || code == EROFS || code == ENOTSUP)
        code = 0;
    ::close(fd);
    return code;
}

// One more line of a text of reservations.
void ajouterLigne(QString &texte, const QString &ligne)
{
    if (ligne.isEmpty())
        return;
    if (!texte.isEmpty())
        texte += QStringLiteral("\r\n");
    texte += ligne;
}

// Removes the temporary file when nobody holds it: its writer was killed,
// or ended without managing to remove it. 0, or the cause of a removal that
// failed.
int supprimerSiAbandonne(const QString &chemin)
{
    const QByteArray nom = nomSysteme(chemin);
    const int fd = OuvrirPourVerrouExclusif(nom);
    if (fd < 0)
        return 0;
    int code = 0;
    struct stat f, n;
    if (::fstat(fd, &f) == 0 && S_ISREG(f.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::lstat(nom.constData(), &n) == 0 && f.st_dev == n.st_dev && f.st_ino == n.st_ino)
        code = effacerNom(nom);
    ::close(fd);
    return code;
}

// Where a name stands in the series NomNumerote makes: its folder (with its
// final "/"), the name before its extension, and the extension (with its
// dot; a leading dot is none).
struct PartiesNumerote
{
    QString dossier, base, extension;
};

PartiesNumerote partiesNumerote(const QString &fichier)
{
    const qsizetype barre = fichier.lastIndexOf(QLatin1Char('/'));
    const QString nom = fichier.mid(barre + 1);
    const qsizetype point = nom.lastIndexOf(QLatin1Char('.'));
    return {barre >= 0 ? fichier.left(barre + 1) : QString(), point > 0 ? nom.left(point) : nom,
            point > 0 ? nom.mid(point) : QString()};
}

QString finNumerote(const QString &marque, int numero, const QString &extension)
{
    return QLatin1Char('.') + marque + (numero > 1 ? QLatin1Char('-') + QString::number(numero) : QString()) +
           extension;
}

} // namespace

QString NomDansLaLimite(const QString &dossier, const QString &debut, const QString &fin)
{
    return debutDansLaLimite(dossier, debut, nomSysteme(fin).size()) + fin;
}

QString NomNumerote(const QString &fichier, const QString &marque, int numero)
{
    const PartiesNumerote p = partiesNumerote(fichier);
    return p.dossier + NomDansLaLimite(p.dossier.isEmpty() ? QStringLiteral(".") : p.dossier, p.base,
                                       finNumerote(marque, numero, p.extension));
}

int PremierNumeroLibre(const std::function<QString(int)> &serie)
{
    int numero = 1;
    for (struct stat st; ::lstat(nomSysteme(serie(numero)).constData(), &st) == 0;)
        ++numero;
    return numero;
}

QString EcrireFichierNouveau(const std::function<QString(int)> &serie, const QByteArray &octets, int mode)
{
    // The name the lookup finds free is the one announced, and the first tried.
    int numero = PremierNumeroLibre(serie);
    const QFileInfo premier(QFileInfo(serie(numero)).absoluteFilePath());
    QByteArray pris;
    {
        FichierTemporaire nouveau;
        int code = nouveau.creer(premier, mode);
        if (code == 0)
            code = nouveau.ecrire(octets);
        Prise comment = Prise::Lien;
        if (code == 0)
            code = prendreNomLibre(nouveau.nom(), serie, numero, pris, comment);
        if (code != 0)
            echecEcriture(serie(numero), code);
        // Moved, the temporary name went with it; otherwise nouveau removes it.
        if (comment == Prise::Renommage)
            nouveau.laisser();
    }
    // A temporary name that could not be removed is no longer held: the
    // clean-up tries it once more (should it stay, a later one again).
    SupprimerTemporairesOublies(premier.filePath());
    struct stat cree;
    const bool connu = ::lstat(pris.constData(), &cree) == 0;
    const QString nom = QFile::decodeName(pris);
    // Not on the disk for sure, the file is not kept: a save that relied on
    // it could replace the only other copy.
    if (const int codeDossier = synchroniserDossier(premier.absolutePath())) {
        struct stat st;
        if (connu && ::lstat(pris.constData(), &st) == 0 && memeFichier(st, cree))
            ::unlink(pris.constData());
        echecEcriture(nom, codeDossier);
    }
    return nom;
}

TenueApresEcriture::TenueApresEcriture(const QString &chemin) : m_chemin(QFileInfo(chemin).absoluteFilePath())
{
    tenuesDemandees.push_back(this);
}

TenueApresEcriture::~TenueApresEcriture()
{
    std::erase(tenuesDemandees, this);
    if (m_fd >= 0)
        ::close(m_fd);
}

int TenueApresEcriture::Prendre()
{
    return std::exchange(m_fd, -1);
}

void TenueApresEcriture::recevoir(int fd)
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = fd;
}

namespace {

// The random part of a temporary name, as a pattern.
QString motifAlea()
{
    return QStringLiteral("[0-9a-z]{1,%1}").arg(LongueurAleaMax);
}

// The pattern of the temporary names of the file nom in dossier, exactly as
// the writes make them.
QString motifTemporaires(const QString &dossier, const QString &nom)
{
    return QRegularExpression::escape(debutTemporaire(QFileInfo(dossier + QLatin1Char('/') + nom)) +
                                      DebutFinTemporaire) +
           motifAlea() + QRegularExpression::escape(FinTemporaire);
}

// The files of dossier whose names match one of the patterns, each whole.
QStringList temporairesSelon(const QString &dossier, const QStringList &motifs)
{
    // Anchored at both ends: "$" would also take a name ending in a line break.
    const QRegularExpression exact(QRegularExpression::anchoredPattern(motifs.join(QLatin1Char('|'))));
    QStringList trouves;
    QDirIterator it(dossier, QDir::Files | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        it.next();
        if (exact.match(it.fileName()).hasMatch())
            trouves << it.filePath();
    }
    return trouves;
}

} // namespace

QStringList TemporairesDuFichier(const QString &fichier)
{
    // The file's own, and those of its automatic copies ("a.TLM.SVG",
    // "a.TLM.2.SVG"): each exactly as the write makes them, so that another
    // document whose name merely begins like this one's keeps its own.
    const QFileInfo cible(QFileInfo(fichier).absoluteFilePath());
    const QString dossier = cible.absolutePath();
    const QString alea = motifAlea();
    const auto motif = [&](const QString &nom) { return motifTemporaires(dossier, nom); };
    // The copy's own name is shortened where the folder's limit asks for it
    // (as the copy is named): its temporary names begin with that name.
    QStringList motifs{motif(cible.fileName()),
                       motif(NomDansLaLimite(dossier, cible.fileName(), QStringLiteral(".SVG")))};
    // The numbered copies, as long as their names need no shortening.
    const QString numerotee = QLatin1Char('.') + cible.fileName() + QStringLiteral(".0000000000.SVG");
    if (debutTemporaire(QFileInfo(dossier + QLatin1Char('/') + numerotee.mid(1))) == numerotee)
        motifs << QRegularExpression::escape(QLatin1Char('.') + cible.fileName() + QLatin1Char('.')) +
                      QStringLiteral("[0-9]{1,10}") +
                      QRegularExpression::escape(QStringLiteral(".SVG") + DebutFinTemporaire) + alea +
                      QRegularExpression::escape(FinTemporaire);
    return temporairesSelon(dossier, motifs);
}

QStringList TemporairesDesNumerotes(const QString &fichier, const QString &marque)
{
    const QString absolu = QFileInfo(fichier).absoluteFilePath();
    const QString dossier = QFileInfo(absolu).absolutePath();
    const auto serie = [&](int numero) { return NomNumerote(absolu, marque, numero); };
    // Each name the series has taken, and the next one, exactly (however
    // shortened)...
    QStringList motifs;
    const int libre = PremierNumeroLibre(serie);
    for (int numero = 1; numero <= libre; ++numero)
        motifs << motifTemporaires(dossier, QFileInfo(serie(numero)).fileName());
    // ... and any number, as long as the names need no shortening: the name
    // a temporary file was written for may stand free again past a gap.
    const PartiesNumerote p = partiesNumerote(absolu);
    const QString plusLong = QFileInfo(serie(1000000000)).fileName();
    if (plusLong == p.base + finNumerote(marque, 1000000000, p.extension) &&
        debutTemporaire(QFileInfo(dossier + QLatin1Char('/') + plusLong)) == QLatin1Char('.') + plusLong)
        motifs << QRegularExpression::escape(QLatin1Char('.') + p.base + QLatin1Char('.') + marque + QLatin1Char('-')) +
                      QStringLiteral("([2-9]|[1-9][0-9]{1,9})") +
                      QRegularExpression::escape(p.extension + DebutFinTemporaire) + motifAlea() +
                      QRegularExpression::escape(FinTemporaire);
    return temporairesSelon(dossier, motifs);
}

QString SupprimerTemporairesOublies(const QStringList &temporaires)
{
    QString restes;
    for (const QString &t : temporaires)
        if (const int code = supprimerSiAbandonne(t))
            ajouterLigne(restes, QStringLiteral("le fichier temporaire ") + nomAffiche(t) +
                                     QStringLiteral(" n'a pu être effacé (") + TexteErreurFichier(code) +
                                     QStringLiteral(") ; le prochain enregistrement essaiera de nouveau"));
    return restes;
}

QString SupprimerTemporairesOublies(const QString &fichier)
{
    return SupprimerTemporairesOublies(TemporairesDuFichier(fichier));
}

namespace {

// After a rename into place: the folder synced, else the reason the user must
// hear of (the new content may not survive a power cut), in French.
QString synchroniserApresRenommage(const QString &dossier)
{
    const int code = synchroniserDossier(dossier);
    if (code == 0)
        return {};
    return QStringLiteral("le dossier ") + nomAffiche(dossier) + QStringLiteral(" n'a pu être synchronisé (") +
           TexteErreurFichier(code) +
           QStringLiteral(") : le document est enregistré, mais pourrait ne pas survivre à une coupure de courant");
}

// The new file's hold goes to whoever asked for it.
void cederTenue(FichierTemporaire &nouveau, const QString &chemin)
{
    if (TenueApresEcriture *t = tenueDemandee(chemin))
        t->recevoir(nouveau.ceder());
}

} // namespace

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
    bool bakFait = false;
    // An older backup kept under a temporary name is left out of the
    // clean-up of forgotten temporary files.
    bool ancienneGardee = false;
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
                if (!sauvegarde->AncienneGardee().isEmpty()) {
                    avertissement += QStringLiteral(" ; ") + sauvegarde->AncienneGardee();
                    ancienneGardee = sauvegarde->AncienneSousNomTemporaire();
                }
                sauvegarde.reset();
            }
        }
        code = nouveau.renommerSur(cible);
        if (code != 0) {
            if (!sauvegarde)
                echecEcriture(chemin, code);
            sauvegarde->annuler();
            const QString gardee = sauvegarde->AncienneGardee();
            echecEcriture(chemin, gardee.isEmpty() ? TexteErreurFichier(code)
                                                   : TexteErreurFichier(code) + QStringLiteral(" ; ") + gardee);
        }
        bakFait = sauvegarde.has_value();
        cederTenue(nouveau, info.filePath());
    }
    // From here the new content is the file's: whatever follows is told, and
    // the save stands.
    const QString dossierBak = bakFait ? QFileInfo(cheminBak).absolutePath() : QString();
    QString nonSynchronise = synchroniserApresRenommage(info.absolutePath());
    if (nonSynchronise.isEmpty() && !dossierBak.isEmpty() && dossierBak != info.absolutePath())
        nonSynchronise = synchroniserApresRenommage(dossierBak);
    ajouterLigne(avertissement, nonSynchronise);
    ajouterLigne(avertissement, SupprimerTemporairesOublies(info.filePath()));
    if (!cheminBak.isEmpty() && !ancienneGardee)
        ajouterLigne(avertissement, SupprimerTemporairesOublies(QFileInfo(cheminBak).absoluteFilePath()));
    return avertissement;
}

void EcrireFichierSur(const QString &chemin, const QByteArray &octets)
{
    EcrireFichierSur(chemin, octets, QString());
}

void EcrireFichierSansLien(const QString &chemin, const QByteArray &octets)
{
    EcrireFichierSansLien(chemin, octets, nullptr);
}

void EcrireFichierSansLien(const QString &chemin, const QByteArray &octets, QString *reserves)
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
        cederTenue(nouveau, cible.filePath());
    }
    QString avertissement = synchroniserApresRenommage(cible.absolutePath());
    ajouterLigne(avertissement, SupprimerTemporairesOublies(cible.filePath()));
    if (reserves)
        *reserves = avertissement;
}
