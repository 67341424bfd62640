// What the user typed comes back as typed once the document has been saved
// and opened again: an input with more than two decimals, the memo with its
// blanks and empty lines at either end, and the no-break spaces and the TAB
// of a mark and of a profile's note. And what the program saves of a
// document, damaged or not, reads back as it was written (common/relecture.h).
#include "pageaide.h"
#include "talmirlance.h"

#include "bell/clocheexemple.h"
#include "common/documentabime.h"
#include "common/dossiertemp.h"
#include "common/relecture.h"
#include "framework/saisie/dcgenedit.h"
#include "framework/saisie/dcmemo.h"
#include "utility/listechamps.h"

#include <QClipboard>
#include <QPushButton>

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

// The bytes with avant replaced by apres (avant must stand there), where
// avant last stands when enFin, else where it first does.
QByteArray Remplacer(QByteArray o, const QByteArray &avant, const QByteArray &apres, bool enFin = false)
{
    const qsizetype p = enFin ? o.lastIndexOf(avant) : o.indexOf(avant);
    EXPECT_GE(p, 0) << avant.toStdString();
    return p < 0 ? o : o.replace(p, avant.size(), apres);
}

// The bytes up to the end of the last place avant stands, the rest cut.
QByteArray CoupeApres(const QByteArray &o, const QByteArray &avant)
{
    const qsizetype p = o.lastIndexOf(avant);
    EXPECT_GE(p, 0) << avant.toStdString();
    return o.left(p + avant.size());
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
    std::vector<CasRelecture> cas = {
        {"Sain", [](O o) { return o; }, true},
        // A copy one byte short: the last line end lost its LF.
        {"CoupeDansLaFinDeLaDerniereBalise", [](O o) { return o.chopped(1); }, true},
        {"CoupeApresLaDerniereBalise", [](O o) { return o.chopped(2); }, true},
        {"CoupeDansLaDerniereBalise", [](O o) { return o.chopped(5); }, true},
        // The opening tag followed by a blank, the name line ended by LF
        // then CR CR LF.
        {"BlancApresLaBaliseEtNomFiniParLFPuisCRCRLF",
         [](O o) { return Remplacer(o, BaliseB + "\r\nCloche 1\r\n", BaliseB + " \r\nCloche 1\n\r\r\n"); }, true},
        {"BlancApresUneBalise",
         [](O o) { return Remplacer(o, BaliseB + "\r\nCloche 1\r\n", BaliseB + " \r\nCloche 1\r\n"); }, true},
        {"BlancApresChaqueBalise",
         [](QByteArray o) {
             for (const QByteArray &b : {BaliseA, BaliseB})
                 o.replace(b + "\r\n", b + " \r\n");
             return o;
         }},
    };
    // A file cut short right after the CR of a line: it ends with a CR alone.
    const struct
    {
        const char *nom;
        QByteArray ligne;
        bool entier;
    } coupes[] = {
        {"DernierPoint", " 0.000   0.775\r", false},
        {"NomDuDernierCalcul", BaliseB + "\r\nCloche 2\r", false},
        {"RepereDuDernierCalcul", "\r\nCloche 2\r", false},
        {"ValeursDuDernierCalcul", "8600.00 90.00\r", false},
        {"BaliseDuDernierProfil", BaliseA + "\r", true},
        {"FinDuMemo", "fondeur" + BaliseA + "\r", false},
        {"LigneDeVersion", "5_1\r", false},
    };
    for (const auto &k : coupes)
        cas.push_back(
            {std::string("CoupeApresLeCRDe") + k.nom, [l = k.ligne](O o) { return CoupeApres(o, l); }, k.entier});
    // A line end alone or altered, in the middle of a line or at its end.
    // Right before a CR LF, a CR, a LF or a LF CR belongs to that line end;
    // a CR CR LF stands for a line end of its own once a conversion made
    // twice is undone.
    const struct
    {
        const char *nom;
        QByteArray fin;
        bool crcrlf;
    } fins[] = {{"CR", "\r", false}, {"LF", "\n", false}, {"LFCR", "\n\r", false}, {"CRCRLF", "\r\r\n", true}};
    const struct
    {
        const char *nom;
        QByteArray avant, apres; // the line end goes between them
        bool enFin;
        bool illisible;    // Cloche 1 kept as its text: a comma in its density
        bool entier;       // with a CR, a LF or a LF CR
        bool entierCRCRLF; // with CR CR LF
    } places[] = {
        {"DansUnNom", BaliseB + "\r\n<Bour", "don>\r\n", false, false, false, false},
        {"ApresUnNom", BaliseB + "\r\n<Bourdon>", "\r\n", false, false, true, false},
        {"DansUnRepere", "\r\n<Bour", "don>\r\n0.96", true, false, false, false},
        {"ApresUnRepere", "\r\n<Bourdon>", "\r\n0.96", true, false, true, false},
        {"DansUneNoteDeProfil", "; relev", "\xE9 du 12/12", false, false, true, true},
        {"ApresUneNoteDeProfil", "; relev\xE9 du 12/12", "\r\n", false, false, true, true},
        {"DansLeMemo", "<\xE0 compl", "\xE9ter>", false, false, true, true},
        {"ALaFinDuMemo", "devis du fondeur", BaliseA, false, false, true, true},
        {"DansUnTexteGarde", " 0.496", "   0.044", false, true, false, false},
        {"ApresUnTexteGarde", " 0.496   0.044", "\r\n", false, true, false, false},
        {"ApresUneBalise", BaliseB, "\r\nCloche 1", false, false, false, false},
        {"ALaFinDuFichier", BaliseB + "\r\n", "", true, false, true, true},
    };
    for (const auto &f : fins)
        for (const auto &p : places)
            cas.push_back({std::string(f.nom) + p.nom,
                           [f = f.fin, p](O sain) {
                               QByteArray o = sain;
                               if (p.illisible)
                                   o = Remplacer(o, "40.00 8600.00 90.00", "40.00 8600,00 90.00");
                               return Remplacer(o, p.avant + p.apres, p.avant + f + p.apres, p.enFin);
                           },
                           f.crcrlf ? p.entierCRCRLF : p.entier});
    // The same in the older layouts, whose calculations stand without blocks.
    for (const char *version : {"4", "1"}) {
        const auto ancienne = [v = QString::fromLatin1(version)](O o) {
            return Octets(EnAncienneDisposition(LignesDocument(o), v));
        };
        cas.push_back({std::string("Disposition") + version + "CRDansUneNoteDeProfil",
                       [ancienne](O o) { return Remplacer(ancienne(o), "; relev\xE9", "; relev\r\xE9"); }, true});
        cas.push_back({std::string("Disposition") + version + "LFDansUnRepere", [ancienne](O o) {
                           return Remplacer(ancienne(o), "\r\n<Bourdon>\r\n0.96", "\r\n<Bour\ndon>\r\n0.96");
                       }});
    }
    return cas;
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
