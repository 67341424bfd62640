#include "textes.h"

#include "ansi.h"
#include "exception.h"
#include "lecteurs.h"
#include "listechamps.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::function<void(const QString &)> TraceFichierTexte;

namespace {

// Retries of a read that failed for a cause that can pass: at most this many
// attempts, pause i x 50 ms after attempt i (2.25 s in all). The read blocks
// the calling thread, so the bound must stay short.
constexpr int essaisMax = 10;
constexpr int pauseMs = 50;

// A file that is not a regular file (a pipe, a device) would block or never end.
constexpr int pasUnFichier = LectureNonFichier;
constexpr int tropGrand = LectureTropGrande;

void tracer(const QString &texte)
{
    if (TraceFichierTexte)
        TraceFichierTexte(texte);
}

QString nomAffiche(const QString &fichier)
{
    return QStringLiteral("« ") + fichier + QStringLiteral(" »");
}

// Causes of failure that another program or the system may lift in a moment;
// everything else (no access, a folder, a name that no longer exists...)
// fails at once.
bool erreurPassagere(int code)
{
    switch (code) {
    case EAGAIN:
    case EINTR:
    case EBUSY:
    case ETXTBSY:
    case EMFILE:
    case ENFILE:
    case ENOMEM:
    case EIO:
    case ESTALE:
    case ETIMEDOUT:
        return true;
    default:
        return false;
    }
}

} // namespace

QString TexteErreurFichier(int code)
{
    // The system's own texts follow the locale, which is English on most
    // machines: the causes a user can meet while saving or opening a file
    // are said in French here.
    switch (code) {
    case LectureNonFichier:
        return QStringLiteral("ce n'est pas un fichier ordinaire");
    case LectureTropGrande:
        return QStringLiteral("le fichier est trop volumineux");
    case EISDIR:
        return QStringLiteral("c'est un dossier");
    case ENOSPC:
        return QStringLiteral("disque plein");
    case EDQUOT:
        return QStringLiteral("quota d'espace disque dépassé");
    case EFBIG:
        return QStringLiteral("taille de fichier maximale dépassée");
    case EIO:
        return QStringLiteral("erreur d'entrée-sortie du disque");
    case EACCES:
    case EPERM:
        return QStringLiteral("accès refusé");
    case EROFS:
        return QStringLiteral("le disque est en lecture seule");
    case ENOENT:
        return QStringLiteral("fichier ou dossier introuvable");
    case ENOTDIR:
        return QStringLiteral("un élément du chemin n'est pas un dossier");
    case ENAMETOOLONG:
        return QStringLiteral("nom de fichier trop long");
    case ELOOP:
        return QStringLiteral("trop de niveaux de liens symboliques");
    case EEXIST:
        return QStringLiteral("aucun nom de fichier temporaire libre");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("fichier occupé");
    case ENOMEM:
        return QStringLiteral("mémoire insuffisante");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("trop de fichiers ouverts");
    case EXDEV:
        return QStringLiteral("les deux noms sont sur des disques différents");
    default:
        return QString::fromLocal8Bit(std::strerror(code));
    }
}

QString TexteErreurLecture(const QString &chemin, int code)
{
    if (code == ENOENT) {
        struct stat st;
        if (::lstat(QFile::encodeName(chemin).constData(), &st) == 0 && S_ISLNK(st.st_mode))
            return QStringLiteral("c'est un lien symbolique qui ne mène à aucun fichier");
    }
    return TexteErreurFichier(code);
}

bool RienALaPlace(const QString &chemin)
{
    struct stat st;
    if (::lstat(QFile::encodeName(chemin).constData(), &st) == 0)
        return false;
    return errno == ENOENT || errno == ENOTDIR;
}

