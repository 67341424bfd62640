// The six inputs of a calculation as a document file gives them, through the
// whole program: a value with more decimals than its field shows is the value
// shown, and a value that is no number stays what the file holds. Showing
// the calculation and going through its fields changes neither.
#include "talmirlance.h"

#include "bell/calcul.h"
#include "bell/clocheexemple.h"
#include "framework/saisie/datacontrol.h"
#include "framework/sorties/vuepageweb.h"
#include "utility/listechamps.h"

#include <gtest/gtest.h>

namespace {

QString S(const char *t)
{
    return QString::fromUtf8(t);
}

// The fields in the order of the inputs' line, with their values.
const struct
{
    TdcGenEdit *TFTalmir::*champ;
    double TData::*valeur;
} Champs[] = {
    {&TFTalmir::GEdZAxeRot, &TData::ZAxeRot},
    {&TFTalmir::GEdMasseJoug, &TData::MasseJoug},
    {&TFTalmir::GEdZJoug, &TData::ZJoug},
    {&TFTalmir::GEdMasseBattant, &TData::MasseBattant},
    {&TFTalmir::GEdMasseVolAlliage, &TData::MasseVolAlliage},
    {&TFTalmir::GEdAngleBalancementDeg, &TData::AngleBalancementDeg},
};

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
        for (const auto &c : Champs)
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
            d.*Champs[k].valeur = c.ecrites[k];
        calculs << qMakePair(S(c.onglet), d);
    }
    const QString chemin = document(S("decimales.TLM"), calculs);
    ASSERT_TRUE(lire(S("decimales.TLM")).contains("1.0005 150.40 1.0496 95.40 8600.40 89.60"));
    demarrer({chemin});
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
            EXPECT_EQ(lu.*Champs[k].valeur, c.montrees[k]) << k;
            montre.*Champs[k].valeur = c.montrees[k];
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
}

} // namespace
