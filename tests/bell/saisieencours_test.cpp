// A value typed and not left, in a field or in the memo, meets the document
// commands through the real window: each reads it back first, as Save does.
// A value that does not read stops every command, with a word each time.
#include "talmirlance.h"

#include "bell/clocheexemple.h"
#include "framework/documents/docfich.h"
#include "framework/modaux.h"
#include "framework/saisie/datacontrol.h"

#include <gtest/gtest.h>

#include <QMenu>
#include <QMessageBox>

namespace {

enum class Commande
{
    Fermer,
    Nouveau,
    Ouvrir,
    Recent,
    Quitter,
    BoutonFermer,
    BoutonNouveau,
    Enregistrer,
    Onglet,
    Calcul,
    Ajouter
};

const char *NomCommande(Commande c)
{
    constexpr const char *noms[] = {"Fermer",        "Nouveau",     "Ouvrir", "Recent", "Quitter", "BoutonFermer",
                                    "BoutonNouveau", "Enregistrer", "Onglet", "Calcul", "Ajouter"};
    return noms[int(c)];
}

// Fixture over the real window, with the calculation tab numbered 1 holding the "Masse du joug"
// field and tab 0 the memo. Each test calls ouvrir first, then types, then runs executer.
class SaisieEnCours : public TalmirLance
{
protected:
    // Two documents: a.TLM (calculations A and B, yoke of 200 kg) is open,
    // b.TLM was opened before it and is the other recent file.
    void ouvrir()
    {
        TData d = ClocheExemple();
        // 200 kg is the recorded mass, so it cannot be confused with the 621 and 622 typed later.
        d.MasseJoug = 200;
        cheminA = document(QStringLiteral("a.TLM"), {{QStringLiteral("A"), d}, {QStringLiteral("B"), d}},
                           QStringLiteral("mémo d'origine"));
        cheminB = document(QStringLiteral("b.TLM"), {{QStringLiteral("X"), d}});
        // Starting on b.TLM and then opening a.TLM leaves a current and b in the recent list,
        // which the Recent command looks for.
        demarrer({cheminB});
        // A fatal assertion in this helper ends only the helper, not the test that called it.
        ASSERT_TRUE(f->DF->Ouvrir(cheminA));
        ASSERT_EQ(FichPb->pathF, cheminA);
        // The bytes on disk right after opening, so later checks can compare them to prove that
        // nothing was written.
        octetsA = lire(QStringLiteral("a.TLM"));
    }

    void executer(Commande c)
    {
        switch (c) {
        case Commande::Fermer:
            f->Menus.AcFichFerm->trigger();
            break;
        case Commande::Nouveau:
            // The New submenu's first action.
            f->Menus.MiNouveau->actions().first()->trigger();
            break;
        case Commande::Ouvrir:
            f->Menus.AcFichOuv->trigger();
            break;
        case Commande::Recent:
            // The entry is found by its data ending in "b.TLM". If none matches, nothing is
            // triggered and the later expectations fail.
            for (QAction *a : f->Menus.MiRecents->actions())
                if (a->data().toString().endsWith(QStringLiteral("b.TLM"))) {
                    a->trigger();
                    break;
                }
            break;
        case Commande::Quitter:
            f->Menus.MiQuitter->trigger();
            break;
        case Commande::BoutonFermer:
            // The button commands click the tool button shown for the action, so they take the
            // toolbar's path and not the action's trigger.
            QTest::mouseClick(boutonOutil(f->Menus.AcFichFerm), Qt::LeftButton);
            break;
        case Commande::BoutonNouveau:
            QTest::mouseClick(boutonOutil(f->Menus.AcFichNv), Qt::LeftButton);
            break;
        case Commande::Enregistrer:
            QTest::mouseClick(boutonOutil(f->Menus.AcFichEnr), Qt::LeftButton);
            break;
        case Commande::Onglet:
            // Clicking tab 2 (calculation B) leaves tab 1, where the value was typed.
            cliquerOnglet(2);
            break;
        case Commande::Calcul:
            f->Menus.MiCalcul->trigger();
            break;
        case Commande::Ajouter:
            f->Menus.MITbAjouter->trigger();
            break;
        }
        // Lets queued events run, together with the message box and file dialog answers registered
        // before, ahead of any check.
        attendre();
    }

    double masseJougLue() const
    {
        // The document is read again from disk, apart from the open one. A failed read gives -1,
        // which matches none of 200, 621 or 622.
        const std::unique_ptr<TFichPb> doc = relire(cheminA);
        return doc ? DA(doc->Calculs().Calcul(0)).Data.MasseJoug : -1;
    }
    QString memoLu() const
    {
        const std::unique_ptr<TFichPb> doc = relire(cheminA);
        return doc ? doc->MemoFich : QString();
    }

