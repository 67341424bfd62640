/*
 * Tests integer input in two ways: the free functions ValiderTexteEntier and MessageEntierRefuse,
 * and a TLongintEdit field in a live window. A table of texts and bounds drives ValiderTexteEntier
 * through a parameterised suite. The EditEntier fixture puts the field above a plain QLineEdit so
 * that the focus has somewhere to go when it leaves. It also routes every user message into a list
 * through DefinirAfficheurMessage and removes that route in TearDown, so a test can check exactly
 * what would have been shown.
 */
#include "framework/saisie/entieredit.h"

#include "common/nomcas.h"
#include "framework/impression.h"

#include "utility/systeme.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

struct CasEntier
{
    const char *texte;
    int32_t min, max;
    bool accepte;
    int32_t valeur;
    const char *reecrit;
};

class ValidationEntier : public ::testing::TestWithParam<CasEntier>
{
};

TEST_P(ValidationEntier, TexteEtLimites)
{
    const CasEntier &c = GetParam();
    int32_t v = -99;
    QString texte;
    // v starts at -99 so that an accepted case proves the value was written. On refusal, neither v
    // nor the rewritten text is checked.
    EXPECT_EQ(ValiderTexteEntier(QString::fromUtf8(c.texte), c.min, c.max, QStringLiteral("%d"), v, texte), c.accepte);
    if (c.accepte) {
        EXPECT_EQ(v, c.valeur);
        EXPECT_EQ(texte, QString::fromUtf8(c.reecrit));
    }
}

// With bounds 0 and 0 any integer passes, as "-123456" shows, and the empty text reads as 0. With
// bounds 1 and 10, both ends are accepted while 0 and 12 are refused.
INSTANTIATE_TEST_SUITE_P(Table, ValidationEntier,
                         ::testing::Values(
                             //       text        min  max  accepted value rewritten
                             CasEntier{"12", 1, 10, false, 0, ""},
                             CasEntier{" 7abc", 1, 10, true, 7, "7"}, // text after the number is ignored
                             CasEntier{"", 0, 0, true, 0, "0"}, CasEntier{"-123456", 0, 0, true, -123456, "-123456"},
                             CasEntier{"abc", 0, 0, false, 0, ""}, CasEntier{"10", 1, 10, true, 10, "10"},
                             CasEntier{"1", 1, 10, true, 1, "1"}, CasEntier{"0", 1, 10, false, 0, ""}),
                         [](const ::testing::TestParamInfo<CasEntier> &i) {
                             const CasEntier &c = i.param;
                             // The case name is built from the text, or "vide" when it is empty,
                             // followed by the bounds only when min < max. The 0..0 cases
                             // therefore carry no bounds in their names.
                             return NomCas(
                                 {*c.texte ? QString::fromUtf8(c.texte) : QStringLiteral("vide"),
                                  c.min < c.max ? QStringLiteral("entre %1 et %2").arg(c.min).arg(c.max) : QString()});
                         });

TEST(ValidationEntier, Message)
{
    EXPECT_EQ(MessageEntierRefuse(1, 10, QStringLiteral("%d")),
              QStringLiteral("valeur non entière ou hors limites (<1 ou >10)"));
    // The format also pads the bounds: "%3d" turns -5 into " -5" and 5 into "  5", which gives "<
    // -5" and ">  5".
    EXPECT_EQ(MessageEntierRefuse(-5, 5, QStringLiteral("%3d")),
              QStringLiteral("valeur non entière ou hors limites (< -5 ou >  5)"));
}

class EditEntier : public ::testing::Test
{
protected:
    QWidget forme;
    TLongintEdit *ed = nullptr;
    QLineEdit *suivant = nullptr;
    QStringList messages;

    void SetUp() override
    {
        auto *disposition = new QVBoxLayout(&forme);
        ed = new TLongintEdit(&forme);
        suivant = new QLineEdit(&forme);
        disposition->addWidget(ed);
        disposition->addWidget(suivant);
        forme.show();
        forme.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&forme));
        DefinirAfficheurMessage([this](const QString &m) { messages << m; });
    }

    void TearDown() override { DefinirAfficheurMessage({}); }
};

TEST_F(EditEntier, NeufMontreZero)
{
    EXPECT_EQ(ed->text(), QStringLiteral("0"));
    EXPECT_EQ(ed->Valeur(), 0);
}

TEST_F(EditEntier, SeulsLesChiffresEtLesSignesPassent)
{
    ed->setFocus();
    ed->selectAll();
    // The letter, the point and the blank are dropped as they are typed, while the digits and the
    // minus sign pass, so "-1a2. 3" becomes "-123".
    QTest::keyClicks(ed, QStringLiteral("-1a2. 3"));
    EXPECT_EQ(ed->text(), QStringLiteral("-123"));
    QTest::keyClick(ed, Qt::Key_Backspace); // an editing key, not a character
    EXPECT_EQ(ed->text(), QStringLiteral("-12"));
}

TEST_F(EditEntier, UnTexteRefuseGardeLeFocus)
{
    ed->SetValMin(1);
    ed->SetValMax(10);
    ed->setFocus();
    ed->selectAll();
    QTest::keyClicks(ed, QStringLiteral("12"));
    // 12 is above the maximum of 10. On leaving, the refusal message is shown once, the focus
    // comes back to the field and the text is kept for correction.
    suivant->setFocus();
    // The refusal and the return of the focus are checked only after this short wait.
    QTest::qWait(20);
    EXPECT_EQ(messages, QStringList{QStringLiteral("valeur non entière ou hors limites (<1 ou >10)")});
    EXPECT_TRUE(ed->hasFocus());
    EXPECT_EQ(ed->text(), QStringLiteral("12"));

    ed->selectAll();
    QTest::keyClicks(ed, QStringLiteral("7"));
    suivant->setFocus();
    QTest::qWait(20);
    // With 7 inside the bounds, the focus does leave and the value is taken.
    EXPECT_TRUE(suivant->hasFocus());
    EXPECT_EQ(ed->Valeur(), 7);
}

TEST_F(EditEntier, ValeurEcriteDansLesLimitesSeulement)
{
    ed->SetValMin(1);
    ed->SetValMax(10);
    ed->SetChnFrmt(QStringLiteral("%3d"));
    ed->SetValeur(4);
    EXPECT_EQ(ed->text(), QStringLiteral("  4"));
    // 11 is out of bounds, so SetValeur writes nothing and the field keeps "  4".
    ed->SetValeur(11);
    EXPECT_EQ(ed->text(), QStringLiteral("  4"));
    EXPECT_TRUE(ed->CheckOK());
    // setText goes around SetValeur. CheckOK then refuses 99, and it does so without adding a
    // message.
    ed->setText(QStringLiteral("99"));
    EXPECT_FALSE(ed->CheckOK());
    EXPECT_TRUE(messages.isEmpty());
    ed->SetMsgErreur(false);
    EXPECT_EQ(ed->Valeur(), 4); // refused: the value stays
    EXPECT_TRUE(messages.isEmpty());
}
