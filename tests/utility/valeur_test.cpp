/*
 * Checks Tvaleur, a value that is undefined, a scalar of one kind (integer, double, boolean, text,
 * constant text) or an array of up to three dimensions. The tests cover reads and writes across
 * kinds, double to integer conversion, element selection and its bounds, deep copies, resizing and
 * text rendering. MessageIndice runs an action and returns the message of the EErrIndice it
 * throws. Tableau2x3 fills an array element by element with SelectSuivant. Errors are also kept as
 * one message read by ErreurValeur until EffacerErreurValeur clears it.
 */
#include "utility/valeur.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The two index errors compared below: a wrong index count, or an index outside the array.
const QString MsgNbIndices = QStringLiteral("valeur scalaire ou nombre d'indices incorrect sur valeur tableau");
const QString MsgDepassement = QStringLiteral("dépassement d'indice sur valeur tableau");

// Returns an empty string when f finishes without an index error. Exceptions of any other type
// pass through to the test.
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
    // A third count of 1 is used when the array has only two dimensions.
    Tvaleur t = Tvaleur::CreateTbl(typint, 2, {2, 3, 1});
    for (int k = 0; k < 6; ++k) {
        // The first element is already active after creation, so only the later writes move on.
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
    // An integer can be read as a double or a boolean, but never as text.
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
    // The opposite of the failed write above: an integer written to a double is stored as 5.0 and
    // the kind stays double.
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
        // Truncation is toward zero, so -2.7 gives -2. NaN, the infinities and anything at or
        // beyond ±2^63 all give INT64_MIN.
        EXPECT_EQ(Tvaleur::CreateVal(c.d).val_I(), c.i);
    }
    // NaN counts as true because it is not zero.
    EXPECT_TRUE(Tvaleur::CreateVal(nan).val_B());
    EXPECT_FALSE(Tvaleur::CreateVal(0.0).val_B());
}

TEST(Tvaleur, IndefiniPrendLeGenreDeSaPremiereEcriture)
{
    Tvaleur v;
    EXPECT_TRUE(v.valna());
    // An undefined value has no elements until its first write makes it a scalar.
    EXPECT_EQ(v.NbElts(1), 0);
    EXPECT_THROW(v.val_I(), EErrAffectation);
    v.val_B(true);
    EXPECT_TRUE(v.valbool());
    EXPECT_FALSE(v.valtableau());
    EXPECT_EQ(v.NbElts(1), 1);
    EXPECT_EQ(v.val_I(), 1);
    // Once the kind is boolean, an integer write is refused, though reading it as an integer gives
    // 1.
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
    // A plain C string builds a text value.
    EXPECT_EQ(Tvaleur::CreateVal("abc").val_S(), QStringLiteral("abc"));
}

TEST(Tvaleur, GenreInconnuNiLuNiEcrit)
{
    // Kind bytes that are none of the six kinds, some sharing bits with the
    // masks (24 is the mask of both text kinds): every access is refused
    // instead of reaching storage the value does not have.
    for (const TTypeValeur genre : {TTypeValeur(3), TTypeValeur(24), TTypeValeur(32), TTypeValeur(255)}) {
        SCOPED_TRACE(int(genre));
        // Each unknown kind is tried both as a scalar and as a 2 x 2 array.
        for (Tvaleur v : {Tvaleur::CreateTyp(genre), Tvaleur::CreateTbl(genre, 2, {2, 2, 1})}) {
            EXPECT_THROW(v.val_I(), EErrAffectation);
            EXPECT_THROW(v.val_D(), EErrAffectation);
            EXPECT_THROW(v.val_B(), EErrAffectation);
            EXPECT_THROW(v.val_S(), EErrAffectation);
            EXPECT_THROW(v.val_I(1), EErrAffectation);
            EXPECT_THROW(v.val_D(1.0), EErrAffectation);
            EXPECT_THROW(v.val_B(true), EErrAffectation);
            EXPECT_THROW(v.val_S(QStringLiteral("x")), EErrAffectation);
            EXPECT_EQ(int(v.TypeVal()), int(genre));
            EXPECT_TRUE(v.formattxt().startsWith(QStringLiteral("**indéfini**")));
        }
    }
}

TEST(Tvaleur, ErreurRetenueEtEffacee)
{
    // Cleared first, since an earlier test may have left an error behind.
    EffacerErreurValeur();
    Tvaleur v = Tvaleur::CreateVal(true);
    EXPECT_THROW(v.val_S(), EErrAffectation);
    EXPECT_EQ(ErreurValeur(),
              QStringLiteral("erreur d'affectation : impossible d'affecter la valeur à cette variable"));
    EffacerErreurValeur();
    EXPECT_TRUE(ErreurValeur().isEmpty());
    Tvaleur t = Tableau2x3();
    // One index given to a two-dimension array.
    EXPECT_THROW(t.Select(1, {1, 1, 1}, true), EErrIndice);
    EXPECT_EQ(ErreurValeur(), QStringLiteral("erreur d'indiçage : ") + MsgNbIndices);
}

