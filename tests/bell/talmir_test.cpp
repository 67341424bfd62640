// The bell form: its pages and fields, showing and reading back a
// calculation, the computation when the data page is left, validation on
// that road, several calculations at once, the generator, paste and copy.
#include "formetalmir.h"

#include "bell/clocheexemple.h"
#include "bell/profilsdefaut.h"
#include "framework/sorties/frmpbx.h"
#include "framework/sorties/vuepageweb.h"

#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>

#include <cmath>

namespace {

TData Exemple()
{
    return ClocheExemple();
}

// The profile text with its first line replaced.
QString PremierPoint(const char *ligne, const QString &profil)
{
    return QString::fromLatin1(ligne) + profil.mid(profil.indexOf(CRLF));
}

} // namespace

TEST_F(FormeTalmir, PagesEtChamps)
{
    ASSERT_EQ(F->PC->count(), 3);
    EXPECT_EQ(F->PC->tabText(0), QStringLiteral("Données"));
    EXPECT_EQ(F->PC->tabText(1), QStringLiteral("Dessin"));
    EXPECT_EQ(F->PC->tabText(2), QStringLiteral("Résultats"));
    EXPECT_EQ(F->PC->tabPosition(), QTabWidget::South);
    EXPECT_EQ(F->PC->currentIndex(), TFTalmir::PageDonnees);
    EXPECT_EQ(F->minimumWidth(), 712);

    struct Champ
    {
        TdcGenEdit *edit;
        const char *libelle;
        const char *urText;
        TTypeVal type;
        const char *motif;
        const char *mini;
        bool refuserMult;
    };
    const Champ champs[] = {
        {F->GEdRepere, "Repère  :", "Repère", TTypeVal::_string, "", "x", true},
        {F->GEdZAxeRot, "Niveau de l'axe de rotation (m)", "Niveau_axe_rot", TTypeVal::_double, "%.3f", "0", false},
        {F->GEdMasseJoug, "Masse du joug (kg)", "Masse_joug", TTypeVal::_double, "%.0f", "0", false},
        {F->GEdZJoug, "Niveau du CdG du joug (m)", "Niv_Cdg", TTypeVal::_double, "%.3f", "0", false},
        {F->GEdMasseBattant, "Masse du battant (kg)", "Masse_battant", TTypeVal::_double, "%.0f", "0", false},
        {F->GEdMasseVolAlliage, "Masse volumique de l'alliage de la talmir (kg/m3)", "MVol_alliage", TTypeVal::_double,
         "%.0f", "0", false},
        {F->GEdAngleBalancementDeg, "Angle de balancement par rapport à la verticale (deg, 0 à 180)", "Angle_balct",
         TTypeVal::_double, "%.0f", "0", false},
    };
    QStringList libelles;
    for (QLabel *l : F->PnDataH->findChildren<QLabel *>())
        libelles << l->text();
    for (const Champ &c : champs) {
        SCOPED_TRACE(c.urText);
        EXPECT_TRUE(libelles.contains(QString::fromUtf8(c.libelle)));
        EXPECT_EQ(c.edit->URtext(), QString::fromUtf8(c.urText));
        EXPECT_EQ(c.edit->GE_TypeVal(), c.type);
        EXPECT_EQ(c.edit->GE_ChnFrmt(), QString::fromUtf8(c.motif));
        EXPECT_EQ(c.edit->GE_ValMin(), QString::fromUtf8(c.mini));
        EXPECT_EQ(c.edit->RefuserSaisieMult(), c.refuserMult);
        EXPECT_EQ(c.edit->DataControl(), DC);
        if (c.type == TTypeVal::_double) {
            EXPECT_EQ(c.edit->GE_FltrCharsList(), QStringLiteral("-+.0123456789E"));
            EXPECT_EQ(c.edit->GE_FltrSpace(), fsNoSpace);
            EXPECT_EQ(c.edit->GE_FltrUpLo(), ulUPcase);
            EXPECT_EQ(c.edit->GE_CoefAff(), 1.0);
        }
    }
    EXPECT_EQ(F->GEdRepere->GE_FltrSpace(), fsNoLeadingSpace);
    EXPECT_EQ(F->MmGeomExt->URtext(), QStringLiteral("Edit.Joints"));
    EXPECT_EQ(F->MmGeomInt->URtext(), QStringLiteral("Edit.Charges"));
    EXPECT_FALSE(F->MmGeomExt->RefuserSaisieMult());
    EXPECT_EQ(F->MmGeomExt->DataControl(), DC);
    EXPECT_EQ(F->MmGeomInt->DataControl(), DC);

    // Tab goes through the mark, the six numbers, the generator, the two profiles.
    const QList<QWidget *> ordre = {
        F->GEdRepere,       F->GEdZAxeRot,         F->GEdMasseJoug,           F->GEdZJoug,
        F->GEdMasseBattant, F->GEdMasseVolAlliage, F->GEdAngleBalancementDeg, F->BtGenTalmir,
        F->MmGeomExt,       F->MmGeomInt};
    F->GEdRepere->setFocus();
    for (int i = 1; i < ordre.size(); ++i) {
        SCOPED_TRACE(i);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), ordre[i]);
    }
    // The profile buttons are clicked, never reached by Tab.
    for (QPushButton *b : {F->BtCollerExt, F->BtCopierExt, F->BtCollerInt, F->BtCopierInt}) {
        EXPECT_EQ(b->focusPolicy(), Qt::NoFocus);
        EXPECT_EQ(b->width(), 150);
    }
    EXPECT_EQ(F->BtCollerExt->text(), QStringLiteral("Coller les données"));
    EXPECT_EQ(F->BtCopierInt->text(), QStringLiteral("Copier les données"));
    EXPECT_EQ(F->BtGenTalmir->text(), QStringLiteral("Générer la talmir par son diamètre"));
    EXPECT_EQ(F->BtResulPP->text(), QStringLiteral("Résultats==>PP"));
    EXPECT_EQ(F->CkBxAffiMethode->text(), QStringLiteral("Afficher la méthode de calcul"));
    EXPECT_FALSE(F->LBXtxttheorie->isVisible());
    EXPECT_EQ(F->LBXtxttheorie->count(), 24);
    EXPECT_EQ(F->PnProfilInt->height(), 135);
    // The drawing frame sits in the drawing page.
    ASSERT_NE(FrmPbx, nullptr);
    EXPECT_EQ(FrmPbx->parentWidget(), F->PnDessin);
}