int OuvrirFichierALire(const QString &chemin, int &fd, struct stat &st)
{
    const QByteArray nom = QFile::encodeName(chemin);
    do {
        // O_NONBLOCK so that a named pipe cannot block the open; a reader
        // lifts it once the file is known to be a regular one.
        fd = ::open(nom.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return errno;
    int code = 0;
    if (::fstat(fd, &st) != 0)
        code = errno;
    else if (S_ISDIR(st.st_mode))
        code = EISDIR;
    else if (!S_ISREG(st.st_mode))
        code = pasUnFichier;
    if (code != 0) {
        ::close(fd);
        fd = -1;
    }
    return code;
}

int LireOctetsFichier(const QString &chemin, QByteArray &octets, struct stat *etat)
{
    int fd = -1;
    struct stat st;
    int code = OuvrirFichierALire(chemin, fd, st);
    if (code != 0)
        return code;
    if (etat)
        *etat = st;
    if (st.st_size > TailleMaxFichierLu)
        code = tropGrand;
    else if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        code = errno;
    if (code == 0) {
        octets.clear();
        if (st.st_size > 0)
            octets.reserve(static_cast<qsizetype>(st.st_size));
        char tampon[65536];
        for (;;) {
            const ssize_t n = ::read(fd, tampon, sizeof tampon);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                code = errno;
                break;
            }
            if (n == 0)
                break;
            // The file may grow while it is read.
            if (octets.size() + n > TailleMaxFichierLu) {
                code = tropGrand;
                break;
            }
            octets.append(tampon, static_cast<qsizetype>(n));
        }
    }
    ::close(fd);
    return code;
}

namespace {

// Whether the name exists at all (a dangling link does not); a name whose
// folders cannot be searched is left to the open, which reports why.
bool existe(const QByteArray &nom)
{
    struct stat st;
    if (::stat(nom.constData(), &st) == 0)
        return true;
    return errno != ENOENT && errno != ENOTDIR;
}

bool estUtf8Valide(QByteArrayView octets)
{
    const auto *p = reinterpret_cast<const unsigned char *>(octets.data());
    const qsizetype n = octets.size();
    qsizetype i = 0;
    while (i < n) {
        const unsigned c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int longueur;
        uint32_t point;
        uint32_t minimum;
        if ((c & 0xE0) == 0xC0) {
            longueur = 2;
            point = c & 0x1F;
            minimum = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            longueur = 3;
            point = c & 0x0F;
            minimum = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            longueur = 4;
            point = c & 0x07;
            minimum = 0x10000;
        } else {
            return false;
        }
        if (n - i < longueur)
            return false;
        for (int k = 1; k < longueur; ++k) {
            const unsigned suite = p[i + k];
            if ((suite & 0xC0) != 0x80)
                return false;
            point = (point << 6) | (suite & 0x3F);
        }
        // Overlong forms, surrogates and points beyond Unicode are not UTF-8.
        if (point < minimum || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
            return false;
        i += longueur;
    }
    return true;
}

QString depuisUtf16(const QByteArray &octets, bool grosBoutiste)
{
    const auto *p = reinterpret_cast<const unsigned char *>(octets.constData());
    const qsizetype n = octets.size() / 2;
    QString s(n, Qt::Uninitialized);
    QChar *d = s.data();
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned a = p[2 * i];
        const unsigned b = p[2 * i + 1];
        d[i] = QChar(static_cast<char16_t>(grosBoutiste ? (a << 8) | b : (b << 8) | a));
    }
    // A lone last byte cannot be a character: it shows as a replacement
    // character rather than vanishing.
    if (octets.size() % 2 != 0)
        s += QChar(QChar::ReplacementCharacter);
    return s;
}

QString depuisUtf8(const QByteArray &octets)
{
    // A second mark after the first one is kept as a character.
    QStringDecoder decodeur(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decodeur.decode(octets);
}

bool commencePar(const QByteArray &octets, const char *marque)
{
    return octets.startsWith(QByteArrayView(marque));
}

const QString prefixeDelim = QStringLiteral("< délimstr ");

// A comment line's first character other than blanks and control characters
// is ";"; a blank line holds nothing else.
bool aGarder(const QString &ligne, bool sauterBlancs)
{
    const QString t = Trim(ligne);
    if (t.startsWith(QLatin1Char(';')))
        return false;
    return !sauterBlancs || !t.isEmpty();
}

} // namespace

bool ChargerTexte(const QString &fichier, QString &s, int nbEssais)
{
    s.clear();
    bool resultat = false;
    tracer(QStringLiteral("charge ") + fichier);
    try {
        const QByteArray nom = QFile::encodeName(fichier);
        if (!fichier.isEmpty() && existe(nom)) {
            const int essais = std::min(nbEssais, essaisMax);
            for (int i = 1; i <= essais; ++i) {
                QByteArray octets;
                const int code = LireOctetsFichier(fichier, octets);
                if (code == 0) {
                    resultat = octets.isEmpty() ? false : OctetsVersTexte(octets, s);
                    break;
                }
                // Removed between the check and the open: a missing file.
                if (code == ENOENT || code == ENOTDIR)
                    break;
                if (!erreurPassagere(code) || i == essais)
                    throw Exception(QStringLiteral("impossible de lire le fichier ") + nomAffiche(fichier) +
                                    QStringLiteral(" : ") + TexteErreurFichier(code));
                std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs * i));
            }
        }
    } catch (...) {
        tracer(QString());
        throw;
    }
    tracer(QString());
    return resultat;
}

