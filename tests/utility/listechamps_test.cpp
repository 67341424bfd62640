/*
 * Tests the delimited-list helpers on small literal lists: reading a field by index, counting
 * fields, lines and separators, and inserting, replacing, appending, removing, searching and
 * extracting at either end. Where both a text separator and a QChar separator are accepted, the
 * two must agree. Fields are numbered from 0, and a list with n separators has n+1 fields, except
 * the empty list, which has none. The file also pins the exact exception texts, the refusal of an
 * empty separator, the cutting done by Abreger, and the line-ending conversions through a
 * parameterised table.
 */
#include "utility/exception.h"
#include "utility/listechamps.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The text separator; most cases run again with the QChar overload.
const QString PV = QStringLiteral(";");

QString q(const char *s)
{
    return QString::fromUtf8(s);
}

// Runs f and returns the text of the Exception it throws, or a marker when nothing is thrown, so
// messages compare as std::string; other exception types escape to gtest.
std::string messageDe(const std::function<void()> &f)
{
    try {
        f();
    } catch (const Exception &e) {
        return e.Message().toStdString();
    }
    return "(rien levé)";
}

} // namespace

TEST(ListeChamps, LectureEtComptage)
{
    struct Cas
    {
        const char *liste;
        int n;
        const char *champ;
    };
    // An index past the last field gives an empty string rather than an error; in "a;b;" index 2
    // is the empty field after the trailing separator.
    const Cas cas[] = {
        {"", 0, ""},     {"a;b", 0, "a"}, {"a;b", 1, "b"},  {"a;b", 2, ""},    {"a;b;", 2, ""},
        {"a;b;", 3, ""}, {"a;;c", 1, ""}, {"a;;c", 2, "c"}, {";a", 0, ""},     {"abc", 0, "abc"},
        {"abc", 1, ""},  {";", 1, ""},    {"é;ü", 1, "ü"},  {"a;b;c", 99, ""},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(std::string(c.liste) + " / " + std::to_string(c.n));
        EXPECT_EQ(StrChamp(c.n, q(c.liste), PV), q(c.champ));
        EXPECT_EQ(StrChamp(c.n, q(c.liste), QChar(u';')), q(c.champ));
    }

    const struct
    {
        const char *liste;
        int champs;
    } comptes[] = {{"", 0}, {"a", 1}, {"a;", 2}, {";", 2}, {"a;;c", 3}};
    for (const auto &c : comptes) {
        SCOPED_TRACE(c.liste);
        EXPECT_EQ(NbChamps(q(c.liste), PV), c.champs);
    }
    // Only the CRLF pair splits lines: a lone CR or LF stays inside the line, and a trailing CRLF
    // opens an empty last line.
    EXPECT_EQ(NbLignes(QString()), 0);
    EXPECT_EQ(NbLignes(QStringLiteral("a")), 1);
    EXPECT_EQ(NbLignes(QStringLiteral("a\r\n")), 2);
    EXPECT_EQ(NbLignes(QStringLiteral("a\rb\nc")), 1);
    // Occurrences are counted without overlapping.
    EXPECT_EQ(NbSeparateurs(QStringLiteral("aaaa"), QStringLiteral("aa")), 2);
    EXPECT_EQ(NbSeparateurs(QStringLiteral("aaa"), QStringLiteral("aa")), 1);

    // PosNum gives the 1-based start of field n, or 0 when there is no such field; in "a;b;" the
    // empty field 2 starts at 5, one past the end.
    EXPECT_EQ(PosNum(0, QString(), PV), 0);
    EXPECT_EQ(PosNum(0, QStringLiteral("a;b"), PV), 1);
    EXPECT_EQ(PosNum(1, QStringLiteral("a;b"), PV), 3);
    EXPECT_EQ(PosNum(2, QStringLiteral("a;b;"), PV), 5);
    EXPECT_EQ(PosNum(2, QStringLiteral("a;b"), PV), 0);
}