TEST_F(FormeTalmir, ImagesDesTroisPages)
{
    TCalcul *c = Calcul(QStringLiteral("Cloche 1"), Exemple());
    Selectionner({c});
    Capturer(F, "talmir_donnees.png");
    AllerPage(TFTalmir::PageDessin);
    Capturer(F, "talmir_dessin.png");
    AllerPage(TFTalmir::PageResultats);
    Capturer(F, "talmir_resultats.png");
}

TEST_F(FormeTalmir, AffichageEtRelecture)
{
    TCalcul *c = Calcul(QStringLiteral("Cloche 1"), Exemple());
    Selectionner({c});
    struct
    {
        TdcGenEdit *edit;
        const char *texte;
    } attendus[] = {
        {F->GEdRepere, "Cloche 1"},        {F->GEdZAxeRot, "0.960"},
        {F->GEdMasseJoug, "150"},          {F->GEdZJoug, "1.050"},
        {F->GEdMasseBattant, "40"},        {F->GEdMasseVolAlliage, "8600"},
        {F->GEdAngleBalancementDeg, "90"},
    };
    for (const auto &a : attendus)
        EXPECT_EQ(Affiche(a.edit), QString::fromUtf8(a.texte));
    EXPECT_EQ(F->MmGeomExt->TexteMemo(), ProfilExtDefaut(1.0f, 0.8f));
    EXPECT_EQ(F->MmGeomInt->TexteMemo(), ProfilIntDefaut(1.0f, 0.8f, 4));
    // The drawing of the calculation is in the frame.
    EXPECT_TRUE(FrmPbx->TexteTrace().contains(QStringLiteral("CdG talmir")));

    // A field changed and left is read back into the calculation.
    Saisir(F->GEdMasseJoug, QStringLiteral("175"));
    Quitter();
    EXPECT_EQ(DA(c).Data.MasseJoug, 175.0);
    EXPECT_TRUE(DA(c).Modified());
    Saisir(F->MmGeomInt, QStringLiteral("0.5 0\r0.4 0.1 ;milieu\r0 0.7"));
    Quitter();
    ASSERT_EQ(DA(c).Data.GeomInt.size(), 3u);
    EXPECT_EQ(DA(c).Data.GeomInt[1].comm, QStringLiteral("milieu"));
    EXPECT_EQ(DA(c).Data.GeomIntTxt, QStringLiteral("0.5 0\r\n0.4 0.1 ;milieu\r\n0 0.7"));
}

