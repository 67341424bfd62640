#include "utility/ansi.h"

#include <gtest/gtest.h>

TEST(Ansi, LesDeuxCentCinquanteSixOctetsFontLAllerRetour)
{
    QByteArray tous;
    for (int b = 0; b < 256; ++b)
        tous.append(static_cast<char>(b));
    const QString texte = AnsiVersTexte(tous);
    ASSERT_EQ(texte.size(), 256);
    EXPECT_TRUE(EstRepresentableAnsi(texte));
    EXPECT_EQ(TexteVersAnsi(texte), tous);
}

TEST(Ansi, CaracteresParticuliers)
{
    const struct
    {
        unsigned char octet;
        char16_t car;
    } cas[] = {
        {0x41, u'A'},   {0x80, u'€'}, {0x8C, u'Œ'}, {0x9C, u'œ'},   {0x9F, u'Ÿ'},   {0xE9, u'é'},
        {0xA0, 0x00A0}, {0x85, u'…'}, {0x92, u'’'}, {0x81, 0x0081}, {0x9D, 0x009D}, {0xFF, u'ÿ'},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(int(c.octet));
        const QByteArray o(1, static_cast<char>(c.octet));
        EXPECT_EQ(AnsiVersTexte(o), QString(QChar(c.car)));
        EXPECT_EQ(TexteVersAnsi(QString(QChar(c.car))), o);
    }
}

TEST(Ansi, CeQueLaPageNePeutPasTenir)
{
    // U+0080 is a control character, not the euro sign that byte 0x80 stands for.
    EXPECT_EQ(TexteVersAnsi(QStringLiteral("a\u0080b")), QByteArray("a?b"));
    EXPECT_EQ(TexteVersAnsi(QStringLiteral("x\u2603y\u0101")), QByteArray("x?y?"));
    // A character beyond 16 bits is one character: one "?".
    EXPECT_EQ(TexteVersAnsi(QStringLiteral("a\U0001F514b")), QByteArray("a?b"));
    // A lone surrogate is replaced too.
    EXPECT_EQ(TexteVersAnsi(QString(QChar(0xD800)) + "z"), QByteArray("?z"));

    EXPECT_TRUE(EstRepresentableAnsi(QStringLiteral("Clocher é œ € …")));
    EXPECT_FALSE(EstRepresentableAnsi(QStringLiteral("ā")));
    EXPECT_TRUE(EstRepresentableAnsi(QString()));

    EXPECT_EQ(CaracteresNonAnsi(QStringLiteral("a☃b☃\U0001F514ā€")), QStringLiteral("☃\U0001F514ā"));
    EXPECT_EQ(CaracteresNonAnsi(QStringLiteral("éà")), QString());
    // A byte-order mark in the text, even at its front, is one of them.
    EXPECT_EQ(CaracteresNonAnsi(QStringLiteral("\uFEFFa\uFEFF")), QStringLiteral("\uFEFF"));
}

// What a Windows-1252 file gives back of a text: the same text when it
// holds it whole, else "?" for each character lost, one for a surrogate
// pair; always exactly what the bytes written read back as.
TEST(Ansi, TexteCommeAnsiEstCeQueLeFichierRendra)
{
    const struct
    {
        const char *cas;
        QString texte, attendu;
    } cas[] = {
        {"intact", QStringLiteral("Clocher é œ € … ÿ"), QStringLiteral("Clocher é œ € … ÿ")},
        {"vide", QString(), QString()},
        {"lettres perdues", QStringLiteral("angle θ ≈ 90° łódź"), QStringLiteral("angle ? ? 90° ?ód?")},
        {"paire de substitution", QStringLiteral("a\U0001F514b\U0001F514"), QStringLiteral("a?b?")},
        {"substitut isolé", QString(QChar(0xDC00)) + QStringLiteral("z") + QChar(0xD800), QStringLiteral("?z?")},
        {"contrôle C1 sans octet", QStringLiteral("a\u0080\u0081"), QStringLiteral("a?\u0081")},
        {"marque d'ordre dans le texte", QStringLiteral("\uFEFFa\uFEFF"), QStringLiteral("?a?")},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.cas);
        EXPECT_EQ(TexteCommeAnsi(c.texte), c.attendu);
        EXPECT_EQ(TexteCommeAnsi(c.texte), AnsiVersTexte(TexteVersAnsi(c.texte)));
        EXPECT_EQ(CaracteresNonAnsi(c.texte).isEmpty(), c.texte == c.attendu);
    }
}

TEST(Ansi, UnSubstitutIsoleSeDitCaractereDeRemplacement)
{
    EXPECT_EQ(CaracteresNonAnsi(QString(QChar(0xD800)) + QStringLiteral("a") + QChar(0xDC00)),
              QStringLiteral("\uFFFD"));
    EXPECT_EQ(CaracteresNonAnsi(QStringLiteral("\U0001F514\U0001F515\U0001F514")),
              QStringLiteral("\U0001F514\U0001F515"));
}