bool ChargerTexte(const QString &fichier, QString &s)
{
    return ChargerTexte(fichier, s, 100);
}

QString ChargerTexte(const QString &fichier)
{
    QString s;
    ChargerTexte(fichier, s, 100);
    return s;
}

bool EstUtf8NonAscii(QByteArrayView octets)
{
    const bool ascii = std::all_of(octets.begin(), octets.end(), [](char c) { return (c & 0x80) == 0; });
    return !ascii && estUtf8Valide(octets);
}

bool OctetsVersTexte(const QByteArray &octets, QString &s)
{
    if (commencePar(octets, "\xEF\xBB\xBF")) {
        s = depuisUtf8(octets.mid(3));
        return true;
    }
    if (commencePar(octets, "\xFF\xFE")) {
        s = depuisUtf16(octets.mid(2), false);
        return true;
    }
    if (commencePar(octets, "\xFE\xFF")) {
        s = depuisUtf16(octets.mid(2), true);
        return true;
    }
    const bool ascii = std::all_of(octets.begin(), octets.end(), [](char c) { return (c & 0x80) == 0; });
    if (ascii) {
        s = QString::fromLatin1(octets);
        return false;
    }
    s = estUtf8Valide(octets) ? depuisUtf8(octets) : AnsiVersTexte(octets);
    return true;
}

QByteArray TexteVersOctets(const QString &s, char mode)
{
    if (mode == 'A')
        return TexteVersAnsi(s);
    if (mode == 'U') {
        QByteArray b;
        b.reserve(2 + 2 * s.size());
        b.append('\xFF').append('\xFE');
        for (const QChar c : s) {
            b.append(static_cast<char>(c.unicode() & 0xFF));
            b.append(static_cast<char>(c.unicode() >> 8));
        }
        return b;
    }
    throw Exception(QStringLiteral("mode de codage inconnu dans TexteVersOctets"));
}

void EcrireOctets(const QByteArray &octets, const QString &fichier)
{
    EcrireFichierSur(fichier, octets);
}

void RangerTexte(const QString &s, const QString &fichier)
{
    tracer(QStringLiteral("range ") + fichier);
    EcrireFichierSur(fichier, TexteVersOctets(s, 'A'));
    tracer(QString());
}

QString LigneSuivante(QString &s, bool sauterBlancs)
{
    while (!s.isEmpty()) {
        const QString ligne = ExtraireLigne(s);
        if (aGarder(ligne, sauterBlancs))
            return ligne;
    }
    return {};
}

QString SansCommentaires(QString s, bool sauterBlancs)
{
    // Line by line rather than through LigneSuivante: when the text ends with
    // comment lines, LigneSuivante's empty "ran out" answer would otherwise
    // add an empty line that the text never held.
    QString resultat;
    while (!s.isEmpty()) {
        const QString ligne = ExtraireLigne(s);
        if (aGarder(ligne, sauterBlancs))
            resultat += ligne + CRLF;
    }
    return resultat;
}