TEST_F(FormeTalmir, AngleAuPlus180)
{
    struct
    {
        const char *tape;
        double stocke;
        const char *affiche;
    } cas[] = {
        {"250", 180, "180"},
        {"180", 180, "180"},
        {"45", 45, "45"},
        {"1E3", 180, "180"},
    };
    TCalcul *c = Calcul(QStringLiteral("Cloche 1"), Exemple());
    Selectionner({c});
    for (const auto &k : cas) {
        SCOPED_TRACE(k.tape);
        Saisir(F->GEdAngleBalancementDeg, QString::fromLatin1(k.tape));
        Quitter();
        EXPECT_EQ(DA(c).Data.AngleBalancementDeg, k.stocke);
        EXPECT_EQ(Affiche(F->GEdAngleBalancementDeg), QString::fromLatin1(k.affiche));
    }
}

TEST_F(FormeTalmir, QuitterLesDonneesCalcule)
{
    TCalcul *c = Calcul(QStringLiteral("Cloche 1"), Exemple());
    Selectionner({c});
    AllerPage(TFTalmir::PageResultats);
    EXPECT_EQ(F->PC->currentIndex(), TFTalmir::PageResultats);
    EXPECT_EQ(quitterDonnees, 1);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(DA(c).DonneesValides);
    EXPECT_NEAR(DA(c).Data.MasseTotale - 190, 616.7, 0.05);
    const QString note = F->WB->Page()->Texte();
    EXPECT_TRUE(note.contains(QStringLiteral("Coefficient de forme (c)\t0.626")));
    EXPECT_EQ(F->DernierDA(), &DA(c));
    // From Résultats to Dessin and back nothing is computed.
    AllerPage(TFTalmir::PageDessin);
    AllerPage(TFTalmir::PageResultats);
    EXPECT_EQ(quitterDonnees, 1);
    // Back to the data page and out again: computed again.
    AllerPage(TFTalmir::PageDonnees);
    AllerPage(TFTalmir::PageDessin);
    EXPECT_EQ(quitterDonnees, 2);
    EXPECT_EQ(F->PC->currentIndex(), TFTalmir::PageDessin);
    // The keys of the page control lead out of the data page as well.
    AllerPage(TFTalmir::PageDonnees);
    F->GEdZJoug->setFocus();
    QTest::keyClick(F->GEdZJoug, Qt::Key_Tab, Qt::ControlModifier);
    Attendre();
    EXPECT_EQ(F->PC->currentIndex(), TFTalmir::PageDessin);
    EXPECT_EQ(quitterDonnees, 3);
}

// A value typed and not left yet is computed with, and the page the user
// went to stays in front while the edit is recorded and shown again.
TEST_F(FormeTalmir, SaisieEnCoursComptee)
{
    TCalcul *c = Calcul(QStringLiteral("Cloche 1"), Exemple());
    Selectionner({c});
    Saisir(F->GEdMasseBattant, QStringLiteral("60"));
    AllerPage(TFTalmir::PageResultats);
    Attendre();
    EXPECT_EQ(DA(c).Data.MasseBattant, 60.0);
    EXPECT_TRUE(F->WB->Page()->Texte().contains(QStringLiteral("Masse du battant\t60 kg")));
    EXPECT_EQ(F->PC->currentIndex(), TFTalmir::PageResultats);
    ASSERT_EQ(DC->Piles().Pile(modeUndo).size(), 1);
    EXPECT_EQ(DC->Piles().Pile(modeUndo).first().nom, QStringLiteral("Masse_battant"));
}