TEST(Tvaleur, TableauRenduDernierIndiceLePlusRapide)
{
    Tvaleur t = Tableau2x3();
    EXPECT_TRUE(t.valtableau());
    EXPECT_EQ(t.NbDimTbl(), 2);
    EXPECT_EQ(t.nbeltsdata(), 6);
    // 6 integer elements of 8 bytes each.
    EXPECT_EQ(t.sizdata(), 48);
    // Storage runs the first index fastest: (1,1)=1, (2,1)=2, (1,2)=3, and so on. The text runs
    // the last index fastest: (1,1), (1,2), (1,3), (2,1)… gives 1,3,5,2,4,6.
    EXPECT_EQ(t.formattxt(), QStringLiteral("1,3,5,2,4,6"));
    // After the fill loop the sixth element is the active one.
    EXPECT_TRUE(t.FinDuTableau());
    EXPECT_EQ(t.GetVal_I(2, 3), 6);
    EXPECT_EQ(t.GetVal_I(0, 0, 0), 1);
    EXPECT_EQ(t.GetVal_I(2, 0, 3), 2); // indices after a 0 count as 1
    EXPECT_EQ(t.GetVal_D(1, 2), 3.0);
}

TEST(Tvaleur, TableauATroisDimensions)
{
    // 2 x 3 x 2 elements holding 1 to 12 in position order: the first index
    // runs fastest in storage, the last one fastest in the text.
    Tvaleur t = Tvaleur::CreateTbl(typint, 3, {2, 3, 2});
    for (int k = 0; k < 12; ++k) {
        if (k > 0)
            t.SelectSuivant();
        t.val_I(k + 1);
    }
    EXPECT_TRUE(t.FinDuTableau());
    EXPECT_EQ(t.formattxt(), QStringLiteral("1,7,3,9,5,11,2,8,4,10,6,12"));
    const struct
    {
        int i1, i2, i3;
        int64_t valeur;
    } cas[] = {
        {1, 1, 1, 1}, {2, 1, 1, 2}, {1, 2, 1, 3}, {2, 3, 1, 6}, {1, 1, 2, 7}, {2, 3, 2, 12}, {2, 2, 0, 4}, {0, 3, 2, 1},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(testing::Message() << c.i1 << ',' << c.i2 << ',' << c.i3);
        EXPECT_EQ(t.GetVal_I(c.i1, c.i2, c.i3), c.valeur);
    }
    // (2,1,2) is position 2 + 0 + 6 = 8.
    t.Select(3, {2, 1, 2}, true);
    EXPECT_EQ(t.val_I(), 8);
    EXPECT_EQ(MessageIndice([&] { t.Select(3, {1, 1, 3}, true); }), MsgDepassement);
    EXPECT_EQ(MessageIndice([&] { t.Select(2, {1, 1, 1}, true); }), MsgNbIndices);
    // Both failed selections leave (2,1,2) active.
    EXPECT_EQ(t.val_I(), 8);
    // A text array renders its elements as they are, a double one in the
    // general form.
    Tvaleur s = Tvaleur::CreateTbl(typstr, 1, {3, 1, 1});
    s.SetVal_S(QStringLiteral("a"), 1);
    s.SetVal_S(QStringLiteral("c"), 3);
    EXPECT_EQ(s.formattxt(), QStringLiteral("a,,c"));
    Tvaleur d = Tvaleur::CreateTbl(typdbl, 2, {1, 2, 1});
    d.SetVal_D(std::numeric_limits<double>::infinity(), 1, 1);
    d.SetVal_D(-0.5, 1, 2);
    // Infinity is rendered as INF.
    EXPECT_EQ(d.formattxt(), QStringLiteral("INF,-0.5"));
}

