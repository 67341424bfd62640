/*
 * Checks TValeurTypee, a value of one kind (integer, real, text or date) read from typed text. The
 * tests cover the per-key filter, reading with bounds, display through a printf-like pattern and a
 * display coefficient, and the bounds hint of BulleBornes. Each parameterised suite walks one
 * table and names its cases with NomCas from the kind and the inputs. The setters are called
 * first, because FiltrerCaractere, Valider and the formatting read the kind, pattern, coefficient,
 * bounds and filters. Valider then sets TradOk, LimOk and the value field of the kind, which the
 * checks read back.
 */
#include "framework/saisie/valeurtypee.h"

#include "common/nomcas.h"
#include "framework/impression.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Builds a real whose pattern, coefficient and bounds come from the arguments; with coefficient
// 1.0 the value is shown as stored.
TValeurTypee Reel(const QString &frmt = {}, double coef = 1.0, const QString &min = {}, const QString &max = {})
{
    TValeurTypee v;
    v.SetTypeVal(TTypeVal::_double);
    v.SetChnFrmt(frmt);
    v.SetCoefAff(coef);
    v.SetValMin(min);
    v.SetValMax(max);
    return v;
}

} // namespace

// ---- Key filter -------------------------------------------------------------

struct CasFiltre
{
    TTypeVal type;
    // The key typed, before any rewriting by the filter.
    char16_t tape;
    const char *texte; // the text before the key
    // Outcome expected from FiltrerCaractere; the table gives Expression for '=' in a number.
    TSortCaractere sort;
    char16_t obtenu; // the character passed on
};

class FiltreCaracteres : public ::testing::TestWithParam<CasFiltre>
{
};

TEST_P(FiltreCaracteres, SelonLeTypeDeValeur)
{
    const CasFiltre &c = GetParam();
    TValeurTypee v;
    v.SetTypeVal(c.type);
    // FiltrerCaractere takes the character by reference and may rewrite it, so a copy is passed
    // and compared with obtenu afterwards.
    QChar car(c.tape);
    EXPECT_EQ(v.FiltrerCaractere(car, QString::fromUtf8(c.texte)), c.sort);
    // Only accepted keys have their rewritten character checked; the table puts 0 in obtenu for
    // the others.
    if (c.sort == TSortCaractere::Accepte) {
        EXPECT_EQ(car, QChar(c.obtenu));
    }
}

// The word of a kind of value, in the cases' names.
static QString NomType(TTypeVal type)
{
    switch (type) {
    case TTypeVal::_integer:
        return QStringLiteral("entier");
    case TTypeVal::_double:
        return QStringLiteral("reel");
    case TTypeVal::_date:
        return QStringLiteral("date");
    case TTypeVal::_string:
        // A text falls through to the shared return after the switch.
        break;
    }
    return QStringLiteral("texte");
}

