/*
 * Drives the main window TFBaseM2 from end to end. Each test writes its documents into a temporary
 * folder, starts the window through DebutAppli with or without a path, and acts through menu
 * actions, tool buttons, keys and tab selections. It then checks the title, the enabled commands,
 * the visible panel, the files on disk and the collected messages. Answers to dialogs
 * (RepondreFichier, RepondreBoite, QuandModal) are set up before the action that opens them, and
 * each action is followed by attendre before the checks.
 */
#include "framework/fenetre/fbasem2.h"

#include "framework/documents/docfich.h"
#include "framework/fenetrelancee.h"
#include "framework/fenetretest.h"
#include "framework/imagetest.h"
#include "framework/impression.h"
#include "framework/modaux.h"
#include "framework/onglets/dctabcontrol.h"
#include "framework/saisie/datacontrol.h"
#include "framework/saisie/dcmemo.h"

#include "utility/objetsvivants.h"
#include "utility/systeme.h"
#include "utility/textes.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {

// A main window started as the program starts it, with the fake
// application, its settings in a temporary folder and the messages it
// would show kept in a list.
class FenetrePrincipale : public FenetreLancee
{
protected:
    // The base set-up runs first, and the application hooks are installed on top of it.
    void SetUp() override
    {
        FenetreLancee::SetUp();
        InstallerApplicationFactice();
    }

    // An empty list starts with no document, and a list holding one path opens that document at
    // start. The fixture takes the window only after DebutAppli has run.
    void demarrer(const QStringList &parametres = {})
    {
        auto fenetre = std::make_unique<TFBaseM2>();
        fenetre->DebutAppli(parametres);
        montrer(std::move(fenetre));
    }

    // Each pair becomes one calculation, a name and a value, in the order given. The name may hold
    // a subfolder, which the test must create first. The path is returned so it can go straight to
    // demarrer.
    QString document(const QString &nom, const QList<QPair<QString, QString>> &calculs,
                     const QString &memo = QStringLiteral("mémo"))
    {
        const QString c = chemin(nom);
        EcrireDocument(c, memo, calculs);
        return c;
    }

    // Tab labels in order: in these tests the first is always "PG", the memo page, followed by one
    // label per calculation.
    QStringList ongletsVus() const
    {
        QStringList t;
        for (int i = 0; i < f->TC->TabsCount(); ++i)
            t << f->TC->Tabs(i);
        return t;
    }

    void selectionner(int ix)
    {
        // With no modifier the selection is replaced by this tab alone; attendre lets the panel
        // switch before the caller checks it.
        f->TC->SelectTab(ix, Qt::NoModifier);
        attendre();
    }

    // Types into a field and leaves it, as the user does: the change is recorded.
    void saisir(QWidget *champ, const QString &texte)
    {
        champ->setFocus();
        QApplication::processEvents();
        // Only a line edit has its text selected and replaced; in the memo the text is typed where
        // the cursor already stands.
        if (auto *e = qobject_cast<QLineEdit *>(champ))
            e->selectAll();
        QTest::keyClicks(champ, texte);
        f->MemoFich->parentWidget()->setFocus(); // leaves the field
        f->DC->EnregistrerChangements();
        attendre();
    }

    // Clicking this button differs from triggering the action because the button takes no focus,
    // so the field being typed in keeps it.
    QToolButton *boutonOutil(QAction *a) const { return qobject_cast<QToolButton *>(f->TBrEdit->widgetForAction(a)); }

};

struct EtatAttendu
{
    // Fields in the order verifierEtats checks them, so the cases below fill them by position.
    bool enregistrer, enregistrerSous, fermer, proprietes, calcul, onglets;
};

void verifierEtats(TFBaseM2 &f, const EtatAttendu &e)
{
    EXPECT_EQ(f.Menus.AcFichEnr->isEnabled(), e.enregistrer);
    EXPECT_EQ(f.Menus.AcFichEnrSous->isEnabled(), e.enregistrerSous);
    EXPECT_EQ(f.Menus.AcFichFerm->isEnabled(), e.fermer);
    EXPECT_EQ(f.Menus.MIproprietes->isEnabled(), e.proprietes);
    EXPECT_EQ(f.Menus.MiCalcul->isEnabled(), e.calcul);
    EXPECT_EQ(f.TC->isEnabled(), e.onglets);
    // Undo and Redo in the menu must stay off whatever the document's state.
    EXPECT_FALSE(f.Menus.AcEditUndo->isEnabled());
    EXPECT_FALSE(f.Menus.AcEditRedo->isEnabled());
}

} // namespace

