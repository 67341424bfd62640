// The characters of a document that its Windows-1252 file cannot hold: the
// question that names them and where they stand, and the save that asks it.
#include "framework/documents/caracteresperdus.h"

#include "common/dossiertemp.h"
#include "framework/documents/fichpb.h"
#include "framework/donneestest.h"
#include "utility/ansi.h"
#include "utility/exception.h"

#include <QDir>
#include <QFile>

#include <functional>

#include <gtest/gtest.h>

namespace {

// ---------------------------------------------------------------- the question

struct CasQuestion
{
    const char *nom;
    QList<TPerteCaracteres> pertes;
    QString caracteres;  // the list of the first line, after " : "
    QString endroits;    // the second line, after "ils se trouvent dans "
    QStringList noms{};  // the calculations' tab names
    QString confondus{}; // the lines of the names that would become one
};

void PrintTo(const CasQuestion &c, std::ostream *os)
{
    *os << c.nom;
}

class QuestionAvantPerte : public ::testing::TestWithParam<CasQuestion>
{
};

TEST_P(QuestionAvantPerte, NommeLesCaracteresEtOuIlsSeTrouvent)
{
    const CasQuestion &c = GetParam();
    EXPECT_EQ(QuestionCaracteresPerdus(c.pertes, c.noms),
              QStringLiteral("ces caractères ne peuvent être enregistrés dans le fichier et y seront remplacés par "
                             "« ? » : ") +
                  c.caracteres + QStringLiteral("\r\nils se trouvent dans ") + c.endroits + QStringLiteral("\r\n") +
                  c.confondus + QStringLiteral("enregistrer quand même ?"));
}

QString alphabetGrec(int n)
{
    QString s;
    for (int i = 0; i < n; ++i)
        s += QChar(0x03B1 + i);
    return s;
}

QList<TPerteCaracteres> calculs(int n)
{
    QList<TPerteCaracteres> p;
    for (int i = 1; i <= n; ++i)
        p << TPerteCaracteres{QStringLiteral("le calcul « c%1 »").arg(i), QStringLiteral("θ")};
    return p;
}

// The places of the calculations named noms, each losing what it loses.
QList<TPerteCaracteres> calculsNommes(const QStringList &noms)
{
    QList<TPerteCaracteres> p;
    for (const QString &nom : noms)
        if (const QString perdus = CaracteresNonAnsi(nom); !perdus.isEmpty())
            p << TPerteCaracteres{QStringLiteral("le calcul « ") + nom + QStringLiteral(" »"), perdus};
    return p;
}

// n names that all become "?".
QStringList grecs(int n)
{
    QStringList noms;
    for (int i = 0; i < n; ++i)
        noms << QString(QChar(0x03B1 + i));
    return noms;
}

INSTANTIATE_TEST_SUITE_P(
    Cas, QuestionAvantPerte,
    ::testing::Values(
        CasQuestion{"UnEndroit", {{"le mémo", "θ≈ł"}}, "θ ≈ ł", "le mémo"},
        CasQuestion{"ChaqueCaractereUneFois",
                    {{"le mémo", "θ≈"}, {"le calcul « bourdon »", "ł≈θ"}},
                    "θ ≈ ł",
                    "le mémo et le calcul « bourdon »"},
        CasQuestion{"TroisEndroits",
                    {{"le commentaire du document", "Ω"}, {"le mémo", "θ"}, {"le calcul « a »", "θ"}},
                    "Ω θ",
                    "le commentaire du document, le mémo et le calcul « a »"},
        CasQuestion{"UnCaractereAuDelaDe16Bits", {{"le mémo", "\U0001F514"}}, "\U0001F514", "le mémo"},
        CasQuestion{"LaMarqueDOrdreParSonCode", {{"le mémo", QStringLiteral("\uFEFF")}}, "U+FEFF", "le mémo"},
        CasQuestion{"LesInvisiblesParLeurCode",
                    {{"le mémo", QStringLiteral("\u200B\u0301\u2028\u0080")}},
                    "U+200B U+0301 U+2028 U+0080",
                    "le mémo"},
        CasQuestion{"VingtCaracteresAuPlus",
                    {{"le mémo", alphabetGrec(24)}},
                    QStringList(alphabetGrec(20).split(QString(), Qt::SkipEmptyParts)).join(' ') + " …",
                    "le mémo"},
        CasQuestion{"SixEndroitsAuPlus", calculs(8), "θ",
                    "le calcul « c1 », le calcul « c2 », le calcul « c3 », le calcul « c4 », le calcul « c5 », "
                    "le calcul « c6 », …"},
        // Names that would become one: said, with the names that keep them apart.
        CasQuestion{"DeuxNomsDeviendraientUn",
                    calculsNommes({"XΩ", "X\U0001F600"}),
                    "Ω \U0001F600",
                    "le calcul « XΩ » et le calcul « X\U0001F600 »",
                    {"XΩ", "X\U0001F600"},
                    "« XΩ » et « X\U0001F600 » deviendraient tous deux « X? » : le second sera enregistré sous "
                    "« X?(2) »\r\n"},
        CasQuestion{"LeNomQuUnAutreCalculPorteDeja",
                    calculsNommes({"XΩ"}),
                    "Ω",
                    "le calcul « XΩ »",
                    {"a", "XΩ", "X?"},
                    "« XΩ » et « X? » deviendraient tous deux « X? » : le premier sera enregistré sous « X?(2) »\r\n"},
        CasQuestion{"DesNomsQueSeuleLaCasseDistingue",
                    calculsNommes({"xΩ", "X\U0001F600"}),
                    "Ω \U0001F600",
                    "le calcul « xΩ » et le calcul « X\U0001F600 »",
                    {"xΩ", "X\U0001F600"},
                    "« xΩ » et « X\U0001F600 » deviendraient tous deux « x? » (à la casse près) : le second sera "
                    "enregistré sous « X?(2) »\r\n"},
        CasQuestion{"TroisNomsEtDeuxGroupes",
                    calculsNommes({"Ω", "θ", "Δ", "aΩ", "aθ"}),
                    "Ω θ Δ",
                    "le calcul « Ω », le calcul « θ », le calcul « Δ », le calcul « aΩ » et le calcul « aθ »",
                    {"Ω", "θ", "Δ", "aΩ", "aθ"},
                    "« Ω », « θ » et « Δ » deviendraient tous « ? » : le deuxième sera enregistré sous « ?(2) » et le "
                    "troisième sous « ?(3) »\r\n« aΩ » et « aθ » deviendraient tous deux « a? » : le second sera "
                    "enregistré sous « a?(2) »\r\n"},
        CasQuestion{
            "SixNomsAuPlusDansUnGroupe", calculsNommes(grecs(8)), QStringList(grecs(8)).join(' '),
            "le calcul « α », le calcul « β », le calcul « γ », le calcul « δ », le calcul « ε », le calcul "
            "« ζ », …",
            grecs(8),
            "« α », « β », « γ », « δ », « ε », « ζ », … deviendraient tous « ? » : le deuxième sera enregistré "
            "sous « ?(2) », le troisième sous « ?(3) », le quatrième sous « ?(4) », le cinquième sous « ?(5) », "
            "le sixième sous « ?(6) », …\r\n"},
        CasQuestion{"SixGroupesAuPlus",
                    calculsNommes({"aΩ", "aθ", "bΩ"}),
                    "Ω θ",
                    "le calcul « aΩ », le calcul « aθ » et le calcul « bΩ »",
                    {"aΩ", "aθ", "bΩ", "bθ", "cΩ", "cθ", "dΩ", "dθ", "eΩ", "eθ", "fΩ", "fθ", "gΩ", "gθ"},
                    "« aΩ » et « aθ » deviendraient tous deux « a? » : le second sera enregistré sous « a?(2) »\r\n"
                    "« bΩ » et « bθ » deviendraient tous deux « b? » : le second sera enregistré sous « b?(2) »\r\n"
                    "« cΩ » et « cθ » deviendraient tous deux « c? » : le second sera enregistré sous « c?(2) »\r\n"
                    "« dΩ » et « dθ » deviendraient tous deux « d? » : le second sera enregistré sous « d?(2) »\r\n"
                    "« eΩ » et « eθ » deviendraient tous deux « e? » : le second sera enregistré sous « e?(2) »\r\n"
                    "« fΩ » et « fθ » deviendraient tous deux « f? » : le second sera enregistré sous « f?(2) »\r\n"
                    "…\r\n"},
        CasQuestion{"DesNomsQuiRestentDistincts",
                    calculsNommes({"XΩ", "YΩ"}),
                    "Ω",
                    "le calcul « XΩ » et le calcul « YΩ »",
                    {"XΩ", "YΩ", "X", "Y"}}),
    [](const ::testing::TestParamInfo<CasQuestion> &i) { return std::string(i.param.nom); });

// ---------------------------------------------------------------- the names kept apart

struct CasNoms
{
    const char *nom;
    QStringList noms, ecrits;
};

void PrintTo(const CasNoms &c, std::ostream *os)
{
    *os << c.nom;
}

class NomsGardesDistincts : public ::testing::TestWithParam<CasNoms>
{
};

// Names that would become one are written apart, under names that are
// nobody else's; a name the file holds as it is stays as it is.
TEST_P(NomsGardesDistincts, AucunNomNEstDeuxFoisDansLeFichier)
{
    const CasNoms &c = GetParam();
    EXPECT_EQ(NomsCommeEcrits(c.noms), c.ecrits);
}

INSTANTIATE_TEST_SUITE_P(Cas, NomsGardesDistincts,
                         ::testing::Values(
                             // case, the names in tab order, as the file holds them
                             CasNoms{"RienAChanger", {"a", "b"}, {"a", "b"}},
                             CasNoms{"DesNomsQuiRestentDistincts", {"XΩ", "YΩ"}, {"X?", "Y?"}},
                             CasNoms{"DeuxNomsDeviendraientUn", {"XΩ", "X\U0001F600"}, {"X?", "X?(2)"}},
                             CasNoms{"LeNomDUnAutreCalculAvant", {"X?", "XΩ"}, {"X?", "X?(2)"}},
                             CasNoms{"LeNomDUnAutreCalculApres", {"XΩ", "X?"}, {"X?(2)", "X?"}},
                             CasNoms{"DesNomsQueSeuleLaCasseDistingue", {"xΩ", "X\U0001F600"}, {"x?", "X?(2)"}},
                             CasNoms{"LeNumeroDejaPorteParUnCalcul", {"XΩ", "Xθ", "x?(2)"}, {"X?", "X?(3)", "x?(2)"}},
                             CasNoms{"LeNumeroQuePrendraitUnAutreNom", {"XΩ", "Xθ", "XΔ(2)"}, {"X?", "X?(3)", "X?(2)"}},
                             CasNoms{"TroisNomsDeviendraientUn", {"Ω", "θ", "Δ"}, {"?", "?(2)", "?(3)"}},
                             CasNoms{"DeuxNomsSemblablesRestentCeQuIlsSont", {"a", "A", "bΩ"}, {"a", "A", "b?"}}),
                         [](const ::testing::TestParamInfo<CasNoms> &i) { return std::string(i.param.nom); });

// ---------------------------------------------------------------- the document

const QString NomLong = QStringLiteral("θ") + QString(40, QLatin1Char('x'));

class DocumentCaracteresPerdus : public DossierTemp
{
protected:
    void SetUp() override
    {
        EnregistrerFabriqueDonnees([] { return std::make_unique<DonneesTestAdaptees>(); });
    }
    void TearDown() override { EnregistrerFabriqueDonnees(nullptr); }

