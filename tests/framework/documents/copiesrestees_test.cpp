// The automatic copies that a program killed during its work leaves behind:
// another program announces them, never overwrites nor deletes them, and
// writes its own copies under other names. The first program is a real
// process, killed with SIGKILL.
#include "framework/documents/copiesrestees.h"

#include "common/processusfils.h"
#include "framework/documents/nomsdocument.h"
#include "framework/docfichfactice.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class CopiesRestees : public GestionnaireDocuments
{
protected:
    void SetUp() override
    {
        GestionnaireDocuments::SetUp();
        df.DefinirIntervalleSvg(5);
    }

    QStringList copies() const { return journal.filter(QStringLiteral(" 3 bak=")); }

    bool attendreCopie(qsizetype deja) const
    {
        return QTest::qWaitFor([&] { return copies().size() > deja; }, 30000);
    }

    // The body of a program that ends up killed: it edits its document (an
    // open one, or an untitled one when nomDocument is empty) and answers
    // once its automatic copy is written, then waits.
    std::function<void(const ProcessusFils::Canal &)> programmeQuiEdite(const QString &nomDocument)
    {
        return [this, nomDocument](const ProcessusFils::Canal &canal) {
            const bool ouvert = nomDocument.isEmpty() ? df.Nouveau() : df.Ouvrir(chemin(nomDocument));
            if (ouvert && doc)
                doc->contenu = QStringLiteral("travail perdu");
            const bool copie = ouvert && attendreCopie(0);
            canal.Repondre(copie ? 'c' : 'n');
            if (canal.AttendreOrdre() == 'f')
                df.FinAppli();
        };
    }

    static QString quand(const QString &fichier)
    {
        return QFileInfo(fichier).lastModified().toString(QStringLiteral("dd/MM/yyyy 'à' HH:mm:ss"));
    }

    QString pid() const { return QString::number(QCoreApplication::applicationPid()); }
};

} // namespace

TEST_F(CopiesRestees, LaCopieDUnProgrammeTueEstAnnonceeEtGardee)
{
    ecrire("a.TLM", "v1");
    {
        ProcessusFils premier(programmeQuiEdite("a.TLM"));
        ASSERT_EQ(premier.Reponse(), 'c');
        ASSERT_TRUE(premier.Tuer());
    }
    const QByteArray perdu = lire("a.TLM.SVG");
    ASSERT_EQ(perdu, "travail perdu");

    // Opening the document tells of the copy: where it is, when it was written.
    ASSERT_TRUE(df.Ouvrir(chemin("a.TLM")));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("une copie automatique laissée par un programme arrêté brutalement a été "
                                       "trouvée ; elle est gardée telle quelle :\r\n  " +
                                       chemin("a.TLM.SVG") + ", écrite le " + quand(chemin("a.TLM.SVG"))))
        << messages[0].toStdString();

    // This program's copies take another name.
    editer("v2");
    ASSERT_TRUE(attendreCopie(0));
    editer("v3");
    ASSERT_TRUE(attendreCopie(1));
    EXPECT_EQ(df.SLSVG(), QStringList{chemin("a.TLM.2.SVG")});
    EXPECT_EQ(lire("a.TLM.2.SVG"), "v3");
    EXPECT_EQ(lire("a.TLM.SVG"), perdu);

    // Once in a run.
    df.Fermer(false);
    ASSERT_TRUE(df.Ouvrir(chemin("a.TLM")));
    EXPECT_EQ(messages.size(), 1);

    // The end of the run deletes its own copies only.
    df.FinAppli();
    EXPECT_FALSE(QFileInfo::exists(chemin("a.TLM.2.SVG")));
    EXPECT_EQ(lire("a.TLM.SVG"), perdu);
}

// The copy of a program still running is its own: not announced, and gone
// once that program ends normally.
TEST_F(CopiesRestees, LaCopieDUnProgrammeEnVieNEstPasUneCopieLaissee)
{
    ecrire("a.TLM", "v1");
    ProcessusFils premier(programmeQuiEdite("a.TLM"));
    ASSERT_EQ(premier.Reponse(), 'c');
    reponsesOuiNon = {true}; // in use: opened read-only
    ASSERT_TRUE(df.Ouvrir(chemin("a.TLM")));
    EXPECT_TRUE(df.LectureSeule());
    EXPECT_TRUE(messages.isEmpty());
    premier.Finir('f');
    EXPECT_FALSE(QFileInfo::exists(chemin("a.TLM.SVG")));
}

