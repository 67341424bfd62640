// The whole program, started as main starts it (off screen): documents made,
// computed, saved and opened again, several calculations at once, refused
// data, the fields' keys, and the Options command.
#include "bell/clocheexemple.h"
#include "bell/demarrage.h"
#include "bell/donneesappli.h"
#include "bell/interfaceappli.h"
#include "bell/profilsdefaut.h"
#include "bell/talmir.h"
#include "bell/talmirlance.h"
#include "framework/dialogues/saisiemultiple.h"
#include "framework/documents/docfich.h"
#include "framework/documents/fichpb.h"
#include "framework/fenetre/fbasem2.h"
#include "framework/fenetre/hooksappli.h"
#include "framework/fenetrelancee.h"
#include "framework/imagetest.h"
#include "framework/impression.h"
#include "framework/modaux.h"
#include "framework/onglets/dctabcontrol.h"
#include "framework/saisie/datacontrol.h"
#include "framework/saisie/dcgenedit.h"
#include "framework/saisie/dcmemo.h"
#include "framework/sorties/frmpbx.h"
#include "framework/sorties/vuepageweb.h"
#include "utility/listechamps.h"
#include "utility/systeme.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

QString S(const char *t)
{
    return QString::fromUtf8(t);
}

class ProgrammeTalmir : public TalmirLance
{
protected:
    // After a dialog, the main window active again, as the window system does.
    void reactiver()
    {
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
        attendre();
    }

    // Types into a field, then Enter: the focus moves on and the change is recorded.
    static void saisirEntree(QLineEdit *champ, const QString &texte)
    {
        champ->setFocus();
        QApplication::processEvents();
        champ->selectAll();
        QTest::keyClicks(champ, texte);
        QTest::keyClick(champ, Qt::Key_Return);
        attendre();
    }

    // Answers the generator's dialog with these three texts, then OK.
    static void repondreGenerateur(const QStringList &reponses, QStringList *montrees = nullptr)
    {
        QuandModal<TFSaisieM>([=](TFSaisieM *d) {
            ASSERT_EQ(d->Edits.size(), 3);
            for (int i = 0; i < 3; ++i) {
                if (montrees)
                    *montrees << d->Edits[i]->text();
                d->Edits[i]->setText(reponses[i]);
            }
            d->OKBtn->click();
        });
    }

    static QString note() { return FTalmir->WB->Page()->Texte(); }
};

// The points of the polyline that begins on line `debut` of a drawing script.
int PointsDuTrait(const QStringList &lignes, int debut)
{
    int n = 0;
    for (int i = debut + 1; i < lignes.size() && !lignes[i].isEmpty() && lignes[i][0] != QLatin1Char('L') &&
                            lignes[i][0] != QLatin1Char('C') && lignes[i][0] != QLatin1Char('T');
         ++i)
        ++n;
    return n;
}

} // namespace

TEST_F(ProgrammeTalmir, LaFicheEstDansLaFenetre)
{
    demarrer();
    ASSERT_NE(FTalmir, nullptr);
    EXPECT_EQ(FTalmir->parentWidget(), f->PnData);
    EXPECT_GE(f->PnData->width(), FTalmir->minimumWidth());
    ASSERT_NE(FrmPbx, nullptr);
    EXPECT_EQ(FrmPbx->parentWidget(), FTalmir->PnDessin);
    for (TdcGenEdit *e : {FTalmir->GEdRepere, FTalmir->GEdAngleBalancementDeg})
        EXPECT_EQ(e->DataControl(), f->DC);
    EXPECT_EQ(FTalmir->MmGeomExt->DataControl(), f->DC);
    EXPECT_EQ(FormeCloche, FTalmir);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
}

