#pragma once
// Whole text files, comment lines and delimited blocks.
//
// Files are written in Windows-1252 without byte-order mark (see ansi.h) and
// always through EcrireFichierSur (or, for files the program names itself,
// EcrireFichierSansLien): a temporary file in the target's folder, renamed
// over the target once complete and on disk, so a failed write never destroys
// the previous content. Every file the program writes must go through them,
// but for the new files that must never replace anything
// (EcrireFichierNouveau).
//
// Files are read whole and decoded by their byte-order mark, else as UTF-8
// when the bytes are valid UTF-8, else as Windows-1252.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>

#include <sys/stat.h>

// When set, ChargerTexte calls it with "charge " + file name before reading and
// with the empty text afterwards; RangerTexte with "range " + file name before
// writing and with the empty text after a successful write.
extern std::function<void(const QString &)> TraceFichierTexte;

// Reads the file whole into s. A missing file gives the empty text and false at
// once. The result is OctetsVersTexte's (false for an empty or pure 7-bit file).
// A file that cannot be read raises Exception: at once for lasting causes (no
// access, a folder, not a regular file), after a few short retries (about two
// seconds at most, whatever nbEssais says beyond 10) for causes that can pass.
// nbEssais < 1 reads nothing.
// A file larger than this is refused at once (Exception): no file of the
// program comes near it, and reading it whole would exhaust memory.
constexpr qint64 TailleMaxFichierLu = qint64(256) * 1024 * 1024;

// Causes LireOctetsFichier gives besides the system's error numbers.
constexpr int LectureNonFichier = -1; // a pipe, a device...: not a file to read whole
constexpr int LectureTropGrande = -2; // larger than TailleMaxFichierLu

// Opens a regular file for reading, without blocking on whatever sits at the
// name: 0 with fd open (O_NONBLOCK still set) and st its status, or the cause
// of the failure as LireOctetsFichier gives it, fd then -1. Nothing is read.
int OuvrirFichierALire(const QString &chemin, int &fd, struct stat &st);

// Reads a whole regular file into octets: 0, or the cause of the failure (an
// error number of the system or one of the codes above). Whatever sits at the
// name, the open never blocks and nothing but a regular file is read. With
// etat, a read that succeeds also gives the status of the very file read
// (fstat on the descriptor the bytes came through, not a second look at
// the name, which may lead elsewhere by then).
int LireOctetsFichier(const QString &chemin, QByteArray &octets, struct stat *etat = nullptr);

bool ChargerTexte(const QString &fichier, QString &s, int nbEssais);
bool ChargerTexte(const QString &fichier, QString &s);
QString ChargerTexte(const QString &fichier);

// Decodes bytes: true when a byte-order mark was found or a byte is 0x80 or
// more, false for empty or pure 7-bit bytes (decoded all the same).
bool OctetsVersTexte(const QByteArray &octets, QString &s);
// True when the bytes are valid UTF-8 and hold at least one multi-byte
// sequence (a text with accents written in UTF-8 without a byte-order mark).
bool EstUtf8NonAscii(QByteArrayView octets);

// 'A': Windows-1252, no byte-order mark ("?" for what it cannot hold).
// 'U': the mark FF FE followed by UTF-16 little-endian. Any other mode raises.
QByteArray TexteVersOctets(const QString &s, char mode = 'A');