    // A document saved once (not modified), then given characters that
    // Windows-1252 lacks in each of its places.
    void remplir()
    {
        doc.FH.SetValeur(QStringLiteral("auteur"), QStringLiteral("Łukasz"));
        doc.FH.SetValeur(QStringLiteral("comments"), QStringLiteral("à revoir ≈"));
        doc.MemoFich = QStringLiteral("angle θ ≈ 90° łódź \U0001F514");
        doc.SetGlobData(QStringLiteral("global Ж"));
        for (const QString &nom : {QStringLiteral("bourdon"), QStringLiteral("Ж1"), NomLong}) {
            auto c = std::make_unique<TCalcul>();
            c->nomtab = nom;
            donneesDe(*c).Repere = nom == QStringLiteral("bourdon") ? QStringLiteral("repère ł") : nom;
            donneesDe(*c).profil = nom == QStringLiteral("bourdon") ? QStringLiteral("rayon Δ") : QString();
            donneesDe(*c).CalCRC();
            donneesDe(*c).ClearModified();
            doc.AddCalcul(std::move(c));
        }
        doc.MajCRCTabs();
    }

    // The document as it was written, read back from its file.
    std::unique_ptr<TFichPb> relire(const QString &nom)
    {
        auto relu = std::make_unique<TFichPb>();
        bool ok = false, modif = false;
        relu->Lire(chemin(nom), ok, modif);
        EXPECT_TRUE(ok);
        return relu;
    }