// New document, one calculation typed and generated, computed on leaving the
// data page, saved, closed, opened again from the recent files.
TEST_F(ProgrammeTalmir, UnCalculDuDebutALaRelecture)
{
    demarrer();
    f->Menus.AcFichNv->trigger();
    attendre();
    ASSERT_NE(FichPb, nullptr);
    // The new tab's name is asked.
    QuandModal<QInputDialog>([](QInputDialog *d) {
        d->setTextValue(S("Grosse"));
        d->accept();
    });
    f->Menus.MITbAjouter->trigger();
    reactiver();
    ASSERT_EQ(f->TC->TabsCount(), 2);
    EXPECT_EQ(f->TC->Tabs(1), S("Grosse"));
    selectionner(1);
    ASSERT_TRUE(FTalmir->isVisible());
    TCalcul *c = Calcul(1);
    ASSERT_NE(c, nullptr);

    saisirEntree(FTalmir->GEdRepere, S("Cloche 1"));
    saisirEntree(FTalmir->GEdMasseJoug, S("150"));
    saisirEntree(FTalmir->GEdZJoug, S("1.05"));
    saisirEntree(FTalmir->GEdMasseBattant, S("40"));
    saisirEntree(FTalmir->GEdAngleBalancementDeg, S("90"));
    EXPECT_EQ(DA(c).Repere, S("Cloche 1"));
    EXPECT_EQ(DA(c).Data.ZJoug, 1.05);

    // The generator: 100 cm, 80 cm, series 4.
    QStringList montrees;
    repondreGenerateur({S("100"), S("80"), S("4")}, &montrees);
    FTalmir->BtGenTalmir->click();
    reactiver();
    EXPECT_EQ(montrees, (QStringList{QString(), QString(), QString()}));
    EXPECT_EQ(DA(c).Data.GeomExt.size(), 32u);
    EXPECT_EQ(DA(c).Data.GeomInt.size(), 31u);
    EXPECT_DOUBLE_EQ(DA(c).Data.ZAxeRot, 0.96);
    EXPECT_EQ(DA(c).Data.MasseVolAlliage, 8600.0);

    // The generation is one step: one undo takes it all back, redo brings it again.
    f->DC->Undo();
    attendre();
    EXPECT_TRUE(DA(c).Data.GeomExt.empty());
    EXPECT_TRUE(DA(c).Data.GeomInt.empty());
    EXPECT_EQ(DA(c).Data.ZAxeRot, 0.0);
    EXPECT_EQ(DA(c).Repere, S("Cloche 1"));
    f->DC->Redo();
    attendre();
    EXPECT_EQ(DA(c).Data.GeomExt.size(), 32u);
    EXPECT_DOUBLE_EQ(DA(c).Data.ZAxeRot, 0.96);
    EXPECT_EQ(FTalmir->MmGeomInt->TexteMemo(), ProfilIntDefaut(1.0f, 0.8f, 4));

    // Leaving the data page computes the worked example.
    allerPage(TFTalmir::PageResultats);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(FTalmir->PC->currentIndex(), TFTalmir::PageResultats);
    const TData &d = DA(c).Data;
    EXPECT_NEAR(d.MasseTotale - d.MasseBattant - d.MasseJoug, 616.7, 0.05);
    EXPECT_NEAR(d.CoefDeForme_C, 0.626, 0.0005);
    EXPECT_NEAR(d.Periode, 2.169, 0.0005);
    const QStringList lignes = note().split(CRLF);
    for (const char *l : {"Cloche 1", "Masse calculée de la talmir seule (kg)\t617", "Coefficient de forme (c)\t0.626",
                          "Période pour l'angle de balancement (s)\t2.17"})
        EXPECT_TRUE(lignes.contains(S(l))) << l;
    enregistrerImage(S("programme_resultats.png"));

    // The drawing: the section (two halves of two walls), the markers, the curves.
    allerPage(TFTalmir::PageDessin);
    const QStringList script = FrmPbx->TexteTrace().split(CRLF);
    ASSERT_GT(script.size(), 2);
    EXPECT_EQ(script[0], S("COULEUR\t255"));
    EXPECT_EQ(script[1], S("LIGNE"));
    EXPECT_EQ(PointsDuTrait(script, 1), 32);
    EXPECT_EQ(script[2], S("0.500\t0.000"));
    EXPECT_TRUE(FrmPbx->TexteTrace().contains(S("TEXTE\tCourier New\t16\t\t0.500\t0.435\tCdG talmir")));
    const int bleu = script.indexOf(S("COULEUR\t16711680"));
    ASSERT_GE(bleu, 0);
    EXPECT_EQ(script[bleu + 1], S("LIGNE"));
    EXPECT_EQ(PointsDuTrait(script, bleu + 1), 361);
    enregistrerImage(S("programme_dessin.png"));

    // Saved under a name, closed, opened again from the recent files.
    const QString texte = DA(c).DAToStr();
    RepondreFichier(chemin(S("Beffroi")));
    f->Menus.AcFichEnr->trigger();
    attendre();
    const QString ecrit = chemin(S("Beffroi.TLM"));
    ASSERT_TRUE(QFile::exists(ecrit)) << messages.join(QLatin1Char('\n')).toStdString();
    f->Menus.AcFichFerm->trigger();
    attendre();
    EXPECT_EQ(FichPb, nullptr);
    ASSERT_FALSE(f->Menus.MiRecents->actions().isEmpty());
    f->Menus.MiRecents->actions().first()->trigger();
    attendre();
    ASSERT_NE(FichPb, nullptr);
    ASSERT_EQ(f->TC->TabsCount(), 2);
    TCalcul *relu = Calcul(1);
    EXPECT_EQ(DA(relu).DAToStr(), texte);
    EXPECT_FALSE(DA(relu).Modified());
    EXPECT_EQ(relu->EtatCalcul(), 0);
    selectionner(1);
    EXPECT_EQ(FTalmir->GEdRepere->ReadText(), S("Cloche 1"));
    EXPECT_EQ(FTalmir->MmGeomExt->TexteMemo(), ProfilExtDefaut(1.0f, 0.8f));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ProgrammeTalmir, DeuxCalculsEnsemble)
{
    TData lourd = ClocheExemple();
    lourd.MasseJoug = 200;
    demarrer({document(S("Deux.TLM"), {{S("A"), ClocheExemple()}, {S("B"), lourd}})});
    selectionner(1);
    selectionner(2, Qt::ControlModifier);
    ASSERT_EQ(f->DC->NbObjets(), 2);
    EXPECT_TRUE(FTalmir->GEdMasseJoug->AffichageMultiple());
    EXPECT_EQ(FTalmir->GEdMasseJoug->ReadText(), QString());
    EXPECT_FALSE(FTalmir->GEdMasseBattant->AffichageMultiple());
    enregistrerImage(S("programme_deux_calculs.png"));

    // The drawing page cannot be reached.
    allerPage(TFTalmir::PageDessin);
    EXPECT_EQ(FTalmir->PC->currentIndex(), TFTalmir::PageDonnees);

    // An edit to another field goes into both.
    saisirEntree(FTalmir->GEdMasseBattant, S("55"));
    EXPECT_EQ(DA(Calcul(1)).Data.MasseBattant, 55.0);
    EXPECT_EQ(DA(Calcul(2)).Data.MasseBattant, 55.0);
    EXPECT_EQ(DA(Calcul(1)).Data.MasseJoug, 150.0);
    EXPECT_EQ(DA(Calcul(2)).Data.MasseJoug, 200.0);
    EXPECT_TRUE(f->Menus.AcFichEnr->isEnabled());
}

