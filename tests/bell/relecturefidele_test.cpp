// What the user typed comes back as typed once the document has been saved
// and opened again: an input with more than two decimals, and the memo with
// its blanks and empty lines at either end. And what the program saves of a
// document, damaged or not, reads back as it was written (common/relecture.h).
#include "pageaide.h"
#include "talmirlance.h"

#include "bell/clocheexemple.h"
#include "common/documentabime.h"
#include "common/dossiertemp.h"
#include "common/relecture.h"
#include "utility/listechamps.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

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

// ---- The program's own save reads back as written ---------------------------

namespace {

const QByteArray BaliseA = "< d\xE9limstr A >";
const QByteArray BaliseB = "< d\xE9limstr B >";

// The sound document with a note in a profile (a comment line of Cloche 2's
// outer profile), as the user types one.
QByteArray DocumentAvecNote(const QString &dossier)
{
    const QString c = QDir(dossier).filePath(QStringLiteral("sain.TLM"));
    EcrireDocumentSain(c);
    QByteArray o = relecture::lireFichier(c);
    const QByteArray entrees = "0.96 300.00 1.05 40.00 8600.00 90.00\r\n" + BaliseA + "\r\n";
    return o.replace(entrees, entrees + "; relev\xE9 du 12/12\r\n");
}

struct CasRelecture
{
    std::string nom;
    std::function<QByteArray(const QByteArray &)> abimer; // the sound bytes in, the damaged bytes out
    // The first opening reads the three calculations by their names, each
    // from its fields (none keeps its text as it stood).
    bool entier = false;
};

void PrintTo(const CasRelecture &c, std::ostream *os)
{
    *os << c.nom;
}

std::vector<CasRelecture> CasDeRelecture()
{
    using O = const QByteArray &;
    return {
        {"Sain", [](O o) { return o; }, true},
        // A copy one byte short: the last line end lost its LF.
        {"CoupeDansLaFinDeLaDerniereBalise", [](O o) { return o.chopped(1); }, true},
        {"CoupeApresLaDerniereBalise", [](O o) { return o.chopped(2); }, true},
        {"CoupeDansLaDerniereBalise", [](O o) { return o.chopped(5); }, true},
    };
}

class RelectureDuDocument : public DossierTemp, public ::testing::WithParamInterface<std::tuple<CasRelecture, bool>>
{
protected:
    void SetUp() override
    {
        EnregistrerFabriqueDonnees([] { return std::make_unique<DonneesCloche>(); });
    }
    void TearDown() override { EnregistrerFabriqueDonnees(nullptr); }
    using DonneesCloche = TDonneesAdaptees<TDonneesAppli>;
};

} // namespace

// Opened, saved (after an edit of the calculations read from their fields,
// with _Modifie), opened again and saved again: the saves write CR LF line
// ends only, the same bytes twice, and the second opening says nothing the
// first save should have put right. Where the damage touches only line ends
// that belong to a line's own, every calculation is read whole.
TEST_P(RelectureDuDocument, LEnregistrementSeRelitCommeIlEstEcrit)
{
    const auto &[cas, modifier] = GetParam();
    const QByteArray sain = DocumentAvecNote(dossier.path());
    const QByteArray abime = cas.abimer(sain);
    ASSERT_TRUE(cas.nom == "Sain" || abime != sain);
    const Relecture r =
        FaireRelecture(dossier.path(), abime, modifier ? Modification::CalculsLus : Modification::Aucune);
    for (const QString &d : r.defauts)
        ADD_FAILURE() << d.toStdString() << "\n-- first opening:\n"
                      << r.ouverture.join(u'\n').toStdString() << "\n-- second opening:\n"
                      << r.reouverture.join(u'\n').toStdString();
    if (cas.entier) {
        QStringList noms;
        for (const ClocheDuDocument &k : ClochesDuDocument)
            noms << QString::fromUtf8(k.nom);
        EXPECT_EQ(r.onglets.join(u'|').toStdString(), noms.join(u'|').toStdString())
            << r.ouverture.join(u'\n').toStdString();
        EXPECT_FALSE(r.gardes.contains(true)) << r.ouverture.join(u'\n').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Dommages, RelectureDuDocument,
                         ::testing::Combine(::testing::ValuesIn(CasDeRelecture()), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<CasRelecture, bool>> &i) {
                             return std::get<0>(i.param).nom + (std::get<1>(i.param) ? "_Modifie" : "");
                         });
