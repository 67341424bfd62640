/*
 * Tests TGenEdit as a typed field: the characters it lets through, its background colour for each
 * state of its text, the reformatting done when the focus leaves, its bounds hint, and the
 * expression pop-up TFMiniInput that opens when "=" is typed. The EditTypee fixture sets up a
 * window with the edit, typed as a double and named GEdMasse, and a plain line edit below it.
 * Saisir replaces the whole text by typing, and Quitter moves the focus to the second field, which
 * is what ends an edit. The pop-up opens inside the keyClicks call that types "=", so
 * QuandMiniInput must be armed first and then acts on the pop-up from a timer. Some tests save
 * pictures under TALMIR_TEST_OUT to be looked at.
 */
#include "framework/saisie/genedit.h"
#include "framework/saisie/miniinput.h"

#include "framework/impression.h"

#include "utility/systeme.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Acts on the expression pop-up as soon as it shows (bounded: about two seconds).
void QuandMiniInput(std::function<void(TFMiniInput *)> action)
{
    // The timer polls every 10 ms. It stops and deletes itself as soon as the pop-up is found, or
    // after 200 tries, which is the two-second bound.
    auto *minuterie = new QTimer;
    // The try count is shared so that it survives from one timeout to the next inside the copied
    // lambda.
    auto essais = std::make_shared<int>(0);
    QObject::connect(minuterie, &QTimer::timeout, [=] {
        if (auto *f = qobject_cast<TFMiniInput *>(QApplication::activeModalWidget())) {
            minuterie->stop();
            minuterie->deleteLater();
            action(f);
        } else if (++*essais > 200) {
            minuterie->stop();
            minuterie->deleteLater();
        }
    });
    minuterie->start(10);
}

QString TexteAffiche(const QLineEdit &e)
{
    return e.text();
}

// A window with a typed edit and a second field to move the focus to.
class EditTypee : public ::testing::Test
{
protected:
    QWidget forme;
    TGenEdit *ed = nullptr;
    QLineEdit *suivant = nullptr;
    QStringList messages;

    void SetUp() override
    {
        auto *disposition = new QVBoxLayout(&forme);
        ed = new TGenEdit(&forme);
        ed->setObjectName(QStringLiteral("GEdMasse"));
        suivant = new QLineEdit(&forme);
        disposition->addWidget(ed);
        disposition->addWidget(suivant);
        ed->SetGE_TypeVal(TTypeVal::_double);
        forme.show();
        forme.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&forme));
        DefinirAfficheurMessage([this](const QString &m) { messages << m; });
    }

    void TearDown() override { DefinirAfficheurMessage({}); }

    void Saisir(const QString &texte)
    {
        ed->setFocus();
        ed->selectAll();
        QTest::keyClicks(ed, texte);
    }

    void Quitter() { suivant->setFocus(); }
};

} // namespace

TEST_F(EditTypee, LesCaracteresSontFiltres)
{
    // The comma is the decimal point; the blank and the letter are refused.
    Saisir(QStringLiteral("1,5 e-3a"));
    // The comma becomes a point and the e an upper-case E, while the blank and the "a" are
    // dropped.
    EXPECT_EQ(TexteAffiche(*ed), QStringLiteral("1.5E-3"));
}

TEST_F(EditTypee, LaVirguleDUnReelEstSonPointMaisPasCelleDUnEntier)
{
    Saisir(QStringLiteral("1,05"));
    Quitter();
    EXPECT_DOUBLE_EQ(ed->ValeurD(), 1.05);
    // An integer has no decimals: its comma stays refused, as before.
    ed->SetGE_TypeVal(TTypeVal::_integer);
    Saisir(QStringLiteral("1,5"));
    EXPECT_EQ(TexteAffiche(*ed), QStringLiteral("15"));
}

TEST_F(EditTypee, LaCouleurSuitLeTexteTelQuIlEst)
{
    ed->SetGE_ValMin(QStringLiteral("0"));
    ed->setFocus();
    struct
    {
        const char *touche;
        QColor couleur;
    } etapes[] = {
        {"1", TCustomGenEdit::ColorChanging}, // valid and changed by the user
        {"E", QColor(0xFF, 0, 0)},            // "1E" does not read
        {"2", TCustomGenEdit::ColorChanging},
        {"-", QColor(0xFF, 0, 0)},
    };
    for (const auto &e : etapes) {
        SCOPED_TRACE(e.touche);
        QTest::keyClicks(ed, QString::fromUtf8(e.touche));
        EXPECT_EQ(ed->CouleurFond(), e.couleur);
    }
    // -1 reads as a number, but it is below the minimum of 0 set above.
    ed->selectAll();
    QTest::keyClicks(ed, QStringLiteral("-1"));
    EXPECT_EQ(ed->CouleurFond(), QColor(0xFF, 0, 0)); // below the minimum
    EXPECT_FALSE(ed->ValOK());
}

