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