// The copies of untitled documents, in the user's data folder: at start, the
// one of a killed program and one that bears this very process's number
// (left in an earlier session) are announced; this program's own copy takes
// a free name and its exit leaves both.
TEST_F(CopiesRestees, LesCopiesSansTitreSontAnnonceesAuDemarrage)
{
    {
        ProcessusFils premier(programmeQuiEdite(QString()));
        ASSERT_EQ(premier.Reponse(), 'c');
        ASSERT_TRUE(premier.Tuer());
    }
    const QStringList laissees = QDir(chemin("copies")).entryList(QDir::Files);
    ASSERT_EQ(laissees.size(), 1);
    ASSERT_TRUE(laissees[0].startsWith("non enregistré-") && laissees[0].endsWith(".TLM.SVG"));
    ASSERT_NE(laissees[0], "non enregistré-" + pid() + ".TLM.SVG");
    const QString duTue = chemin("copies/" + laissees[0]);
    const QString memeNumero = chemin("copies/non enregistré-" + pid() + ".TLM.SVG");
    ecrire("copies/non enregistré-" + pid() + ".TLM.SVG", "d'une session précédente");

    df.DebutAppli(QLatin1Char(' '), {});
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("des copies automatiques laissées par un programme arrêté brutalement"));
    EXPECT_TRUE(messages[0].contains("  " + duTue + ", écrite le " + quand(duTue)));
    EXPECT_TRUE(messages[0].contains("  " + memeNumero + ", écrite le " + quand(memeNumero)));

    ASSERT_TRUE(df.Nouveau());
    editer("brouillon");
    ASSERT_TRUE(attendreCopie(0));
    EXPECT_EQ(df.SLSVG(), QStringList{chemin("copies/non enregistré-" + pid() + ".TLM.2.SVG")});
    df.FinAppli();
    EXPECT_EQ(QDir(chemin("copies")).entryList(QDir::Files).size(), 2);
    EXPECT_EQ(lire("copies/" + laissees[0]), "travail perdu");
    EXPECT_EQ(lire("copies/non enregistré-" + pid() + ".TLM.SVG"), "d'une session précédente");
}

// Only the exact names the automatic copy gives a document's copies count as
// its copies: those of a document whose name fills the folder's limit
// (shortened), not those of a document whose name extends its own, nor a
// name that only ends like one.
TEST_F(CopiesRestees, SeulsLesNomsDesCopiesDuDocumentComptent)
{
    const QString long_ = QString(250, QLatin1Char('L')) + QStringLiteral(".TLM");
    const QString copieLongue = QFileInfo(NomFichierSvg(chemin(long_))).fileName();
    const QString copieLongue3 = QFileInfo(NomFichierSvg(chemin(long_), 3)).fileName();
    ASSERT_NE(copieLongue, long_ + QStringLiteral(".SVG")); // shortened to fit
    for (const QString &nom : {copieLongue, copieLongue3, QStringLiteral("a.TLM.SVG"), QStringLiteral("a.TLM.4.SVG"),
                               QStringLiteral("a.TLM.v2.TLM.SVG"), QStringLiteral("a.TLM.SVG\n"),
                               QStringLiteral("a.TLM.01.SVG"), QStringLiteral("xa.TLM.SVG")})
        ecrire(nom, "copie");

    const auto noms = [](const QList<CopieRestee> &copies) {
        QStringList n;
        for (const CopieRestee &c : copies)
            n << QFileInfo(c.chemin).fileName();
        n.sort();
        return n;
    };
    EXPECT_EQ(noms(CopiesResteesDuDocument(chemin("a.TLM"), {})),
              (QStringList{QStringLiteral("a.TLM.4.SVG"), QStringLiteral("a.TLM.SVG")}));
    QStringList longues{copieLongue, copieLongue3};
    longues.sort();
    EXPECT_EQ(noms(CopiesResteesDuDocument(chemin(long_), {})), longues);
}