TEST(ListeChamps, LignesAvecCRLF)
{
    const QString s = QStringLiteral("a\rb\nc\r\n\r\nd");
    EXPECT_EQ(StrLigne(0, s), QStringLiteral("a\rb\nc"));
    EXPECT_EQ(StrLigne(1, s), QString());
    EXPECT_EQ(StrLigne(2, s), QStringLiteral("d"));
    EXPECT_EQ(NbLignes(s), 3);
    QString t = s;
    // The line is removed together with the CRLF after it, leaving the empty line and "d".
    EXPECT_EQ(ExtraireLigne(t), QStringLiteral("a\rb\nc"));
    EXPECT_EQ(t, QStringLiteral("\r\nd"));
    EXPECT_EQ(StrInsererLigne(1, QStringLiteral("x"), QStringLiteral("a\r\nb")), QStringLiteral("a\r\nx\r\nb"));
    EXPECT_EQ(StrRemplacerLigne(1, QStringLiteral("x"), QStringLiteral("a\r\nb")), QStringLiteral("a\r\nx"));
    EXPECT_EQ(StrAjouterLigne(QStringLiteral("b"), QStringLiteral("a"), false), QStringLiteral("a\r\nb"));
    EXPECT_EQ(StrSuppLigne(0, QStringLiteral("a\r\nb")), QStringLiteral("b"));
}

TEST(ListeChamps, InsertionEtRemplacement)
{
    struct Cas
    {
        const char *liste;
        int n;
        bool remplacer;
        const char *attendu;
    };
    // Writing past the end pads with empty fields, whether inserting or replacing: "a" at index 4
    // becomes "a;;;;x", and an empty list at index 2 gives ";;x". Replacing drops the old field,
    // and in "a;" index 1 is the empty field.
    const Cas cas[] = {
        {"", 2, false, ";;x"},      {"", 0, false, "x"},     {"a;b", 1, false, "a;x;b"}, {"a;b", 0, false, "x;a;b"},
        {"a;b", 2, false, "a;b;x"}, {"a;b", 1, true, "a;x"}, {"a;b", 0, true, "x;b"},    {"a", 4, true, "a;;;;x"},
        {"a", 4, false, "a;;;;x"},  {"a;", 1, true, "a;x"},  {"", 0, true, "x"},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(std::string(c.liste) + " / " + std::to_string(c.n) + (c.remplacer ? " remplacer" : ""));
        EXPECT_EQ(StrInserer(c.n, QStringLiteral("x"), q(c.liste), PV, c.remplacer), q(c.attendu));
        if (c.remplacer)
            EXPECT_EQ(StrRemplacer(c.n, QStringLiteral("x"), q(c.liste), QChar(u';')), q(c.attendu));
        else
            EXPECT_EQ(StrInserer(c.n, QStringLiteral("x"), q(c.liste), QChar(u';')), q(c.attendu));
    }
    // A text separator of several characters.
    EXPECT_EQ(StrRemplacer(1, QStringLiteral("x"), QStringLiteral("a::b::c"), QStringLiteral("::")),
              QStringLiteral("a::x::c"));
}

TEST(ListeChamps, Ajout)
{
    // With the flag true a value already present is not added again; the comparison is
    // case-sensitive, so "B" is added beside "b".
    EXPECT_EQ(StrAjouter(QStringLiteral("b"), QStringLiteral("a;b"), PV, true), QStringLiteral("a;b"));
    EXPECT_EQ(StrAjouter(QStringLiteral("b"), QStringLiteral("a;b"), PV, false), QStringLiteral("a;b;b"));
    // An empty list takes the value with no separator, yet an empty value after "a" still adds
    // ";".
    EXPECT_EQ(StrAjouter(QStringLiteral("a"), QString(), QChar(u';'), false), QStringLiteral("a"));
    EXPECT_EQ(StrAjouter(QString(), QString(), PV, false), QString());
    EXPECT_EQ(StrAjouter(QString(), QStringLiteral("a"), PV, false), QStringLiteral("a;"));
    EXPECT_EQ(StrAjouter(QStringLiteral("B"), QStringLiteral("a;b"), PV, true), QStringLiteral("a;b;B"));
}