    QString repere(int i) { return donneesDe(*doc.Calculs().Calcul(i)).Repere; }

    TFichPb doc;
    QStringList questions;
    bool reponse = false;
    void repondre()
    {
        doc.OnConfirmer = [this](const QString &q) {
            questions << q;
            return reponse;
        };
    }
};

} // namespace

TEST_F(DocumentCaracteresPerdus, LesEndroitsDansLOrdreDuFichier)
{
    remplir();
    const QList<TPerteCaracteres> pertes = CaracteresPerdus(doc);
    QStringList endroits, caracteres;
    for (const TPerteCaracteres &p : pertes) {
        endroits << p.endroit;
        caracteres << p.caracteres;
    }
    EXPECT_EQ(endroits, (QStringList{"les propriétés du document", "le commentaire du document", "le mémo",
                                     "les données générales du document", "le calcul « bourdon »", "le calcul « Ж1 »",
                                     "le calcul « θxxxxxxxxxxxxxxxxxxxxxxxxxxxxx… »"}));
    EXPECT_EQ(caracteres, (QStringList{"Ł", "≈", "θ≈łź\U0001F514", "Ж", "łΔ", "Ж", "θ"}));

    // Nothing to lose: nothing said.
    TFichPb ansi;
    ansi.MemoFich = QStringLiteral("clocher € œ …");
    EXPECT_TRUE(CaracteresPerdus(ansi).isEmpty());
}

