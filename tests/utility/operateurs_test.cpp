/*
 * Checks the expression evaluator's operators and built-in functions through tables, where each
 * row pairs an expression's text with its expected result. VerifierTable hands each row to
 * VerifierExpression, which reads the expected value or error message. The tests cover 64-bit
 * integer wraparound, the language's own division and overflow errors, powers, comparisons,
 * booleans and text, and the internal functions with their 32-bit limits. The last test calls
 * Toperateur and ChercherFonction directly, without parsing any text.
 */
#include "utility/operateurs.h"

#include "utility/valeurattendue.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// One table row: the expression as UTF-8 text and the result it must give.
struct Cas
{
    const char *expr;
    Attendu attendu;
};

// Rows are checked in order; the UTF-8 conversion lets accented literals such as 'é' reach the
// evaluator unchanged.
void VerifierTable(std::initializer_list<Cas> table)
{
    for (const auto &c : table)
        VerifierExpression(QString::fromUtf8(c.expr), c.attendu);
}

// Each message must match the evaluator's text word for word, so any change in its wording has to
// be copied here.
const QString DivZero = QStringLiteral("Division par zéro");
const QString Debordement = QStringLiteral("Débordement d'entier");
const QString Affectation = QStringLiteral("impossible d'affecter la valeur à cette variable");

} // namespace

// Here / always gives a real (6/3 is real 2), while DIV and MOD truncate toward zero and MOD takes
// the dividend's sign (-7 MOD 2 is -1). A real operand keeps the result real (7.9 MOD 2 is real
// 1), and boolean or text operands make the expression invalid.
TEST(Operateurs, Arithmetique)
{
    VerifierTable({
        {"7/2", D(3.5)},       {"6/3", D(2)},         {"7 DIV 2", I(3)},
        {"-7 DIV 2", I(-3)},   {"7 MOD -2", I(1)},    {"-7 MOD 2", I(-1)},
        {"7.9 MOD 2", D(1)},   {"7.9 DIV 2", D(3)},   {"5.0 DIV 2", D(2)},
        {"1+2.5", D(3.5)},     {"3-5", I(-2)},        {"2*3", I(6)},
        {"2*3.0", D(6)},       {"1/0", D(Inf)},       {"-1/0", D(-Inf)},
        {"0/0", D(NaN)},       {"5/0", D(Inf)},       {"VRAI+1", Invalide()},
        {"1+'a'", Invalide()}, {"'a'*2", Invalide()}, {"VRAI DIV 1", Invalide()},
        {"'a'^2", Invalide()},
    });
}

// The constant (2^31)*(2^31)*2 = 2^63 wraps to INT64_MIN. Divided by -1 it cannot fit, so the
// overflow error is raised; divided by -2 it gives 2^62. A NaN read as INT64_MIN overflows by -1
// in the same way.
TEST(Operateurs, DivisionEntiereParZeroEtDebordement)
{
    // A C++ integer division would crash on these: the language's errors are
    // raised instead.
    VerifierTable({
        {"5 DIV 0", Erreur(DivZero)},
        {"5 MOD 0", Erreur(DivZero)},
        {"5 DIV 0.4", Erreur(DivZero)}, // the divisor is truncated first
        {"5.5 MOD 0.0", Erreur(DivZero)},
        {"0 DIV 0", Erreur(DivZero)},
        {"(2147483647+1)*(2147483647+1)*2 DIV -1", Erreur(Debordement)},
        {"(2147483647+1)*(2147483647+1)*2 MOD -1", Erreur(Debordement)},
        {"(2147483647+1)*(2147483647+1)*2 DIV 1", I(INT64_MIN)},
        {"(2147483647+1)*(2147483647+1)*2 DIV -2", I(int64_t(1) << 62)},
        // NaN and infinities read as the lowest integer through val_I.
        {"(0/0) DIV 1", D(-9223372036854775808.0)},
        {"(0/0) DIV -1", Erreur(Debordement)},
    });
}