// For a real, a comma comes out as the point and 'e' as 'E', while an integer refuses both
// separators. '=' gives Expression for both kinds of number, is refused for a date and passes as
// plain text. Backspace is accepted where tab is refused.
INSTANTIATE_TEST_SUITE_P(Table, FiltreCaracteres,
                         ::testing::Values(
                             //        type              key    text   fate                       passed
                             CasFiltre{TTypeVal::_double, u'7', "", TSortCaractere::Accepte, u'7'},
                             CasFiltre{TTypeVal::_double, u'.', "1", TSortCaractere::Accepte, u'.'},
                             CasFiltre{TTypeVal::_double, u'e', "1", TSortCaractere::Accepte, u'E'}, // shown upper case
                             CasFiltre{TTypeVal::_double, u',', "1", TSortCaractere::Accepte, u'.'}, // the point
                             CasFiltre{TTypeVal::_double, u' ', "1", TSortCaractere::Refuse, 0},
                             CasFiltre{TTypeVal::_double, u'a', "", TSortCaractere::Refuse, 0},
                             CasFiltre{TTypeVal::_double, u'=', "", TSortCaractere::Expression, 0},
                             CasFiltre{TTypeVal::_double, u'\b', "1", TSortCaractere::Accepte, u'\b'},
                             CasFiltre{TTypeVal::_double, u'\t', "1", TSortCaractere::Refuse, 0},
                             CasFiltre{TTypeVal::_double, u'\u0394', "", TSortCaractere::Accepte,
                                       u'\u0394'}, // beyond Latin-1
                             CasFiltre{TTypeVal::_integer, u'.', "1", TSortCaractere::Refuse, 0},
                             CasFiltre{TTypeVal::_integer, u',', "1", TSortCaractere::Refuse, 0}, // no decimals
                             CasFiltre{TTypeVal::_integer, u'-', "", TSortCaractere::Accepte, u'-'},
                             CasFiltre{TTypeVal::_integer, u'=', "", TSortCaractere::Expression, 0},
                             CasFiltre{TTypeVal::_date, u'/', "12", TSortCaractere::Accepte, u'/'},
                             CasFiltre{TTypeVal::_date, u'=', "", TSortCaractere::Refuse, 0},
                             CasFiltre{TTypeVal::_string, u'=', "", TSortCaractere::Accepte, u'='},
                             CasFiltre{TTypeVal::_string, u' ', "", TSortCaractere::Accepte, u' '},
                             CasFiltre{TTypeVal::_string, u'\u00e9', "", TSortCaractere::Accepte, u'\u00e9'}),
                         [](const ::testing::TestParamInfo<CasFiltre> &i) {
                             // Blank, backspace and tab get words in the case name; other keys
                             // appear as themselves.
                             const char16_t t = i.param.tape;
                             return NomCas({NomType(i.param.type), t == u' '    ? QStringLiteral("espace")
                                                                   : t == u'\b' ? QStringLiteral("retour arriere")
                                                                   : t == u'\t' ? QStringLiteral("tabulation")
                                                                                : QString(QChar(t))});
                         });

TEST(FiltreCaracteres, FiltresDUnTexte)
{
    TValeurTypee v;
    v.SetTypeVal(TTypeVal::_string);
    // With fsNoLeadingSpace a blank is refused only when it would start the text: it is refused
    // after the empty text and accepted after 'a'.
    v.SetFltrSpace(fsNoLeadingSpace);
    QChar espace(u' ');
    EXPECT_EQ(v.FiltrerCaractere(espace, QString()), TSortCaractere::Refuse);
    EXPECT_EQ(v.FiltrerCaractere(espace, QStringLiteral("a")), TSortCaractere::Accepte);

    // This sets a lower-case filter with a refused list. The list is stored in lower case, so 'X'
    // is refused, while 'A' is accepted and rewritten to 'a'.
    v.SetFltrUpLo(ulLOcase);
    v.SetFltrChars(fcRefused);
    v.SetFltrCharsList(QStringLiteral("XY"));
    EXPECT_EQ(v.FltrCharsList(), QStringLiteral("xy")); // the case filter applies to the list
    QChar x(u'X');
    EXPECT_EQ(v.FiltrerCaractere(x, QString()), TSortCaractere::Refuse);
    QChar a(u'A');
    EXPECT_EQ(v.FiltrerCaractere(a, QString()), TSortCaractere::Accepte);
    EXPECT_EQ(a, QChar(u'a'));
}

TEST(FiltreCaracteres, LesFiltresDUnNombreNeChangentPas)
{
    TValeurTypee v;
    v.SetTypeVal(TTypeVal::_double);
    v.SetFltrChars(fcNeutre);
    v.SetFltrCharsList(QStringLiteral("abc"));
    v.SetFltrSpace(fsNeutre);
    // For a real, the filters set above are overridden: only the listed digits, signs, point and E
    // are allowed, and blanks are refused.
    EXPECT_EQ(v.FltrChars(), fcAllowed);
    EXPECT_EQ(v.FltrCharsList(), QStringLiteral("-+.0123456789E"));
    EXPECT_EQ(v.FltrSpace(), fsNoSpace);
}

