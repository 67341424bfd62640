#include "verrou.h"

#include "ansi.h"
#include "attente.h"
#include "exception.h"
#include "lecteurs.h"
#include "listechamps.h"
#include "nombres.h"
#include "systeme.h"
#include "textes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int NbEssais = 10;
constexpr int DelaiEssais = 250;

struct Verrou
{
    QString nom;
    int fd;
    QString document; // the path it was taken for, as given (made absolute)
};

// The locks held by this process; those still held at the end are released.
struct VerrousAcces
{
    QList<Verrou> liste;
    ~VerrousAcces()
    {
        for (qsizetype i = liste.size() - 1; i >= 0; --i)
            LibererVerrou(liste[i].nom, liste[i].fd);
    }
};

VerrousAcces &verrous()
{
    static VerrousAcces v;
    return v;
}

std::function<void(int)> &attente()
{
    static std::function<void(int)> f;
    return f;
}

void Patienter(int ms)
{
    if (attente())
        attente()(ms);
    else
        Attendre(ms);
}

// The document's path made absolute, as given: no link followed.
QString CheminDonne(const QString &fichier)
{
    return QDir::cleanPath(QDir::current().absoluteFilePath(Trim(fichier)));
}

// The lock of the document: the one taken through that very path (the link
// it was opened through may have gone or changed since), else by its lock
// file's name.
qsizetype Chercher(const QString &fichier)
{
    const QList<Verrou> &l = verrous().liste;
    const QString document = CheminDonne(fichier);
    for (qsizetype i = 0; i < l.size(); ++i)
        if (l[i].document == document)
            return i;
    const QString nom = NomFichierVerrou(fichier);
    for (qsizetype i = 0; i < l.size(); ++i)
        if (l[i].nom == nom) // folders differing in case are different folders here
            return i;
    return -1;
}

