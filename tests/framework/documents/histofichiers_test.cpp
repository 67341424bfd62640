/*
 * Checks that TexteVirgules joins paths into one text and LireTexteVirgules splits it back
 * unchanged. Writing quotes an entry only when it needs it, doubling inner quotes; reading splits
 * at commas and blanks outside quotes.
 */
#include "framework/documents/histofichiers.h"

#include "framework/impression.h"

#include <gtest/gtest.h>

TEST(TexteVirgules, ToutCheminRevientIntact)
{
    const QStringList chemins = {
        "/d/simple.TLM",       "/d/avec blanc.TLM", "/d/a,b.TLM", "/d/dit \"oui\".TLM", "/d/\"tout\", à la fois.TLM",
        "/d/tab\tulation.TLM", "/d/Été.TLM",
    };
    const QString texte = TexteVirgules(chemins);
    EXPECT_EQ(LireTexteVirgules(texte), chemins) << texte.toStdString();
    // Each path alone must also round-trip, not only within the list.
    for (const QString &c : chemins)
        EXPECT_EQ(LireTexteVirgules(TexteVirgules({c})), QStringList{c}) << c.toStdString();
}

TEST(TexteVirgules, EcritureGuillemetsSeulementQuandIlLeFaut)
{
    const struct
    {
        QStringList entrees;
        const char *texte;
    } cas[] = {
        {{"/a.TLM", "/b.TLM"}, "/a.TLM,/b.TLM"},
        {{"/d/a b.TLM"}, "\"/d/a b.TLM\""},
        {{"/d/a,b"}, "\"/d/a,b\""},
        {{"a\"b"}, "\"a\"\"b\""},
        {{}, ""},
        {{""}, "\"\""},
    };
    // An empty list gives empty text, but one empty entry gives a pair of quotes so that it reads
    // back as one entry.
    for (const auto &c : cas)
        EXPECT_EQ(TexteVirgules(c.entrees), QString::fromUtf8(c.texte)) << c.texte;
}

TEST(TexteVirgules, LectureCoupeAuxVirgulesEtAuxBlancsHorsGuillemets)
{
    const struct
    {
        const char *texte;
        QStringList entrees;
    } cas[] = {
        {"", {}},
        {"   ", {}},
        {"a,b", {"a", "b"}},
        {"a b", {"a", "b"}},
        {" a , b ", {"a", "b"}},
        {"a,,b", {"a", "", "b"}},
        {"a,", {"a", ""}},
        {"\"a b\",c", {"a b", "c"}},
        {"\"a\"\"b\"", {"a\"b"}},
        {"\"ab\"cd", {"ab", "cd"}},
        {"\"non fermé", {"non fermé"}},
    };
    // "a,,b" keeps an empty middle entry, while blanks alone give none; text after a closing quote
    // starts a new entry.
    for (const auto &c : cas)
        EXPECT_EQ(LireTexteVirgules(QString::fromUtf8(c.texte)), c.entrees) << c.texte;
}
