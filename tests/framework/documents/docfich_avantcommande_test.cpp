// Before a command leaves or saves the open document, the window is asked to
// record what is being typed: the question then sees that edit, and a
// refusal stops the command before anything happens.
#include "framework/documents/docfich.h"

#include "framework/docfichfactice.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct CasCommande
{
    const char *nom;
    std::function<bool(TDocFich &df, const QString &autre)> executer;
    bool question; // the save question comes after the recording
};

class AvantCommande : public GestionnaireDocuments, public ::testing::WithParamInterface<CasCommande>
{
protected:
    void SetUp() override
    {
        GestionnaireDocuments::SetUp();
        ecrire(QStringLiteral("b.TLM"), "b");
        ASSERT_TRUE(df.Ouvrir(chemin(QStringLiteral("b.TLM"))));
        ouvrir(QStringLiteral("a.TLM"), "v1");
        journal.clear();
    }

    int appels = 0;
};

void PrintTo(const CasCommande &c, std::ostream *os)
{
    *os << c.nom;
}

} // namespace

// The edit being typed reaches the document first: the question is asked
// about it, and Yes saves it.
TEST_P(AvantCommande, LaSaisieEnCoursEstEnregistreeDAbord)
{
    df.OnAvantCommande = [this] {
        ++appels;
        editer(QStringLiteral("v2"));
        return true;
    };
    if (GetParam().question)
        reponsesOuiNonAnnuler = {TReponse::Oui};
    GetParam().executer(df, chemin(QStringLiteral("b.TLM")));
    EXPECT_EQ(appels, 1);
    EXPECT_EQ(lire(QStringLiteral("a.TLM")), "v2");
    EXPECT_EQ(questions.size(), GetParam().question ? 1 : 0);
}

// Refused (a text that does not read): no question, nothing written,
// nothing closed or opened.
TEST_P(AvantCommande, UnRefusArreteLaCommande)
{
    df.OnAvantCommande = [this] {
        ++appels;
        return false;
    };
    GetParam().executer(df, chemin(QStringLiteral("b.TLM")));
    EXPECT_EQ(appels, 1);
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_TRUE(journal.isEmpty()) << journal.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(df.PathFichier(), chemin(QStringLiteral("a.TLM")));
    EXPECT_EQ(lire(QStringLiteral("a.TLM")), "v1");
}

INSTANTIATE_TEST_SUITE_P(
    Commandes, AvantCommande,
    ::testing::Values(
        CasCommande{"Fermer", [](TDocFich &df, const QString &) { return df.Fermer(true); }, true},
        CasCommande{"Nouveau", [](TDocFich &df, const QString &) { return df.Nouveau(); }, true},
        CasCommande{"Ouvrir", [](TDocFich &df, const QString &autre) { return df.Ouvrir(autre); }, true},
        CasCommande{"Recent", [](TDocFich &df, const QString &autre) { return df.OuvrirRecent(autre); }, true},
        CasCommande{"Enregistrer", [](TDocFich &df, const QString &) { return df.Enregistrer(); }, false}),
    [](const ::testing::TestParamInfo<CasCommande> &i) { return std::string(i.param.nom); });

// Closing without the question, or with no document, asks nothing first.
TEST_F(GestionnaireDocuments, FermerSansQuestionNiDocumentNeDemandeRien)
{
    int appels = 0;
    df.OnAvantCommande = [&] {
        ++appels;
        return false;
    };
    ouvrir(QStringLiteral("a.TLM"), "v1");
    EXPECT_TRUE(df.Fermer(false));
    EXPECT_FALSE(df.DocActif());
    EXPECT_TRUE(df.Fermer(true));
    EXPECT_EQ(appels, 0);
}
