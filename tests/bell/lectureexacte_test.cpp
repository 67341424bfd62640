// The opening looks at the lines a save could lose only when the file is not
// byte for byte what a save would write: a file this program wrote is known
// as such while it is read, so that opening it costs no comparison. Any byte
// that a save would write otherwise makes the comparison happen.
#include "bell/clocheexemple.h"
#include "bell/donneesappli.h"
#include "common/dossiertemp.h"
#include "framework/documents/fichpb.h"
#include "utility/ansi.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using DonneesCloche = TDonneesAdaptees<TDonneesAppli>;

struct Ecart
{
    const char *nom;
    std::function<void(QByteArray &)> changer;
};

const Ecart Ecarts[] = {
    {"UneLigneVideApresLaSignature", [](QByteArray &o) { o.insert(o.indexOf("\r\n") + 2, "\r\n"); }},
    {"UneLigneVideAvantLaVersion", [](QByteArray &o) { o.insert(o.indexOf("5_1\r\n"), "\r\n"); }},
    {"UneLigneVideEntreDeuxBlocs", [](QByteArray &o) { o.insert(o.indexOf("< d\xE9limstr B >\r\nCloche 2"), "\r\n"); }},
    {"UneLigneVideALaFin", [](QByteArray &o) { o.append("\r\n"); }},
    {"UnNombreSansSesDecimales", [](QByteArray &o) { o.replace("8600.00", "8600"); }},
    {"DeuxBlancsEntreDeuxNombres", [](QByteArray &o) { o.replace(" 8600.00", "  8600.00"); }},
    // Both tags of a block, the block read whole: the writer takes another.
    {"UneBaliseDeCalculAutre",
     [](QByteArray &o) {
         const QByteArray b = "< d\xE9limstr B >\r\n", c = "< d\xE9limstr C >\r\n";
         const qsizetype ouvre = o.indexOf(b + "Cloche 2");
         o.replace(o.indexOf(b, ouvre + b.size()), b.size(), c);
         o.replace(ouvre, b.size(), c);
     }},
    {"UneBaliseDeMemoAutre",
     [](QByteArray &o) { o.replace("< d\xE9limstr A >\r\nbeffroi", "< d\xE9limstr B >\r\nbeffroi"); }},
    {"UnMemoAvecDesBlancsAutour", [](QByteArray &o) { o.replace("beffroi nord<", "beffroi nord  <"); }},
    {"LaVersionAutre", [](QByteArray &o) { o.replace("5_1\r\n", "5_01\r\n"); }},
    {"DesFinsDeLigneLF", [](QByteArray &o) { o.replace("\r\n", "\n"); }},
    {"UnAccentEnUtf8", [](QByteArray &o) { o = AnsiVersTexte(o).toUtf8(); }},
    {"UneMarqueUtf8", [](QByteArray &o) { o.prepend("\xEF\xBB\xBF"); }},
    {"SansEnTete", [](QByteArray &o) { o.remove(0, o.indexOf("5_1\r\n")); }},
    {"UneNoteApresUnCalcul", [](QByteArray &o) { o.insert(o.indexOf("< d\xE9limstr B >\r\nCloche 2"), "note\r\n"); }},
};

class LectureExacte : public DossierTemp, public ::testing::WithParamInterface<Ecart>
{
protected:
    void SetUp() override
    {
        EnregistrerFabriqueDonnees([] { return std::make_unique<DonneesCloche>(); });
        TFichPb doc;
        doc.FH.SetValeur("comments", "cloches du beffroi");
        doc.MemoFich = "beffroi nord";
        for (const char *nom : {"Cloche 1", "Cloche 2"}) {
            auto c = std::make_unique<TCalcul>();
            c->nomtab = nom;
            auto &da = static_cast<DonneesCloche &>(c->DAP()).Donnees();
            da.Data = ClocheExemple();
            da.Repere = nom;
            da.CalCRC();
            doc.AddCalcul(std::move(c));
        }
        ASSERT_TRUE(doc.Ecrire(chemin("sain.TLM")));
        sain = lire("sain.TLM");
    }
    void TearDown() override { EnregistrerFabriqueDonnees(nullptr); }

    // The file read, and whether it was known to be what a save writes.
    bool luTelQuEcrit(const QByteArray &octets, TFichPb &doc)
    {
        ecrire("a.TLM", octets);
        bool ok = false, modif = false;
        doc.Lire(chemin("a.TLM"), ok, modif);
        EXPECT_TRUE(ok);
        return doc.LuTelQuEcrit();
    }

    QByteArray sain;
};

} // namespace

TEST_F(LectureExacte, UnFichierDuProgrammeEstReconnu)
{
    TFichPb doc;
    ASSERT_TRUE(luTelQuEcrit(sain, doc));
    EXPECT_EQ(TexteVersAnsi(doc.FH.TexteEnTete() + doc.SaveToString(false)), sain);
    EXPECT_FALSE(doc.Filet().Arme());
}

TEST_P(LectureExacte, UnOctetAutreEstCompare)
{
    QByteArray octets = sain;
    GetParam().changer(octets);
    ASSERT_NE(octets, sain);
    TFichPb doc;
    EXPECT_FALSE(luTelQuEcrit(octets, doc));
}

INSTANTIATE_TEST_SUITE_P(Ecarts, LectureExacte, ::testing::ValuesIn(Ecarts),
                         [](const ::testing::TestParamInfo<Ecart> &i) { return std::string(i.param.nom); });
