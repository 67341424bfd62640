/*
 * Gives this layer its operating-system services: integer reading, user and host names, error
 * texts, file listings and path parts. Two hooks, one for showing a message and one for pushing
 * and popping the busy cursor, live in function-local statics that the window layer fills through
 * DefinirAfficheurMessage and DefinirCurseurOccupe. Without a hook, messages go to the Qt log and
 * no cursor is shown. LireEntier and ValeurEntiere both rest on ValEntier, and the listings rest
 * on Decomposer, Attributs and QDir. Paths are split on "/" only, and the drive part is always
 * empty.
 */
#include "systeme.h"

#include "lecteurs.h"
#include "listechamps.h"

#include <QCoreApplication>
#include <QDir>
#include <QSysInfo>
#include <QtDebug>

#include <cerrno>
#include <cstring>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A function-local static, so the hook exists on first use whatever order the static initialisers
// run in; curseur() below follows the same pattern.
AfficheurMessage &afficheur()
{
    static AfficheurMessage f;
    return f;
}

struct CurseurHooks
{
    std::function<void()> empiler, depiler;
};

CurseurHooks &curseur()
{
    static CurseurHooks h;
    return h;
}

// Letters a to z in upper case, every other character as it is.
QString MajusculesAZ(QString s)
{
    // Only ASCII a to z change, so "é" stays lower case, unlike QString::toUpper.
    for (QChar &c : s)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return s;
}

// The platform's integer conversion: leading spaces, optional sign, decimal
// digits or hexadecimal ones after "$", "x", "X", "0x", "0X". Returns 0 when
// the whole text was used, otherwise the position (from 1) of the first
// character it could not use; a number that would overflow stops at the digit
// that would make it overflow.
int ValEntier(const QString &s, int32_t &v)
{
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n && s[i] == QLatin1Char(' '))
        ++i;
    bool negatif = false;
    if (i < n && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-'))) {
        negatif = s[i] == QLatin1Char('-');
        ++i;
    }
    bool hexa = false;
    // A lone "0" is decimal zero; "0x" counts as a prefix only when the "x" follows at once, while
    // "$", "x" or "X" alone are enough.
    if (i < n && (s[i] == QLatin1Char('$') || s[i] == QLatin1Char('x') || s[i] == QLatin1Char('X'))) {
        hexa = true;
        ++i;
    } else if (i + 1 < n && s[i] == QLatin1Char('0') &&
               (s[i + 1] == QLatin1Char('x') || s[i + 1] == QLatin1Char('X'))) {
        hexa = true;
        i += 2;
    }
    // Hexadecimal numbers fill 32 bits ($FFFFFFFF is -1); decimal ones are range-checked.
    const uint64_t limite = hexa ? 0xFFFFFFFFull : (negatif ? 0x80000000ull : 0x7FFFFFFFull);
    uint64_t mag = 0;
    qsizetype chiffres = 0;
    for (; i < n; ++i, ++chiffres) {
        const char16_t c = s[i].unicode();
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (hexa && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (hexa && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            break;
        // The digit that would pass the limit ends the scan: "2147483648" stops at its last digit
        // with mag 214748364, and the function returns 10.
        const uint64_t suivant = mag * (hexa ? 16 : 10) + uint64_t(d);
        if (suivant > limite)
            break;
        mag = suivant;
    }
    const uint32_t bits = static_cast<uint32_t>(mag);
    // The magnitude is negated as unsigned 32 bits: "-$1" gives 0xFFFFFFFF, that is -1, and
    // "$80000000" gives the lowest int32.
    v = static_cast<int32_t>(negatif ? 0u - bits : bits);
    // The result is the 1-based position of the first unused character: "-12x" gives v = -12 and
    // returns 4. When no digit was read, the position after the prefix is returned: "" gives 1 and
    // "$" gives 2.
    if (i < n || chiffres == 0)
        return static_cast<int>(i) + 1;
    return 0;
}

void Decomposer(const QString &chemin, QString &dossier, QString &nom, QString &extension)
{
    // With no "/", barre is -1, so the folder is empty and the whole path is the file name. The
    // extension keeps its dot: "a.b.TLM" gives "a.b" and ".TLM", and ".profile" gives an empty
    // name.
    const qsizetype barre = chemin.lastIndexOf(QLatin1Char('/'));
    dossier = chemin.left(barre + 1);
    const QString fichier = chemin.mid(barre + 1);
    const qsizetype point = fichier.lastIndexOf(QLatin1Char('.'));
    if (point < 0) {
        nom = fichier;
        extension.clear();
    } else {
        nom = fichier.left(point);
        extension = fichier.mid(point);
    }
}

uint32_t Attributs(const QFileInfo &fi)
{
    // Folders carry faDirectory and never faArchive, and faSysFile is never set here.
    uint32_t a = fi.isDir() ? uint32_t(faDirectory) : uint32_t(faArchive);
    if (fi.fileName().startsWith(QLatin1Char('.')))
        a |= faHidden;
    if (EstEnLectureSeule(fi.filePath()))
        a |= faReadOnly;
    return a;
}

} // namespace

