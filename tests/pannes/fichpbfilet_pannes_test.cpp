// The file of a damaged document that cannot be kept before a save replaces
// it: nothing is written. A save that fails after keeping it leaves its copy
// to the next save, which makes no second one.
#include "common/dossiertemp.h"
#include "framework/documents/fichpb.h"
#include "framework/donneestest.h"
#include "pannes/pannes.h"
#include "utility/exception.h"
#include "utility/textes.h"

#include <QByteArrayList>
#include <QDir>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <cerrno>

namespace {

// A document with a value its data do not hold ("12,50" reads as 0).
const QByteArray Abime = "TFileHeader V1.00 030504 01234kdwvasq43210\r\n\r\n5_1\r\n< d\xE9limstr A >\r\n< d\xE9limstr "
                         "A >\r\n< d\xE9limstr A >\r\n< d\xE9limstr A >\r\n< d\xE9limstr A >\r\nC1\r\nR\r\n12,50\r\n< "
                         "d\xE9limstr B >\r\n< d\xE9limstr B >\r\n< d\xE9limstr A >\r\n";

class PannesFichierConserve : public DossierAPannes
{
protected:
    void SetUp() override
    {
        DossierAPannes::SetUp();
        if (IsSkipped())
            return;
        EnregistrerFabriqueDonnees([] { return std::make_unique<DonneesChiffreesAdaptees>(); });
        ecrire("a.TLM", Abime);
        bool ok = false, modif = false;
        doc.Lire(chemin("a.TLM"), ok, modif);
        ASSERT_TRUE(ok);
        ASSERT_EQ(doc.Filet().LignesEnRisque().size(), 1);
        // The calculation edited: a save would lose that line.
        auto &d = static_cast<DonneesChiffreesAdaptees &>(doc.Calculs().Calcul(0)->DAP()).Donnees();
        d.valeur = "13.00";
        d.CalCRC();
    }
    void TearDown() override { EnregistrerFabriqueDonnees(nullptr); }

    // The save's failure, as the manager shows it; empty when it succeeded.
    QString enregistrer(QString *avertissement = nullptr)
    {
        try {
            doc.Ecrire(chemin("a.TLM"), false, chemin("a.TLM.bak"), avertissement);
        } catch (const Exception &e) {
            return e.Message();
        }
        return {};
    }

    TFichPb doc;
};

} // namespace

TEST_F(PannesFichierConserve, SansCopieRienNEstRemplace)
{
    {
        const Panne panne(UnePanne("write", 1, ENOSPC), chemin(".a.original.TLM"));
        const QString echec = enregistrer();
        EXPECT_TRUE(echec.startsWith("le document n'est pas enregistré : des lignes du fichier " + chemin("a.TLM") +
                                     " manqueraient au document enregistré, et ce fichier n'a pu être conservé tel "
                                     "qu'il est avant d'être remplacé :\r\n"))
            << echec.toStdString();
        EXPECT_TRUE(echec.contains(TexteErreurFichier(ENOSPC))) << echec.toStdString();
    }
    EXPECT_EQ(lire("a.TLM"), Abime);
    EXPECT_EQ(fichiers(), QStringList{"a.TLM"});
    EXPECT_TRUE(doc.DU.Modified());
    EXPECT_EQ(doc.Filet().LignesEnRisque().size(), 1);

    QString avertissement;
    EXPECT_EQ(enregistrer(&avertissement), QString());
    EXPECT_EQ(lire("a.original.TLM"), Abime);
    EXPECT_TRUE(avertissement.contains(chemin("a.original.TLM")));
    EXPECT_FALSE(doc.DU.Modified());
}