bool MemeFichier(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

enum class Essai
{
    Pris,
    Occupe,
    Libere, // a lock file left behind was removed: try again at once
    Refuse
};

// Opened without following a link and without blocking on whatever sits at
// that name; never with a controlling terminal, never kept across exec.
constexpr int Drapeaux = O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;

// Takes the lock on a file just opened (fd >= 0, or a failed open, whose
// errno is then the cause): only a plain file with no other name, never what
// a link points to, then locked without waiting. On success f describes the
// file; otherwise fd is closed and cause says why a refusal was one.
// partageAdmis: where the exclusive lock cannot be had through this
// descriptor (a network file system, on a file we may only read), a shared
// lock will do: a live holder keeps its lock exclusive, so a shared one is
// refused all the same while it is held.
Essai VerrouillerOuvert(int fd, struct stat &f, int &cause, bool partageAdmis = false)
{
    if (fd < 0) {
        cause = errno;
        return Essai::Refuse;
    }
    if (::fstat(fd, &f) != 0 || !S_ISREG(f.st_mode) || f.st_nlink != 1) {
        cause = LectureNonFichier; // a folder, or a second name of some file, in its place
        ::close(fd);
        return Essai::Refuse;
    }
    int pose = ::flock(fd, LOCK_EX | LOCK_NB);
    if (pose != 0 && errno == EBADF && partageAdmis)
        pose = ::flock(fd, LOCK_SH | LOCK_NB);
    if (pose != 0) {
        const int e = errno;
        ::close(fd);
        if (e == EWOULDBLOCK || e == EINTR)
            return Essai::Occupe;
        cause = e;
        return Essai::Refuse;
    }
    return Essai::Pris;
}

// True when the name still designates the file we hold: the holder may have
// released (and removed) it between our open and our lock.
bool NomToujoursLeNotre(const QByteArray &chemin, const struct stat &f)
{
    struct stat n;
    return ::lstat(chemin.constData(), &n) == 0 && MemeFichier(f, n);
}

// A lock file that we may not create over, for it belongs to another user:
// still ours to take over when nobody holds it. Locked (through a read-only
// open when we may not write it), it is removed while locked, so that whoever
// opened it meanwhile finds, once it gets the lock, that the name is no
// longer its file.
Essai ReprendreFichierDAutrui(const QByteArray &chemin, int &cause)
{
    const int fd = OuvrirPourVerrouExclusif(chemin);
    if (fd < 0 && (errno == EACCES || errno == EPERM)) {
        cause = VerrouIlisible; // whether someone holds it cannot be told
        return Essai::Refuse;
    }
    struct stat f;
    const Essai e = VerrouillerOuvert(fd, f, cause, true);
    if (e != Essai::Pris)
        return e;
    Essai r = Essai::Occupe; // replaced meanwhile: look again
    if (NomToujoursLeNotre(chemin, f)) {
        r = Essai::Libere;
        // Gone already: another program sharing our lock removed it first.
        if (::unlink(chemin.constData()) != 0 && errno != ENOENT) {
            cause = errno; // a folder where it may not be removed
            r = Essai::Refuse;
        }
    }
    ::close(fd);
    return r;
}

// One attempt. The file is opened without following a link and created when
// missing, but never truncated before it is locked: an open that finds a live
// lock changes nothing of it.
Essai Essayer(const QByteArray &chemin, const QByteArray &contenu, int &fdPris, int &cause)
{
    const int fd = ::open(chemin.constData(), O_RDWR | O_CREAT | Drapeaux, 0644);
    if (fd < 0 && (errno == EACCES || errno == EPERM)) {
        // Refused: a folder where nothing may be created, or a lock file
        // that another user left there.
        const int refus = errno;
        struct stat n;
        if (::lstat(chemin.constData(), &n) != 0) {
            cause = refus;
            return Essai::Refuse;
        }
        return ReprendreFichierDAutrui(chemin, cause);
    }
    struct stat f;
    const Essai e = VerrouillerOuvert(fd, f, cause); // a read-only folder, a planted link (ELOOP): refused
    if (e != Essai::Pris)
        return e;
    if (!NomToujoursLeNotre(chemin, f)) {
        ::close(fd);
        return Essai::Occupe;
    }
    if (::ftruncate(fd, 0) == 0) {
        const ssize_t ecrit = ::pwrite(fd, contenu.constData(), size_t(contenu.size()), 0);
        (void)ecrit; // the lock is held whatever the name written
    }
    fdPris = fd;
    return Essai::Pris;
}

// The owner written into a lock: the computer (mode 1) or the user (mode 2).
QString Proprietaire(int mode, const QString &routine)
{
    if (mode == 1)
        return NomOrdinateur();
    if (mode == 2)
        return NomUtilisateur();
    MessageCentre(QStringLiteral("err.conception:") + routine + QStringLiteral(", mode doit être 1 ou 2"));
    return {};
}

// The path of the file itself, whatever link or ".." names it, so that every
// path to one document leads to one lock: the file's own canonical path when
// it exists; for a file yet to be made, its folder's followed by its name.
QString CheminResolu(const QString &absolu)
{
    const QString canonique = QFileInfo(absolu).canonicalFilePath();
    if (!canonique.isEmpty())
        return canonique;
    const QString propre = QDir::cleanPath(absolu);
    const qsizetype barre = absolu.lastIndexOf(QLatin1Char('/'));
    const QString nom = absolu.mid(barre + 1);
    if (nom.isEmpty() || nom == QLatin1String(".") || nom == QLatin1String(".."))
        return propre;
    const QString dossier = QFileInfo(absolu.left(barre + 1)).canonicalFilePath();
    if (dossier.isEmpty())
        return propre; // a folder that does not exist: the path as given
    return dossier.endsWith(QLatin1Char('/')) ? dossier + nom : dossier + QLatin1Char('/') + nom;
}

} // namespace

int OuvrirPourVerrouExclusif(const QByteArray &chemin)
{
    // A network file system grants an exclusive lock only through a
    // descriptor open for writing; nothing is written through it.
    const int fd = ::open(chemin.constData(), O_RDWR | Drapeaux);
    if (fd >= 0 || (errno != EACCES && errno != EPERM && errno != EROFS && errno != ETXTBSY))
        return fd;
    return ::open(chemin.constData(), O_RDONLY | Drapeaux);
}

QString NomFichierVerrou(const QString &fichier)
{
    const QString f = Trim(fichier);
    if (f.isEmpty())
        return {};
    const QString complet = CheminResolu(QDir::current().absoluteFilePath(f));
    const qsizetype barre = complet.lastIndexOf(QLatin1Char('/'));
    QString nom = complet.mid(barre + 1);
    // Only the file name: lowering the folders would name folders that do not exist.
    for (QChar &c : nom)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() - 'A' + 'a');
    // The "~" makes the name one byte longer than the document's: a name at
    // the folder's limit gets its lock shortened, the same way every time.
    const qsizetype point = nom.lastIndexOf(QLatin1Char('.'));
    const QString debut = point < 0 ? nom : nom.left(point + 1);
    const QString fin = point < 0 ? QStringLiteral(".~") : QLatin1Char('~') + nom.mid(point + 1);
    const QString dossier = complet.left(barre + 1);
    return dossier + NomDansLaLimite(dossier.isEmpty() ? QStringLiteral(".") : dossier, debut, fin);
}

QByteArray ContenuFichierVerrou(const QString &proprietaire)
{
    const QByteArray nom = TexteVersAnsi(proprietaire).left(64);
    QByteArray c(65, '\0');
    c[0] = static_cast<char>(nom.size());
    std::copy(nom.begin(), nom.end(), c.begin() + 1);
    return c;
}