void DefinirAfficheurMessage(AfficheurMessage f)
{
    afficheur() = std::move(f);
}

void MessageCentre(const QString &message)
{
    if (afficheur())
        afficheur()(message);
    else
        qWarning().noquote() << message;
}

void DefinirCurseurOccupe(std::function<void()> empiler, std::function<void()> depiler)
{
    curseur() = {std::move(empiler), std::move(depiler)};
}

CurseurOccupe::CurseurOccupe()
{
    if (curseur().empiler)
        curseur().empiler();
}

CurseurOccupe::~CurseurOccupe()
{
    if (curseur().depiler)
        curseur().depiler();
}

// A result of 0 means the whole text was used, so s is emptied; 1 means nothing at the front was
// usable, so s is left as it was.
bool LireEntier(QString &s, int32_t &n)
{
    int32_t v = 0;
    const int p = ValEntier(s, v);
    if (p == 0) {
        n = v;
        s.clear();
        return true;
    }
    if (p == 1) {
        n = 0;
        return false;
    }
    // The used front is converted again on its own and removed from s. "-7;8" gives p = 3, front
    // "-7" and s ";8". A front with no digit, such as "-" of "-;", gives n = 0 with true.
    const QString devant = s.left(p - 1);
    s.remove(0, p - 1);
    n = ValEntier(devant, v) == 0 ? v : 0;
    return true;
}

bool ValeurEntiere(const QString &s, int32_t &n)
{
    int32_t v = 0;
    if (ValEntier(s, v) != 0)
        return false;
    n = v;
    return true;
}

QString DateCourte(const QDateTime &moment)
{
    return moment.date().toString(u"dd/MM/yy");
}

QString NomUtilisateur()
{
    // errno is cleared first: getpwuid may return null without setting it, and then ENOENT is
    // reported.
    errno = 0;
    const passwd *pw = getpwuid(geteuid());
    if (pw == nullptr || pw->pw_name == nullptr) {
        MessageCentre(TexteErreurSysteme(errno != 0 ? errno : ENOENT));
        return {};
    }
    return MajusculesAZ(QString::fromLocal8Bit(pw->pw_name).left(256));
}

QString NomOrdinateur()
{
    // Only 256 bytes go to gethostname, so the last byte stays zero even for a name cut off
    // without its terminator.
    char nom[257] = {};
    if (gethostname(nom, sizeof nom - 1) != 0) {
        MessageCentre(TexteErreurSysteme(errno));
        return {};
    }
    QString s = QString::fromLocal8Bit(nom);
    // "poste.local" gives "POSTE".
    const qsizetype point = s.indexOf(QLatin1Char('.'));
    if (point >= 0)
        s.truncate(point);
    return MajusculesAZ(s.left(256));
}

QString TexteErreurSysteme(int code)
{
    // A code the system has no text for gives only the number.
    const bool connu = code > 0 && strerrorname_np(code) != nullptr;
    const QString texte = connu ? Trim(qt_error_string(code).left(255)) : QString();
    return texte + QStringLiteral(" (") + QString::number(code) + QLatin1Char(')');
}

QString TexteErreurShell(int code)
{
    switch (code) {
    case 2:
        return QStringLiteral("pas trouvé le fichier spécifié");
    case 3:
        return QStringLiteral("chemin pas trouvé");
    case 5:
        return QStringLiteral("accès refusé");
    case 8:
        return QStringLiteral("pas assez de mémoire pour effectuer l'opération");
    case 26:
        return QStringLiteral("violation de partage");
    case 27:
        return QStringLiteral("association incomplète ou invalide");
    case 28:
        return QStringLiteral("requête DDE : délai de réponse dépassé");
    case 29:
        return QStringLiteral("erreur DDE");
    case 30:
        return QStringLiteral("DDE occupé");
    case 31:
        return QStringLiteral("aucune application associée à cette extension");
    case 32:
        return QStringLiteral("une bibliothèque nécessaire est introuvable");
    default:
        return TexteErreurSysteme(code);
    }
}

