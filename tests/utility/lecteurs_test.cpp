/*
 * Exercises the readers that consume a QString record from its front: each call returns the next
 * field, cut at a tab, a CRLF or a space, and removes it and its separator from the record. The
 * typed variants convert that field leniently, giving 0, 0.0 or false for text they refuse rather
 * than throwing. Further tests cover the hexadecimal conversions, ASCII-only lower-casing, the
 * two-letters-per-byte text coding, section extraction and blank trimming, both as copies and as
 * views.
 */
#include "utility/exception.h"
#include "utility/lecteurs.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Builds the QString from UTF-8 so accented cases compare as they are written.
QString q(const char *s)
{
    return QString::fromUtf8(s);
}

} // namespace

TEST(Lecteurs, EnregistrementEpuise)
{
    // On an empty record every reader yields its empty or zero value.
    QString s;
    EXPECT_EQ(LireTab(s), QString());
    EXPECT_TRUE(s.isEmpty());
    EXPECT_EQ(LireLigne(s), QString());
    EXPECT_EQ(LireMot(s), QString());
    EXPECT_EQ(LireTabEntier(s), 0);
    EXPECT_EQ(LireLigneEntier(s), 0);
    EXPECT_EQ(LireMotEntier(s), 0);
    EXPECT_EQ(LireTabReel(s), 0.0);
    EXPECT_EQ(LireMotReel(s), 0.0);
    EXPECT_FALSE(LireTabBool(s));
}

TEST(Lecteurs, ChampsSuccessifs)
{
    // Each read starts where the previous one stopped: numeric readers tolerate the blanks around
    // " 2.5 ", "T" reads as true, and the doubled tab yields one empty field before "fin".
    QString s = QStringLiteral("nom\t 2.5 \t-3\tT\t\tfin");
    EXPECT_EQ(LireTab(s), QStringLiteral("nom"));
    EXPECT_EQ(LireTabReel(s), 2.5);
    EXPECT_EQ(LireTabEntier(s), -3);
    EXPECT_TRUE(LireTabBool(s));
    EXPECT_EQ(LireTab(s), QString());
    EXPECT_EQ(LireTab(s), QStringLiteral("fin"));
    EXPECT_TRUE(s.isEmpty());

    // LireLigneEntier cuts at CRLF, trims blanks and accepts the 0x prefix, so " 0x1F " gives 31.
    s = QStringLiteral("12\r\n 0x1F \r\nreste");
    EXPECT_EQ(LireLigneEntier(s), 12);
    EXPECT_EQ(LireLigneEntier(s), 31);
    EXPECT_EQ(s, QStringLiteral("reste"));
}

TEST(Lecteurs, Mots)
{
    QString s = QStringLiteral(" abc");
    // A leading blank makes the first word empty, and that blank is consumed with it.
    EXPECT_EQ(LireMot(s), QString());
    EXPECT_EQ(s, QStringLiteral("abc"));

    s = QStringLiteral("un   deux");
    EXPECT_EQ(LireMot(s), QStringLiteral("un"));
    EXPECT_EQ(s, QStringLiteral("deux"));
    EXPECT_EQ(LireMot(s), QStringLiteral("deux"));
    EXPECT_TRUE(s.isEmpty());

    // After a word the whole run of spaces, tabs, CR and LF is consumed, so the next read starts
    // at "7".
    s = QStringLiteral("1.5 \t\r\n 7 x");
    EXPECT_EQ(LireMotReel(s), 1.5);
    EXPECT_EQ(LireMotEntier(s), 7);
    EXPECT_EQ(s, QStringLiteral("x"));
}

TEST(Lecteurs, Reels)
{
    struct Cas
    {
        const char *champ;
        double valeur;
    };
    // Only a dot decimal with an optional sign and exponent is read; a comma, NAN or INF, trailing
    // letters, an inner space or an empty field all give 0.0. Surrounding blanks, CR and LF
    // included, are trimmed.
    const Cas cas[] = {
        {"2.5", 2.5},  {"2,5", 0.0}, {" -1e3 ", -1000.0}, {"+.5", 0.5}, {"NAN", 0.0},   {"INF", 0.0},
        {"-INF", 0.0}, {"abc", 0.0}, {"1.5x", 0.0},       {"", 0.0},    {"1 000", 0.0}, {"\r 4.25\n", 4.25},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.champ);
        QString s = q(c.champ);
        EXPECT_EQ(LireTabReel(s), c.valeur);
    }
}

