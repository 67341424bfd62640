#include "framework/documents/lignecommande.h"

#include "common/dossiertemp.h"
#include "framework/impression.h"

#include <QDir>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <algorithm>

using LigneCommande = DossierTemp;

// "@" in a case stands for the test's temporary folder (paths with a blank
// and switch-shaped names that exist are made there).
TEST_F(LigneCommande, DocumentEtCommutateurs)
{
    ecrire("mon essai.TLM", "x");
    const QString d = dossier.path();
    const struct
    {
        QStringList params;
        QString fichier;
        QStringList paramsLC;
        int config;
    } cas[] = {
        // The document is not the first parameter: it is not opened.
        {{"/cfg:2", "@/mon essai.TLM"}, "", {"CFG=2"}, 2},
        // A switch without ":" has an empty value; a value that is no number gives 0.
        {{"@/mon essai.TLM", "/CFG:x", "/B"}, "@/mon essai.TLM", {"CFG=x", "B="}, 0},
        // An absolute path is not a switch, whether its file exists or not.
        {{"@/mon essai.TLM"}, "@/mon essai.TLM", {}, 0},
        {{"/nulle/part/absent.TLM"}, "/nulle/part/absent.TLM", {}, 0},
        {{"/B"}, "", {"B="}, 0},
        // Later documents are ignored; the path is cleaned.
        {{"@/x/../mon essai.TLM", "@/autre.TLM"}, "@/mon essai.TLM", {}, 0},
        {{"/cfg:-1"}, "", {"CFG=-1"}, -1},
        {{"/Cfg:"}, "", {"CFG="}, 0},
        {{"/cfg:12abc"}, "", {"CFG=12abc"}, 0},
        {{"/cfg:3", "/cfg:4"}, "", {"CFG=3", "CFG=4"}, 3},
        {{"/x:y:z"}, "", {"X=y:z"}, 0},
        // Not the shape of a switch: a name of letters only, nothing else.
        {{"/"}, "/", {}, 0},
        {{"/:2"}, "/:2", {}, 0},
        {{"/a1:2"}, "/a1:2", {}, 0},
        {{}, "", {}, 0},
    };
    for (const auto &c : cas) {
        QStringList params = c.params;
        params.replaceInStrings(QRegularExpression("^@"), d);
        const TLigneCommande lc = LireLigneCommande(params);
        EXPECT_EQ(lc.FichierAOuvrir, QString(c.fichier).replace(QRegularExpression("^@"), d))
            << params.join(" ").toStdString();
        EXPECT_EQ(lc.ParamsLC, c.paramsLC) << params.join(" ").toStdString();
        EXPECT_EQ(lc.Config, c.config) << params.join(" ").toStdString();
    }
}

TEST_F(LigneCommande, UnNomRelatifDevientUnCheminComplet)
{
    EXPECT_EQ(LireLigneCommande({"essai.TLM"}).FichierAOuvrir, QDir::currentPath() + "/essai.TLM");
}

TEST_F(LigneCommande, UnFichierExistantALaFormeDUnCommutateurEstUnDocument)
{
    // Any existing "/NAME" would do ("/tmp", "/usr"...).
    QString existant;
    for (const QString &nom : QDir("/").entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
        if (std::all_of(nom.begin(), nom.end(), [](QChar c) { return c.isLetter() && c.unicode() < 128; })) {
            existant = "/" + nom;
            break;
        }
    ASSERT_FALSE(existant.isEmpty());
    EXPECT_FALSE(EstUnCommutateur(existant));
    const TLigneCommande lc = LireLigneCommande({existant});
    EXPECT_EQ(lc.FichierAOuvrir, existant);
    EXPECT_TRUE(lc.ParamsLC.isEmpty());
}

TEST(ValeurCommutateur, LaPremiereValeurDuNom)
{
    QString v;
    EXPECT_TRUE(ValeurCommutateur({"B=", "CFG=2", "CFG=3"}, "cfg", v));
    EXPECT_EQ(v, "2");
    EXPECT_TRUE(ValeurCommutateur({"B="}, "B", v));
    EXPECT_EQ(v, "");
    EXPECT_FALSE(ValeurCommutateur({"BB=1"}, "B", v));
}
