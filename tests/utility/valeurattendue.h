#pragma once
// Expected results of expressions, for the tables of the evaluator tests:
// a kind and a value, or "invalid", or an exception's message.
#include "utility/exception.h"
#include "utility/expression.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

struct Attendu
{
    enum Genre
    {
        Valeur,
        Invalide,
        Erreur
    } genre = Valeur;
    TTypeValeur type = typna;
    int64_t i = 0;
    double d = 0;
    bool b = false;
    QString s; // the text, or the exception's message
};

inline Attendu I(int64_t v)
{
    return {Attendu::Valeur, typint, v, 0, false, {}};
}
inline Attendu D(double v)
{
    return {Attendu::Valeur, typdbl, 0, v, false, {}};
}
inline Attendu B(bool v)
{
    return {Attendu::Valeur, typbool, 0, 0, v, {}};
}
inline Attendu S(const QString &v)
{
    return {Attendu::Valeur, typstr, 0, 0, false, v};
}
inline Attendu Invalide()
{
    return {Attendu::Invalide, typna, 0, 0, false, {}};
}
inline Attendu Erreur(const QString &message)
{
    return {Attendu::Erreur, typna, 0, 0, false, message};
}

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// Exact comparison: same bits for doubles, so -0.0 and NaN are checked too.
inline void VerifierValeur(const Tvaleur &v, const Attendu &a)
{
    ASSERT_EQ(int(v.TypeVal()), int(a.type));
    switch (a.type) {
    case typint:
        EXPECT_EQ(v.val_I(), a.i);
        break;
    case typdbl:
        if (std::isnan(a.d))
            EXPECT_TRUE(std::isnan(v.val_D())) << v.val_D();
        else {
            EXPECT_EQ(v.val_D(), a.d);
            EXPECT_EQ(std::signbit(v.val_D()), std::signbit(a.d));
        }
        break;
    case typbool:
        EXPECT_EQ(v.val_B(), a.b);
        break;
    case typstr:
        EXPECT_EQ(v.val_S(), a.s);
        break;
    default:
        break;
    }
}

// Evaluates the whole text and checks the outcome; a failure or an exception
// must leave the result holder untouched.
inline void VerifierExpression(const QString &expr, const Attendu &a)
{
    SCOPED_TRACE(expr.toStdString());
    Tvaleur res = Tvaleur::CreateVal("témoin");
    QString message;
    bool ok = false;
    try {
        ok = EvaluerExpr(res, expr);
    } catch (const Exception &e) {
        message = e.Message();
    }
    switch (a.genre) {
    case Attendu::Valeur:
        ASSERT_TRUE(message.isEmpty()) << message.toStdString();
        ASSERT_TRUE(ok);
        VerifierValeur(res, a);
        return;
    case Attendu::Invalide:
        EXPECT_TRUE(message.isEmpty()) << message.toStdString();
        EXPECT_FALSE(ok);
        break;
    case Attendu::Erreur:
        EXPECT_EQ(message, a.s);
        break;
    }
    EXPECT_EQ(res.val_S(), QStringLiteral("témoin"));
}