TEST(Lecteurs, Entiers)
{
    struct Cas
    {
        const char *champ;
        int32_t valeur;
    };
    // Decimal, or hexadecimal with a "$", "0x" or bare "x" prefix in either case; the value must
    // fit in 32 signed bits, so 2147483648, -2147483649 and "$FFFFFFFF" fall back to 0. A sign may
    // precede the prefix: "-$10" is -16.
    const Cas cas[] = {
        {" 42 ", 42},
        {"4.2", 0},
        {"$FF", 255},
        {"$ff", 255},
        {"0x1a", 26},
        {"0X1A", 26},
        {"x10", 16},
        {"X10", 16},
        {"-5", -5},
        {"+7", 7},
        {"2147483647", INT32_MAX},
        {"2147483648", 0},
        {"-2147483648", INT32_MIN},
        {"-2147483649", 0},
        {"", 0},
        {"-", 0},
        {"$", 0},
        {"0x", 0},
        {"12a", 0},
        {"1 2", 0},
        {"$FFFFFFFF", 0},
        {"-$10", -16},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.champ);
        QString s = q(c.champ);
        EXPECT_EQ(LireTabEntier(s), c.valeur);
    }
}

TEST(Lecteurs, Booleens)
{
    const struct
    {
        const char *champ;
        bool valeur;
    } cas[] = {{"T", true},  {" t ", true}, {"t", true},  {"True", false},
               {"1", false}, {"", false},   {"F", false}, {"TT", false}};
    for (const auto &c : cas) {
        SCOPED_TRACE(c.champ);
        QString s = q(c.champ);
        EXPECT_EQ(LireTabBool(s), c.valeur);
    }
}

TEST(Lecteurs, Hexadecimal)
{
    const struct
    {
        const char *texte;
        int64_t valeur;
    } lus[] = {
        {"FF", 255},
        {"ff", 255},
        {"G1", 0},
        {"", 0},
        {"0", 0},
        {"7FFFFFFFFFFFFFFF", INT64_MAX},
        {"FFFFFFFFFFFFFFFF", -1},
        {"00001A", 26},
        {"0000000000000000001A", 26},
        {"10000000000000000", 0}, // 17 digits do not fit
        {"$FF", 0},
        {"-1", 0},
    };
    for (const auto &c : lus) {
        SCOPED_TRACE(c.texte);
        EXPECT_EQ(HexVersEntier(q(c.texte)), c.valeur);
    }
    // Writes upper case with no leading zeros, and negative numbers as their 64-bit pattern; the
    // loop reads each value back.
    EXPECT_EQ(EntierVersHex(255), QStringLiteral("FF"));
    EXPECT_EQ(EntierVersHex(0), QStringLiteral("0"));
    EXPECT_EQ(EntierVersHex(-1), QStringLiteral("FFFFFFFFFFFFFFFF"));
    for (const int64_t v : {int64_t(0), int64_t(1), int64_t(0xABCDEF), int64_t(0x7FFF12345678), INT64_MAX}) {
        SCOPED_TRACE(v);
        EXPECT_EQ(HexVersEntier(EntierVersHex(v)), v);
    }
}

TEST(Lecteurs, Minuscules)
{
    // Only ASCII A–Z are lowered; É and the neighbours '@' and '[' are returned unchanged.
    EXPECT_EQ(CarMinuscule(QChar(u'A')), QChar(u'a'));
    EXPECT_EQ(CarMinuscule(QChar(u'Z')), QChar(u'z'));
    EXPECT_EQ(CarMinuscule(QChar(u'a')), QChar(u'a'));
    EXPECT_EQ(CarMinuscule(QChar(u'É')), QChar(u'É'));
    EXPECT_EQ(CarMinuscule(QChar(u'[')), QChar(u'['));
    EXPECT_EQ(CarMinuscule(QChar(u'@')), QChar(u'@'));
}