// Validation on leaving the data page: the tab turns red, the rule is shown
// once, the results page keeps the note it had; a later success turns the
// tab back.
TEST_F(FormeTalmir, DonneesRefuseesEnQuittant)
{
    struct Cas
    {
        const char *nom;
        std::function<void(TData &)> abimer;
        const char *message;
    };
    const Cas cas[] = {
        {"profil exterieur court", [](TData &d) { d.GeomExtTxt = QStringLiteral("0.5 0\r\n0 1"); },
         "il faut au moins 3 points sur le profil extérieur de la talmir"},
        {"premier point au-dessus de 0", [](TData &d) { d.GeomIntTxt = PremierPoint("0.5 0.001", d.GeomIntTxt); },
         "le 1er point du profil doit partir de Z = 0"},
        {"rayons differents", [](TData &d) { d.GeomIntTxt = PremierPoint("0.499 0", d.GeomIntTxt); },
         "le 1er point des profils doit être identique"},
    };
    for (const Cas &k : cas) {
        SCOPED_TRACE(k.nom);
        TCalcul *bon = Calcul(QStringLiteral("Bonne"), Exemple());
        Selectionner({bon});
        AllerPage(TFTalmir::PageResultats);
        const QString noteAvant = F->WB->Page()->Html();
        ASSERT_TRUE(noteAvant.contains(QStringLiteral("Bonne")));

        TData d = Exemple();
        k.abimer(d);
        d.GeomExt = LireProfil(d.GeomExtTxt);
        d.GeomInt = LireProfil(d.GeomIntTxt);
        TCalcul *mauvais = Calcul(QStringLiteral("Mauvaise"), d);
        messages.clear();
        Selectionner({mauvais});
        EXPECT_EQ(F->PC->currentIndex(), TFTalmir::PageDonnees);
        AllerPage(TFTalmir::PageResultats);
        EXPECT_EQ(messages, QStringList{QString::fromUtf8(k.message)});
        EXPECT_EQ(mauvais->EtatCalcul(), -1);
        EXPECT_FALSE(DA(mauvais).DonneesValides);
        // The results page shows the refused calculation and why, never the
        // note of the one before.
        const QString refusee = F->WB->Page()->Texte();
        EXPECT_NE(F->WB->Page()->Html(), noteAvant);
        EXPECT_TRUE(refusee.contains(QStringLiteral("Mauvaise")));
        EXPECT_TRUE(refusee.contains(QStringLiteral("Les données ont été refusées : ") + QString::fromUtf8(k.message)));
        EXPECT_FALSE(refusee.contains(QStringLiteral("RESULTATS")));

        // Mended and computed: back to not computed.
        AllerPage(TFTalmir::PageDonnees);
        F->MmGeomExt->TypeText(ProfilExtDefaut(1.0f, 0.8f));
        F->MmGeomInt->TypeText(ProfilIntDefaut(1.0f, 0.8f, 4));
        messages.clear();
        AllerPage(TFTalmir::PageResultats);
        EXPECT_TRUE(messages.isEmpty());
        EXPECT_EQ(mauvais->EtatCalcul(), 0);
        EXPECT_TRUE(F->WB->Page()->Html().contains(QStringLiteral("Mauvaise")));
        AllerPage(TFTalmir::PageDonnees);
    }
}

