// The six inputs of a calculation as a document file gives them, through the
// whole program: a value with more decimals than its field shows is the value
// shown, and a value that is no number stays what the file holds. Showing
// the calculation and going through its fields changes neither.
#include "champsdesentrees.h"
#include "talmirlance.h"

#include "bell/calcul.h"
#include "bell/clocheexemple.h"
#include "framework/modaux.h"
#include "framework/saisie/datacontrol.h"
#include "framework/saisie/miniinput.h"
#include "framework/sorties/vuepageweb.h"
#include "utility/listechamps.h"

#include <gtest/gtest.h>

#include <QLabel>

#include <cmath>

namespace {

QString S(const char *t)
{
    return QString::fromUtf8(t);
}

// Equal, or both not numbers.
bool Meme(double a, double b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

// The label of a field of the form, as a message names it.
QString Libelle(QWidget *champ)
{
    for (QLabel *l : FTalmir->findChildren<QLabel *>())
        if (l->buddy() == champ)
            return l->text();
    return {};
}

class EntreesLues : public TalmirLance
{
protected:
    // Every field of the data page visited with the Tab key, from the mark
    // to the profiles, and left untouched.
    void parcourirLesChamps()
    {
        FTalmir->GEdRepere->setFocus();
        attendre();
        for (int i = 0; i < 9; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            attendre();
        }
    }

    static QStringList textesDesChamps()
    {
        QStringList textes;
        for (const auto &c : ChampsDesEntrees)
            textes << (FTalmir->*c.champ)->ReadText();
        return textes;
    }
};

// ---- A value with more decimals than its field shows ---------------------------

// A clapper written 95.40 in the file showed 95 in its field and its note
// while the figures were computed with 95.4; editing another field then
// saved 95.00 without a word. Read, each value is the one its field shows:
// showing the tab, visiting the fields and leaving the page change nothing
// and do not make the document modified, and the total mass is that of the
// values shown.
TEST_F(EntreesLues, UneValeurADecimalesEnTropEstCelleQueLeChampMontre)
{
    const struct
    {
        const char *onglet;
        double ecrites[6];
        double montrees[6];
        const char *textes[6];
    } cas[] = {
        {"A",
         {1.0005, 150.4, 1.0496, 95.4, 8600.4, 89.6},
         {1.0, 150, 1.05, 95, 8600, 90},
         {"1.000", "150", "1.050", "95", "8600", "90"}},
        // Halves go away from zero, as the field writes them.
        {"B",
         {0.9615, 149.5, 1.05, 40.5, 8599.5, 90.5},
         {0.962, 150, 1.05, 41, 8600, 91},
         {"0.962", "150", "1.050", "41", "8600", "91"}},
    };
    QList<QPair<QString, TData>> calculs;
    for (const auto &c : cas) {
        TData d = ClocheExemple();
        for (int k = 0; k < 6; ++k)
            d.*ChampsDesEntrees[k].valeur = c.ecrites[k];
        calculs << qMakePair(S(c.onglet), d);
    }
    const QString chemin = document(S("decimales.TLM"), calculs);
    const QByteArray ecrit = lire(S("decimales.TLM"));
    ASSERT_TRUE(ecrit.contains("1.0005 150.40 1.0496 95.40 8600.40 89.60"));
    demarrer({chemin});
    // The opening says what was rounded, and that the lines of the file
    // that held more decimals are at risk.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(S("le calcul n° 1 « A » : le niveau de l'axe de rotation « 1.0005 » est arrondi à "
                                       "1.000, les décimales que son champ montre")))
        << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(S("2 lignes du fichier risquent d'être perdues"))) << messages[0].toStdString();
    messages.clear();
    // The opening is told what was rounded, through the framework's interface.
    const QString avis = Calcul(1)->DAP().AvisDeLecture();
    for (const char *phrase : {"le niveau de l'axe de rotation « 1.0005 » est arrondi à 1.000, les décimales que son "
                               "champ montre",
                               "la masse du battant « 95.40 » est arrondie à 95, les décimales que son champ montre"})
        EXPECT_TRUE(avis.contains(S(phrase))) << avis.toStdString();
    EXPECT_FALSE(Calcul(1)->DAP().LuTelQuEcrit());
    for (int i = 0; i < 2; ++i) {
        const auto &c = cas[i];
        SCOPED_TRACE(c.onglet);
        cliquerOnglet(i + 1);
        QStringList attendus;
        for (const char *t : c.textes)
            attendus << S(t);
        EXPECT_EQ(textesDesChamps(), attendus);
        parcourirLesChamps();
        EXPECT_EQ(textesDesChamps(), attendus);
        allerPage(TFTalmir::PageDessin);
        EXPECT_FALSE(FichPb->DU.Modified());

        const TData &lu = DA(Calcul(i + 1)).Data;
        TData montre = ClocheExemple();
        for (int k = 0; k < 6; ++k) {
            EXPECT_EQ(lu.*ChampsDesEntrees[k].valeur, c.montrees[k]) << k;
            montre.*ChampsDesEntrees[k].valeur = c.montrees[k];
        }
        CalculerTalmir(montre);
        EXPECT_EQ(lu.MasseTotale, montre.MasseTotale);
        EXPECT_TRUE(FTalmir->WB->Page()->Texte().contains(S("Masse du battant\t") + S(c.textes[3]) + S(" kg")));
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();

    // Another field edited and the document saved: the file holds what the
    // fields showed.
    cliquerOnglet(1);
    taper(FTalmir->GEdRepere, S("A2"));
    quitter(FTalmir->GEdRepere);
    f->Menus.AcFichEnr->trigger();
    attendre();
    EXPECT_TRUE(lire(S("decimales.TLM")).contains("1.00 150.00 1.05 95.00 8600.00 90.00"));
    // The file as it was is kept beside it, and the save says so.
    EXPECT_EQ(lire(S("decimales.original.TLM")), ecrit);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(S("decimales.original.TLM"))) << messages[0].toStdString();
}

