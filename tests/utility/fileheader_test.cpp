#include "utility/fileheader.h"

#include "common/dossiertemp.h"
#include "common/utf16.h"
#include "utility/ansi.h"
#include "utility/exception.h"
#include "utility/textes.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

const QByteArray SIG = "TFileHeader V1.00 030504 01234kdwvasq43210";

// A header whose load event keeps what the owner would read.
struct EnTeteTemoin
{
    TFileHeader fh;
    QByteArray lu;
    int chargements = 0;
    EnTeteTemoin()
    {
        fh.OnLoad = [this](QIODevice &fs, void *) {
            ++chargements;
            lu = fs.readAll();
        };
    }
    void charger(QByteArray octets)
    {
        QBuffer b(&octets);
        b.open(QIODevice::ReadOnly);
        fh.LoadFromStream(b, nullptr);
    }
};

} // namespace

TEST(FileHeader, EnTeteVideEtDonneesDuProprietaire)
{
    TFileHeader fh;
    fh.OnSave = [](QIODevice &fs, void *data) { fs.write(static_cast<const char *>(data)); };
    QByteArray octets;
    QBuffer b(&octets);
    b.open(QIODevice::WriteOnly);
    char donnees[] = "corps";
    fh.SaveToStream(b, donnees);
    EXPECT_EQ(octets, SIG + "\r\n\r\ncorps");
    EXPECT_EQ(SIG.size() + 4, 46);
    EXPECT_FALSE(fh.Modified());
}

TEST(FileHeader, ValeursSurPlusieursLignes)
{
    TFileHeader fh;
    fh.SetValeur("comments", "a\r\nb\rc");
    ASSERT_EQ(fh.NbValeurs(), 1);
    EXPECT_EQ(fh.Strings()[0], QString("comments=a\x07"
                                       "b\x07"
                                       "c"));
    EXPECT_EQ(fh.GetValeur("COMMENTS"), QString("a\r\nb\r\nc"));
    EXPECT_EQ(fh.GetNom(0), QString("comments"));
    EXPECT_EQ(fh.GetValeur("absent"), QString());
}

TEST(FileHeader, NomAvecSautDeLigneNeCoupePasLEnTete)
{
    // A line break in a name once cut its entry in two, or ended the header
    // early so that the rest of the header was handed to the owner as data.
    const struct
    {
        const char *nom;
        const char *stocke;
    } cas[] = {
        {"a\r\nb", "a\x07"
                   "b"},
        {"\r\n", "\x07"},
        {"\r\r", "\x07\x07"},
        {"x\n", "x\x07"},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        TFileHeader fh;
        fh.SetValeur(c.nom, "v");
        fh.SetValeur("suite", "w");
        ASSERT_EQ(fh.NbValeurs(), 2);
        EXPECT_EQ(fh.GetNom(0), QString(c.stocke));
        EXPECT_EQ(fh.GetValeur(c.nom), QString("v"));
        fh.OnSave = [](QIODevice &fs, void *) { fs.write("corps"); };
        QByteArray octets;
        QBuffer b(&octets);
        b.open(QIODevice::WriteOnly);
        fh.SaveToStream(b, nullptr);
        EnTeteTemoin t;
        t.charger(octets);
        EXPECT_EQ(t.fh.Strings(), fh.Strings());
        EXPECT_EQ(t.lu, QByteArray("corps"));
    }
}

TEST(FileHeader, RemplacementSuppressionEtAjout)
{
    TFileHeader fh;
    fh.SetValeur("a", "1");
    fh.SetValeur("b", "2");
    EXPECT_TRUE(fh.Modified());
    QByteArray octets;
    QBuffer b(&octets);
    b.open(QIODevice::WriteOnly);
    fh.SaveToStream(b, nullptr);
    EXPECT_FALSE(fh.Modified());
    fh.SetValeur("A", "3"); // keeps its place and its name as written
    EXPECT_EQ(fh.Strings(), QStringList({"a=3", "b=2"}));
    EXPECT_TRUE(fh.Modified());
    fh.SetValeur("a", "1");
    EXPECT_FALSE(fh.Modified());
    fh.SetValeur("b", "");
    EXPECT_EQ(fh.Strings(), QStringList({"a=1"}));
    fh.SetValeur("vide", "");
    EXPECT_EQ(fh.Strings(), QStringList({"a=1", "vide="}));
}

