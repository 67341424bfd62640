#include "framework/documents/fichierconserve.h"

#include "common/dossiertemp.h"
#include "framework/documents/nomsdocument.h"
#include "utility/exception.h"
#include "utility/textes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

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