// Integer arithmetic wraps modulo 2^64: 2^63 reads as INT64_MIN, one less is INT64_MAX, and twice
// 2^63 is 0. Negating INT64_MIN gives INT64_MIN back, and the last row expects the product
// computed as unsigned 64-bit and then reinterpreted.
TEST(Operateurs, EntiersQuiDebordentBouclent)
{
    VerifierTable({
        {"(2147483647+1)*(2147483647+1)*2", I(INT64_MIN)},
        {"(2147483647+1)*(2147483647+1)*2-1", I(INT64_MAX)},
        {"(2147483647+1)*(2147483647+1)*2*2", I(0)},
        {"(2147483647+1)*(2147483647+1)*4-1+1", I(0)},
        {"-((2147483647+1)*(2147483647+1)*2)", I(INT64_MIN)},
        {"-2147483647-1", I(-2147483648LL)},
        {"2147483647*2147483647*2147483647", I(int64_t(uint64_t(2147483647) * 2147483647u * 2147483647u))},
    });
}

// Powers always give reals. 0^0 and NaN^0 give 1, and a negative base keeps its sign with an
// integral exponent ((0-8)^3 is -512) but gives NaN with a fractional one. Fractional results are
// expected as exp(y*ln x), so 4^0.5 is built that way rather than as 2.
TEST(Operateurs, Puissance)
{
    VerifierTable({
        {"2^10", D(1024)},
        {"2^-1", D(0.5)},
        {"(0-8)^(1/3)", D(NaN)},
        {"(0-8)^3", D(-512)},
        {"0^0", D(1)},
        {"(0/0)^0", D(1)},
        {"0^2", D(0)},
        {"0^-1", D(Inf)},
        {"0^(0-0.5)", D(Inf)},
        {"(0-2)^2", D(4)},
        {"4^0.5", D(std::exp(0.5 * std::log(4.0)))},
        {"(0-2)^3000000000.0", D(NaN)}, // beyond 32 bits the power rule takes logarithms
        {"2^3000000000.0", D(Inf)},
        {"PUISS(2, 10)", D(1024)},
        {"PUI2(1.5)", D(2.25)},
        {"PUI3(0-2)", D(-8)},
        {"RAC3(27)", D(std::exp(0.3333333333333333 * std::log(27.0)))},
        {"RAC3(0-8)", D(NaN)},
        {"RAC2(0-1)", D(NaN)},
        {"RAC2(16)", D(4)},
    });
    // Exponents that still fit in 32 bits give exact results: (-1)^-2147483647 stays -1 because
    // the exponent is odd, and 0.5^2147483647 underflows to 0.
    EXPECT_EQ(PuissanceExpr(-1.0, -2147483647.0), -1.0);
    EXPECT_EQ(PuissanceExpr(0.5, 2147483647.0), 0.0);
}

// Integers and reals compare by value, and FAUX sorts below VRAI. Texts compare case-sensitively
// by code unit ('B' < 'a', 'é' > 'z'), and a prefix sorts first. NaN equals nothing, not even
// itself, and every ordered comparison with it is false. Mixing text, booleans and numbers is
// invalid.
TEST(Operateurs, Comparaisons)
{
    VerifierTable({
        {"1 = 1.0", B(true)},
        {"1 <> 1.0", B(false)},
        {"FAUX < VRAI", B(true)},
        {"VRAI <= VRAI", B(true)},
        {"'abc' < 'abd'", B(true)},
        {"'B' < 'a'", B(true)},
        {"'ab' < 'abc'", B(true)},
        {"'abc' >= 'ab'", B(true)},
        {"'é' > 'z'", B(true)},
        {"'a' = 'a'", B(true)},
        {"'A' = 'a'", B(false)},
        {"0/0 = 0/0", B(false)},
        {"0/0 <> 0/0", B(true)},
        {"0/0 < 1", B(false)},
        {"0/0 >= 1", B(false)},
        {"1/0 = 1/0", B(true)},
        {"(2147483647+1)*(2147483647+1)*2-1 > (2147483647+1)*(2147483647+1)*2-2", B(true)},
        {"2 > 1", B(true)},
        {"'1' = 1", Invalide()},
        {"VRAI = 1", Invalide()},
        // No operator: the expression ends after its first operand, before
        // the text does.
        {"1 =< 2", Invalide()},
        {"1 == 1", Invalide()},
        {"(1 =< 2)", Invalide()},
    });
    // Code units, not code points: a surrogate sorts below U+FFFD.
    VerifierExpression(QStringLiteral("'") + QString::fromUcs4(U"\U0001F600") + QStringLiteral("' < '\uFFFD'"),
                       B(true));
}