// Behind the box that tells why new data are refused, the pages already say
// so: neither the drawing nor the note shows a figure of the computation
// before, whichever page the user went to. Both showed it until OK: the
// drawing the refused profile with the earlier centres of gravity and force
// curves, the note the earlier mass and results.
TEST_F(FormeTalmir, RefusMontreAvantSonMessage)
{
    struct Vu
    {
        QString dessin, note;
    };
    for (const int page : {TFTalmir::PageDessin, TFTalmir::PageResultats}) {
        SCOPED_TRACE(page);
        TCalcul *c = Calcul(QStringLiteral("Cloche 1"), Exemple());
        Selectionner({c});
        AllerPage(TFTalmir::PageResultats);
        ASSERT_TRUE(F->WB->Page()->Texte().contains(QStringLiteral("RESULTATS")));
        ASSERT_TRUE(FrmPbx->TexteTrace().contains(QStringLiteral("CdG talmir")));
        AllerPage(TFTalmir::PageDonnees);

        QApplication::clipboard()->setText(QStringLiteral("0.5\t0\n0\t0.7\n"));
        F->BtCollerInt->click();
        QList<Vu> vus;
        DefinirAfficheurMessage([&](const QString &m) {
            messages << m;
            vus << Vu{FrmPbx->TexteTrace(), F->WB->Page()->Texte()};
        });
        messages.clear();
        AllerPage(page);
        ASSERT_EQ(messages,
                  QStringList{QStringLiteral("il faut au moins 3 points sur le profil intérieur de la talmir")});
        ASSERT_EQ(vus.size(), 1);
        for (const Vu &v : {vus.first(), Vu{FrmPbx->TexteTrace(), F->WB->Page()->Texte()}}) {
            EXPECT_TRUE(v.dessin.contains(QStringLiteral("Calcul refusé"))) << v.dessin.toStdString();
            EXPECT_FALSE(v.dessin.contains(QStringLiteral("CdG"))) << v.dessin.toStdString();
            EXPECT_TRUE(v.note.contains(QStringLiteral("CALCUL REFUSE"))) << v.note.toStdString();
            EXPECT_FALSE(v.note.contains(QStringLiteral("RESULTATS"))) << v.note.toStdString();
            EXPECT_FALSE(v.note.contains(QStringLiteral("617"))) << v.note.toStdString();
            EXPECT_FALSE(v.note.contains(QStringLiteral("NAN"))) << v.note.toStdString();
        }
        EXPECT_EQ(vus.first().dessin.toStdString(), FrmPbx->TexteTrace().toStdString());
        EXPECT_EQ(vus.first().note.toStdString(), F->WB->Page()->Texte().toStdString());
        DefinirAfficheurMessage([this](const QString &m) { messages << m; });
        AllerPage(TFTalmir::PageDonnees);
    }
}

// A swing angle below 0 passes the rules but not the computation: the
// caller is told, the data count as not valid, nothing computed is shown.
TEST_F(FormeTalmir, AngleNegatifSignale)
{
    TData d = Exemple();
    d.AngleBalancementDeg = -10;
    TCalcul *c = Calcul(QStringLiteral("Cloche 1"), d);
    Selectionner({c});
    AllerPage(TFTalmir::PageResultats);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(c->EtatCalcul(), -1);
    EXPECT_FALSE(DA(c).DonneesValides);
    EXPECT_FALSE(F->WB->Page()->Texte().contains(QStringLiteral("RESULTATS")));
}

// The mark field emptied: the calculation it shows is refused with the rule
// of a missing mark, once per check, before and after the field is recorded;
// the other calculations are checked on their own marks.
TEST_F(FormeTalmir, ChampRepereVide)
{
    const QStringList manque{QStringLiteral("Indiquer un repère")};
    TCalcul *c = Calcul(QStringLiteral("Cloche 1"), Exemple());
    Selectionner({c});
    F->GEdRepere->setFocus();
    F->GEdRepere->selectAll();
    QTest::keyClick(F->GEdRepere, Qt::Key_Delete);
    EXPECT_FALSE(F->GEdRepere->ValOK());
    TCalcul *autreCalcul = Calcul(QStringLiteral("Autre"), Exemple());
    EXPECT_TRUE(DA(autreCalcul).ValiderDonnees());
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_FALSE(DA(c).ValiderDonnees()); // its mark in the field, not yet recorded
    EXPECT_EQ(messages, manque);
    messages.clear();
    Quitter();
    EXPECT_TRUE(DA(c).Repere.isEmpty());
    EXPECT_FALSE(DA(c).ValiderDonnees());
    EXPECT_EQ(messages, manque);
    messages.clear();
    // With another calculation on the form, the calculation's own rule speaks.
    Selectionner({autreCalcul});
    EXPECT_FALSE(DA(c).ValiderDonnees());
    EXPECT_EQ(messages, manque);
}

