/*
 * Tests how three answers (diameter and height in centimetres, then series) become a generation.
 * GenerationDepuisReponses turns the answer text straight into profiles, alloy density and a
 * level, or into nothing when an answer is out of bounds. DemanderGeneration wraps it in a dialog
 * callback that is shown again until the answers pass or the user cancels. Each case here builds
 * its answer text with Reponses.
 */
#include "bell/generateur.h"

#include "bell/donnees.h"
#include "bell/profilsdefaut.h"
#include "utility/listechamps.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

QString Reponses(const char *d, const char *h, const char *s)
{
    // One answer per line, joined with CRLF, in the order diameter, height, series.
    return QString::fromUtf8(d) + CRLF + QString::fromUtf8(h) + CRLF + QString::fromUtf8(s);
}

} // namespace

// The worked-example bell: 100 cm, 80 cm, series 4.
TEST(GenerationDepuisReponses, ClocheExemple)
{
    const std::optional<TGeneration> g = GenerationDepuisReponses(Reponses("100", "80", "4"));
    ASSERT_TRUE(g);
    EXPECT_EQ(g->profilExt, ProfilExtDefaut(1.0f, 0.8f));
    EXPECT_EQ(g->profilInt, ProfilIntDefaut(1.0f, 0.8f, 4));
    EXPECT_EQ(LireProfil(g->profilExt).size(), 32u);
    EXPECT_EQ(LireProfil(g->profilInt).size(), 31u);
    EXPECT_EQ(g->masseVol, QStringLiteral("8600"));
    EXPECT_EQ(g->zAxeRot, QStringLiteral("0.96"));
}

TEST(GenerationDepuisReponses, BornesEtLecture)
{
    struct Cas
    {
        const char *d, *h, *s;
        bool accepte;
        const char *zAxe;
    };
    // Diameters and heights of 9 are rejected while 10 is accepted, and series must lie between 1
    // and 8. The accepted cases also pin the expected level text.
    const Cas cas[] = {
        {"10", "10", "1", true, "0.12"},  {"9", "80", "4", false, ""},
        {"100", "9", "4", false, ""},     {"100", "80", "0", false, ""},
        {"100", "80", "9", false, ""},    {"100", "12.5", "4", false, ""},          // not a whole number: 0
        {"100", "80", "8", true, "0.96"}, {"  100 ", " 80\t", " 4 ", true, "0.96"}, // answers are trimmed
        {"abc", "80", "4", false, ""},    {"250", "213", "2", true, "2.56"},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(std::string(c.d) + "/" + c.h + "/" + c.s);
        const std::optional<TGeneration> g = GenerationDepuisReponses(Reponses(c.d, c.h, c.s));
        ASSERT_EQ(g.has_value(), c.accepte);
        if (g) {
            EXPECT_EQ(g->zAxeRot, QString::fromUtf8(c.zAxe));
        }
    }
    // Missing lines read as 0.
    EXPECT_FALSE(GenerationDepuisReponses(QStringLiteral("100")));
    // An empty text gives three zero answers, so it is rejected like a single line.
    EXPECT_FALSE(GenerationDepuisReponses(QString()));
}

// The dialog comes back with the answers just given until they are
// acceptable; a Cancel stops with nothing generated.
TEST(DemanderGeneration, RedemandeJusquaReponsesAcceptables)
{
    struct Cas
    {
        const char *nom;
        QStringList saisies; // what the user leaves in the rows, in turn; "!" cancels
        bool genere;
        int nbDialogues;
        QString reponsesFinales;
    };
    const QString bon = Reponses("100", "80", "4");
    const QString diametre9 = Reponses("9", "80", "4");
    const QString hauteur = Reponses("100", "12.5", "4");
    const QString serie9 = Reponses("100", "80", "9");
    const Cas cas[] = {
        {"bon du premier coup", {bon}, true, 1, bon},
        {"diametre trop petit puis bon", {diametre9, bon}, true, 2, bon},
        {"hauteur non entiere puis serie trop forte puis bon", {hauteur, serie9, bon}, true, 3, bon},
        {"annule d'emblee", {QStringLiteral("!")}, false, 1, QStringLiteral("avant")},
        {"annule a la deuxieme demande", {diametre9, QStringLiteral("!")}, false, 2, diametre9},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        // The seed "avant" shows whether a cancel on the first dialog leaves the caller's answers
        // untouched.
        QString reponses = QStringLiteral("avant");
        QStringList montrees;
        int n = 0;
        const std::optional<TGeneration> g = DemanderGeneration(reponses, [&](QString &r) {
            montrees << r;
            // value() falls back to "!" once the script runs out. A loop that asks more often than
            // expected then cancels instead of spinning, and nbDialogues catches the extra call.
            const QString saisie = c.saisies.value(n++, QStringLiteral("!"));
            if (saisie == QStringLiteral("!"))
                return false;
            r = saisie;
            return true;
        });
        EXPECT_EQ(g.has_value(), c.genere);
        EXPECT_EQ(n, c.nbDialogues);
        // A cancel keeps the last answers given, so cancelling the second dialog leaves diametre9
        // and not "avant".
        EXPECT_EQ(reponses, c.reponsesFinales);
        // Each dialog after the first shows the answers given to the one before.
        for (int i = 1; i < montrees.size(); ++i) {
            EXPECT_EQ(montrees[i], c.saisies[i - 1]);
        }
    }
}
