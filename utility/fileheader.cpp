#include "fileheader.h"

#include "ansi.h"
#include "crc.h"
#include "exception.h"
#include "flux.h"
#include "lecteurs.h"
#include "listechamps.h"
#include "textes.h"

#include <QBuffer>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QFile>
#include <QFileInfo>

const QString TFileHeader::Signature = QStringLiteral("TFileHeader V1.00 030504 01234kdwvasq43210");

namespace {

constexpr QChar BEL = TFileHeader::SautDeLigne;

QString nomDeEntree(const QString &entree)
{
    const int p = entree.indexOf(QLatin1Char('='));
    return p < 0 ? entree : entree.left(p);
}

// A value holds no line break: CR LF, then a lone CR, then a lone LF become U+0007.
QString sansSautDeLigne(QString v)
{
    return v.replace(CRLF, QString(BEL)).replace(QLatin1Char('\r'), BEL).replace(QLatin1Char('\n'), BEL);
}

// A line that reads as an entry (name, "=", value). Blank lines inside a
// header (one more line end after the signature, an editor's CR CR LF) end
// it only when no entry follows them: the body's first line, the version
// line or a tag, never holds "=".
bool estEntree(const QString &ligne)
{
    return ligne.contains(QLatin1Char('='));
}

void verifierDebut(QIODevice &fs)
{
    if (fs.pos() > 0)
        throw Exception(QStringLiteral("erreur TFileHeader : le flux n'est pas en début (Position>0)"));
}

// Length of the byte-order mark at the front of the bytes (0 when none) and the encoding it names.
int marqueOrdre(const QByteArray &debut, QString &codage)
{
    if (debut.startsWith("\xEF\xBB\xBF")) {
        codage = QStringLiteral("UTF-8");
        return 3;
    }
    if (debut.startsWith("\xFF\xFE")) {
        codage = QStringLiteral("UTF-16LE");
        return 2;
    }
    if (debut.startsWith("\xFE\xFF")) {
        codage = QStringLiteral("UTF-16BE");
        return 2;
    }
    codage = QStringLiteral("windows-1252");
    return 0;
}

bool estUtf16(const QString &codage)
{
    return codage.startsWith(QLatin1String("UTF-16"));
}

// One line of a UTF-16 stream, as its bytes without its end: a line ends
// where a Windows-1252 line does (LireLigneFlux), code unit for byte: at a
// CR, whose LF, when one follows, goes with it; a lone LF stays in the line.
// A header line an editor ended with CR CR LF, or with CR alone, thus reads
// the same whatever the encoding. terminee: the CR had its LF, or a whole
// code unit follows it.
QByteArray lireLigneUtf16(QIODevice &fs, bool grosBoutiste, bool &terminee)
{
    const QByteArray cr = grosBoutiste ? QByteArray("\0\r", 2) : QByteArray("\r\0", 2);
    const QByteArray lf = grosBoutiste ? QByteArray("\0\n", 2) : QByteArray("\n\0", 2);
    QByteArray ligne;
    terminee = false;
    for (;;) {
        const QByteArray tranche = fs.peek(512);
        if (tranche.size() < 2) {
            fs.skip(tranche.size());
            return ligne;
        }
        // The CR is a code unit, never the halves of two.
        qsizetype p = tranche.indexOf(cr);
        while (p >= 0 && p % 2 != 0)
            p = tranche.indexOf(cr, p + 1);
        if (p < 0) {
            const qsizetype pris = tranche.size() & ~qsizetype(1);
            ligne += tranche.left(pris);
            fs.skip(pris);
            continue;
        }
        ligne += tranche.left(p);
        fs.skip(p + 2);
        const QByteArray suite = fs.peek(2);
        if (suite == lf) {
            fs.skip(2);
            terminee = true;
        } else {
            // Half a code unit left is the stream cut in the LF.
            terminee = suite.size() == 2;
        }
        return ligne;
    }
}

// A mark inside the text (U+FEFF at the front of a line, of a value) is a
// character of it: only the file's own mark, at its very start, is passed
// over, and that by the caller.
QString depuisUtf16(QByteArrayView octets, bool grosBoutiste)
{
    QStringDecoder decodeur(grosBoutiste ? QStringConverter::Utf16BE : QStringConverter::Utf16LE,
                            QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    return decodeur.decode(octets);
}

QString depuisUtf8(QByteArrayView octets)
{
    QStringDecoder decodeur(QStringConverter::Utf8,
                            QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    return decodeur.decode(octets);
}

// Text of bytes in the named encoding (Windows-1252 when none is named).
QString decoder(QByteArrayView octets, const QString &codage)
{
    if (codage == QLatin1String("UTF-8"))
        return depuisUtf8(octets);
    if (estUtf16(codage))
        return depuisUtf16(octets, codage == QLatin1String("UTF-16BE"));
    return AnsiVersTexte(octets);
}

// The text of the bytes, in that encoding, begins with the signature.
bool commenceParSignature(QByteArrayView octets, const QString &codage)
{
    const QString &signature = TFileHeader::Signature;
    const qsizetype utiles = signature.size() * (estUtf16(codage) ? 2 : 1);
    return decoder(octets.first(std::min(utiles, octets.size())), codage) == signature;
}

// Nothing but blanks and control characters: an empty header line whose end
// a conversion altered (LF CR after a CR LF reads as a line holding LF).
bool estBlanche(const QString &ligne)
{
    return std::all_of(ligne.begin(), ligne.end(), EstCarBlanc);
}

// The file's text, code unit by code unit: one byte each, or two in the
// order the mark names (the mark itself left out). A lone last byte of
// UTF-16 is no code unit.
class UnitesDeCode
{
public:
    explicit UnitesDeCode(const QByteArray &octets) : m_octets(octets)
    {
        QString codage;
        m_debut = marqueOrdre(octets.left(4), codage);
        m_largeur = estUtf16(codage) ? 2 : 1;
        m_gros = codage == QLatin1String("UTF-16BE");
        m_nombre = (octets.size() - m_debut) / m_largeur;
    }
    qsizetype Nombre() const { return m_nombre; }
    // One byte per code unit: the units are the bytes after the mark.
    bool UnOctet() const { return m_largeur == 1; }
    QByteArrayView Unites() const { return QByteArrayView(m_octets).sliced(m_debut); }
    char16_t operator[](qsizetype i) const
    {
        const char *p = m_octets.constData() + m_debut + i * m_largeur;
        if (m_largeur == 1)
            return static_cast<unsigned char>(*p);
        const auto a = static_cast<unsigned char>(p[0]), b = static_cast<unsigned char>(p[1]);
        return m_gros ? char16_t(a << 8 | b) : char16_t(b << 8 | a);
    }
    // New bytes of the same encoding: the mark, then the units given to Ajouter.
    QByteArray Debut() const
    {
        QByteArray r;
        r.reserve(m_octets.size() + m_octets.size() / 8);
        r.append(m_octets.constData(), m_debut);
        return r;
    }
    void Ajouter(QByteArray &r, char16_t c) const
    {
        if (m_largeur == 1)
            r.append(static_cast<char>(c));
        else if (m_gros)
            r.append(static_cast<char>(c >> 8)).append(static_cast<char>(c & 0xFF));
        else
            r.append(static_cast<char>(c & 0xFF)).append(static_cast<char>(c >> 8));
    }
    // What follows the last whole code unit (a lone byte of UTF-16).
    QByteArrayView Reste() const { return QByteArrayView(m_octets).sliced(m_debut + m_nombre * m_largeur); }

private:
    const QByteArray &m_octets;
    qsizetype m_debut = 0, m_nombre = 0;
    int m_largeur = 1;
    bool m_gros = false;
};

// Every file written with this header ends its lines with CR LF. Lines
// ended otherwise were converted on the file's way (a transfer, an editor),
// and read as they stand the header and body would pass as one line, or
// every line keep a stray CR (no tag, no version line: the document would
// open empty). Code unit by code unit, so the same in UTF-16:
// - no CR at all, lines ending with LF: each LF becomes CR LF;
// - no LF at all, lines ending with CR (an old Mac convention): each CR
//   becomes CR LF;
// - every CR right after an LF, lines ending with LF CR: each LF CR
//   becomes CR LF;
// - CR CR LF (a CR LF converted twice in text mode; more CR for more
//   conversions): the CR before a line's own CR are dropped.
// False, the bytes left as they are (shared, not copied), when there is
// nothing to repair.
bool retablirCRLF(QByteArray &octets)
{
    const UnitesDeCode u(octets);
    const qsizetype n = u.Nombre();
    bool cr = false, lf = false, crApresLF = true, crsDoubles = false;
    if (u.UnOctet() && u.Nombre() > 0) {
        // Every file opened goes through here: jump from CR to CR (one a
        // line) rather than look at every byte.
        const QByteArrayView b = u.Unites();
        const char *const debut = b.data(), *const fin = debut + b.size();
        lf = std::memchr(debut, '\n', b.size()) != nullptr;
        for (const char *p = debut; (p = static_cast<const char *>(std::memchr(p, '\r', fin - p))) != nullptr; ++p) {
            cr = true;
            crApresLF = crApresLF && p > debut && p[-1] == '\n';
            crsDoubles = crsDoubles || (fin - p >= 3 && p[1] == '\r' && p[2] == '\n');
            if (!crApresLF && crsDoubles)
                break;
        }
    } else {
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t c = u[i];
            if (c == u'\r') {
                cr = true;
                crApresLF = crApresLF && i > 0 && u[i - 1] == u'\n';
            } else if (c == u'\n') {
                lf = true;
                crsDoubles = crsDoubles || (i >= 2 && u[i - 1] == u'\r' && u[i - 2] == u'\r');
            }
        }
    }
    enum
    {
        LFSeuls,
        CRSeuls,
        LFCR,
        CRsDoubles
    } cas;
    if (lf && !cr)
        cas = LFSeuls;
    else if (cr && !lf)
        cas = CRSeuls;
    else if (cr && crApresLF)
        cas = LFCR;
    else if (crsDoubles)
        cas = CRsDoubles;
    else
        return false;
    QByteArray r = u.Debut();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = u[i];
        if (c == u'\n' && cas == LFSeuls) {
            u.Ajouter(r, u'\r');
        } else if (c == u'\n' && cas == LFCR && i + 1 < n && u[i + 1] == u'\r') {
            u.Ajouter(r, u'\r');
            ++i;
        } else if (c == u'\r' && cas == CRsDoubles) {
            qsizetype fin = i;
            while (fin < n && u[fin] == u'\r')
                ++fin;
            // A run of CR that ends a line is one CR; any other stays whole.
            if (fin < n && u[fin] == u'\n')
                i = fin - 1;
        }
        u.Ajouter(r, c);
        if (c == u'\r' && cas == CRSeuls)
            u.Ajouter(r, u'\n');
    }
    r.append(u.Reste());
    octets = std::move(r);
    return true;
}

[[noreturn]] void refuserLecture(const QString &pf, int code)
{
    // The file is named before: "il", not "le fichier", is too large.
    const QString cause =
        code == LectureTropGrande ? QStringLiteral("il est trop volumineux") : TexteErreurLecture(pf, code);
    throw Exception(QStringLiteral("le fichier ") + pf + QStringLiteral(" ne peut être ouvert en lecture : ") + cause);
}

QByteArray lireFichier(const QString &pf)
{
    // One reader for every whole file: it checks what sits at the name on the
    // open file itself, so a pipe swapped in after a check cannot block it.
    QByteArray octets;
    const int code = LireOctetsFichier(pf, octets);
    if (code != 0)
        refuserLecture(pf, code);
    return octets;
}

} // namespace

