// The document with the application's own calculation data.
#include "bell/clocheexemple.h"
#include "bell/donneesappli.h"
#include "common/dossiertemp.h"
#include "framework/documents/fichpb.h"
#include "utility/ansi.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <random>

namespace {

using DonneesCloche = TDonneesAdaptees<TDonneesAppli>;

// Reaches the bell data of a calculation by casting its DAP() to the adapted type; this holds only
// while SetUp's factory is registered, so every TCalcul in these tests carries DonneesCloche data.
TDonneesAppli &cloche(TCalcul &c)
{
    return static_cast<DonneesCloche &>(c.DAP()).Donnees();
}

class DocumentCloche : public DossierTemp
{
protected:
    void SetUp() override
    {
        // Each TCalcul built during a test gets its data from this factory; TearDown puts back
        // nullptr so later tests do not inherit it.
        EnregistrerFabriqueDonnees([] { return std::make_unique<DonneesCloche>(); });
    }
    void TearDown() override { EnregistrerFabriqueDonnees(nullptr); }

    // Builds a calculation holding the example bell under the given mark, with the CRC taken after
    // every field is set and the modified state then cleared, so Modified() later compares against
    // exactly this text.
    static std::unique_ptr<TCalcul> calculExemple(const QString &nom, const QString &repere)
    {
        auto c = std::make_unique<TCalcul>();
        c->nomtab = nom;
        auto &da = cloche(*c);
        da.Data = ClocheExemple();
        da.Repere = repere;
        da.Indice = "B";
        da.DateIndice = "13/12/2026";
        da.CalCRC();
        da.ClearModified();
        return c;
    }
};

} // namespace

TEST_F(DocumentCloche, NouveauCalculOctetPourOctet)
{
    // The two block tags as the file holds them, in its single-byte encoding, like the header
    // comment compared below.
    const QByteArray A = "< d\xE9limstr A >\r\n", B = "< d\xE9limstr B >\r\n";
    TFichPb doc;
    doc.FH.SetValeur("comments", "cloches de l'Église");
    auto c = std::make_unique<TCalcul>();
    c->nomtab = "Calcul 1";
    doc.AddCalcul(std::move(c));
    // ASSERT stops here if writing fails, so the next line never reads a file that is not there.
    ASSERT_TRUE(doc.Ecrire(chemin("n.TLM")));
    // The calculation's text form holds the tag of letter A, so its block takes B.
    EXPECT_EQ(lire("n.TLM"), "TFileHeader V1.00 030504 01234kdwvasq43210\r\ncomments=cloches de l'\xC9glise\r\n\r\n"
                             "5_1\r\n" +
                                 A + A + A + A + B + "Calcul 1\r\n\r\n\r\n\r\n0.00 0.00 0.00 0.00 8600.00 0.00\r\n" +
                                 A + A + A + A + B);
}

TEST_F(DocumentCloche, CalculsDeClochesAllerRetour)
{
    TFichPb doc;
    doc.MemoFich = "Église Saint-Pierre";
    doc.AddCalcul(calculExemple("C1", "bourdon"));
    doc.AddCalcul(calculExemple("C2", "petite"));
    // Only the second calculation changes; its CRC is taken again so the text written carries 75.
    cloche(*doc.Calculs().Calcul(1)).Data.AngleBalancementDeg = 75;
    cloche(*doc.Calculs().Calcul(1)).CalCRC();
    ASSERT_TRUE(doc.Ecrire(chemin("e.TLM")));

    TFichPb relu;
    bool ok = false, modif = true;
    relu.Lire(chemin("e.TLM"), ok, modif);
    ASSERT_TRUE(ok);
    ASSERT_EQ(relu.Calculs().NbCalculs(), 2);
    auto &c1 = cloche(*relu.Calculs().Calcul(0));
    EXPECT_EQ(c1.Repere, QString("bourdon"));
    // The calculation read back points to the TCalcul that owns it.
    EXPECT_EQ(c1.Calcul_, relu.Calculs().Calcul(0));
    EXPECT_DOUBLE_EQ(c1.Data.ZAxeRot, 0.96);
    EXPECT_EQ(c1.Data.GeomExt.size(), ClocheExemple().GeomExt.size());
    EXPECT_DOUBLE_EQ(cloche(*relu.Calculs().Calcul(1)).Data.AngleBalancementDeg, 75);
    // The title is the mark "petite", not the table name "C2".
    EXPECT_EQ(relu.Calculs().Calcul(1)->TitreCalcul(), QString("petite"));
    EXPECT_EQ(relu.Calculs().Calcul(0)->EtatCalcul(), 0);
    // Reading alone leaves the document unmodified.
    EXPECT_FALSE(relu.DU.Modified());

    ASSERT_TRUE(relu.Ecrire(chemin("f.TLM")));
    // Writing what was read gives the very same bytes.
    EXPECT_EQ(lire("f.TLM"), lire("e.TLM"));
}

TEST_F(DocumentCloche, ModifieEtCopie)
{
    TFichPb doc;
    doc.AddCalcul(calculExemple("C1", "a"));
    // Clears the actions recorded so far, so adding the calculation does not count as a change.
    doc.DU.ClearActions();
    EXPECT_FALSE(doc.DU.Modified());
    auto &da = cloche(*doc.Calculs().Calcul(0));
    // 0.963 writes as "0.963", a text whose CRC differs from that of "0.96", so the document reads
    // as modified.
    da.Data.ZAxeRot = 0.963; // its third decimal is saved too
    da.CalCRC();
    EXPECT_TRUE(doc.DU.Modified());
    da.Data.ZAxeRot = 0.96; // back as it was saved
    da.CalCRC();
    EXPECT_FALSE(doc.DU.Modified());
    da.Data.ZAxeRot = 1.0;
    da.CalCRC();
    EXPECT_TRUE(doc.DU.Modified());

    TCalcul copie;
    // The copy takes the source's name with "(2)" added: "C1" becomes "C1(2)".
    copie.Assign(*doc.Calculs().Calcul(0));
    EXPECT_EQ(copie.nomtab, QString("C1(2)"));
    EXPECT_DOUBLE_EQ(cloche(copie).Data.ZAxeRot, 1.0);
    EXPECT_TRUE(copie.DU().Modified()) << "the copy has its source's modified state";
}

