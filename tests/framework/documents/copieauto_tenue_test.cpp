// The automatic copies of this program are its own from the moment they
// take their name until the program ends, and only they are removed then;
// a document of a long name is saved, backed up and copied like any other.
#include "framework/documents/docfich.h"

#include "framework/docfichfactice.h"
#include "framework/documents/copiesrestees.h"
#include "framework/documents/nomsdocument.h"

#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class CopiesTenues : public GestionnaireDocuments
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
};

} // namespace

// Between the end of the copy's write and the program's hold on it, another
// program opening the document would take the copy for a crash's.
TEST_F(CopiesTenues, UneCopieEstTenueDesQuElleEstEnPlace)
{
    QList<bool> tenueEnPlace;
    const auto ecrire = df.OnEcrire;
    df.OnEcrire = [&](TEvtLecEcr &e) {
        ecrire(e);
        if (e.mode == ModeCopieAuto)
            tenueEnPlace << FichierTenu(e.PF);
    };
    ouvrir("a.TLM", "v1");
    editer("v2");
    ASSERT_TRUE(attendreCopie(0));
    editer("v3"); // rewritten: the hold moves to the new file
    ASSERT_TRUE(attendreCopie(1));
    EXPECT_EQ(tenueEnPlace, QList<bool>({true, true}));
    EXPECT_TRUE(FichierTenu(chemin("a.TLM.SVG")));
    EXPECT_TRUE(CopiesResteesDuDocument(chemin("a.TLM"), {}).isEmpty());
}

// A copy of this program removed meanwhile, and another program's copy now
// at its name: the end of this program leaves that one alone, and this
// program does not write over it either.
TEST_F(CopiesTenues, LaFinNEffaceQueLesCopiesQueLeProgrammeTient)
{
    ouvrir("a.TLM", "v1");
    editer("v2");
    ASSERT_TRUE(attendreCopie(0));
    ASSERT_TRUE(QFile::remove(chemin("a.TLM.SVG")));
    ecrire("a.TLM.SVG", "la copie d'un autre programme");
    const int autre = TenirFichier(chemin("a.TLM.SVG"));
    ASSERT_GE(autre, 0);
    editer("v3");
    ASSERT_TRUE(attendreCopie(1));
    EXPECT_EQ(lire("a.TLM.SVG"), "la copie d'un autre programme");
    EXPECT_EQ(lire("a.TLM.2.SVG"), "v3");
    df.FinAppli();
    EXPECT_EQ(lire("a.TLM.SVG"), "la copie d'un autre programme");
    EXPECT_FALSE(QFileInfo::exists(chemin("a.TLM.2.SVG")));
    LacherFichier(autre);
}

// Every name the program can open it can save: a document whose name has
// 250 bytes (its backup and copy, 254, keep their names), and one of 254
// (whose backup and copy names are shortened to fit).
TEST_F(CopiesTenues, UnDocumentAuNomLongSEnregistreSeSauvegardeEtSeCopie)
{
    for (const int longueur : {250, 254}) {
        SCOPED_TRACE(longueur);
        const QString nom = QString(longueur - 4, QLatin1Char('n')) + QStringLiteral(".TLM");
        const QString bak = NomFichierBak(chemin(nom), df.ExtBak);
        const QString copie = NomFichierSvg(chemin(nom));
        if (longueur == 250) {
            EXPECT_EQ(bak, chemin(nom + ".bak"));
            EXPECT_EQ(copie, chemin(nom + ".SVG"));
        }
        for (const QString &f : {bak, copie, NomFichierSvg(chemin(nom), 12)})
            EXPECT_LE(QFile::encodeName(QFileInfo(f).fileName()).size(), 255) << f.toStdString();

        ouvrir(nom, "v1");
        editer("v2");
        ASSERT_TRUE(attendreCopie(copies().size()));
        EXPECT_EQ(lire(QFileInfo(copie).fileName()), "v2");
        EXPECT_TRUE(df.Enregistrer());
        EXPECT_EQ(lire(nom), "v2");
        EXPECT_EQ(lire(QFileInfo(bak).fileName()), "v1");
        EXPECT_FALSE(df.Modified());
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
        df.Fermer(false);
    }
}
