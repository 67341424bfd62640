/*
 * Tests how a text is split into lines and which lines of a read text find no equal line in a text
 * written back. LignesDuTexte is checked on mixes of CR, LF and CR LF. LignesNonPlacees is checked
 * three ways: with the regeneree rule, which excuses blank lines and block tags; with no rule; and
 * with a key function that matches leftover lines by key. Each result gives a line's number,
 * counted from 1, and its text as LignesDuTexte splits it.
 */
#include "framework/documents/lignesnonplacees.h"

#include "utility/textes.h"

#include <gtest/gtest.h>

namespace {

// Builds the cases' QStrings from UTF-8 literals, which hold accented block tags.
QString S(const char *t)
{
    return QString::fromUtf8(t);
}

// One split case: a raw text and the lines expected from it; a final line break opens no extra
// empty line.
struct CasLignes
{
    const char *texte;
    QStringList lignes;
};

class LignesDuTexteCas : public ::testing::TestWithParam<CasLignes>
{
};

// The name of the generated test, the text read, the text written back, and the numbers of the
// read lines expected to be left over.
struct CasNonPlacees
{
    const char *nom;
    const char *lu;
    const char *ecrit;
    QList<qsizetype> numeros; // of the lines not placed, from 1
};

class NonPlaceesCas : public ::testing::TestWithParam<CasNonPlacees>
{
};

// What a document's writer makes anew: blank lines and block tags.
bool regeneree(qsizetype, QStringView ligne)
{
    // Trimming first makes a line of only spaces or tabs count as blank. The line number is not
    // used by this rule.
    return ligne.trimmed().isEmpty() || EstBaliseDelim(ligne);
}

} // namespace

TEST_P(LignesDuTexteCas, CoupeeAChaqueFinDeLigne)
{
    EXPECT_EQ(LignesDuTexte(S(GetParam().texte)), GetParam().lignes);
}

// "a\r\r\nb\n\n" shows that a lone CR ends a line before the CR LF that follows, giving an empty
// line, while the last LF opens no further line. The last case shows that blanks and tabs inside a
// line are kept.
INSTANTIATE_TEST_SUITE_P(FinsDeLigne, LignesDuTexteCas,
                         ::testing::Values(CasLignes{"", {}},                             //
                                           CasLignes{"a", {"a"}},                         //
                                           CasLignes{"a\r\n", {"a"}},                     //
                                           CasLignes{"\r\n", {""}},                       //
                                           CasLignes{"a\r\nb", {"a", "b"}},               //
                                           CasLignes{"a\nb\rc\r\n", {"a", "b", "c"}},     //
                                           CasLignes{"a\r\r\nb\n\n", {"a", "", "b", ""}}, //
                                           CasLignes{" a \t\r\n\r\nb ", {" a \t", "", "b "}}));

TEST_P(NonPlaceesCas, CompteesCommeUnMultiensemble)
{
    const CasNonPlacees &c = GetParam();
    // Lines are counted as a multiset: each written line places at most one read line.
    const QList<TLigneNonPlacee> r = LignesNonPlacees(S(c.lu), S(c.ecrit), regeneree);
    QList<qsizetype> numeros;
    for (const TLigneNonPlacee &l : r) {
        numeros << l.numero;
        // numero counts from 1, so the read line at index numero - 1 must be the text reported.
        EXPECT_EQ(l.texte, LignesDuTexte(S(c.lu)).value(l.numero - 1));
    }
    EXPECT_EQ(numeros, c.numeros);
}

INSTANTIATE_TEST_SUITE_P(
    Textes, NonPlaceesCas,
    ::testing::Values(CasNonPlacees{"TouteLigneRetrouvee", "a\r\nb\r\nc", "c\r\nb\r\na\r\nd", {}},
                      CasNonPlacees{"UneLigneEnDouble", "x\r\nx\r\ny", "x\r\ny", {2}},
                      CasNonPlacees{"DeuxFoisDeChaqueCote", "x\r\nx", "x\r\nx", {}},
                      CasNonPlacees{"NombreReecrit", "densite\r\n8600\r\n", "densite\r\n8600.00\r\n", {2}},
                      CasNonPlacees{"VirguleDecimale", "8600,00", "8600.00", {1}},
                      CasNonPlacees{"BlancsEtCasseComptent", " a\r\nB", "a\r\nb", {1, 2}},
                      CasNonPlacees{"FinsDeLigneNeComptentPas", "a\nb\rc", "a\r\nb\r\nc\r\n", {}},
                      CasNonPlacees{
                          "BalisesEtBlancsRegeneres", "< délimstr A >\r\n\r\n  \r\n< délimstr C >\r\nnote", "note", {}},
                      CasNonPlacees{"BaliseAbimeeComptee", "< dlimstr A >\r\nnote", "note", {1}},
                      CasNonPlacees{"LignesApresLeDernierBloc",
                                    "< délimstr A >\r\nC1\r\n< délimstr A >\r\nNotes du 12/12",
                                    "< délimstr A >\r\nC1\r\n< délimstr A >\r\n",
                                    {4}},
                      CasNonPlacees{"TexteVideRienAPerdre", "", "a", {}}),
    [](const ::testing::TestParamInfo<CasNonPlacees> &i) { return std::string(i.param.nom); });

TEST(LignesNonPlacees, SansRegleTouteLigneCompte)
{
    // With no rule, the empty first line and the block tag both count; only "a" finds its match.
    const QList<TLigneNonPlacee> r = LignesNonPlacees(u"\r\n< délimstr A >\r\na", u"a");
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0].numero, 1);
    EXPECT_EQ(r[0].texte, QString());
    EXPECT_EQ(r[1].numero, 2);
}

// With a key, the lines not held as they stand are looked for by their key
// among the lines left over, each as often as it stands: a line held as it
// stands does not also stand for another by its key.
TEST(LignesNonPlacees, ParCleParmiLesLignesRestantes)
{
    const auto cle = [](QStringView l) { return l.trimmed().toString(); };
    const QList<TLigneNonPlacee> r = LignesNonPlacees(u"a\r\n b\r\n b\r\nc", u"a\r\nb \r\nc", {}, cle);
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].numero, 3);
    EXPECT_EQ(r[0].texte, QString(" b"));
    // In the first call, the first "a" is placed as it stands and the second by the key of " a".
    // In the second, "b" has no key equal to "a", so one line stays left over.
    EXPECT_EQ(LignesNonPlacees(u"a\r\na", u"a\r\n a", {}, cle).size(), 0);
    EXPECT_EQ(LignesNonPlacees(u"a\r\na", u"a\r\nb", {}, cle).size(), 1);
}
