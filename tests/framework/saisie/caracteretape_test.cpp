// The editing keys in every kind of field, sent as the window system sends
// them: Delete carries the text DEL ("\x7f") under X11 and Wayland, none
// offscreen; Backspace carries "\b". Each must edit whatever characters the
// field's filter refuses.
#include "common/nomcas.h"
#include "framework/saisie/caracteretape.h"
#include "framework/saisie/dcgenedit.h"
#include "framework/saisie/entieredit.h"
#include "framework/saisie/genedit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

TEST(CaractereTape, LesTouchesDEditionNeSontPasDesCaracteres)
{
    const struct
    {
        QString texte;
        bool tape;
    } cas[] = {
        {QStringLiteral("7"), true},     {QStringLiteral(" "), true},   {QStringLiteral("é"), true},
        {QStringLiteral("\x7f"), false}, {QStringLiteral("\b"), false}, {QStringLiteral("\r"), false},
        {QStringLiteral("\x1b"), false}, {QStringLiteral("\t"), false}, {QString(), false},
        {QStringLiteral("12"), false}, // a composed text is not one typed character
    };
    for (const auto &c : cas)
        EXPECT_EQ(CaractereTape(c.texte), c.tape) << c.texte.toStdString();
}

namespace {

struct CasTouche
{
    const char *champ; // which field: built by the fixture
    Qt::Key touche;
    const char *texteTouche;
    int curseur;
    const char *attendu;
};

void PrintTo(const CasTouche &c, std::ostream *os)
{
    *os << c.champ << " / " << (c.touche == Qt::Key_Delete ? "Suppr" : "Retour arrière") << " \""
        << QString::fromUtf8(c.texteTouche).toUtf8().toHex().toStdString() << "\"";
}

class ToucheEdition : public ::testing::TestWithParam<CasTouche>
{
protected:
    QWidget forme;

    // The field of the case, shown with "1.25" (or "125" in an integer
    // field), the focus on it.
    QLineEdit *creerChamp(const QString &nom)
    {
        auto *disposition = new QVBoxLayout(&forme);
        QLineEdit *champ = nullptr;
        QString texte = QStringLiteral("1.25");
        if (nom == QLatin1String("reel") || nom == QLatin1String("entier") || nom == QLatin1String("texte")) {
            auto *e = new TGenEdit(&forme);
            e->SetGE_TypeVal(nom == QLatin1String("reel")     ? TTypeVal::_double
                             : nom == QLatin1String("entier") ? TTypeVal::_integer
                                                              : TTypeVal::_string);
            if (nom == QLatin1String("entier"))
                texte = QStringLiteral("125");
            e->TypeText(texte);
            champ = e;
        } else if (nom == QLatin1String("lie")) {
            auto *e = new TdcGenEdit(&forme); // a numeric field of the bell form, not bound here
            e->SetGE_TypeVal(TTypeVal::_double);
            e->SetGE_FltrUpLo(ulUPcase);
            e->TCustomGenEdit::TypeText(texte);
            champ = e;
        } else {
            auto *e = new TLongintEdit(&forme);
            e->SetMsgErreur(false);
            texte = QStringLiteral("125");
            e->QLineEdit::setText(texte);
            champ = e;
        }
        disposition->addWidget(champ);
        forme.show();
        forme.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&forme));
        champ->setFocus();
        QApplication::processEvents();
        return champ;
    }
};

} // namespace

TEST_P(ToucheEdition, EfaceUnCaractere)
{
    const CasTouche &c = GetParam();
    QLineEdit *champ = creerChamp(QString::fromLatin1(c.champ));
    champ->deselect();
    champ->setCursorPosition(c.curseur);
    QKeyEvent appui(QEvent::KeyPress, c.touche, Qt::NoModifier, QString::fromUtf8(c.texteTouche));
    QApplication::sendEvent(champ, &appui);
    EXPECT_EQ(champ->QLineEdit::text(), QString::fromUtf8(c.attendu));
    if (auto *e = qobject_cast<TCustomGenEdit *>(champ)) {
        EXPECT_EQ(e->ReadText(), QString::fromUtf8(c.attendu)); // the kept text follows
    }
}

INSTANTIATE_TEST_SUITE_P(
    Champs, ToucheEdition,
    ::testing::Values(
        //        field    key              its text  cursor  left
        CasTouche{"reel", Qt::Key_Delete, "\x7f", 1, "125"}, // X11, Wayland
        CasTouche{"reel", Qt::Key_Delete, "", 1, "125"},     // offscreen, Windows
        CasTouche{"reel", Qt::Key_Backspace, "\b", 2, "125"}, CasTouche{"lie", Qt::Key_Delete, "\x7f", 0, ".25"},
        CasTouche{"lie", Qt::Key_Backspace, "\b", 4, "1.2"}, CasTouche{"entier", Qt::Key_Delete, "\x7f", 0, "25"},
        CasTouche{"texte", Qt::Key_Delete, "\x7f", 3, "1.2"}, CasTouche{"entierlong", Qt::Key_Delete, "\x7f", 1, "15"},
        CasTouche{"entierlong", Qt::Key_Delete, "", 1, "15"},
        CasTouche{"entierlong", Qt::Key_Backspace, "\b", 3, "12"}),
    [](const ::testing::TestParamInfo<CasTouche> &i) {
        const CasTouche &c = i.param;
        return NomCas({QString::fromLatin1(c.champ),
                       c.touche == Qt::Key_Delete ? QStringLiteral("Suppr") : QStringLiteral("RetourArriere"),
                       *c.texteTouche ? QString() : QStringLiteral("sans texte")});
    });