QString BaliseDelim(QStringView valeur)
{
    // Most values hold no tag at all, nor even its first character.
    static const QString tagA = prefixeDelim + QStringLiteral("A >");
    if (!valeur.contains(QLatin1Char('<')))
        return tagA;
    // The tags the value holds, found in one pass rather than one search per
    // tag tried: after each "< délimstr " come its underscores, then a letter
    // and " >". The prefix cannot overlap itself, and a run of underscores
    // followed by a letter is one tag only, so each occurrence names at most
    // one tag. One bit per letter for each number of underscores.
    std::vector<uint32_t> presentes;
    const qsizetype n = valeur.size();
    for (qsizetype p = valeur.indexOf(prefixeDelim); p >= 0; p = valeur.indexOf(prefixeDelim, p)) {
        p += prefixeDelim.size();
        const qsizetype debut = p;
        while (p < n && valeur[p] == u'_')
            ++p;
        if (p + 2 < n && valeur[p] >= u'A' && valeur[p] <= u'Z' && valeur[p + 1] == u' ' && valeur[p + 2] == u'>') {
            const auto k = static_cast<size_t>(p - debut);
            if (presentes.size() <= k)
                presentes.resize(k + 1, 0);
            presentes[k] |= 1u << (valeur[p].unicode() - u'A');
        }
    }
    // The first tag in the order they are tried that the value does not hold.
    constexpr uint32_t toutes = (1u << 26) - 1;
    size_t k = 0;
    while (k < presentes.size() && presentes[k] == toutes)
        ++k;
    const uint32_t prises = k < presentes.size() ? presentes[k] : 0;
    int lettre = 0;
    while (prises & (1u << lettre))
        ++lettre;
    return prefixeDelim + QString(static_cast<qsizetype>(k), QLatin1Char('_')) + QChar(u'A' + lettre) +
           QStringLiteral(" >");
}

bool EstBaliseDelim(QStringView ligne)
{
    // The prefix ends with the space that " >" begins with: a line shorter
    // than both and a letter ("< délimstr >") is no tag, and has no middle.
    if (ligne.size() < prefixeDelim.size() + 3 || !ligne.startsWith(prefixeDelim) ||
        !ligne.endsWith(QStringLiteral(" >")))
        return false;
    const QStringView milieu = ligne.sliced(prefixeDelim.size(), ligne.size() - prefixeDelim.size() - 2);
    if (milieu.isEmpty() || milieu.back() < u'A' || milieu.back() > u'Z')
        return false;
    return std::all_of(milieu.begin(), milieu.end() - 1, [](QChar c) { return c == u'_'; });
}

QString EncadrerDelim(const QString &valeur, bool enLigne)
{
    const QString tag = BaliseDelim(valeur);
    if (enLigne)
        return tag + valeur + tag;
    QString cadre;
    cadre.reserve(2 * tag.size() + valeur.size() + 4);
    cadre.append(tag).append(CRLF).append(valeur).append(tag).append(CRLF);
    return cadre;
}

QString ExtraireDelim(QString &s, bool enLigne, bool &complet)
{
    QString terminateur;
    if (enLigne && s.startsWith(prefixeDelim)) {
        const qsizetype fin = s.indexOf(QLatin1Char('>'));
        // A tag cut short has no end: the value is all that is left, so that
        // nothing of a damaged text is silently dropped.
        if (fin < 0) {
            complet = false;
            return std::exchange(s, QString());
        }
        terminateur = s.left(fin + 1);
        s.remove(0, terminateur.size());
    } else {
        // Texts written before tags existed: whatever the first line is, it
        // marks the end of the value.
        terminateur = ExtraireLigne(s) + CRLF;
    }
    const qsizetype p = s.indexOf(terminateur);
    complet = p >= 0;
    if (!complet)
        return std::exchange(s, QString());
    QString valeur = s.left(p);
    s.remove(0, p + terminateur.size());
    return valeur;
}

QString ExtraireDelim(QString &s, bool enLigne)
{
    bool complet;
    return ExtraireDelim(s, enLigne, complet);
}

QString ExtraireDebut(QString &s, int n)
{
    const qsizetype k = std::clamp<qsizetype>(n, 0, s.size());
    QString debut = s.left(k);
    s.remove(0, k);
    return debut;
}