TEST_F(FormeTalmir, DeuxCalculsSelectionnes)
{
    TData d2 = Exemple();
    d2.MasseJoug = 200;
    TCalcul *a = Calcul(QStringLiteral("A"), Exemple());
    TCalcul *b = Calcul(QStringLiteral("B"), d2);
    Selectionner({a, b});
    // The differing fields show as mixed; the mark refuses input then.
    EXPECT_TRUE(F->GEdMasseJoug->AffichageMultiple());
    EXPECT_EQ(Affiche(F->GEdMasseJoug), QString());
    EXPECT_TRUE(F->GEdRepere->AffichageMultiple());
    EXPECT_TRUE(F->GEdRepere->isReadOnly());
    EXPECT_FALSE(F->GEdZJoug->AffichageMultiple());
    EXPECT_EQ(Affiche(F->GEdZJoug), QStringLiteral("1.050"));

    // The pages cannot change, by a click or by the keys.
    for (int page : {TFTalmir::PageDessin, TFTalmir::PageResultats}) {
        AllerPage(page);
        EXPECT_EQ(F->PC->currentIndex(), TFTalmir::PageDonnees);
    }
    F->GEdZJoug->setFocus();
    QTest::keyClick(F->GEdZJoug, Qt::Key_Tab, Qt::ControlModifier);
    Attendre();
    EXPECT_EQ(F->PC->currentIndex(), TFTalmir::PageDonnees);
    EXPECT_EQ(quitterDonnees, 0);

    // An edit to another field is written into both.
    Saisir(F->GEdMasseBattant, QStringLiteral("55"));
    Quitter();
    EXPECT_EQ(DA(a).Data.MasseBattant, 55.0);
    EXPECT_EQ(DA(b).Data.MasseBattant, 55.0);
    EXPECT_EQ(DA(a).Data.MasseJoug, 150.0);
    EXPECT_EQ(DA(b).Data.MasseJoug, 200.0);
    EXPECT_EQ(DA(a).Repere, QStringLiteral("A"));
    EXPECT_EQ(DA(b).Repere, QStringLiteral("B"));
}

// Showing another calculation while another page is in front brings the data
// page back.
TEST_F(FormeTalmir, AfficherRameneLaPageDonnees)
{
    TCalcul *a = Calcul(QStringLiteral("A"), Exemple());
    TCalcul *b = Calcul(QStringLiteral("B"), Exemple());
    Selectionner({a});
    AllerPage(TFTalmir::PageResultats);
    const int calculsAvant = quitterDonnees;
    Selectionner({b});
    EXPECT_EQ(F->PC->currentIndex(), TFTalmir::PageDonnees);
    EXPECT_EQ(quitterDonnees, calculsAvant); // brought back without the page-change handling
    // Showing the same calculation again, unchanged, leaves the page alone.
    AllerPage(TFTalmir::PageDessin);
    DC->Afficher();
    Attendre();
    EXPECT_EQ(F->PC->currentIndex(), TFTalmir::PageDessin);
}

