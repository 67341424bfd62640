/*
 * Checks that TStrCntr's ExtractText returns the text after a delimited tag, up to the next tag or
 * the end. The default delimiters are "[" and "]", and they can be replaced.
 */
#include "framework/saisie/conteneurtexte.h"

#include "framework/impression.h"

#include <gtest/gtest.h>

TEST(ConteneurTexte, ExtraireUneSection)
{
    TStrCntr c;
    EXPECT_FALSE(c.isVisible());
    EXPECT_EQ(c.lineWrapMode(), QPlainTextEdit::NoWrap);
    c.SetLines(QStringLiteral("[A]\r\nun\r\n[B]\r\ndeux\r\ntrois"));
    struct
    {
        const char *balise;
        const char *attendu;
    } cas[] = {
        {"A", "\r\nun\r\n"},
        {"B", "\r\ndeux\r\ntrois"},
        {"C", ""},
    };
    // Section A stops just before "[B]" and keeps the line breaks on both sides of "un". Section B
    // runs to the end of the text. An absent tag gives an empty string.
    for (const auto &k : cas)
        EXPECT_EQ(c.ExtraireText(QString::fromUtf8(k.balise)), QString::fromUtf8(k.attendu)) << k.balise;
    EXPECT_EQ(c.delimG, QStringLiteral("["));
    EXPECT_EQ(c.delimD, QStringLiteral("]"));
}

TEST(ConteneurTexte, AutresCrochets)
{
    TStrCntr c;
    c.delimG = QStringLiteral("<");
    c.delimD = QStringLiteral(">");
    c.SetLines(QStringLiteral("<x>1<y>2"));
    EXPECT_EQ(c.ExtraireText(QStringLiteral("y")), QStringLiteral("2"));
}