// A calculation whose line of inputs was damaged in the file (a French
// comma, a number too many) is read as far as it reads, and the user is
// told which calculation and which value; the others read as written.
TEST_F(DocumentCloche, EntreesEndommageesSignalees)
{
    TFichPb modele;
    modele.AddCalcul(calculExemple("C1", "bourdon"));
    modele.AddCalcul(calculExemple("C2", "petite"));
    // Both calculations hold the same inputs, so their line appears twice and lastIndexOf finds
    // the one belonging to C2.
    const QString sain = modele.SaveToString(false);
    const QString entrees = "0.96 150.00 1.05 40.00 8600.00 90.00";
    ASSERT_EQ(sain.count(entrees), 2);
    const qsizetype second = sain.lastIndexOf(entrees);
    const struct
    {
        const char *nom;
        const char *ligne;
        const char *defaut;
        double masseJoug;
    } cas[] = {
        {"virgule", "0.96 150,00 1.05 40.00 8600.00 90.00", "la masse du joug « 150,00 » n'est pas un nombre", 0},
        {"nombre en trop", "0.96 150.00 1.05 40.00 8600.00 90.00 3.00", "la ligne des six valeurs en compte 7", 150},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        QString abime = sain;
        abime.replace(second, entrees.size(), QString::fromUtf8(c.ligne));
        // A header with no comment, then the text turned to the file's encoding, as a written file
        // holds it.
        ecrire("abime.TLM", "TFileHeader V1.00 030504 01234kdwvasq43210\r\n\r\n" + TexteVersAnsi(abime));
        TFichPb relu;
        bool ok = false, modif = false;
        relu.Lire(chemin("abime.TLM"), ok, modif);
        ASSERT_TRUE(ok);
        ASSERT_EQ(relu.Calculs().NbCalculs(), 2);
        EXPECT_EQ(relu.Avertissements(),
                  QStringList{QStringLiteral("le fichier est endommagé : le calcul n° 2 « C2 » : ") +
                              QString::fromUtf8(c.defaut) +
                              QStringLiteral(", ses données peuvent être fausses ; son texte est gardé tel quel tant "
                                             "que le calcul n'est pas modifié")});
        EXPECT_EQ(cloche(*relu.Calculs().Calcul(0)).Data.MasseJoug, 150.0);
        // With the comma the second value does not read and stays 0; with a seventh number all six
        // read, so 150.
        EXPECT_EQ(cloche(*relu.Calculs().Calcul(1)).Data.MasseJoug, c.masseJoug);
        EXPECT_EQ(cloche(*relu.Calculs().Calcul(1)).Data.AngleBalancementDeg, 90.0);
        // Saved, the damaged line stays as it stood until the calculation is edited.
        EXPECT_EQ(relu.SaveToString(false), abime);
        auto &d = cloche(*relu.Calculs().Calcul(1));
        d.Data.MasseJoug = 155;
        // Taking the CRC after the edit makes the calculation modified, so its line is rebuilt
        // from the values.
        d.CalCRC();
        EXPECT_TRUE(relu.SaveToString(false).contains("0.96 155.00 1.05 40.00 8600.00 90.00"));
    }
}

TEST_F(DocumentCloche, DocumentsAbimesLusSansArret)
{
    TFichPb modele;
    modele.MemoFich = "m";
    for (int i = 0; i < 3; ++i)
        modele.AddCalcul(calculExemple(QString("C%1").arg(i), "r"));
    const QByteArray base =
        "TFileHeader V1.00 030504 01234kdwvasq43210\r\n\r\n" + TexteVersAnsi(modele.SaveToString(false));
    // A fixed seed gives the same 1000 trials on every run, so a failing trial number can be
    // reproduced.
    std::mt19937 alea(7);
    // Returns 0 to n-1 by modulo; n is always at least 1 here, since octets.size() + 1 and the
    // constants are all positive.
    auto entier = [&](int n) { return static_cast<int>(alea() % static_cast<unsigned>(n)); };
    for (int essai = 0; essai < 1000; ++essai) {
        QByteArray octets = base;
        // Each trial makes 1 to 5 changes: removing up to 59 bytes, overwriting one byte, or
        // inserting a line end or a B tag.
        for (int m = entier(5) + 1; m > 0; --m) {
            const int p = entier(octets.size() + 1);
            switch (entier(3)) {
            case 0:
                octets.remove(p, entier(60));
                break;
            case 1:
                // p may equal the size, which is valid for remove and insert but not for writing a
                // byte.
                if (p < octets.size())
                    octets[p] = char(entier(256));
                break;
            default:
                octets.insert(p, entier(2) ? QByteArray("\r\n") : QByteArray("< d\xE9limstr B >\r\n"));
            }
        }
        TFichPb doc;
        QBuffer b(&octets);
        b.open(QIODevice::ReadOnly);
        // The trial passes if reading and saving throw nothing; what they produce is not checked.
        ASSERT_NO_THROW(doc.FH.LoadFromStream(b, nullptr)) << essai;
        ASSERT_NO_THROW(doc.SaveToString(false)) << essai;
    }
}
