// The safety net of a document: at every opening, the lines of the file that
// a save could lose (those of a text kept as it stood, lost once its
// calculation is edited); the first save over that file that would lack one
// of them keeps it first, byte for byte, beside it.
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

class FiletFichPb : public DossierTemp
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

// The value of the first calculation changed, as the form would.
static void editer(TFichPb &doc, const char *valeur)
{
    auto &d = static_cast<DonneesChiffreesAdaptees &>(doc.Calculs().Calcul(0)->DAP()).Donnees();
    d.valeur = valeur;
    d.CalCRC();
}
} // namespace

// A file this program wrote is written back byte for byte and nothing is
// at risk; so is a file whose numbers are written otherwise ("8600"), whose
// untouched calculations write their text back as it stood.
TEST_F(FiletFichPb, UnFichierSainNeDeclencheRien)
{
    for (const QByteArray &valeur : {QByteArray("8600.00"), QByteArray("8600")}) {
        const QByteArray lu = fichier("5_1", "12.50", valeur);
        ecrire("a.TLM", lu);
        TFichPb doc;
        lireDoc(doc, "a.TLM");
        EXPECT_TRUE(doc.Avertissements().isEmpty()) << doc.Avertissements().join('\n').toStdString();
        EXPECT_TRUE(doc.Filet().LignesEnRisque().isEmpty()) << doc.Filet().Avertissement().toStdString();
        doc.MemoFich = "changé";
        doc.CalCRC();
        doc.MemoFich = S("mémo");
        doc.CalCRC();
        QString avertissement = "?";
        ASSERT_TRUE(doc.Ecrire(chemin("a.TLM"), false, chemin("a.TLM.bak"), &avertissement));
        EXPECT_EQ(avertissement, QString());
        EXPECT_EQ(lire("a.TLM"), lu);
        EXPECT_EQ(fichiers(), QStringList({"a.TLM", "a.TLM.bak"}));

        // The edited calculation writes its data, the other its text as it
        // stood; nothing is kept.
        editer(doc, "13.00");
        ASSERT_TRUE(doc.Ecrire(chemin("a.TLM"), false, chemin("a.TLM.bak"), &avertissement));
        EXPECT_EQ(avertissement, QString());
        EXPECT_EQ(lire("a.TLM"), fichier("5_1", "13.00", valeur));
        EXPECT_EQ(fichiers(), QStringList({"a.TLM", "a.TLM.bak"}));
    }
}

// A read that warned, every line of the file placed (the version line and
// the tags the writer makes anew): nothing at risk.
TEST_F(FiletFichPb, AvertiMaisToutEstPlaceRienNEstEnRisque)
{
    ecrire("a.TLM", fichier("5_7", "12.50", "8600.00"));
    TFichPb doc;
    lireDoc(doc, "a.TLM");
    ASSERT_FALSE(doc.Avertissements().isEmpty());
    EXPECT_TRUE(doc.Filet().LignesEnRisque().isEmpty());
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
    EXPECT_TRUE(doc2.Filet().LignesEnRisque().isEmpty()) << doc2.Filet().Avertissement().toStdString();
}

// A value the data do not hold ("12,50" reads as 0): the file opens
// without a word from its reader, yet the line is at risk. Untouched, the
// calculation writes its text back as it stood and nothing is kept; once
// edited, the first save over the file keeps it, names it, and the next
// saves keep nothing more. Neither the automatic copy nor a save under
// another name keep anything.
TEST_F(FiletFichPb, LeFichierEstGardeAuPremierEnregistrementQuiPerdraitUneLigne)
{
    const QByteArray lu = fichier("5_1", "12,50", "8600.00");
    ecrire("a.TLM", lu);
    TFichPb doc;
    lireDoc(doc, "a.TLM");
    ASSERT_EQ(doc.Filet().LignesEnRisque().size(), 1);
    EXPECT_EQ(doc.Filet().LignesEnRisque().first().texte, QString("12,50"));
    EXPECT_EQ(doc.Filet().Avertissement(),
              S("1 ligne du fichier risque d'être perdue par un enregistrement : « 12,50 » ; le premier "
                "enregistrement sous ce nom qui ne la contiendrait plus conservera d'abord le fichier tel qu'il est, "
                "à côté de lui, sous le nom « a.original.TLM »"));

    doc.MemoFich = "changé";
    doc.CalCRC();
    QString avertissement = "?";
    ASSERT_TRUE(doc.Ecrire(chemin("a.TLM"), false, chemin("a.TLM.bak"), &avertissement));
    EXPECT_EQ(avertissement, QString());
    EXPECT_TRUE(lire("a.TLM").contains("12,50"));
    EXPECT_EQ(fichiers(), QStringList({"a.TLM", "a.TLM.bak"}));

    editer(doc, "13.00");
    ASSERT_TRUE(doc.Ecrire(chemin("a.TLM.SVG"), true));
    ASSERT_TRUE(doc.Ecrire(chemin("b.TLM"), false, chemin("b.TLM.bak")));
    EXPECT_EQ(fichiers(), QStringList({"a.TLM", "a.TLM.SVG", "a.TLM.bak", "b.TLM"}));
    EXPECT_EQ(doc.Filet().LignesEnRisque().size(), 1);

    editer(doc, "14.00");
    ASSERT_TRUE(doc.Ecrire(chemin("a.TLM"), false, chemin("a.TLM.bak"), &avertissement));
    EXPECT_EQ(lire("a.original.TLM"), lu);
    EXPECT_EQ(doc.Filet().FichierConserve(), chemin("a.original.TLM"));
    EXPECT_EQ(avertissement, S("le fichier tel qu'il était est conservé sous le nom « ") + chemin("a.original.TLM") +
                                 S(" » : 1 de ses lignes n'est pas dans le document enregistré"));
    EXPECT_TRUE(doc.Filet().LignesEnRisque().isEmpty());
    EXPECT_EQ(doc.Filet().Avertissement(), QString());
    EXPECT_TRUE(lire("a.TLM").contains("14.00"));

    // The next save keeps nothing more and leaves the kept file alone.
    editer(doc, "15.00");
    ASSERT_TRUE(doc.Ecrire(chemin("a.TLM"), false, chemin("a.TLM.bak"), &avertissement));
    EXPECT_EQ(avertissement, QString());
    EXPECT_EQ(lire("a.original.TLM"), lu);
    EXPECT_EQ(fichiers(), QStringList({"a.TLM", "a.TLM.SVG", "a.TLM.bak", "a.original.TLM", "b.TLM"}));
}