TEST(Tvaleur, SelectionHorsLimites)
{
    Tvaleur t = Tableau2x3();
    // (2,2) holds 4, which is checked again below once the failed selections are done.
    t.Select(2, {2, 2, 1}, true);
    EXPECT_EQ(MessageIndice([&] { t.Select(2, {2, 4, 1}, true); }), MsgDepassement);
    EXPECT_EQ(MessageIndice([&] { t.Select(1, {1, 1, 1}, true); }), MsgNbIndices);
    // Indices below 1 never reach outside the storage.
    EXPECT_EQ(MessageIndice([&] { t.Select(2, {0, 1, 1}, true); }), MsgDepassement);
    // A negative index is refused as out of bounds and never wraps around.
    EXPECT_EQ(MessageIndice([&] { t.Select(2, {1, -5, 1}, true); }), MsgDepassement);
    EXPECT_EQ(MessageIndice([&] { t.Select(2, {1, 1, 2}, true); }), MsgDepassement);
    // A failed selection leaves the previous element active.
    EXPECT_EQ(t.val_I(), 4);
    EXPECT_EQ(MessageIndice([&] { t.SetVal_I(9, 3); }), MsgDepassement);
    // The failed write left every element as it was.
    EXPECT_EQ(t.formattxt(), QStringLiteral("1,3,5,2,4,6"));
    EXPECT_EQ(MessageIndice([&] { t.SelectSuivant(); }), QStringLiteral("accès au-delà des limites du tableau"));
    EXPECT_EQ(MessageIndice([&] { Tvaleur::CreateTbl(typdbl, 1, {0, 1, 1}); }), MsgDepassement);
    // 10^15 elements are refused as out of bounds, just like a zero count.
    EXPECT_EQ(MessageIndice([&] { Tvaleur::CreateTbl(typdbl, 3, {100000, 100000, 100000}); }), MsgDepassement);
    // Only up to three dimensions are accepted.
    EXPECT_EQ(MessageIndice([&] { Tvaleur::CreateTbl(typdbl, 4, {1, 1, 1}); }), MsgNbIndices);
    Tvaleur s = Tvaleur::CreateVal(1.0);
    // A scalar accepts index 1 only.
    EXPECT_EQ(MessageIndice([&] { s.Select(0, {2, 1, 1}, true); }), MsgDepassement);
    s.Select(0, {1, 1, 1}, true);
}

TEST(Tvaleur, CopieProfonde)
{
    Tvaleur source = Tvaleur::CreateVal(QStringLiteral("abc"));
    Tvaleur cible = Tvaleur::CreateVal(3);
    // Assign takes over the source's kind as well as its text, and the copy is independent of the
    // source.
    cible.Assign(source);
    EXPECT_TRUE(cible.valstr());
    source.val_S(QStringLiteral("xyz"));
    EXPECT_EQ(cible.val_S(), QStringLiteral("abc"));

    Tvaleur t = Tableau2x3();
    t.Select(2, {1, 2, 1}, true);
    Tvaleur u = Tvaleur::CreateFrom(t);
    EXPECT_TRUE(u.SameSize(t));
    // Zero-based storage position of the selected (1,2), which is stored third.
    EXPECT_EQ(u.eltactif0(), 2);
    t.val_I(100);
    EXPECT_EQ(u.val_I(), 3);

    // Assigning an undefined value empties the target.
    cible.Assign(Tvaleur());
    EXPECT_TRUE(cible.valna());
    EXPECT_EQ(cible.nbeltsdata(), 0);
}

TEST(Tvaleur, TailleEtRemiseAZero)
{
    Tvaleur t = Tableau2x3();
    // Resizing keeps the integer kind but resets every element to 0.
    t.SetSize(1, {4, 1, 1});
    EXPECT_TRUE(t.valint());
    EXPECT_EQ(t.NbDimTbl(), 1);
    EXPECT_EQ(t.NbElts(1), 4);
    EXPECT_EQ(t.NbElts(2), 1);
    // A dimension beyond the third has no elements.
    EXPECT_EQ(t.NbElts(4), 0);
    EXPECT_EQ(t.formattxt(), QStringLiteral("0,0,0,0"));
    EXPECT_FALSE(t.SameSize(Tableau2x3()));
    Tvaleur b = Tvaleur::CreateTbl(typbool, 1, {2, 1, 1});
    // A boolean element takes one byte.
    EXPECT_EQ(b.sizdataE(), 1);
    b.SetVal_B(true, 2);
    EXPECT_EQ(b.formattxt(), QStringLiteral("FALSE,TRUE"));
}

TEST(Tvaleur, AffecterScalaire)
{
    Tvaleur i = Tvaleur::CreateTyp(typint);
    // Converted as val_I converts, so -2.7 gives -2.
    i.AffecterScalaire(Tvaleur::CreateVal(-2.7));
    EXPECT_EQ(i.val_I(), -2);
    Tvaleur d = Tvaleur::CreateTyp(typdbl);
    d.AffecterScalaire(Tvaleur::CreateVal(true));
    EXPECT_EQ(d.val_D(), 1.0);
    Tvaleur s = Tvaleur::CreateTyp(typstr);
    EXPECT_THROW(s.AffecterScalaire(Tvaleur::CreateVal(1)), EErrAffectation);
    Tvaleur c = Tvaleur::CreateTyp(typconststr);
    c.AffecterScalaire(Tvaleur::CreateVal("x"));
    // Assigning to constant text is accepted but stores nothing, so the value stays empty.
    EXPECT_EQ(c.val_S(), QString());
    Tvaleur t = Tableau2x3();
    // An array cannot take a scalar assignment and reports a wrong index count.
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
