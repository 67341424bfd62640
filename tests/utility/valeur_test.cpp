#include "utility/valeur.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

const QString MsgNbIndices = QStringLiteral("valeur scalaire ou nombre d'indices incorrect sur valeur tableau");
const QString MsgDepassement = QStringLiteral("dépassement d'indice sur valeur tableau");

template <typename F> QString MessageIndice(F f)
{
    try {
        f();
    } catch (const EErrIndice &e) {
        return e.Message();
    }
    return QString();
}

// A 2 x 3 integer array whose elements hold 1 to 6 in position order.
Tvaleur Tableau2x3()
{
    Tvaleur t = Tvaleur::CreateTbl(typint, 2, {2, 3, 1});
    for (int k = 0; k < 6; ++k) {
        if (k > 0)
            t.SelectSuivant();
        t.val_I(k + 1);
    }
    return t;
}

} // namespace

TEST(Tvaleur, EntierLuDansChaqueGenre)
{
    Tvaleur v = Tvaleur::CreateVal(7);
    EXPECT_TRUE(v.valint());
    EXPECT_EQ(v.val_I(), 7);
    EXPECT_EQ(v.val_D(), 7.0);
    EXPECT_TRUE(v.val_B());
    EXPECT_THROW(v.val_S(), EErrAffectation);
    // A failed write stores nothing and keeps the kind.
    EXPECT_THROW(v.val_D(2.5), EErrAffectation);
    EXPECT_TRUE(v.valint());
    EXPECT_EQ(v.val_I(), 7);
    EXPECT_THROW(v.val_B(true), EErrAffectation);
    EXPECT_THROW(v.val_S(QStringLiteral("x")), EErrAffectation);
}

TEST(Tvaleur, ReelEcritParEntier)
{
    Tvaleur d = Tvaleur::CreateVal(1.5);
    d.val_I(5);
    EXPECT_TRUE(d.valdbl());
    EXPECT_EQ(d.val_D(), 5.0);
}

TEST(Tvaleur, ReelVersEntierSansComportementIndefini)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct
    {
        double d;
        int64_t i;
    } cas[] = {
        {-2.7, -2},
        {2.7, 2},
        {-0.0, 0},
        {nan, INT64_MIN},
        {inf, INT64_MIN},
        {-inf, INT64_MIN},
        {9223372036854775808.0, INT64_MIN}, // 2^63, first double beyond the range
        {-9223372036854775808.0, INT64_MIN},
        {9223372036854774784.0, 9223372036854774784}, // the last double below 2^63
        {1e300, INT64_MIN},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.d);
        EXPECT_EQ(Tvaleur::CreateVal(c.d).val_I(), c.i);
    }
    EXPECT_TRUE(Tvaleur::CreateVal(nan).val_B());
    EXPECT_FALSE(Tvaleur::CreateVal(0.0).val_B());
}

TEST(Tvaleur, IndefiniPrendLeGenreDeSaPremiereEcriture)
{
    Tvaleur v;
    EXPECT_TRUE(v.valna());
    EXPECT_EQ(v.NbElts(1), 0);
    EXPECT_THROW(v.val_I(), EErrAffectation);
    v.val_B(true);
    EXPECT_TRUE(v.valbool());
    EXPECT_FALSE(v.valtableau());
    EXPECT_EQ(v.NbElts(1), 1);
    EXPECT_EQ(v.val_I(), 1);
    EXPECT_THROW(v.val_I(3), EErrAffectation);

    Tvaleur w;
    w.val_D(0.5);
    EXPECT_TRUE(w.valdbl());
    Tvaleur x;
    x.val_I(-4);
    EXPECT_TRUE(x.valint());
    EXPECT_THROW(x.val_D(1.0), EErrAffectation);
}

TEST(Tvaleur, TexteConstant)
{
    Tvaleur v = Tvaleur::CreateTyp(typconststr);
    v.val_S(QStringLiteral("été"));
    EXPECT_EQ(v.val_S(), QStringLiteral("été"));
    EXPECT_TRUE(v.valstr());
    EXPECT_FALSE(v.valint());
    EXPECT_THROW(v.val_D(), EErrAffectation);
    EXPECT_EQ(Tvaleur::CreateVal("abc").val_S(), QStringLiteral("abc"));
}

