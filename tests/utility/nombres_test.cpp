/*
 * Tests the number writers and readers: the printf-like Format, fed a braced list of mixed
 * arguments; ReelVersTexte and AjouterReel for fixed decimals; FloatToStr's 15-digit general form;
 * ReelVersTexteExact's shortest exact form; and the strict readers of reals and integers. Tables
 * pin exact outputs. Seeded random runs compare the faster paths against std::from_chars and
 * against an independent exact-rounding reference, and round trips check that what the writers
 * write reads back. Two tests switch the C or Qt default locale to one using a decimal comma and
 * check that the dot is still written and still required.
 */
#include "utility/exception.h"
#include "utility/nombres.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <QLocale>

#include <bit>
#include <charconv>
#include <climits>
#include <functional>
#include <random>
#include <vector>
#include <clocale>
#include <cmath>
#include <limits>
#include <string>

namespace {

// Non-finite inputs, used to pin the NAN, INF and -INF spellings.
const double nan_ = std::numeric_limits<double>::quiet_NaN();
const double inf_ = std::numeric_limits<double>::infinity();

QString q(const char *s)
{
    return QString::fromUtf8(s);
}

// One Format call with a single argument: motif is the format, attendu the exact text expected.
struct CasFormat
{
    const char *motif;
    double valeur;
    const char *attendu;
};

// Reals, ties rounded away from zero on the exact binary value.
const CasFormat casReels[] = {
    {"%.0f", 2.5, "3"},
    {"%.0f", -2.5, "-3"},
    {"%.0f", 0.5, "1"},
    {"%.0f", 1.5, "2"},
    {"%.0f", 9.5, "10"},
    {"%.0f", -9.5, "-10"},
    {"%.0f", 0.49999999999999994, "0"},
    {"%.2f", 2.675, "2.67"}, // its binary value lies below the tie
    {"%.2f", 1.005, "1.00"},
    {"%.2f", 0.125, "0.13"}, // an exact tie
    {"%.2f", -0.125, "-0.13"},
    {"%.1f", 0.25, "0.3"},
    {"%.1f", -0.04, "0.0"}, // no "-0.0"
    {"%.3f", -0.0, "0.000"},
    {"%.3f", 1234.5678, "1234.568"},
    {"%.3f", 1e20, "100000000000000000000.000"},
    {"%.3f", 1e-20, "0.000"},
    {"%6.3f", 3.14159, " 3.142"},
    {"%6.3f", -3.14159, "-3.142"},
    {"%6.3f", 123.4567, "123.457"},
    {"%-8.2fx", 1.5, "1.50    x"},
    {"%f", 1.0, "1.00"},
    {"%.3f", nan_, "NAN"},
    {"%.3f", inf_, "INF"},
    {"%.3f", -inf_, "-INF"},
    {"%6.3f", inf_, "   INF"},
    {"%6.3f", -inf_, "  -INF"},
    {"%.0f deg", 30.0, "30 deg"},
};

} // namespace

TEST(Nombres, FormatDesReels)
{
    for (const auto &c : casReels) {
        SCOPED_TRACE(std::string(c.motif) + " " + c.attendu);
        EXPECT_EQ(Format(q(c.motif), {c.valeur}), q(c.attendu));
    }
    // ReelVersTexte gives the same rounding as "%.<d>f", ties away from zero included.
    EXPECT_EQ(ReelVersTexte(2.5, 0), QStringLiteral("3"));
    EXPECT_EQ(ReelVersTexte(2.675, 2), QStringLiteral("2.67"));
    EXPECT_EQ(ReelVersTexte(-inf_, 3), QStringLiteral("-INF"));
    // "%.*f" takes its precision from the argument before the value, and an integer argument is
    // accepted by "%.2f" as 1.00.
    EXPECT_EQ(Format(QStringLiteral("%.*f"), {2, 3.14159}), QStringLiteral("3.14"));
    EXPECT_EQ(Format(QStringLiteral("%.*f"), {0, 2.5}), QStringLiteral("3"));
    EXPECT_EQ(Format(QStringLiteral("%.2f %.2f"), {1, 2.0}), QStringLiteral("1.00 2.00"));
}

