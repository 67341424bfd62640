#include "framework/documents/docfich.h"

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
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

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
    EXPECT_EQ(df.Recents(), (QStringList{chemin("a.tlm"), chemin("b.tlm"), chemin("A.TLM")}));

    ASSERT_TRUE(df.Ouvrir(chemin("A.TLM")));
    EXPECT_EQ(df.Recents(), (QStringList{chemin("A.TLM"), chemin("a.tlm"), chemin("b.tlm")}));
    // The same file by another path is one entry.
    ASSERT_TRUE(df.Ouvrir(dossier.path() + "/./b.tlm"));
    EXPECT_EQ(df.Recents(), (QStringList{chemin("b.tlm"), chemin("A.TLM"), chemin("a.tlm")}));
    LibererDiffere();
    EXPECT_EQ(menuRecents.actions().size(), 3);
}

TEST_F(Recents, MaxHistoCoupeLeSousMenu)
{
    df.MaxHisto = 2;
    for (const char *n : {"a.TLM", "b.TLM", "c.TLM"})
        df.AjouterRecent(chemin(n));
    EXPECT_EQ(df.Recents(), (QStringList{chemin("c.TLM"), chemin("b.TLM")}));
    df.AjouterRecent(chemin("b.TLM")); // already there: nothing is cut
    EXPECT_EQ(df.Recents(), (QStringList{chemin("b.TLM"), chemin("c.TLM")}));
}

TEST_F(Recents, LeMenuMontreLesCheminsTelsQuels)
{
    df.AjouterRecent("/calculs/cloche \"Marie\", 1.TLM");
    df.AjouterRecent("/calculs/R&D.TLM");
    ASSERT_EQ(menuRecents.actions().size(), 2);
    // An "&" is not a shortcut mark.
    EXPECT_EQ(menuRecents.actions()[0]->text(), "/calculs/R&&D.TLM");
    EXPECT_EQ(df.Recents(), (QStringList{"/calculs/R&D.TLM", "/calculs/cloche \"Marie\", 1.TLM"}));

    QDir().mkpath(QStringLiteral(TALMIR_TEST_OUT));
    menuRecents.adjustSize();
    EXPECT_TRUE(menuRecents.grab().toImage().save(QStringLiteral(TALMIR_TEST_OUT "/menu_recents.png")));
}

TEST_F(Recents, CliquerUnRecentLOuvre)
{
    ouvrir("a.TLM", "x");
    ouvrir("b.TLM", "y");
    ASSERT_EQ(menuRecents.actions().size(), 2);
    menuRecents.actions()[1]->trigger(); // a.TLM
    LibererDiffere();
    EXPECT_EQ(df.PathFichier(), chemin("a.TLM"));
    EXPECT_EQ(journal.mid(journal.size() - 2), (QStringList{"init", "lire a.TLM 0"}));
    EXPECT_EQ(df.Recents(), (QStringList{chemin("a.TLM"), chemin("b.TLM")}));
    EXPECT_FALSE(verrouPresent("b.TLM"));
}

// A recent file that can no longer be read closed the document in use and
// said nothing. It is looked at first: the user is told which file and why,
// nothing is asked, and the document in use stays open, still modified;
// the item stays, for the file may come back (a disk plugged in again).
struct CasRecentIllisible
{
    const char *nom;
    void (*rendreIllisible)(const QString &chemin);
    const char *raison; // after « path »
};

void PrintTo(const CasRecentIllisible &c, std::ostream *os)
{
    *os << c.nom;
}

class RecentIllisible : public Recents, public ::testing::WithParamInterface<CasRecentIllisible>
{
};

TEST_P(RecentIllisible, RienNEstFermeEtLeMessageDitPourquoi)
{
    const CasRecentIllisible &cas = GetParam();
    ouvrir("parti.TLM", "x");
    ouvrir("b.TLM", "y");
    editer("y modifié");
    cas.rendreIllisible(chemin("parti.TLM"));
    QFile essai(chemin("parti.TLM"));
    if (essai.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "le fichier se lit encore (root passe outre les droits)";
    const qsizetype journalAvant = journal.size();

    EXPECT_FALSE(df.OuvrirRecent(chemin("parti.TLM")));
    EXPECT_EQ(messages,
              QStringList{QStringLiteral("Le fichier « ") + chemin("parti.TLM") + QString::fromUtf8(cas.raison)});
    EXPECT_TRUE(questions.isEmpty()) << questions.join('\n').toStdString();
    EXPECT_EQ(journal.size(), journalAvant) << journal.join('\n').toStdString();
    EXPECT_EQ(df.PathFichier(), chemin("b.TLM"));
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->contenu, "y modifié");
    EXPECT_TRUE(df.Modified());
    EXPECT_TRUE(verrouPresent("b.TLM"));
    EXPECT_EQ(df.Recents(), (QStringList{chemin("b.TLM"), chemin("parti.TLM")}));
}