TEST(FileHeader, LectureDesCasDeFichier)
{
    struct Cas
    {
        const char *nom;
        QByteArray octets;
        QStringList entrees; // after a load onto a header holding "x=1"
        QByteArray lu;
        QString codage;
    } cas[] = {
        {"entete", SIG + "\r\na=1\r\nb=2\r\n\r\ncorps", {"a=1", "b=2"}, "corps", "windows-1252"},
        {"marque puis entete", "\xEF\xBB\xBF" + SIG + "\r\na=1\r\n\r\ncorps", {"a=1"}, "corps", "UTF-8"},
        {"marque sans entete", "\xEF\xBB\xBFtexte", {"x=1"}, "\xEF\xBB\xBFtexte", "UTF-8"},
        {"sans signature", "5_1\r\nabc", {"x=1"}, "5_1\r\nabc", "windows-1252"},
        {"fin sans ligne vide", SIG + "\r\na=1\r\nb=2", {"a=1", "b=2"}, "", "windows-1252"},
        {"vide", "", {"x=1"}, "", ""},
        {"un octet", "Z", {"x=1"}, "Z", ""},
        {"signature en minuscules", SIG.toLower() + "\r\n\r\nc", {"x=1"}, SIG.toLower() + "\r\n\r\nc", "windows-1252"},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        EnTeteTemoin t;
        t.fh.SetValeur("x", "1");
        t.charger(c.octets);
        EXPECT_EQ(t.fh.Strings(), c.entrees);
        EXPECT_EQ(t.lu, c.lu);
        EXPECT_EQ(t.chargements, 1);
        EXPECT_EQ(t.fh.Codage(), c.codage);
    }
}

// A file converted by an editor: its header lines and the owner's data are
// decoded as the byte-order mark says, accents included.
TEST(FileHeader, EnTeteEtDonneesSelonLaMarque)
{
    const QString corps = QStringLiteral("corps é€\r\n< délimstr A >\r\n");
    const QString texte = QString::fromLatin1(SIG) + QStringLiteral("\r\nlieu=Saint-Étienne\r\n\r\n") + corps;
    const struct
    {
        const char *nom;
        QByteArray octets;
        QString codage;
    } cas[] = {
        {"Windows-1252", TexteVersAnsi(texte), "windows-1252"},
        {"UTF-8", "\xEF\xBB\xBF" + texte.toUtf8(), "UTF-8"},
        {"UTF-16LE", EnUtf16(texte, false), "UTF-16LE"},
        {"UTF-16BE", EnUtf16(texte, true), "UTF-16BE"},
        // Converted without a mark: valid UTF-8 holding accents, the tag of a
        // block among them, which this program writes in Windows-1252.
        {"UTF-8 sans marque", texte.toUtf8(), "UTF-8"},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        EnTeteTemoin t;
        t.charger(c.octets);
        EXPECT_TRUE(t.fh.SignatureLue());
        EXPECT_TRUE(t.fh.EnTeteComplet());
        EXPECT_EQ(t.fh.Codage(), c.codage);
        EXPECT_EQ(t.fh.GetValeur("lieu"), QStringLiteral("Saint-Étienne"));
        EXPECT_EQ(t.fh.TexteDonnees(t.lu), corps);
    }
    // Windows-1252 accents that happen to be valid UTF-8, in a file without
    // tags (the oldest layouts): read as Windows-1252, as written.
    {
        const QByteArray octets = SIG + "\r\nlieu=\xC3\x89glise\r\n\r\n1\r\nR\xC3\x89\r\n";
        EnTeteTemoin t;
        t.charger(octets);
        EXPECT_EQ(t.fh.Codage(), QStringLiteral("windows-1252"));
        EXPECT_EQ(t.fh.GetValeur("lieu"), QStringLiteral("Ã‰glise"));
        EXPECT_EQ(t.fh.TexteDonnees(t.lu), QStringLiteral("1\r\nRÃ‰\r\n"));
    }
    // Without a header the data start at the mark, which is no character of theirs.
    EnTeteTemoin t;
    t.charger("\xEF\xBB\xBF" + QStringLiteral("5_1 é").toUtf8());
    EXPECT_FALSE(t.fh.SignatureLue());
    EXPECT_EQ(t.fh.TexteDonnees(t.lu), QStringLiteral("5_1 é"));
}