TEST(Nombres, FormatDesEntiersEtTextes)
{
    // A width pads with spaces and never truncates; a precision on %d pads with zeros after the
    // sign, so "%10.10d" of -42 is 11 characters long.
    EXPECT_EQ(Format(QStringLiteral("%2d"), {5}), QStringLiteral(" 5"));
    EXPECT_EQ(Format(QStringLiteral("%2d"), {123}), QStringLiteral("123"));
    EXPECT_EQ(Format(QStringLiteral("%10.10d"), {42}), QStringLiteral("0000000042"));
    EXPECT_EQ(Format(QStringLiteral("%10.10d"), {-42}), QStringLiteral("-0000000042"));
    EXPECT_EQ(Format(QStringLiteral("Talmir%2.2d"), {7}), QStringLiteral("Talmir07"));
    EXPECT_EQ(Format(QStringLiteral("Nouveau%d"), {12}), QStringLiteral("Nouveau12"));
    EXPECT_EQ(Format(QStringLiteral("%d %d %d %d"), {1, -2, 3, 4}), QStringLiteral("1 -2 3 4"));
    // LLONG_MIN is printed with all 19 digits and its sign.
    EXPECT_EQ(Format(QStringLiteral("%d"), {LLONG_MIN}), QStringLiteral("-9223372036854775808"));
    // Counts and sizes of every unsigned width are accepted as they are.
    EXPECT_EQ(Format(QStringLiteral("%d/%d/%d"), {std::size_t(3), uint64_t(4), uint32_t(5)}), QStringLiteral("3/4/5"));
    EXPECT_EQ(Format(QStringLiteral("%x"), {255}), QStringLiteral("FF"));
    EXPECT_EQ(Format(QStringLiteral("%1x"), {0}), QStringLiteral("0"));
    // An int -1 is printed as its 32-bit pattern, FFFFFFFF in upper-case hex and 4294967295 with
    // %u.
    EXPECT_EQ(Format(QStringLiteral("%x"), {-1}), QStringLiteral("FFFFFFFF"));
    EXPECT_EQ(Format(QStringLiteral("%u"), {-1}), QStringLiteral("4294967295"));
    EXPECT_EQ(Format(QStringLiteral("%u"), {7}), QStringLiteral("7"));
    EXPECT_EQ(Format(QStringLiteral("%s=%s"), {"a", QStringLiteral("é")}), QStringLiteral("a=é"));
    // '-' left-justifies a string within its width, and "%%" writes a single percent sign.
    EXPECT_EQ(Format(QStringLiteral("[%-5s][%5s]"), {"ab", "cd"}), QStringLiteral("[ab   ][   cd]"));
    EXPECT_EQ(Format(QStringLiteral("100 %%"), {}), QStringLiteral("100 %"));
    EXPECT_EQ(Format(QStringLiteral("%2d\t%.3f\t%.3f\t%s"), {3, 0.1, -2.0, "x"}),
              QStringLiteral(" 3\t0.100\t-2.000\tx"));
}

TEST(Nombres, FormatRefuseCeQuiNeVaPas)
{
    // A type mismatch, an unknown conversion, too few arguments and a bare trailing '%' all throw
    // rather than print something.
    EXPECT_THROW(Format(QStringLiteral("%d"), {1.5}), Exception);
    EXPECT_THROW(Format(QStringLiteral("%s"), {1}), Exception);
    EXPECT_THROW(Format(QStringLiteral("%q"), {1}), Exception);
    EXPECT_THROW(Format(QStringLiteral("%.3f\t%.3f"), {1.0}), Exception);
    EXPECT_THROW(Format(QStringLiteral("50%"), {}), Exception);
    // A width or precision given by argument is bounded as a written one is,
    // instead of asking for gigabytes of padding or wrapping beyond 32 bits.
    const struct
    {
        const char *motif;
        int64_t n;
    } demesures[] = {
        {"%*d", 2000000000}, {"%.*d", 2000000000}, {"%*d", int64_t(1) << 32}, {"%*d", 100001}, {"%.*f", -100001},
    };
    for (const auto &c : demesures) {
        SCOPED_TRACE(c.motif);
        // The bad width or precision comes first and the value 1 second; a negative precision
        // beyond the bound is refused as well.
        EXPECT_THROW(Format(QString::fromLatin1(c.motif), {c.n, 1}), Exception);
    }
    EXPECT_THROW(Format(QStringLiteral("%*s"), {int64_t(1) << 32, "x"}), Exception);
    EXPECT_EQ(Format(QStringLiteral("%*d"), {3, 7}), QStringLiteral("  7"));
    EXPECT_EQ(Format(QStringLiteral("%.*d"), {3, 7}), QStringLiteral("007"));
}

