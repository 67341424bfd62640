// What a user met in the whole program under a real window system, where
// the mends of the document manager, the data-binding panel and the main
// window meet: each case drives the program as main starts it (off screen)
// with the events the window system sends.
#include "bell/talmirlance.h"
#include "framework/docfich.h"

#include <QLabel>
#include <QStatusBar>

namespace {

class UsageReel : public TalmirLance
{
};

} // namespace

// The note of a failing automatic copy stays in the status bar while the
// mouse crosses the tool bar: the buttons' hints take the bar's message for
// as long as the mouse is over them, and the note must not go with them.
TEST_F(UsageReel, LaNoteDUneCopieRateeSurvitAuxBullesDesBoutons)
{
    demarrer();
    ASSERT_TRUE(f->DF->Nouveau());
    attendre();
    ecrire(QStringLiteral("fichier"), "pas un dossier");
    f->DF->DossierCopies = chemin(QStringLiteral("fichier/copies")); // refused to every user
    f->DF->DefinirIntervalleSvg(5);
    taper(f->MemoFich, QStringLiteral("memo a garder"));
    cliquerOnglet(0);
    const QString debut = QStringLiteral("la copie automatique de secours a échoué : ");
    const auto note = [this] {
        auto *l = f->statusBar()->findChild<QLabel *>(QStringLiteral("LbEtat"));
        return l && l->isVisible() ? l->text() : QString();
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return note().startsWith(debut); }, 5000)) << note().toStdString();
    f->DF->DefinirIntervalleSvg(0);

    // The mouse over the New button, then away from it, as the pointer moves.
    QToolButton *nouveau = boutonOutil(f->Menus.AcFichNv);
    ASSERT_NE(nouveau, nullptr);
    ASSERT_FALSE(nouveau->statusTip().isEmpty());
    QTest::mouseMove(nouveau);
    attendre();
    EXPECT_EQ(f->statusBar()->currentMessage(), nouveau->statusTip());
    QTest::mouseMove(f->MemoFich);
    attendre();
    EXPECT_TRUE(f->statusBar()->currentMessage().isEmpty());
    EXPECT_TRUE(note().startsWith(debut)) << note().toStdString();
    // And a menu item's hint, as the menu gives it when the mouse is on it.
    f->Menus.AcFichFerm->hover();
    attendre();
    f->statusBar()->clearMessage();
    attendre();
    EXPECT_TRUE(note().startsWith(debut)) << note().toStdString();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
}
