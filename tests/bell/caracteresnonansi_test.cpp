// The whole program saving a bell whose mark and memo hold characters that
// the Windows-1252 file cannot hold: asked first, then shown as written.
#include "talmirlance.h"

#include "bell/clocheexemple.h"
#include "framework/documents/caracteresperdus.h"
#include "framework/documents/docfich.h"
#include "framework/modaux.h"
#include "framework/tapertexte.h"

#include <gtest/gtest.h>

#include <QInputDialog>
#include <QMessageBox>

namespace {

class CaracteresNonAnsiProgramme : public TalmirLance
{
protected:
    // Text typed over a field's text, the field not left.
    static void taperTout(QWidget *champ, const QString &texte)
    {
        taper(champ, QString());
        TaperTexte(champ, texte);
    }
};

} // namespace

// The mark still being typed goes with the save; after Yes the form, the
// memo and the saved file agree, the document counts as saved, and the
// previous file is the backup, whole.
TEST_F(CaracteresNonAnsiProgramme, LeRepereEtLeMemoMontrentCeQueLeFichierTient)
{
    const QString a =
        document(QStringLiteral("a.TLM"), {{QStringLiteral("bourdon"), ClocheExemple()}}, QStringLiteral("mémo"));
    const QByteArray avant = lire(QStringLiteral("a.TLM"));
    demarrer({a});
    taperTout(f->MemoFich, QStringLiteral("angle θ ≈ 90°"));
    cliquerOnglet(1);
    taperTout(FTalmir->GEdRepere, QStringLiteral("Cloche ł"));

    QString question;
    RepondreBoite(QMessageBox::Yes, &question);
    f->Menus.AcFichEnr->trigger();
    attendre();
    for (const QString &attendu : {QStringLiteral("θ ≈ ł"), QStringLiteral("le mémo et le calcul « bourdon »")})
        EXPECT_TRUE(question.contains(attendu)) << attendu.toStdString() << " in " << question.toStdString();
    EXPECT_EQ(FTalmir->GEdRepere->ReadText(), QStringLiteral("Cloche ?"));
    EXPECT_FALSE(FichPb->DU.Modified());
    EXPECT_EQ(lire(QStringLiteral("a.TLM.bak")), avant);
    const auto relu = relire(a);
    ASSERT_NE(relu, nullptr);
    ASSERT_EQ(relu->Calculs().NbCalculs(), 1);
    EXPECT_EQ(static_cast<DonneesCloche &>(relu->Calculs().Calcul(0)->DAP()).Donnees().Repere,
              QStringLiteral("Cloche ?"));
    EXPECT_EQ(relu->MemoFich, QStringLiteral("angle ? ? 90°"));

    cliquerOnglet(0);
    EXPECT_EQ(f->MemoFich->TexteMemo(), QStringLiteral("angle ? ? 90°"));
    cliquerOnglet(1);
    EXPECT_FALSE(FichPb->DU.Modified());
    EXPECT_FALSE(f->Menus.AcFichEnr->isEnabled());
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
}

// Two tabs renamed by the tab menu with names that differ only by
// characters the file cannot hold: the question says they would become one
// and under what name the second is saved; after Yes the tabs show the
// names the file holds, two names the tabs tell apart.
TEST_F(CaracteresNonAnsiProgramme, DeuxNomsQuiDeviendraientUnSontEnregistresDistincts)
{
    const QString a = document(QStringLiteral("a.TLM"),
                               {{QStringLiteral("A"), ClocheExemple()}, {QStringLiteral("B"), ClocheExemple()}});
    demarrer({a});
    const QString nomA = QStringLiteral("XΩ"), nomB = QStringLiteral("X\U0001F600");
    for (const auto &[onglet, nom] : {std::pair{1, nomA}, std::pair{2, nomB}}) {
        cliquerOnglet(onglet);
        QuandModal<QInputDialog>([nom](QInputDialog *d) {
            d->setTextValue(nom);
            d->accept();
        });
        f->Menus.MITbRenommer->trigger();
        attendre();
        ASSERT_EQ(f->TC->Tabs(onglet), nom);
    }

    QString question;
    RepondreBoite(QMessageBox::Yes, &question);
    f->Menus.AcFichEnr->trigger();
    attendre();
    EXPECT_TRUE(question.contains(QStringLiteral("\r\n« XΩ » et « X\U0001F600 » deviendraient tous deux « X? » : le "
                                                 "second sera enregistré sous « X?(2) »\r\nenregistrer quand même ?")))
        << question.toStdString();
    EXPECT_EQ(f->TC->Tabs(1), QStringLiteral("X?"));
    EXPECT_EQ(f->TC->Tabs(2), QStringLiteral("X?(2)"));
    EXPECT_FALSE(FichPb->DU.Modified());
    const auto relu = relire(a);
    ASSERT_NE(relu, nullptr);
    EXPECT_EQ(NomsDesCalculs(*relu), (QStringList{QStringLiteral("X?"), QStringLiteral("X?(2)")}));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
}