TEST_F(FenetrePrincipale, DemarrageSansDocument)
{
    demarrer();
    EXPECT_EQ(FBaseM2, f.get());
    EXPECT_EQ(FichPb, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Talmir : (rien en cours)"));
    // With no document all six checked commands are off, both panels are hidden and only the memo
    // tab is listed.
    verifierEtats(*f, {false, false, false, false, false, false});
    EXPECT_FALSE(f->PnPG->isVisible());
    EXPECT_FALSE(f->PnData->isVisible());
    EXPECT_EQ(ongletsVus(), QStringList{QStringLiteral("PG")});
    // The application's form sits in the host panel.
    ASSERT_TRUE(Forme());
    EXPECT_EQ(Forme()->parentWidget(), f->PnData);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    enregistrerImage(QStringLiteral("fenetre_vide.png"));
}

TEST_F(FenetrePrincipale, DemarrageAvecUnDocument)
{
    const QString c =
        document(QStringLiteral("Beffroi.TLM"),
                 {{QStringLiteral("bourdon"), QStringLiteral("2")}, {QStringLiteral("tierce"), QStringLiteral("3")}},
                 QStringLiteral("clocher nord"));
    demarrer({c});
    ASSERT_NE(FichPb, nullptr);
    EXPECT_EQ(FichPb->pathF, c);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Talmir : ") + c);
    EXPECT_EQ(ongletsVus(), (QStringList{"PG", "bourdon", "tierce"}));
    // Just after opening, nothing is modified, so Save is the one checked command still off.
    verifierEtats(*f, {false, true, true, true, true, true});
    // Tab 0 selected: the memo page, showing the document's memo.
    EXPECT_TRUE(f->TC->Selection(0));
    EXPECT_TRUE(f->PnPG->isVisible());
    EXPECT_FALSE(f->PnData->isVisible());
    EXPECT_EQ(f->MemoFich->TexteMemo(), QStringLiteral("clocher nord"));
    EXPECT_EQ(f->NomDuFichier(), QStringLiteral("Beffroi.TLM"));
    enregistrerImage(QStringLiteral("fenetre_memo.png"));
}

TEST_F(FenetrePrincipale, LeMemoPourLOnglet0EtLaFormePourUnCalcul)
{
    demarrer({document(QStringLiteral("a.TLM"), {{QStringLiteral("bourdon"), QStringLiteral("2")},
                                                 {QStringLiteral("tierce"), QStringLiteral("3")}})});
    // Tab 2 is the second calculation, "tierce"; the form then shows its value, 3, and the memo
    // panel is hidden.
    selectionner(2);
    EXPECT_EQ(f->PanneauAffiche(), Panneau::Donnees);
    EXPECT_TRUE(f->PnData->isVisible());
    EXPECT_FALSE(f->PnPG->isVisible());
    ASSERT_TRUE(Forme());
    EXPECT_TRUE(Forme()->isVisible());
    EXPECT_EQ(Forme()->GEdValeur->ReadText(), QStringLiteral("3"));
    enregistrerImage(QStringLiteral("fenetre_calcul.png"));
    selectionner(0);
    EXPECT_EQ(f->PanneauAffiche(), Panneau::Memo);
    EXPECT_TRUE(f->PnPG->isVisible());
    EXPECT_FALSE(f->PnData->isVisible());
}

TEST_F(FenetrePrincipale, EntreePasseAuChampSuivant)
{
    demarrer({document(QStringLiteral("a.TLM"), {{QStringLiteral("bourdon"), QStringLiteral("2")}})});
    selectionner(1);
    Forme()->GEdRepere->setFocus();
    QApplication::processEvents();
    // Return in GEdRepere moves focus to GEdValeur instead of staying in the field.
    QTest::keyClick(Forme()->GEdRepere, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), Forme()->GEdValeur);
    // In the memo, Enter stays a line break.
    selectionner(0);
    f->MemoFich->setFocus();
    f->MemoFich->moveCursor(QTextCursor::End);
    QTest::keyClick(f->MemoFich, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), f->MemoFich);
    // The memo stores the new line break as CRLF after the original text.
    EXPECT_EQ(f->MemoFich->TexteMemo(), QStringLiteral("mémo") + CRLF);
}

