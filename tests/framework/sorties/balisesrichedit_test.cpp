/*
 * Checks BalisesVersRichEdit, which writes text carrying tags opened by '&&' and closed by '&'
 * into a QTextDocument, either as a whole document or at a cursor. The cases compare the plain
 * text produced. They then read character formats back through FormatA: bold, italic and underline
 * switches, colour letters, font names with an optional size in front, and a Greek run after which
 * the font in force returns.
 */
#include "framework/sorties/balisesrichedit.h"

#include <QColor>
#include <QFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

#include <gtest/gtest.h>

namespace {

// The format of the character at a position of the document's plain text.
QTextCharFormat FormatA(QTextDocument &doc, int position)
{
    // charFormat reports the character before the cursor's position, so selecting from position to
    // position + 1 yields the format of the character at position.
    QTextCursor c(&doc);
    c.setPosition(position);
    c.setPosition(position + 1, QTextCursor::KeepAnchor);
    return c.charFormat();
}

} // namespace

TEST(BalisesRichEdit, TexteEtIndices)
{
    QTextDocument doc;
    // CR LF becomes a block break, which gives two blocks.
    BalisesVersRichEdit(&doc, QStringLiteral("Ligne 1\r\nLigne 2"), false);
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("Ligne 1\nLigne 2"));
    EXPECT_EQ(doc.blockCount(), 2);

    BalisesVersRichEdit(&doc, QStringLiteral("x&&+2&"), false);
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("x2"));
    // With true, the tagged text goes after the existing 'x2'. The text of the 'Z' tag is dropped,
    // while that of the 'P' and '-' tags is shown.
    BalisesVersRichEdit(&doc, QStringLiteral("&&Pa b& &&Zcaché&&&-i&"), true);
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("x2a b i"));
}

TEST(BalisesRichEdit, StylesCouleursEtPolices)
{
    QTextDocument doc;
    BalisesVersRichEdit(&doc, QStringLiteral("n&&@GI&b&&@gCR&r&&@iSCB&u&&@sCN&&&#Courier New&c&&\\a&d&&#&e"), false);
    ASSERT_EQ(doc.toPlainText(), QStringLiteral("nbrucade"));
    const QStringList initiale = FormatA(doc, 0).fontFamilies().toStringList();

    EXPECT_NE(FormatA(doc, 0).fontWeight(), QFont::Bold);
    const QTextCharFormat b = FormatA(doc, 1);
    EXPECT_EQ(b.fontWeight(), QFont::Bold);
    EXPECT_TRUE(b.fontItalic());
    const QTextCharFormat r = FormatA(doc, 2);
    EXPECT_NE(r.fontWeight(), QFont::Bold);
    EXPECT_TRUE(r.fontItalic());
    EXPECT_EQ(r.foreground().color(), QColor(255, 0, 0));
    const QTextCharFormat u = FormatA(doc, 3);
    EXPECT_FALSE(u.fontItalic());
    EXPECT_TRUE(u.fontUnderline());
    EXPECT_EQ(u.foreground().color(), QColor(0, 0, 255));
    const QTextCharFormat c = FormatA(doc, 4);
    EXPECT_FALSE(c.fontUnderline());
    EXPECT_EQ(c.foreground().color(), QColor(0, 0, 0));
    EXPECT_EQ(c.fontFamilies().toStringList(), QStringList{QStringLiteral("Courier New")});
    // The Greek run has its own font, and the font in force comes back after it.
    EXPECT_EQ(FormatA(doc, 5).fontFamilies().toStringList(), QStringList{QStringLiteral("GreekC")});
    EXPECT_EQ(FormatA(doc, 6).fontFamilies().toStringList(), QStringList{QStringLiteral("Courier New")});
    EXPECT_EQ(FormatA(doc, 7).fontFamilies().toStringList(), initiale);
}

// Every colour letter, and an unknown one that keeps the colour in force.
TEST(BalisesRichEdit, ChaqueCouleur)
{
    const struct
    {
        const char *lettre;
        QColor couleur;
    } cas[] = {{"N", QColor(0, 0, 0)},   {"R", QColor(255, 0, 0)},   {"V", QColor(0, 128, 0)},
               {"B", QColor(0, 0, 255)}, {"J", QColor(255, 255, 0)}, {"X", QColor(255, 0, 0)}};
    for (const auto &c : cas) {
        SCOPED_TRACE(c.lettre);
        QTextDocument doc;
        // Red comes first so that the unknown 'X' is seen keeping it.
        BalisesVersRichEdit(&doc, QStringLiteral("&&@CR&a&&@C") + QLatin1String(c.lettre) + QStringLiteral("&b"),
                            false);
        ASSERT_EQ(doc.toPlainText(), QStringLiteral("ab"));
        EXPECT_EQ(FormatA(doc, 1).foreground().color(), c.couleur);
    }
}

TEST(BalisesRichEdit, TailleDevantLeNomDePolice)
{
    QTextDocument doc;
    // The leading '3 ' is a size and not part of the name, while 'Liberation Sans' keeps its inner
    // blank.
    BalisesVersRichEdit(&doc, QStringLiteral("&&#3 Arial&a&&#Liberation Sans&b"), false);
    EXPECT_EQ(FormatA(doc, 0).fontFamilies().toStringList(), QStringList{QStringLiteral("Arial")});
    EXPECT_EQ(FormatA(doc, 1).fontFamilies().toStringList(), QStringList{QStringLiteral("Liberation Sans")});
}

TEST(BalisesRichEdit, EcritAuCurseur)
{
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("début fin"));
    QTextCursor curseur(&doc);
    curseur.setPosition(6);
    // The text is inserted at position 6, and the cursor ends after 'milieu ', at 6 + 7 = 13; bold
    // applies to the inserted text only.
    BalisesVersRichEdit(curseur, QStringLiteral("&&@G&milieu "), true);
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("début milieu fin"));
    EXPECT_EQ(curseur.position(), 13);
    EXPECT_EQ(FormatA(doc, 6).fontWeight(), QFont::Bold);
    EXPECT_NE(FormatA(doc, 13).fontWeight(), QFont::Bold);
}
