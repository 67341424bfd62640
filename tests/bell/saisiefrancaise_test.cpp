// What a French user types and pastes, and what the pages show for refused
// data, through the whole program started as main starts it (off screen):
// a spreadsheet's decimal commas, a comma typed in a field, the undo keys of
// a field, Save after a property change, and the pages of a calculation
// whose data were refused.
#include "bell/calcul.h"
#include "bell/clocheexemple.h"
#include "bell/profilsdefaut.h"
#include "bell/talmirlance.h"
#include "framework/dialogues/proprietesfichier.h"
#include "framework/modaux.h"
#include "framework/saisie/datacontrol.h"
#include "framework/sorties/frmpbx.h"
#include "framework/sorties/pageweb.h"
#include "framework/sorties/vuepageweb.h"
#include "utility/listechamps.h"
#include "utility/nombres.h"

#include <QClipboard>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

QString S(const char *t)
{
    return QString::fromUtf8(t);
}

// A profile as a French spreadsheet copies its two columns: a TAB between
// them, the decimal comma, LF at the end of each line.
QString TableauFrancais(const QString &profil)
{
    QStringList lignes;
    for (const QString &l : profil.split(CRLF, Qt::SkipEmptyParts))
        lignes << l.simplified().replace(u' ', u'\t').replace(u'.', u',');
    return lignes.join(u'\n') + u'\n';
}

// The worked example's bell swung to 70 degrees.
TData Cloche70()
{
    TData d = ClocheExemple();
    d.AngleBalancementDeg = 70;
    return d;
}

class SaisieFrancaise : public TalmirLance
{
protected:
    void demarrerSur(const TData &d)
    {
        demarrer({document(S("Saisie.TLM"), {{S("A"), d}})});
        selectionner(1);
    }

    static TDonneesAppli &A() { return DA(Calcul(1)); }
    static QString note() { return FTalmir->WB->Page()->Texte(); }
    static void coller(QPushButton *bouton, const QString &texte)
    {
        QApplication::clipboard()->setText(texte);
        QTest::mouseClick(bouton, Qt::LeftButton);
        attendre();
    }
    QString tousMessages() const { return messages.join(QLatin1Char('\n')); }
};

} // namespace

// Two columns copied from a French spreadsheet and pasted with "Coller les
// données" give the profile the same table written with points gives, and
// the same figures: the commas were read as nothing, every point as (0, 0),
// and a bell of no mass computed without a word (shape coefficient above 1).
TEST_F(SaisieFrancaise, UnTableauDeTableurFrancaisDonneLeProfilDesPoints)
{
    TData autre = Cloche70();
    autre.GeomExtTxt = ProfilExtDefaut(1.2f, 0.9f);
    autre.GeomIntTxt = ProfilIntDefaut(1.2f, 0.9f, 2);
    demarrerSur(autre);
    coller(FTalmir->BtCollerExt, TableauFrancais(ProfilExtDefaut(1.0f, 0.8f)));
    coller(FTalmir->BtCollerInt, TableauFrancais(ProfilIntDefaut(1.0f, 0.8f, 4)));
    allerPage(TFTalmir::PageResultats);
    EXPECT_TRUE(messages.isEmpty()) << tousMessages().toStdString();

    TData attendu = Cloche70();
    CalculerTalmir(attendu);
    const TData &d = A().Data;
    ASSERT_EQ(d.GeomExt.size(), attendu.GeomExt.size());
    ASSERT_EQ(d.GeomInt.size(), attendu.GeomInt.size());
    for (size_t k = 0; k < d.GeomExt.size(); ++k) {
        EXPECT_EQ(d.GeomExt[k].ray, attendu.GeomExt[k].ray) << k;
        EXPECT_EQ(d.GeomExt[k].niv, attendu.GeomExt[k].niv) << k;
    }
    for (size_t k = 0; k < d.GeomInt.size(); ++k) {
        EXPECT_EQ(d.GeomInt[k].ray, attendu.GeomInt[k].ray) << k;
        EXPECT_EQ(d.GeomInt[k].niv, attendu.GeomInt[k].niv) << k;
    }
    EXPECT_DOUBLE_EQ(d.MasseTotale, attendu.MasseTotale);
    EXPECT_DOUBLE_EQ(d.CoefDeForme_C, attendu.CoefDeForme_C);
    EXPECT_DOUBLE_EQ(d.EffVMax, attendu.EffVMax);
    EXPECT_LE(d.CoefDeForme_C, 1.0);
    EXPECT_TRUE(note().contains(S("RESULTATS"))) << note().toStdString();
}