// Leaving the data page with refused data: the tab turns red and the rule is
// shown once; the results page keeps the note it had. Mended, the
// calculation is computed and its tab turns back.
TEST_F(ProgrammeTalmir, DonneesRefuseesOngletRouge)
{
    TData court = ClocheExemple();
    court.GeomExtTxt = S("0.5 0\r\n0 0.8\r\n");
    court.GeomExt = LireProfil(court.GeomExtTxt);
    demarrer({document(S("Refus.TLM"), {{S("Bonne"), ClocheExemple()}, {S("Courte"), court}})});
    selectionner(1);
    allerPage(TFTalmir::PageResultats);
    const QString noteAvant = FTalmir->WB->Page()->Html();
    ASSERT_TRUE(note().contains(S("Bonne")));

    selectionner(2);
    EXPECT_EQ(FTalmir->PC->currentIndex(), TFTalmir::PageDonnees);
    allerPage(TFTalmir::PageResultats);
    EXPECT_EQ(messages, QStringList{S("il faut au moins 3 points sur le profil extérieur de la talmir")});
    EXPECT_EQ(Calcul(2)->EtatCalcul(), -1);
    // The refused calculation's own note, which says why: never the note of
    // the tab before.
    EXPECT_NE(FTalmir->WB->Page()->Html(), noteAvant);
    EXPECT_TRUE(note().contains(S("Courte")));
    EXPECT_TRUE(note().contains(S("CALCUL REFUSE")));
    EXPECT_FALSE(note().contains(S("RESULTATS")));
    EXPECT_EQ(Calcul(1)->EtatCalcul(), 0);
    enregistrerImage(S("programme_onglet_rouge.png"));

    allerPage(TFTalmir::PageDonnees);
    FTalmir->MmGeomExt->TypeText(ProfilExtDefaut(1.0f, 0.8f));
    attendre();
    messages.clear();
    allerPage(TFTalmir::PageDessin);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Calcul(2)->EtatCalcul(), 0);
    EXPECT_TRUE(note().contains(S("Courte")));
}