TFileHeader::TFileHeader()
{
    Init();
}

void TFileHeader::Init()
{
    FSLprop.clear();
    enregistrerCRC();
    FOctetsFichier.clear();
    FFinsDeLigneRetablies = false;
    FPermissionsFichier = -1;
}

void TFileHeader::enregistrerCRC()
{
    FCRC = CalCRCChaine(TexteEntrees());
}

QString TFileHeader::TexteEntrees() const
{
    // Never a line break inside an entry, whatever put it there (a header
    // line read with a lone LF in it): it would cut the entry, or end the
    // header, when the file is read back.
    QString t;
    for (const QString &e : FSLprop)
        t += sansSautDeLigne(e) + CRLF;
    return t;
}

QString TFileHeader::TexteEnTete() const
{
    return Signature + CRLF + TexteEntrees() + CRLF;
}

bool TFileHeader::Modified() const
{
    return CalCRCChaine(TexteEntrees()) != FCRC;
}

QString TFileHeader::GetValeur(const QString &nom) const
{
    // Names are stored as SetValeur stores them.
    const QString nomSur = sansSautDeLigne(nom);
    for (const QString &e : FSLprop) {
        if (nomDeEntree(e).compare(nomSur, Qt::CaseInsensitive) == 0) {
            const int p = e.indexOf(QLatin1Char('='));
            QString v = p < 0 ? QString() : e.mid(p + 1);
            return v.replace(BEL, CRLF);
        }
    }
    return {};
}