// ---- Reading and bounds ---------------------------------------------------------

struct CasValidation
{
    TTypeVal type;
    const char *texte;
    const char *min;
    const char *max;
    // The display coefficient: the text is read as the value times coef, and the bounds are in the
    // same display units.
    double coef;
    // Whether the text could be read at all.
    bool tradOk;
    // Whether the read value lies within the bounds.
    bool limOk;
    // For a text this is the expected length, and for a date the day number with the time of day
    // as a fraction.
    double valeur; // the value of the kind (an integer as a real)
};

class Validation : public ::testing::TestWithParam<CasValidation>
{
};

TEST_P(Validation, LectureEtBornes)
{
    const CasValidation &c = GetParam();
    TValeurTypee v;
    v.SetTypeVal(c.type);
    v.SetCoefAff(c.coef);
    v.SetValMin(QString::fromUtf8(c.min));
    v.SetValMax(QString::fromUtf8(c.max));
    QString texte = QString::fromUtf8(c.texte);
    // Valider takes the text by reference, since it may trim it, and leaves its results in the
    // flags and the value fields.
    v.Valider(texte);
    EXPECT_EQ(v.TradOk(), c.tradOk);
    EXPECT_EQ(v.LimOk(), c.limOk);
    // An unreadable text leaves the value fields as they were, so they are compared only after a
    // successful read.
    if (!c.tradOk)
        return;
    switch (c.type) {
    case TTypeVal::_integer:
        EXPECT_EQ(v.ValeurI, static_cast<int32_t>(c.valeur));
        break;
    case TTypeVal::_double:
        EXPECT_DOUBLE_EQ(v.ValeurD, c.valeur);
        break;
    case TTypeVal::_string:
        EXPECT_EQ(v.ValeurS.size(), static_cast<qsizetype>(c.valeur));
        break;
    case TTypeVal::_date:
        EXPECT_DOUBLE_EQ(v.ValeurDT, c.valeur);
        break;
    }
}

// With coefficient 1000 and max 10, the text '10' is the value 0.01, exactly at the bound, while
// '10.5' gives 0.0105, which is past it. Reals reject a comma, a second point and the empty text,
// but blanks anywhere are removed, and an unreadable bound is not enforced. Dates are read day
// first: 31/12/1999 is day 36525, 30/02/2000 fails, and 12:00 adds 0.5.
INSTANTIATE_TEST_SUITE_P(
    Table, Validation,
    ::testing::Values(
        //            type                 text        min    max   coef  read   in     value
        CasValidation{TTypeVal::_double, "-1", "0", "", 1.0, true, false, -1.0},
        CasValidation{TTypeVal::_double, "0", "0", "", 1.0, true, true, 0.0},
        CasValidation{TTypeVal::_double, "10", "", "10", 1000.0, true, true, 0.01}, // bounds in display units
        CasValidation{TTypeVal::_double, "10.5", "", "10", 1000.0, true, false, 0.0105},
        CasValidation{TTypeVal::_double, "1.2.3", "", "", 1.0, false, false, 0.0},
        CasValidation{TTypeVal::_double, "1,5", "", "", 1.0, false, false, 0.0},
        CasValidation{TTypeVal::_double, "", "", "", 1.0, false, false, 0.0},
        CasValidation{TTypeVal::_double, " 1 500.5 ", "", "", 1.0, true, true, 1500.5}, // blanks ignored
        CasValidation{TTypeVal::_double, "5", "abc", "", 1.0, true, true, 5.0},         // unreadable bound
        CasValidation{TTypeVal::_integer, "12", "1", "10", 1.0, true, false, 12.0},
        CasValidation{TTypeVal::_integer, "-7", "", "", 1.0, true, true, -7.0},
        CasValidation{TTypeVal::_integer, "7.5", "", "", 1.0, false, false, 0.0},
        CasValidation{TTypeVal::_string, "", "x", "", 1.0, true, false, 0.0},
        CasValidation{TTypeVal::_string, "a", "x", "", 1.0, true, true, 1.0},
        CasValidation{TTypeVal::_string, "abcd", "", "xyz", 1.0, true, false, 4.0},
        CasValidation{TTypeVal::_string, "  a ", "", "", 1.0, true, true, 4.0}, // a text is not trimmed
        CasValidation{TTypeVal::_date, "31/12/1999", "", "", 1.0, true, true, 36525.0},
        CasValidation{TTypeVal::_date, "30/02/2000", "", "", 1.0, false, false, 0.0},
        CasValidation{TTypeVal::_date, "01/01/1900 12:00", "", "", 1.0, true, true, 2.5}),
    [](const ::testing::TestParamInfo<CasValidation> &i) {
        const CasValidation &c = i.param;
        // Slashes become blanks, the empty text is named 'vide', and each bound is named only when
        // it is given.
        return NomCas(
            {NomType(c.type),
             *c.texte ? QString::fromUtf8(c.texte).replace(QLatin1Char('/'), QLatin1Char(' ')) : QStringLiteral("vide"),
             *c.min ? QStringLiteral("min ") + QString::fromUtf8(c.min) : QString(),
             *c.max ? QStringLiteral("max ") + QString::fromUtf8(c.max) : QString()});
    });