// A pasted table a line of which does not read as two numbers is refused
// with the line's number and an excerpt of it; the profile, the data and
// the undo list stay as they were.
TEST_F(SaisieFrancaise, UneLigneIllisibleRefuseLeCollageSansRienChanger)
{
    demarrerSur(Cloche70());
    const struct
    {
        const char *colle;
        const char *attendu;
    } cas[] = {
        {"0,500\t0,000\n0,5,0\n", "la ligne 2 (« 0,5,0 »)"},
        {"rayon\tniveau\n0,500\t0,000\n", "la ligne 1 (« rayon niveau »)"},
        {"0,500\t0,000\t1\n", "la ligne 1 (« 0,500 0,000 1 »)"},
        {"0,500\t0,000\n\n0,496\n", "la ligne 3 (« 0,496 »)"},
    };
    const QString avant = FTalmir->MmGeomExt->TexteMemo();
    const QStringList etapes = f->DC->NomsUR(modeUndo);
    for (const auto &c : cas) {
        SCOPED_TRACE(c.colle);
        messages.clear();
        coller(FTalmir->BtCollerExt, S(c.colle));
        ASSERT_EQ(messages.size(), 1) << tousMessages().toStdString();
        EXPECT_TRUE(messages[0].startsWith(S("Le profil collé n'a pas été pris : ")))
            << messages[0].toStdString();
        EXPECT_TRUE(messages[0].contains(S(c.attendu))) << messages[0].toStdString();
        EXPECT_EQ(FTalmir->MmGeomExt->TexteMemo(), avant);
        EXPECT_EQ(f->DC->NomsUR(modeUndo), etapes);
        EXPECT_EQ(A().Data.GeomExtTxt, ClocheExemple().GeomExtTxt);
    }
}

// "1,05" typed in a real number's field is 1.05, never 105: the comma is
// the decimal point there (files and expressions keep the point).
TEST_F(SaisieFrancaise, LaVirguleTapeeEstLePointDecimal)
{
    demarrerSur(Cloche70());
    const struct
    {
        TdcGenEdit *champ;
        const char *tape;
        const char *montre;
        double TData::*valeur;
        double attendue;
    } cas[] = {
        {FTalmir->GEdZJoug, "1,07", "1.070", &TData::ZJoug, 1.07},
        {FTalmir->GEdMasseJoug, "150,4", "150", &TData::MasseJoug, 150.0},
        {FTalmir->GEdZAxeRot, "0,96", "0.960", &TData::ZAxeRot, 0.96},
    };
    for (const auto &k : cas) {
        SCOPED_TRACE(k.tape);
        taper(k.champ, S(k.tape));
        quitter(k.champ);
        EXPECT_EQ(k.champ->ReadText().toStdString(), k.montre);
        EXPECT_DOUBLE_EQ(A().Data.*k.valeur, k.attendue);
    }
    EXPECT_TRUE(messages.isEmpty()) << tousMessages().toStdString();
}

// ---- Refused data ----------------------------------------------------------

struct CasRefus
{
    const char *nom;
    TdcGenEdit *TFTalmir::*champ; // null: the inner profile's memo
    const char *tape;
    const char *raison;
};

void PrintTo(const CasRefus &c, std::ostream *os)
{
    *os << c.nom;
}

class DonneesRefusees : public SaisieFrancaise, public ::testing::WithParamInterface<CasRefus>
{
};