TEST(Tvaleur, ErreurRetenueEtEffacee)
{
    EffacerErreurValeur();
    Tvaleur v = Tvaleur::CreateVal(true);
    EXPECT_THROW(v.val_S(), EErrAffectation);
    EXPECT_EQ(ErreurValeur(),
              QStringLiteral("erreur d'affectation : impossible d'affecter la valeur à cette variable"));
    EffacerErreurValeur();
    EXPECT_TRUE(ErreurValeur().isEmpty());
    Tvaleur t = Tableau2x3();
    EXPECT_THROW(t.Select(1, {1, 1, 1}, true), EErrIndice);
    EXPECT_EQ(ErreurValeur(), QStringLiteral("erreur d'indiçage : ") + MsgNbIndices);
}

TEST(Tvaleur, TableauRenduDernierIndiceLePlusRapide)
{
    Tvaleur t = Tableau2x3();
    EXPECT_TRUE(t.valtableau());
    EXPECT_EQ(t.NbDimTbl(), 2);
    EXPECT_EQ(t.nbeltsdata(), 6);
    EXPECT_EQ(t.sizdata(), 48);
    EXPECT_EQ(t.formattxt(), QStringLiteral("1,3,5,2,4,6"));
    EXPECT_TRUE(t.FinDuTableau());
    EXPECT_EQ(t.GetVal_I(2, 3), 6);
    EXPECT_EQ(t.GetVal_I(0, 0, 0), 1);
    EXPECT_EQ(t.GetVal_I(2, 0, 3), 2); // indices after a 0 count as 1
    EXPECT_EQ(t.GetVal_D(1, 2), 3.0);
}

TEST(Tvaleur, SelectionHorsLimites)
{
    Tvaleur t = Tableau2x3();
    t.Select(2, {2, 2, 1}, true);
    EXPECT_EQ(MessageIndice([&] { t.Select(2, {2, 4, 1}, true); }), MsgDepassement);
    EXPECT_EQ(MessageIndice([&] { t.Select(1, {1, 1, 1}, true); }), MsgNbIndices);
    // Indices below 1 never reach outside the storage.
    EXPECT_EQ(MessageIndice([&] { t.Select(2, {0, 1, 1}, true); }), MsgDepassement);
    EXPECT_EQ(MessageIndice([&] { t.Select(2, {1, -5, 1}, true); }), MsgDepassement);
    EXPECT_EQ(MessageIndice([&] { t.Select(2, {1, 1, 2}, true); }), MsgDepassement);
    // A failed selection leaves the previous element active.
    EXPECT_EQ(t.val_I(), 4);
    EXPECT_EQ(MessageIndice([&] { t.SetVal_I(9, 3); }), MsgDepassement);
    EXPECT_EQ(t.formattxt(), QStringLiteral("1,3,5,2,4,6"));
    EXPECT_EQ(MessageIndice([&] { t.SelectSuivant(); }), QStringLiteral("accès au-delà des limites du tableau"));
    EXPECT_EQ(MessageIndice([&] { Tvaleur::CreateTbl(typdbl, 1, {0, 1, 1}); }), MsgDepassement);
    EXPECT_EQ(MessageIndice([&] { Tvaleur::CreateTbl(typdbl, 3, {100000, 100000, 100000}); }), MsgDepassement);
    EXPECT_EQ(MessageIndice([&] { Tvaleur::CreateTbl(typdbl, 4, {1, 1, 1}); }), MsgNbIndices);
    Tvaleur s = Tvaleur::CreateVal(1.0);
    EXPECT_EQ(MessageIndice([&] { s.Select(0, {2, 1, 1}, true); }), MsgDepassement);
    s.Select(0, {1, 1, 1}, true);
}