// No: nothing is written, the document stays as it was.
TEST_F(DocumentCaracteresPerdus, NonNEcritRien)
{
    remplir();
    repondre();
    const QString memo = doc.MemoFich;
    ASSERT_TRUE(doc.DU.Modified());
    EXPECT_FALSE(doc.Ecrire(chemin("a.TLM")));
    EXPECT_FALSE(QFile::exists(chemin("a.TLM")));
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0], QuestionCaracteresPerdus(CaracteresPerdus(doc)));
    EXPECT_EQ(doc.MemoFich, memo);
    EXPECT_EQ(repere(0), QStringLiteral("repère ł"));
    EXPECT_TRUE(doc.DU.Modified());

    // Over an existing file: the file and its backup stay as they were.
    ecrire("b.TLM", "ancien");
    EXPECT_FALSE(doc.Ecrire(chemin("b.TLM"), false, chemin("b.TLM.bak")));
    EXPECT_EQ(lire("b.TLM"), QByteArray("ancien"));
    EXPECT_FALSE(QFile::exists(chemin("b.TLM.bak")));
}

// A byte-order mark inside the text (U+FEFF) is a character Windows-1252
// lacks like any other: where it is the only one, the save asks all the
// same, and No writes nothing.
TEST_F(DocumentCaracteresPerdus, LaMarqueDOrdreDansLeTexteEstDemandee)
{
    const QString bom(QChar(0xFEFF));
    const struct
    {
        const char *nom;
        std::function<void(TFichPb &)> placer;
        QString endroit;
    } cas[] = {
        {"mémo", [&](TFichPb &d) { d.MemoFich = bom + QStringLiteral("mémo"); }, "le mémo"},
        {"repère", [&](TFichPb &d) { donneesDe(*d.Calculs().Calcul(0)).Repere = bom + "r"; }, "le calcul « C1 »"},
        {"nom d'onglet", [&](TFichPb &d) { d.Calculs().Calcul(0)->nomtab = bom + "C1"; },
         "le calcul « " + bom + "C1 »"},
        {"propriété", [&](TFichPb &d) { d.FH.SetValeur("auteur", bom + "X"); }, "les propriétés du document"},
        {"commentaire", [&](TFichPb &d) { d.FH.SetValeur("comments", bom); }, "le commentaire du document"},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        TFichPb d;
        auto calcul = std::make_unique<TCalcul>();
        calcul->nomtab = QStringLiteral("C1");
        d.AddCalcul(std::move(calcul));
        c.placer(d);
        QStringList vues;
        d.OnConfirmer = [&](const QString &q) {
            vues << q;
            return false;
        };
        EXPECT_FALSE(d.Ecrire(chemin("a.TLM")));
        EXPECT_FALSE(QFile::exists(chemin("a.TLM")));
        EXPECT_EQ(vues, QStringList(QStringLiteral("ces caractères ne peuvent être enregistrés dans le fichier et y "
                                                   "seront remplacés par « ? » : U+FEFF\r\nils se trouvent dans ") +
                                    c.endroit + QStringLiteral("\r\nenregistrer quand même ?")));
    }
}