TEST(Nombres, FloatToStr)
{
    // At most 15 significant digits and no trailing zeros. Upper-case E form is used from 1E15
    // upward and below 1E-5, so 0.00001 stays fixed while 0.000001 becomes 1E-6.
    const struct
    {
        double v;
        const char *texte;
    } cas[] = {
        {1.5, "1.5"},
        {1e20, "1E20"},
        {1.5e-7, "1.5E-7"},
        {-1.5e-7, "-1.5E-7"},
        {0.00001, "0.00001"},
        {0.000001, "1E-6"},
        {100, "100"},
        {0, "0"},
        {-2.5, "-2.5"},
        {0.1, "0.1"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E15"},
        {1234567.125, "1234567.125"},
        {45641.5, "45641.5"},
        {nan_, "NAN"},
        {inf_, "INF"},
        {-inf_, "-INF"},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.texte);
        EXPECT_EQ(FloatToStr(c.v), q(c.texte));
    }
}

TEST(Nombres, LectureStricteDesReels)
{
    // A sign, a missing integer or fractional part, and any exponent are accepted. Underflow gives
    // zero or a subnormal, and a zero mantissa with a huge exponent is still 0.
    const struct
    {
        const char *texte;
        double valeur;
    } acceptes[] = {
        {"2.5", 2.5},
        {"-2.5", -2.5},
        {"+2.5", 2.5},
        {".5", 0.5},
        {"5.", 5.0},
        {"1e3", 1e3},
        {"1E-3", 1e-3},
        {"1e+3", 1e3},
        {"007", 7.0},
        {"1e-400", 0.0},
        {"1e-310", 1e-310},
        {"0.000e999999", 0.0},
        {"1.7976931348623157e308", 1.7976931348623157e308},
    };
    for (const auto &c : acceptes) {
        SCOPED_TRACE(c.texte);
        double v = -99;
        EXPECT_TRUE(TexteVersReel(q(c.texte), v));
        EXPECT_EQ(v, c.valeur);
    }
    double z = 1;
    // Underflow keeps the sign: -1e-400 reads as negative zero.
    EXPECT_TRUE(TexteVersReel(QStringLiteral("-1e-400"), z));
    EXPECT_EQ(z, 0.0);
    EXPECT_TRUE(std::signbit(z));

    // Blanks, a comma, hex, NAN or INF, non-ASCII digits and values beyond double range are
    // refused, and on refusal v keeps its previous value.
    const char *refuses[] = {"2,5",
                             " 2.5",
                             "2.5 ",
                             "",
                             "-",
                             ".",
                             "e3",
                             "1e",
                             "1e+",
                             "NAN",
                             "INF",
                             "-INF",
                             "0x10",
                             "1.2.3",
                             "1e400",
                             "-1e400",
                             "1e99999999999999999999",
                             "١٢",
                             "2.5e3.0"};
    for (const char *t : refuses) {
        SCOPED_TRACE(t);
        double v = -99;
        EXPECT_FALSE(TexteVersReel(q(t), v));
        EXPECT_EQ(v, -99);
    }
    // The default comes back for any refused text, overflow included.
    EXPECT_EQ(StrToFloatDef(QStringLiteral("x"), 7.0), 7.0);
    EXPECT_EQ(StrToFloatDef(QStringLiteral("2,5"), 0.0), 0.0);
    EXPECT_EQ(StrToFloatDef(QStringLiteral("1e400"), 3.0), 3.0);
    // The integer reader with a default: the value when it reads, even 0.
    EXPECT_EQ(TexteVersEntierDef(QStringLiteral("$1A"), 7), 26);
    EXPECT_EQ(TexteVersEntierDef(QStringLiteral("0"), 7), 0);
    EXPECT_EQ(TexteVersEntierDef(QStringLiteral(" 5"), 7), 7);
    EXPECT_EQ(TexteVersEntierDef(QStringLiteral("2147483648"), 7), 7);
    EXPECT_EQ(TexteVersEntierDef(QString(), -1), -1);
}