// ET, OU, OUEX and NON take only booleans, and & only joins two texts. Unary + and - take only
// numbers, and -(0.0) must keep the negative zero.
TEST(Operateurs, BooleensEtTexte)
{
    VerifierTable({
        {"VRAI ET FAUX", B(false)},
        {"VRAI OU FAUX", B(true)},
        {"VRAI OUEX VRAI", B(false)},
        {"VRAI OUEX FAUX", B(true)},
        {"NON (1=1)", B(false)},
        {"NON 1", Invalide()},
        {"1 ET 1", Invalide()},
        {"VRAI NON FAUX", Invalide()},
        {"'a' & 'b'", S("ab")},
        {"'a' & 1", Invalide()},
        {"1 & 2", Invalide()},
        {"-'a'", Invalide()},
        {"+VRAI", Invalide()},
        {"+2", I(2)},
        {"-(0.0)", D(-0.0)},
        {"-(0/0)", D(NaN)},
    });
}

// Names are found regardless of case (sin and SIN). Numeric functions read VRAI as 1 but raise the
// assignment error on text. ABS, MIN and MAX keep integer results to 32 bits, so ABS of -2^31
// stays -2^31.
TEST(Operateurs, FonctionsInternes)
{
    VerifierTable({
        {"sin(0)", D(0)},
        {"SIN(VRAI)", D(std::sin(1.0))},
        {"COS(0)", D(1)},
        {"TAN(1)", D(std::tan(1.0))},
        {"ARCSIN(2)", D(NaN)},
        {"ARCCOS(1)", D(0)},
        {"ARCTAN(1)", D(std::atan(1.0))},
        {"SINH(1)", D(std::sinh(1.0))},
        {"COSH(0)", D(1)},
        {"TANH(1)", D(std::tanh(1.0))},
        {"ARCSINH(1)", D(std::asinh(1.0))},
        {"ARCCOSH(0.5)", D(NaN)},
        {"ARCTANH(1)", D(Inf)},
        {"LOG10(1000)", D(3)},
        {"LN(0)", D(-Inf)},
        {"LN(0-1)", D(NaN)},
        {"EXP(0)", D(1)},
        {"DEG2RAD(180)", D(3.141592653589793)},
        {"PI", D(3.141592653589793)},
        {"DEGENRAD", D(0.017453292519943295)},
        {"RADENDEG", D(57.29577951308232)},
        {"GRADENRAD", D(0.015707963267948967)},
        {"RADENGRAD", D(63.66197723675813)},
        {"DEGENGRAD", D(1.1111111111111112)},
        {"GRADENDEG", D(0.9)},
        {"NUMVERSION", I(0)},
        {"TRUE", B(true)},
        {"false", B(false)},
        {"ABS(-5)", I(5)},
        {"ABS(-5.5)", D(5.5)},
        {"ABS(VRAI)", D(1)},
        {"ABS(-2147483647-1)", I(-2147483648LL)}, // kept to 32 bits
        {"MIN(2, 3)", I(2)},
        {"MIN(2, 3.0)", D(2)},
        {"MAX(2, 3)", I(3)},
        {"MAX((2147483647+1)*2, 1)", I(0)}, // 2^32 kept to 32 bits
        {"SIN('x')", Erreur(Affectation)},
        {"MIN('a', 1)", Erreur(Affectation)},
    });
}

TEST(Operateurs, PasUnNombreDansMinEtMax)
{
    // The NaN goes through or not depending on its place, as the
    // comparisons are written.
    VerifierTable({
        {"MAX(0/0, 1)", D(1)},
        {"MAX(1, 0/0)", D(NaN)},
        {"MIN(0/0, 1)", D(1)},
        {"MIN(1, 0/0)", D(NaN)},
        {"MAX(0/0, 0/0)", D(NaN)},
        {"MAX(1/0, 0/0)", D(NaN)},
    });
}