TEST_F(FenetrePrincipale, NouveauPuisEnregistrerSousEtRecents)
{
    demarrer();
    // The new document gets a default name in the temporary folder and shows that path in the
    // title before it has ever been saved; focus goes to the memo.
    boutonOutil(f->Menus.AcFichNv)->click();
    attendre();
    ASSERT_NE(FichPb, nullptr);
    const QString nouveau = QDir(dossier.path()).filePath(QStringLiteral("Talmir01.TLM"));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Talmir : ") + nouveau);
    verifierEtats(*f, {false, true, true, true, true, true});
    EXPECT_TRUE(f->PnPG->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), f->MemoFich);

    // A memo typed and left: the change is recorded and Save is enabled.
    saisir(f->MemoFich, QStringLiteral("clocher sud"));
    EXPECT_TRUE(f->Menus.AcFichEnr->isEnabled());

    // Save of a new document goes through the save dialog.
    const QString cible = chemin(QStringLiteral("Sud"));
    // The dialog answer is queued before Save is triggered. "Sud" has no extension, so the file is
    // expected as "Sud.TLM".
    RepondreFichier(cible);
    f->Menus.AcFichEnr->trigger();
    attendre();
    // The name typed, with the extension of the chosen filter entry.
    const QString ecrit = chemin(QStringLiteral("Sud.TLM"));
    ASSERT_TRUE(QFile::exists(ecrit)) << messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(FichPb->pathF, ecrit);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Talmir : ") + ecrit);
    EXPECT_FALSE(f->Menus.AcFichEnr->isEnabled());
    ASSERT_FALSE(f->Menus.MiRecents->actions().isEmpty());
    // The recent-file entry carries the full path in its data, and the newest entry comes first.
    EXPECT_EQ(f->Menus.MiRecents->actions().first()->data().toString(), ecrit);

    // Closed, then opened again from the recent files.
    f->Menus.AcFichFerm->trigger();
    attendre();
    EXPECT_EQ(FichPb, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Talmir : (rien en cours)"));
    // Reopening from the recent entry brings back the memo typed before the save.
    f->Menus.MiRecents->actions().first()->trigger();
    attendre();
    ASSERT_NE(FichPb, nullptr);
    EXPECT_EQ(FichPb->MemoFich, QStringLiteral("clocher sud"));
}

TEST_F(FenetrePrincipale, OuvrirParLeMenuEtFermer)
{
    const QString c = document(QStringLiteral("Nord.TLM"), {{QStringLiteral("bourdon"), QStringLiteral("2")}});
    demarrer();
    // The open dialog will answer with the path c.
    RepondreFichier(c);
    f->Menus.AcFichOuv->trigger();
    attendre();
    ASSERT_NE(FichPb, nullptr);
    EXPECT_EQ(FichPb->pathF, c);
    EXPECT_EQ(ongletsVus(), (QStringList{"PG", "bourdon"}));
    f->Menus.AcFichFerm->trigger();
    attendre();
    EXPECT_EQ(FichPb, nullptr);
    EXPECT_EQ(ongletsVus(), QStringList{QStringLiteral("PG")});
    verifierEtats(*f, {false, false, false, false, false, false});
}

// The value being typed is saved with the document, whichever way Save is
// chosen: the tool bar button takes no focus, so nothing else records it.
TEST_F(FenetrePrincipale, LaValeurEnCoursDeSaisieEstEnregistree)
{
    const QString c = document(QStringLiteral("a.TLM"), {{QStringLiteral("bourdon"), QStringLiteral("2")}});
    demarrer({c});
    selectionner(1);
    // The repere is typed and left, so it is recorded and Save becomes enabled. The value that
    // follows is typed and not left.
    saisir(Forme()->GEdRepere, QStringLiteral("grosse"));
    ASSERT_TRUE(f->Menus.AcFichEnr->isEnabled());
    // Typed, not left.
    Forme()->GEdValeur->setFocus();
    Forme()->GEdValeur->selectAll();
    QTest::keyClicks(Forme()->GEdValeur, QStringLiteral("7"));
    boutonOutil(f->Menus.AcFichEnr)->click();
    attendre();
    // The click leaves focus in GEdValeur, yet the re-read file below holds the "7" typed there.
    EXPECT_EQ(QApplication::focusWidget(), Forme()->GEdValeur);
    TFichPb relu;
    bool ok = false, modif = false;
    // A separate TFichPb re-reads the file; ok tells whether the read succeeded.
    relu.Lire(c, ok, modif);
    ASSERT_TRUE(ok);
    ASSERT_EQ(relu.Calculs().NbCalculs(), 1);
    EXPECT_EQ(facticesDe(*relu.Calculs().Calcul(0)).valeur, QStringLiteral("7"));
    EXPECT_EQ(facticesDe(*relu.Calculs().Calcul(0)).Repere, QStringLiteral("grosse"));
    EXPECT_FALSE(f->Menus.AcFichEnr->isEnabled());
    // The previous file became the backup.
    TFichPb precedent;
    // The file as it was before this save, with value 2, is kept under the same name plus ".bak".
    precedent.Lire(c + QStringLiteral(".bak"), ok, modif);
    ASSERT_TRUE(ok);
    EXPECT_EQ(facticesDe(*precedent.Calculs().Calcul(0)).valeur, QStringLiteral("2"));
}