TEST(Tvaleur, CopieProfonde)
{
    Tvaleur source = Tvaleur::CreateVal(QStringLiteral("abc"));
    Tvaleur cible = Tvaleur::CreateVal(3);
    cible.Assign(source);
    EXPECT_TRUE(cible.valstr());
    source.val_S(QStringLiteral("xyz"));
    EXPECT_EQ(cible.val_S(), QStringLiteral("abc"));

    Tvaleur t = Tableau2x3();
    t.Select(2, {1, 2, 1}, true);
    Tvaleur u = Tvaleur::CreateFrom(t);
    EXPECT_TRUE(u.SameSize(t));
    EXPECT_EQ(u.eltactif0(), 2);
    t.val_I(100);
    EXPECT_EQ(u.val_I(), 3);

    cible.Assign(Tvaleur());
    EXPECT_TRUE(cible.valna());
    EXPECT_EQ(cible.nbeltsdata(), 0);
}

TEST(Tvaleur, TailleEtRemiseAZero)
{
    Tvaleur t = Tableau2x3();
    t.SetSize(1, {4, 1, 1});
    EXPECT_TRUE(t.valint());
    EXPECT_EQ(t.NbDimTbl(), 1);
    EXPECT_EQ(t.NbElts(1), 4);
    EXPECT_EQ(t.NbElts(2), 1);
    EXPECT_EQ(t.NbElts(4), 0);
    EXPECT_EQ(t.formattxt(), QStringLiteral("0,0,0,0"));
    EXPECT_FALSE(t.SameSize(Tableau2x3()));
    Tvaleur b = Tvaleur::CreateTbl(typbool, 1, {2, 1, 1});
    EXPECT_EQ(b.sizdataE(), 1);
    b.SetVal_B(true, 2);
    EXPECT_EQ(b.formattxt(), QStringLiteral("FALSE,TRUE"));
}

TEST(Tvaleur, AffecterScalaire)
{
    Tvaleur i = Tvaleur::CreateTyp(typint);
    i.AffecterScalaire(Tvaleur::CreateVal(-2.7));
    EXPECT_EQ(i.val_I(), -2);
    Tvaleur d = Tvaleur::CreateTyp(typdbl);
    d.AffecterScalaire(Tvaleur::CreateVal(true));
    EXPECT_EQ(d.val_D(), 1.0);
    Tvaleur s = Tvaleur::CreateTyp(typstr);
    EXPECT_THROW(s.AffecterScalaire(Tvaleur::CreateVal(1)), EErrAffectation);
    Tvaleur c = Tvaleur::CreateTyp(typconststr);
    c.AffecterScalaire(Tvaleur::CreateVal("x"));
    EXPECT_EQ(c.val_S(), QString());
    Tvaleur t = Tableau2x3();
    EXPECT_EQ(MessageIndice([&] { t.AffecterScalaire(Tvaleur::CreateVal(1)); }), MsgNbIndices);
}

TEST(Tvaleur, RenduTexteDesScalaires)
{
    const struct
    {
        Tvaleur v;
        QString texte;
    } cas[] = {
        {Tvaleur::CreateVal(-12), QStringLiteral("-12")},
        {Tvaleur::CreateValI64(INT64_MIN), QStringLiteral("-9223372036854775808")},
        {Tvaleur::CreateVal(1e20), QStringLiteral("1E20")},
        {Tvaleur::CreateVal(1.5e-7), QStringLiteral("1.5E-7")},
        {Tvaleur::CreateVal(0.25), QStringLiteral("0.25")},
        {Tvaleur::CreateVal(std::numeric_limits<double>::quiet_NaN()), QStringLiteral("NAN")},
        {Tvaleur::CreateVal(-std::numeric_limits<double>::infinity()), QStringLiteral("-INF")},
        {Tvaleur::CreateVal(false), QStringLiteral("FALSE")},
        {Tvaleur::CreateVal("a,b"), QStringLiteral("a,b")},
        {Tvaleur::CreateTyp(typna), QStringLiteral("**indéfini**")},
        {Tvaleur(), QString()},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.texte.toStdString());
        Tvaleur v = c.v;
        EXPECT_EQ(v.formattxt(), c.texte);
    }
}