// Short decimals take a quicker road than the full reader: at every number
// of digits and decimals around its limits (15 significant digits, 22
// decimals), and on random decimals, both give the same double, bit for bit.
TEST(Nombres, LectureRapideCommeLaLectureComplete)
{
    // Reference reader: std::from_chars, which does not depend on the locale.
    const auto complet = [](const std::string &t) {
        double x = 0;
        std::from_chars(t.data(), t.data() + t.size(), x);
        return x;
    };
    // Hand-picked edges: 2^53+1, 15 and 16 digits, a leading point, padding zeros and more than 22
    // decimals.
    std::vector<std::string> textes = {"0",
                                       "-0",
                                       "0.1",
                                       "0.3",
                                       "2.675",
                                       "9007199254740993",
                                       "999999999999999",
                                       "0.000000000000000000001",
                                       "123.456789012345",
                                       "1234567890123456",
                                       "-0.496",
                                       "00000.500",
                                       "0.0000000000000000000000001"};
    // The fixed seed draws the same 20000 texts on every run: 1 to 18 digits, an optional minus,
    // and a point either before one of the digits or absent when point equals chiffres.
    std::mt19937_64 alea(20261213);
    for (int k = 0; k < 20000; ++k) {
        const int chiffres = 1 + static_cast<int>(alea() % 18);
        std::string t = alea() % 2 ? "-" : "";
        const int point = static_cast<int>(alea() % static_cast<uint64_t>(chiffres + 1));
        for (int i = 0; i < chiffres; ++i) {
            if (i == point)
                t += '.';
            t += static_cast<char>('0' + alea() % 10);
        }
        textes.push_back(t);
    }
    for (const std::string &t : textes) {
        SCOPED_TRACE(t);
        double v = -99;
        ASSERT_TRUE(TexteVersReel(QString::fromStdString(t), v));
        // from_chars does not accept a leading '+', so one is stripped for the reference.
        const double attendu = complet(t[0] == '+' ? t.substr(1) : t);
        // Bits are compared so that 0 and -0 are told apart.
        EXPECT_EQ(std::bit_cast<uint64_t>(v), std::bit_cast<uint64_t>(attendu));
    }
}

namespace {

// "%.<d>f" of v worked out from its exact decimal expansion, rounded half
// away from zero by hand: a reference that shares nothing with the program.
std::string ArrondiExact(double v, int d)
{
    char tampon[1200];
    // 1100 fixed decimals hold the whole exact expansion of any double, since the smallest
    // subnormal has 1074 of them.
    const auto r = std::to_chars(tampon, tampon + sizeof tampon, std::fabs(v), std::chars_format::fixed, 1100);
    std::string exact(tampon, r.ptr);
    const size_t point = exact.find('.');
    // Keeps the integer part, the point and d decimals; with d = 0 the point is popped just below.
    std::string garde = exact.substr(0, point + 1 + static_cast<size_t>(d));
    if (d == 0)
        garde.pop_back();
    // The first dropped digit decides: 5 or more rounds the magnitude up, which is half away from
    // zero on the exact value because later digits can only add.
    if (exact[point + 1 + static_cast<size_t>(d)] >= '5') {
        // Carries through nines and skips the point: 9.95 at one decimal keeps "9.9", which
        // becomes "0.0" and then gains a leading 1, giving "10.0".
        int i = static_cast<int>(garde.size()) - 1;
        for (; i >= 0; --i) {
            if (garde[i] == '.')
                continue;
            if (garde[i] == '9') {
                garde[i] = '0';
            } else {
                ++garde[i];
                break;
            }
        }
        if (i < 0)
            garde.insert(0, 1, '1');
    }
    // A minus sign is written only if a non-zero digit survives, so -0.04 at one decimal gives
    // "0.0".
    const bool nul = garde.find_first_not_of("0.") == std::string::npos;
    return (std::signbit(v) && !nul ? "-" : "") + garde;
}

} // namespace