// A read that fails opens nothing, and the user learns why.
TEST_F(FenetrePrincipale, UneLectureRateeNOuvreRienEtLeDit)
{
    // Larger than any document (a sparse file: it takes no room).
    QFile enorme(chemin(QStringLiteral("enorme.TLM")));
    ASSERT_TRUE(enorme.open(QIODevice::WriteOnly));
    // One byte over TailleMaxFichierLu, the size limit for a read.
    ASSERT_TRUE(enorme.resize(TailleMaxFichierLu + 1));
    enorme.close();
    // The second case is a small file whose text is not a document.
    ecrire(QStringLiteral("abime.TLM"), QByteArray("ceci n'est pas un document\r\n"));
    demarrer();
    for (const QString &nom : {QStringLiteral("enorme.TLM"), QStringLiteral("abime.TLM")}) {
        SCOPED_TRACE(nom.toStdString());
        // Cleared on each round so that exactly one message, naming the failed path, is expected
        // per file.
        messages.clear();
        f->DF->Ouvrir(chemin(nom));
        attendre();
        EXPECT_EQ(FichPb, nullptr);
        EXPECT_FALSE(f->DF->DocActif());
        EXPECT_EQ(ongletsVus(), QStringList{QStringLiteral("PG")});
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Talmir : (rien en cours)"));
        verifierEtats(*f, {false, false, false, false, false, false});
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages.first().contains(chemin(nom))) << messages.first().toStdString();
    }
}

// A save that fails says why, and the document stays modified.
TEST_F(FenetrePrincipale, UnEnregistrementRateDitPourquoiEtLeDocumentResteModifie)
{
    QDir(dossier.path()).mkdir(QStringLiteral("sous"));
    // The document sits in a subfolder so that removing the folder after the edit makes writing
    // impossible.
    const QString c = document(QStringLiteral("sous/a.TLM"), {{QStringLiteral("bourdon"), QStringLiteral("2")}});
    demarrer({c});
    selectionner(1);
    saisir(Forme()->GEdValeur, QStringLiteral("9"));
    ASSERT_TRUE(f->Menus.AcFichEnr->isEnabled());
    // The document's folder is gone: nothing can be written there.
    ASSERT_TRUE(QDir(chemin(QStringLiteral("sous"))).removeRecursively());
    messages.clear();
    f->Menus.AcFichEnr->trigger();
    attendre();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().contains(QStringLiteral("a.TLM"))) << messages.first().toStdString();
    ASSERT_NE(FichPb, nullptr);
    // Both Modified() checks stay true, Save stays enabled and the path is unchanged, so the user
    // can try again.
    EXPECT_TRUE(FichPb->DU.Modified());
    EXPECT_TRUE(f->DF->Modified());
    EXPECT_TRUE(f->Menus.AcFichEnr->isEnabled());
    EXPECT_EQ(FichPb->pathF, c);
}

TEST_F(FenetrePrincipale, QuitterUnDocumentModifieDemandeEtAnnulerGardeTout)
{
    const QString c = document(QStringLiteral("a.TLM"), {{QStringLiteral("bourdon"), QStringLiteral("2")}});
    demarrer({c});
    selectionner(1);
    saisir(Forme()->GEdValeur, QStringLiteral("9"));
    QString question;
    // The question text is captured so its wording can be checked.
    RepondreBoite(QMessageBox::Cancel, &question);
    f->Menus.MiQuitter->trigger();
    attendre();
    EXPECT_TRUE(question.contains(QStringLiteral("faut-il les enregistrer ?"))) << question.toStdString();
    EXPECT_TRUE(f->isVisible());
    ASSERT_NE(FichPb, nullptr);
    EXPECT_TRUE(FichPb->DU.Modified());
    // Cancel kept the window open with the edited value 9 still in the calculation of tab 1.
    EXPECT_EQ(facticesDe(*dynamic_cast<TCalcul *>(f->TC->ObjetTab(1))).valeur, QStringLiteral("9"));

    // No: the window closes without writing.
    RepondreBoite(QMessageBox::No);
    f->Menus.MiQuitter->trigger();
    attendre();
    EXPECT_FALSE(f->isVisible());
    TFichPb relu;
    bool ok = false, modif = false;
    relu.Lire(c, ok, modif);
    // The file still holds the value from before the edit, 2.
    EXPECT_EQ(facticesDe(*relu.Calculs().Calcul(0)).valeur, QStringLiteral("2"));
}

