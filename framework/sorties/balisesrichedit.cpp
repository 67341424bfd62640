/*
 * Writes the pieces returned by DecouperBalises into a document. For each piece it first inserts
 * the plain text, then acts on the piece's code. P, + and - insert their argument as plain text,
 * and "\" inserts it in GreekC. "@" and "#" change the style or font for the pieces that follow.
 * One QTextCharFormat carries the style from piece to piece; it starts from the cursor's format.
 * The document overload places a cursor at the end and hands over to the cursor overload.
 */
#include "balisesrichedit.h"

#include "utility/balises.h"
#include "utility/listechamps.h"

#include <QColor>
#include <QFont>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// A document takes "\n" as its paragraph break.
QString Lignes(QString t)
{
    return t.replace(CRLF, QStringLiteral("\n"));
}

void Inserer(QTextCursor &RE, const QString &t, const QTextCharFormat &format)
{
    // Texts and arguments are often empty; nothing is inserted for them.
    if (!t.isEmpty())
        RE.insertText(Lignes(t), format);
}

void AppliquerStyles(const QString &lettres, QTextCharFormat &format)
{
    for (qsizetype k = 0; k < lettres.size(); ++k) {
        switch (lettres[k].unicode()) {
        case u'G':
            format.setFontWeight(QFont::Bold);
            break;
        case u'g':
            format.setFontWeight(QFont::Normal);
            break;
        case u'I':
            format.setFontItalic(true);
            break;
        case u'i':
            format.setFontItalic(false);
            break;
        case u'S':
            format.setFontUnderline(true);
            break;
        case u's':
            format.setFontUnderline(false);
            break;
        case u'C':
            // C takes the next letter as its colour code, so "GsCx" sets bold, removes underline,
            // then applies the colour of x. A final C with no letter does nothing, and an empty
            // colour leaves the current one.
            if (++k < lettres.size()) {
                const QString couleur = CouleurHtml(lettres[k]);
                if (!couleur.isEmpty())
                    format.setForeground(QColor(couleur));
            }
            break;
        default:
            break;
        }
    }
}

// The font name of a "#" code. The HTML rendering reads a size word first
// ("3 Arial"); here a leading number is skipped so both readings agree on
// the name. An empty argument goes back to the font of the start.
QStringList NomPolice(const QString &argument, const QStringList &initiale)
{
    if (argument.isEmpty())
        return initiale;
    // "3 Arial" gives "Arial". "Times New Roman" keeps its whole name, since "Times" is not a
    // number. A leading blank (index 0) keeps the argument whole.
    const qsizetype blanc = argument.indexOf(QLatin1Char(' '));
    if (blanc > 0) {
        bool nombre = false;
        argument.left(blanc).toInt(&nombre);
        if (nombre)
            return {argument.mid(blanc + 1)};
    }
    return {argument};
}

} // namespace

void BalisesVersRichEdit(QTextCursor &RE, const QString &S, bool Ajouter)
{
    if (!Ajouter) {
        // Without Ajouter, the whole document is emptied before writing.
        RE.select(QTextCursor::Document);
        RE.removeSelectedText();
    }
    QTextCharFormat format = RE.charFormat();
    // Remembered so that a "#" with an empty argument can go back to the starting font.
    const QStringList policeInitiale = format.fontFamilies().toStringList();
    for (const auto &m : DecouperBalises(S)) {
        Inserer(RE, m.texte, format);
        switch (m.code.unicode()) {
        case u'P':
        case u'+':
        case u'-':
            Inserer(RE, m.argument, format);
            break;
        case u'\\': {
            // Only this run is Greek; the font in force stays as it was.
            QTextCharFormat grec = format;
            // A copy is styled, so the Greek font stops after this argument.
            grec.setFontFamilies({QStringLiteral("GreekC")});
            Inserer(RE, m.argument, grec);
            break;
        }
        case u'@':
            AppliquerStyles(m.argument, format);
            break;
        case u'#': {
            const QStringList nom = NomPolice(m.argument, policeInitiale);
            // If the starting format named no font, an empty "#" removes the property and the
            // document's default font applies.
            if (nom.isEmpty())
                format.clearProperty(QTextFormat::FontFamilies);
            else
                format.setFontFamilies(nom);
            break;
        }
        default:
            break;
        }
    }
}

void BalisesVersRichEdit(QTextDocument *RE, const QString &S, bool Ajouter)
{
    QTextCursor curseur(RE);
    // Placed at the end so an appended text follows what is already there.
    curseur.movePosition(QTextCursor::End);
    BalisesVersRichEdit(curseur, S, Ajouter);
}