// A calculation shown with its results (swing of 70 degrees) whose data are
// then refused when the data page is left: the message once, the tab red,
// and neither the drawing nor the note nor its copy keeps a figure of the
// computation before; they say why instead.
TEST_P(DonneesRefusees, LesPagesNeMontrentRienDuCalculDAvant)
{
    const CasRefus &c = GetParam();
    demarrerSur(Cloche70());
    allerPage(TFTalmir::PageResultats);
    ASSERT_TRUE(note().contains(S("Force verticale maximale (daN)"))) << note().toStdString();
    ASSERT_TRUE(messages.isEmpty()) << tousMessages().toStdString();

    allerPage(TFTalmir::PageDonnees);
    QWidget *champ = c.champ ? static_cast<QWidget *>(FTalmir->*c.champ) : FTalmir->MmGeomInt;
    taper(champ, S(c.tape));
    quitter(champ);
    allerPage(TFTalmir::PageDessin);
    ASSERT_EQ(messages.size(), 1) << tousMessages().toStdString();
    EXPECT_TRUE(messages[0].contains(S(c.raison))) << messages[0].toStdString();
    EXPECT_EQ(Calcul(1)->EtatCalcul(), -1);

    const QString dessin = FrmPbx->TexteTrace();
    EXPECT_TRUE(dessin.contains(S("Calcul refusé"))) << dessin.toStdString();
    EXPECT_FALSE(dessin.contains(S("CdG talmir"))) << dessin.toStdString();

    allerPage(TFTalmir::PageResultats);
    const QString page = note();
    QApplication::clipboard()->clear();
    FTalmir->BtResulPP->click();
    for (const QString &texte : {page, QApplication::clipboard()->text()}) {
        EXPECT_FALSE(texte.contains(S("RESULTATS"))) << texte.toStdString();
        EXPECT_FALSE(texte.contains(S("Force verticale maximale"))) << texte.toStdString();
        EXPECT_FALSE(texte.contains(S("Masse calculée de la talmir seule (kg)\t657"))) << texte.toStdString();
        EXPECT_TRUE(texte.contains(S("CALCUL REFUSE"))) << texte.toStdString();
        EXPECT_TRUE(texte.contains(S(c.raison))) << texte.toStdString();
    }
    EXPECT_EQ(messages.size(), 1) << tousMessages().toStdString();

    // Data that pass again bring the figures back.
    allerPage(TFTalmir::PageDonnees);
    if (c.champ) {
        taper(champ, S(c.champ == &TFTalmir::GEdMasseVolAlliage ? "8600" : "70"));
        quitter(champ);
    } else {
        coller(FTalmir->BtCollerInt, ClocheExemple().GeomIntTxt);
    }
    allerPage(TFTalmir::PageResultats);
    EXPECT_TRUE(note().contains(S("Force verticale maximale (daN)"))) << note().toStdString();
    EXPECT_FALSE(note().contains(S("CALCUL REFUSE")));
    EXPECT_EQ(messages.size(), 1) << tousMessages().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Causes, DonneesRefusees,
    ::testing::Values(CasRefus{"AngleNegatif", &TFTalmir::GEdAngleBalancementDeg, "-30", "Angle de balancement incorrect"},
                      CasRefus{"ProfilInterieurTropCourt", nullptr, "0.5  0",
                               "il faut au moins 3 points sur le profil intérieur"},
                      CasRefus{"AlliageSansMasse", &TFTalmir::GEdMasseVolAlliage, "0", "n'a pas de masse"}),
    [](const ::testing::TestParamInfo<CasRefus> &i) { return std::string(i.param.nom); });

// ---- Save ------------------------------------------------------------------

// Save is enabled exactly while the document is modified, whatever updated
// the buttons last: a property change, which the panel cannot undo, made it
// grey again at the next display (a click on a tab).
TEST_F(SaisieFrancaise, EnregistrerSuitLeDocumentModifie)
{
    demarrerSur(Cloche70());
    QAction *enregistrer = f->Menus.AcFichEnr;
    ASSERT_FALSE(enregistrer->isEnabled());
    QuandModal<TFPropEdit>([](TFPropEdit *d) {
        QTest::keyClicks(d->findChild<QPlainTextEdit *>(S("MmComm")), S("beffroi nord"));
        d->findChild<QPushButton *>(S("BBok"))->click();
    });
    f->Menus.MIproprietes->trigger();
    f->activateWindow();
    attendre();
    ASSERT_TRUE(FichPb->DU.Modified());
    EXPECT_TRUE(enregistrer->isEnabled());
    for (int onglet : {0, 1, 0, 1}) {
        cliquerOnglet(onglet);
        EXPECT_TRUE(enregistrer->isEnabled()) << onglet;
    }
    allerPage(TFTalmir::PageDessin);
    EXPECT_TRUE(enregistrer->isEnabled());

    enregistrer->trigger();
    attendre();
    EXPECT_FALSE(FichPb->DU.Modified());
    EXPECT_FALSE(enregistrer->isEnabled());
    for (int onglet : {0, 1}) {
        cliquerOnglet(onglet);
        EXPECT_FALSE(enregistrer->isEnabled()) << onglet;
    }
    EXPECT_TRUE(messages.isEmpty()) << tousMessages().toStdString();
}