TEST_F(FormeTalmir, GenerateurUneEtape)
{
    TCalcul *c = Calcul(QStringLiteral("Cloche 1"));
    Selectionner({c});
    reponsesGenerateur = {QStringLiteral("9\r\n80\r\n4"), QStringLiteral("100\r\n80\r\n4")};
    F->BtGenTalmir->click();
    Attendre();
    ASSERT_EQ(dialoguesGenerateur.size(), 2);
    EXPECT_EQ(dialoguesGenerateur[0], QString());
    EXPECT_EQ(dialoguesGenerateur[1], QStringLiteral("9\r\n80\r\n4"));
    EXPECT_EQ(F->GenTalmir, QStringLiteral("100\r\n80\r\n4"));
    const TDonneesAppli &d = DA(c);
    EXPECT_EQ(d.Data.GeomExt.size(), 32u);
    EXPECT_EQ(d.Data.GeomInt.size(), 31u);
    EXPECT_EQ(d.Data.GeomExtTxt, ProfilExtDefaut(1.0f, 0.8f));
    EXPECT_EQ(d.Data.GeomIntTxt, ProfilIntDefaut(1.0f, 0.8f, 4));
    EXPECT_DOUBLE_EQ(d.Data.ZAxeRot, 0.96);
    EXPECT_EQ(d.Data.MasseVolAlliage, 8600.0);
    EXPECT_EQ(Affiche(F->GEdZAxeRot), QStringLiteral("0.960"));
    ASSERT_EQ(DC->Piles().Pile(modeUndo).size(), 1);
    EXPECT_EQ(DC->Piles().Pile(modeUndo).first().nom, QStringLiteral("générer par D/H"));

    // One undo gives back both profiles, the density and the axis level.
    DC->Undo();
    Attendre();
    EXPECT_TRUE(DA(c).Data.GeomExtTxt.isEmpty());
    EXPECT_TRUE(DA(c).Data.GeomIntTxt.isEmpty());
    EXPECT_EQ(DA(c).Data.ZAxeRot, 0.0);
    EXPECT_EQ(F->MmGeomExt->TexteMemo(), QString());
}

TEST_F(FormeTalmir, GenerateurAnnule)
{
    TCalcul *c = Calcul(QStringLiteral("Cloche 1"), Exemple());
    Selectionner({c});
    const QString avant = DA(c).DAToStr();
    // Out of range, then cancelled at the second asking: nothing changes.
    reponsesGenerateur = {QStringLiteral("100\r\n80\r\n9"), QStringLiteral("!")};
    F->BtGenTalmir->click();
    Attendre();
    EXPECT_EQ(dialoguesGenerateur.size(), 2);
    EXPECT_EQ(DA(c).DAToStr(), avant);
    EXPECT_TRUE(DC->Piles().Pile(modeUndo).isEmpty());
    // The next asking shows the answers last given.
    dialoguesGenerateur.clear();
    reponsesGenerateur = {QStringLiteral("!")};
    F->BtGenTalmir->click();
    EXPECT_EQ(dialoguesGenerateur, QStringList{QStringLiteral("100\r\n80\r\n9")});
}

TEST_F(FormeTalmir, CollerEtCopierLesProfils)
{
    struct Cas
    {
        QPushButton *coller;
        TdcMemo *memo;
        const char *etape;
        QString TData::*texte;
    };
    TCalcul *c = Calcul(QStringLiteral("Cloche 1"), Exemple());
    Selectionner({c});
    const Cas cas[] = {
        {F->BtCollerExt, F->MmGeomExt, "coller le profil extérieur", &TData::GeomExtTxt},
        {F->BtCollerInt, F->MmGeomInt, "coller le profil intérieur", &TData::GeomIntTxt},
    };
    for (const Cas &k : cas) {
        SCOPED_TRACE(k.etape);
        const QString avant = DA(c).Data.*k.texte;
        QApplication::clipboard()->setText(QStringLiteral("0.5\t0\r\n0.4\t0.3\r\n0\t0.7\r\n"));
        k.coller->click();
        Attendre();
        EXPECT_EQ(DA(c).Data.*k.texte, QStringLiteral("0.5  0\r\n0.4  0.3\r\n0  0.7\r\n"));
        EXPECT_EQ(k.memo->TexteMemo(), QStringLiteral("0.5  0\r\n0.4  0.3\r\n0  0.7\r\n"));
        ASSERT_FALSE(DC->Piles().Pile(modeUndo).isEmpty());
        EXPECT_EQ(DC->Piles().Pile(modeUndo).first().nom, QString::fromUtf8(k.etape));
        DC->Undo();
        Attendre();
        EXPECT_EQ(DA(c).Data.*k.texte, avant);
        EXPECT_EQ(k.memo->TexteMemo(), avant);
    }
    F->BtCopierExt->click();
    EXPECT_EQ(QApplication::clipboard()->text(), ProfilExtDefaut(1.0f, 0.8f));
    F->BtCopierInt->click();
    EXPECT_EQ(QApplication::clipboard()->text(), ProfilIntDefaut(1.0f, 0.8f, 4));
}

