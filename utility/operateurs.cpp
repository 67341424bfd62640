/*
 * Evaluates the expression language's operators and built-in functions on Tvaleur operands.
 * Toperateur::resultat applies a unary operator in place, or sends a binary one, by the family
 * held in bits 4 to 7 of its code, to the arithmetic, comparison, boolean or concatenation helper;
 * each helper returns false for operand types it does not take. Integer arithmetic wraps modulo
 * 2^64 through unsigned helpers, and several built-ins keep only the low 32 bits. ChercherFonction
 * turns an upper-case name into a code and arity that AppelerFonctionInterne later runs.
 */
#include "operateurs.h"

#include <cmath>
#include <limits>

EDivisionParZero::EDivisionParZero() : Exception(QStringLiteral("Division par zéro")) {}
EDebordementEntier::EDebordementEntier() : Exception(QStringLiteral("Débordement d'entier")) {}

namespace {

constexpr double Pi = 3.141592653589793;

// A family is the high nibble of an operator's low byte: codes 16 to 31 are arithmetic, 32 to 47
// comparisons.
constexpr int FamilleArith = 16;
constexpr int FamilleComparaison = 32;
constexpr int FamilleBooleen = 48;
constexpr int FamilleTexte = 64;

// Signed overflow is undefined in C++: the wrapping arithmetic of the
// language is done on unsigned values, whose conversion back is modular.
int64_t Somme(int64_t a, int64_t b)
{
    return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}
int64_t Difference(int64_t a, int64_t b)
{
    return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
}
int64_t Produit(int64_t a, int64_t b)
{
    return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b));
}
int64_t Oppose(int64_t a)
{
    return static_cast<int64_t>(uint64_t(0) - static_cast<uint64_t>(a));
}

// The low 32 bits of a 64-bit result, as a signed 32-bit integer.
int64_t Bas32(int64_t a)
{
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(a)));
}

// Rounds to the nearest whole number, a half going to the even neighbour,
// whatever the rounding mode of the process.
double ArrondiPair(double x)
{
    // NaN and infinities pass through. Traces: 2.5 has reste 0.5 and an even entier 2, so it stays
    // 2; -3.5 has an odd entier -3, so pas moves it to -4; 2.7 goes to 3.
    if (!std::isfinite(x))
        return x;
    const double entier = std::trunc(x);
    const double reste = std::fabs(x - entier); // exact for every double
    const double pas = std::copysign(1.0, x);
    if (reste < 0.5)
        return entier;
    if (reste > 0.5 || std::fmod(entier, 2.0) != 0.0)
        return entier + pas;
    return entier;
}

bool Arithmetique(int code, const Tvaleur &g, const Tvaleur &d, Tvaleur &res)
{
    // Both operands must be numbers. +, - and * stay integers only when both are; Divise always
    // works in doubles, so 7 / 2 gives 3.5, while Div and Mod give an integer only for two integer
    // operands.
    if (!g.valnum() || !d.valnum())
        return false;
    const bool entiers = g.valint() && d.valint();
    switch (code) {
    case CodeOp::Plus & 0xFF:
    case CodeOp::Moins & 0xFF:
    case CodeOp::Fois & 0xFF:
        if (entiers) {
            const int64_t a = g.val_I();
            const int64_t b = d.val_I();
            const int64_t r = code == (CodeOp::Plus & 0xFF)    ? Somme(a, b)
                              : code == (CodeOp::Moins & 0xFF) ? Difference(a, b)
                                                               : Produit(a, b);
            res = Tvaleur::CreateValI64(r);
        } else {
            const double a = g.val_D();
            const double b = d.val_D();
            const double r = code == (CodeOp::Plus & 0xFF) ? a + b : code == (CodeOp::Moins & 0xFF) ? a - b : a * b;
            res = Tvaleur::CreateValD(r);
        }
        return true;
    case CodeOp::Divise & 0xFF:
        res = Tvaleur::CreateValD(g.val_D() / d.val_D());
        return true;
    case CodeOp::Div & 0xFF:
    case CodeOp::Mod & 0xFF: {
        const int64_t a = g.val_I();
        const int64_t b = d.val_I();
        if (b == 0)
            throw EDivisionParZero();
        // INT64_MIN / -1 does not fit in int64 and is undefined in C++, as is INT64_MIN % -1, so
        // both are refused before dividing.
        if (a == INT64_MIN && b == -1)
            throw EDebordementEntier();
        // C++ division truncates toward zero and its remainder has the sign
        // of the dividend, as the language wants.
        const int64_t r = code == (CodeOp::Div & 0xFF) ? a / b : a % b;
        res = entiers ? Tvaleur::CreateValI64(r) : Tvaleur::CreateValD(static_cast<double>(r));
        return true;
    }
    case CodeOp::Puissance & 0xFF:
        res = Tvaleur::CreateValD(PuissanceExpr(g.val_D(), d.val_D()));
        return true;
    default:
        return false;
    }
}