// Yes: the file holds "?" in their place (one for a character beyond 16
// bits), and the document holds what the file holds: read back, it is the
// same document, and it counts as saved.
TEST_F(DocumentCaracteresPerdus, OuiEcritDesPointsDInterrogationEtLeDocumentLesPrend)
{
    remplir();
    repondre();
    reponse = true;
    ASSERT_TRUE(doc.Ecrire(chemin("a.TLM")));
    ASSERT_EQ(questions.size(), 1);
    const QByteArray octets = lire("a.TLM");
    EXPECT_TRUE(octets.contains("auteur=?ukasz\r\n"));
    EXPECT_TRUE(octets.contains("comments=\xE0 revoir ?\r\n"));
    EXPECT_TRUE(octets.contains("angle ? ? 90\xB0 ?\xF3"
                                "d? ?<"));
    EXPECT_TRUE(octets.contains("global ?<"));
    EXPECT_TRUE(octets.contains("bourdon\r\nrep\xE8re ?\r\n"));
    EXPECT_TRUE(octets.contains("rayon ?"));

    EXPECT_EQ(doc.MemoFich, QStringLiteral("angle ? ? 90° ?ód? ?"));
    EXPECT_EQ(doc.GlobData(), QStringLiteral("global ?"));
    EXPECT_EQ(doc.FH.GetValeur(QStringLiteral("auteur")), QStringLiteral("?ukasz"));
    EXPECT_EQ(doc.Calculs().Calcul(1)->nomtab, QStringLiteral("?1"));
    EXPECT_EQ(repere(0), QStringLiteral("repère ?"));
    EXPECT_EQ(donneesDe(*doc.Calculs().Calcul(0)).profil, QStringLiteral("rayon ?"));
    EXPECT_FALSE(doc.DU.Modified());
    EXPECT_FALSE(doc.FH.Modified());
    EXPECT_EQ(doc.pbCRC, doc.pbCRCdsk);
    EXPECT_TRUE(CaracteresPerdus(doc).isEmpty());

    const auto relu = relire("a.TLM");
    EXPECT_EQ(relu->SaveToString(false), doc.SaveToString(false));
    EXPECT_EQ(relu->FH.TexteEntrees(), doc.FH.TexteEntrees());

    // The next save has nothing to ask.
    ASSERT_TRUE(doc.Ecrire(chemin("a.TLM")));
    EXPECT_EQ(questions.size(), 1);
    EXPECT_EQ(lire("a.TLM"), octets);
}

// A calculation whose text could not be read is written as it was kept: its
// text, too, becomes what the file holds.
TEST_F(DocumentCaracteresPerdus, UnCalculIllisibleGardeLeTexteEcrit)
{
    auto c = std::make_unique<TCalcul>();
    c->nomtab = QStringLiteral("vieux");
    c->GarderTexteIllisible(QStringLiteral("#illisible\r\nθ\r\n"));
    doc.AddCalcul(std::move(c));
    ASSERT_TRUE(doc.Ecrire(chemin("a.TLM")));
    EXPECT_TRUE(lire("a.TLM").contains("vieux\r\n#illisible\r\n?\r\n"));
    EXPECT_EQ(doc.Calculs().Calcul(0)->TexteBrut(), QStringLiteral("#illisible\r\n?\r\n"));
    EXPECT_TRUE(doc.Calculs().Calcul(0)->Illisible());
}