// Reals with up to three decimals are written by a quicker road: on ties of
// the exact binary value, on signs and zeros, near its limit of 10^12 and on
// random values, it writes what exact rounding half away from zero writes.
TEST(Nombres, EcritureRapideDesReelsCommeLArrondiExact)
{
    // Exact binary ties such as 0.0625 and 0.125, decimal ties that lie just off in binary such as
    // 2.675 and 1.0005, the 1e12 limit and just under it, a tiny value, and 2^52 - 0.5.
    std::vector<double> valeurs = {0.0,
                                   -0.0,
                                   0.0625,
                                   -0.0625,
                                   0.125,
                                   2.675,
                                   1.0005,
                                   0.0005,
                                   -0.0004,
                                   0.5,
                                   1.5,
                                   -2.5,
                                   1e12,
                                   999999999999.9995,
                                   123.4565,
                                   1e-300,
                                   4503599627370495.5,
                                   0.0049999999999999999};
    std::mt19937_64 alea(20261213);
    for (int k = 0; k < 20000; ++k) {
        // Random values in [-1, 1] scaled by a power of ten from 10^-4 to 10^11.
        const double echelle = std::pow(10.0, static_cast<double>(alea() % 16) - 4);
        valeurs.push_back((static_cast<double>(alea() % 2000001) / 1000000.0 - 1.0) * echelle);
        // Exact ties at the fourth decimal: multiples of 1/16.
        valeurs.push_back(static_cast<double>(static_cast<int64_t>(alea() % 200001) - 100000) / 16.0);
    }
    for (const double v : valeurs) {
        // Each value is checked at 0 to 3 decimals, both as a new string and appended after "x",
        // which must be kept.
        for (int d = 0; d <= 3; ++d) {
            SCOPED_TRACE(std::to_string(v) + " %." + std::to_string(d) + "f");
            EXPECT_EQ(ReelVersTexte(v, d).toStdString(), ArrondiExact(v, d));
            QString ajoute = QStringLiteral("x");
            AjouterReel(ajoute, v, d);
            EXPECT_EQ(ajoute.mid(1).toStdString(), ArrondiExact(v, d));
        }
    }
}

TEST(Nombres, AllerRetourDesReels)
{
    // The general format keeps 15 significant digits: what it writes reads
    // back to the same 15 digits.
    for (const double v : {0.1, 1.0 / 3, 2.675, 1e-7, 123456.789, 6.02214076e23, -45.5}) {
        SCOPED_TRACE(v);
        double lu = 0;
        ASSERT_TRUE(TexteVersReel(FloatToStr(v), lu));
        // The rewritten texts are compared rather than the doubles, since 15 digits need not
        // identify one double.
        EXPECT_EQ(FloatToStr(lu), FloatToStr(v));
    }
}

// What the writers write reads back, the values that are not finite
// included; the strict reader's other refusals stay refused.
TEST(Nombres, LectureDeCeQueLesEcrivainsEcrivent)
{
    // Each writer's output, NAN and INF included, must be read by TexteEcritVersReel and then
    // written again identically.
    const std::function<QString(double)> ecrivains[] = {
        [](double v) { return ReelVersTexte(v, 2); },
        [](double v) { return Format(QStringLiteral("%.0f"), {v}); },
        [](double v) { return FloatToStr(v); },
        [](double v) { return ReelVersTexteExact(v, 2); },
    };
    for (const double v : {0.0, -2.5, 1.0 / 3, 1e300, nan_, inf_, -inf_}) {
        SCOPED_TRACE(v);
        for (const auto &ecrire : ecrivains) {
            const QString ecrit = ecrire(v);
            double lu = 7;
            ASSERT_TRUE(TexteEcritVersReel(ecrit, lu)) << ecrit.toStdString();
            // Writing again, rather than comparing lu with v, keeps the check valid for NaN and
            // for rounded outputs.
            EXPECT_EQ(ecrire(lu), ecrit);
        }
    }
    // Only the exact upper-case NAN, INF and -INF spellings are added to what the strict reader
    // accepts; lower case, a '+', blanks, longer words, a comma and overflow stay refused.
    for (const char *t : {"nan", "inf", "-NAN", "+INF", " INF", "INF ", "INFINI", "NaN", "", "2,5", "1e400"}) {
        SCOPED_TRACE(t);
        double v = -99;
        EXPECT_FALSE(TexteEcritVersReel(q(t), v));
        EXPECT_EQ(v, -99);
    }
}

