/*
 * Checks, with real key clicks in a shown window, what Enter does once a TFiltreEntree is built on
 * that window. In a one-line edit or a list it moves focus to the next field, in a memo it stays a
 * line break, and in a window without the filter it moves nothing. Each test gets a fresh window,
 * and focus is read only after pending events are processed.
 */
#include "framework/toucheentree.h"

#include "framework/impression.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// A window of four fields: an edit, a memo, a list and a last edit.
class Fenetre : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The layout takes the four bare widgets into the window, which then deletes them; the
        // tests expect focus to pass in this order of fields.
        auto *l = new QVBoxLayout(&fenetre);
        for (QWidget *w : {static_cast<QWidget *>(edit), static_cast<QWidget *>(memo), static_cast<QWidget *>(liste),
                           static_cast<QWidget *>(dernier)})
            l->addWidget(w);
        liste->addItems({QStringLiteral("a"), QStringLiteral("b")});
        // Parented to the window, the filter is deleted with it.
        new TFiltreEntree(&fenetre);
        fenetre.show();
        fenetre.activateWindow();
        // Key clicks and focus checks need an active window; a fatal failure in SetUp keeps the
        // test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&fenetre));
    }

    // Enter in w, then the queued move.
    void entree(QWidget *w)
    {
        w->setFocus();
        // Delivers the focus change before the key arrives, so the click lands in a field that has
        // focus.
        QApplication::processEvents();
        QTest::keyClick(w, Qt::Key_Return);
        QApplication::processEvents();
    }

    QWidget fenetre;
    QLineEdit *edit = new QLineEdit;
    QPlainTextEdit *memo = new QPlainTextEdit;
    QComboBox *liste = new QComboBox;
    QLineEdit *dernier = new QLineEdit;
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
    // A second window with no filter, made active over the first: Enter in a must leave focus in
    // a, and b is the field it could have moved to.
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
