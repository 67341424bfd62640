// When the panel records an edit: once, whatever moves of the focus and
// commands come before the display that follows.
#include "formeliee.h"

// Recorded, then the focus moves and commands come before the display that
// follows: still one step, and nothing is waiting any more.
TEST_F(FormeLiee, UneSaisieNEstEnregistreeQuUneFois)
{
    ObjetTest *a = Objet(QStringLiteral("A"), 1, QStringLiteral("x"));
    Selectionner({a});
    MmProfil->setFocus();
    QTest::keyClicks(MmProfil, QStringLiteral("yz"));
    EXPECT_TRUE(DC->EnregistrerChangements());
    EXPECT_TRUE(DC->EnregistrerChangements());
    GEdRepere->setFocus();
    autre->setFocus();
    EXPECT_TRUE(EnregistrerTousChangements());
    EXPECT_EQ(DC->NomsUR(modeUndo), QStringList{QStringLiteral("Edit.Joints")});
    EXPECT_FALSE(DC->ChangementEnAttente());
    EXPECT_EQ(a->profil, QStringLiteral("yzx"));

    // Typed again before the display: a second step, from the recorded text.
    MmProfil->setFocus();
    QTest::keyClicks(MmProfil, QStringLiteral("w"));
    EXPECT_TRUE(DC->ChangementEnAttente());
    Quitter();
    ASSERT_EQ(DC->Piles().Pile(modeUndo).size(), 2);
    EXPECT_EQ(ValeursDe(DC->Piles().Pile(modeUndo).first(), MmProfil->Relais())->valeurs,
              QStringList{QStringLiteral("yzx")});
}