// Written with as few decimals as read back exactly, never fewer than asked:
// a value that reads back from the decimals asked is written as
// ReelVersTexte writes it.
TEST(Nombres, EcritureExacteDesReels)
{
    // At least the decimals asked for are written, and more only when needed to read back the same
    // double: 0.1+0.2 needs 17. Tiny values are written without an exponent.
    const struct
    {
        double v;
        int decimales;
        const char *ecrit;
    } cas[] = {
        {0.0, 2, "0.00"},
        {-0.0, 2, "0.00"},
        {1.2, 2, "1.20"},
        {-0.5, 2, "-0.50"},
        {620, 2, "620.00"},
        {1.237, 2, "1.237"},
        {1.005, 2, "1.005"},
        {0.125, 2, "0.125"},
        {0.1 + 0.2, 2, "0.30000000000000004"},
        {1e-7, 2, "0.0000001"},
        {-1e-7, 2, "-0.0000001"},
        {1e20, 2, "100000000000000000000.00"},
        {2.5, 0, "2.5"},
        {3, 0, "3"},
        {1.5, 4, "1.5000"},
        {nan_, 2, "NAN"},
        {inf_, 2, "INF"},
        {-inf_, 2, "-INF"},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.ecrit);
        EXPECT_EQ(ReelVersTexteExact(c.v, c.decimales).toStdString(), c.ecrit);
    }

    std::vector<double> valeurs = {std::numeric_limits<double>::denorm_min(),
                                   std::numeric_limits<double>::min(),
                                   std::numeric_limits<double>::max(),
                                   1e300,
                                   1e-300,
                                   9007199254740993.0};
    std::mt19937_64 alea(20261214);
    for (int k = 0; k < 1000; ++k) {
        // Any bit pattern of a finite double, and values typed with a few decimals.
        const double brut = std::bit_cast<double>(alea());
        if (std::isfinite(brut))
            valeurs.push_back(brut);
        // Integers up to a million in size divided by 10^0 to 10^6.
        valeurs.push_back(static_cast<double>(static_cast<int64_t>(alea() % 2000001) - 1000000) /
                          std::pow(10.0, static_cast<double>(alea() % 7)));
    }
    for (const double v : valeurs) {
        const QString ecrit = ReelVersTexteExact(v, 2);
        SCOPED_TRACE(ecrit.toStdString());
        double lu = 0;
        ASSERT_TRUE(TexteVersReel(ecrit, lu));
        EXPECT_EQ(lu, v);
        // Decimals written, counted after the point.
        const qsizetype decimales = ecrit.size() - ecrit.indexOf(u'.') - 1;
        ASSERT_GE(decimales, 2);
        double deuxDecimales = 0;
        // If the two-decimal text already reads back, the exact writer must give that very text;
        // otherwise one decimal fewer than it wrote must not read back, so it wrote no more than
        // needed.
        if (TexteVersReel(ReelVersTexte(v, 2), deuxDecimales) && deuxDecimales == v) {
            EXPECT_EQ(ecrit, ReelVersTexte(v, 2));
        } else {
            double moins = 0;
            EXPECT_FALSE(TexteVersReel(ReelVersTexte(v, static_cast<int>(decimales) - 1), moins) && moins == v);
        }
    }
}