// Three-way comparison of texts by unsigned 16-bit code units; a text that
// starts another is the smaller.
int ComparerTextes(const QString &a, const QString &b)
{
    // No locale or case folding: "Z" sorts before "a", and "é" after both.
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = a[i].unicode();
        const char16_t y = b[i].unicode();
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

// Turns a three-way result into the truth of the comparison code; the default answers as
// SuperieurEgal.
bool SelonOrdre(int code, int c)
{
    switch (code) {
    case CodeOp::Egal & 0xFF:
        return c == 0;
    case CodeOp::Different & 0xFF:
        return c != 0;
    case CodeOp::Inferieur & 0xFF:
        return c < 0;
    case CodeOp::Superieur & 0xFF:
        return c > 0;
    case CodeOp::InferieurEgal & 0xFF:
        return c <= 0;
    default:
        return c >= 0;
    }
}

// Not-a-number compares unequal to everything, itself included.
bool SelonReels(int code, double a, double b)
{
    // Applied to the doubles themselves, because Ordre would return 0 for a NaN and so make it
    // equal to everything.
    switch (code) {
    case CodeOp::Egal & 0xFF:
        return a == b;
    case CodeOp::Different & 0xFF:
        return a != b;
    case CodeOp::Inferieur & 0xFF:
        return a < b;
    case CodeOp::Superieur & 0xFF:
        return a > b;
    case CodeOp::InferieurEgal & 0xFF:
        return a <= b;
    default:
        return a >= b;
    }
}

template <typename T> int Ordre(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// The order of tests matters: two integers compare exactly as int64, which doubles cannot do above
// 2^53; an integer against a real goes through doubles; then two booleans, false before true; then
// two texts. Any other pairing, such as a text against a number, is refused.
bool Comparaison(int code, const Tvaleur &g, const Tvaleur &d, Tvaleur &res)
{
    if (code < (CodeOp::Egal & 0xFF) || code > (CodeOp::SuperieurEgal & 0xFF))
        return false;
    bool r;
    if (g.valint() && d.valint())
        r = SelonOrdre(code, Ordre(g.val_I(), d.val_I()));
    else if (g.valnum() && d.valnum())
        r = SelonReels(code, g.val_D(), d.val_D());
    else if (g.valbool() && d.valbool())
        r = SelonOrdre(code, Ordre(g.val_B(), d.val_B()));
    else if (g.valstr() && d.valstr())
        r = SelonOrdre(code, ComparerTextes(g.val_S(), d.val_S()));
    else
        return false;
    res = Tvaleur::CreateValB(r);
    return true;
}

bool Booleen(int code, const Tvaleur &g, const Tvaleur &d, Tvaleur &res)
{
    if (!g.valbool() || !d.valbool())
        return false;
    const bool a = g.val_B();
    const bool b = d.val_B();
    switch (code) {
    case CodeOp::Ou & 0xFF:
        res = Tvaleur::CreateValB(a || b);
        return true;
    // True when exactly one operand is true.
    case CodeOp::Ouex & 0xFF:
        res = Tvaleur::CreateValB(a != b);
        return true;
    case CodeOp::Et & 0xFF:
        res = Tvaleur::CreateValB(a && b);
        return true;
    default:
        // NON between two operands means nothing sensible: it is refused.
        return false;
    }
}

// Works in place on the single operand. Unary Plus only checks that it is a number. Integer
// negation wraps, so the smallest int64 stays itself.
bool Unaire(uint16_t op, Tvaleur &v)
{
    switch (op) {
    case CodeOp::Non:
        if (!v.valbool())
            return false;
        v.val_B(!v.val_B());
        return true;
    case CodeOp::Plus:
        return v.valnum();
    case CodeOp::Moins:
        if (v.valint()) {
            v.val_I(Oppose(v.val_I()));
            return true;
        }
        if (v.valdbl()) {
            // Flips the sign bit: 0.0 becomes -0.0, NaN stays NaN.
            v.val_D(-v.val_D());
            return true;
        }
        return false;
    default:
        return false;
    }
}

// code selects the case in AppelerFonctionInterne; arite is the argument count ChercherFonction
// hands back with it.
struct EntreeFonction
{
    int code;
    int arite;
    const char *nom;
};

// Two names on one code are two names for the same function.
constexpr EntreeFonction TableFonctions[] = {
    {0, 0, "FALSE"},      {0, 0, "FAUX"},       {1, 0, "TRUE"},        {1, 0, "VRAI"},       {2, 0, "PI"},
    {3, 1, "SIN"},        {4, 1, "COS"},        {5, 1, "TAN"},         {6, 1, "ARCSIN"},     {7, 1, "ARCCOS"},
    {8, 1, "ARCTAN"},     {9, 1, "SINH"},       {10, 1, "COSH"},       {11, 1, "TANH"},      {12, 1, "ARCSINH"},
    {13, 1, "ARCCOSH"},   {14, 1, "ARCTANH"},   {15, 1, "LOG10"},      {16, 1, "LN"},        {17, 1, "EXP"},
    {18, 1, "DEG2RAD"},   {19, 2, "PUISS"},     {20, 1, "PUI2"},       {21, 1, "PUI3"},      {22, 1, "RAC2"},
    {23, 1, "RAC3"},      {24, 1, "ABS"},       {25, 2, "MIN"},        {26, 2, "MAX"},       {27, 1, "ARRONDIR"},
    {28, 1, "TRONQUER"},  {29, 0, "DEGENRAD"},  {30, 0, "RADENDEG"},   {31, 0, "GRADENRAD"}, {32, 0, "RADENGRAD"},
    {33, 0, "DEGENGRAD"}, {34, 0, "GRADENDEG"}, {35, 0, "NUMVERSION"}, {36, 1, "PAIR"},      {37, 3, "BVR"},
};

} // namespace

// A zero exponent gives 1 whatever the base; a zero base with a positive exponent gives 0. Whole
// exponents up to 2^31-1 in magnitude use repeated squaring, which bounds the loop and keeps the
// int64 cast in range: for x = -2, y = 3, r becomes -2 with n = 2, then base becomes 4 and n = 1,
// then r becomes -8. Other exponents need a non-negative base and use exp(y ln x).
double PuissanceExpr(double x, double y)
{
    if (y == 0.0)
        return 1.0;
    if (x == 0.0 && y > 0.0)
        return 0.0;
    if (std::trunc(y) == y && std::fabs(y) <= 2147483647.0) {
        // Repeated squaring keeps the sign of a negative base exact.
        auto n = static_cast<int64_t>(std::fabs(y));
        double base = x;
        double r = 1.0;
        while (n > 0) {
            while (n % 2 == 0) {
                n /= 2;
                base *= base;
            }
            --n;
            r *= base;
        }
        // A negative whole exponent inverts the positive power: 2 to the -2 gives 1/4.
        return y < 0.0 ? 1.0 / r : r;
    }
    if (x < 0.0)
        return std::numeric_limits<double>::quiet_NaN();
    return std::exp(y * std::log(x));
}

bool Toperateur::resultat(Tvaleur &ODr, const Tvaleur &OD1, const Tvaleur &OD2) const
{
    // A unary operator reads and writes ODr alone; OD1 and OD2 are not looked at.
    if (posUnaire)
        return Unaire(op, ODr);
    // The result is built apart, so ODr may be either operand.
    Tvaleur res;
    bool ok = false;
    // Masking with 240 keeps only the family; the helpers get the whole code and compare it with
    // CodeOp values cut to their low byte.
    switch (codeop() & 240) {
    case FamilleArith:
        ok = Arithmetique(codeop(), OD1, OD2, res);
        break;
    case FamilleComparaison:
        ok = Comparaison(codeop(), OD1, OD2, res);
        break;
    case FamilleBooleen:
        ok = Booleen(codeop(), OD1, OD2, res);
        break;
    case FamilleTexte:
        if (codeop() == (CodeOp::Concat & 0xFF) && OD1.valstr() && OD2.valstr()) {
            res = Tvaleur::CreateValS(OD1.val_S() + OD2.val_S());
            ok = true;
        }
        break;
    default:
        break;
    }
    // ODr changes only on success, so a refused operation leaves it as it was.
    if (ok)
        ODr = std::move(res);
    return ok;
}

// Linear search against the exact upper-case spelling, so the caller must upper-case first: "sin"
// finds nothing and yields an empty FonctionInterne.
FonctionInterne ChercherFonction(const QString &nomMajuscules)
{
    for (const auto &f : TableFonctions)
        if (nomMajuscules == QLatin1String(f.nom))
            return {f.code, f.arite};
    return {};
}

// True means res was set; false means the code is unknown or the argument types are refused.
// args.at throws std::out_of_range when a case reads more arguments than were given.
bool AppelerFonctionInterne(int code, const std::vector<Tvaleur> &args, Tvaleur &res)
{
    // Arguments called x, y, a, b are read as doubles: an integer converts, a
    // boolean gives 0 or 1, a text raises EErrAffectation.
    auto x = [&]() { return args.at(0).val_D(); };
    auto y = [&]() { return args.at(1).val_D(); };
    switch (code) {
    case 0:
        res = Tvaleur::CreateValB(false);
        return true;
    case 1:
        res = Tvaleur::CreateValB(true);
        return true;
    case 2:
        res = Tvaleur::CreateValD(Pi);
        return true;
    case 3:
        res = Tvaleur::CreateValD(std::sin(x()));
        return true;
    case 4:
        res = Tvaleur::CreateValD(std::cos(x()));
        return true;
    case 5:
        res = Tvaleur::CreateValD(std::tan(x()));
        return true;
    case 6:
        res = Tvaleur::CreateValD(std::asin(x()));
        return true;
    case 7:
        res = Tvaleur::CreateValD(std::acos(x()));
        return true;
    case 8:
        res = Tvaleur::CreateValD(std::atan(x()));
        return true;
    case 9:
        res = Tvaleur::CreateValD(std::sinh(x()));
        return true;
    case 10:
        res = Tvaleur::CreateValD(std::cosh(x()));
        return true;
    case 11:
        res = Tvaleur::CreateValD(std::tanh(x()));
        return true;
    case 12:
        res = Tvaleur::CreateValD(std::asinh(x()));
        return true;
    case 13:
        res = Tvaleur::CreateValD(std::acosh(x()));
        return true;
    case 14:
        res = Tvaleur::CreateValD(std::atanh(x()));
        return true;
    case 15:
        res = Tvaleur::CreateValD(std::log10(x()));
        return true;
    case 16:
        res = Tvaleur::CreateValD(std::log(x()));
        return true;
    case 17:
        res = Tvaleur::CreateValD(std::exp(x()));
        return true;
    case 18:
        res = Tvaleur::CreateValD((x() * Pi) / 180.0);
        return true;
    case 19: {
        // x() is read first because the order of evaluation of a call's arguments is unspecified
        // in C++; this way, if both arguments fail, the first one's error is raised.
        const double a = x();
        res = Tvaleur::CreateValD(PuissanceExpr(a, y()));
        return true;
    }
    case 20: {
        const double a = x();
        res = Tvaleur::CreateValD(a * a);
        return true;
    }
    case 21:
        res = Tvaleur::CreateValD(PuissanceExpr(x(), 3.0));
        return true;
    case 22:
        res = Tvaleur::CreateValD(std::sqrt(x()));
        return true;
    case 23:
        res = Tvaleur::CreateValD(PuissanceExpr(x(), 0.3333333333333333));
        return true;
    case 24: {
        // Integers keep their type, their absolute value cut to 32 bits; reals go through fabs,
        // which also turns -0.0 into 0.0.
        const Tvaleur &a = args.at(0);
        if (a.valint()) {
            const int64_t i = a.val_I();
            res = Tvaleur::CreateValI64(Bas32(i < 0 ? Oppose(i) : i));
        } else {
            res = Tvaleur::CreateValD(std::fabs(a.val_D()));
        }
        return true;
    }
    case 25:
    case 26: {
        const Tvaleur &g = args.at(0);
        const Tvaleur &d = args.at(1);
        // Two integers stay integers, cut to 32 bits. Otherwise doubles are used, where MIN(1,
        // NaN) and MAX(1, NaN) give NaN, but MIN(NaN, 1) and MAX(NaN, 1) give 1.
        if (g.valint() && d.valint()) {
            const int64_t a = g.val_I();
            const int64_t b = d.val_I();
            res = Tvaleur::CreateValI64(Bas32(code == 25 ? std::min(a, b) : std::max(a, b)));
        } else {
            // Written as comparisons, so a NaN is kept or dropped by its place.
            const double a = g.val_D();
            const double b = d.val_D();
            res = Tvaleur::CreateValD(code == 25 ? (a < b ? a : b) : (b < a ? a : b));
        }
        return true;
    }
    case 27:
        // Half to even, then cut to 32 bits: 2.5 gives 2 and 3.5 gives 4.
        res = Tvaleur::CreateValI64(Bas32(ReelVersEntier64(ArrondiPair(x()))));
        return true;
    case 28:
        res = Tvaleur::CreateValI64(Bas32(ReelVersEntier64(std::trunc(x()))));
        return true;
    case 29:
        res = Tvaleur::CreateValD(0.017453292519943295);
        return true;
    case 30:
        res = Tvaleur::CreateValD(57.29577951308232);
        return true;
    case 31:
        res = Tvaleur::CreateValD(0.015707963267948967);
        return true;
    case 32:
        res = Tvaleur::CreateValD(63.66197723675813);
        return true;
    case 33:
        res = Tvaleur::CreateValD(1.1111111111111112);
        return true;
    case 34:
        res = Tvaleur::CreateValD(0.9);
        return true;
    case 35:
        res = Tvaleur::CreateValI(0);
        return true;
    case 36:
        // Only integers qualify. The low bit tests parity in two's complement, so -3 is odd and -4
        // even.
        if (!args.at(0).valint())
            return false;
        res = Tvaleur::CreateValB((args[0].val_I() & 1) == 0);
        return true;
    case 37: {
        // Every argument must be an integer. The result is a·65536 + b·256 + c cut to 32 bits: 1,
        // 2, 3 give 66051.
        for (const auto &a : args)
            if (!a.valint())
                return false;
        const int64_t r =
            Somme(Somme(Produit(args.at(0).val_I(), 65536), Produit(args.at(1).val_I(), 256)), args.at(2).val_I());
        res = Tvaleur::CreateValI64(Bas32(r));
        return true;
    }
    default:
        return false;
    }
}
