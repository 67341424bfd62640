#pragma once
// Small services taken from the operating system: integers read from the
// front of a text, dates, user and computer names, error texts, file lists,
// parts of "/" paths, and the message hook through which this layer (which
// links no widget) asks the window layer to show a message.
#include <QDateTime>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

// Booleans as text: CarBool[false] is 'F', CarBool[true] is 'T'.
inline constexpr char CarBool[2] = {'F', 'T'};

// ---- Messages to the user ---------------------------------------------------
// The window layer installs a box centred on the screen with an OK button
// (framework/ecran/messages.h); without one, messages go to the Qt log. Tests
// install a fake to see what would have been shown.
using AfficheurMessage = std::function<void(const QString &)>;
void DefinirAfficheurMessage(AfficheurMessage afficheur);
void MessageCentre(const QString &message);

// The hourglass around the longer operations of this layer (file listings,
// lock attempts): the window layer installs the push and the pop of its
// cursor stack (framework/ecran/curseurs.h); without them nothing is shown.
void DefinirCurseurOccupe(std::function<void()> empiler, std::function<void()> depiler);
class CurseurOccupe
{
public:
    CurseurOccupe();
    ~CurseurOccupe();
    CurseurOccupe(const CurseurOccupe &) = delete;
    CurseurOccupe &operator=(const CurseurOccupe &) = delete;
};

// ---- Integers and dates -----------------------------------------------------
// Takes the integer at the front of s: blanks skipped, optional sign, decimal
// digits, or hexadecimal digits after "$", "x", "X", "0x" or "0X". What could
// not be used stays in s ("-7;8" gives -7 and leaves ";8"; "12 34" gives 12 and
// leaves " 34"). False with n = 0 when s does not begin with anything usable
// ("a5" stays "a5"; the empty text).
bool LireEntier(QString &s, int32_t &n);
// The same conversion of the whole text: false when anything is left over
// or there is no digit ("12abc", "$", ""). Hexadecimal fills 32 bits
// ("$FFFFFFFF" is -1); decimal must fit.
bool ValeurEntiere(const QString &s, int32_t &n);

// "dd/mm/yy".
QString DateCourte(const QDateTime &moment);

// ---- User, computer, errors -------------------------------------------------
// The logged-on user's name (at most 256 characters), letters a to z in upper
// case. On failure the system's reason is shown and the result is empty.
QString NomUtilisateur();
// The host name cut at its first dot, treated as NomUtilisateur.
QString NomOrdinateur();

// The system's text for an errno code, then " (", the code, ")"; a code the
// system has no text for gives " (" + code + ")" alone.
QString TexteErreurSysteme(int code);
// The French text of a shell error code (2, 3, 5, 8, 26..32), else TexteErreurSysteme.
QString TexteErreurShell(int code);

// ---- File lists -------------------------------------------------------------
// Attribute bits of listed files: a regular file carries faArchive, a name
// beginning with a dot faHidden, a file we cannot write faReadOnly.
enum : uint32_t
{
    faReadOnly = 0x01,
    faHidden = 0x02,
    faSysFile = 0x04,
    faDirectory = 0x10,
    faArchive = 0x20,
};

// What a listing can give for each file, when asked.
struct TFileData
{
    QString nom;
    int64_t Size = 0;
    uint32_t Attr = 0;
    QDateTime dateModification;
};

using FiltreFichier = std::function<bool(const QFileInfo &)>;

// Lists the entries of the folder of masque whose names match its pattern
// ("*", "?"; "*.*" is every name). Regular files always; hidden entries and
// folders only when their bits are in attr; an entry whose attributes lack a
// bit of attrRequis is skipped, and so is one the filter refuses. avecChemin
// puts the mask's folder in front of each name. When donnees is given it
// receives one TFileData per listed name. Returns the count; liste is replaced.
// Names come in the folder's order, letter case ignored.
int ListerFichiers(const QString &masque, uint32_t attr, uint32_t attrRequis, QStringList &liste, bool avecChemin,
                   const FiltreFichier &filtre = {}, QList<TFileData> *donnees = nullptr);
// The same, where a listing that asks for the data (donnees given) keeps only
// the entries that carry every bit of attr, and any other asks for none.
int ListerFichiers(const QString &masque, uint32_t attr, QStringList &liste, bool avecChemin,
                   const FiltreFichier &filtre = {}, QList<TFileData> *donnees = nullptr);
// The names of the previous listing joined by CR LF; avecData only chooses
// the bits required, as above.
int ListerFichiersTexte(const QString &masque, uint32_t attr, QString &texte, bool avecData, bool avecChemin,
                        const FiltreFichier &filtre = {});

// True when the file has no write permission for anybody, cannot be written
// by this process, or does not exist.
bool EstEnLectureSeule(const QString &fichier);

// ---- Parts of a path --------------------------------------------------------
// Paths use "/". There is no drive on this platform: the drive part is empty.
// Folder: everything up to and including the last "/" ("/Calculs/" for
// "/Calculs/Beffroi.TLM"); extension: from the last dot of the file name.
// Modes: 0 drive, 1 folder, 2 base name, 3 extension, 4 name with extension,
// 5 drive and folder; any other mode gives the empty text.
QString PartieChemin(const QString &chemin, int mode);
void DecomposerChemin(const QString &chemin, QString &lecteur, QString &dossier, QString &nom, QString &extension);
QString LecteurEtDossier(const QString &lecteur, const QString &dossier);
// The path without one trailing "/" (the root "/" stays as it is).
QString SansSeparateurFinal(const QString &chemin);
// The folder of the executable, ending with "/".
QString RepertoireAppli();

// ---- Folders and small texts ------------------------------------------------
// A blank folder gives the current one; the trailing "/" is removed; the name
// is made absolute and cleaned ("." and ".." resolved). The root stays "/".
QString NormaliserRepertoire(const QString &rep);
QString RepertoireCourant();
bool ArchitectureX64();
// Removes the last n characters when 0 < n <= length; otherwise nothing.
void RaccourcirTexte(QString &s, int n);