// ---- Values that are not numbers ------------------------------------------------

// One input not a number, or infinite, as the program writes it ("NAN",
// "INF", "-INF"): in each position, a calculation of the document for each
// of the three, and one more where they are typed.
class NonFinis : public EntreesLues, public ::testing::WithParamInterface<int>
{
};

const double NonFinisEcrits[] = {NAN, INFINITY, -INFINITY};
const char *const TextesNonFinis[] = {"NAN", "INF", "-INF"};
const char *const ExpressionsNonFinies[] = {"0/0", "1/0", "-1/0"};

// They read as 0, and were saved 0.00 without a word. They are now what the
// file holds: the field shows them, visiting it changes nothing, an undo
// brings them back, a save writes them back. Typed, such a value is
// refused by its field and never computed; read, it is refused by the
// check before a computation, in the same words.
TEST_P(NonFinis, RestentCeQueLeFichierTientEtSontRefusesCommeTapes)
{
    const int k = GetParam();
    QList<QPair<QString, TData>> calculs;
    for (int v = 0; v < 3; ++v) {
        TData d = ClocheExemple();
        d.*ChampsDesEntrees[k].valeur = NonFinisEcrits[v];
        calculs << qMakePair(S(TextesNonFinis[v]), d);
    }
    calculs << qMakePair(S("tapé"), ClocheExemple());
    const QString chemin = document(S("nonfinis.TLM"), calculs);
    const QByteArray ecrit = lire(S("nonfinis.TLM"));
    demarrer({chemin});
    TdcGenEdit *champ = FTalmir->*ChampsDesEntrees[k].champ;
    const QString libelle = Libelle(champ);
    ASSERT_FALSE(libelle.isEmpty());
    const auto lu = [&](int v) { return DA(Calcul(v + 1)).Data.*ChampsDesEntrees[k].valeur; };

    for (int v = 0; v < 3; ++v) {
        SCOPED_TRACE(TextesNonFinis[v]);
        cliquerOnglet(v + 1);
        EXPECT_EQ(champ->ReadText(), S(TextesNonFinis[v]));
        EXPECT_FALSE(champ->ValOK());
        parcourirLesChamps();
        EXPECT_EQ(champ->ReadText(), S(TextesNonFinis[v]));
        EXPECT_TRUE(Meme(lu(v), NonFinisEcrits[v]));
        EXPECT_FALSE(FichPb->DU.Modified());
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();

    // Typed through an expression: the field shows the same text, and
    // refuses it when it is left.
    cliquerOnglet(4);
    const QString montre = champ->ReadText();
    QStringList refusTapes;
    for (int v = 0; v < 3; ++v) {
        SCOPED_TRACE(ExpressionsNonFinies[v]);
        messages.clear();
        QuandModal<TFMiniInput>([v](TFMiniInput *m) {
            m->Ed->clear();
            QTest::keyClicks(m->Ed, S(ExpressionsNonFinies[v]));
            QTest::keyClick(m->Ed, Qt::Key_Return);
        });
        champ->setFocus();
        QApplication::processEvents();
        QTest::keyClicks(champ, S("="));
        attendre();
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
        quitter(champ);
        EXPECT_EQ(champ->ReadText(), S(TextesNonFinis[v]));
        EXPECT_EQ(messages.size(), 1) << messages.join(QLatin1Char('\n')).toStdString();
        refusTapes << messages.value(0);
        taper(champ, montre);
        quitter(champ);
    }
    EXPECT_EQ(DA(Calcul(4)).Data.*ChampsDesEntrees[k].valeur, ClocheExemple().*ChampsDesEntrees[k].valeur);

    // Read from the file, the value is refused when the data page is left,
    // in the words of the typed refusal; nothing is computed.
    for (int v = 0; v < 3; ++v) {
        SCOPED_TRACE(TextesNonFinis[v]);
        cliquerOnglet(v + 1);
        messages.clear();
        allerPage(TFTalmir::PageDessin);
        const QString refus = libelle + S(" : « ") + S(TextesNonFinis[v]) + S(" » n'est pas une valeur correcte");
        EXPECT_EQ(messages, QStringList{refus});
        EXPECT_EQ(refusTapes.value(v), refus + S(" ; la saisie n'a pas été enregistrée."));
        EXPECT_EQ(Calcul(v + 1)->EtatCalcul(), -1);
        EXPECT_TRUE(DA(Calcul(v + 1)).Data.courbesHV.empty());
        EXPECT_TRUE(Meme(lu(v), NonFinisEcrits[v]));
    }
    EXPECT_FALSE(FichPb->DU.Modified());
    EXPECT_EQ(lire(S("nonfinis.TLM")), ecrit);

    // A value typed over it, then undone: the file's value comes back.
    for (int v = 0; v < 3; ++v) {
        SCOPED_TRACE(TextesNonFinis[v]);
        cliquerOnglet(v + 1);
        taper(champ, S("5"));
        quitter(champ);
        EXPECT_EQ(lu(v), 5.0);
        f->DC->Undo();
        attendre();
        EXPECT_TRUE(Meme(lu(v), NonFinisEcrits[v]));
        EXPECT_EQ(champ->ReadText(), S(TextesNonFinis[v]));
    }

    // Another field edited and the document saved: each value is written
    // back as it was read, without a word.
    messages.clear();
    for (int v = 0; v < 3; ++v) {
        cliquerOnglet(v + 1);
        taper(FTalmir->GEdRepere, S("X") + S(TextesNonFinis[v]));
        quitter(FTalmir->GEdRepere);
        EXPECT_TRUE(Meme(lu(v), NonFinisEcrits[v]));
    }
    f->Menus.AcFichEnr->trigger();
    attendre();
    EXPECT_FALSE(FichPb->DU.Modified());
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    const std::unique_ptr<TFichPb> relu = relire(chemin);
    ASSERT_NE(relu, nullptr);
    for (int v = 0; v < 3; ++v)
        EXPECT_TRUE(Meme(DA(relu->Calculs().Calcul(v)).Data.*ChampsDesEntrees[k].valeur, NonFinisEcrits[v])) << v;
    // The file itself holds each text once, on a line of six inputs.
    QStringList mots;
    for (const QString &ligne : QString::fromUtf8(lire(S("nonfinis.TLM"))).split(CRLF))
        if (const QStringList l = ligne.split(u' '); l.size() == 6)
            mots << l;
    for (const char *texte : TextesNonFinis)
        EXPECT_EQ(mots.count(S(texte)), 1) << texte;
}

INSTANTIATE_TEST_SUITE_P(Positions, NonFinis, ::testing::Range(0, 6));

} // namespace