// A table whose columns are parted by Unicode blanks (an em space, a narrow
// no-break space, an ideographic space, a next-line character at the end of
// a line) pastes as the same profile as with plain spaces, and computes: the
// paste took it, and the computation then refused the line.
TEST_F(FormeTalmir, CollerAvecDesBlancsUnicodeCalcule)
{
    const QString ext = ProfilExtDefaut(1.0f, 0.8f);
    const QString in = ProfilIntDefaut(1.0f, 0.8f, 4);
    const struct
    {
        const char *nom;
        char16_t blanc;
    } cas[] = {
        {"cadratin", u'\u2003'},       {"insécable étroite", u'\u202F'}, {"idéographique", u'\u3000'},
        {"ligne suivante", u'\u0085'}, {"insécable", u'\u00A0'},
    };
    for (const auto &k : cas) {
        SCOPED_TRACE(k.nom);
        TData d = Exemple();
        d.GeomExtTxt.clear();
        d.GeomIntTxt.clear();
        d.GeomExt.clear();
        d.GeomInt.clear();
        TCalcul *c = Calcul(QStringLiteral("Cloche 1"), d);
        Selectionner({c});
        const QString blanc(QChar(k.blanc));
        for (const auto &[bouton, profil] : {std::pair{F->BtCollerExt, ext}, std::pair{F->BtCollerInt, in}}) {
            // The blank after the radius, a line of it alone, and at the end of a line.
            QString colle = blanc + QStringLiteral("\n");
            for (const QString &l : profil.split(CRLF, Qt::SkipEmptyParts)) {
                const QStringList mots = l.simplified().split(u' ');
                colle += mots.value(0).replace(u'.', u',') + blanc + QStringLiteral("\t") +
                         mots.value(1).replace(u'.', u',') + blanc + QStringLiteral("\n");
            }
            messages.clear();
            QApplication::clipboard()->setText(colle);
            bouton->click();
            Attendre();
            EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
        }
        for (const auto &[lu, attendu] :
             {std::pair{DA(c).Data.GeomExtTxt, ext}, std::pair{DA(c).Data.GeomIntTxt, in}}) {
            const TAryPtsParoi points = LireProfil(lu);
            const TAryPtsParoi attendus = LireProfil(attendu);
            ASSERT_EQ(points.size(), attendus.size()) << lu.toStdString();
            for (size_t i = 0; i < points.size(); ++i) {
                EXPECT_EQ(points[i].ray, attendus[i].ray) << i;
                EXPECT_EQ(points[i].niv, attendus[i].niv) << i;
            }
        }
        messages.clear();
        AllerPage(TFTalmir::PageResultats);
        EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
        EXPECT_TRUE(DA(c).DonneesValides);
        EXPECT_TRUE(F->WB->Page()->Texte().contains(QStringLiteral("Coefficient de forme (c)\t0.626")));
        AllerPage(TFTalmir::PageDonnees);
    }
}

TEST_F(FormeTalmir, MethodeDeCalcul)
{
    // Before any computation the box changes nothing on the page.
    const QString vide = F->WB->Page()->Html();
    F->CkBxAffiMethode->click();
    EXPECT_EQ(F->WB->Page()->Html(), vide);
    F->CkBxAffiMethode->click();

    TCalcul *c = Calcul(QStringLiteral("Cloche 1"), Exemple());
    Selectionner({c});
    AllerPage(TFTalmir::PageResultats);
    EXPECT_FALSE(F->WB->Page()->Texte().contains(QStringLiteral("Méthode de calcul")));
    F->CkBxAffiMethode->click();
    EXPECT_TRUE(F->WB->Page()->Texte().contains(QStringLiteral("Méthode de calcul")));
    // The calculation gone, the box changes the page no more.
    onglets.sel.clear();
    calculs.clear();
    EXPECT_EQ(F->DernierDA(), nullptr);
    const QString avecMethode = F->WB->Page()->Html();
    F->CkBxAffiMethode->click();
    EXPECT_EQ(F->WB->Page()->Html(), avecMethode);
}

TEST_F(FormeTalmir, LaFicheNeSeFermePas)
{
    F->close();
    EXPECT_TRUE(F->isVisible());
}
