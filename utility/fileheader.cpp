#include "fileheader.h"

#include "ansi.h"
#include "crc.h"
#include "exception.h"
#include "flux.h"
#include "listechamps.h"
#include "textes.h"

#include <QBuffer>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QFile>
#include <QFileInfo>

const QString TFileHeader::Signature = QStringLiteral("TFileHeader V1.00 030504 01234kdwvasq43210");

namespace {

constexpr QChar BEL = QChar(u'\x07');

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

QByteArray lireFichier(const QString &pf)
{
    // One reader for every whole file: it checks what sits at the name on the
    // open file itself, so a pipe swapped in after a check cannot block it.
    QByteArray octets;
    const int code = LireOctetsFichier(pf, octets);
    if (code == 0)
        return octets;
    QString cause;
    if (code == EISDIR)
        cause = QStringLiteral("c'est un dossier");
    else if (code == LectureNonFichier)
        cause = QStringLiteral("ce n'est pas un fichier ordinaire");
    else if (code == LectureTropGrande)
        cause = QStringLiteral("il est trop volumineux");
    else
        cause = TexteErreurFichier(code);
    throw Exception(QStringLiteral("le fichier ") + pf + QStringLiteral(" ne peut être ouvert en lecture : ") + cause);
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
}

void TFileHeader::enregistrerCRC()
{
    FCRC = CalCRCChaine(TexteEntrees());
}

QString TFileHeader::TexteEntrees() const
{
    QString t;
    for (const QString &e : FSLprop)
        t += e + CRLF;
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
        if (!e.isEmpty())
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
    // Whatever the mark said, the header lines are Windows-1252.
    if (AnsiVersTexte(LireLigneFlux(fs)) == Signature) {
        FSLprop.clear();
        for (;;) {
            const QString ligne = AnsiVersTexte(LireLigneFlux(fs));
            if (ligne.isEmpty())
                break;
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
    if (!QFileInfo::exists(pf))
        return false;
    QByteArray octets = lireFichier(pf);
    // Every file written with this header holds CR LF. One whose lines end
    // with LF alone has been converted on its way (a transfer, an editor):
    // read as it was, else its header and body would pass as one line.
    if (!octets.contains('\r') && octets.contains('\n'))
        octets.replace("\n", "\r\n");
    QBuffer tampon(&octets);
    tampon.open(QIODevice::ReadOnly);
    LoadFromStream(tampon, data);
    return true;
}

void TFileHeader::SaveToFile(const QString &pf, void *data, bool marquerEnregistre, const QString &cheminBak)
{
    const uint32_t crcAvant = FCRC;
    try {
        QByteArray octets;
        QBuffer tampon(&octets);
        tampon.open(QIODevice::WriteOnly);
        SaveToStream(tampon, data);
        tampon.close();
        // A safety copy is a file of ours beside the document: a link found
        // at its name is replaced, never written through.
        if (marquerEnregistre)
            EcrireFichierSur(pf, octets, cheminBak);
        else
            EcrireFichierSansLien(pf, octets);
    } catch (...) {
        FCRC = crcAvant;
        throw;
    }
    if (!marquerEnregistre)
        FCRC = crcAvant;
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
        if (ligne.isEmpty())
            break;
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
    const QByteArray reste = debut.mid(marqueOrdre(debut, codage));
    QString texte;
    if (codage == QLatin1String("UTF-8"))
        texte = QString::fromUtf8(reste);
    else if (codage == QLatin1String("UTF-16LE") || codage == QLatin1String("UTF-16BE")) {
        const bool le = codage == QLatin1String("UTF-16LE");
        for (int i = 0; i + 1 < reste.size(); i += 2) {
            const auto a = static_cast<unsigned char>(reste[i]), b = static_cast<unsigned char>(reste[i + 1]);
            texte += QChar(le ? char16_t(a | b << 8) : char16_t(b | a << 8));
        }
    } else
        texte = AnsiVersTexte(reste);
    return texte.left(Signature.size()) == Signature;
}
