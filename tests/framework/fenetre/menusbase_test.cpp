/*
 * Checks the menus and toolbar that CreerMenusBase and CreerBarreOutils build on a main window, as
 * the user sees them. The fixture builds the menus into a TMenusBase before each test. The tests
 * compare each menu's captions in order, and then go through a table of the file, edit and options
 * commands, checking for each its text, shortcut, tooltip, icon and enabled state. They also check
 * which commands the toolbar carries and that Alt+X reaches Quitter once the window is active.
 */
#include "framework/fenetre/menusbase.h"

#include "common/nomcas.h"
#include "framework/impression.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>

namespace {

class Menus : public ::testing::Test
{
protected:
    // Runs before every test, including each case of the parameterised Commandes suite, so each
    // test starts from freshly built menus.
    void SetUp() override { CreerMenusBase(&fenetre, fenetre.menuBar(), m); }

    // The captions of a menu's items in order, "-" for a separator.
    static QStringList textes(const QList<QAction *> &actions)
    {
        QStringList t;
        // Separators become "-", so the comparisons also check where each separator sits between
        // items.
        for (QAction *a : actions)
            t << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return t;
    }

    // The menus are built on this window's menu bar, which is why findChild on the window can
    // reach the actions by object name.
    QMainWindow fenetre;
    TMenusBase m;
};

} // namespace

TEST_F(Menus, OrdreDesMenusEtDeLeursElements)
{
    EXPECT_EQ(textes(fenetre.menuBar()->actions()),
              (QStringList{"&Fichiers", "&Edition", "&Calcul", "&Voir", "Langue", "&Aide"}));
    EXPECT_EQ(textes(m.MIfichiers->actions()),
              (QStringList{"&Nouveau", "&Récents", "&Ouvrir...", "&Enregistrer", "enregistrer &Sous...", "&Fermer", "-",
                           "&Quitter", "-", "Propriétés ..."}));
    EXPECT_EQ(textes(m.MiEdition->actions()), (QStringList{"&Défaire", "&Refaire"}));
    EXPECT_EQ(textes(m.MiVoir->actions()), (QStringList{"&Options..."}));
    EXPECT_EQ(textes(m.MiHelp->actions()),
              (QStringList{"&Index de l'aide", "Aide personnalisée", "-", "&A propos..."}));
    EXPECT_EQ(textes(m.PPmTab->actions()),
              (QStringList{"Couper", "Copier", "Coller avant", "Coller en fin", "Dupliquer en fin", "-", "Supprimer",
                           "Ajouter", "Insérer", "Renommer", "-", "Enregistrer l'onglet comme défaut"}));
}

struct CasCommande
{
    const char *nom;
    const char *texte;
    const char *raccourci;
    const char *conseil;
    bool image;
    bool actif;
};

class Commandes : public Menus, public ::testing::WithParamInterface<CasCommande>
{
};

TEST_P(Commandes, TexteRaccourciConseilImage)
{
    const CasCommande &c = GetParam();
    // The lookup goes by object name, so each table entry's nom must match the name CreerMenusBase
    // gives the action.
    auto *a = fenetre.findChild<QAction *>(QString::fromLatin1(c.nom));
    ASSERT_NE(a, nullptr) << c.nom;
    EXPECT_EQ(a->text(), QString::fromUtf8(c.texte));
    // An empty raccourci gives an empty QKeySequence, so those cases check that the action has no
    // shortcut.
    EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromLatin1(c.raccourci)));
    // An empty conseil skips the check, because Qt's toolTip falls back to the action's text when
    // none is set.
    if (*c.conseil) {
        EXPECT_EQ(a->toolTip(), QString::fromUtf8(c.conseil));
    }
    // Compares whether the action has an icon with the table's image flag. For example,
    // AcFichEnrSous and MiQuitter must have none.
    EXPECT_EQ(!a->icon().isNull(), c.image);
    EXPECT_EQ(a->isEnabled(), c.actif);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Commandes,
    ::testing::Values(CasCommande{"AcFichNv", "&Nouveau", "", "nouvel éditeur", true, true},
                      CasCommande{"AcFichOuv", "&Ouvrir...", "", "ouvrir un fichier", true, true},
                      CasCommande{"AcFichEnr", "&Enregistrer", "", "enregistrer", true, true},
                      CasCommande{"AcFichEnrSous", "enregistrer &Sous...", "", "", false, false},
                      CasCommande{"AcFichFerm", "&Fermer", "", "fermer la fenêtre", true, true},
                      CasCommande{"MiQuitter", "&Quitter", "Alt+X", "Quitter l'application", false, true},
                      CasCommande{"AcEditUndo", "&Défaire", "Alt+Backspace", "", true, false},
                      CasCommande{"AcEditRedo", "&Refaire", "", "", true, false},
                      CasCommande{"MIoptions", "&Options...", "", "paramétrages du logiciel", false, true}),
    [](const ::testing::TestParamInfo<CasCommande> &i) { return NomCas(i.param.nom); });

TEST_F(Menus, LaBarreDOutilsPorteLesQuatreCommandesDuFichier)
{
    QToolBar barre;
    CreerBarreOutils(&barre, m);
    // The five entries are New, Open, Save and Close, followed by a trailing separator.
    EXPECT_EQ(barre.actions().size(), 5);
    EXPECT_EQ(barre.actions().at(0), m.AcFichNv);
    EXPECT_EQ(barre.actions().at(1), m.AcFichOuv);
    EXPECT_EQ(barre.actions().at(2), m.AcFichEnr);
    EXPECT_EQ(barre.actions().at(3), m.AcFichFerm);
    EXPECT_TRUE(barre.actions().at(4)->isSeparator());
}

TEST_F(Menus, AltXDeclencheQuitter)
{
    // The spy counts triggered emissions, so firing the shortcut twice or not at all fails the
    // test.
    QSignalSpy quitter(m.MiQuitter, &QAction::triggered);
    fenetre.show();
    fenetre.activateWindow();
    // The shortcut is only dispatched to an active window, so the test stops here if the window
    // never gets focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenetre));
    QTest::keyClick(&fenetre, Qt::Key_X, Qt::AltModifier);
    EXPECT_EQ(quitter.count(), 1);
}