// A swing angle below 0 passes the rules, not the computation: the tab turns
// red and the user is told once.
TEST_F(ProgrammeTalmir, AngleNegatifRefuse)
{
    TData d = ClocheExemple();
    d.AngleBalancementDeg = -10;
    demarrer({document(S("Angle.TLM"), {{S("A"), d}})});
    selectionner(1);
    allerPage(TFTalmir::PageResultats);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(S("« A »")));
    EXPECT_EQ(Calcul(1)->EtatCalcul(), -1);
    EXPECT_FALSE(DA(Calcul(1)).DonneesValides);
    EXPECT_FALSE(note().contains(S("RESULTATS")));
}

TEST_F(ProgrammeTalmir, AngleEtToucheEntree)
{
    demarrer({document(S("Angle.TLM"), {{S("A"), ClocheExemple()}})});
    selectionner(1);
    // Enter moves by one field.
    FTalmir->GEdZAxeRot->setFocus();
    QApplication::processEvents();
    QTest::keyClick(FTalmir->GEdZAxeRot, Qt::Key_Return);
    attendre();
    EXPECT_EQ(QApplication::focusWidget(), FTalmir->GEdMasseJoug);
    // In a profile Enter is a line break.
    FTalmir->MmGeomInt->setFocus();
    QApplication::processEvents();
    QTest::keyClick(FTalmir->MmGeomInt, Qt::Key_Return);
    attendre();
    EXPECT_EQ(QApplication::focusWidget(), FTalmir->MmGeomInt);

    // 250 degrees typed: 180 stored and shown.
    saisirEntree(FTalmir->GEdAngleBalancementDeg, S("250"));
    EXPECT_EQ(DA(Calcul(1)).Data.AngleBalancementDeg, 180.0);
    EXPECT_EQ(FTalmir->GEdAngleBalancementDeg->ReadText(), S("180"));
}

// Leaving the data page with no calculation tab selected computes nothing.
TEST_F(ProgrammeTalmir, SansCalculSelectionneRienNEstCalcule)
{
    demarrer({document(S("Un.TLM"), {{S("A"), ClocheExemple()}})});
    selectionner(0);
    AppliCalculer();
    attendre();
    EXPECT_EQ(DA(Calcul(1)).Data.MasseTotale, 0.0);
    EXPECT_EQ(Calcul(1)->EtatCalcul(), 0);
    EXPECT_TRUE(messages.isEmpty());
}

// Options: the folder chosen is the default folder, shown with one trailing
// separator the next time.
TEST_F(ProgrammeTalmir, OptionsDossierParDefaut)
{
    demarrer();
    const QString choisi = dossier.filePath(S("calculs"));
    QDir().mkpath(choisi);
    QString vuALaReouverture;
    auto modifier = [](const QString &texte) {
        QuandModal<QDialog>([=](QDialog *d) {
            auto *liste = d->findChild<QTreeWidget *>(S("LbParams"));
            ASSERT_NE(liste, nullptr);
            liste->setCurrentItem(liste->topLevelItem(0));
            QuandModal<QInputDialog>([=](QInputDialog *saisie) {
                saisie->setTextValue(texte);
                saisie->accept();
            });
            d->findChild<QPushButton *>(S("BtModifier"))->click();
            d->findChild<QPushButton *>(S("BBok"))->click();
        });
    };
    modifier(choisi);
    f->Menus.MIoptions->trigger();
    attendre();
    EXPECT_EQ(f->DF->DirDossDefaut(), choisi + S("/"));

    QuandModal<QDialog>([&](QDialog *d) {
        auto *liste = d->findChild<QTreeWidget *>(S("LbParams"));
        ASSERT_NE(liste, nullptr);
        vuALaReouverture = liste->topLevelItem(0)->text(1);
        d->findChild<QPushButton *>(S("BBann"))->click();
    });
    f->Menus.MIoptions->trigger();
    attendre();
    EXPECT_EQ(vuALaReouverture, choisi + S("/"));
    EXPECT_EQ(f->DF->DirDossDefaut(), choisi + S("/"));
}