// Calcul computes every calculation; one that raises is marked and shown
// once, and the others are computed all the same.
TEST_F(FenetrePrincipale, CalculSurTroisCalculsDontLeDeuxiemeEchoue)
{
    demarrer({document(QStringLiteral("a.TLM"), {{QStringLiteral("un"), QStringLiteral("1")},
                                                 {QStringLiteral("deux"), QStringLiteral("boum")},
                                                 {QStringLiteral("trois"), QStringLiteral("3")}})});
    messages.clear();
    f->Menus.MiCalcul->trigger();
    attendre();
    // After Calcul, "un" and "trois" are at 1 and "deux", whose value "boum" raises, is at -1.
    // Only one message is shown, naming "deux" and the division by zero.
    auto etat = [&](int i) { return dynamic_cast<TCalcul *>(f->TC->ObjetTab(i))->EtatCalcul(); };
    EXPECT_EQ(etat(1), 1);
    EXPECT_EQ(etat(2), -1);
    EXPECT_EQ(etat(3), 1);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().contains(QStringLiteral("deux")));
    EXPECT_TRUE(messages.first().contains(QStringLiteral("division par zéro")));

    // The tabs are drawn by the state of their calculation.
    const struct
    {
        int onglet;
        QColor couleur;
    } couleurs[] = {{1, QColor(0, 0x80, 0)}, {2, QColor(0xFF, 0, 0)}, {3, QColor(0, 0x80, 0)}};
    for (const auto &c : couleurs) {
        TCanevasOnglet cv;
        bool fond = false;
        // The drawing handler is called directly, with a bare canvas, to read the text colour it
        // chooses.
        f->TC->OnDrawTab(c.onglet, cv, fond);
        EXPECT_EQ(cv.couleurTexte, c.couleur) << c.onglet;
    }
}

TEST_F(FenetrePrincipale, CalculerLesResultatsSelectionneeAvecValidation)
{
    demarrer({document(QStringLiteral("a.TLM"), {{QStringLiteral("un"), QStringLiteral("1")},
                                                 {QStringLiteral("deux"), QStringLiteral("refus")},
                                                 {QStringLiteral("trois"), QStringLiteral("3")}})});
    // Returns, by reference, the data of the calculation on tab i.
    auto donnees = [&](int i) -> DonneesFactices & { return facticesDe(*dynamic_cast<TCalcul *>(f->TC->ObjetTab(i))); };
    selectionner(2);
    // With tab 2 ("refus") selected, validation refuses.
    EXPECT_FALSE(f->ValiderLesDonnees());
    f->CalculerLesResultats(false, true);
    // Only the selected calculation is marked failed, at -1; tabs 1 and 3 stay at 0.
    EXPECT_EQ(donnees(1).etat, 0);
    EXPECT_EQ(donnees(2).etat, -1);
    EXPECT_EQ(donnees(3).etat, 0);
    selectionner(3);
    EXPECT_TRUE(f->ValiderLesDonnees());
    f->CalculerLesResultats(false, true);
    EXPECT_EQ(donnees(3).etat, 1);
    // Tab 3 is computed while tab 1's count of calculations stays 0, so only the selection was
    // computed.
    EXPECT_EQ(donnees(1).calculs, 0);
    selectionner(0);
    EXPECT_TRUE(f->ValiderLesDonnees()); // the memo page
}

// Closing a document frees its calculations, those kept for undo and the
// cut tabs included; no record or list keeps them.
TEST_F(FenetrePrincipale, FermerLibereLesCalculs)
{
    demarrer({document(QStringLiteral("a.TLM"), {{QStringLiteral("un"), QStringLiteral("1")},
                                                 {QStringLiteral("deux"), QStringLiteral("2")},
                                                 {QStringLiteral("trois"), QStringLiteral("3")}})});
    QList<uint64_t> identites;
    // The identities of all calculations are taken before one is deleted and another cut, so each
    // can be looked up after the close.
    for (int i = 1; i < f->TC->TabsCount(); ++i)
        identites << f->TC->ObjetTab(i)->Identite();
    selectionner(2);
    f->TC->Supprimer(); // kept for undo
    selectionner(1);
    f->TC->CouperTab(); // in the tabs' clipboard
    // After MajCalculs, CalculsSel is not empty, so the close must also release what is selected.
    f->MajCalculs();
    ASSERT_FALSE(FichPb->CalculsSel.isEmpty());
    // The deletion modified the document, so closing asks whether to save; No closes without
    // writing.
    RepondreBoite(QMessageBox::No);
    f->Menus.AcFichFerm->trigger();
    attendre();
    EXPECT_EQ(FichPb, nullptr);
    for (uint64_t id : identites)
        EXPECT_EQ(TObjetVivant::TrouverObjet(id), nullptr) << id;
    EXPECT_FALSE(f->TC->TabsAColler());
    EXPECT_FALSE(f->DC->CanUndo());
}

