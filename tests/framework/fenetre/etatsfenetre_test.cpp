/*
 * Checks the pure functions that turn a few facts about the window into its title, its command
 * states, the panel to show and the tab-menu states, without building a window. The tab-menu
 * checks come from a table: each CasMenuOnglets row gives the inputs of EtatsOnglets and the ten
 * flags it should return, and its situation text, passed through NomCas, names the generated test.
 */
#include "framework/fenetre/etatsfenetre.h"

#include "common/nomcas.h"
#include "framework/impression.h"

#include <gtest/gtest.h>

TEST(TitreFenetre, AvecEtSansDocument)
{
    // Without a document the path is ignored and the title ends in "(rien en cours)"; with one,
    // the title ends in the path.
    EXPECT_EQ(TitreFenetre(QStringLiteral("Talmir"), false, QStringLiteral("/x/a.TLM")),
              QStringLiteral("Talmir : (rien en cours)"));
    EXPECT_EQ(TitreFenetre(QStringLiteral("Talmir"), true, QStringLiteral("/calculs/Talmir01.TLM")),
              QStringLiteral("Talmir : /calculs/Talmir01.TLM"));
}

TEST(EtatsSelonDocument, SansDocumentAvecEtSansModification)
{
    const auto sans = EtatsSelonDocument(false, true);
    // A value-initialised EtatsCommandes is the all-off state, so without a document even a true
    // modified flag enables nothing.
    EXPECT_EQ(sans, EtatsCommandes{});
    const auto intact = EtatsSelonDocument(true, false);
    // Save is the only command that waits for a modification.
    EXPECT_FALSE(intact.enregistrer);
    EXPECT_TRUE(intact.enregistrerSous && intact.fermer && intact.proprietes && intact.calcul && intact.onglets);
    const auto modifie = EtatsSelonDocument(true, true);
    EXPECT_TRUE(modifie.enregistrer);
    // Undo and redo go through the panel's buttons, never the Edit menu.
    for (const auto &e : {sans, intact, modifie})
        EXPECT_FALSE(e.defaire || e.refaire);
}

TEST(PanneauSelonSelection, AucunMemoOuDonnees)
{
    // -1 means nothing is selected and index 0 is the memo page; higher indexes, 1 and 7 here,
    // both give the data panel.
    EXPECT_EQ(PanneauSelonSelection(-1), Panneau::Aucun);
    EXPECT_EQ(PanneauSelonSelection(0), Panneau::Memo);
    EXPECT_EQ(PanneauSelonSelection(1), Panneau::Donnees);
    EXPECT_EQ(PanneauSelonSelection(7), Panneau::Donnees);
}

struct CasMenuOnglets
{
    const char *situation;
    int premier, nombre;
    bool aColler;
    // couper copier collerAvant collerEnFin dupliquer supprimer ajouter inserer renommer defaut
    EtatsMenuOnglets attendu;
};

class MenuOnglets : public ::testing::TestWithParam<CasMenuOnglets>
{
};

TEST_P(MenuOnglets, CommandesOffertes)
{
    const auto &c = GetParam();
    EXPECT_EQ(EtatsOnglets(c.premier, c.nombre, c.aColler), c.attendu) << c.situation;
}

// In every row ajouter is on. A selection that starts at index 0 offers only ajouter, pasting or
// not. A single calculation adds inserer, renommer and defaut, and the two paste entries follow
// aColler, so "un calcul, à coller" (2, 1, true) turns all ten flags on.
INSTANTIATE_TEST_SUITE_P(
    Selections, MenuOnglets,
    ::testing::Values(CasMenuOnglets{"rien", -1, 0, false, {0, 0, 0, 0, 0, 0, 1, 0, 0, 0}},
                      CasMenuOnglets{"mémo seul", 0, 1, false, {0, 0, 0, 0, 0, 0, 1, 0, 0, 0}},
                      CasMenuOnglets{"mémo seul, à coller", 0, 1, true, {0, 0, 0, 0, 0, 0, 1, 0, 0, 0}},
                      CasMenuOnglets{"mémo et calculs", 0, 3, true, {0, 0, 0, 0, 0, 0, 1, 0, 0, 0}},
                      CasMenuOnglets{"un calcul", 2, 1, false, {1, 1, 0, 0, 1, 1, 1, 1, 1, 1}},
                      CasMenuOnglets{"un calcul, à coller", 2, 1, true, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
                      CasMenuOnglets{"deux calculs", 1, 2, false, {1, 1, 0, 0, 1, 1, 1, 0, 0, 0}},
                      CasMenuOnglets{"deux calculs, à coller", 1, 2, true, {1, 1, 1, 1, 1, 1, 1, 0, 0, 0}}),
    [](const ::testing::TestParamInfo<CasMenuOnglets> &i) { return NomCas(i.param.situation); });
