// What the user typed comes back as typed once the document has been saved
// and opened again: an input with more than two decimals, the memo with its
// blanks and empty lines at either end, and the no-break spaces and the TAB
// of a mark and of a profile's note.
#include "pageaide.h"
#include "talmirlance.h"

#include "bell/clocheexemple.h"
#include "framework/saisie/dcgenedit.h"
#include "framework/saisie/dcmemo.h"
#include "utility/listechamps.h"

#include <QClipboard>
#include <QPushButton>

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
    // As the help page on the inputs says.
    EXPECT_TRUE(PageAide("saisie.html").contains(QStringLiteral("1.237 est enregistré 1.237")));
}

// The memo lost its blanks and empty lines at either end on a save and an
// opening: it comes back exactly as typed, shown and in the file.
TEST_F(RelectureFidele, LeMemoRevientTelQuTape)
{
    const struct
    {
        const char *nom;
        const char *memo; // CR LF typed as Enter
    } cas[] = {
        {"blancs et lignes vides autour", "\r\n  premiere ligne  \r\nseconde\r\n\r\n   "},
        {"lignes vides en tete et en fin", "\r\n\r\nnote\r\n\r\n"},
        {"seulement des blancs", "   \r\n \r\n"},
    };
    for (const auto &k : cas) {
        SCOPED_TRACE(k.nom);
        const QString memo = QString::fromUtf8(k.memo);
        const QString c =
            document(QStringLiteral("m.TLM"), {{QStringLiteral("A"), ClocheExemple()}}, QStringLiteral("ancien"));
        demarrer({c});
        cliquerOnglet(0);
        const QStringList lignes = memo.split(CRLF);
        taper(f->MemoFich, lignes.first());
        for (qsizetype i = 1; i < lignes.size(); ++i) {
            QTest::keyClick(f->MemoFich, Qt::Key_Return);
            QTest::keyClicks(f->MemoFich, lignes[i]);
        }
        ASSERT_EQ(f->MemoFich->TexteMemo(), memo);

        f->Menus.AcFichEnr->trigger();
        attendre();
        const std::unique_ptr<TFichPb> relu = relire(c);
        ASSERT_NE(relu, nullptr);
        EXPECT_EQ(relu->MemoFich.toStdString(), memo.toStdString());

        rouvrir(c);
        cliquerOnglet(0);
        EXPECT_EQ(FichPb->MemoFich.toStdString(), memo.toStdString());
        EXPECT_EQ(f->MemoFich->TexteMemo().toStdString(), memo.toStdString());
        EXPECT_FALSE(FichPb->DU.Modified());
        f->close();
        f.reset();
    }
}

// A mark typed with a no-break space, a TAB pasted at its end, and an
// exterior profile whose note holds a no-break space, copied and pasted
// again with its buttons: shown, saved, and shown again once opened, each
// as it was. The mark's no-break space became a space when the field was
// left, and the note's when the profile was copied, pasted, or read back.
TEST_F(RelectureFidele, LeRepereEtLaNoteDuProfilRestentTelsQuels)
{
    TData d = ClocheExemple();
    QStringList lignes = d.GeomExtTxt.split(CRLF);
    lignes[1] += QString::fromUtf8("  ;\u00a0lèvre");
    d.GeomExtTxt = lignes.join(CRLF);
    const QString c = document(QStringLiteral("r.TLM"), {{QStringLiteral("A"), d}});
    demarrer({c});
    cliquerOnglet(1);

    taper(FTalmir->GEdRepere, QString::fromUtf8("Cloche\u00a0!"));
    QApplication::clipboard()->setText(QString::fromUtf8("\tn°1"));
    FTalmir->GEdRepere->end(false);
    QTest::keyClick(FTalmir->GEdRepere, Qt::Key_V, Qt::ControlModifier);
    quitter(FTalmir->GEdRepere);
    const QString repere = QString::fromUtf8("Cloche\u00a0!\tn°1");
    ASSERT_EQ(FTalmir->GEdRepere->ReadText().toStdString(), repere.toStdString());
    FTalmir->BtCopierExt->click();
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), d.GeomExtTxt.toStdString());
    FTalmir->BtCollerExt->click();
    attendre();
    EXPECT_EQ(FTalmir->MmGeomExt->TexteMemo().toStdString(), d.GeomExtTxt.toStdString());

    f->Menus.AcFichEnr->trigger();
    attendre();
    const std::unique_ptr<TFichPb> relu = relire(c);
    ASSERT_NE(relu, nullptr);
    EXPECT_EQ(DA(relu->Calculs().Calcul(0)).Repere.toStdString(), repere.toStdString());
    EXPECT_EQ(DA(relu->Calculs().Calcul(0)).Data.GeomExtTxt.toStdString(), d.GeomExtTxt.toStdString());

    rouvrir(c);
    cliquerOnglet(1);
    EXPECT_EQ(FTalmir->GEdRepere->ReadText().toStdString(), repere.toStdString());
    EXPECT_EQ(FTalmir->MmGeomExt->TexteMemo().toStdString(), d.GeomExtTxt.toStdString());
    EXPECT_FALSE(FichPb->DU.Modified());
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
}
