/*
 * Tests the expression evaluator through EvaluerExprPos, which reads from a 1-based position and
 * moves it, and EvaluerExpr, which must take the whole text. Most tests are tables of texts with
 * expected outcomes handed to VerifierExpression. The Lire helper captures the end position, and
 * host callbacks supply variables and functions. Further tests check the ErreurValeur text,
 * bounded nesting depth, and a seeded random run whose every outcome must be a value, a refusal or
 * an Exception.
 */
#include "utility/expression.h"

#include "utility/operateurs.h"
#include "utility/valeurattendue.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <cmath>
#include <random>

namespace {

// One table row: the text to evaluate and the expected outcome, built in the tables with I, D, B,
// S or Invalide.
struct Cas
{
    QString expr;
    Attendu attendu;
};

// Checks the rows in order; an empty table checks nothing.
void VerifierTable(const std::vector<Cas> &table)
{
    for (const auto &c : table)
        VerifierExpression(c.expr, c.attendu);
}

// Evaluates from a position and reports the result and the position after.
struct Lecture
{
    bool ok = false;
    // Starts as the position given to Lire and holds whatever EvaluerExprPos leaves there, since
    // it is passed by reference.
    int pos = 0;
    Tvaleur res;
};

// By default reading starts at the first character (position 1), with no host callbacks and with
// spaces not significant.
Lecture Lire(const QString &expr, int pos = 1, const TLireVariable &lire = nullptr,
             const TAppelerFonction &appeler = nullptr, bool espacesSignificatifs = false)
{
    Lecture l;
    l.pos = pos;
    l.ok = EvaluerExprPos(l.res, expr, l.pos, lire, appeler, espacesSignificatifs);
    return l;
}

// Concatenates n copies of s; n of zero or less gives an empty text. Used below to build deep
// nestings.
QString Repeter(const QString &s, int n)
{
    QString r;
    for (int k = 0; k < n; ++k)
        r += s;
    return r;
}

} // namespace

// ^ gives a double even on integers, while +, * and DIV on integers stay integers; "--3" and "NON
// NON VRAI" show that a unary operator cannot directly follow another.
TEST(Expression, Priorites)
{
    VerifierTable({
        {"2+3*4", I(14)},
        {"(2+3)*4", I(20)},
        {"2^3^2", D(64)}, // left to right
        {"-2^2", D(4)},   // the unary minus binds to its operand first
        {"2*-3", I(-6)},
        {"2^-2", D(0.25)},
        {"10-4-3", I(3)},
        {"2*3^2", D(18)},
        {"100/10/5", D(2)},
        {"7 DIV 2 * 2", I(6)},
        {"1<2 ET 3<4", Invalide()}, // ((1<2) ET 3)<4
        {"(1<2) ET (3<4)", B(true)},
        {"1+1=2", B(true)},
        {"'a'&'b'='ab'", B(true)},
        {"--3", Invalide()},
        {"NON NON VRAI", Invalide()},
        {"- 3", I(-3)},
    });
}

// 2147483647 is the largest integer literal; one more is refused rather than widened, unless
// written with ".0". 1E-400 underflows to 0, while 1E400 and 1.8E308 are refused; 0.00001E309 is
// accepted because its value, 1e304, is finite.
TEST(Expression, Nombres)
{
    VerifierTable({
        {".5", D(0.5)},
        {"1e3", D(1000)},
        {"1E-3", D(0.001)},
        {"1E+2", D(100)},
        {"2.", D(2)},
        {"007", I(7)},
        {"2147483647", I(2147483647)},
        {"2147483648", Invalide()},
        {"2147483648.0", D(2147483648.0)},
        {"3000000000", Invalide()},
        {"-2147483648", Invalide()}, // the literal is read before its sign
        {"1.2.3", Invalide()},
        {"1E", Invalide()},
        {"1E400", Invalide()},
        {"1E-400", D(0)},
        {"1.8E308", Invalide()},
        {"0.00001E309", D(1e304)},
        {"0E999", D(0)},
        {"2ET3", Invalide()}, // the number part is 2E
        {"2DIV3", I(0)},
        {"2 ETAT", Invalide()}, // ETAT is no operator: the expression ends before the text does
        {"$10", Invalide()},
        {"0x10", Invalide()}, // 0, then a text that is no operator
    });
}