void TFileHeader::SetStrings(const QStringList &entrees)
{
    FSLprop.clear();
    for (const QString &e : entrees)
        if (!estBlanche(e))
            FSLprop << sansSautDeLigne(e);
}

void TFileHeader::SetValeur(const QString &nom, const QString &valeur)
{
    const QString v = sansSautDeLigne(valeur);
    // A line break in the name would cut the entry in two when the file is
    // read back, and an empty line would end the header early: the owner's
    // data would then start inside the header.
    const QString nomSur = sansSautDeLigne(nom);
    for (int i = 0; i < FSLprop.size(); ++i) {
        const QString n = nomDeEntree(FSLprop[i]);
        if (n.compare(nomSur, Qt::CaseInsensitive) == 0) {
            if (v.isEmpty())
                FSLprop.removeAt(i);
            else
                FSLprop[i] = n + QLatin1Char('=') + v;
            return;
        }
    }
    FSLprop << nomSur + QLatin1Char('=') + v;
}

QString TFileHeader::GetNom(int index) const
{
    if (index < 0 || index >= FSLprop.size())
        return {};
    return nomDeEntree(FSLprop[index]);
}

void TFileHeader::LoadFromStream(QIODevice &fs, void *data)
{
    verifierDebut(fs);
    const QByteArray debut = fs.peek(4);
    if (debut.size() >= 2) {
        fs.skip(marqueOrdre(debut, FCodage));
    } else {
        FCodage.clear();
        fs.skip(debut.size());
    }
    // Without a mark, a file was converted to UTF-8 by an editor only when
    // it cannot be the Windows-1252 this program writes: its bytes are
    // valid UTF-8 holding accents, and the "é" of a block's tag is in UTF-8
    // (in Windows-1252 it is a byte that no UTF-8 text holds alone). A file
    // of the oldest layouts has no tag: its Windows-1252 accents may happen
    // to read as UTF-8, "Ã‰" as "É", and it stays in Windows-1252.
    if (FCodage == QLatin1String("windows-1252") && !fs.isSequential()) {
        const auto *tampon = qobject_cast<const QBuffer *>(&fs);
        const QByteArray copie = tampon ? QByteArray() : fs.peek(fs.size());
        const QByteArrayView tout = tampon ? QByteArrayView(tampon->data()) : QByteArrayView(copie);
        static const QByteArray baliseUtf8 = BaliseDelim(QStringView()).left(11).toUtf8();
        if (tout.indexOf(baliseUtf8) >= 0 && EstUtf8NonAscii(tout))
            FCodage = QStringLiteral("UTF-8");
    }
    // The header lines are in the encoding the mark names, as the rest of the
    // file: an editor that converted the file converted them all.
    bool terminee = false;
    const auto ligneSuivante = [&] {
        if (estUtf16(FCodage))
            return decoder(lireLigneUtf16(fs, FCodage == QLatin1String("UTF-16BE"), terminee), FCodage);
        return decoder(LireLigneFlux(fs, terminee), FCodage);
    };
    const qint64 debutLigne = fs.pos();
    const QString premiere = ligneSuivante();
    // A file that stops inside its signature line is a document cut short,
    // not some other file: what it holds is the start of the signature, up
    // to its end.
    FSignatureLue =
        premiere == Signature || (!premiere.isEmpty() && !terminee && fs.atEnd() && Signature.startsWith(premiere) &&
                                  fs.pos() - debutLigne == premiere.size() * (estUtf16(FCodage) ? 2 : 1));
    FEnTeteComplet = false;
    if (FSignatureLue) {
        FSLprop.clear();
        for (;;) {
            const QString ligne = ligneSuivante();
            // The header ends with an empty line, CR LF and all, or a line
            // as blank whose end a conversion altered; the end of the file
            // before it means the file was cut inside its header.
            if (estBlanche(ligne)) {
                FEnTeteComplet = terminee;
                // Blank lines followed by an entry are inside the header:
                // ended there, it would leave its entries to the body.
                if (terminee && !fs.isSequential()) {
                    const qint64 finEnTete = fs.pos();
                    QString suivante;
                    do
                        suivante = ligneSuivante();
                    while (estBlanche(suivante) && terminee);
                    if (estEntree(suivante)) {
                        FSLprop << suivante;
                        continue;
                    }
                    fs.seek(finEnTete);
                }
                break;
            }
            FSLprop << ligne;
        }
        enregistrerCRC();
    } else {
        fs.seek(0);
    }
    if (OnLoad)
        OnLoad(fs, data);
}