TEST_F(FenetrePrincipale, RenommerUnOngletModifieLeDocument)
{
    demarrer({document(QStringLiteral("a.TLM"), {{QStringLiteral("un"), QStringLiteral("1")}})});
    EXPECT_FALSE(f->Menus.AcFichEnr->isEnabled());
    selectionner(1);
    // The name prompt is replaced: it returns "bourdon" and true, as if the user had typed it and
    // accepted.
    f->TC->OnDemanderNom = [](const QString &, const QString &, QString &nom) {
        nom = QStringLiteral("bourdon");
        return true;
    };
    f->Menus.MITbRenommer->trigger();
    attendre();
    EXPECT_EQ(ongletsVus(), (QStringList{"PG", "bourdon"}));
    EXPECT_TRUE(f->Menus.AcFichEnr->isEnabled());
}

struct CasPopup
{
    const char *situation;
    // The first index is selected alone and the others are added with Ctrl. When couper is true,
    // tab 2 is cut first. actifs lists the object names expected, in menu order.
    QList<int> selection;
    bool couper;
    QStringList actifs;
};

// The tab pop-up offers its commands by the selection.
TEST_F(FenetrePrincipale, MenuDesOngletsSelonLaSelection)
{
    demarrer({document(QStringLiteral("a.TLM"),
                       {{QStringLiteral("un"), QStringLiteral("1")}, {QStringLiteral("deux"), QStringLiteral("2")}})});
    const CasPopup cas[] = {
        {"mémo seul", {0}, false, {"MITbAjouter"}},
        {"un calcul",
         {1},
         false,
         {"MITbCouper", "MITbCopier", "MiTbDupliquerEnFin", "MITbSupprimer", "MITbAjouter", "MITbInserer",
          "MITbRenommer", "MIEnregistrerOngletCommeDefaut"}},
        {"deux calculs",
         {1, 2},
         false,
         {"MITbCouper", "MITbCopier", "MiTbDupliquerEnFin", "MITbSupprimer", "MITbAjouter"}},
        {"un calcul, un autre coupé",
         {1},
         true,
         {"MITbCouper", "MITbCopier", "MITbCollerAvant", "MITbCollerEnFin", "MiTbDupliquerEnFin", "MITbSupprimer",
          "MITbAjouter", "MITbInserer", "MITbRenommer", "MIEnregistrerOngletCommeDefaut"}},
    };
    for (const CasPopup &c : cas) {
        SCOPED_TRACE(c.situation);
        if (c.couper) {
            selectionner(2);
            f->TC->CouperTab();
        }
        // The cases run one after another on the same window; only the last one cuts a tab.
        f->TC->SelectTab(c.selection.first(), Qt::NoModifier);
        for (int i : c.selection.mid(1))
            f->TC->SelectTab(i, Qt::ControlModifier);
        attendre();
        QStringList actifs;
        // The pop-up blocks while it is open, so the enabled, non-separator entries are read from
        // a timer that then closes the menu. The emit below returns only after that.
        QTimer::singleShot(50, [&] {
            for (QAction *a : f->Menus.PPmTab->actions())
                if (!a->isSeparator() && a->isEnabled())
                    actifs << a->objectName();
            f->Menus.PPmTab->close();
        });
        emit f->TC->customContextMenuRequested(QPoint(5, 5));
        EXPECT_EQ(actifs, c.actifs);
    }
}

// The recent files and the default folder come back at the next run.
TEST_F(FenetrePrincipale, ReglagesGardesDUnLancementALAutre)
{
    const QString c = document(QStringLiteral("Nord.TLM"), {{QStringLiteral("bourdon"), QStringLiteral("2")}});
    QDir(dossier.path()).mkdir(QStringLiteral("calculs"));
    demarrer({c});
    // The default folder is read back below with a trailing '/'.
    f->DF->SetDirDossDefaut(chemin(QStringLiteral("calculs")));
    f->close();
    EXPECT_FALSE(f->isVisible());
    // The first window is destroyed before the second is built, so the second can only get the
    // recent files and the folder from the stored settings.
    f.reset();
    // The next run: the settings stored at the end are loaded at the start.
    f = std::make_unique<TFBaseM2>();
    f->DebutAppli({});
    EXPECT_EQ(f->DF->Recents(), QStringList{c});
    EXPECT_EQ(f->DF->DirDossDefaut(), chemin(QStringLiteral("calculs")) + QLatin1Char('/'));
}