    QString cheminA, cheminB;
    QByteArray octetsA;
};

// ---- The question asked, and each answer ------------------------------------

struct CasQuestion
{
    std::string nom;
    Commande commande;
    QMessageBox::StandardButton reponse;
    bool dansLeMemo;  // typed in the memo, else in "Masse du joug"
    bool dejaModifie; // 621 recorded before 622 is typed
};

// Prints only the name, so a failure names the case and does not dump the struct's bytes.
void PrintTo(const CasQuestion &cas, std::ostream *os)
{
    *os << cas.nom;
}

class QuestionSurLaSaisie : public SaisieEnCours, public ::testing::WithParamInterface<CasQuestion>
{
};

TEST_P(QuestionSurLaSaisie, LaValeurTapeeEstDemandeeEtSuitLaReponse)
{
    const CasQuestion &cas = GetParam();
    ouvrir();
    // Tab 1 is calculation A, where the mass field is.
    cliquerOnglet(1);
    if (cas.dejaModifie) {
        taper(FTalmir->GEdMasseJoug, QStringLiteral("621"));
        // Leaving the field records 621, so the document is already modified before 622 is typed.
        quitter(FTalmir->GEdMasseJoug);
    }
    const QString tape = cas.dansLeMemo ? QStringLiteral("note en cours") : QStringLiteral("622");
    if (cas.dansLeMemo) {
        // The memo is on tab 0.
        cliquerOnglet(0);
        taper(f->MemoFich, tape);
    } else {
        taper(FTalmir->GEdMasseJoug, tape);
    }

    QString question;
    // The answer is given to the next message box, and that box's text is kept in question.
    RepondreBoite(cas.reponse, &question);
    // On Yes or No, Ouvrir goes on to a file dialog, which is answered with b.TLM. After Cancel no
    // dialog appears.
    if (cas.commande == Commande::Ouvrir && cas.reponse != QMessageBox::Cancel)
        RepondreFichier(cheminB);
    executer(cas.commande);

    EXPECT_TRUE(question.contains(QStringLiteral("faut-il les enregistrer ?"))) << question.toStdString();
    // In the memo cases the mass on disk is whatever was already recorded: 621 if the field was
    // left, else 200.
    const double masseAttendue = cas.dejaModifie ? 621 : 200;
    switch (cas.reponse) {
    case QMessageBox::Yes:
        // For example, FermerMemoApresUneModification saves a mass of 621 and the memo "note en
        // cours". A field case saves 622 with the original memo.
        EXPECT_EQ(masseJougLue(), cas.dansLeMemo ? masseAttendue : 622.0);
        EXPECT_EQ(memoLu(), cas.dansLeMemo ? tape : QStringLiteral("mémo d'origine"));
        break;
    case QMessageBox::No:
        EXPECT_EQ(lire(QStringLiteral("a.TLM")), octetsA);
        break;
    default:
        // Cancel: nothing written, the document open, the text where it was typed.
        EXPECT_EQ(lire(QStringLiteral("a.TLM")), octetsA);
        // Stops here rather than reading pathF through a null document.
        ASSERT_NE(FichPb, nullptr);
        EXPECT_EQ(FichPb->pathF, cheminA);
        EXPECT_TRUE(f->isVisible());
        if (cas.dansLeMemo)
            EXPECT_EQ(f->MemoFich->TexteMemo(), tape);
        else
            EXPECT_EQ(FTalmir->GEdMasseJoug->ReadText(), tape);
        return;
    }
    // Yes and No: the command went on.
    switch (cas.commande) {
    case Commande::Fermer:
    case Commande::BoutonFermer:
        EXPECT_EQ(FichPb, nullptr);
        break;
    case Commande::Nouveau:
    case Commande::BoutonNouveau:
        ASSERT_NE(FichPb, nullptr);
        // New replaces a.TLM with a new document, which must be the current one.
        EXPECT_TRUE(f->DF->DocNouveau());
        break;
    case Commande::Ouvrir:
    case Commande::Recent:
        ASSERT_NE(FichPb, nullptr);
        EXPECT_EQ(FichPb->pathF, cheminB);
        break;
    default:
        // Only Quitter reaches here, and it hides the window.
        EXPECT_FALSE(f->isVisible());
        break;
    }
}

// Seven commands, each with Oui, Non and Annuler plus one memo case, give 28 cases. The extra
// field case brings the total to 29.
std::vector<CasQuestion> CasDesQuestions()
{
    const Commande commandes[] = {Commande::Fermer,  Commande::Nouveau,      Commande::Ouvrir,       Commande::Recent,
                                  Commande::Quitter, Commande::BoutonFermer, Commande::BoutonNouveau};
    const std::pair<const char *, QMessageBox::StandardButton> reponses[] = {
        {"Oui", QMessageBox::Yes}, {"Non", QMessageBox::No}, {"Annuler", QMessageBox::Cancel}};
    std::vector<CasQuestion> cas;
    for (Commande c : commandes) {
        for (const auto &[reponse, r] : reponses)
            cas.push_back({std::string(NomCommande(c)) + reponse, c, r, false, false});
        // The memo, in a document already modified.
        cas.push_back({std::string(NomCommande(c)) + "MemoApresUneModification", c, QMessageBox::Yes, true, true});
    }
    // A field typed over a value already recorded (621, then 622).
    cas.push_back({"FermerOuiApresUneModification", Commande::Fermer, QMessageBox::Yes, false, true});
    return cas;
}

// Test names come from nom, so two cases with the same nom would clash.
INSTANTIATE_TEST_SUITE_P(Commandes, QuestionSurLaSaisie, ::testing::ValuesIn(CasDesQuestions()),
                         [](const ::testing::TestParamInfo<CasQuestion> &i) { return i.param.nom; });

// ---- Calcul and the tab pop-up's commands read it back too ---------------------

TEST_F(SaisieEnCours, CalculLitLaValeurTapee)
{
    ouvrir();
    cliquerOnglet(1);
    taper(FTalmir->GEdMasseJoug, QStringLiteral("622"));
    executer(Commande::Calcul);
    // Calculation 1 holds 622, so Calcul read the field before computing.
    EXPECT_EQ(DA(Calcul(1)).Data.MasseJoug, 622.0);
    EXPECT_EQ(FTalmir->GEdMasseJoug->ReadText(), QStringLiteral("622"));
    // Exactly one undo step, so the typed value is recorded once and not twice.
    EXPECT_EQ(f->DC->NomsUR(modeUndo).size(), 1);
}

TEST_F(SaisieEnCours, UneCommandeDesOngletsLitLaValeurTapee)
{
    ouvrir();
    cliquerOnglet(1);
    taper(FTalmir->GEdMasseJoug, QStringLiteral("622"));
    f->Menus.MiTbDupliquerEnFin->trigger();
    attendre();
    // Three tabs become four, and the copy at index 3 carries 622, so the value was read before
    // duplicating.
    ASSERT_EQ(f->TC->TabsCount(), 4);
    EXPECT_EQ(DA(Calcul(1)).Data.MasseJoug, 622.0);
    EXPECT_EQ(DA(Calcul(3)).Data.MasseJoug, 622.0);
}

// ---- A value that does not read -------------------------------------------------

class RefusDeLaSaisie : public SaisieEnCours, public ::testing::WithParamInterface<Commande>
{
};

// Twice over: a message each time, and nothing changes.
TEST_P(RefusDeLaSaisie, ChaqueRefusDitPourquoiEtNeChangeRien)
{
    ouvrir();
    cliquerOnglet(1);
    // "1.2.3" does not read as a number, so each command must refuse it.
    taper(FTalmir->GEdMasseJoug, QStringLiteral("1.2.3"));
    // Starting from no message, the count must equal the attempt number.
    messages.clear();
    // A second attempt checks that the first refusal did not let the next command through
    // silently.
    for (int fois = 1; fois <= 2; ++fois) {
        executer(GetParam());
        ASSERT_EQ(messages.size(), fois) << messages.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(messages.last().contains(QStringLiteral("« 1.2.3 »"))) << messages.last().toStdString();
        EXPECT_TRUE(f->isVisible());
        ASSERT_NE(FichPb, nullptr);
        EXPECT_EQ(FichPb->pathF, cheminA);
        EXPECT_EQ(f->TC->TabsCount(), 3);
        // Tab 1 stays selected, so even the Onglet command did not move.
        EXPECT_TRUE(f->TC->Selection(1));
        EXPECT_FALSE(f->TC->Selection(2));
        EXPECT_EQ(FTalmir->GEdMasseJoug->ReadText(), QStringLiteral("1.2.3"));
        EXPECT_EQ(DA(Calcul(1)).Data.MasseJoug, 200.0);
        // A state of 0 here means no computation ran on the refused value.
        EXPECT_EQ(Calcul(1)->EtatCalcul(), 0);
        EXPECT_FALSE(f->DC->CanUndo());
        EXPECT_EQ(lire(QStringLiteral("a.TLM")), octetsA);
    }
}

// Save, Calcul, Ajouter and Onglet are listed here as well; the toolbar's Fermer and Nouveau
// buttons are not.
INSTANTIATE_TEST_SUITE_P(Commandes, RefusDeLaSaisie,
                         ::testing::Values(Commande::Enregistrer, Commande::Fermer, Commande::Onglet, Commande::Nouveau,
                                           Commande::Ouvrir, Commande::Recent, Commande::Quitter, Commande::Calcul,
                                           Commande::Ajouter),
                         [](const ::testing::TestParamInfo<Commande> &i) { return std::string(NomCommande(i.param)); });

} // namespace