TEST(Nombres, LectureDesEntiers)
{
    // Strict 32-bit reading: decimal, or hex with a '$', '0x' or 'x' prefix, and no blanks,
    // fractions, exponents or non-ASCII digits. Overflow fails, and v is written only on success.
    const struct
    {
        const char *texte;
        bool ok;
        int32_t valeur;
    } cas[] = {
        {"0", true, 0},
        {"-0", true, 0},
        {"2147483647", true, INT32_MAX},
        {"-2147483648", true, INT32_MIN},
        {"2147483648", false, 0},
        {"$7FFFFFFF", true, INT32_MAX},
        {"0xff", true, 255},
        {"x0", true, 0},
        {"99999999999999999999999", false, 0},
        {"", false, 0},
        {"+", false, 0},
        {"0x", false, 0},
        {" 1", false, 0},
        {"1.0", false, 0},
        {"1e3", false, 0},
        {"٣", false, 0},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.texte);
        int32_t v = -99;
        EXPECT_EQ(TexteVersEntier(q(c.texte), v), c.ok);
        EXPECT_EQ(v, c.ok ? c.valeur : -99);
    }
    int64_t w = 0;
    // The 64-bit reader reaches both ends of its range, and 17 hex digits overflow it.
    EXPECT_TRUE(TexteVersEntier64(QStringLiteral("-9223372036854775808"), w));
    EXPECT_EQ(w, INT64_MIN);
    EXPECT_TRUE(TexteVersEntier64(QStringLiteral("$7FFFFFFFFFFFFFFF"), w));
    EXPECT_EQ(w, INT64_MAX);
    EXPECT_FALSE(TexteVersEntier64(QStringLiteral("9223372036854775808"), w));
    EXPECT_FALSE(TexteVersEntier64(QStringLiteral("$FFFFFFFFFFFFFFFFF"), w));
}

// Qt calls setlocale() on Unix: under a locale whose decimal separator is ","
// the C library would write and expect "2,5". Numbers must not follow it.
class SousLocaleAVirgule : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Saved so TearDown can restore whatever locale the process had.
        ancienne = std::setlocale(LC_ALL, nullptr);
        // setlocale returns null for a locale that is not installed, and the localeconv check
        // rules out one whose separator is not ','.
        for (const char *nom : {"fr_FR.UTF-8", "fr_FR.utf8", "fr_FR", "fr_FR@euro", "de_DE.UTF-8", "de_DE.utf8",
                                "de_DE", "es_ES.UTF-8", "it_IT.UTF-8", "nl_NL.UTF-8", "pt_BR.UTF-8", "ru_RU.UTF-8"}) {
            if (std::setlocale(LC_ALL, nom) && std::string(std::localeconv()->decimal_point) == ",") {
                choisie = nom;
                break;
            }
        }
        // When no comma locale is installed, the fixture tries to build one.
        if (choisie.empty())
            compilerLocaleAVirgule();
        if (choisie.empty()) {
            std::setlocale(LC_ALL, ancienne.c_str());
            // Without any comma locale the test is skipped rather than failed.
            GTEST_SKIP() << "aucune locale à virgule décimale n'est installée ni ne peut être compilée";
        }
    }
    void TearDown() override
    {
        std::setlocale(LC_ALL, ancienne.c_str());
        // LOCPATH is removed only if this fixture set it.
        if (locpathPose)
            qunsetenv("LOCPATH");
    }

    // A fresh Debian machine has no French locale, and often not even the
    // locale sources: compile, with the C library's own tool, a small locale
    // of our own whose only difference from "C" is the decimal comma. It needs
    // nothing but that tool and takes a few milliseconds.
    void compilerLocaleAVirgule()
    {
        // An existing LOCPATH is left alone, and nothing is built without a usable temporary
        // directory.
        if (!qEnvironmentVariableIsEmpty("LOCPATH") || !dossier.isValid())
            return;
        // A single-byte character map of the 128 ASCII codes, written out for localedef.
        QByteArray table = "<code_set_name> VIRGULE\n<comment_char> %\n<escape_char> /\n"
                           "<mb_cur_min> 1\n<mb_cur_max> 1\nCHARMAP\n";
        // One line per ASCII character: <U002C> /x2c
        for (int c = 0; c < 128; ++c) {
            const QByteArray hex = QByteArray::number(c, 16).rightJustified(2, '0');
            table += "<U00" + hex.toUpper() + "> /x" + hex + "\n";
        }
        table += "END CHARMAP\n";
        // Only LC_NUMERIC is defined: a comma decimal point and no thousands separator.
        const QByteArray definition = "LC_NUMERIC\ndecimal_point \",\"\nthousands_sep \"\"\ngrouping -1\n"
                                      "END LC_NUMERIC\n";
        for (const auto &[nom, contenu] : {std::pair{"virgule.charmap", table}, std::pair{"virgule.def", definition}}) {
            QFile f(dossier.filePath(QString::fromLatin1(nom)));
            // A failed write leaves choisie empty, so SetUp skips the test.
            if (!f.open(QIODevice::WriteOnly) || f.write(contenu) != contenu.size())
                return;
        }
        QProcess localedef;
        // -c: the categories left undefined take the "C" locale's values.
        localedef.start(QStringLiteral("localedef"),
                        {QStringLiteral("-c"), QStringLiteral("-i"), dossier.filePath(QStringLiteral("virgule.def")),
                         QStringLiteral("-f"), dossier.filePath(QStringLiteral("virgule.charmap")),
                         dossier.filePath(QStringLiteral("virgule"))});
        // If the tool is missing or runs past 20 seconds, it is killed and the test is skipped.
        if (!localedef.waitForFinished(20000)) {
            localedef.kill();
            localedef.waitForFinished(1000);
            return;
        }
        // glibc looks up locale names under LOCPATH, so setlocale("virgule") finds the compiled
        // locale.
        qputenv("LOCPATH", QFile::encodeName(dossier.path()));
        locpathPose = true;
        if (std::setlocale(LC_ALL, "virgule") && std::string(std::localeconv()->decimal_point) == ",")
            choisie = "virgule (compilée)";
    }

    std::string ancienne;
    std::string choisie;
    // Removed with its files when the fixture is destroyed.
    QTemporaryDir dossier;
    bool locpathPose = false;
};