// A template brings its memo and its calculations into the new document,
// which is not the template's file.
TEST_F(FenetrePrincipale, UnModeleApporteSesCalculs)
{
    QDir(dossier.path()).mkdir(QStringLiteral("modeles"));
    document(QStringLiteral("modeles/Carillon.TLM"),
             {{QStringLiteral("do"), QStringLiteral("1")}, {QStringLiteral("ré"), QStringLiteral("2")}},
             QStringLiteral("modèle"));
    demarrer();
    // The filter is a path pattern. Emitting aboutToShow fills the menu with one entry per
    // matching file, and the entry whose text names Carillon is picked.
    f->DF->SetFiltreModeles(chemin(QStringLiteral("modeles/*.TLM")));
    emit f->Menus.MiNouveau->aboutToShow();
    QAction *modele = nullptr;
    for (QAction *a : f->Menus.MiNouveau->actions())
        if (a->text().contains(QStringLiteral("Carillon")))
            modele = a;
    ASSERT_NE(modele, nullptr);
    modele->trigger();
    attendre();
    ASSERT_NE(FichPb, nullptr);
    EXPECT_EQ(ongletsVus(), (QStringList{"PG", "do", "ré"}));
    EXPECT_EQ(FichPb->MemoFich, QStringLiteral("modèle"));
    // The new document takes the default name in the temporary folder, not the template's path,
    // and starts unmodified.
    EXPECT_EQ(FichPb->pathF, QDir(dossier.path()).filePath(QStringLiteral("Talmir01.TLM")));
    EXPECT_FALSE(f->Menus.AcFichEnr->isEnabled());
}

// The automatic copy writes the document as it is, without recording the
// edit under way and without touching the user's undo steps or the
// document's modified state.
TEST_F(FenetrePrincipale, LaCopieAutomatiqueNeToucheNiAuxAnnulationsNiALEtat)
{
    const QString c = document(QStringLiteral("a.TLM"), {{QStringLiteral("bourdon"), QStringLiteral("2")}});
    demarrer({c});
    selectionner(1);
    saisir(Forme()->GEdValeur, QStringLiteral("9"));
    ASSERT_TRUE(f->DC->CanUndo());
    Forme()->GEdRepere->setFocus();
    Forme()->GEdRepere->selectAll();
    // "en cours" is typed and not left, so it is not recorded.
    QTest::keyClicks(Forme()->GEdRepere, QStringLiteral("en cours"));
    TEvtLecEcr e;
    e.PF = chemin(QStringLiteral("a.TLM.SVG"));
    e.HF = f->DF->FicActif();
    e.mode = ModeCopieAuto;
    // OnEcrire is called directly in ModeCopieAuto; ok and Message on the same event report the
    // outcome.
    f->DF->OnEcrire(e);
    EXPECT_TRUE(e.ok) << e.Message.toStdString();
    EXPECT_TRUE(f->DC->CanUndo());
    EXPECT_TRUE(FichPb->DU.Modified());
    EXPECT_TRUE(f->Menus.AcFichEnr->isEnabled());
    TFichPb copie;
    bool ok = false, modif = false;
    copie.Lire(e.PF, ok, modif);
    ASSERT_TRUE(ok);
    // The copy holds the recorded value 9 and the last recorded repere, "bourdon", while the field
    // still shows "en cours".
    EXPECT_EQ(facticesDe(*copie.Calculs().Calcul(0)).valeur, QStringLiteral("9"));
    EXPECT_EQ(facticesDe(*copie.Calculs().Calcul(0)).Repere, QStringLiteral("bourdon"));
    EXPECT_EQ(Forme()->GEdRepere->ReadText(), QStringLiteral("en cours"));
}

// An automatic copy that cannot be written is told in the window's status
// bar, without a box that would stop the typing, and the note goes once a
// copy succeeds again.
TEST_F(FenetrePrincipale, UneCopieAutomatiqueRateeSeLitDansLaBarreDEtat)
{
    demarrer();
    // An open document is needed before any automatic copy can be written.
    ASSERT_TRUE(f->DF->Nouveau());
    attendre();
    ecrire(QStringLiteral("fichier"), "pas un dossier");
    // A plain file named "fichier" makes the folder "fichier/copies" impossible to create.
    f->DF->DossierCopies = chemin(QStringLiteral("fichier/copies")); // refused to every user
    f->DF->DefinirIntervalleSvg(5);
    saisir(f->MemoFich, QStringLiteral("memo a garder"));
    QStatusBar *barre = f->statusBar();
    // qWaitFor polls for up to 30 seconds until a copy has been tried and has failed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !barre->currentMessage().isEmpty(); }, 30000));
    EXPECT_TRUE(barre->currentMessage().startsWith(QStringLiteral("la copie automatique de secours a échoué : ")))
        << barre->currentMessage().toStdString();
    EXPECT_TRUE(barre->isVisible());
    // The bar must really take space on screen, not merely hold the text.
    EXPECT_GT(barre->height(), 3);
    // The failure reaches the status bar only, never the message list.
    EXPECT_TRUE(messages.isEmpty());
    f->DF->DossierCopies = chemin(QStringLiteral("copies"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return barre->currentMessage().isEmpty(); }, 30000));
    // Once the folder can be written, the note goes away and SLSVG() holds one entry.
    EXPECT_EQ(f->DF->SLSVG().size(), 1);
}