// Yes, then the file cannot be written: the document keeps the characters
// the user typed, and every tracker stays as it was.
TEST_F(DocumentCaracteresPerdus, UneEcritureRateeRendLesCaracteres)
{
    remplir();
    const QString memo = doc.MemoFich;
    const QString texte = doc.SaveToString(false);
    const QString entrees = doc.FH.TexteEntrees();
    TCalcul &bourdon = *doc.Calculs().Calcul(0);
    ASSERT_FALSE(bourdon.DU().Modified());
    ASSERT_TRUE(doc.DU.Modified());
    repondre();
    reponse = true;
    EXPECT_THROW(doc.Ecrire(chemin("absent/a.TLM")), Exception);
    EXPECT_EQ(questions.size(), 1);
    EXPECT_EQ(doc.MemoFich, memo);
    EXPECT_EQ(doc.SaveToString(false), texte);
    EXPECT_EQ(doc.FH.TexteEntrees(), entrees);
    EXPECT_EQ(doc.Calculs().Calcul(1)->nomtab, QStringLiteral("Ж1"));
    EXPECT_EQ(repere(0), QStringLiteral("repère ł"));
    EXPECT_FALSE(bourdon.DU().Modified());
    EXPECT_TRUE(doc.DU.Modified());
    const uint32_t crc = doc.pbCRC;
    doc.MajCRCTabs();
    EXPECT_EQ(doc.pbCRC, crc) << "the tab names' CRC as before";
}

// Two calculations whose names would become one once written: the question
// says so, and after Yes the file and the document hold the names kept
// apart, which read back the same; a write that fails gives the names back.
TEST_F(DocumentCaracteresPerdus, DeuxNomsQuiDeviendraientUnRestentDistincts)
{
    for (const QString &nom : {QStringLiteral("XΩ"), QStringLiteral("X\U0001F600"), QStringLiteral("X?(2)")}) {
        auto c = std::make_unique<TCalcul>();
        c->nomtab = nom;
        doc.AddCalcul(std::move(c));
    }
    doc.MajCRCTabs();
    const uint32_t crc = doc.pbCRC;
    repondre();
    reponse = true;
    EXPECT_THROW(doc.Ecrire(chemin("absent/a.TLM")), Exception);
    EXPECT_EQ(NomsDesCalculs(doc), (QStringList{"XΩ", "X\U0001F600", "X?(2)"}));
    EXPECT_EQ(doc.pbCRC, crc);

    ASSERT_TRUE(doc.Ecrire(chemin("a.TLM")));
    ASSERT_EQ(questions.size(), 2);
    EXPECT_TRUE(questions[1].contains("« XΩ » et « X\U0001F600 » deviendraient tous deux « X? » : le second sera "
                                      "enregistré sous « X?(3) »\r\nenregistrer quand même ?"))
        << questions[1].toStdString();
    EXPECT_EQ(NomsDesCalculs(doc), (QStringList{"X?", "X?(3)", "X?(2)"}));
    EXPECT_EQ(NomsDesCalculs(*relire("a.TLM")), NomsDesCalculs(doc));
    EXPECT_FALSE(doc.DU.Modified());
    const QByteArray octets = lire("a.TLM");
    ASSERT_TRUE(doc.Ecrire(chemin("a.TLM")));
    EXPECT_EQ(questions.size(), 2);
    EXPECT_EQ(lire("a.TLM"), octets);
    // Read again and saved again: the same bytes.
    ASSERT_TRUE(relire("a.TLM")->Ecrire(chemin("a.TLM")));
    EXPECT_EQ(lire("a.TLM"), octets);
}

// The automatic copy asks nothing and leaves the document as it is; without
// a question to ask, a save writes "?" and the document takes them.
TEST_F(DocumentCaracteresPerdus, LaCopieAutomatiqueNeDemandeRienNiNeChangeRien)
{
    remplir();
    repondre();
    const QString texte = doc.SaveToString(false);
    ASSERT_TRUE(doc.Ecrire(chemin("a.TLM.SVG"), true));
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_TRUE(lire("a.TLM.SVG").contains("angle ? ? 90\xB0"));
    EXPECT_EQ(doc.SaveToString(false), texte);
    EXPECT_TRUE(doc.DU.Modified());

    doc.OnConfirmer = nullptr;
    ASSERT_TRUE(doc.Ecrire(chemin("a.TLM")));
    EXPECT_EQ(doc.MemoFich, QStringLiteral("angle ? ? 90° ?ód? ?"));
    EXPECT_EQ(relire("a.TLM")->SaveToString(false), doc.SaveToString(false));
    EXPECT_FALSE(doc.DU.Modified());
}
