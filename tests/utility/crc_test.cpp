#include "utility/crc.h"

#include <gtest/gtest.h>

TEST(CRC, ValeursDeReference)
{
    EXPECT_EQ(CalCRCChaine(QString()), 0xFFFFFFFFu);
    EXPECT_EQ(CalCRCTampon("", 0), 0xDEBB20E3u);
    EXPECT_EQ(CalCRCTampon("abc", 3), 0xC6496BF2u);
    EXPECT_EQ(CalCRCChaine(QStringLiteral("abc")), 0x1B957D29u);
}

TEST(CRC, LaLongueurCompte)
{
    const QString a = QStringLiteral("ab");
    const QString b = a + QChar(0) + QChar(0);
    EXPECT_NE(CalCRCChaine(a), CalCRCChaine(b));
}

TEST(CRC, TexteEnUnitesUtf16)
{
    // The text is fed as its UTF-16 code units, low byte first, never as UTF-8.
    const char unites[] = {'\xE9', '\0', 'a', '\0', '\x3D', '\xD8', '\x14', '\xDD'};
    EXPECT_EQ(CalCRCChaine(QStringLiteral("éa\U0001F514")), CalCRCTampon(unites, sizeof unites));
}

TEST(CRC, CumulEnPlusieursMorceaux)
{
    uint32_t crc;
    InitCRC(crc);
    CumulerCRC(crc, "ab", 2, false);
    CumulerCRC(crc, "c", 1, false);
    const int32_t n = 3;
    CumulerCRC(crc, &n, 4, false);
    EXPECT_EQ(crc, CalCRCTampon("abc", 3));
    InitCRC(crc);
    CumulerCRC(crc, nullptr, -1, false);
    EXPECT_EQ(crc, 0xFFFFFFFFu);
}

// Texts are taken four code units at a time: every length of the remainder,
// and units whose high byte is set, give the CRC of their bytes one by one.
TEST(CRC, TexteDeToutesLongueursCommeSesOctets)
{
    QString texte;
    for (int n = 0; n <= 19; ++n) {
        SCOPED_TRACE(n);
        QByteArray octets;
        for (const QChar c : texte)
            octets.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
        EXPECT_EQ(CalCRCChaine(texte), n == 0 ? 0xFFFFFFFFu : CalCRCTampon(octets.constData(), int32_t(octets.size())));
        texte += QChar(char16_t(0x31 + 0x1F3 * n));
    }
}
