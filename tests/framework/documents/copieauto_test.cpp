#include "framework/documents/docfich.h"

#include "common/processuslimite.h"
#include "framework/docfichfactice.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class CopiesAuto : public GestionnaireDocuments
{
protected:
    void SetUp() override
    {
        GestionnaireDocuments::SetUp();
        df.DefinirIntervalleSvg(5);
    }

    QStringList copies() const { return journal.filter(QStringLiteral(" 3 bak=")); }

    // Lets several ticks and their idle steps go by.
    static void laisserPasser() { QTest::qWait(60); }

    // Waits for the next copy, at most five seconds.
    bool attendreCopie(qsizetype deja) const
    {
        return QTest::qWaitFor([&] { return copies().size() > deja; }, 30000);
    }

    QString pid() const { return QString::number(QCoreApplication::applicationPid()); }
};

} // namespace

TEST_F(CopiesAuto, RienNEstEcritTantQueRienNeChange)
{
    ouvrir("a.TLM", "v1");
    laisserPasser();
    EXPECT_TRUE(copies().isEmpty());
    EXPECT_TRUE(df.SLSVG().isEmpty());
}

TEST_F(CopiesAuto, UneModificationDonneUneCopieEtLeDocumentResteModifie)
{
    ouvrir("a.TLM", "v1");
    // An edit seen only through the tracker's external answer: nothing counted.
    editer("v2");
    ASSERT_TRUE(attendreCopie(0));
    EXPECT_EQ(copies(), QStringList{"ecrire a.TLM.SVG 3 bak="});
    EXPECT_EQ(lire("a.TLM.SVG"), "v2");
    EXPECT_EQ(lire("a.TLM"), "v1");
    EXPECT_TRUE(df.Modified());
    EXPECT_EQ(doc->du.NbModifsFichier(), 0);
    EXPECT_EQ(doc->du.NbModifsFichierCumulees(), 0);
    EXPECT_EQ(doc->contenuDisque, "v1");

    // One copy per change.
    laisserPasser();
    EXPECT_EQ(copies().size(), 1);
    editer("v3");
    ASSERT_TRUE(attendreCopie(1));
    EXPECT_EQ(lire("a.TLM.SVG"), "v3");
    EXPECT_EQ(df.SLSVG(), QStringList{chemin("a.TLM.SVG")});

    // Saved: nothing more to copy.
    EXPECT_TRUE(df.Enregistrer());
    laisserPasser();
    EXPECT_EQ(copies().size(), 2);
}

TEST_F(CopiesAuto, UnChangementCompteParLeSuiviArmeAussiLaCopie)
{
    ouvrir("a.TLM", "v1");
    df.SetModified(true); // the close question was cancelled: one change counted
    ASSERT_TRUE(attendreCopie(0));
    laisserPasser();
    EXPECT_EQ(copies(), QStringList{"ecrire a.TLM.SVG 3 bak="});
}

TEST_F(CopiesAuto, LesCopiesDuneSessionDisparaissentASaFin)
{
    ecrire("ancien.TLM.SVG", "laissée par une session interrompue");
    ouvrir("a.TLM", "v1");
    editer("v2");
    ASSERT_TRUE(attendreCopie(0));
    ASSERT_TRUE(QFileInfo::exists(chemin("a.TLM.SVG")));
    df.FinAppli();
    EXPECT_FALSE(QFileInfo::exists(chemin("a.TLM.SVG")));
    EXPECT_TRUE(QFileInfo::exists(chemin("ancien.TLM.SVG")));
    // The timer is stopped: nothing more is written.
    editer("v3");
    laisserPasser();
    EXPECT_EQ(copies().size(), 1);
}

