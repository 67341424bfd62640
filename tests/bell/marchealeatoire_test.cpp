// One seeded random walk through the real window: tabs clicked, texts typed
// into the form and the memo and left or not, Undo, Redo, Save and Calcul,
// each step checked against a plain model of the document. The seed is
// printed on failure; TALMIR_GRAINE replays another walk, TALMIR_PAS sets
// its length.
#include "utilisateurmodele.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

namespace {

class MarcheAleatoire : public UtilisateurModele
{
protected:
    // A new text for a field of a calculation: numbers as the form writes
    // them (whole kilograms and degrees, levels to the centimetre), a mark,
    // a profile of one to three lines.
    QString texteAuHasard(int champ)
    {
        switch (champ) {
        case ModeleDocument::Repere:
            return QStringLiteral("R") + QString::number(hasard.bounded(100));
        case ModeleDocument::ZAxeRot:
        case ModeleDocument::ZJoug:
            return edit(champ)->FormaterD(hasard.bounded(300) / 100.0);
        case ModeleDocument::MasseJoug:
        case ModeleDocument::MasseBattant:
            return edit(champ)->FormaterD(hasard.bounded(1000));
        case ModeleDocument::MasseVolAlliage:
            return edit(champ)->FormaterD(8000 + hasard.bounded(1000));
        case ModeleDocument::Angle:
            return edit(champ)->FormaterD(hasard.bounded(181));
        default:
            return lignesAuHasard(QStringLiteral("0.%1 0."));
        }
    }

    QString lignesAuHasard(const QString &motif)
    {
        QStringList lignes;
        const int n = 1 + hasard.bounded(3);
        for (int i = 0; i < n; ++i)
            lignes << motif.arg(hasard.bounded(10)) + QString::number(hasard.bounded(10));
        return lignes.join(QStringLiteral("\r\n"));
    }

    void pas()
    {
        const int tirage = hasard.bounded(100);
        if (tirage < 22) {
            cliquer(hasard.bounded(f->TC->TabsCount()));
        } else if (tirage < 62) {
            if (modele.selection == 0) {
                saisir(ModeleDocument::Memo, lignesAuHasard(QStringLiteral("memo %1 ")));
            } else {
                const int champ = hasard.bounded(int(ModeleDocument::NbChamps));
                saisir(champ, texteAuHasard(champ));
            }
            if (hasard.bounded(2) == 0)
                quitterChamp(hasard.bounded(2) == 0);
        } else if (tirage < 72) {
            defaire();
        } else if (tirage < 80) {
            refaire();
        } else if (tirage < 90) {
            quitterChamp(hasard.bounded(2) == 0);
        } else if (tirage < 96) {
            sauver();
        } else {
            calculer();
        }
    }

    QRandomGenerator hasard;
};

} // namespace

TEST_F(MarcheAleatoire, LaFenetreEtLesFichiersSuiventLeModele)
{
    const quint32 graine =
        qEnvironmentVariableIsSet("TALMIR_GRAINE") ? quint32(qEnvironmentVariableIntValue("TALMIR_GRAINE")) : 20240611u;
    hasard.seed(graine);
    SCOPED_TRACE("graine " + std::to_string(graine) + " (TALMIR_GRAINE pour rejouer)");
    ouvrirTroisCalculs();
    const int nbPas = qEnvironmentVariableIsSet("TALMIR_PAS") ? qEnvironmentVariableIntValue("TALMIR_PAS") : 2500;
    for (int i = 0; i < nbPas && !HasFailure(); ++i) {
        pas();
        verifier();
        if (HasFailure())
            ADD_FAILURE() << "au pas " << i;
    }
    // Whatever the walk left is saved, and is what the model holds.
    if (!HasFailure())
        sauver();
}