// U+FEFF inside the text is a character of it, at the front of a header
// line or of the owner's data as elsewhere: only the file's own mark, at
// its very start, tells the encoding and is passed over.
TEST(FileHeader, UneMarqueDOrdreDansLeTexteEstGardee)
{
    const QString bom(QChar(0xFEFF));
    const QString corps = bom + QStringLiteral("corps é\r\n< délimstr A >\r\n");
    const QString texte = QString::fromLatin1(SIG) + QStringLiteral("\r\n") + bom + QStringLiteral("auteur=X\r\nb=") +
                          bom + QStringLiteral("\r\n\r\n") + corps;
    const struct
    {
        const char *nom;
        QByteArray octets;
    } cas[] = {
        {"UTF-8", "\xEF\xBB\xBF" + texte.toUtf8()},
        {"UTF-8 sans marque", texte.toUtf8()},
        {"UTF-16LE", EnUtf16(texte, false)},
        {"UTF-16BE", EnUtf16(texte, true)},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        EnTeteTemoin t;
        t.charger(c.octets);
        EXPECT_EQ(t.fh.Strings(), QStringList({bom + "auteur=X", "b=" + bom}));
        EXPECT_EQ(t.fh.TexteDonnees(t.lu), corps);
    }
}

// A header cut anywhere before its empty line, CR LF included, is not
// complete (its entries are read all the same); from that line on it is.
TEST(FileHeader, EnTeteCoupeAvantSaLigneVide)
{
    for (const bool utf16 : {false, true}) {
        const QString texte = QString::fromLatin1(SIG) + QStringLiteral("\r\nlieu=Saint-Étienne\r\na=1\r\n\r\n5_1\r\n");
        const QByteArray octets = utf16 ? EnUtf16(texte, false) : TexteVersAnsi(texte);
        const qsizetype finEnTete =
            octets.indexOf(utf16 ? QByteArray("\r\0\n\0\r\0\n\0", 8) : "\r\n\r\n") + (utf16 ? 8 : 4);
        for (qsizetype n = 0; n <= octets.size(); ++n) {
            SCOPED_TRACE((utf16 ? "UTF-16, " : "") + std::to_string(n));
            EnTeteTemoin t;
            t.charger(octets.left(n));
            EXPECT_EQ(t.fh.EnTeteComplet(), n >= finEnTete);
            // Cut inside its signature line, it is still this header, cut
            // short (a file of one byte is too short to tell).
            if (!utf16) {
                EXPECT_EQ(t.fh.SignatureLue(), n >= 2);
            }
            if (n >= finEnTete) {
                EXPECT_EQ(t.fh.Strings(), QStringList({QStringLiteral("lieu=Saint-Étienne"), "a=1"}));
            }
        }
    }
}

// Only the start of the signature, up to the end of the file, is a header
// cut short; anything else that begins the same way is not one.
TEST(FileHeader, DebutDeSignatureSeulement)
{
    const struct
    {
        QByteArray octets;
        bool signature;
    } cas[] = {
        {SIG.left(25), true},           {SIG.left(30), true},         {SIG + "\r", true},
        {SIG.left(30) + "\r\n", false}, {SIG.left(30) + "\r", false}, {SIG.left(30) + "x", false},
        {"TFileHeader V2", false},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.octets.toStdString());
        EnTeteTemoin t;
        t.charger(c.octets);
        EXPECT_EQ(t.fh.SignatureLue(), c.signature);
        EXPECT_FALSE(t.fh.EnTeteComplet());
        EXPECT_EQ(t.chargements, 1);
    }
}

// A lone CR in the header ends its line and keeps the byte that follows.
TEST(FileHeader, CRSeulDansLEnTete)
{
    EnTeteTemoin t;
    t.charger(SIG + "\r\nprojet=Beffroi\rnord\r\n\r\ncorps");
    EXPECT_EQ(t.fh.Strings(), QStringList({"projet=Beffroi", "nord"}));
    EXPECT_TRUE(t.fh.EnTeteComplet());
    EXPECT_EQ(t.lu, QByteArray("corps"));
}

TEST(FileHeader, FluxQuiNEstPasEnDebut)
{
    EnTeteTemoin t;
    QByteArray octets = SIG + "\r\na=1\r\n\r\n";
    QBuffer b(&octets);
    b.open(QIODevice::ReadWrite);
    b.seek(10);
    try {
        t.fh.LoadFromStream(b, nullptr);
        FAIL();
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QString("erreur TFileHeader : le flux n'est pas en début (Position>0)"));
    }
    EXPECT_EQ(t.chargements, 0);
    EXPECT_EQ(t.fh.NbValeurs(), 0);
    bool ecrit = false;
    t.fh.OnSave = [&](QIODevice &, void *) { ecrit = true; };
    EXPECT_THROW(t.fh.SaveToStream(b, nullptr), Exception);
    EXPECT_FALSE(ecrit);
    EXPECT_EQ(octets, SIG + "\r\na=1\r\n\r\n");
}