// A quote inside a text is doubled, so "''''" is the one-character text "'". An unclosed quote
// makes the text invalid.
TEST(Expression, TextesLitteraux)
{
    VerifierTable({
        {"'l''été'", S("l'été")},
        {"'abc", Invalide()},
        {"'a'&'b'", S("ab")},
        {"''", S("")},
        {"''''", S("'")},
        {"'x' & ''", S("x")},
        {"'Ab'", S("Ab")}, // the case of a text is kept
    });
}

// Names ignore case. Spaces are allowed inside the parentheses but not between a name and "(". SIN
// takes exactly one argument and PI takes no parentheses. MAX(MIN(1, 2), ABS(-3)) is MAX(1, 3), an
// integer 3.
TEST(Expression, NomsEtFonctions)
{
    VerifierTable({
        {"sin(0)", D(0)},
        {"Sin( 0 )", D(0)},
        {"SIN (0)", Invalide()},
        {"SIN(0,1)", Invalide()},
        {"SIN()", Invalide()},
        {"SIN(", Invalide()},
        {"SIN(0", Invalide()},
        {"SIN", Invalide()},
        {"PI", D(3.141592653589793)},
        {"pi()", Invalide()},
        {"PI*2", D(2 * 3.141592653589793)},
        {"INCONNU", Invalide()},
        {"?PI", Invalide()},
        {"%X", Invalide()},
        {"X[1]", Invalide()},
        {"MAX(MIN(1, 2), ABS(-3))", I(3)},
        {"vrai ET faux", B(false)},
    });
}

// Empty or blank text, a missing operand, an unbalanced parenthesis and a stray character are all
// refusals, not errors.
TEST(Expression, ManquesEtParentheses)
{
    VerifierTable({
        {"", Invalide()},
        {"   ", Invalide()},
        {"2+", Invalide()},
        {"(", Invalide()},
        {")", Invalide()},
        {"(1", Invalide()},
        {"(1 2)", Invalide()},
        {"1+2)", Invalide()}, // the whole text must be the expression
        {"2 3", Invalide()},
        {"((((1))))", I(1)},
        {"()", Invalide()},
        {"*2", Invalide()},
        {"é", Invalide()},
    });
}

TEST(Expression, PositionsEtEspaces)
{
    Lecture l = Lire(QStringLiteral("  (1 + 2) * 3  "));
    ASSERT_TRUE(l.ok);
    EXPECT_EQ(l.res.val_I(), 9);
    // The text has 15 characters, so 16 is one past its end: trailing spaces are consumed.
    EXPECT_EQ(l.pos, 16); // past the last space

    l = Lire(QStringLiteral("1 2"));
    ASSERT_TRUE(l.ok);
    EXPECT_EQ(l.res.val_I(), 1);
    // EvaluerExprPos succeeds on a front part: it reads "1" and its space, then stops on "2" at
    // position 3.
    EXPECT_EQ(l.pos, 3);

    // A TAB is an ordinary character: it ends the expression.
    l = Lire(QStringLiteral("1\t+2"));
    ASSERT_TRUE(l.ok);
    EXPECT_EQ(l.res.val_I(), 1);
    EXPECT_EQ(l.pos, 2);

    // From the middle of a longer text.
    l = Lire(QStringLiteral("x = 2*3; y"), 4);
    ASSERT_TRUE(l.ok);
    EXPECT_EQ(l.res.val_I(), 6);
    // From position 4 (the space before 2) it reads " 2*3" and stops on ";" at position 8.
    EXPECT_EQ(l.pos, 8);

    // A failure leaves the position at the first non-space character.
    l = Lire(QStringLiteral("a   2+"), 2);
    EXPECT_FALSE(l.ok);
    // From position 2 the spaces at 2 to 4 are skipped, so the failed "2+" leaves the position on
    // "2" at 5.
    EXPECT_EQ(l.pos, 5);
    EXPECT_TRUE(l.res.valna());

    // Position 0 is outside the 1-based range; a position past the end fails and stays as given.
    l = Lire(QStringLiteral("1"), 0);
    EXPECT_FALSE(l.ok);
    l = Lire(QStringLiteral("1"), 5);
    EXPECT_FALSE(l.ok);
    EXPECT_EQ(l.pos, 5);
}