PriseVerrou PrendreVerrouAcces(const QString &fichier, int mode, int *cause)
{
    int raison = 0;
    const auto issue = [&](PriseVerrou p) {
        if (cause)
            *cause = raison;
        return p;
    };
    if (Trim(fichier).isEmpty())
        return issue(PriseVerrou::Impossible);
    const QString proprietaire = Proprietaire(mode, QStringLiteral("VerrouillerAccesAuFichier"));
    if (mode != 1 && mode != 2)
        return issue(PriseVerrou::Impossible); // an empty computer or user name still locks
    const QByteArray contenu = ContenuFichierVerrou(proprietaire);
    const QString nom = NomFichierVerrou(fichier);
    const QByteArray chemin = QFile::encodeName(nom);
    const CurseurOccupe sablier;
    for (int essai = 1; essai <= NbEssais; ++essai) {
        int fd = -1;
        Essai e = Essayer(chemin, contenu, fd, raison);
        if (e == Essai::Libere) // taken over within the same attempt, without waiting
            e = Essayer(chemin, contenu, fd, raison);
        switch (e) {
        case Essai::Pris:
            verrous().liste.append({nom, fd, CheminDonne(fichier)});
            return issue(PriseVerrou::Pris);
        case Essai::Refuse:
            return issue(PriseVerrou::Impossible);
        case Essai::Occupe:
        case Essai::Libere:
            if (essai < NbEssais)
                Patienter(DelaiEssais);
            break;
        }
    }
    return issue(PriseVerrou::Tenu);
}

bool VerrouillerAccesAuFichier(const QString &fichier, int mode)
{
    return PrendreVerrouAcces(fichier, mode) == PriseVerrou::Pris;
}

QString TexteVerrouImpossible(const QString &fichier, int cause)
{
    // Refused where the lock file would be made: the folder's protection, said as such.
    QString raison;
    if (cause == EACCES || cause == EPERM)
        raison = QStringLiteral("le dossier est protégé en écriture");
    else if (cause == ELOOP)
        raison = QStringLiteral("un lien symbolique occupe sa place");
    else if (cause == VerrouIlisible)
        raison = QStringLiteral("il appartient à un autre utilisateur qui ne le laisse pas lire : le document est "
                                "peut-être en cours d'utilisation");
    else
        raison = TexteErreurFichier(cause);
    return QStringLiteral("son verrou « ") + NomFichierVerrou(fichier) + QStringLiteral(" » ne peut être créé (") +
           raison + QLatin1Char(')');
}

void DeverrouillerAccesAuFichier(const QString &fichier)
{
    const qsizetype i = Chercher(fichier);
    if (i < 0)
        return;
    const Verrou v = verrous().liste.takeAt(i);
    LibererVerrou(v.nom, v.fd);
}

void DeverrouillerTousLesAcces()
{
    QList<Verrou> &l = verrous().liste;
    while (!l.isEmpty()) {
        const Verrou v = l.takeLast();
        LibererVerrou(v.nom, v.fd);
    }
}

void LibererVerrou(const QString &nom, int descripteur)
{
    // Removed while still locked, and only when the name is still our file:
    // a waiting process then finds its file gone and creates a new one.
    const QByteArray chemin = QFile::encodeName(nom);
    struct stat f, n;
    if (descripteur >= 0 && ::fstat(descripteur, &f) == 0 && ::lstat(chemin.constData(), &n) == 0 && MemeFichier(f, n))
        ::unlink(chemin.constData());
    if (descripteur >= 0)
        ::close(descripteur);
}

