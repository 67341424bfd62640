// Tabs clicked before and after an edit of the memo or of a field, through
// the real window: each calculation keeps its own data, in the form and in
// the saved file, and the edit is one undo step that a save closes.
#include "utilisateurmodele.h"

#include "framework/saisie/datacontrol.h"

#include <gtest/gtest.h>

namespace {

class SequencesOnglets : public UtilisateurModele, public ::testing::WithParamInterface<const char *>
{
protected:
    // A script of gestures: PG, A, B, C click a tab; t types over the memo
    // (tab 0) or the yoke's mass, without leaving it; q leaves the field.
    void jouer(const QString &script)
    {
        int saisies = 0;
        for (const QString &geste : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (geste == QLatin1String("PG")) {
                cliquer(0);
            } else if (geste.size() == 1 && geste[0] >= QLatin1Char('A') && geste[0] <= QLatin1Char('C')) {
                cliquer(geste[0].unicode() - u'A' + 1);
            } else if (geste == QLatin1String("t")) {
                ++saisies;
                saisir(ModeleDocument::MasseJoug,
                       modele.selection == 0 ? QStringLiteral("note %1").arg(saisies) : QString::number(620 + saisies));
            } else if (geste == QLatin1String("q")) {
                quitterChamp();
            }
        }
    }
};

} // namespace

// The form shows the selected calculation's own data after the script, and
// after a click on every tab; the save writes each calculation's own data.
TEST_P(SequencesOnglets, ChaqueCalculGardeSesDonnees)
{
    ouvrirTroisCalculs();
    jouer(QString::fromLatin1(GetParam()));
    verifier();
    sauver();
    for (int onglet : {0, 1, 2, 3, 2, 1}) {
        cliquer(onglet);
        verifier();
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    AvantEtApres, SequencesOnglets,
    ::testing::Values("A B PG t A", // the five steps: B's data came under A
                      "B A PG t B", "PG t A", "PG t A B", "PG t A B C", "A PG t B", "A B C PG t A B", "C B A PG t C",
                      "A t B", "A t B A", "A t PG", "A t PG B", "B A t PG A B", "A B t q PG A", "C A PG t C B",
                      "PG t q A t B", "A t PG t B C"),
    [](const ::testing::TestParamInfo<const char *> &i) {
        return QString::fromLatin1(i.param).replace(QLatin1Char(' '), QLatin1Char('_')).toStdString();
    });

// The memo typed, then two tabs and a field clicked: one step; one Undo
// brings the memo page back with the memo as it was.
TEST_F(UtilisateurModele, UnMemoTapeEstUneSeuleEtape)
{
    ouvrirTroisCalculs();
    cliquer(0);
    saisir(ModeleDocument::Memo, QStringLiteral("xyz"));
    cliquer(1);
    cliquer(2);
    QTest::mouseClick(FTalmir->GEdMasseJoug, Qt::LeftButton);
    attendre();
    EXPECT_EQ(f->DC->NomsUR(modeUndo), QStringList{QStringLiteral("mémo du fichier")});
    defaire();
    verifier();
    EXPECT_TRUE(f->MemoFich->isVisible());
    EXPECT_EQ(f->MemoFich->TexteMemo(), QStringLiteral("mémo d'origine"));
    EXPECT_FALSE(f->DC->CanUndo());
    EXPECT_TRUE(f->DC->CanRedo());
}

// A save leaves nothing to save or undo, and later tab changes add nothing.
TEST_F(UtilisateurModele, ApresLEnregistrementRienNeResteAFaire)
{
    ouvrirTroisCalculs();
    cliquer(0);
    saisir(ModeleDocument::Memo, QStringLiteral("xyz"));
    cliquer(1);
    sauver();
    for (int onglet : {2, 0, 1, 3}) {
        cliquer(onglet);
        EXPECT_FALSE(f->Menus.AcFichEnr->isEnabled()) << "onglet " << onglet;
        EXPECT_FALSE(f->DC->Bouton(1)->isEnabled()) << "onglet " << onglet;
        EXPECT_TRUE(f->DC->NomsUR(modeUndo).isEmpty()) << "onglet " << onglet;
    }
    EXPECT_FALSE(FichPb->DU.Modified());
}