// With significant spaces, leading spaces and the space after an operand are still consumed, but a
// space may not sit between operand and operator.
TEST(Expression, EspacesSignificatifs)
{
    Lecture l = Lire(QStringLiteral("  1 +2"), 1, nullptr, nullptr, true);
    ASSERT_TRUE(l.ok);
    EXPECT_EQ(l.res.val_I(), 1);
    EXPECT_EQ(l.pos, 5);

    // Spaces inside parentheses stay allowed. SIN(0)+3 gives the double 3.0, and reading stops on
    // "n" at position 20.
    l = Lire(QStringLiteral("SIN( 0 )+( 1 + 2 ) next"), 1, nullptr, nullptr, true);
    ASSERT_TRUE(l.ok);
    EXPECT_EQ(l.res.val_D(), 3.0);
    EXPECT_EQ(l.pos, 20);

    // A space after an operator fails the read, and the position stays at 1.
    l = Lire(QStringLiteral("1+ 2"), 1, nullptr, nullptr, true);
    EXPECT_FALSE(l.ok);
    EXPECT_EQ(l.pos, 1);
}

// A thrown error, unlike a refusal, leaves res untouched. The position goes back to the first
// non-space character: from 3 the spaces at 3 and 4 are skipped, giving 5.
TEST(Expression, UneErreurLevéeRemetLaPosition)
{
    Tvaleur res = Tvaleur::CreateVal(42);
    int pos = 3;
    EXPECT_THROW(EvaluerExprPos(res, QStringLiteral("xx  1 + (5 DIV 0)"), pos), EDivisionParZero);
    EXPECT_EQ(pos, 5);
    EXPECT_EQ(res.val_I(), 42);
}

// A failing val_S sets the ErreurValeur text, and a successful evaluation empties it again.
TEST(Expression, LeTexteDErreurEstVideAuDebut)
{
    Tvaleur v = Tvaleur::CreateVal(true);
    EXPECT_THROW(v.val_S(), EErrAffectation);
    EXPECT_FALSE(ErreurValeur().isEmpty());
    Tvaleur res;
    EXPECT_TRUE(EvaluerExpr(res, QStringLiteral("1")));
    EXPECT_TRUE(ErreurValeur().isEmpty());
}

TEST(Expression, LeTexteEntierOuRien)
{
    // What follows the expression once made a field take only its front part:
    // "2,5" typed the French way gave 2.
    const struct
    {
        const char *texte;
        bool ok;
        double valeur;
    } cas[] = {
        {"2,5", false, 0},    {"2 3", false, 0},  {"1+2)", false, 0},   {"3 x", false, 0},
        {" 1 + 2 ", true, 3}, {"2.5", true, 2.5}, {"(1+2)*3", true, 9},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.texte);
        Tvaleur res = Tvaleur::CreateVal(-1.0);
        EXPECT_EQ(EvaluerExpr(res, QString::fromLatin1(c.texte)), c.ok);
        // A refused text leaves res at its earlier -1.0.
        EXPECT_EQ(res.val_D(), c.ok ? c.valeur : -1.0);
    }
}