int TenirFichier(const QString &chemin)
{
    const int fd = ::open(QFile::encodeName(chemin).constData(), O_RDONLY | Drapeaux);
    if (fd < 0)
        return -1;
    struct stat f;
    bool tenu = ::fstat(fd, &f) == 0 && S_ISREG(f.st_mode);
    // Another program's FichierTenu holds the file alone for an instant:
    // a few short tries, never an endless wait.
    for (int essai = 0; tenu; ++essai) {
        if (::flock(fd, LOCK_SH | LOCK_NB) == 0)
            break;
        tenu = (errno == EWOULDBLOCK || errno == EINTR) && essai < 20;
        if (tenu)
            ::usleep(5000);
    }
    if (!tenu) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void LacherFichier(int descripteur)
{
    if (descripteur >= 0)
        ::close(descripteur);
}

bool FichierTenu(const QString &chemin)
{
    const int fd = OuvrirPourVerrouExclusif(QFile::encodeName(chemin));
    if (fd < 0)
        return false;
    struct stat f;
    bool tenu = false;
    if (::fstat(fd, &f) == 0 && S_ISREG(f.st_mode)) {
        // EBADF: a file we may only read, on a file system that then refuses
        // the exclusive lock; whether someone holds it cannot be told, so it
        // is never called left behind.
        tenu = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && (errno == EWOULDBLOCK || errno == EBADF);
        // Let go at once: the holder may be waiting to hold it again.
    }
    ::close(fd);
    return tenu;
}

void DefinirAttenteVerrou(std::function<void(int ms)> f)
{
    attente() = std::move(f);
}

// ---- Timed locks ------------------------------------------------------------------

namespace {

constexpr int PeriodeRafraichissement = 300000; // 5 minutes
constexpr double DureeVerrou = 10.0 / 1440.0;   // 10 minutes, in days

// A file that an access lock holds open must never be replaced.
bool TenuParUnVerrouDAcces(const QString &nom)
{
    const int fd = ::open(QFile::encodeName(nom).constData(), O_RDONLY | Drapeaux);
    if (fd < 0)
        return errno == ELOOP; // a link in its place: not ours to replace
    const bool tenu = ::flock(fd, LOCK_SH | LOCK_NB) != 0;
    ::close(fd);
    return tenu;
}

} // namespace

double DateHeureNumerique(const QDateTime &moment)
{
    return double(QDate(1899, 12, 30).daysTo(moment.date())) + moment.time().msecsSinceStartOfDay() / 86400000.0;
}

TVerrousFichiers::TVerrousFichiers() : Maintenant([] { return QDateTime::currentDateTime(); })
{
    QObject::connect(&m_timer, &QTimer::timeout, [this] { RafraichirVerrous(); });
    m_timer.start(PeriodeRafraichissement);
}

TVerrousFichiers::~TVerrousFichiers()
{
    m_timer.stop();
    DeverrouillerTout();
}

void TVerrousFichiers::Ecrire(const QString &nomVerrou, const QString &proprietaire)
{
    // The refresh rewrites the file long after it was taken: whatever has
    // been put at its name meanwhile, a link is never written through, and an
    // access lock held there is never replaced.
    if (TenuParUnVerrouDAcces(nomVerrou))
        throw Exception(QStringLiteral("le verrou ") + nomVerrou + QStringLiteral(" est tenu par un autre accès"));
    EcrireFichierSansLien(
        nomVerrou, TexteVersAnsi(proprietaire + CRLF + FloatToStr(DateHeureNumerique(Maintenant()) + DureeVerrou)));
}

QString TVerrousFichiers::AjouterVerrou(const QString &fichier, int mode)
{
    const QString erreur = QStringLiteral("*erreur*");
    if (Trim(fichier).isEmpty())
        return erreur;
    const QString proprietaire = Proprietaire(mode, QStringLiteral("AjouterVerrou"));
    if (proprietaire.isEmpty())
        return erreur;
    const QString nom = NomFichierVerrou(fichier);
    const CurseurOccupe sablier;
    try {
        if (QFileInfo::exists(nom) || QFileInfo(nom).isSymLink()) {
            if (TenuParUnVerrouDAcces(nom))
                return erreur;
            QString texte = ChargerTexte(nom);
            const QString detenteur = LireLigne(texte);
            double echeance = 0;
            if (TexteVersReel(Trim(texte), echeance) && echeance > DateHeureNumerique(Maintenant()))
                return detenteur;
        }
        Ecrire(nom, proprietaire);
    } catch (const Exception &) {
        return erreur;
    }
    m_verrous = nom + TAB + proprietaire + CRLF + m_verrous;
    return {};
}

void TVerrousFichiers::Deverrouiller(const QString &fichier)
{
    const QString nom = NomFichierVerrou(fichier);
    QString reste;
    QString texte = m_verrous;
    while (!texte.isEmpty()) {
        const QString ligne = LireLigne(texte);
        if (ligne.startsWith(nom + TAB))
            QFile::remove(nom);
        else if (!ligne.isEmpty())
            reste += ligne + CRLF;
    }
    m_verrous = reste;
}

void TVerrousFichiers::DeverrouillerTout()
{
    QString texte = m_verrous;
    m_verrous.clear();
    while (!texte.isEmpty()) {
        QString ligne = LireLigne(texte);
        const QString nom = LireTab(ligne);
        if (!nom.isEmpty())
            QFile::remove(nom);
    }
}

void TVerrousFichiers::RafraichirVerrous()
{
    QString texte = m_verrous;
    while (!texte.isEmpty()) {
        QString ligne = LireLigne(texte);
        const QString nom = LireTab(ligne);
        if (nom.isEmpty())
            continue;
        try {
            Ecrire(nom, ligne);
        } catch (const Exception &) {
            // Tried again at the next tick.
        }
    }
}
