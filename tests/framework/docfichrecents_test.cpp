/*
 * Tests the recent-files list and the "Nouveau" submenu through the GestionnaireDocuments fixture,
 * here called Recents. Each test opens or adds paths with `df` and then checks three things: the
 * order of `df.Recents()`, the actions of `menuRecents` or `menuNouveau`, and the lines the
 * fixture records in `journal`. Paths come from `chemin`, and the list always puts the most
 * recently opened path first.
 */
#include "framework/docfich.h"

#include "framework/docfichfactice.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <gtest/gtest.h>

namespace {

using Recents = GestionnaireDocuments;

// Frees what deleteLater left behind, as the event loop would.
void LibererDiffere()
{
    // Only deferred-delete events run, for every object (nullptr); other posted events stay
    // queued.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A separator becomes "-", so a whole menu compares in one EXPECT_EQ, e.g. {"Nouveau", "-",
// "beffroi.TLM"}.
QStringList TextesMenu(const QMenu &menu)
{
    QStringList l;
    for (const QAction *a : menu.actions())
        l << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return l;
}

} // namespace

TEST_F(Recents, LeDernierOuvertEnTeteEtUnCheminUneSeuleFois)
{
    // Three distinct files here: names differing in case are not merged.
    for (const char *n : {"A.TLM", "b.tlm", "a.tlm"})
        ouvrir(n, "x");
    // Opened as A.TLM, b.tlm, a.tlm, the list reads newest first: a.tlm, b.tlm, A.TLM.
    EXPECT_EQ(df.Recents(), (QStringList{chemin("a.tlm"), chemin("b.tlm"), chemin("A.TLM")}));

    ASSERT_TRUE(df.Ouvrir(chemin("A.TLM")));
    // Reopening a listed path moves it to the head instead of adding it again.
    EXPECT_EQ(df.Recents(), (QStringList{chemin("A.TLM"), chemin("a.tlm"), chemin("b.tlm")}));
    // The same file by another path is one entry.
    ASSERT_TRUE(df.Ouvrir(dossier.path() + "/./b.tlm"));
    // The entry keeps the chemin("b.tlm") form, not the "/./" path it was opened by.
    EXPECT_EQ(df.Recents(), (QStringList{chemin("b.tlm"), chemin("A.TLM"), chemin("a.tlm")}));
    LibererDiffere();
    // One action per entry once the deferred deletions have run.
    EXPECT_EQ(menuRecents.actions().size(), 3);
}

TEST_F(Recents, MaxHistoCoupeLeSousMenu)
{
    df.MaxHisto = 2;
    for (const char *n : {"a.TLM", "b.TLM", "c.TLM"})
        df.AjouterRecent(chemin(n));
    // With MaxHisto at 2, the third addition drops the oldest, a.TLM.
    EXPECT_EQ(df.Recents(), (QStringList{chemin("c.TLM"), chemin("b.TLM")}));
    df.AjouterRecent(chemin("b.TLM")); // already there: nothing is cut
    // The existing entry only moves ahead of c.TLM.
    EXPECT_EQ(df.Recents(), (QStringList{chemin("b.TLM"), chemin("c.TLM")}));
}

TEST_F(Recents, LeMenuMontreLesCheminsTelsQuels)
{
    df.AjouterRecent("/calculs/cloche \"Marie\", 1.TLM");
    df.AjouterRecent("/calculs/R&D.TLM");
    ASSERT_EQ(menuRecents.actions().size(), 2);
    // An "&" is not a shortcut mark.
    EXPECT_EQ(menuRecents.actions()[0]->text(), "/calculs/R&&D.TLM");
    // The list keeps the single "&"; only the menu text doubles it.
    EXPECT_EQ(df.Recents(), (QStringList{"/calculs/R&D.TLM", "/calculs/cloche \"Marie\", 1.TLM"}));

    // The screenshot's folder is created first, and adjustSize gives the menu its size before
    // grab.
    QDir().mkpath(QStringLiteral(TALMIR_TEST_OUT));
    menuRecents.adjustSize();
    EXPECT_TRUE(menuRecents.grab().toImage().save(QStringLiteral(TALMIR_TEST_OUT "/menu_recents.png")));
}

TEST_F(Recents, CliquerUnRecentLOuvre)
{
    ouvrir("a.TLM", "x");
    ouvrir("b.TLM", "y");
    ASSERT_EQ(menuRecents.actions().size(), 2);
    // Index 1 is a.TLM, because b.TLM was opened last.
    menuRecents.actions()[1]->trigger(); // a.TLM
    LibererDiffere();
    EXPECT_EQ(df.PathFichier(), chemin("a.TLM"));
    EXPECT_EQ(journal.mid(journal.size() - 2), (QStringList{"init", "lire a.TLM 0"}));
    EXPECT_EQ(df.Recents(), (QStringList{chemin("a.TLM"), chemin("b.TLM")}));
    EXPECT_FALSE(verrouPresent("b.TLM"));
}

TEST_F(Recents, UnRecentDisparuNOuvreRienEtResteDansLeMenu)
{
    ouvrir("parti.TLM", "x");
    ouvrir("b.TLM", "y");
    editer("y modifié");
    QFile::remove(chemin("parti.TLM"));

    // The save question comes first; Cancel keeps the document.
    reponsesOuiNonAnnuler = {TReponse::Annuler};
    EXPECT_FALSE(df.OuvrirRecent(chemin("parti.TLM")));
    EXPECT_EQ(df.PathFichier(), chemin("b.TLM"));

    // No: the document is closed, and nothing else happens.
    reponsesOuiNonAnnuler = {TReponse::Non};
    EXPECT_FALSE(df.OuvrirRecent(chemin("parti.TLM")));
    EXPECT_FALSE(df.DocActif());
    EXPECT_EQ(journal.last(), "init");
    EXPECT_TRUE(messages.isEmpty());
    // The vanished file stays in the list, behind b.TLM.
    EXPECT_EQ(df.Recents(), (QStringList{chemin("b.TLM"), chemin("parti.TLM")}));
}

TEST_F(Recents, LeSousMenuNouveauEtSesModeles)
{
    QDir(dossier.path()).mkdir("modeles");
    ecrire("modeles/beffroi.TLM", "m1");
    ecrire("modeles/carillon.TLM", "m2");
    ecrire("modeles/notes.txt", "");
    // The *.TLM filter leaves notes.txt out of the templates.
    df.SetFiltreModeles(chemin("modeles/*.TLM"));
    df.CreerSousMenuNouveau();
    EXPECT_EQ(TextesMenu(menuNouveau), QStringList{"Nouveau"});

    // Opening the submenu lists the templates, afresh each time.
    for (int fois = 0; fois < 2; ++fois) {
        // Emitting aboutToShow stands for opening the submenu; the second pass checks the entries
        // are rebuilt, not appended.
        emit menuNouveau.aboutToShow();
        LibererDiffere();
        EXPECT_EQ(TextesMenu(menuNouveau), (QStringList{"Nouveau", "-", "beffroi.TLM", "carillon.TLM"}));
    }

    // Index 3 is carillon.TLM: 0 is "Nouveau", 1 the separator, 2 beffroi.TLM.
    menuNouveau.actions()[3]->trigger();
    EXPECT_EQ(journal, QStringList{"nouveau Talmir01.TLM modele=modeles/carillon.TLM"});
    // The template served that document only.
    ASSERT_TRUE(df.Nouveau());
    // The numbering goes on (02, then 03) with no template.
    EXPECT_EQ(journal.last(), "nouveau Talmir02.TLM modele=");
    menuNouveau.actions()[0]->trigger();
    EXPECT_EQ(journal.last(), "nouveau Talmir03.TLM modele=");
}