// Names reach the host upper-cased ("t" asks for "T", "%#n" for "%#N"). demandes records each
// variable asked for, and each call as its name plus argument count.
TEST(Expression, VariablesEtFonctionsDeLHote)
{
    QStringList demandes;
    const TLireVariable lire = [&](const QString &nom) -> std::optional<Tvaleur> {
        demandes << nom;
        if (nom == QLatin1String("T")) {
            // A one-dimensional table of three doubles, indexed from 1.
            Tvaleur t = Tvaleur::CreateTbl(typdbl, 1, {3, 1, 1});
            t.SetVal_D(1.5, 1);
            t.SetVal_D(2.5, 2);
            t.SetVal_D(3.5, 3);
            return t;
        }
        if (nom == QLatin1String("%#N") || nom == QLatin1String("X_1"))
            return Tvaleur::CreateVal(10);
        return std::nullopt;
    };
    const TAppelerFonction appeler = [&](const QString &nom, const TValArray &args) -> std::optional<Tvaleur> {
        demandes << nom + QString::number(args.size());
        if (nom == QLatin1String("SOMME")) {
            int64_t s = 0;
            for (const auto &a : args)
                s += a.val_I();
            return Tvaleur::CreateValI64(s);
        }
        if (nom == QLatin1String("SIN"))
            return Tvaleur::CreateVal("hôte");
        return std::nullopt;
    };

    Lecture l = Lire(QStringLiteral("t[2]*2"), 1, lire, appeler);
    ASSERT_TRUE(l.ok);
    EXPECT_EQ(l.res.val_D(), 5.0);
    // The index 1+2.9 = 3.9 truncates to 3, giving 3.5; eltactif0 reports it zero-based as 2.
    l = Lire(QStringLiteral("T[1+2.9]"), 1, lire, appeler); // an index is truncated
    ASSERT_TRUE(l.ok);
    EXPECT_EQ(l.res.val_D(), 3.5);
    EXPECT_EQ(l.res.eltactif0(), 2);
    // 10 + 10 + SOMME(1,2,3)=6 + 0: "Somme" without parentheses calls the host with no arguments
    // (recorded as "SOMME0"), and the sum is 26.
    l = Lire(QStringLiteral("%#n + x_1 + somme(1, 2, 3) + Somme"), 1, lire, appeler);
    ASSERT_TRUE(l.ok);
    EXPECT_EQ(l.res.val_I(), 26);
    // "?" always asks the host, even for a built-in name; without it the
    // built-in wins.
    l = Lire(QStringLiteral("?sin(1)"), 1, lire, appeler);
    ASSERT_TRUE(l.ok);
    EXPECT_EQ(l.res.val_S(), QStringLiteral("hôte"));
    l = Lire(QStringLiteral("sin(0)"), 1, lire, appeler);
    ASSERT_TRUE(l.ok);
    // Without "?" the built-in SIN answers with a double, not the host's text.
    EXPECT_TRUE(l.res.valdbl());

    EXPECT_FALSE(Lire(QStringLiteral("INCONNU"), 1, lire, appeler).ok);
    EXPECT_FALSE(Lire(QStringLiteral("T[]"), 1, lire, appeler).ok);
    EXPECT_FALSE(Lire(QStringLiteral("T[1,1,1,1]"), 1, lire, appeler).ok);
    EXPECT_FALSE(Lire(QStringLiteral("T[1"), 1, lire, appeler).ok);

    // Returns the EErrIndice message, or an empty text if nothing is thrown; any other exception
    // propagates.
    const auto messageIndice = [&](const QString &expr) {
        try {
            Lire(expr, 1, lire, appeler);
        } catch (const EErrIndice &e) {
            return e.Message();
        }
        return QString();
    };
    // A table used without an index counts as a wrong number of indices.
    EXPECT_EQ(messageIndice(QStringLiteral("T*2")),
              QStringLiteral("valeur scalaire ou nombre d'indices incorrect sur valeur tableau"));
    EXPECT_EQ(messageIndice(QStringLiteral("T[4]")), QStringLiteral("dépassement d'indice sur valeur tableau"));
    // Indices start at 1, and a huge index such as 1E30 is reported as out of range.
    EXPECT_EQ(messageIndice(QStringLiteral("T[0]")), QStringLiteral("dépassement d'indice sur valeur tableau"));
    EXPECT_EQ(messageIndice(QStringLiteral("T[1E30]")), QStringLiteral("dépassement d'indice sur valeur tableau"));
    EXPECT_EQ(messageIndice(QStringLiteral("T[1, 1]")),
              QStringLiteral("valeur scalaire ou nombre d'indices incorrect sur valeur tableau"));
    // A text index fails as an assignment error, not an index error.
    EXPECT_THROW(Lire(QStringLiteral("T['a']"), 1, lire, appeler), EErrAffectation);
    EXPECT_TRUE(demandes.contains(QStringLiteral("SOMME3")));
    EXPECT_TRUE(demandes.contains(QStringLiteral("SOMME0")));
}

