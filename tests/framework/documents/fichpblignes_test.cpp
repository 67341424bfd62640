// The safety net of a damaged document: the lines of the file that a save
// would not write again are counted after a read that warned, and the first
// save that replaces that file keeps it first, byte for byte, beside it.
#include "framework/documents/fichpb.h"

#include "common/dossiertemp.h"
#include "framework/documents/fichierconserve.h"
#include "framework/donneestest.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

const QByteArray SIG = "TFileHeader V1.00 030504 01234kdwvasq43210\r\n";
const QByteArray TAG_A = "< d\xE9limstr A >\r\n";
const QByteArray TAG_B = "< d\xE9limstr B >\r\n";

// A header, a memo, two calculations with their values, as the program
// writes them; the version line as given.
QByteArray fichier(const QByteArray &version, const QByteArray &valeur1, const QByteArray &valeur2)
{
    return SIG + "comments=joug\x07refait\r\n\r\n" + version + "\r\n" + TAG_A + "m\xE9mo" + TAG_A + TAG_A + TAG_A +
           TAG_B + "Cloche 1\r\nC1\r\n" + valeur1 + "\r\n" + TAG_A + "p\r\n" + TAG_A + TAG_B + TAG_B +
           "Cloche 2\r\nC2\r\n" + valeur2 + "\r\n" + TAG_A + TAG_A + TAG_B;
}

class FiletDocument : public DossierTemp
{
protected:
    void SetUp() override
    {
        EnregistrerFabriqueDonnees([] { return std::make_unique<DonneesChiffreesAdaptees>(); });
    }
    void TearDown() override { EnregistrerFabriqueDonnees(nullptr); }

    void lireDoc(TFichPb &doc, const QString &nom)
    {
        bool ok = false, modif = true;
        QString message;
        doc.Lire(chemin(nom), ok, modif, &message);
        ASSERT_TRUE(ok) << message.toStdString();
    }

    QStringList fichiers() const { return QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    static QString S(const char *t) { return QString::fromUtf8(t); }
};

} // namespace

// A file this program wrote, and every file read without a warning, are
// written back byte for byte and nothing is kept.
TEST_F(FiletDocument, UnFichierLuSansAvertissementNeDeclencheRien)
{
    const QByteArray sain = fichier("5_1", "12.50", "8600.00");
    ecrire("a.TLM", sain);
    TFichPb doc;
    lireDoc(doc, "a.TLM");
    EXPECT_TRUE(doc.Avertissements().isEmpty()) << doc.Avertissements().join('\n').toStdString();
    EXPECT_TRUE(doc.LignesNonGardees().isEmpty());
    QString avertissement = "?";
    ASSERT_TRUE(doc.Ecrire(chemin("a.TLM"), false, chemin("a.TLM.bak"), &avertissement));
    EXPECT_EQ(avertissement, QString());
    EXPECT_EQ(lire("a.TLM"), sain);
    EXPECT_EQ(fichiers(), QStringList({"a.TLM", "a.TLM.bak"}));

    // Read without a warning, a number written otherwise is not looked for:
    // the save writes the file as it always has.
    ecrire("b.TLM", fichier("5_1", "12.50", "8600"));
    TFichPb doc2;
    lireDoc(doc2, "b.TLM");
    ASSERT_TRUE(doc2.Avertissements().isEmpty());
    EXPECT_TRUE(doc2.LignesNonGardees().isEmpty());
    ASSERT_TRUE(doc2.Ecrire(chemin("b.TLM"), false, chemin("b.TLM.bak")));
    EXPECT_EQ(lire("b.TLM"), sain);
    EXPECT_FALSE(fichiers().contains("b.original.TLM"));
}

// A read that warned, every line of the file placed (the version line and
// the tags the writer makes anew): nothing to keep.
TEST_F(FiletDocument, AvertiMaisToutEstPlaceRienNEstGarde)
{
    ecrire("a.TLM", fichier("5_7", "12.50", "8600.00"));
    TFichPb doc;
    lireDoc(doc, "a.TLM");
    ASSERT_FALSE(doc.Avertissements().isEmpty());
    EXPECT_TRUE(doc.LignesNonGardees().isEmpty());
    ASSERT_TRUE(doc.Ecrire(chemin("a.TLM"), false, chemin("a.TLM.bak")));
    EXPECT_EQ(fichiers(), QStringList({"a.TLM", "a.TLM.bak"}));

    // The memo's closing tag on a line of its own, where the writer glues
    // it to the memo's last line: that line is written all the same.
    QByteArray detache = fichier("5_7", "12.50", "8600.00");
    detache.replace("m\xE9mo<", "m\xE9mo\r\n<");
    ecrire("b.TLM", detache);
    TFichPb doc2;
    lireDoc(doc2, "b.TLM");
    ASSERT_FALSE(doc2.Avertissements().isEmpty());
    EXPECT_TRUE(doc2.LignesNonGardees().isEmpty()) << doc2.AvertissementLignes().toStdString();
}