void TFileHeader::SaveToStream(QIODevice &fs, void *data)
{
    verifierDebut(fs);
    const QString texte = TexteEnTete();
    enregistrerCRC();
    EcrireFlux(fs, TexteVersAnsi(texte));
    if (OnSave)
        OnSave(fs, data);
}

bool TFileHeader::LoadFromFile(const QString &pf, void *data)
{
    FOctetsFichier.clear();
    FFinsDeLigneRetablies = false;
    FPermissionsFichier = -1;
    // Read first, asked after: a name is missing only when the read found
    // nothing and nothing stands there, not even a link.
    QByteArray octets;
    struct stat st;
    const int code = LireOctetsFichier(pf, octets, &st);
    if ((code == ENOENT || code == ENOTDIR) && RienALaPlace(pf))
        return false;
    if (code != 0)
        refuserLecture(pf, code);
    // The bytes as read are kept shared; a repair of their line ends works
    // on a copy of its own.
    FOctetsFichier = octets;
    FPermissionsFichier = static_cast<int>(st.st_mode & 07777);
    FFinsDeLigneRetablies = retablirCRLF(octets);
    QBuffer tampon(&octets);
    tampon.open(QIODevice::ReadOnly);
    LoadFromStream(tampon, data);
    return true;
}

QString TFileHeader::SaveToFile(const QString &pf, void *data, bool marquerEnregistre, const QString &cheminBak)
{
    const uint32_t crcAvant = FCRC;
    QString avertissement;
    try {
        QByteArray octets;
        QBuffer tampon(&octets);
        tampon.open(QIODevice::WriteOnly);
        SaveToStream(tampon, data);
        tampon.close();
        // A safety copy is a file of ours beside the document: a link found
        // at its name is replaced, never written through.
        if (marquerEnregistre)
            avertissement = EcrireFichierSur(pf, octets, cheminBak);
        else
            EcrireFichierSansLien(pf, octets, &avertissement);
    } catch (...) {
        FCRC = crcAvant;
        throw;
    }
    if (!marquerEnregistre)
        FCRC = crcAvant;
    return avertissement;
}