INSTANTIATE_TEST_SUITE_P(
    Cas, RecentIllisible,
    ::testing::Values(CasRecentIllisible{"Supprime", [](const QString &c) { QFile::remove(c); },
                                         " » n'existe plus : il n'a pas été ouvert."},
                      CasRecentIllisible{"Deplace", [](const QString &c) { QFile::rename(c, c + ".ailleurs"); },
                                         " » n'existe plus : il n'a pas été ouvert."},
                      CasRecentIllisible{"DevenuUnDossier",
                                         [](const QString &c) {
                                             QFile::remove(c);
                                             QDir().mkdir(c);
                                         },
                                         " » ne peut être lu (c'est un dossier) : il n'a pas été ouvert."},
                      CasRecentIllisible{"SansDroitDeLecture",
                                         [](const QString &c) { QFile::setPermissions(c, QFileDevice::WriteOwner); },
                                         " » ne peut être lu (accès refusé) : il n'a pas été ouvert."},
                      // A link stands at the name: the file is not simply gone.
                      CasRecentIllisible{"BoucleDeLiens",
                                         [](const QString &c) {
                                             QFile::remove(c);
                                             QFile::link(c + ".2", c);
                                             QFile::link(c, c + ".2");
                                         },
                                         " » ne peut être lu (trop de niveaux de liens symboliques) : il n'a pas "
                                         "été ouvert."},
                      CasRecentIllisible{"LienSansFichier",
                                         [](const QString &c) {
                                             QFile::rename(c, c + ".ailleurs");
                                             QFile::link(c + ".parti", c);
                                         },
                                         " » ne peut être lu (c'est un lien symbolique qui ne mène à aucun "
                                         "fichier) : il n'a pas été ouvert."}),
    [](const ::testing::TestParamInfo<CasRecentIllisible> &i) { return std::string(i.param.nom); });

// The file went while the save question was asked: the answer is kept, and
// the document in use is still not closed for a file that cannot open.
TEST_F(Recents, UnRecentPartiPendantLaQuestionNeFermeRien)
{
    ouvrir("parti.TLM", "x");
    ouvrir("b.TLM", "y");
    editer("y modifié");
    df.QuestionOuiNonAnnuler = [this](const QString &q) {
        questions << q;
        QFile::remove(chemin("parti.TLM"));
        return TReponse::Non;
    };
    EXPECT_FALSE(df.OuvrirRecent(chemin("parti.TLM")));
    EXPECT_EQ(questions.size(), 1);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Le fichier « ") + chemin("parti.TLM") +
                                    QStringLiteral(" » n'existe plus : il n'a pas été ouvert.")});
    EXPECT_EQ(df.PathFichier(), chemin("b.TLM"));
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->contenu, "y modifié");
    EXPECT_EQ(df.Recents(), (QStringList{chemin("b.TLM"), chemin("parti.TLM")}));
}

TEST_F(Recents, LeSousMenuNouveauEtSesModeles)
{
    QDir(dossier.path()).mkdir("modeles");
    ecrire("modeles/beffroi.TLM", "m1");
    ecrire("modeles/carillon.TLM", "m2");
    ecrire("modeles/notes.txt", "");
    df.SetFiltreModeles(chemin("modeles/*.TLM"));
    df.CreerSousMenuNouveau();
    EXPECT_EQ(TextesMenu(menuNouveau), QStringList{"Nouveau"});

    // Opening the submenu lists the templates, afresh each time.
    for (int fois = 0; fois < 2; ++fois) {
        emit menuNouveau.aboutToShow();
        LibererDiffere();
        EXPECT_EQ(TextesMenu(menuNouveau), (QStringList{"Nouveau", "-", "beffroi.TLM", "carillon.TLM"}));
    }

    menuNouveau.actions()[3]->trigger();
    EXPECT_EQ(journal, QStringList{"nouveau Talmir01.TLM modele=modeles/carillon.TLM"});
    // The template served that document only.
    ASSERT_TRUE(df.Nouveau());
    EXPECT_EQ(journal.last(), "nouveau Talmir02.TLM modele=");
    menuNouveau.actions()[0]->trigger();
    EXPECT_EQ(journal.last(), "nouveau Talmir03.TLM modele=");
}