TEST(Lecteurs, CodageLettres)
{
    // Each byte becomes two letters from A to P, low four bits first: 'a' is 0x61, which gives B
    // (1) and then G (6). Decoding takes the letters in pairs and drops an unpaired last letter,
    // so "BGC" gives "a".
    EXPECT_EQ(CoderDecoderChaine("abc", 'C'), QByteArray("BGCGDG"));
    EXPECT_EQ(CoderDecoderChaine("BGCGDG", 'D'), QByteArray("abc"));
    EXPECT_EQ(CoderDecoderChaine("BGC", 'D'), QByteArray("a"));
    EXPECT_EQ(CoderDecoderChaine(QByteArray(), 'C'), QByteArray());
    EXPECT_EQ(CoderDecoderChaine(QByteArray(), 'D'), QByteArray());

    QByteArray tous;
    for (int b = 0; b < 256; ++b)
        tous.append(static_cast<char>(b));
    const QByteArray lettres = CoderDecoderChaine(tous, 'C');
    EXPECT_EQ(lettres.size(), 512);
    for (const char c : lettres)
        ASSERT_TRUE(c >= 'A' && c <= 'P');
    EXPECT_EQ(CoderDecoderChaine(lettres, 'D'), tous);

    QByteArray octets = "xy";
    QByteArray sortie;
    // Writes into a separate output and leaves its input bytes as they were.
    CoderDecoderTexte(octets, sortie, 'C');
    EXPECT_EQ(sortie, QByteArray("IHJH"));
    EXPECT_EQ(octets, QByteArray("xy"));

    // Any mode other than upper-case C or D throws, with the exact message checked below.
    for (const char cd : {'c', 'X', '\0'}) {
        try {
            CoderDecoderChaine("a", cd);
            ADD_FAILURE() << "CD " << int(cd) << " accepté";
        } catch (const Exception &e) {
            EXPECT_EQ(e.Message(), QStringLiteral("paramètre CD faux dans l'appel à CoderDecoderTexte"));
        }
    }
}

TEST(Lecteurs, Section)
{
    // A section runs from just after its closing bracket to just before the next opening bracket
    // or the end, so its CRLFs are kept; an absent name gives an empty string.
    const QString texte = QStringLiteral("[B]\r\nx\r\n[C]\r\ny\r\n");
    const QString o = QStringLiteral("[");
    const QString f = QStringLiteral("]");
    EXPECT_EQ(ExtraireSection(texte, QStringLiteral("C"), o, f), QStringLiteral("\r\ny\r\n"));
    EXPECT_EQ(ExtraireSection(texte, QStringLiteral("B"), o, f), QStringLiteral("\r\nx\r\n"));
    EXPECT_EQ(ExtraireSection(texte, QStringLiteral("D"), o, f), QString());
}

TEST(Lecteurs, Trim)
{
    // Spaces, tabs, CR, LF and \x01 go from both ends, while the inner blank stays.
    EXPECT_EQ(Trim(QStringLiteral("\t\r\n a b \x01")), QStringLiteral("a b"));
    EXPECT_EQ(Trim(QStringLiteral(" \t ")), QString());
    EXPECT_EQ(TrimLeft(QStringLiteral(" \ta ")), QStringLiteral("a "));
    // A no-break space is not a blank here.
    EXPECT_EQ(Trim(QStringLiteral("\u00A0a")), QStringLiteral("\u00A0a"));
    // The views give the same parts as the copies.
    const QString texte = QStringLiteral("\x01 a b\t\r\n");
    EXPECT_EQ(SansBlancs(texte).toString(), Trim(texte));
    EXPECT_EQ(SansBlancsAGauche(texte).toString(), TrimLeft(texte));
    EXPECT_EQ(SansBlancs(texte).toString(), QStringLiteral("a b"));
    EXPECT_TRUE(SansBlancs(QStringLiteral(" \t ")).isEmpty());
}
