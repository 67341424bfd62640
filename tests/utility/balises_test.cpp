#include "utility/balises.h"

#include <gtest/gtest.h>

#include <ostream>

// Readable texts in the failure messages.
static void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

struct Cas
{
    QString balise;
    QString texte;
    QString html;
};

} // namespace

TEST(Balises, TexteEtHtml)
{
    const Cas table[] = {
        // Plain text comes back unchanged, line breaks as <BR> in HTML.
        {"Ligne 1\r\nLigne 2", "Ligne 1\r\nLigne 2", "Ligne 1<BR>Ligne 2"},
        {"", "", ""},
        // The superscript is dropped from the plain text.
        {"x&&+2&", "x", "x<sup>2</sup>"},
        {"H&&-2&O", "HO", "H<sub>2</sub>O"},
        {"&&+&x&&+&", "x", "<sup>x</sup>"},
        {"a&&-&b&&-&c&&-&d", "abcd", "a<sub>b</sub>c<sub>d"},
        {"&&+&a&&-&b&&+&c&&-&", "abc", "<sup>a<sub>b</sup>c</sub>"},
        // Unknown codes vanish with their argument.
        {"a&&Zrien&b", "ab", "ab"},
        {"a&&Prun de texte&b", "arun de texteb", "arun&nbsp;de&nbsp;texteb"},
        {"&&\\abg&", "abg", "<font style=\"font-family:GreekC;\">abg</font>"},
        {"&&@GI&gras&&@gi&", "gras", "<b><i>gras</b></i>"},
        {"&&@SCR&x&&@sCVCBCNCJCZ&", "x",
         "<u><font color=\"red\">x</u><font color=\"green\"><font color=\"blue\">"
         "<font color=\"black\"><font color=\"yellow\">"},
        {"&&@XC&", "", ""},
        {"&&#3 Arial&a&&#&", "a", "<font face=\"Arial\" size=\"3\">a</font>"},
        {"&&#2 Courier New&", "", "<font face=\"Courier New\" size=\"2\">"},
        // A code without its closing "&" takes the rest as its argument.
        {"a&&Pb c", "ab c", "ab&nbsp;c"},
        {"a&&", "a", "a"},
        {"a&&+", "a", "a<sup>"},
        // A single "&" is an ordinary character of a run.
        {"a & b", "a & b", "a &amp; b"},
    };
    for (const auto &c : table) {
        SCOPED_TRACE(c.balise.toStdString());
        EXPECT_EQ(BalisesVersTexte(c.balise), c.texte);
        EXPECT_EQ(BalisesVersHtml(c.balise), c.html);
    }
}

TEST(Balises, LeTexteNeDevientJamaisDuHtml)
{
    EXPECT_EQ(BalisesVersHtml(QStringLiteral("1 < 2 && 3 > 2")), QStringLiteral("1 &lt; 2 "));
    EXPECT_EQ(BalisesVersHtml(QStringLiteral("<script>x</script>&&Pa<b>&&&+<i>&&&-R&D&")),
              QStringLiteral("&lt;script&gt;x&lt;/script&gt;a&lt;b&gt;<sup>&lt;i&gt;</sup><sub>R</sub>D&amp;"));
    EXPECT_EQ(BalisesVersHtml(QStringLiteral("&&\\<&")),
              QStringLiteral("<font style=\"font-family:GreekC;\">&lt;</font>"));
    EXPECT_EQ(BalisesVersHtml(QStringLiteral("&&#3 A\"r<i>al&")),
              QStringLiteral("<font face=\"A&quot;r&lt;i&gt;al\" size=\"3\">"));
    EXPECT_EQ(BalisesVersHtml(QStringLiteral("&&#3><b \"x&")),
              QStringLiteral("<font face=\"&quot;x\" size=\"3&gt;&lt;b\">"));
}

// Blanks other than the space (which ends the size) stay inside the quoted
// value: none of them can start another attribute.
TEST(Balises, UneTailleNAjouteAucunAttribut)
{
    const struct
    {
        const char *balise;
        const char *html;
    } cas[] = {
        {"&&#3\tonclick=x Arial&", "<font face=\"Arial\" size=\"3\tonclick=x\">"},
        {"&&#3\r\nstyle=y&", "<font face=\"\" size=\"3\r\nstyle=y\">"},
        {"&&#3\fa=b'c Times&", "<font face=\"Times\" size=\"3\fa=b'c\">"},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.balise);
        EXPECT_EQ(BalisesVersHtml(QString::fromUtf8(c.balise)), QString::fromUtf8(c.html));
    }
}

TEST(Balises, Decoupage)
{
    const auto m = DecouperBalises(QStringLiteral("un&&Gdeux&trois"));
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].texte, QStringLiteral("un"));
    EXPECT_EQ(m[0].code, QLatin1Char('G'));
    EXPECT_EQ(m[0].argument, QStringLiteral("deux"));
    EXPECT_EQ(m[1].texte, QStringLiteral("trois"));
    EXPECT_TRUE(m[1].code.isNull());
    EXPECT_TRUE(DecouperBalises(QString()).empty());
}