TEST_F(EditTypee, QuitterReformateAvecLeMotif)
{
    struct
    {
        const char *frmt;
        const char *tape;
        const char *affiche;
        double valeur;
    } cas[] = {
        {"%.3f", "2.5", "2.500", 2.5},
        {"%.3f", "0.96", "0.960", 0.96},
        {"%.0f", "2.4", "2", 2.0}, // the re-formatted text is read again
        {"", "1E3", "1000", 1000.0},
    };
    // For each format, one typing followed by leaving must reformat the text, emit Sortie exactly
    // once and restore the normal background. With "%.0f", 2.4 is shown as "2" and the value read
    // back is 2. With an empty format, 1E3 is shown as "1000".
    for (const auto &c : cas) {
        SCOPED_TRACE(c.tape);
        int sorties = 0;
        // The connection is dropped at the end of each round, so sorties counts only that case.
        const QMetaObject::Connection cx = QObject::connect(ed, &TCustomGenEdit::Sortie, [&] { ++sorties; });
        ed->SetGE_ChnFrmt(QString::fromUtf8(c.frmt));
        Saisir(QString::fromUtf8(c.tape));
        Quitter();
        QObject::disconnect(cx);
        EXPECT_EQ(TexteAffiche(*ed), QString::fromUtf8(c.affiche));
        EXPECT_DOUBLE_EQ(ed->ValeurD(), c.valeur);
        EXPECT_EQ(sorties, 1);
        EXPECT_EQ(ed->CouleurFond(), QApplication::palette(ed).color(QPalette::Base));
    }
}

// Text that does not read is neither reformatted nor reported: it stays as typed with the error
// colour, and Sortie is not emitted.
TEST_F(EditTypee, UnTexteIllisibleResteTelQuelEnCouleurDErreur)
{
    ed->SetGE_ChnFrmt(QStringLiteral("%.3f"));
    Saisir(QStringLiteral("1.2.3"));
    int sorties = 0;
    QObject::connect(ed, &TCustomGenEdit::Sortie, [&] { ++sorties; });
    Quitter();
    EXPECT_EQ(TexteAffiche(*ed), QStringLiteral("1.2.3"));
    EXPECT_EQ(ed->CouleurFond(), QColor(0xFF, 0, 0));
    EXPECT_FALSE(ed->ValOK());
    EXPECT_EQ(sorties, 0);
}

TEST_F(EditTypee, UnChampDesactiveEstValide)
{
    // TypeText sets "x" without typing it. That text does not read as a double, so the field is
    // invalid.
    ed->TypeText(QStringLiteral("x"));
    EXPECT_FALSE(ed->ValOK());
    // Once disabled, the same text counts as valid and the normal background comes back.
    ed->setEnabled(false);
    EXPECT_TRUE(ed->ValOK());
    EXPECT_EQ(ed->CouleurFond(), QApplication::palette(ed).color(QPalette::Base));
}

TEST_F(EditTypee, LaBulleDesBornes)
{
    ed->SetGE_ValMin(QStringLiteral("0"));
    // The tooltip is the hint without its leading "\r" and its trailing "|". The missing maximum
    // is written "(rien)".
    EXPECT_EQ(ed->Hint(), QStringLiteral("\r0 < (valeur admise) < (rien)|"));
    EXPECT_EQ(ed->toolTip(), QStringLiteral("0 < (valeur admise) < (rien)"));
}

TEST_F(EditTypee, UneExpressionDonneLaValeur)
{
    ed->SetGE_ChnFrmt(QString());
    ed->setFocus();
    QString prerempli;
    // The action is armed before "=" is typed, because typing it opens the pop-up and blocks until
    // the pop-up closes. The first time, the pop-up opens empty.
    QuandMiniInput([&](TFMiniInput *f) {
        prerempli = f->Ed->text();
        QTest::keyClicks(f->Ed, QStringLiteral("100*0.8"));
        QTest::keyClick(f->Ed, Qt::Key_Return);
    });
    QTest::keyClicks(ed, QStringLiteral("="));
    EXPECT_EQ(prerempli, QString());
    EXPECT_EQ(TexteAffiche(*ed), QStringLiteral("80"));
    EXPECT_DOUBLE_EQ(ed->ValeurD(), 80.0);
    // The expression is kept and offered the next time "=" is typed.
    EXPECT_EQ(ed->CalculPrec(), QStringLiteral("100*0.8"));

    // The next "=" shows the previous expression; Escape changes nothing.
    QuandMiniInput([&](TFMiniInput *f) {
        prerempli = f->Ed->text();
        QTest::keyClicks(f->Ed, QStringLiteral("+1"));
        // Escape closes the pop-up without evaluating "100*0.8+1".
        QTest::keyClick(f->Ed, Qt::Key_Escape);
    });
    QTest::keyClicks(ed, QStringLiteral("="));
    EXPECT_EQ(prerempli, QStringLiteral("100*0.8"));
    EXPECT_EQ(TexteAffiche(*ed), QStringLiteral("80"));
    EXPECT_EQ(ed->CalculPrec(), QStringLiteral("100*0.8"));
}