TEST(Validation, UnTexteIllisibleGardeLaValeurPrecedente)
{
    TValeurTypee v = Reel();
    QString texte = QStringLiteral(" 2.5 ");
    v.Valider(texte);
    EXPECT_EQ(texte, QStringLiteral("2.5")); // trimmed for the caller
    // '2.5.' cannot be read, so TradOk becomes false and ValeurD keeps the 2.5 from the previous
    // call.
    texte = QStringLiteral("2.5.");
    v.Valider(texte);
    EXPECT_FALSE(v.TradOk());
    EXPECT_DOUBLE_EQ(v.ValeurD, 2.5);
}

TEST(Validation, UnCoefficientNulVautUn)
{
    // SetCoefAff stores 1.0 in place of 0, so a zero coefficient shows values as stored.
    TValeurTypee v = Reel({}, 0.0);
    EXPECT_DOUBLE_EQ(v.CoefAff(), 1.0);
}

// ---- Display patterns -----------------------------------------------------------

struct CasFormat
{
    const char *frmt;
    double coef;
    double valeur;
    const char *attendu;
};

class Reformatage : public ::testing::TestWithParam<CasFormat>
{
};

TEST_P(Reformatage, MotifEtCoefficient)
{
    const CasFormat &c = GetParam();
    const TValeurTypee v = Reel(QString::fromUtf8(c.frmt), c.coef);
    // FormaterD multiplies by the coefficient and then applies the pattern. With no pattern, 80
    // shows as '80' and 0.0025 times 1000 as '2.5'. NaN and infinities come out as 'NAN' and
    // '-INF' whatever the pattern.
    EXPECT_EQ(v.FormaterD(c.valeur), QString::fromUtf8(c.attendu));
}

