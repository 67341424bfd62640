#include "framework/ecran/toucheentree.h"

#include "framework/impression.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// A window (not a dialog) of four fields: an edit, a memo, a list and a last
// edit; then a push button and a check box.
class Fenetre : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto *l = new QVBoxLayout(&fenetre);
        for (QWidget *w :
             {static_cast<QWidget *>(edit), static_cast<QWidget *>(memo), static_cast<QWidget *>(liste),
              static_cast<QWidget *>(dernier), static_cast<QWidget *>(bouton), static_cast<QWidget *>(caseACocher)})
            l->addWidget(w);
        liste->addItems({QStringLiteral("a"), QStringLiteral("b")});
        filtre = new TFiltreEntree(&fenetre);
        fenetre.show();
        fenetre.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&fenetre));
    }

    // Enter in w, then the queued move.
    void entree(QWidget *w)
    {
        w->setFocus();
        QApplication::processEvents();
        QTest::keyClick(w, Qt::Key_Return);
        QApplication::processEvents();
    }

    QWidget fenetre;
    QLineEdit *edit = new QLineEdit;
    QPlainTextEdit *memo = new QPlainTextEdit;
    QComboBox *liste = new QComboBox;
    QLineEdit *dernier = new QLineEdit;
    QPushButton *bouton = new QPushButton(QStringLiteral("Générer"));
    QCheckBox *caseACocher = new QCheckBox(QStringLiteral("Afficher"));
    TFiltreEntree *filtre = nullptr;
};

} // namespace

TEST_F(Fenetre, EntreeDansUnChampPasseAuSuivant)
{
    entree(edit);
    EXPECT_EQ(QApplication::focusWidget(), memo);
    entree(liste);
    EXPECT_EQ(QApplication::focusWidget(), dernier);
}

TEST_F(Fenetre, EntreeDansUnMemoResteUnSautDeLigne)
{
    memo->setPlainText(QStringLiteral("ab"));
    memo->moveCursor(QTextCursor::End);
    entree(memo);
    EXPECT_EQ(QApplication::focusWidget(), memo);
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("ab\n"));
}

TEST_F(Fenetre, UneAutreFenetreNEstPasTouchee)
{
    QWidget autre;
    auto *a = new QLineEdit(&autre);
    auto *b = new QLineEdit(&autre);
    autre.show();
    autre.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&autre));
    entree(a);
    EXPECT_EQ(QApplication::focusWidget(), a);
    (void)b;
}

// A push button outside a dialog takes no Enter of its own; a check box
// neither. With the focus, each is pressed once, and keeps the focus.
TEST_F(Fenetre, EntreeSurUnBoutonLePresse)
{
    for (QAbstractButton *b : {static_cast<QAbstractButton *>(bouton), static_cast<QAbstractButton *>(caseACocher)}) {
        SCOPED_TRACE(b->text().toStdString());
        int clics = 0;
        const auto lien = QObject::connect(b, &QAbstractButton::clicked, [&] { ++clics; });
        for (Qt::Key touche : {Qt::Key_Return, Qt::Key_Enter}) {
            b->setFocus();
            QApplication::processEvents();
            QTest::keyClick(b, touche);
            QApplication::processEvents();
            EXPECT_EQ(QApplication::focusWidget(), b);
        }
        EXPECT_EQ(clics, 2);
        QObject::disconnect(lien);
    }
    EXPECT_FALSE(caseACocher->isChecked()); // checked, then unchecked
}

// Named the last field, an edit runs the action on Enter and keeps the focus;
// the other fields still move on.
TEST_F(Fenetre, EntreeDansLeDernierChampLanceLAction)
{
    int actions = 0;
    filtre->DefinirDernierChamp(dernier, [&] { ++actions; });
    entree(dernier);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(QApplication::focusWidget(), dernier);
    entree(edit);
    EXPECT_EQ(QApplication::focusWidget(), memo);
    EXPECT_EQ(actions, 1);
}