TEST_F(CopiesAuto, UnDocumentSansFichierPropreCopieDansLeDossierDeLUtilisateur)
{
    // Untitled: one name per running program, never in a shared folder.
    ASSERT_TRUE(df.Nouveau());
    editer("brouillon");
    ASSERT_TRUE(attendreCopie(0));
    const QString sansTitre = chemin("copies/non enregistré-" + pid() + ".TLM.SVG");
    EXPECT_EQ(df.SLSVG(), QStringList{sansTitre});
    EXPECT_EQ(lire("copies/non enregistré-" + pid() + ".TLM.SVG"), "brouillon");

    // Read-only, in use by another program: its copy is this program's too.
    ecrire("protege.TLM", "v1");
    QFile::setPermissions(chemin("protege.TLM"), QFile::ReadOwner);
    reponsesOuiNonAnnuler = {TReponse::Non};
    reponsesOuiNon = {true};
    ASSERT_TRUE(df.Ouvrir(chemin("protege.TLM")));
    editer("v2");
    ASSERT_TRUE(attendreCopie(1));
    EXPECT_EQ(df.SLSVG().last(), chemin("copies/protege.TLM-" + pid() + ".SVG"));
    EXPECT_FALSE(QFileInfo::exists(chemin("protege.TLM.SVG")));

    df.FinAppli();
    EXPECT_FALSE(QFileInfo::exists(sansTitre));
}

TEST_F(CopiesAuto, UneCopieRateeEstReessayeeAuTopSuivant)
{
    ouvrir("a.TLM", "v1");
    editer("v2");
    echecCopie = true;
    ASSERT_TRUE(attendreCopie(0));
    EXPECT_TRUE(messages.isEmpty()); // no box: typing goes on
    echecCopie = false;
    ASSERT_TRUE(attendreCopie(1));
    EXPECT_EQ(lire("a.TLM.SVG"), "v2");
    laisserPasser();
    EXPECT_EQ(copies().size(), 2);
}

// On a disk that is full (here: files may not grow beyond 300 bytes), the
// copy fails at every tick. The user, who counts on it, is told once, in the
// status bar, without a box; a copy that succeeds takes the note away, and
// only a new failure after it shows the note again. Closing the document
// takes it away too.
TEST_F(CopiesAuto, UneCopieRateeEstDiteUneFoisDansLaBarreDEtat)
{
    ecrire("a.TLM", "v1");
    const QString gros(400, QLatin1Char('x'));
    const QString reponse = DansProcessusLimite(300, [&] {
        if (!df.Ouvrir(chemin("a.TLM")) || !doc)
            return QStringLiteral("(non ouvert)");
        // Each wait's outcome goes into the answer.
        QString attentes;
        const auto attendre = [&](const std::function<bool()> &condition) {
            attentes += QTest::qWaitFor(condition, 30000) ? QString() : QStringLiteral("(attente dépassée)");
        };
        doc->contenu = gros;
        attendre([&] { return copies().size() >= 3; }); // three failed ticks
        doc->contenu = QStringLiteral("petit");
        const qsizetype avant = copies().size();
        attendre([&] { return QFileInfo::exists(chemin("a.TLM.SVG")); });
        doc->contenu = gros + QLatin1Char('y');
        attendre([&] { return copies().size() >= avant + 3; });
        df.Fermer(false); // the note spoke of the document closed
        return attentes + QString::number(messages.size()) + QLatin1Char('|') + etats.join(QLatin1Char('|'));
    });
    const QString note = "la copie automatique de secours a échoué : impossible d'enregistrer le fichier « " +
                         chemin("a.TLM.SVG") +
                         " » : taille de fichier maximale dépassée ; elle sera réessayée à "
                         "la prochaine échéance";
    EXPECT_EQ(reponse, "0|" + note + "||" + note + "|");
}

TEST_F(CopiesAuto, UneExceptionDeLaCopieEstMontree)
{
    ouvrir("a.TLM", "v1");
    editer("v2");
    exceptionCopie = true;
    ASSERT_TRUE(attendreCopie(0));
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_EQ(messages.first(), "erreur à la sauvegarde automatique\r\ncopie impossible");
    EXPECT_TRUE(df.Modified());
}
