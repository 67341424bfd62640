// What the panel records whatever window the window system calls active. A
// command records the value being typed even when the form is not the active
// window (another window has the focus, or the window system, after a
// pop-up, left none active); a focus move within the form records whenever
// no modal window of the program stands over it, and a focus move into
// another window records nothing.
#include "framework/formeliee.h"

#include <QDialog>

namespace {

class FormeInactive : public FormeLiee
{
protected:
    void SetUp() override
    {
        FormeLiee::SetUp();
        a = Objet(QStringLiteral("A"), 1);
        Selectionner({a});
    }

    // Another window of the program takes the focus, as the help window
    // does.
    void activerAutreFenetre()
    {
        autreFenetre.resize(100, 50);
        autreFenetre.show();
        autreFenetre.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&autreFenetre));
        ASSERT_NE(QApplication::activeWindow(), &forme);
    }

    // The focus goes from one field of the form to another as the window
    // system reports it; on a desktop it may do so while no window, or
    // another one, is the active window.
    static void deplacerFocus(QWidget *de, QWidget *vers)
    {
        emit qApp->focusChanged(de, vers);
        Attendre();
    }

    ObjetTest *a = nullptr;
    QWidget autreFenetre;
};

// ---- Commands --------------------------------------------------------------

TEST_F(FormeInactive, UneCommandeEnregistreQuandUneAutreFenetreALeFocus)
{
    Saisir(GEdMasse, QStringLiteral("2"));
    activerAutreFenetre();
    EXPECT_EQ(a->masse, 1.0); // leaving for another window records nothing
    EXPECT_TRUE(EnregistrerTousChangements());
    EXPECT_EQ(a->masse, 2.0);
    EXPECT_EQ(DC->NomsUR(modeUndo), QStringList{QStringLiteral("Masse_joug")});
    EXPECT_EQ(changements, 1);
}

TEST_F(FormeInactive, UneCommandeRefuseUnTexteIllisibleQuandUneAutreFenetreALeFocus)
{
    Saisir(GEdMasse, QStringLiteral("1.2.3"));
    activerAutreFenetre();
    EXPECT_FALSE(EnregistrerTousChangements());
    Attendre();
    EXPECT_EQ(a->masse, 1.0);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().contains(QStringLiteral("« 1.2.3 » n'est pas une valeur correcte")));
}

TEST_F(FormeInactive, UneCommandeEnregistrePendantUnDialogueModal)
{
    Saisir(GEdMasse, QStringLiteral("2"));
    QDialog dialogue(&forme);
    dialogue.setModal(true);
    dialogue.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &dialogue);
    EXPECT_TRUE(EnregistrerTousChangements());
    EXPECT_EQ(a->masse, 2.0);
}

// ---- Focus moves -----------------------------------------------------------

enum class Modale
{
    Aucune,
    UnDialogue, // a modal dialog of the program is open
    LaFormeMeme // the form's window is itself the modal one
};

struct CasFocus
{
    const char *nom;
    bool autreFenetreActive; // another window is the active one
    Modale modale;
    bool enregistre;
};

void PrintTo(const CasFocus &c, std::ostream *os)
{
    *os << c.nom;
}

class FocusDansLaForme : public FormeInactive, public ::testing::WithParamInterface<CasFocus>
{
};

TEST_P(FocusDansLaForme, EnregistreSaufSousUneFenetreModale)
{
    const CasFocus &c = GetParam();
    Saisir(GEdMasse, QStringLiteral("2"));
    if (c.autreFenetreActive)
        activerAutreFenetre();
    QDialog dialogue(&forme);
    if (c.modale == Modale::UnDialogue) {
        dialogue.setModal(true);
        dialogue.show();
    } else if (c.modale == Modale::LaFormeMeme) {
        forme.hide();
        forme.setWindowModality(Qt::ApplicationModal);
        forme.show();
        ASSERT_EQ(QApplication::activeModalWidget(), &forme);
    }
    deplacerFocus(GEdMasse, autre);
    EXPECT_EQ(a->masse, c.enregistre ? 2.0 : 1.0);
    EXPECT_EQ(DC->CanUndo(), c.enregistre);
}

INSTANTIATE_TEST_SUITE_P(FormeInactive, FocusDansLaForme,
                         ::testing::Values(CasFocus{"FormeActive", false, Modale::Aucune, true},
                                           CasFocus{"AutreFenetreActive", true, Modale::Aucune, true},
                                           CasFocus{"DialogueModalOuvert", false, Modale::UnDialogue, false},
                                           CasFocus{"AutreFenetreEtDialogueModal", true, Modale::UnDialogue, false},
                                           CasFocus{"LaFormeEstLaFenetreModale", true, Modale::LaFormeMeme, true}),
                         [](const ::testing::TestParamInfo<CasFocus> &i) { return std::string(i.param.nom); });

// The focus that goes into another window, modal or not, records nothing;
// back in the form, the next move does.
TEST_F(FormeInactive, UnFocusQuiQuitteLaFormeNEnregistreRien)
{
    Saisir(GEdMasse, QStringLiteral("2"));
    auto *champ = new QLineEdit(&autreFenetre);
    deplacerFocus(GEdMasse, champ);
    deplacerFocus(GEdMasse, nullptr);
    EXPECT_EQ(a->masse, 1.0);
    deplacerFocus(champ, GEdMasse);
    deplacerFocus(GEdMasse, autre);
    EXPECT_EQ(a->masse, 2.0);
}

} // namespace
