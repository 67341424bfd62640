// What the help pages on entering and computing a bell say, held against the
// whole program as main starts it: the values refused and those kept, the
// message of a value that does not read, and the note the results page
// shows. Each statement here was once missing from the pages or said wrongly.
#include "champsdesentrees.h"
#include "pageaide.h"
#include "talmirlance.h"

#include "bell/clocheexemple.h"
#include "framework/modaux.h"
#include "framework/saisie/datacontrol.h"
#include "framework/saisie/miniinput.h"
#include "framework/sorties/vuepageweb.h"
#include "utility/listechamps.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>

namespace {

QString S(const char *t)
{
    return QString::fromUtf8(t);
}

class AideSaisie : public TalmirLance
{
protected:
    // The program on a document of the worked example's bell under each tab
    // name given, its mark the tab's name.
    void demarrerSur(const QList<QPair<QString, TData>> &calculs)
    {
        demarrer({document(S("aide.TLM"), calculs)});
        cliquerOnglet(1);
    }

    // The first line of the note shown: its title, the calculation's mark.
    static QString titreNote() { return FTalmir->WB->Page()->Texte().split(CRLF).value(0).trimmed(); }
};

// ---- Negative values --------------------------------------------------------

struct CasNegatif
{
    const char *nom;
    bool angle;  // the swing angle, else the yoke's mass
    bool calcul; // the Calcul command, else leaving the data page
};

void PrintTo(const CasNegatif &c, std::ostream *os)
{
    *os << c.nom;
}

class ValeurNegative : public AideSaisie, public ::testing::WithParamInterface<CasNegatif>
{
};

// Any negative number turns its field red and is kept; the computation
// alone refuses a negative swing angle, with the message the page quotes,
// and the tab turns red whichever road the computation took.
TEST_P(ValeurNegative, RougeGardeeEtSeuleLAngleEstRefuse)
{
    const CasNegatif &cas = GetParam();
    demarrerSur({{S("A"), ClocheExemple()}});
    TdcGenEdit *champ = cas.angle ? FTalmir->GEdAngleBalancementDeg : FTalmir->GEdMasseJoug;
    taper(champ, S("-5"));
    quitter(champ);
    EXPECT_EQ(champ->CouleurFond(), QColor(0xFF, 0x00, 0x00));
    const TData &d = DA(Calcul(1)).Data;
    EXPECT_EQ(cas.angle ? d.AngleBalancementDeg : d.MasseJoug, -5.0);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    // The step is undone by the tool bar's button; the Edition menu stays grey.
    EXPECT_TRUE(f->DC->CanUndo());
    EXPECT_FALSE(f->Menus.AcEditUndo->isEnabled());

    if (cas.calcul)
        f->Menus.MiCalcul->trigger();
    else
        allerPage(TFTalmir::PageResultats);
    attendre();

    const QString saisie = PageAide("saisie.html");
    EXPECT_TRUE(saisie.contains(S("Un champ dont la valeur n'est pas lisible, ou est négative, se colore en rouge. "
                                  "Une valeur négative est gardée telle quelle.")));
    EXPECT_TRUE(saisie.contains(S("Les commandes du menu <b>Edition</b> restent grisées")));
    if (!cas.angle) {
        EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(Calcul(1)->EtatCalcul(), 0);
        EXPECT_EQ(DA(Calcul(1)).Data.MasseJoug, -5.0);
        return;
    }
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(Calcul(1)->EtatCalcul(), -1);
    const QStringList lignes = messages.first().split(CRLF);
    ASSERT_EQ(lignes.size(), 2) << messages.first().toStdString();
    const QString prefixe = S("« A » : ");
    ASSERT_TRUE(lignes[1].startsWith(prefixe)) << lignes[1].toStdString();
    const QString calcul = PageAide("calcul.html");
    EXPECT_TRUE(calcul.contains(S("le message « ") + lignes[0] + S(" », le nom de l'onglet et « ") +
                                lignes[1].mid(prefixe.size()) + S(" » ; son onglet passe en rouge")))
        << messages.first().toStdString();
    EXPECT_TRUE(saisie.contains(S("un angle négatif est refusé par le calcul")));
}

INSTANTIATE_TEST_SUITE_P(Cas, ValeurNegative,
                         ::testing::Values(CasNegatif{"AngleEnQuittantLesDonnees", true, false},
                                           CasNegatif{"AngleParLeMenuCalcul", true, true},
                                           CasNegatif{"MasseEnQuittantLesDonnees", false, false},
                                           CasNegatif{"MasseParLeMenuCalcul", false, true}),
                         [](const ::testing::TestParamInfo<CasNegatif> &i) { return std::string(i.param.nom); });

// ---- A value that does not read -----------------------------------------------

// Leaving the field says it in the very words the page quotes; every
// command after that says it again and does nothing; the value stays.
TEST_F(AideSaisie, UneValeurIllisibleEstDiteChaqueFoisEtReste)
{
    demarrerSur({{S("A"), ClocheExemple()}});
    taper(FTalmir->GEdMasseJoug, S("1.2.3"));
    quitter(FTalmir->GEdMasseJoug);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(PageAide("saisie.html").contains(S("un message le dit (« ") + messages.first() + S(" »)")))
        << messages.first().toStdString();
    for (QAction *commande : {f->Menus.AcFichFerm, f->Menus.MiCalcul, f->Menus.AcFichFerm}) {
        SCOPED_TRACE(commande->text().toStdString());
        const qsizetype avant = messages.size();
        commande->trigger();
        attendre();
        ASSERT_EQ(messages.size(), avant + 1);
        EXPECT_EQ(messages.last(), messages.first());
        ASSERT_NE(FichPb, nullptr);
        EXPECT_EQ(FTalmir->GEdMasseJoug->ReadText(), S("1.2.3"));
    }
    EXPECT_TRUE(PageAide("documents.html")
                    .contains(S("Une valeur illisible (par exemple 1.2.3) arrête la commande, chaque fois, avec un "
                                "message qui nomme le champ ; rien n'est alors fermé ni enregistré, et la valeur "
                                "reste dans le champ.")));
}

// ---- The note on the results page ---------------------------------------------

// The Calcul command computes every calculation; the note shown is the
// selected one's, also once the method box has written it again.
TEST_F(AideSaisie, LaNoteApresLeMenuCalculEstCelleDuCalculChoisi)
{
    demarrerSur({{S("Premiere"), ClocheExemple()}, {S("Seconde"), ClocheExemple()}});
    allerPage(TFTalmir::PageResultats);
    f->Menus.MiCalcul->trigger();
    attendre();
    EXPECT_EQ(titreNote(), S("Premiere"));
    FTalmir->CkBxAffiMethode->click();
    attendre();
    EXPECT_EQ(titreNote(), S("Premiere"));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();

    const QString page = PageAide("note.html");
    EXPECT_TRUE(page.contains(S("Après le menu Calcul, qui calcule toutes les cloches du document, elle montre la "
                                "note du calcul dont l'onglet est choisi.")));
    EXPECT_TRUE(page.contains(S("Cocher ou décocher la case réécrit aussitôt la note du calcul choisi")));
    EXPECT_FALSE(page.contains(S("la dernière calculée")));
}

// Refused data never leave another computation's figures on the results
// page (it showed another tab's note): the note of the refused calculation
// says why, as the page tells.
TEST_F(AideSaisie, DesDonneesRefuseesMontrentPourquoiEtRienDAutre)
{
    TData vide = ClocheExemple();
    vide.GeomExtTxt.clear();
    vide.GeomExt.clear();
    demarrerSur({{S("Bonne"), ClocheExemple()}, {S("Vide"), vide}});
    allerPage(TFTalmir::PageResultats);
    EXPECT_EQ(titreNote(), S("Bonne"));
    cliquerOnglet(2);
    EXPECT_EQ(FTalmir->PC->currentIndex(), TFTalmir::PageDonnees);
    allerPage(TFTalmir::PageResultats);
    EXPECT_EQ(messages, QStringList{S("il faut au moins 3 points sur le profil extérieur de la talmir")});
    EXPECT_EQ(Calcul(2)->EtatCalcul(), -1);
    EXPECT_EQ(titreNote(), S("Vide"));
    EXPECT_TRUE(FTalmir->WB->Page()->Texte().contains(
        S("Les données ont été refusées : il faut au moins 3 points sur le profil extérieur de la talmir")));
    EXPECT_FALSE(FTalmir->WB->Page()->Texte().contains(S("RESULTATS")));
    EXPECT_TRUE(PageAide("calcul.html")
                    .contains(S("la page Résultats montre ses données suivies de « CALCUL REFUSE » et de la "
                                "raison")));
}

// ---- The decimals a field keeps ------------------------------------------------

// The page said the document kept each value "avec toutes ses décimales";
// a field rounds what it is given to the decimals it shows, and the value
// shown is the one computed and saved. The page's table gives each field's
// decimals: they must be its format's, and what a field keeps once left.
TEST_F(AideSaisie, ChaqueChampGardeLesDecimalesQueLaPageDit)
{
    const QString c = document(S("decimales.TLM"), {{S("A"), ClocheExemple()}});
    demarrer({c});
    cliquerOnglet(1);
    const QString page = PageAide("saisie.html");
    QList<double> gardees;
    for (const auto &k : ChampsDesEntrees) {
        TdcGenEdit *champ = FTalmir->*k.champ;
        const auto *libelle = [&]() -> QLabel * {
            for (QLabel *l : FTalmir->findChildren<QLabel *>())
                if (l->buddy() == champ)
                    return l;
            return nullptr;
        }();
        ASSERT_NE(libelle, nullptr) << champ->objectName().toStdString();
        SCOPED_TRACE(libelle->text().toStdString());
        const QRegularExpression ligne(S("<tr><td>") + QRegularExpression::escape(libelle->text()) +
                                       S("</td><td>((?:(?!</tr>).)*)</td><td>(\\d+)</td></tr>"));
        const QRegularExpressionMatch m = ligne.match(page);
        ASSERT_TRUE(m.hasMatch()) << "la page ne donne pas les décimales de ce champ";
        const int decimales = m.captured(2).toInt();
        EXPECT_EQ(champ->GE_ChnFrmt(), S("%.") + QString::number(decimales) + S("f"));

        // An expression's result, then a value typed, each as the field
        // is left.
        QuandModal<TFMiniInput>([](TFMiniInput *m) {
            m->Ed->clear();
            QTest::keyClicks(m->Ed, S("10/3"));
            QTest::keyClick(m->Ed, Qt::Key_Return);
        });
        champ->setFocus();
        QApplication::processEvents();
        QTest::keyClicks(champ, S("="));
        attendre();
        // The window active again once the pop-up is gone, as the user finds it.
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
        ASSERT_EQ(QApplication::focusWidget(), champ);
        quitter(champ);
        const QString tiers = QString::number(10.0 / 3.0, 'f', decimales);
        EXPECT_EQ(champ->ReadText(), tiers);
        EXPECT_EQ(DA(Calcul(1)).Data.*k.valeur, tiers.toDouble());

        taper(champ, S("12.34567"));
        quitter(champ);
        const QString montre = QString::number(12.34567, 'f', decimales);
        EXPECT_EQ(champ->ReadText(), montre);
        EXPECT_EQ(DA(Calcul(1)).Data.*k.valeur, montre.toDouble());
        gardees << montre.toDouble();
    }
    f->Menus.AcFichEnr->trigger();
    attendre();
    const std::unique_ptr<TFichPb> relu = relire(c);
    ASSERT_NE(relu, nullptr);
    for (qsizetype i = 0; i < gardees.size(); ++i)
        EXPECT_EQ(DA(relu->Calculs().Calcul(0)).Data.*ChampsDesEntrees[i].valeur, gardees[i]) << i;
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(page.contains(S("toutes ses décimales")));
    EXPECT_TRUE(page.contains(S("c'est la valeur montrée, arrondie à ses décimales, que le document garde, calcule "
                                "et enregistre")));
}

// A value saved while its field is still being typed is kept as the field
// then shows it: the document held 212.4 while the field showed 212.
TEST_F(AideSaisie, UneValeurEnregistreeEnCoursDeSaisieEstCelleMontree)
{
    const struct
    {
        TdcGenEdit *TFTalmir::*champ;
        double TData::*valeur;
        const char *tape;
        const char *montre;
    } cas[] = {
        {&TFTalmir::GEdMasseJoug, &TData::MasseJoug, "212.4", "212"},
        {&TFTalmir::GEdZAxeRot, &TData::ZAxeRot, "1.23456", "1.235"},
        {&TFTalmir::GEdMasseVolAlliage, &TData::MasseVolAlliage, "8600,6", "8601"},
    };
    const QString c = document(S("encours.TLM"), {{S("A"), ClocheExemple()}});
    demarrer({c});
    cliquerOnglet(1);
    for (const auto &k : cas) {
        SCOPED_TRACE(k.tape);
        TdcGenEdit *champ = FTalmir->*k.champ;
        taper(champ, S(k.tape));
        f->Menus.AcFichEnr->trigger();
        attendre();
        EXPECT_EQ(champ->ReadText(), S(k.montre));
        EXPECT_EQ(DA(Calcul(1)).Data.*k.valeur, S(k.montre).toDouble());
        const std::unique_ptr<TFichPb> relu = relire(c);
        ASSERT_NE(relu, nullptr);
        EXPECT_EQ(DA(relu->Calculs().Calcul(0)).Data.*k.valeur, S(k.montre).toDouble());
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
}

} // namespace

namespace {

// ---- What a document holds that no field would keep ------------------------------

// The pages say what becomes of a value read with more decimals than its
// field shows, of NAN and INF read from a document, and of a profile line
// that does not read, each quoting what the program says: the quotations
// are the program's own words.
TEST_F(AideSaisie, CeQueLeDocumentTientHorsDesChampsEstDitCommeLeProgrammeLeDit)
{
    TData decimales = ClocheExemple();
    decimales.MasseBattant = 95.4;
    TData nonNombre = ClocheExemple();
    nonNombre.MasseJoug = NAN;
    TData note = ClocheExemple();
    note.GeomIntTxt += S("note: joug remplacé en 2019\r\n");
    note.GeomInt = LireProfil(note.GeomIntTxt);
    demarrerSur({{S("decimales"), decimales}, {S("NAN"), nonNombre}, {S("note"), note}});
    const QString saisie = PageAide("saisie.html");
    const QString calcul = PageAide("calcul.html");
    const QString pageNote = PageAide("note.html");

    const QString avis = DA(Calcul(1)).AvisDeLecture();
    EXPECT_EQ(DA(Calcul(1)).Data.MasseBattant, 95.0);
    EXPECT_TRUE(saisie.contains(S("l'ouverture le dit, par exemple : « ") + avis + S(" »"))) << avis.toStdString();

    for (int onglet : {2, 3}) {
        cliquerOnglet(onglet);
        messages.clear();
        allerPage(TFTalmir::PageResultats);
        ASSERT_EQ(messages.size(), 1);
        SCOPED_TRACE(messages.first().toStdString());
        EXPECT_TRUE(calcul.contains(S("<tr><td>") + messages.first() + S("</td>")));
        if (onglet == 2) {
            EXPECT_TRUE(saisie.contains(S("(par exemple « ") + messages.first() + S(" »")));
            EXPECT_TRUE(FTalmir->WB->Page()->Texte().contains(S("Masse du joug\tNAN kg")));
            EXPECT_TRUE(pageNote.contains(S("ou pour une donnée que le document tient ainsi")));
        } else {
            EXPECT_TRUE(
                FTalmir->WB->Page()->Texte().contains(S("ligne 32 illisible : « note: joug remplacé en 2019 »")));
            EXPECT_TRUE(pageNote.contains(S("marquée « ligne 32 illisible : « … » »")));
        }
    }
}

} // namespace
