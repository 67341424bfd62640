// When the panel records an edit: once, into the objects the form shows, and
// with a word at every refusal a command meets.
#include "framework/formeliee.h"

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

// The selection moves on and its display is still to come: what the controls
// hold goes into the object they show, never into the newly selected one.
TEST_F(FormeLiee, LaRelectureVaAuxObjetsAffiches)
{
    ObjetTest *a = Objet(QStringLiteral("A"), 1);
    ObjetTest *b = Objet(QStringLiteral("B"), 2);
    Selectionner({a});
    Saisir(GEdMasse, QStringLiteral("5"));
    onglets.sel = {b};
    Quitter();
    EXPECT_DOUBLE_EQ(a->masse, 5.0);
    EXPECT_EQ(b->repere, QStringLiteral("B"));
    EXPECT_DOUBLE_EQ(b->masse, 2.0);
    ASSERT_EQ(DC->Piles().Pile(modeUndo).size(), 1);
    EXPECT_EQ(DC->Piles().Pile(modeUndo).first().objets, QList<uint64_t>{a->Identite()});
    // Displayed, the new selection is what the controls read back into.
    Attendre();
    EXPECT_EQ(Affiche(GEdRepere), QStringLiteral("B"));
    Saisir(GEdMasse, QStringLiteral("7"));
    Quitter();
    EXPECT_DOUBLE_EQ(b->masse, 7.0);
    EXPECT_DOUBLE_EQ(a->masse, 5.0);
}

// A command refused tells why each time; the focus moves around it add no
// second word for the same refusal.
TEST_F(FormeLiee, ChaqueRefusDUneCommandeLeDit)
{
    ObjetTest *a = Objet(QStringLiteral("A"), 1);
    Selectionner({a});
    GEdMasse->setFocus();
    QTest::keyClicks(GEdMasse, QStringLiteral("1.2.3"));
    for (int fois = 1; fois <= 3; ++fois) {
        EXPECT_FALSE(EnregistrerTousChangements());
        Attendre();
        ASSERT_EQ(messages.size(), fois);
        EXPECT_TRUE(messages.last().contains(QStringLiteral("« 1.2.3 »")));
    }
    // Another text; a focus move and a command in one go: one message, and
    // the moves that follow add none.
    Saisir(GEdMasse, QStringLiteral("4.5.6"));
    autre->setFocus();
    EXPECT_FALSE(EnregistrerTousChangements());
    Attendre();
    ASSERT_EQ(messages.size(), 4);
    EXPECT_TRUE(messages.last().contains(QStringLiteral("« 4.5.6 »")));
    GEdRepere->setFocus();
    Quitter();
    EXPECT_EQ(messages.size(), 4);
    EXPECT_DOUBLE_EQ(a->masse, 1.0);
    EXPECT_FALSE(DC->CanUndo());
    EXPECT_TRUE(DC->ChangementEnAttente());
}
