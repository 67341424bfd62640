// The text a user types or pastes, without any widget: what a multi-line box
// gives once its separators are CR LF, and what a one-line text holds.
#include "utility/textesaisi.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

QString S(const char *t)
{
    return QString::fromUtf8(t);
}

struct CasTexte
{
    const char *nom;
    const char *texte;
    const char *attendu;
};

void PrintTo(const CasTexte &c, std::ostream *os)
{
    *os << c.nom;
}

std::string Nom(const ::testing::TestParamInfo<CasTexte> &i)
{
    return i.param.nom;
}

class FinsDeLigne : public ::testing::TestWithParam<CasTexte>
{
};

// Only the box's own separators change: every character the user typed
// stays, the no-break space first of all (the platform's plain text made it
// a space).
TEST_P(FinsDeLigne, SeulsLesSeparateursDeLaBoiteDeviennentCRLF)
{
    EXPECT_EQ(SeparateursEnCRLF(S(GetParam().texte)).toStdString(), GetParam().attendu);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    TexteSaisi, FinsDeLigne,
    ::testing::Values(
        CasTexte{"Vide",               "",                                   ""},
        CasTexte{"Paragraphes",        "a\u2029\u2029b\u2029",               "a\r\n\r\nb\r\n"},
        CasTexte{"SautDeLigneForce",   "a\u2028b",                           "a\r\nb"},
        CasTexte{"MarquesDeCadre",     "\ufdd0a\ufdd1",                      "\r\na\r\n"},
        CasTexte{"InsecablesGardees",  "Bourdon\u00a0: «\u00a0Marie\u00a0»", "Bourdon\u00a0: «\u00a0Marie\u00a0»"},
        CasTexte{"AutresBlancsGardes", "a\u202fb\u2003c\td\u0007e",          "a\u202fb\u2003c\td\u0007e"},
        CasTexte{"HorsDuPlanDeBase",   "\U0001D11E\u2029",                   "\U0001D11E\r\n"}),
    Nom);
// clang-format on

struct CasUneLigne
{
    const char *nom;
    const char *texte;
    bool garderTabulation;
    const char *attendu;
};

void PrintTo(const CasUneLigne &c, std::ostream *os)
{
    *os << c.nom;
}

class UneLigne : public ::testing::TestWithParam<CasUneLigne>
{
};

// Each line break pasted into a one-line text is one space, every other
// control character goes, and what is left stays as it is: the field shows
// what its line in the file holds.
TEST_P(UneLigne, ChaqueSautDeLigneEstUneEspace)
{
    const CasUneLigne &c = GetParam();
    EXPECT_EQ(TexteSurUneLigne(S(c.texte), c.garderTabulation).toStdString(), c.attendu);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    TexteSaisi, UneLigne,
    ::testing::Values(
        CasUneLigne{"Vide",                 "",                                             true,  ""},
        CasUneLigne{"RienAChanger",         "Marie\u00a0! «\u00a0b\u00a0»",                true,  "Marie\u00a0! «\u00a0b\u00a0»"},
        CasUneLigne{"CRLF",                 "a\r\nb",                                       true,  "a b"},
        CasUneLigne{"CRSeulALaFin",         "c\r",                                          true,  "c "},
        CasUneLigne{"LFSeul",               "a\nb",                                         true,  "a b"},
        CasUneLigne{"CRCRLF",               "a\r\r\nb",                                     true,  "a  b"},
        CasUneLigne{"LFCR",                 "a\n\rb",                                       true,  "a  b"},
        CasUneLigne{"LigneSuivante",        "a\u0085b",                                     true,  "a b"},
        CasUneLigne{"SeparateursUnicode",   "g\u2028h\u2029i",                              true,  "g h i"},
        CasUneLigne{"CaracteresDeCommande", "a\u0007\u0001\u0003\u001b\u007f\u0080\u009fb", true,  "ab"},
        CasUneLigne{"TabulationGardee",     "a\tb",                                         true,  "a\tb"},
        CasUneLigne{"TabulationEspace",     "a\tb\r\n",                                     false, "a b "},
        CasUneLigne{"HorsDuPlanDeBase",     "\U0001D11E\n",                                 true,  "\U0001D11E "},
        CasUneLigne{"BlancsGardes",         " \u2003a\u202f ",                              true,  " \u2003a\u202f "}),
    [](const ::testing::TestParamInfo<CasUneLigne> &i) { return std::string(i.param.nom); });
// clang-format on

} // namespace