// The one safe write. The new content goes whole to a temporary file in the
// target's folder (created apart, never through a link, hidden and named
// after the target: ".a.TLM.enreg-<random>.tmp", shortened as
// NomDansLaLimite does where the folder's limit on a name's length asks for
// it), which is locked, flushed and synced; a short write, a failed flush or
// a failed sync fail the write before anything is renamed. Only then is the
// temporary file renamed over the target, and the folder synced, so that
// the new name survives a power cut. A link at chemin is followed: the file
// it leads to is replaced. An existing target keeps its permissions; one
// that cannot be written is refused. An interrupted call (EINTR) is made
// again where that is sound.
//
// With cheminBak, when the target exists, the previous file becomes the backup
// (replacing an older one) just before the rename: a hard link, so that the
// target never disappears, or a copy where the file system has no hard links.
// A backup that cannot be made (a folder of that name, a file that may not
// be replaced, an older backup that cannot be kept aside meanwhile) does not
// stop the save and leaves what stands at its name as it was.
//
// On any failure before the new content is in place Exception is raised
// with a French text naming the file and the cause ("disque plein"...); the
// target and the backup are left as they were and no temporary file stays
// behind. Once the new content is in place the write stands: what could not
// be done after (the backup, the sync of the folder) is the result, in
// French, one reservation a line (CR LF between them); the empty text when
// there is none. A reservation about the backup begins with "la copie de
// sauvegarde". Should the older backup, kept aside meanwhile, be unable to
// take its name back after a failure, it goes to a name of its own beside
// the backup (NomNumerote(cheminBak, "ancienne"): "a.TLM.ancienne.bak",
// "a.TLM.ancienne-2.bak"...), never over anything, and the reservation or
// the failure's text names it: no clean-up takes it. Where even that cannot
// be done it stays under its temporary name, which the text then gives.
// After a successful write, the temporary files that a killed
// program left behind for the target, its backup and its copies (see
// TemporairesDuFichier) are removed; one that cannot be is a reservation.
QString EcrireFichierSur(const QString &chemin, const QByteArray &octets, const QString &cheminBak);
// Without a backup (two overloads rather than a default argument, so that
// the routine can still be taken as a two-argument function).
void EcrireFichierSur(const QString &chemin, const QByteArray &octets);
// The same for a file this program owns at that name (a lock file, a copy):
// a link found there, planted or not, is replaced by the new file and never
// written through; the new file gets the default permissions. With
// reserves, it gets the reservations about the folder's sync and the
// clean-up, as above.
void EcrireFichierSansLien(const QString &chemin, const QByteArray &octets, QString *reserves);
void EcrireFichierSansLien(const QString &chemin, const QByteArray &octets);

// Writes octets as a new file under the first name serie(1), serie(2)... at
// which nothing stands (no file, folder or link), and gives that name. What
// stands at a name is never replaced, not even what appears there while the
// file is written. The file is written whole and synced under a temporary
// name (that of the first name found free, as the safe write makes them),
// then takes its name in one step, by a hard link; a name taken at that very
// moment makes it take the next. Where the file system has no hard links it
// is renamed there without replacing anything; only where it cannot rename
// so either is it created exclusively at the name itself, half-written
// there until its write ends, and removed should that write fail. Its
// permissions are exactly mode (st_mode & 07777). The names are in one
// folder, which is synced. Raises Exception with a French text naming the
// file and the cause; nothing is then left under any name. A temporary name
// whose removal fails (an interrupted one is made again) is tried once more
// as soon as the file is written; should it stay all the same, a later
// clean-up finds it (TemporairesDesNumerotes, for a series of NomNumerote).
QString EcrireFichierNouveau(const std::function<QString(int numero)> &serie, const QByteArray &octets, int mode);
// The first number, from 1, at whose name serie(numero) nothing stands (no
// file, folder or link, not even one that leads nowhere): the name
// EcrireFichierNouveau announces and tries first.
int PremierNumeroLibre(const std::function<QString(int numero)> &serie);

// Asks, while it lives, for the hold of the next file this thread writes at
// chemin (EcrireFichierSur or EcrireFichierSansLien): the written file's
// descriptor, locked from before it took the name, with no moment between
// where nobody holds it. Prendre gives it (to LacherFichier, verrou.h), -1
// when no write put a file there; one not taken is let go with the object.
class TenueApresEcriture
{
public:
    explicit TenueApresEcriture(const QString &chemin);
    ~TenueApresEcriture();
    TenueApresEcriture(const TenueApresEcriture &) = delete;
    TenueApresEcriture &operator=(const TenueApresEcriture &) = delete;

    int Prendre();
    const QString &Chemin() const { return m_chemin; }
    void recevoir(int fd); // for the writes

private:
    QString m_chemin;
    int m_fd = -1;
};

