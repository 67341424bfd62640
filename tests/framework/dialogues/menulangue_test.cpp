/*
 * Tests that InstallerMenuLangue turns a menu command into the language chooser. It captions the
 * command with the language read from textesndc.txt and lets the user pick another one through the
 * modal TFSelLangue dialog. It hides the command, with no message, when that file is absent or
 * cannot be read. Each test writes the file into the temporary folder of LangueTemp before
 * installing the command.
 */
#include "framework/dialogues/menulangue.h"

#include "common/dossiertemp.h"
#include "framework/dialogues/langues.h"
#include "framework/dialogues/selectionlangue.h"
#include "framework/impression.h"
#include "framework/languetemp.h"
#include "utility/systeme.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenuBar>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Fixture that adds one "Langue" action to a menu bar after the LangueTemp setup, ready for
// InstallerMenuLangue.
class MenuLangue : public LangueTemp
{
protected:
    QMenuBar barre;
    QAction *commande = nullptr;

    void SetUp() override
    {
        LangueTemp::SetUp();
        commande = barre.addAction(QStringLiteral("Langue"));
    }
};

} // namespace

TEST_F(MenuLangue, LegendeSuitLaLangueChoisie)
{
    ecrire("textesndc.txt", "français\r\nR&D\r\n\r\n1\r\n>a<\r\n>b<\r\n");
    InstallerMenuLangue(commande);
    EXPECT_TRUE(commande->isVisible());
    EXPECT_EQ(commande->text(), QStringLiteral("Langue (français)"));

    // trigger() blocks in the dialog's modal loop, so the choice is made by this timer, which must
    // be armed before the trigger.
    QTimer::singleShot(50, [] {
        auto *d = qobject_cast<TFSelLangue *>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->CBxLng()->setCurrentIndex(d->CBxLng()->findText(QStringLiteral("r&d")));
        d->accept();
    });
    commande->trigger();
    EXPECT_EQ(LangueCourante(), QStringLiteral("r&d"));
    // The caption doubles the ampersand because a single one would mark a mnemonic and not be
    // shown.
    EXPECT_EQ(commande->text(), QStringLiteral("Langue (r&&d)"));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(MenuLangue, CacheeSansMessageQuandLeFichierNeSeLitPas)
{
    const struct
    {
        const char *nom;
        const char *contenu; // nullptr: no file
    } cas[] = {
        {"absent", nullptr},
        {"illisible", "fr\r\n\r\n2000000000\r\n>a<\r\n"},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        QFile::remove(chemin("textesndc.txt"));
        if (c.contenu)
            ecrire("textesndc.txt", c.contenu);
        // A fresh action for each case, so the visibility checked is never that of a command
        // installed in an earlier case.
        QAction *autre = barre.addAction(QStringLiteral("Langue"));
        InstallerMenuLangue(autre);
        EXPECT_FALSE(autre->isVisible());
    }
    EXPECT_TRUE(messages.isEmpty());
}