TEST(ListeChamps, Suppression)
{
    struct Cas
    {
        const char *liste;
        int n;
        const char *attendu;
    };
    // A field goes with one separator, the one after it or, for the last field, the one before:
    // "a;b;c" without field 2 is "a;b", and ";;" without field 1 is ";". An empty list accepts
    // index 0 and stays empty.
    const Cas cas[] = {
        {"a;b;c", 1, "a;c"}, {"a;b;c", 2, "a;b"}, {"a;b;c", 0, "b;c"}, {"a", 0, ""},
        {"", 0, ""},         {"a;", 0, ""},       {"a;", 1, "a"},      {";;", 1, ";"},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(std::string(c.liste) + " / " + std::to_string(c.n));
        EXPECT_EQ(StrSupp(c.n, q(c.liste), PV), q(c.attendu));
        EXPECT_EQ(StrSupp(c.n, q(c.liste), QChar(u';')), q(c.attendu));
    }
}

TEST(ListeChamps, Recherche)
{
    struct Cas
    {
        const char *champ;
        const char *liste;
        int indice;
    };
    // Whole-field, case-sensitive match giving the first index or -1, so "a" is not found inside
    // "ab". An empty name is found at an empty field and in an empty list (index 0), but not in
    // "a;b".
    const Cas cas[] = {
        {"b", "a;b;b", 1}, {"B", "a;b", -1}, {"", "", 0},     {"", "a;;c", 1},  {"a", "ab;a", 1},
        {"a", "", -1},     {"c", "a;b", -1}, {"", "a;b", -1}, {"b", "ab;b", 1},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(std::string(c.champ) + " dans " + c.liste);
        EXPECT_EQ(StrIndice(q(c.champ), q(c.liste), PV), c.indice);
    }
    // CRLF works as a separator here too, turning a line search into a field search.
    EXPECT_EQ(StrIndice(QStringLiteral("b"), QStringLiteral("a\r\nb"), CRLF), 1);
}

TEST(ListeChamps, ExtractionEnTeteEtEnQueue)
{
    struct Cas
    {
        const char *avant;
        const char *rendu;
        const char *apres;
    };
    // The first field is returned and removed with its separator, so "a;" leaves nothing, and a
    // leading separator yields an empty first field.
    const Cas premiers[] = {{"abc", "abc", ""}, {"a;", "a", ""}, {"a;b;c", "a", "b;c"}, {"", "", ""}, {";b", "", "b"}};
    for (const auto &c : premiers) {
        SCOPED_TRACE(c.avant);
        QString s = q(c.avant);
        EXPECT_EQ(ExtrairePremier(s, QChar(u';')), q(c.rendu));
        EXPECT_EQ(s, q(c.apres));
    }
    // "a;" yields an empty last field and leaves "a".
    const Cas derniers[] = {{"a;b;c", "c", "a;b"}, {"abc", "abc", ""}, {"a;", "", "a"}, {"", "", ""}};
    for (const auto &c : derniers) {
        SCOPED_TRACE(c.avant);
        QString s = q(c.avant);
        EXPECT_EQ(ExtraireDernier(s, PV), q(c.rendu));
        EXPECT_EQ(s, q(c.apres));
    }
    // Overlapping occurrences of a long separator: the last start wins.
    QString s = QStringLiteral("x;;;y");
    // ";;" starts at offsets 1 and 2; cutting at 2 returns "y" and leaves "x;".
    EXPECT_EQ(ExtraireDernier(s, QStringLiteral(";;")), QStringLiteral("y"));
    EXPECT_EQ(s, QStringLiteral("x;"));
}

