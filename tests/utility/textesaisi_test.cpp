// The text a user types or pastes, without any widget: what a multi-line box
// gives once its separators are CR LF.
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
    EXPECT_EQ(FinsDeLigneCRLF(S(GetParam().texte)).toStdString(), GetParam().attendu);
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

} // namespace