// A copy left beside the document by a program that ended abruptly is
// announced when the document opens, and is still there, unchanged, once
// the program has ended.
TEST_F(FenetrePrincipale, UneCopieLaisseeEstAnnonceeALOuvertureEtGardee)
{
    const QString c = document(QStringLiteral("a.TLM"), {{QStringLiteral("bourdon"), QStringLiteral("2")}});
    // A copy left next to the document, with arbitrary content.
    ecrire(QStringLiteral("a.TLM.SVG"), "copie d'un programme arrêté");
    demarrer({c});
    ASSERT_EQ(messages.size(), 1);
    // The message names the copy's path followed by ", écrite le ".
    EXPECT_TRUE(messages[0].contains(chemin(QStringLiteral("a.TLM.SVG")) + QStringLiteral(", écrite le ")))
        << messages[0].toStdString();
    // Closing answers No to any yes/no/cancel question, so the left copy must survive untouched.
    f->DF->QuestionOuiNonAnnuler = [](const QString &) { return TReponse::Non; };
    f->close();
    f.reset();
    EXPECT_EQ(lire(QStringLiteral("a.TLM.SVG")), "copie d'un programme arrêté");
}

// A number being typed that does not read stops the save: the user is told
// by the panel, the file stays as it was and the document stays modified.
TEST_F(FenetrePrincipale, UnNombreIllisibleEmpecheLEnregistrement)
{
    const QString c = document(QStringLiteral("a.TLM"), {{QStringLiteral("bourdon"), QStringLiteral("2")}});
    // The file's bytes before the attempt, to prove that the failed save changed nothing.
    const QByteArray avant = lire(QStringLiteral("a.TLM"));
    demarrer({c});
    selectionner(1);
    saisir(Forme()->GEdValeur, QStringLiteral("9"));
    Forme()->GEdMasse->setFocus();
    Forme()->GEdMasse->selectAll();
    // "1.2.3" is not a number, so the save stops at this field.
    QTest::keyClicks(Forme()->GEdMasse, QStringLiteral("1.2.3"));
    messages.clear();
    f->Menus.AcFichEnr->trigger();
    attendre();
    EXPECT_EQ(lire(QStringLiteral("a.TLM")), avant);
    // A single message, coming from the panel.
    EXPECT_EQ(messages.size(), 1) << messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(FichPb->DU.Modified());
    EXPECT_TRUE(f->Menus.AcFichEnr->isEnabled());
}

TEST_F(FenetrePrincipale, AltXFermeAussitotUnDocumentIntact)
{
    demarrer({document(QStringLiteral("a.TLM"), {{QStringLiteral("bourdon"), QStringLiteral("2")}})});
    // Alt+X closes at once, with no question, because the document is unmodified.
    QTest::keyClick(f.get(), Qt::Key_X, Qt::AltModifier);
    attendre();
    EXPECT_FALSE(f->isVisible());
}

TEST_F(FenetrePrincipale, OptionsAProposEtProprietes)
{
    int options = 0;
    // Counts the calls, so the Options entry must reach the hook exactly once.
    HooksAppli.AppliOptions = [&] { ++options; };
    demarrer({document(QStringLiteral("a.TLM"), {{QStringLiteral("bourdon"), QStringLiteral("2")}})});
    f->Menus.MIoptions->trigger();
    EXPECT_EQ(options, 1);

    QString titre;
    // The handler is set before the About entry is triggered; it records the dialog's title and
    // rejects it so the trigger returns.
    QuandModal<QDialog>([&](QDialog *d) {
        titre = d->windowTitle();
        d->reject();
    });
    f->Menus.MiAbout->trigger();
    EXPECT_EQ(titre, QStringLiteral("Talmir"));

    bool proprietes = false;
    QuandModal<QDialog>([&](QDialog *d) {
        proprietes = d->objectName() == QStringLiteral("FPropEdit");
        d->reject();
    });
    f->Menus.MIproprietes->trigger();
    EXPECT_TRUE(proprietes);
    // A rejected properties dialog leaves the document unmodified.
    EXPECT_FALSE(f->Menus.AcFichEnr->isEnabled());
}