// ---- Undo keys -------------------------------------------------------------

struct CasTouche
{
    const char *nom;
    Qt::Key touche;
    Qt::KeyboardModifiers modificateurs;
    bool defait; // undo; otherwise redo
};

void PrintTo(const CasTouche &c, std::ostream *os)
{
    *os << c.nom;
}

class ToucheAnnulationProgramme : public SaisieFrancaise, public ::testing::WithParamInterface<CasTouche>
{
protected:
    void appuyer(QWidget *champ)
    {
        QTest::keyClick(champ, GetParam().touche, GetParam().modificateurs);
        attendre();
    }
};

// The undo keys in a field never change it behind the panel's back (the
// field's own history emptied it, nothing recorded, no word): they run the
// panel's Undo or Redo, so the field always shows what the calculation
// holds, and leaving it tells nothing.
TEST_P(ToucheAnnulationProgramme, UnChampNeChangeJamaisSansEtreEnregistre)
{
    demarrerSur(Cloche70());
    TdcGenEdit *cdg = FTalmir->GEdZJoug;
    auto montreLaValeur = [&] {
        double v = 0.0;
        return TexteVersReel(cdg->QLineEdit::text(), v) && v == A().Data.ZJoug;
    };

    // Nothing typed: "1.050" selected, the key.
    cdg->setFocus();
    cdg->selectAll();
    appuyer(cdg);
    EXPECT_EQ(cdg->QLineEdit::text(), S("1.050"));
    quitter(cdg);
    EXPECT_EQ(A().Data.ZJoug, 1.05);

    // A value typed, the field not left.
    taper(cdg, S("2"));
    appuyer(cdg);
    EXPECT_TRUE(montreLaValeur()) << cdg->QLineEdit::text().toStdString() << " / " << A().Data.ZJoug;
    EXPECT_EQ(A().Data.ZJoug, GetParam().defait ? 1.05 : 2.0);
    if (GetParam().defait) {
        EXPECT_EQ(f->DC->NomsUR(modeRedo), QStringList{S("Niv_Cdg")});
        // The same key again brings nothing back that is not recorded.
        appuyer(cdg);
        EXPECT_TRUE(montreLaValeur());
    }
    quitter(cdg);
    EXPECT_TRUE(montreLaValeur());

    // The memo of a profile: a line typed at the end, then the key.
    TdcMemo *ext = FTalmir->MmGeomExt;
    ext->setFocus();
    ext->moveCursor(QTextCursor::End);
    QTest::keyClicks(ext, S("0.1  0.9"));
    appuyer(ext);
    EXPECT_EQ(ext->TexteMemo(), A().Data.GeomExtTxt);
    quitter(ext);
    EXPECT_EQ(ext->TexteMemo(), A().Data.GeomExtTxt);

    allerPage(TFTalmir::PageDessin);
    EXPECT_TRUE(messages.isEmpty()) << tousMessages().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Touches, ToucheAnnulationProgramme,
    ::testing::Values(CasTouche{"AltRetourArriere", Qt::Key_Backspace, Qt::AltModifier, true},
                      CasTouche{"CtrlZ", Qt::Key_Z, Qt::ControlModifier, true},
                      CasTouche{"CtrlY", Qt::Key_Y, Qt::ControlModifier, false},
                      CasTouche{"CtrlMajZ", Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, false}),
    [](const ::testing::TestParamInfo<CasTouche> &i) { return std::string(i.param.nom); });