TEST_F(EditTypee, UneExpressionInvalideLaisseLeChamp)
{
    ed->SetGE_ChnFrmt(QStringLiteral("%.3f"));
    ed->TypeText(QStringLiteral("0.960"));
    ed->setFocus();
    const char *expressions[] = {"100*/", "2,5", "'abc'"};
    // Each round clears the pop-up first, so that the previous expression, which is offered again,
    // does not join the new one.
    for (const char *e : expressions) {
        SCOPED_TRACE(e);
        QuandMiniInput([&](TFMiniInput *f) {
            f->Ed->clear();
            QTest::keyClicks(f->Ed, QString::fromUtf8(e));
            QTest::keyClick(f->Ed, Qt::Key_Return);
        });
        QTest::keyClicks(ed, QStringLiteral("="));
        // After each refusal, the text and the value are left as they were before "=".
        EXPECT_EQ(TexteAffiche(*ed), QStringLiteral("0.960"));
        EXPECT_DOUBLE_EQ(ed->ValeurD(), 0.96);
    }
    // Each refusal is told: the two texts that are no expression, and the
    // text where a number is needed.
    EXPECT_EQ(messages.size(), 3);
}

TEST_F(EditTypee, ExpressionDansUnEntier)
{
    ed->SetGE_TypeVal(TTypeVal::_integer);
    ed->setFocus();
    QuandMiniInput([&](TFMiniInput *f) {
        QTest::keyClicks(f->Ed, QStringLiteral("7*6"));
        QTest::keyClick(f->Ed, Qt::Key_Return);
    });
    QTest::keyClicks(ed, QStringLiteral("="));
    // 7*6 is evaluated and written as an integer, 42.
    EXPECT_EQ(TexteAffiche(*ed), QStringLiteral("42"));
    EXPECT_EQ(ed->ValeurI(), 42);
}

TEST_F(EditTypee, UnTexteNestPasFiltre)
{
    ed->SetGE_TypeVal(TTypeVal::_string);
    // With a string field, "=" and blanks are ordinary characters, and ValMin "x" does not refuse
    // "Cloche = 2".
    ed->SetGE_FltrUpLo(ulNeutre); // the case filter is not the kind's: it stays as the real edit left it
    ed->SetGE_ValMin(QStringLiteral("x"));
    Saisir(QStringLiteral("Cloche = 2"));
    EXPECT_EQ(TexteAffiche(*ed), QStringLiteral("Cloche = 2"));
    EXPECT_TRUE(ed->ValOK());
    ed->selectAll();
    QTest::keyClick(ed, Qt::Key_Backspace);
    EXPECT_FALSE(ed->ValOK()); // at least one character
}

TEST_F(EditTypee, RenduDesEtats)
{
    // Normal, changed by the user, error, disabled: one picture to look at.
    QWidget planche;
    auto *disposition = new QVBoxLayout(&planche);
    const struct
    {
        const char *legende;
        const char *texte;
        bool tape;
        bool actif;
    } etats[] = {
        {"normal", "0.960", false, true},
        {"modifié", "1.250", true, true},
        {"erreur", "1.2.3", true, true},
        {"désactivé", "8600", false, false},
    };
    std::vector<TGenEdit *> edits;
    for (const auto &e : etats) {
        auto *ligne = new QHBoxLayout;
        auto *legende = new QLabel(QString::fromUtf8(e.legende), &planche);
        legende->setMinimumWidth(80);
        auto *champ = new TGenEdit(&planche);
        champ->SetGE_TypeVal(TTypeVal::_double);
        champ->SetGE_ChnFrmt(QStringLiteral("%.3f"));
        ligne->addWidget(legende);
        ligne->addWidget(champ);
        disposition->addLayout(ligne);
        champ->TypeText(QString::fromUtf8(e.texte));
        // The text is set first, marked modified and then typed over, which puts "1.250" in the
        // changed colour and "1.2.3" in the error colour.
        if (e.tape) {
            champ->setModified(true);
            champ->selectAll();
            QTest::keyClicks(champ, QString::fromUtf8(e.texte));
        }
        champ->setEnabled(e.actif);
        edits.push_back(champ);
    }
    planche.resize(260, 140);
    planche.show();
    EXPECT_EQ(edits[1]->CouleurFond(), TCustomGenEdit::ColorChanging);
    EXPECT_EQ(edits[2]->CouleurFond(), QColor(0xFF, 0, 0));
    QDir().mkpath(QStringLiteral(TALMIR_TEST_OUT));
    EXPECT_TRUE(planche.grab().save(QStringLiteral(TALMIR_TEST_OUT "/genedit_etats.png")));
}

TEST(SaisieMini, RenduDeLaFenetre)
{
    TFMiniInput f;
    f.Ed->setText(QStringLiteral("2*PI"));
    // A fixed width keeps the saved picture the same size from run to run.
    f.Ed->setFixedWidth(104);
    f.show();
    QDir().mkpath(QStringLiteral(TALMIR_TEST_OUT));
    EXPECT_TRUE(f.grab().save(QStringLiteral(TALMIR_TEST_OUT "/miniinput.png")));
    // The pop-up's label asks for an expression.
    EXPECT_EQ(f.Label1->text(), QStringLiteral("expression ?"));
}