// ARRONDIR rounds half to even (2.5 gives 2, 3.5 gives 4, -0.5 gives 0) and TRONQUER truncates
// toward zero. Both keep the low 32 bits: 3000000000 - 2^32 = -1294967296, and 2147483647.5 rounds
// to 2^31, which wraps to -2^31. NaN, infinities and 1E300 give 0.
TEST(Operateurs, ArrondirEtTronquer)
{
    VerifierTable({
        {"ARRONDIR(2.5)", I(2)},
        {"ARRONDIR(3.5)", I(4)},
        {"ARRONDIR(-2.5)", I(-2)},
        {"ARRONDIR(-3.5)", I(-4)},
        {"ARRONDIR(0.5)", I(0)},
        {"ARRONDIR(-0.5)", I(0)},
        {"ARRONDIR(1.5)", I(2)},
        {"ARRONDIR(2.4999999999999996)", I(2)},
        {"ARRONDIR(0.49999999999999994)", I(0)},
        {"ARRONDIR(-0.49999999999999994)", I(0)},
        {"ARRONDIR(2.6)", I(3)},
        {"ARRONDIR(-2.6)", I(-3)},
        {"ARRONDIR(4503599627370497.0)", I(1)}, // 2^52 + 1, low 32 bits
        {"ARRONDIR(7)", I(7)},
        {"ARRONDIR(0/0)", I(0)},
        {"ARRONDIR(1/0)", I(0)},
        {"ARRONDIR(1E300)", I(0)},
        {"ARRONDIR(3000000000.0)", I(-1294967296)},
        {"ARRONDIR(2147483647.5)", I(-2147483648LL)},
        {"ARRONDIR(4294967296.0)", I(0)},
        {"TRONQUER(-2.7)", I(-2)},
        {"TRONQUER(2.7)", I(2)},
        {"TRONQUER(0/0)", I(0)},
        {"TRONQUER(3000000000.9)", I(-1294967296)},
        {"ARRONDIR('a')", Erreur(Affectation)},
    });
}

// A whole real or a boolean is refused here. BVR(r, g, b) gives r*65536 + g*256 + b kept to 32
// bits: 1, 2, 3 gives 65536 + 512 + 3 = 66051; 65536*65536 = 2^32 wraps to 0, and 32768*65536 =
// 2^31 wraps to INT32_MIN.
TEST(Operateurs, PairEtBvrNePrennentQueDesEntiers)
{
    VerifierTable({
        {"PAIR(4)", B(true)},
        {"PAIR(-3)", B(false)},
        {"PAIR(0)", B(true)},
        {"PAIR(4.0)", Invalide()},
        {"PAIR(VRAI)", Invalide()},
        {"PAIR('a')", Invalide()},
        {"BVR(1, 2, 3)", I(66051)},
        {"BVR(255, 255, 255)", I(16777215)},
        {"BVR(65536, 0, 0)", I(0)},
        {"BVR(32768, 0, 0)", I(-2147483648LL)},
        {"BVR(1.0, 2, 3)", Invalide()},
        {"BVR(1, 2, FAUX)", Invalide()},
    });
}

TEST(Operateurs, ResultatSurDesValeursSansExpression)
{
    // A binary operator may write its result over one of its operands.
    Toperateur plus{CodeOp::Plus, false};
    // The first argument receives the result: INT64_MAX + 1 wraps to INT64_MIN even though the
    // destination is also the second operand.
    Tvaleur a = Tvaleur::CreateValI64(INT64_MAX);
    Tvaleur b = Tvaleur::CreateVal(1);
    ASSERT_TRUE(plus.resultat(b, a, b));
    EXPECT_EQ(b.val_I(), INT64_MIN);
    // This unary Moins reads and writes the same value; negating INT64_MIN leaves it as it was.
    // Its priority of 255 is above Puissance's 6.
    Toperateur moins{CodeOp::Moins, true};
    Tvaleur m = Tvaleur::CreateValI64(INT64_MIN);
    ASSERT_TRUE(moins.resultat(m, m, m));
    EXPECT_EQ(m.val_I(), INT64_MIN);
    EXPECT_EQ(moins.priorite(), 255);
    EXPECT_EQ(Toperateur{CodeOp::Puissance}.priorite(), 6);
    EXPECT_TRUE(Toperateur{CodeOp::Non}.unaire());
    EXPECT_FALSE(Toperateur{CodeOp::Fois}.unaire());
    // A refused operation returns false and leaves the destination as it was: "x" + INT64_MAX
    // fails and t still holds "x".
    Tvaleur t = Tvaleur::CreateVal("x");
    EXPECT_FALSE(plus.resultat(t, t, a));
    EXPECT_EQ(t.val_S(), QStringLiteral("x"));
    // An unknown name such as SINUS gives code -1; known entries carry their code and their number
    // of arguments (BVR takes 3).
    EXPECT_EQ(ChercherFonction(QStringLiteral("FAUX")).code, 0);
    EXPECT_EQ(ChercherFonction(QStringLiteral("BVR")).arite, 3);
    EXPECT_EQ(ChercherFonction(QStringLiteral("SINUS")).code, -1);
}