TEST_F(PannesFichierConserve, UnEnregistrementRateApresLaCopieLaLaisseAuSuivant)
{
    {
        const Panne panne(UnePanne("open", 1, ENOSPC), chemin(".a.TLM.enreg"));
        EXPECT_FALSE(enregistrer().isEmpty());
    }
    EXPECT_EQ(lire("a.TLM"), Abime);
    EXPECT_EQ(lire("a.original.TLM"), Abime);
    EXPECT_TRUE(doc.DU.Modified());
    EXPECT_EQ(doc.Filet().LignesEnRisque().size(), 1);

    QString avertissement;
    EXPECT_EQ(enregistrer(&avertissement), QString());
    EXPECT_TRUE(avertissement.contains(chemin("a.original.TLM"))) << avertissement.toStdString();
    EXPECT_EQ(fichiers(), QStringList({"a.TLM", "a.TLM.bak", "a.original.TLM"}));
    EXPECT_EQ(lire("a.TLM.bak"), Abime);
    EXPECT_TRUE(doc.Filet().LignesEnRisque().isEmpty());
}

namespace {

// The temporary names the kept file was written under, hidden beside it.
QStringList temporairesDuConserve(const QStringList &fichiers)
{
    return fichiers.filter(QRegularExpression(QStringLiteral("^\\.a\\.original\\.TLM\\.enreg-[0-9a-z]+\\.tmp$")));
}

// The first n removals fail with erreur.
QByteArray Effacements(int n, int erreur)
{
    QByteArrayList pannes;
    for (int i = 1; i <= n; ++i)
        pannes << UnePanne("unlink", i, erreur);
    return pannes.join(';');
}

struct CasEffacement
{
    const char *nom;
    QByteArray pannes; // the removals of the kept file's temporary name that fail
    bool dit;          // the save's message says a removal failed
};

void PrintTo(const CasEffacement &c, std::ostream *os)
{
    *os << c.nom;
}

class EffacementDuTemporaire : public PannesFichierConserve, public ::testing::WithParamInterface<CasEffacement>
{
};

} // namespace

// The temporary name the kept file was written under cannot be removed at
// once: it is removed all the same (an interrupted removal made again, a
// failed one tried again by the clean-up); while it cannot be, the save
// says so, and the next save removes it.
TEST_P(EffacementDuTemporaire, LeTemporaireDuFichierConserveNeRestePas)
{
    const CasEffacement &c = GetParam();
    QString avertissement;
    {
        const Panne panne(c.pannes, chemin(".a.original.TLM.enreg"));
        EXPECT_EQ(enregistrer(&avertissement), QString());
    }
    EXPECT_EQ(lire("a.original.TLM"), Abime);
    const QStringList restes = temporairesDuConserve(fichiers());
    if (c.dit) {
        ASSERT_EQ(restes.size(), 1) << fichiers().join(' ').toStdString();
        EXPECT_TRUE(avertissement.contains(chemin(restes.first()))) << avertissement.toStdString();
        EXPECT_TRUE(avertissement.contains(TexteErreurFichier(EIO))) << avertissement.toStdString();
    } else {
        EXPECT_EQ(restes, QStringList()) << avertissement.toStdString();
        EXPECT_FALSE(avertissement.contains(QStringLiteral("temporaire"))) << avertissement.toStdString();
    }

    EXPECT_EQ(enregistrer(&avertissement), QString());
    EXPECT_EQ(fichiers(), QStringList({"a.TLM", "a.TLM.bak", "a.original.TLM"}));
    EXPECT_EQ(lire("a.original.TLM"), Abime);
}

INSTANTIATE_TEST_SUITE_P(Pannes, EffacementDuTemporaire,
                         ::testing::Values(CasEffacement{"UneFoisEIO", Effacements(1, EIO), false},
                                           CasEffacement{"UneFoisEINTR", Effacements(1, EINTR), false},
                                           CasEffacement{"SeptFoisEINTR", Effacements(7, EINTR), false},
                                           CasEffacement{"ChaqueFoisEIO", Effacements(7, EIO), true}),
                         [](const ::testing::TestParamInfo<CasEffacement> &i) { return std::string(i.param.nom); });