TEST(ListeChamps, SansEspaces)
{
    // Ordinary and no-break spaces go everywhere in the text, but the tab stays.
    EXPECT_EQ(SansEspaces(QStringLiteral(" \u00A0  \u00A0")), QString());
    EXPECT_EQ(SansEspaces(QStringLiteral(" a\tb c\u00A0")), QStringLiteral("a\tbc"));
}

TEST(ListeChamps, ExceptionsAuxTextesExacts)
{
    // StrChamp and StrLigne report with PosNum's text and StrRemplacer with StrInserer's; these
    // texts are pinned exactly, spacing included.
    EXPECT_EQ(messageDe([] { StrChamp(-1, QStringLiteral("a;b"), PV); }), "PosNum : index négatif");
    EXPECT_EQ(messageDe([] { StrChamp(-1, QString(), PV); }), "PosNum : index négatif");
    EXPECT_EQ(messageDe([] { PosNum(-1, QString(), PV); }), "PosNum : index négatif");
    EXPECT_EQ(messageDe([] { StrLigne(-1, QString()); }), "PosNum : index négatif");
    EXPECT_EQ(messageDe([] { StrInserer(-1, QStringLiteral("x"), QStringLiteral("a"), PV, false); }),
              "StrInserer : index négatif");
    EXPECT_EQ(messageDe([] { StrRemplacer(-1, QStringLiteral("x"), QString(), QChar(u';')); }),
              "StrInserer : index négatif");
    EXPECT_EQ(messageDe([] { StrSupp(-1, QStringLiteral("a"), PV); }), "StrSupp : index négatif");
    // Removing one field past the last throws, whereas reading such a field gives an empty string.
    EXPECT_EQ(messageDe([] { StrSupp(3, QStringLiteral("a;b;c"), PV); }), "StrSupp:index après la fin");
    EXPECT_EQ(messageDe([] { StrSupp(1, QString(), PV); }), "StrSupp:index après la fin");
    EXPECT_EQ(messageDe([] { StrSuppLigne(2, QStringLiteral("a\r\nb")); }), "StrSupp:index après la fin");
}

TEST(ListeChamps, SeparateurVideRefuse)
{
    // An empty separator would match everywhere: every routine refuses it
    // instead of looping.
    const QString vide;
    const std::function<void()> appels[] = {
        [&] { NbSeparateurs(QStringLiteral("a"), vide); },
        [&] { NbChamps(QStringLiteral("a"), vide); },
        [&] { PosNum(1, QStringLiteral("a"), vide); },
        [&] {
            QString s = QStringLiteral("a");
            ExtrairePremier(s, vide);
        },
        [&] {
            QString s = QStringLiteral("a");
            ExtraireDernier(s, vide);
        },
        [&] { StrChamp(1, QStringLiteral("a"), vide); },
        [&] { StrInserer(1, QStringLiteral("x"), QStringLiteral("a"), vide, false); },
        [&] { StrAjouter(QStringLiteral("x"), QStringLiteral("a"), vide, true); },
        [&] { StrSupp(0, QStringLiteral("a"), vide); },
        [&] { StrIndice(QStringLiteral("x"), QStringLiteral("a"), vide); },
    };
    // The traced index points to the failing lambda in the array above.
    for (std::size_t i = 0; i < std::size(appels); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(messageDe(appels[i]), "séparateur vide");
    }
}

// A quoted text cut to its length: "…" only when something was cut, never
// half a character outside the basic plane left before it.
TEST(Abreger, CoupeSansSeparerUnCaractere)
{
    // n counts UTF-16 units. The character outside the basic plane takes two, so n=3 stops before
    // it and n=4 keeps it whole; with n=0 one character of "ab" is still kept.
    const struct
    {
        QString texte;
        qsizetype n;
        QString attendu;
    } cas[] = {
        {QStringLiteral("cloche"), 6, QStringLiteral("cloche")},
        {QStringLiteral("cloches"), 6, QStringLiteral("cloche…")},
        {QStringLiteral("ab\U0001D11Ecd"), 3, QStringLiteral("ab…")},
        {QStringLiteral("ab\U0001D11Ecd"), 4, QStringLiteral("ab\U0001D11E…")},
        {QStringLiteral("ab"), 0, QStringLiteral("a…")},
        {QString(), 0, QString()},
    };
    for (const auto &c : cas)
        EXPECT_EQ(Abreger(c.texte, c.n), c.attendu) << c.texte.toStdString() << ' ' << c.n;
}