TEST(FileHeader, CaracteresHorsAnsiDevenusPointDInterrogation)
{
    TFileHeader fh;
    fh.SetValeur("auteur", QString::fromUtf8("Zoë Ω"));
    QByteArray octets;
    QBuffer b(&octets);
    b.open(QIODevice::WriteOnly);
    fh.SaveToStream(b, nullptr);
    EXPECT_EQ(octets, SIG + "\r\nauteur=Zo\xEB ?\r\n\r\n");
}

class FileHeaderFichier : public DossierTemp
{
};

TEST_F(FileHeaderFichier, AllerRetourParFichier)
{
    TFileHeader fh;
    fh.SetValeur("comments", "l1\r\nl2");
    fh.OnSave = [](QIODevice &fs, void *) { fs.write("donnees\r\n"); };
    fh.SaveToFile(chemin("d.TLM"), nullptr);
    EXPECT_EQ(lire("d.TLM"), SIG + "\r\ncomments=l1\x07l2\r\n\r\ndonnees\r\n");
    EXPECT_TRUE(TFileHeader::IsAppFH(chemin("d.TLM")));

    EnTeteTemoin t;
    EXPECT_TRUE(t.fh.LoadFromFile(chemin("d.TLM"), nullptr));
    EXPECT_EQ(t.fh.GetValeur("comments"), QString("l1\r\nl2"));
    EXPECT_EQ(t.lu, QByteArray("donnees\r\n"));
    EXPECT_FALSE(t.fh.Modified());
}

TEST_F(FileHeaderFichier, FichierAbsentOuIllisible)
{
    EnTeteTemoin t;
    // Nothing at the name, nor at a folder of its path.
    ecrire("fichier.TLM", "x");
    for (const char *nom : {"absent.TLM", "absent/a.TLM", "fichier.TLM/a.TLM"}) {
        SCOPED_TRACE(nom);
        EXPECT_FALSE(t.fh.LoadFromFile(chemin(nom), nullptr));
        EXPECT_EQ(t.chargements, 0);
        EXPECT_FALSE(TFileHeader::IsAppFH(chemin(nom)));
    }

    // Neither a folder nor a pipe is read (a pipe would block the reading);
    // a link that loops or leads nowhere is something at the name, which is
    // said, not taken for a missing file.
    QDir(dossier.path()).mkdir("dossier.TLM");
    ASSERT_EQ(::mkfifo(QFile::encodeName(chemin("tube.TLM")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(chemin("boucle2.TLM"), chemin("boucle.TLM")));
    ASSERT_TRUE(QFile::link(chemin("boucle.TLM"), chemin("boucle2.TLM")));
    ASSERT_TRUE(QFile::link(chemin("parti.TLM"), chemin("perdu.TLM")));
    struct Cas
    {
        const char *nom;
        const char *cause;
    } cas[] = {{"dossier.TLM", "c'est un dossier"},
               {"tube.TLM", "ce n'est pas un fichier ordinaire"},
               {"boucle.TLM", "trop de niveaux de liens symboliques"},
               {"perdu.TLM", "c'est un lien symbolique qui ne mène à aucun fichier"}};
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        t.fh.SetValeur("x", "1");
        try {
            t.fh.LoadFromFile(chemin(c.nom), nullptr);
            FAIL();
        } catch (const Exception &e) {
            EXPECT_EQ(e.Message(), "le fichier " + chemin(c.nom) + " ne peut être ouvert en lecture : " + c.cause);
        }
        EXPECT_EQ(t.chargements, 0);
        EXPECT_EQ(t.fh.Strings(), QStringList({"x=1"}));
        // Nor is it taken for one of our files (the pipe must not block the test either).
        EXPECT_FALSE(TFileHeader::IsAppFH(chemin(c.nom)));
    }
}

TEST_F(FileHeaderFichier, FinsDeLigneLFSeules)
{
    struct Cas
    {
        const char *nom;
        QByteArray octets;
        QStringList entrees;
        QByteArray lu;
    } cas[] = {
        {"LF seuls", SIG + "\na=1\n\ncorps\nfin", {"a=1"}, "corps\r\nfin"},
        // One CR is enough to show the file was not converted: read as it is.
        {"un CR LF", SIG + "\r\na=1\n\ncorps\n", {"a=1\n\ncorps\n"}, ""},
        {"sans fin de ligne", "corps", {}, "corps"},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        ecrire("f.TLM", c.octets);
        EnTeteTemoin t;
        ASSERT_TRUE(t.fh.LoadFromFile(chemin("f.TLM"), nullptr));
        EXPECT_EQ(t.fh.Strings(), c.entrees);
        EXPECT_EQ(t.lu, c.lu);
    }
}

TEST(FileHeader, EntreesRemplaceesEnBloc)
{
    TFileHeader fh;
    fh.SetValeur("comments", "c");
    fh.SetStrings({"auteur=X", "", "projet=a\r\nb\rc\nd", " \t", "comments=", "\r\n"});
    EXPECT_EQ(fh.Strings(), QStringList({"auteur=X",
                                         "projet=a\x07"
                                         "b\x07"
                                         "c\x07"
                                         "d",
                                         "comments="}));
    EXPECT_EQ(fh.GetValeur("projet"), QString("a\r\nb\r\nc\r\nd"));
    EXPECT_TRUE(fh.Modified());
    // Written and read back, every entry comes back: none ends the header early.
    QByteArray octets;
    QBuffer b(&octets);
    b.open(QIODevice::WriteOnly);
    fh.SaveToStream(b, nullptr);
    EnTeteTemoin t;
    t.charger(octets + "corps");
    EXPECT_EQ(t.fh.Strings(), fh.Strings());
    EXPECT_EQ(t.lu, QByteArray("corps"));
}

TEST_F(FileHeaderFichier, EcritureInterrompueGardeLAncienFichier)
{
    ecrire("d.TLM", "ancien contenu");
    TFileHeader fh;
    fh.SetValeur("a", "1");
    const uint32_t crc = fh.CRC();
    fh.OnSave = [](QIODevice &fs, void *) {
        fs.write("debut du corps");
        throw Exception("panne simulée");
    };
    EXPECT_THROW(fh.SaveToFile(chemin("d.TLM"), nullptr), Exception);
    EXPECT_EQ(lire("d.TLM"), QByteArray("ancien contenu"));
    EXPECT_EQ(fh.CRC(), crc);
    EXPECT_TRUE(fh.Modified());
    EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files), QStringList({"d.TLM"}));
    // A folder missing: nothing written, the error names the file.
    fh.OnSave = nullptr;
    EXPECT_THROW(fh.SaveToFile(chemin("manque/d.TLM"), nullptr), Exception);
}