int ListerFichiers(const QString &masque, uint32_t attr, uint32_t attrRequis, QStringList &liste, bool avecChemin,
                   const FiltreFichier &filtre, QList<TFileData> *donnees)
{
    liste.clear();
    if (donnees)
        donnees->clear();
    QString dossier, nom, ext;
    Decomposer(masque, dossier, nom, ext);
    // The mask's extension is upper-cased once so that it can be compared without regard to case
    // below. A wildcard in it leaves the matching to the glob. "*.*" becomes "*" so that names
    // without a dot are listed too.
    const QString upperExt = ext.toUpper();
    const bool generique = upperExt.contains(QLatin1Char('?')) || upperExt.contains(QLatin1Char('*'));
    QString motif = nom + ext;
    if (motif == QLatin1String("*.*"))
        motif = QStringLiteral("*");

    // Regular files are always asked for. Hidden entries and folders are added only from attr, and
    // "." and ".." are left out.
    QDir::Filters filtres = QDir::Files | QDir::NoDotAndDotDot | QDir::CaseSensitive;
    if (attr & faHidden)
        filtres |= QDir::Hidden;
    if (attr & faDirectory)
        filtres |= QDir::Dirs;
    const QDir rep(dossier.isEmpty() ? QStringLiteral(".") : dossier);
    // The cursor stays busy for the directory read and the filtering, up to the return.
    const CurseurOccupe sablier;
    const QFileInfoList entrees = rep.entryInfoList(QStringList{motif}, filtres, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &fi : entrees) {
        const QString n = fi.fileName();
        if (!fi.isDir() && !fi.isFile())
            continue; // sockets, pipes, devices
        // A fixed extension must equal the name's own last extension. Because a mask without a dot
        // has an empty extension, "a*" lists "abc" but not "abc.txt", which the glob alone would
        // accept.
        if (!generique) {
            const qsizetype point = n.lastIndexOf(QLatin1Char('.'));
            if ((point < 0 ? QString() : n.mid(point).toUpper()) != upperExt)
                continue;
        }
        const uint32_t a = Attributs(fi);
        // Each bit of attrRequis must be present: faDirectory there keeps only folders.
        if ((a & attrRequis) != attrRequis)
            continue;
        if (filtre && !filtre(fi))
            continue;
        // The folder text is used as it was split from the mask, so a bare pattern gives bare
        // names even with avecChemin.
        liste.append(avecChemin ? dossier + n : n);
        if (donnees)
            donnees->append(TFileData{n, fi.size(), a, fi.lastModified()});
    }
    return static_cast<int>(liste.size());
}

int ListerFichiers(const QString &masque, uint32_t attr, QStringList &liste, bool avecChemin,
                   const FiltreFichier &filtre, QList<TFileData> *donnees)
{
    // Asking for data turns attr into required bits as well: attr faDirectory with donnees lists
    // only folders.
    return ListerFichiers(masque, attr, donnees ? attr : 0, liste, avecChemin, filtre, donnees);
}

int ListerFichiersTexte(const QString &masque, uint32_t attr, QString &texte, bool avecData, bool avecChemin,
                        const FiltreFichier &filtre)
{
    QStringList liste;
    const int n = ListerFichiers(masque, attr, avecData ? attr : 0, liste, avecChemin, filtre);
    texte = Trim(liste.join(CRLF));
    return n;
}

bool EstEnLectureSeule(const QString &fichier)
{
    // An empty name or a failed stat counts as read-only, so a missing file is read-only.
    if (fichier.isEmpty())
        return true;
    const QByteArray local = QFile::encodeName(fichier);
    struct stat st;
    if (::stat(local.constData(), &st) != 0)
        return true;
    // A file nobody may write is marked read-only, even for the administrator,
    // who could write it all the same.
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return true;
    // Otherwise the answer rests on write access for this process, as access() checks it.
    return ::access(local.constData(), W_OK) != 0;
}

QString PartieChemin(const QString &chemin, int mode)
{
    QString lecteur, dossier, nom, ext;
    DecomposerChemin(chemin, lecteur, dossier, nom, ext);
    switch (mode) {
    case 0:
        return lecteur;
    case 1:
        return dossier;
    case 2:
        return nom;
    case 3:
        return ext;
    case 4:
        return nom + ext;
    case 5:
        return LecteurEtDossier(lecteur, dossier);
    default:
        return {};
    }
}

void DecomposerChemin(const QString &chemin, QString &lecteur, QString &dossier, QString &nom, QString &extension)
{
    // This platform has no drive, so lecteur is always cleared.
    lecteur.clear();
    Decomposer(chemin, dossier, nom, extension);
}

QString LecteurEtDossier(const QString &lecteur, const QString &dossier)
{
    QString r;
    const QString l = Trim(lecteur);
    // A non-empty drive gets one "/" before the trimmed folder.
    if (!l.isEmpty())
        r = l.endsWith(QLatin1Char('/')) ? l : l + QLatin1Char('/');
    return r + Trim(dossier);
}

QString SansSeparateurFinal(const QString &chemin)
{
    // The size test keeps the root "/" whole.
    if (chemin.size() > 1 && chemin.endsWith(QLatin1Char('/')))
        return chemin.left(chemin.size() - 1);
    return chemin;
}

QString RepertoireAppli()
{
    QString d = QCoreApplication::applicationDirPath();
    if (!d.endsWith(QLatin1Char('/')))
        d += QLatin1Char('/');
    return d;
}

QString NormaliserRepertoire(const QString &rep)
{
    if (Trim(rep).isEmpty())
        return RepertoireCourant();
    // A relative name is resolved against the current folder before cleaning: "../x/" from "/a/b"
    // gives "/a/x".
    return QDir::cleanPath(QDir::current().absoluteFilePath(SansSeparateurFinal(rep)));
}

QString RepertoireCourant()
{
    return QDir::currentPath();
}

bool ArchitectureX64()
{
    return QSysInfo::currentCpuArchitecture() == QLatin1String("x86_64");
}

void RaccourcirTexte(QString &s, int n)
{
    // n = 3 on "abc" gives "", while n = 4 or n = 0 leaves it unchanged.
    if (n > 0 && n <= s.size())
        s.chop(n);
}