// The file name debut + fin, or, when it would pass the limit of the folder
// on a name's length (255 bytes on most file systems), the same with debut
// cut and followed by "~" and 8 hexadecimal digits drawn from the whole of
// debut, so that it fits: names that begin alike keep apart, and a name
// always gives the same result.
QString NomDansLaLimite(const QString &dossier, const QString &debut, const QString &fin);

// The name of a file kept beside another under a name of its own: "." and
// marque go before the file's extension ("/d/a.TLM" and "original" give
// "/d/a.original.TLM"), from 2 on followed by "-" and the number
// ("/d/a.original-2.TLM"); a name without extension (a leading dot is none)
// ends with them. Shortened as NomDansLaLimite does, the end kept whole.
QString NomNumerote(const QString &fichier, const QString &marque, int numero);

// The temporary files of the safe writes found beside the file: its own and
// those of its automatic copies ("a.TLM.SVG", "a.TLM.2.SVG"), whether being
// written or left behind; exactly the names the writes give them, never
// another file's (not those of "a.TLM.v2.TLM").
QStringList TemporairesDuFichier(const QString &fichier);
// The same for the files kept beside it under names of their own
// (NomNumerote(fichier, marque, numero), numero from 1), which
// EcrireFichierNouveau writes under the temporary names of the first name
// it finds free: those of every name of the series, taken or not (of any
// number where the names need no shortening, else up to the first free
// one); never the kept files themselves.
QStringList TemporairesDesNumerotes(const QString &fichier, const QString &marque);
// Removes those of them that no program is writing any more (nobody holds
// them: their writer was killed, or could not remove them), an interrupted
// removal made again. What could not be removed is said in French, one
// file a line (CR LF between them); the empty text when nothing stays.
QString SupprimerTemporairesOublies(const QStringList &temporaires);
// The same for TemporairesDuFichier(fichier).
QString SupprimerTemporairesOublies(const QString &fichier);

// The French text of a cause of failure of a file read or write: an error
// number of the system or one of LireOctetsFichier's own codes.
QString TexteErreurFichier(int code);
// The same for a read of the file at chemin that failed with code, where a
// link whose file is gone (ENOENT, a link at the name) is said as such.
QString TexteErreurLecture(const QString &chemin, int code);
// Nothing at all stands at the name, not even a link (one that leads
// nowhere or loops is something): a read that failed there found a
// missing file.
bool RienALaPlace(const QString &chemin);

// The bytes written as the whole content of the file (through EcrireFichierSur).
void EcrireOctets(const QByteArray &octets, const QString &fichier);

// The text in Windows-1252 written as the whole content of the file.
void RangerTexte(const QString &s, const QString &fichier);

// Pops lines from s until one is neither a comment line (first character other
// than blanks and control characters is ";") nor, with sauterBlancs, blank;
// returns it untrimmed; the empty text when s runs out.
QString LigneSuivante(QString &s, bool sauterBlancs);

// s without its comment lines (and, with sauterBlancs, its blank lines); every
// line kept ends with CR LF.
QString SansCommentaires(QString s, bool sauterBlancs);

// Frames a value so that it comes back exactly: the tag is "< délimstr A >",
// the first letter (then "_A", "_B" ...) whose tag does not occur in the value.
// Block layout: tag, CR LF, value, tag, CR LF. In-line layout: tag, value, tag.
QString EncadrerDelim(const QString &valeur, bool enLigne);
// The tag EncadrerDelim frames that value with; found in one pass over the
// value, however many tags it holds.
QString BaliseDelim(QStringView valeur);
// True when the line is a tag as EncadrerDelim writes them: "< délimstr ",
// underscores, one capital letter A to Z, " >".
bool EstBaliseDelim(QStringView ligne);

// Takes one framed value from the front of s; s keeps the rest. In the block
// layout the first line, whatever it is, is the terminator.
QString ExtraireDelim(QString &s, bool enLigne);
// The same, telling whether the value's closing tag was found: without it
// (a text cut short) the value is the whole rest and complet is false.
QString ExtraireDelim(QString &s, bool enLigne, bool &complet);

// The first n characters of s, removed from s (n is clamped to 0 ... size).
QString ExtraireDebut(QString &s, int n);