// A document of a newer version whose value the save writes otherwise: the
// warning counts and quotes the line, the first save over the file keeps it,
// names it, and the next saves keep nothing more.
TEST_F(FiletDocument, LeFichierEstGardeAuPremierEnregistrementSurLui)
{
    const QByteArray abime = fichier("5_7", "8600", "8600");
    ecrire("a.TLM", abime);
    TFichPb doc;
    lireDoc(doc, "a.TLM");
    ASSERT_EQ(doc.LignesNonGardees().size(), 2) << doc.Avertissements().join('\n').toStdString();
    EXPECT_EQ(doc.LignesNonGardees().first().texte, QString("8600"));
    EXPECT_EQ(doc.AvertissementLignes(),
              S("2 lignes du fichier ne peuvent être gardées dans le document, dont la première : « 8600 » ; le "
                "premier enregistrement sous ce nom conservera d'abord le fichier tel qu'il est, à côté de lui, sous "
                "le nom « a.original.TLM »"));

    // Neither the automatic copy nor a save under another name replace it.
    ASSERT_TRUE(doc.Ecrire(chemin("a.TLM.SVG"), true));
    ASSERT_TRUE(doc.Ecrire(chemin("b.TLM"), false, chemin("b.TLM.bak")));
    EXPECT_EQ(fichiers(), QStringList({"a.TLM", "a.TLM.SVG", "b.TLM"}));
    EXPECT_EQ(doc.LignesNonGardees().size(), 2);

    donneesDe(*doc.Calculs().Calcul(0)).valeur = "13.00";
    donneesDe(*doc.Calculs().Calcul(0)).CalCRC();
    QString avertissement;
    ASSERT_TRUE(doc.Ecrire(chemin("a.TLM"), false, chemin("a.TLM.bak"), &avertissement));
    EXPECT_EQ(lire("a.original.TLM"), abime);
    EXPECT_EQ(lire("a.TLM.bak"), abime);
    EXPECT_EQ(doc.FichierConserve(), chemin("a.original.TLM"));
    EXPECT_EQ(avertissement, S("le fichier tel qu'il était est conservé sous le nom « ") + chemin("a.original.TLM") +
                                 S(" » : 2 de ses lignes ne trouvaient place nulle part dans le document"));
    EXPECT_TRUE(doc.LignesNonGardees().isEmpty());
    EXPECT_EQ(doc.AvertissementLignes(), QString());
    EXPECT_TRUE(lire("a.TLM").contains("13.00"));

    // The next save keeps nothing more and leaves the kept file alone.
    const QByteArray enregistre = lire("a.TLM");
    ASSERT_TRUE(doc.Ecrire(chemin("a.TLM"), false, chemin("a.TLM.bak"), &avertissement));
    EXPECT_EQ(avertissement, QString());
    EXPECT_EQ(lire("a.TLM"), enregistre);
    EXPECT_EQ(lire("a.original.TLM"), abime);
    EXPECT_EQ(fichiers(), QStringList({"a.TLM", "a.TLM.SVG", "a.TLM.bak", "a.original.TLM", "b.TLM"}));
}

// A kept file already at the name (from an earlier repair) is never
// replaced: the new one takes the next name, which the warning gives.
TEST_F(FiletDocument, UnNomPrisDonneLeSuivant)
{
    const QByteArray abime = fichier("5_7", "12.50", "8600");
    ecrire("a.TLM", abime);
    ecrire("a.original.TLM", "plus ancien");
    TFichPb doc;
    lireDoc(doc, "a.TLM");
    ASSERT_EQ(doc.LignesNonGardees().size(), 1);
    EXPECT_EQ(doc.AvertissementLignes(),
              S("1 ligne du fichier ne peut être gardée dans le document : « 8600 » ; le premier enregistrement sous "
                "ce nom conservera d'abord le fichier tel qu'il est, à côté de lui, sous le nom "
                "« a.original-2.TLM »"));
    QString avertissement;
    ASSERT_TRUE(doc.Ecrire(chemin("a.TLM"), false, {}, &avertissement));
    EXPECT_EQ(lire("a.original.TLM"), QByteArray("plus ancien"));
    EXPECT_EQ(lire("a.original-2.TLM"), abime);
    EXPECT_EQ(avertissement, S("le fichier tel qu'il était est conservé sous le nom « ") + chemin("a.original-2.TLM") +
                                 S(" » : 1 de ses lignes ne trouvait place nulle part dans le document"));
}
