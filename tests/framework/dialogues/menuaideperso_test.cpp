/*
 * Tests ConstruireMenuAidePerso, which fills a QMenu with one action per file of a personal help
 * folder. Triggering an action opens the file through QDesktopServices. OuvreurFactice is
 * registered as the handler for "file" URLs, so it records the URL and nothing is launched. The
 * fixture also sends messages into a list. The cases cover a caption with '&', an empty folder, a
 * missing folder, a folder that cannot be created, and a file removed after the menu was built.
 */
#include "framework/dialogues/menuaideperso.h"

#include "common/dossiertemp.h"
#include "framework/impression.h"
#include "utility/systeme.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QKeySequence>
#include <QMenu>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Catches what would be handed to the desktop's opener.
class OuvreurFactice : public QObject
{
    Q_OBJECT
public:
    // The URLs received, in order.
    QList<QUrl> ouverts;
public slots:
    void ouvrir(const QUrl &url) { ouverts << url; }
};

class MenuAidePerso : public DossierTemp
{
protected:
    OuvreurFactice ouvreur;
    QStringList messages;
    QMenu menu;

    void SetUp() override
    {
        // The handler is named by its slot; ouvrir must sit in a slots section, which is why
        // Q_OBJECT and the .moc include at the end are needed.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &ouvreur, "ouvrir");
        DefinirAfficheurMessage([this](const QString &m) { messages << m; });
        menu.setTitle(QStringLiteral("Aide personnalisée"));
    }
    void TearDown() override
    {
        DefinirAfficheurMessage({});
        // Unregistering matters because the handler is a fixture member that is destroyed after
        // the test.
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    }

    QStringList libelles() const
    {
        QStringList l;
        for (const QAction *a : menu.actions())
            l << a->text();
        return l;
    }
};

} // namespace

TEST_F(MenuAidePerso, DossierRempliAvecUnEtCommercial)
{
    ASSERT_TRUE(QDir(dossier.path()).mkdir(QStringLiteral("AIDE_PERSO")));
    ecrire("AIDE_PERSO/Notes & astuces.txt", "texte");
    ecrire("AIDE_PERSO/abaque.pdf", "%PDF-1.4\n");
    // The hidden file is not listed. The order puts "abaque.pdf" before "Notes", which shows that
    // case is ignored, since 'N' sorts before 'a' by code.
    ecrire("AIDE_PERSO/.cache", "caché");
    ConstruireMenuAidePerso(&menu, chemin("AIDE_PERSO"), QStringLiteral("*.*"));

    // The "&" is doubled in the caption, so the menu shows it and marks no key.
    EXPECT_EQ(libelles(), QStringList({"abaque.pdf", "Notes && astuces.txt"}));
    ASSERT_EQ(menu.actions().size(), 2);
    // iconText keeps the single '&', while the caption doubles it.
    EXPECT_EQ(menu.actions()[1]->iconText(), QStringLiteral("Notes & astuces.txt"));
    EXPECT_EQ(QKeySequence::mnemonic(menu.actions()[1]->text()), QKeySequence());

    menu.actions()[1]->trigger();
    ASSERT_EQ(ouvreur.ouverts.size(), 1);
    // canonicalFilePath resolves any links in the temporary path, so both sides name the file the
    // same way.
    EXPECT_EQ(ouvreur.ouverts[0].toLocalFile(),
              QFileInfo(chemin("AIDE_PERSO/Notes & astuces.txt")).canonicalFilePath());
    EXPECT_TRUE(messages.isEmpty());

    menu.show();
    QDir().mkpath(QStringLiteral(TALMIR_TEST_OUT));
    EXPECT_TRUE(menu.grab().toImage().save(QStringLiteral(TALMIR_TEST_OUT "/menuaideperso.png")));
}

TEST_F(MenuAidePerso, DossierVideInviteAPlacerSesAidesMemoire)
{
    ASSERT_TRUE(QDir(dossier.path()).mkdir(QStringLiteral("AIDE_PERSO")));
    ConstruireMenuAidePerso(&menu, chemin("AIDE_PERSO"), QStringLiteral("*.*"));
    // An empty folder gives a single placeholder action. Triggering it shows a hint and opens
    // nothing.
    ASSERT_EQ(libelles(), QStringList(LibelleAidePersoVide));
    menu.actions()[0]->trigger();
    EXPECT_EQ(messages, QStringList(QStringLiteral("Placez vos aides-mémoire dans le répertoire AIDE_PERSO de "
                                                   "l'application.\r\nVous y accéderez par ce menu")));
    EXPECT_TRUE(ouvreur.ouverts.isEmpty());
}

TEST_F(MenuAidePerso, DossierAbsentCreePuisVide)
{
    ConstruireMenuAidePerso(&menu, chemin("AIDE_PERSO"), QStringLiteral("*.*"));
    // A missing folder is created and then treated as empty.
    EXPECT_TRUE(QFileInfo(chemin("AIDE_PERSO")).isDir());
    EXPECT_EQ(libelles(), QStringList(LibelleAidePersoVide));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(MenuAidePerso, DossierImpossibleACreerMenuVideSansMessage)
{
    // A plain file named "programme" blocks the folder's creation. The action added first shows
    // that the menu is cleared before it is filled.
    ecrire("programme", "un fichier là où le dossier du programme devrait être");
    menu.addAction(QStringLiteral("reste d'un premier remplissage"));
    ConstruireMenuAidePerso(&menu, chemin("programme/AIDE_PERSO"), QStringLiteral("*.*"));
    EXPECT_TRUE(menu.actions().isEmpty());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(MenuAidePerso, UnFichierRetireDepuisLeDemarrageDitPourquoi)
{
    ASSERT_TRUE(QDir(dossier.path()).mkdir(QStringLiteral("AIDE_PERSO")));
    ecrire("AIDE_PERSO/fiche.txt", "texte");
    ConstruireMenuAidePerso(&menu, chemin("AIDE_PERSO"), QStringLiteral("*.*"));
    ASSERT_EQ(menu.actions().size(), 1);
    QFile::remove(chemin("AIDE_PERSO/fiche.txt"));
    menu.actions()[0]->trigger();
    // The message joins the file name, " :\r" and the shell error text for code 2.
    EXPECT_EQ(messages, QStringList(QStringLiteral("fiche.txt :\r") + TexteErreurShell(2)));
    // The menu is not rebuilt after a failed open.
    EXPECT_EQ(menu.actions().size(), 1);
}

#include "menuaideperso_test.moc"
