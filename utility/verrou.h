#pragma once
// The access lock of a document: a lock file beside it, holding the owner's
// name, kept open and locked (flock) while the document is open. Another
// process can neither take it nor remove it while it is held; a lock file
// that can be locked was left by a run that ended and is taken over.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QTimer>

#include <functional>

// The lock file of a document: the full path of the file itself (whatever
// link or ".." names it; for a file yet to be made, its folder's resolved
// path and its name), with only the file name's letters A to Z lowered and a
// "~" after the dot of its extension ("/Calculs/Beffroi.TLM" gives
// "/Calculs/beffroi.~tlm"; without extension ".~" is appended). Every path to
// one document thus leads to one lock. Empty for a blank name.
QString NomFichierVerrou(const QString &fichier);

// The 65 bytes of a lock file: the length n (0 to 64) of the owner's name in
// Windows-1252, then 64 bytes of which the first n are that name.
QByteArray ContenuFichierVerrou(const QString &proprietaire);

// Takes the lock of the document; mode 1 writes the computer's name, 2 the
// user's. Up to 10 attempts 250 ms apart while another process holds it;
// false at once when the lock file cannot be created (read-only folder, a
// link or another kind of file in its place). A lock file that nobody holds
// is taken over at once, even one another user left behind. True when this
// process now holds it. Asking again for a lock this process holds fails like
// any other.
bool VerrouillerAccesAuFichier(const QString &fichier, int mode);

// What an attempt to take the lock came to: taken; held by another program
// (through the 10 attempts); impossible, for the lock file cannot be made
// (a read-only folder or disk, a missing folder, something else in its place).
enum class PriseVerrou
{
    Pris,
    Tenu,
    Impossible
};
// VerrouillerAccesAuFichier telling why the lock was not taken; for
// Impossible, cause gets the error number (or LectureNonFichier, textes.h,
// for something other than a plain file at the lock's name, or
// VerrouIlisible).
constexpr int VerrouIlisible = -3; // another user's lock file that this user may not read
PriseVerrou PrendreVerrouAcces(const QString &fichier, int mode, int *cause = nullptr);
// The French reason of an impossible lock: "son verrou « …/a.~tlm » ne peut
// être créé (le dossier est protégé en écriture)".
QString TexteVerrouImpossible(const QString &fichier, int cause);

// Releases this process's lock of the document (removes the lock file); the
// path it was taken through finds it even once that link is gone.
void DeverrouillerAccesAuFichier(const QString &fichier);

// Releases every lock held, the newest first. Also runs at the end of the program.
void DeverrouillerTousLesAcces();

// Closes the lock file and removes it; errors are ignored.
void LibererVerrou(const QString &nom, int descripteur);

// A file that a running program answers for (an automatic copy it wrote) is
// held by a shared lock on it while the program runs: a file that nobody
// holds was left by a program that ended without removing it.
// TenirFichier opens the file and holds it; the result is the descriptor to
// give to LacherFichier, or -1 when the name is not a plain file that can be
// opened.
int TenirFichier(const QString &chemin);
void LacherFichier(int descripteur);
// True when some program holds the file, this one included.
bool FichierTenu(const QString &chemin);

// Opens a file to take an exclusive flock on it: for reading and writing
// where it may be (a network file system grants an exclusive lock only
// through a descriptor open for writing), else for reading only; never
// through a link, never truncated, without blocking on whatever sits at that
// name, never kept across exec. -1 (errno set) when it cannot be opened.
int OuvrirPourVerrouExclusif(const QByteArray &chemin);

// The wait between two attempts (Attendre by default); tests make it instant.
void DefinirAttenteVerrou(std::function<void(int ms)> attente);

// Timed locks: a lock file (same name as above) holding the owner's name and,
// on a second line, the moment the lock expires (days since 30 December 1899,
// "." as decimal separator), ten minutes ahead and renewed every five minutes
// while this process runs. A lock whose moment has passed is taken over.
class TVerrousFichiers
{
public:
    TVerrousFichiers();
    ~TVerrousFichiers();
    TVerrousFichiers(const TVerrousFichiers &) = delete;
    TVerrousFichiers &operator=(const TVerrousFichiers &) = delete;

    // The empty text when the lock is now this process's; the holder's name
    // when someone else holds it; "*erreur*" for a blank name, an owner that
    // cannot be had, a lock file held open by an access lock, or a failed write.
    QString AjouterVerrou(const QString &fichier, int mode);
    // Releases this process's timed lock of the document (removes its file).
    void Deverrouiller(const QString &fichier);
    void DeverrouillerTout();
    // Renews the moment of every lock held (the timer's work).
    void RafraichirVerrous();
    // One line per lock held, newest first: lock file, TAB, owner, CR LF.
    const QString &Verrous() const { return m_verrous; }

    // The clock (the local time by default); tests move it.
    std::function<QDateTime()> Maintenant;

private:
    void Ecrire(const QString &nomVerrou, const QString &proprietaire);
    QTimer m_timer;
    QString m_verrous;
};

// A moment as days since 30 December 1899, time of day as the fraction.
double DateHeureNumerique(const QDateTime &moment);
