#include "framework/documents/fichierconserve.h"

#include "common/dossiertemp.h"
#include "framework/documents/fichpb.h"
#include "framework/documents/nomsdocument.h"
#include "framework/impression.h"
#include "utility/exception.h"
#include "utility/textes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class FichierConserve : public DossierTemp
{
};

} // namespace

TEST(NomFichierConserve, AvantLExtensionPuisNumerote)
{
    const struct
    {
        const char *document;
        int numero;
        const char *nom;
    } cas[] = {
        {"/d/essai1.TLM", 1, "/d/essai1.original.TLM"},
        {"/d/essai1.TLM", 2, "/d/essai1.original-2.TLM"},
        {"/d/essai1.TLM", 12, "/d/essai1.original-12.TLM"},
        {"/d/a.b.tlm", 1, "/d/a.b.original.tlm"},
        {"/d/essai1", 1, "/d/essai1.original"},
        {"/d.x/essai1", 2, "/d.x/essai1.original-2"},
        {"/d/.cache", 1, "/d/.cache.original"},
        {"essai1.TLM", 1, "essai1.original.TLM"},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.document);
        EXPECT_EQ(NomFichierConserve(QString::fromUtf8(c.document), c.numero), QString::fromUtf8(c.nom));
    }
}

TEST_F(FichierConserve, EcritOctetPourOctetSousUnNomLibre)
{
    const QByteArray octets("TFileHeader\r\n\x01\xE9\r\nfin sans fin de ligne", 39);
    const QString doc = chemin("a.TLM");
    ecrire("a.TLM", "le document");
    ecrire("a.original.TLM", "un autre fichier");
    ASSERT_TRUE(QDir(dossier.path()).mkdir("a.original-2.TLM"));
    ASSERT_TRUE(QFile::link(chemin("nulle-part"), chemin("a.original-3.TLM")));

    EXPECT_EQ(ConserverFichier(doc, octets), chemin("a.original-4.TLM"));
    EXPECT_EQ(lire("a.original-4.TLM"), octets);
    // What stood at the names taken stays as it was.
    EXPECT_EQ(lire("a.original.TLM"), QByteArray("un autre fichier"));
    EXPECT_TRUE(QFileInfo(chemin("a.original-2.TLM")).isDir());
    EXPECT_TRUE(QFileInfo(chemin("a.original-3.TLM")).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(chemin("nulle-part")));

    EXPECT_EQ(ConserverFichier(doc, "bis"), chemin("a.original-5.TLM"));
    EXPECT_EQ(lire("a.original-4.TLM"), octets);
}

// Neither the backup, nor the automatic copies, nor the cleanup of the
// temporary files left behind take the kept file.
TEST_F(FichierConserve, AucunNomNiAucunNettoyageDuProgrammeNeLePrend)
{
    const QString doc = chemin("a.TLM");
    ecrire("a.TLM", "le document");
    const QString conserve = ConserverFichier(doc, "tel qu'il était");
    EXPECT_NE(conserve, NomFichierBak(doc, "+bak"));
    for (int n = 1; n < 4; ++n)
        EXPECT_NE(conserve, NomFichierSvg(doc, n));
    EXPECT_FALSE(TemporairesDuFichier(doc).contains(conserve));
    SupprimerTemporairesOublies(doc);
    EcrireFichierSur(doc, "nouveau", NomFichierBak(doc, "+bak"));
    EXPECT_EQ(lire("a.original.TLM"), QByteArray("tel qu'il était"));
}

// A save of the document removes the temporary names its kept files were
// written under and that stayed (their removal failed, or their writer was
// killed), as it removes its own; not one still held by its writer, nor a
// kept file.
TEST_F(FichierConserve, UnEnregistrementDuDocumentRetireLesTemporairesDeSesFichiersConserves)
{
    ecrire("a.TLM", "le document");
    ecrire("a.original.TLM", "tel qu'il était");
    for (const char *oublie : {".a.original.TLM.enreg-abc.tmp", ".a.original-2.TLM.enreg-k3j2h1.tmp"})
        ecrire(oublie, "tel qu'il était");
    ecrire(".a.original.TLM.enreg-tenu.tmp", "en cours");
    const int tenu = ::open(QFile::encodeName(chemin(".a.original.TLM.enreg-tenu.tmp")).constData(), O_RDONLY);
    ASSERT_GE(tenu, 0);
    ASSERT_EQ(::flock(tenu, LOCK_EX), 0);

    TFichPb doc;
    QString avertissement = QStringLiteral("pas encore");
    ASSERT_TRUE(doc.Ecrire(chemin("a.TLM"), false, NomFichierBak(chemin("a.TLM"), "+bak"), &avertissement));
    EXPECT_EQ(avertissement, QString());
    EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              QStringList({".a.original.TLM.enreg-tenu.tmp", "a.TLM", "a.TLM.bak", "a.original.TLM"}));
    EXPECT_EQ(lire("a.original.TLM"), QByteArray("tel qu'il était"));
    ::close(tenu);
}

// The kept file is no more readable than the document was: one that its
// owner alone could read is not kept readable by all, whatever the umask.
TEST_F(FichierConserve, GardeLesPermissionsDuDocument)
{
    const struct
    {
        const char *nom;
        int document;          // -1: no document at the name
        int permissions;       // as given to ConserverFichier
        const char *attendues; // in octal
    } cas[] = {
        {"lisible par son seul propriétaire", 0600, -1, "600"},
        {"lisible par son groupe", 0640, -1, "640"},
        {"lisible par tous", 0644, -1, "644"},
        {"celles du fichier lu, pas du fichier là maintenant", 0644, 0640, "640"},
        {"plus de document", -1, -1, "600"},
    };
    const auto permissions = [](const QString &nom) {
        struct stat st;
        return ::lstat(QFile::encodeName(nom).constData(), &st) == 0 ? QString::number(st.st_mode & 07777, 8)
                                                                     : QStringLiteral("absent");
    };
    // Whatever the umask lets through, the document's bits are the answer.
    const struct SansMasque
    {
        mode_t ancien = ::umask(0);
        ~SansMasque() { ::umask(ancien); }
    } sansMasque;
    int n = 0;
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        const QString doc = chemin(QStringLiteral("d%1.TLM").arg(++n));
        if (c.document >= 0) {
            ecrire(QFileInfo(doc).fileName(), "le document");
            ASSERT_EQ(::chmod(QFile::encodeName(doc).constData(), mode_t(c.document)), 0);
        }
        const QString conserve = ConserverFichier(doc, "tel qu'il était", c.permissions);
        EXPECT_EQ(permissions(conserve), QString::fromLatin1(c.attendues));
    }
}

TEST_F(FichierConserve, UnNomTropLongEstRaccourci)
{
    const QString doc = chemin(QString(250, QLatin1Char('n')) + ".TLM");
    const QString conserve = ConserverFichier(doc, "x");
    EXPECT_TRUE(conserve.endsWith(".original.TLM"));
    EXPECT_LE(QFileInfo(conserve).fileName().toLocal8Bit().size(), 255);
    EXPECT_EQ(lire(QFileInfo(conserve).fileName()), QByteArray("x"));
    EXPECT_EQ(ConserverFichier(doc, "y"), NomFichierConserve(doc, 2));
}

TEST_F(FichierConserve, UnEchecLeDitEnFrancais)
{
    // A folder that is a file: nothing can be written in it, root or not.
    ecrire("fichier", "");
    try {
        ConserverFichier(chemin("fichier/a.TLM"), "x");
        FAIL() << "pas d'exception";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message().contains("a.original.TLM")) << e.Message().toStdString();
    }
}