TEST_F(FileHeaderFichier, CopieQuiNeMarquePasEnregistre)
{
    TFileHeader fh;
    fh.SetValeur("a", "1");
    fh.SaveToFile(chemin("d.TLM.SVG"), nullptr, false);
    EXPECT_TRUE(fh.Modified());
    fh.SaveToFile(chemin("d.TLM"), nullptr);
    EXPECT_FALSE(fh.Modified());
}

TEST_F(FileHeaderFichier, UnFichierDemesureEstRefuseSansEtreLu)
{
    QFile f(chemin("enorme.TLM"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.resize(TailleMaxFichierLu + 1));
    f.close();
    EnTeteTemoin t;
    t.fh.SetValeur("x", "1");
    EXPECT_THROW(t.fh.LoadFromFile(chemin("enorme.TLM"), nullptr), Exception);
    EXPECT_EQ(t.chargements, 0);
    EXPECT_EQ(t.fh.Strings(), QStringList({"x=1"}));
    EXPECT_THROW(t.fh.UpdateFile(chemin("enorme.TLM")), Exception);
    EXPECT_EQ(QFileInfo(chemin("enorme.TLM")).size(), TailleMaxFichierLu + 1);
}

TEST_F(FileHeaderFichier, CopieDeSecoursNeSuitPasUnLienPose)
{
    // Someone puts a link where the safety copy goes: the copy replaces the
    // link and the file it pointed to stays as it was.
    ecrire("victime", QByteArray("intact"));
    ASSERT_TRUE(QFile::link(chemin("victime"), chemin("d.TLM.SVG")));
    TFileHeader fh;
    fh.SetValeur("a", "1");
    fh.SaveToFile(chemin("d.TLM.SVG"), nullptr, false);
    EXPECT_EQ(lire("victime"), QByteArray("intact"));
    EXPECT_FALSE(QFileInfo(chemin("d.TLM.SVG")).isSymLink());
    EXPECT_TRUE(lire("d.TLM.SVG").startsWith(SIG + "\r\na=1\r\n\r\n"));
}

TEST_F(FileHeaderFichier, VariantesTexteEtMiseAJour)
{
    TFileHeader fh;
    fh.SetValeur("a", "1");
    fh.SaveToFile(chemin("t.txt"), QString("corps\r\n"));
    EXPECT_EQ(lire("t.txt"), SIG + "\r\na=1\r\n\r\ncorps\r\n");

    TFileHeader autre;
    QString donnees;
    EXPECT_TRUE(autre.LoadFromFile(chemin("t.txt"), donnees));
    EXPECT_EQ(autre.Strings(), QStringList({"a=1"}));
    EXPECT_EQ(donnees, QString("corps\r\n"));

    autre.SetValeur("b", "2");
    autre.UpdateFile(chemin("t.txt"));
    EXPECT_EQ(lire("t.txt"), SIG + "\r\na=1\r\nb=2\r\n\r\ncorps\r\n");

    ecrire("s.txt", "sans entete");
    EXPECT_TRUE(autre.LoadFromFile(chemin("s.txt"), donnees));
    EXPECT_EQ(donnees, QString("sans entete"));
    EXPECT_EQ(autre.NbValeurs(), 2);
    EXPECT_FALSE(TFileHeader::IsAppFH(chemin("s.txt")));
}

// Blank lines inside the header, before its entries or between them, are
// passed over: the entries after them stay the header's. Blank lines that no
// entry follows end it as before, and go to the owner's data.
TEST(FileHeader, LignesVidesDansLEnTete)
{
    const struct
    {
        const char *nom;
        QByteArray octets;
        QStringList entrees;
        QByteArray lu;
        bool complet;
    } cas[] = {
        {"après la signature", SIG + "\r\n\r\na=1\r\n\r\n5_1\r\n", {"a=1"}, "5_1\r\n", true},
        {"entre les entrées",
         SIG + "\r\n\r\n\r\na=1\r\nb=2\r\n\r\n\r\nc=3\r\n\r\ncorps",
         {"a=1", "b=2", "c=3"},
         "corps",
         true},
        {"avant la ligne de version", SIG + "\r\na=1\r\n\r\n\r\n5_1\r\n", {"a=1"}, "\r\n5_1\r\n", true},
        {"sans entrée", SIG + "\r\n\r\n\r\n5_1\r\n", {}, "\r\n5_1\r\n", true},
        {"avant une balise", SIG + "\r\n\r\n\r\n< d\xE9limstr A >\r\n", {}, "\r\n< d\xE9limstr A >\r\n", true},
        {"puis coupé dans une entrée", SIG + "\r\n\r\na=1", {"a=1"}, "", false},
        {"puis la fin", SIG + "\r\na=1\r\n\r\n\r\n", {"a=1"}, "\r\n", true},
        // A line of blanks and control characters is as blank: the empty
        // line's CR LF turned to LF CR reads as a line holding LF.
        {"ligne vide devenue LF CR", SIG + "\r\na=1\r\n\n\r5_1\r\n", {"a=1"}, "5_1\r\n", true},
        {"ligne de blancs", SIG + "\r\na=1\r\n \t\r\n5_1\r\n", {"a=1"}, "5_1\r\n", true},
        {"ligne de blancs puis une entrée", SIG + "\r\na=1\r\n\n\r \r\nb=2\r\n\r\n5_1", {"a=1", "b=2"}, "5_1", true},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        EnTeteTemoin t;
        t.charger(c.octets);
        EXPECT_EQ(t.fh.Strings(), c.entrees);
        EXPECT_EQ(t.lu, c.lu);
        EXPECT_EQ(t.fh.EnTeteComplet(), c.complet);
    }
    // The whole-text variant reads it the same way.
    TFileHeader fh;
    QTemporaryDir d;
    QFile f(d.filePath("t.TLM"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(SIG + "\r\n\r\na=1\r\n \r\nb=2\r\n\t\r\ncorps");
    f.close();
    QString donnees;
    ASSERT_TRUE(fh.LoadFromFile(f.fileName(), donnees));
    EXPECT_EQ(fh.Strings(), QStringList({"a=1", "b=2"}));
    EXPECT_EQ(donnees, QStringLiteral("corps"));
}

// A header line ends where it ends in Windows-1252 whatever the encoding:
// CR LF, CR alone, LF alone (a file without CR) and an editor's CR CR LF.
TEST_F(FileHeaderFichier, FinsDeLigneDeLEnTeteSelonLeCodage)
{
    for (const char *fin : {"\r\n", "\r", "\n", "\r\r\n"}) {
        const QString f = QString::fromLatin1(fin);
        const QString texte = QString::fromLatin1(SIG) + f + QStringLiteral("lieu=Saint-Étienne") + f +
                              QStringLiteral("b=2") + f + f + QStringLiteral("5_1") + f;
        const struct
        {
            const char *nom;
            QByteArray octets;
        } codages[] = {
            {"Windows-1252", TexteVersAnsi(texte)},
            {"UTF-8", "\xEF\xBB\xBF" + texte.toUtf8()},
            {"UTF-16LE", EnUtf16(texte, false)},
            {"UTF-16BE", EnUtf16(texte, true)},
        };
        for (const auto &c : codages) {
            SCOPED_TRACE(std::string(c.nom) + ", " + QByteArray(fin).toHex().toStdString());
            ecrire("f.TLM", c.octets);
            EnTeteTemoin t;
            ASSERT_TRUE(t.fh.LoadFromFile(chemin("f.TLM"), nullptr));
            EXPECT_TRUE(t.fh.SignatureLue());
            EXPECT_TRUE(t.fh.EnTeteComplet());
            EXPECT_EQ(t.fh.Strings(), QStringList({QStringLiteral("lieu=Saint-Étienne"), "b=2"}));
            EXPECT_EQ(t.fh.TexteDonnees(t.lu).trimmed(), QStringLiteral("5_1"));
        }
    }
}

// Line ends a conversion altered read as the CR LF they were, code unit by
// code unit in every encoding, the whole file through: a CR LF converted
// twice in text mode (CR CR LF, or more CR), lines ending with LF CR, LF
// alone, CR alone. The bytes as read stay at hand, unrepaired.
TEST_F(FileHeaderFichier, FinsDeLigneRetabliesDansToutLeFichier)
{
    const QString corps = QStringLiteral("5_1\r\n< délimstr A >\r\nnote\r\n\r\nsur deux lignes< délimstr A >\r\n");
    const QString entier = QString::fromLatin1(SIG) + QStringLiteral("\r\nlieu=Saint-Étienne\r\nb=2\r\n\r\n") + corps;
    const struct
    {
        const char *nom;
        const char *fin;
        bool retablies;
    } fins[] = {
        {"CR LF", "\r\n", false}, {"CR CR LF", "\r\r\n", true}, {"CR CR CR LF", "\r\r\r\n", true},
        {"LF CR", "\n\r", true},  {"LF seul", "\n", true},      {"CR seul", "\r", true},
    };
    for (const auto &f : fins) {
        const QString texte = QString(entier).replace(QStringLiteral("\r\n"), QString::fromLatin1(f.fin));
        const struct
        {
            const char *nom;
            QByteArray octets;
        } codages[] = {
            {"Windows-1252", TexteVersAnsi(texte)}, {"UTF-8", "\xEF\xBB\xBF" + texte.toUtf8()},
            {"UTF-8 sans marque", texte.toUtf8()},  {"UTF-16LE", EnUtf16(texte, false)},
            {"UTF-16BE", EnUtf16(texte, true)},
        };
        for (const auto &c : codages) {
            SCOPED_TRACE(std::string(f.nom) + ", " + c.nom);
            ecrire("f.TLM", c.octets);
            EnTeteTemoin t;
            ASSERT_TRUE(t.fh.LoadFromFile(chemin("f.TLM"), nullptr));
            EXPECT_TRUE(t.fh.EnTeteComplet());
            EXPECT_EQ(t.fh.Strings(), QStringList({QStringLiteral("lieu=Saint-Étienne"), "b=2"}));
            EXPECT_EQ(t.fh.TexteDonnees(t.lu).toStdString(), corps.toStdString());
            EXPECT_EQ(t.fh.FinsDeLigneRetablies(), f.retablies);
            EXPECT_EQ(t.fh.OctetsFichier(), c.octets);
        }
    }
}

// Only line ends are repaired: a CR inside a line, or a run of CR that ends
// no line, stays where it is; a lone last byte of UTF-16 too.
TEST_F(FileHeaderFichier, UnCRQuiNeFinitPasDeLigneResteOuIlEst)
{
    const struct
    {
        const char *nom;
        QByteArray octets;
        QByteArray lu;
    } cas[] = {
        {"CR dans une ligne", SIG + "\r\n\r\na\rb\r\n", "a\rb\r\n"},
        {"CR doublés dans une ligne", SIG + "\r\r\n\r\r\na\r\rb\r\r\n", "a\r\rb\r\n"},
        {"LF CR dans une ligne", SIG + "\r\n\r\na\n\rb\r\n", "a\n\rb\r\n"},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        ecrire("f.TLM", c.octets);
        EnTeteTemoin t;
        ASSERT_TRUE(t.fh.LoadFromFile(chemin("f.TLM"), nullptr));
        EXPECT_EQ(t.lu, c.lu);
    }
    ecrire("f.TLM", EnUtf16(QString::fromLatin1(SIG + "\r\r\n\r\r\na\r\r\n"), false) + "z");
    EnTeteTemoin t;
    ASSERT_TRUE(t.fh.LoadFromFile(chemin("f.TLM"), nullptr));
    EXPECT_TRUE(t.fh.FinsDeLigneRetablies());
    EXPECT_EQ(t.lu, QByteArray("a\0\r\0\n\0z", 7));
}

// The file as the opening read it stays with the header, so that nobody
// reads it a second time: its bytes, shared with what the owner read when
// nothing was repaired, and its permission bits; cleared by Init and by a
// load that finds no file.
TEST_F(FileHeaderFichier, LeFichierTelQuIlAEteLu)
{
    TFileHeader fh;
    EXPECT_TRUE(fh.OctetsFichier().isEmpty());
    EXPECT_FALSE(fh.FinsDeLigneRetablies());
    EXPECT_EQ(fh.PermissionsFichier(), -1);

    const QByteArray octets = SIG + "\r\na=1\r\n\r\ncorps\r\n";
    ecrire("d.TLM", octets);
    ASSERT_TRUE(QFile::setPermissions(chemin("d.TLM"), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                           QFileDevice::ReadGroup | QFileDevice::ReadOther));
    const char *luPar = nullptr;
    fh.OnLoad = [&](QIODevice &fs, void *) { luPar = qobject_cast<QBuffer *>(&fs)->data().constData(); };
    ASSERT_TRUE(fh.LoadFromFile(chemin("d.TLM"), nullptr));
    EXPECT_EQ(fh.OctetsFichier(), octets);
    EXPECT_EQ(luPar, fh.OctetsFichier().constData());
    EXPECT_FALSE(fh.FinsDeLigneRetablies());
    EXPECT_EQ(fh.PermissionsFichier(), 0644);
    // Replaced since: what was read stays.
    ecrire("d.TLM", "autre");
    EXPECT_EQ(fh.OctetsFichier(), octets);

    fh.Init();
    EXPECT_TRUE(fh.OctetsFichier().isEmpty());
    EXPECT_EQ(fh.PermissionsFichier(), -1);

    const QByteArray lf = SIG + "\na=1\n\ncorps\n";
    ecrire("lf.TLM", lf);
    ASSERT_EQ(::chmod(QFile::encodeName(chemin("lf.TLM")).constData(), 04640), 0);
    ASSERT_TRUE(fh.LoadFromFile(chemin("lf.TLM"), nullptr));
    EXPECT_EQ(fh.OctetsFichier(), lf);
    EXPECT_TRUE(fh.FinsDeLigneRetablies());
    EXPECT_NE(luPar, fh.OctetsFichier().constData());
    EXPECT_EQ(fh.PermissionsFichier(), 04640);

    EXPECT_FALSE(fh.LoadFromFile(chemin("absent.TLM"), nullptr));
    EXPECT_TRUE(fh.OctetsFichier().isEmpty());
    EXPECT_FALSE(fh.FinsDeLigneRetablies());
    EXPECT_EQ(fh.PermissionsFichier(), -1);
}

// Whatever puts a line break into an entry (a value, a name, the entries
// replaced at once, a header line read with a lone LF in it), the entry is
// written on one line, and the file reads back with the same entries.
TEST(FileHeader, UneEntreeNEstJamaisEcriteSurPlusieursLignes)
{
    const struct
    {
        const char *nom;
        std::function<void(TFileHeader &)> remplir;
    } cas[] = {
        {"valeur", [](TFileHeader &fh) { fh.SetValeur("comments", "a\rb\nc\r\nd\r"); }},
        {"nom", [](TFileHeader &fh) { fh.SetValeur("x\ry\n", "1"); }},
        {"entrées en bloc",
         [](TFileHeader &fh) {
             fh.SetStrings({"p=1\n2", "q\r=3", "\r\n"});
         }},
        {"ligne lue avec un LF seul",
         [](TFileHeader &fh) {
             QByteArray octets = SIG + "\r\nv=1\n2\n\r\nw=\n\r\n\r\n";
             QBuffer b(&octets);
             b.open(QIODevice::ReadOnly);
             fh.LoadFromStream(b, nullptr);
         }},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        TFileHeader fh;
        c.remplir(fh);
        QByteArray octets;
        QBuffer b(&octets);
        b.open(QIODevice::WriteOnly);
        fh.SaveToStream(b, nullptr);
        EXPECT_FALSE(fh.Modified());
        const qsizetype fin = octets.indexOf("\r\n\r\n");
        ASSERT_GT(fin, 0);
        EXPECT_EQ(fin + 4, octets.size());
        QByteArray lignes = octets.left(fin);
        lignes.replace("\r\n", "");
        EXPECT_FALSE(lignes.contains('\r') || lignes.contains('\n')) << octets.toStdString();
        EnTeteTemoin t;
        t.charger(octets);
        EXPECT_EQ(t.fh.NbValeurs(), fh.NbValeurs());
        EXPECT_EQ(t.fh.CRC(), fh.CRC());
    }
}