// A kept file already at the name (from an earlier repair) is never
// replaced: the new one takes the next name, which the warning gives.
TEST_F(FiletFichPb, UnNomPrisDonneLeSuivant)
{
    const QByteArray lu = fichier("5_1", "12,50", "8600");
    ecrire("a.TLM", lu);
    ecrire("a.original.TLM", "plus ancien");
    TFichPb doc;
    lireDoc(doc, "a.TLM");
    ASSERT_EQ(doc.Filet().LignesEnRisque().size(), 1);
    EXPECT_TRUE(doc.Filet().Avertissement().endsWith(S("sous le nom « a.original-2.TLM »")))
        << doc.Filet().Avertissement().toStdString();
    editer(doc, "13.00");
    QString avertissement;
    ASSERT_TRUE(doc.Ecrire(chemin("a.TLM"), false, {}, &avertissement));
    EXPECT_EQ(lire("a.original.TLM"), QByteArray("plus ancien"));
    EXPECT_EQ(lire("a.original-2.TLM"), lu);
    EXPECT_EQ(avertissement, S("le fichier tel qu'il était est conservé sous le nom « ") + chemin("a.original-2.TLM") +
                                 S(" » : 1 de ses lignes n'est pas dans le document enregistré"));
}

// The kept file holds the bytes read, with the permission bits the file
// had when they were read: a document only its owner could read is not
// kept readable by all, even when its mode changed meanwhile.
TEST_F(FiletFichPb, LeFichierGardeSesPermissionsLues)
{
    const QByteArray lu = fichier("5_1", "12,50", "8600");
    ecrire("a.TLM", lu);
    ASSERT_TRUE(QFile::setPermissions(chemin("a.TLM"), QFile::ReadOwner | QFile::WriteOwner));
    TFichPb doc;
    lireDoc(doc, "a.TLM");
    ASSERT_TRUE(QFile::setPermissions(chemin("a.TLM"),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
    editer(doc, "13.00");
    ASSERT_TRUE(doc.Ecrire(chemin("a.TLM"), false, {}));
    EXPECT_EQ(lire("a.original.TLM"), lu);
    EXPECT_EQ(QFileInfo(chemin("a.original.TLM")).permissions() & 0x7077,
              QFile::Permissions(QFile::ReadOwner | QFile::WriteOwner));
}

// Only the line where the version line stands is the writer's own: a line
// shaped like one elsewhere ("2019_03" in a calculation, "12_", even "5_1")
// is looked at as any other, when the file is read and when it is saved.
TEST_F(FiletFichPb, UneLigneCommeLaVersionAilleursCompte)
{
    for (const char *valeur : {"2019_03", "12_", "5_1"}) {
        SCOPED_TRACE(valeur);
        ecrire("a.TLM", fichier("5_1", valeur, "8600.00"));
        TFichPb doc;
        lireDoc(doc, "a.TLM");
        ASSERT_EQ(doc.Filet().LignesEnRisque().size(), 1);
        EXPECT_EQ(doc.Filet().LignesEnRisque().first().texte, QString(valeur));
        // Edited, the calculation no longer writes it: the save, whose own
        // version line stands for none, keeps the file.
        editer(doc, "13.00");
        ASSERT_TRUE(doc.Ecrire(chemin("a.TLM")));
        EXPECT_EQ(fichiers(), QStringList({"a.TLM", "a.original.TLM"}));
        QFile::remove(chemin("a.original.TLM"));
    }
}