TEST(Expression, ImbricationBornee)
{
    const auto imbriquer = [](const QString &ouvrir, const QString &fermer, int n) {
        return Repeter(ouvrir, n) + QStringLiteral("1") + Repeter(fermer, n);
    };
    // A few hundred levels are plenty for hand-typed expressions.
    VerifierExpression(imbriquer(QStringLiteral("("), QStringLiteral(")"), 200), I(1));
    // 200 minus signs cancel in pairs, so the result is 1.
    VerifierExpression(imbriquer(QStringLiteral("-("), QStringLiteral(")"), 200), I(1));
    VerifierExpression(imbriquer(QStringLiteral("ABS(2*"), QStringLiteral(")"), 200), I(0));
    // Deeper is invalid, never a stack overflow.
    VerifierExpression(imbriquer(QStringLiteral("("), QStringLiteral(")"), 1000), Invalide());
    // The depth limit lies between 200 and 1000 levels, and texts far deeper must be refused too.
    VerifierExpression(imbriquer(QStringLiteral("("), QStringLiteral(")"), 200000), Invalide());
    VerifierExpression(imbriquer(QStringLiteral("SIN("), QStringLiteral(")"), 100000), Invalide());
    VerifierExpression(Repeter(QStringLiteral("(1+"), 100000), Invalide());
    // Long but flat expressions are fine.
    VerifierExpression(QStringLiteral("0") + Repeter(QStringLiteral("+1"), 100000), I(100000));
    // Each 2^1 is the double 2, so the product is 2^1000, still below the largest double.
    VerifierExpression(QStringLiteral("1") + Repeter(QStringLiteral("*2^1"), 1000), D(std::ldexp(1.0, 1000)));
}

TEST(Expression, ExpressionsAleatoiresSansPlantage)
{
    // Pieces of the language and of its faults, put together at random: the
    // evaluator must always come back, with a value, a refusal or one of its
    // own errors.
    const QStringList morceaux = {
        "0",         "1",         "2",      "7",     "2147483647", "3000000000",
        ".5",        "1E3",       "1e-400", "1E400", "1.2.3",      "+",
        "-",         "*",         "/",      "^",     "&",          "DIV",
        "MOD",       "ET",        "OU",     "OUEX",  "NON",        "=",
        "<>",        "<",         ">=",     "=<",    "(",          ")",
        "(",         ")",         ",",      " ",     " ",          "\t",
        "'",         "'a'",       "''",     "VRAI",  "FAUX",       "PI",
        "SIN(",      "MAX(",      "MIN(",   "ABS(",  "BVR(",       "PAIR(",
        "ARRONDIR(", "TRONQUER(", "?",      "%",     "_x",         "X[",
        "]",         "é",         "0/0",    "1/0",   "E",          "2147483647*2147483647*2147483647",
        "-(",        "PUISS(",
    };
    // The fixed seed makes every run build the same 20000 texts of 1 to 40 pieces each.
    std::mt19937 alea(20261213);
    std::uniform_int_distribution<int> choixMorceau(0, static_cast<int>(morceaux.size()) - 1);
    std::uniform_int_distribution<int> longueur(1, 40);
    int valides = 0;
    int erreurs = 0;
    for (int essai = 0; essai < 20000; ++essai) {
        QString expr;
        const int n = longueur(alea);
        for (int k = 0; k < n; ++k)
            expr += morceaux[choixMorceau(alea)];
        Tvaleur res;
        int pos = 1;
        try {
            if (EvaluerExprPos(res, expr, pos)) {
                ++valides;
                // A success consumes at least one character and stops no further than one past the
                // end.
                ASSERT_GE(pos, 2) << expr.toStdString();
                ASSERT_LE(pos, expr.size() + 1) << expr.toStdString();
                ASSERT_FALSE(res.valna()) << expr.toStdString();
                // A value produced by a success must format without throwing.
                res.formattxt();
            } else {
                ASSERT_TRUE(res.valna()) << expr.toStdString();
            }
        } catch (const Exception &) {
            ++erreurs;
            ASSERT_TRUE(res.valna()) << expr.toStdString();
        }
    }
    // The pieces are chosen so that every outcome happens.
    EXPECT_GT(valides, 100);
    EXPECT_GT(erreurs, 0);
}