INSTANTIATE_TEST_SUITE_P(Table, Reformatage,
                         ::testing::Values(
                             //       pattern   coef    value      shown
                             CasFormat{"%.3f", 1.0, 0.96, "0.960"}, CasFormat{"%.3f", 1.0, 2.5, "2.500"},
                             CasFormat{"%.0f", 1.0, 2.4, "2"}, CasFormat{"%.0f", 1.0, 8600.0, "8600"},
                             CasFormat{" %.2f ", 1.0, 1.0, "1.00"}, // the pattern is stored trimmed
                             CasFormat{"", 1.0, 80.0, "80"}, CasFormat{"", 1000.0, 0.0025, "2.5"},
                             CasFormat{"%.3f", 1.0, std::nan(""), "NAN"}, CasFormat{"", 1.0, -INFINITY, "-INF"}),
                         [](const ::testing::TestParamInfo<CasFormat> &i) {
                             const CasFormat &c = i.param;
                             return NomCas({*c.frmt ? QString::fromUtf8(c.frmt) : QStringLiteral("sans motif"),
                                            c.coef != 1.0 ? QStringLiteral("coef %1").arg(c.coef) : QString(),
                                            QString::fromUtf8(c.attendu)});
                         });

TEST(Reformatage, LeTexteReformeEstReluAvecLeMotif)
{
    TValeurTypee v = Reel(QStringLiteral("%.0f"));
    QString texte = QStringLiteral("2.4");
    v.Valider(texte);
    texte = v.TexteReformate();
    EXPECT_EQ(texte, QStringLiteral("2"));
    // Reading the reformatted '2' back gives 2.0, so the rounding done by the pattern becomes the
    // stored value.
    v.Valider(texte);
    EXPECT_DOUBLE_EQ(v.ValeurD, 2.0);
}

TEST(Reformatage, AutresTypes)
{
    TValeurTypee entier;
    entier.SetTypeVal(TTypeVal::_integer);
    // '%4d' pads 42 on the left to four characters.
    entier.SetChnFrmt(QStringLiteral("%4d"));
    QString texte = QStringLiteral("42");
    entier.Valider(texte);
    EXPECT_EQ(entier.TexteReformate(), QStringLiteral("  42"));

    TValeurTypee date;
    date.SetTypeVal(TTypeVal::_date);
    texte = QStringLiteral("5/3/2024");
    date.Valider(texte);
    // Without a pattern, a date is read day first and shown as dd/mm/yy with zero padding.
    EXPECT_EQ(date.TexteReformate(), QStringLiteral("05/03/24"));
    // In a date pattern mm is the month and nn the minutes, as '2024-03-05 00:00' shows. Changing
    // the pattern reformats the value without a new Valider.
    date.SetChnFrmt(QStringLiteral("yyyy-mm-dd hh:nn"));
    EXPECT_EQ(date.TexteReformate(), QStringLiteral("2024-03-05 00:00"));

    TValeurTypee texteLibre;
    texteLibre.SetTypeVal(TTypeVal::_string);
    texte = QStringLiteral("a\u00a0b");
    texteLibre.Valider(texte);
    // A text keeps its no-break spaces, which French puts before « : ! » and
    // inside guillemets: they became spaces when the field was left.
    EXPECT_EQ(texteLibre.TexteReformate(), QStringLiteral("a\u00a0b"));
}

// ---- Hint of the bounds ------------------------------------------------------------

TEST(BulleBornes, SansBulleProprePuisAvec)
{
    QString base;
    // The hint is the base, a CR, the bounds line with '(rien)' for a missing bound, a '|', and
    // the base again. Built from an empty own text, the base leaves both ends empty here, and it
    // stays so for the second call.
    EXPECT_EQ(BulleBornes(base, QString(), QStringLiteral("0"), QString()),
              QStringLiteral("\r0 < (valeur admise) < (rien)|"));
    // The base is built once; a second bound reuses it.
    EXPECT_EQ(BulleBornes(base, QStringLiteral("ignorée"), QStringLiteral("0"), QStringLiteral("180")),
              QStringLiteral("\r0 < (valeur admise) < 180|"));

    QString base2;
    // A hint 'angle' frames the bounds line, before the CR and after the '|'.
    EXPECT_EQ(BulleBornes(base2, QStringLiteral("angle"), QString(), QStringLiteral("180")),
              QStringLiteral("angle\r(rien) < (valeur admise) < 180|angle"));
}