TEST_F(SousLocaleAVirgule, LePointResteLeSeparateur)
{
    SCOPED_TRACE(choisie);
    // Under the comma locale every writer still writes '.', and the reader still refuses ','.
    EXPECT_EQ(Format(QStringLiteral("%.3f"), {2.5}), QStringLiteral("2.500"));
    EXPECT_EQ(Format(QStringLiteral("%6.3f"), {-1.25}), QStringLiteral("-1.250"));
    EXPECT_EQ(Format(QStringLiteral("%.0f"), {2.5}), QStringLiteral("3"));
    EXPECT_EQ(ReelVersTexte(2.675, 2), QStringLiteral("2.67"));
    EXPECT_EQ(FloatToStr(1.5), QStringLiteral("1.5"));
    EXPECT_EQ(FloatToStr(1.5e-7), QStringLiteral("1.5E-7"));
    double v = 0;
    EXPECT_TRUE(TexteVersReel(QStringLiteral("2.5"), v));
    EXPECT_EQ(v, 2.5);
    EXPECT_FALSE(TexteVersReel(QStringLiteral("2,5"), v));
    EXPECT_EQ(StrToFloatDef(QStringLiteral("2,5"), 0.0), 0.0);
}

// Qt's own default locale (present whatever the system has installed) must
// not reach the numbers either.
TEST(Nombres, LocaleParDefautDeQtEnFrancais)
{
    // Saved and restored so the French default does not leak into later tests.
    const QLocale ancienne;
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    EXPECT_EQ(Format(QStringLiteral("%.3f"), {2.5}), QStringLiteral("2.500"));
    EXPECT_EQ(FloatToStr(1234567.5), QStringLiteral("1234567.5"));
    double v = 0;
    EXPECT_FALSE(TexteVersReel(QStringLiteral("2,5"), v));
    EXPECT_TRUE(TexteVersReel(QStringLiteral("2.5"), v));
    QLocale::setDefault(ancienne);
}
