#include "framework/ecran/lignestexte.h"

#include "framework/impression.h"

#include <gtest/gtest.h>

TEST(LignesTexte, CommeUneListeDeTextes)
{
    const struct
    {
        const char *texte;
        QStringList lignes;
    } cas[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}}, // a last line break opens no line
        {"a\rb\nc", {"a", "b", "c"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"\r\n", {""}},
        {"a\n\r", {"a", ""}}, // LF then a lone CR: two breaks
    };
    for (const auto &c : cas)
        EXPECT_EQ(LignesTexte(QString::fromUtf8(c.texte)), c.lignes) << c.texte;
}
