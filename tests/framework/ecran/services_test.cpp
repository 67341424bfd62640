/*
 * Tests the window services: a message from the lower layers shown in a box with OK, the hourglass
 * while a `CurseurOccupe` lives, and the reset of window positions when Ctrl is held while
 * settings load. `SetUp` installs the services on the application, and `TearDown` sets each hook
 * back to empty so later tests start clean. `FermerBoite` must be armed before the call that opens
 * a box, because that call returns only once the box is closed.
 */
#include "framework/ecran/services.h"

#include "common/cheminreglages.h"
#include "framework/ecran/curseurs.h"
#include "utility/systeme.h"
#include "utility/winreg.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The hooks are the whole process's: every test leaves them as it found them.
class Services : public ::testing::Test
{
protected:
    void SetUp() override { InstallerServicesFenetres(*qApp); }
    void TearDown() override
    {
        // An empty function clears each hook; otherwise a lambda holding a test's locals would
        // outlive the test.
        DefinirAfficheurMessage({});
        DefinirCurseurOccupe({}, {});
        TWinReg::DefinirTestCtrl({});
    }

    // Closes the next modal box as soon as it shows, noting its text and
    // its OK button's (bounded: about two seconds).
    void FermerBoite(QString &texte, QString &bouton)
    {
        auto *minuterie = new QTimer;
        // The counter is shared because the lambda captures by copy and must count across ticks.
        auto essais = std::make_shared<int>(0);
        QObject::connect(minuterie, &QTimer::timeout, [=, &texte, &bouton] {
            // Polling every 10 ms lets the timer catch the box while its own event loop runs; OK
            // is clicked when present, otherwise the box is rejected.
            if (auto *b = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                minuterie->stop();
                minuterie->deleteLater();
                texte = b->text();
                if (QAbstractButton *ok = b->button(QMessageBox::Ok)) {
                    bouton = ok->text();
                    ok->click();
                } else {
                    b->reject();
                }
            } else if (++*essais > 200) {
                minuterie->stop();
                minuterie->deleteLater();
            }
        });
        minuterie->start(10);
    }
};

} // namespace

TEST_F(Services, LesMessagesDesCouchesBassesDansUneBoiteAvecOK)
{
    QString texte, bouton;
    FermerBoite(texte, bouton);
    MessageCentre(QStringLiteral("fichier.html :\rpas trouvé le fichier spécifié"));
    EXPECT_EQ(texte, QStringLiteral("fichier.html :\rpas trouvé le fichier spécifié"));
    EXPECT_EQ(bouton, QStringLiteral("OK"));
}

TEST_F(Services, LeSablierPendantLesOperationsLongues)
{
    ASSERT_EQ(CurseurEcran(), crDefault);
    {
        const CurseurOccupe occupe;
        EXPECT_EQ(CurseurEcran(), crHourGlass);
    }
    EXPECT_EQ(CurseurEcran(), crDefault);
}

TEST_F(Services, CtrlTenuAuChargementDesReglages)
{
    const GardeCheminReglages gardeReglages;
    QTemporaryDir dossier;
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dossier.path());
    QWindow fenetre;
    fenetre.show();
    QTest::keyPress(&fenetre, Qt::Key_Control, Qt::ControlModifier);
    // Some platforms ignore synthetic key events, so the test cannot hold Ctrl there.
    if (!QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier))
        GTEST_SKIP() << "this platform does not report the keyboard's state";
    TWinReg wr(QStringLiteral("FBaseM2"), true);
    wr.SetNomAppli(QStringLiteral("Talmir"));
    QString texte, bouton;
    FermerBoite(texte, bouton);
    // Ctrl is still held here, so loading sets `InitAlign` and shows the restart message.
    wr.ChargeReg(0);
    QTest::keyRelease(&fenetre, Qt::Key_Control);
    EXPECT_TRUE(wr.InitAlign());
    EXPECT_EQ(texte, QStringLiteral("réinitialisation des positions de fenêtres ; redémarrez Talmir"));
}
