// What the user typed comes back as typed once the document has been saved
// and opened again.
#include "talmirlance.h"

#include "bell/clocheexemple.h"

#include <gtest/gtest.h>

namespace {

class RelectureFidele : public TalmirLance
{
protected:
    // The program closed, then started again on the saved file.
    void rouvrir(const QString &chemin)
    {
        f->close();
        f.reset();
        demarrer({chemin});
        ASSERT_NE(FichPb, nullptr);
        ASSERT_EQ(FichPb->pathF, chemin);
    }
};

} // namespace

// A level of 1.237 typed in the form was saved as 1.24: the document opened
// again computed with another bell than the one shown before the save.
TEST_F(RelectureFidele, UnNiveauATroisDecimalesResteTelQuelApresEnregistrement)
{
    const QString c = document(QStringLiteral("a.TLM"), {{QStringLiteral("A"), ClocheExemple()}});
    demarrer({c});
    cliquerOnglet(1);
    taper(FTalmir->GEdZAxeRot, QStringLiteral("1.237"));
    quitter(FTalmir->GEdZAxeRot);
    const QString montre = FTalmir->GEdZAxeRot->ReadText();
    ASSERT_EQ(montre, QStringLiteral("1.237"));
    ASSERT_EQ(DA(Calcul(1)).Data.ZAxeRot, 1.237);

    f->Menus.AcFichEnr->trigger();
    attendre();
    const std::unique_ptr<TFichPb> relu = relire(c);
    ASSERT_NE(relu, nullptr);
    EXPECT_EQ(DA(relu->Calculs().Calcul(0)).Data.ZAxeRot, 1.237);

    rouvrir(c);
    cliquerOnglet(1);
    EXPECT_EQ(FTalmir->GEdZAxeRot->ReadText(), montre);
    EXPECT_EQ(DA(Calcul(1)).Data.ZAxeRot, 1.237);
    EXPECT_FALSE(FichPb->DU.Modified());
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
}