bool TFileHeader::LoadFromFile(const QString &pf, QString &data)
{
    data.clear();
    QString texte;
    if (!ChargerTexte(pf, texte) && texte.isEmpty())
        return QFileInfo::exists(pf);
    QString reste = texte;
    if (ExtraireLigne(reste) != Signature) {
        data = texte;
        return true;
    }
    FSLprop.clear();
    while (!reste.isEmpty()) {
        const QString ligne = ExtraireLigne(reste);
        if (estBlanche(ligne)) {
            // As LoadFromStream: blank lines followed by an entry are inside the header.
            QString suite = reste, suivante;
            do
                suivante = ExtraireLigne(suite);
            while (estBlanche(suivante) && !suite.isEmpty());
            if (!estEntree(suivante))
                break;
            FSLprop << suivante;
            reste = suite;
            continue;
        }
        FSLprop << ligne;
    }
    enregistrerCRC();
    data = reste;
    return true;
}

void TFileHeader::SaveToFile(const QString &pf, const QString &data)
{
    RangerTexte(TexteEnTete() + data, pf);
    enregistrerCRC();
}

void TFileHeader::UpdateFile(const QString &pf)
{
    if (!QFileInfo::exists(pf))
        return;
    QByteArray ancien = lireFichier(pf);
    QBuffer lecture(&ancien);
    lecture.open(QIODevice::ReadOnly);
    TFileHeader temporaire;
    temporaire.LoadFromStream(lecture, nullptr);
    const QByteArray donnees = LireResteFlux(lecture);
    QByteArray octets;
    QBuffer ecriture(&octets);
    ecriture.open(QIODevice::WriteOnly);
    SaveToStream(ecriture, nullptr);
    EcrireFlux(ecriture, donnees);
    ecriture.close();
    EcrireFichierSur(pf, octets);
}

QString TFileHeader::TexteDonnees(QByteArrayView octets) const
{
    // Without the signature the owner's data start at the file's mark; the
    // whole file, given as it is, starts with it as well. After a header, a
    // U+FEFF at the front of the data is a character of theirs.
    QString codage;
    const int marque = marqueOrdre(octets.first(std::min<qsizetype>(4, octets.size())).toByteArray(), codage);
    if (marque > 0 && codage == FCodage && (!FSignatureLue || commenceParSignature(octets.sliced(marque), codage)))
        octets = octets.sliced(marque);
    return decoder(octets, FCodage);
}

bool TFileHeader::IsAppFH(const QString &pf)
{
    // Opened without blocking and checked on the open file itself: a named
    // pipe at that name would otherwise block until some program writes into it.
    const int fd = ::open(QFile::encodeName(pf).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat st;
    QFile f;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        !f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    const QByteArray debut = f.read(4 + 2 * Signature.size());
    if (debut.isEmpty())
        return false;
    QString codage;
    return commenceParSignature(QByteArrayView(debut).sliced(marqueOrdre(debut, codage)), codage);
}