namespace {

// One row of the line-ending table: nom names the gtest instance, texte is the input, and the
// other two are the expected outputs of the two conversions.
struct CasFinsDeLigne
{
    const char *nom;
    const char *texte;
    const char *enCRLF; // as FinsDeLigneEnCRLF gives it
    const char *surUneLigne;
};

// In this table a CR, an LF, an LF-CR pair, or an LF or run of CRs just before a CRLF each count
// as a single break, while an LF after a CRLF is another break. SurUneLigne writes one space per
// break, so "a\r\n\r\nb\r\n" gives "a  b ".
const CasFinsDeLigne FinsDeLigne[] = {
    {"Vide", "", "", ""},
    {"SansFinDeLigne", "a b", "a b", "a b"},
    {"CRLFSeulement", "a\r\n\r\nb\r\n", "a\r\n\r\nb\r\n", "a  b "},
    {"CRSeul", "a\rb", "a\r\nb", "a b"},
    {"LFSeul", "a\nb", "a\r\nb", "a b"},
    {"LFCR", "a\n\rb", "a\r\nb", "a b"},
    {"CRCRLF", "a\r\r\nb", "a\r\nb", "a b"},
    {"LFAvantCRLF", "a\n\r\nb", "a\r\nb", "a b"},
    {"LFPuisCRCRLF", "a\n\r\r\nb", "a\r\nb", "a b"},
    {"CRsAvantCRLF", "a\r\r\r\nb", "a\r\nb", "a b"},
    {"LFApresCRLF", "a\r\n\nb", "a\r\n\r\nb", "a  b"},
    {"LFsSeuls", "a\n\n\nb", "a\r\n\r\n\r\nb", "a   b"},
    {"LFCRsEnSuite", "a\n\r\n\rb", "a\r\n\r\nb", "a  b"},
    {"CRSeulAlaFin", "a\r\nb\r", "a\r\nb\r\n", "a b "},
    {"LFSeulAuDebut", "\na", "\r\na", " a"},
};

class FinsDeLigneDUnTexte : public ::testing::TestWithParam<CasFinsDeLigne>
{
};

} // namespace

TEST_P(FinsDeLigneDUnTexte, ChaqueFinDeLigneDevientCRLF)
{
    // Beyond the table values, the conversion must be idempotent, FinsDeLigneCRLF must accept its
    // output, and it must accept the input exactly when the conversion changes nothing.
    const CasFinsDeLigne &c = GetParam();
    const QString enCRLF = FinsDeLigneEnCRLF(q(c.texte));
    EXPECT_EQ(enCRLF.toStdString(), c.enCRLF);
    EXPECT_TRUE(FinsDeLigneCRLF(enCRLF));
    EXPECT_EQ(FinsDeLigneCRLF(q(c.texte)), enCRLF == q(c.texte));
    EXPECT_EQ(FinsDeLigneEnCRLF(enCRLF), enCRLF);
    EXPECT_EQ(SurUneLigne(q(c.texte)).toStdString(), c.surUneLigne);
}

// Instances are named after nom, so a failure shows which row broke.
INSTANTIATE_TEST_SUITE_P(Textes, FinsDeLigneDUnTexte, ::testing::ValuesIn(FinsDeLigne),
                         [](const ::testing::TestParamInfo<CasFinsDeLigne> &i) { return std::string(i.param.nom); });
