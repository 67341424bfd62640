/*
 * Turns typed or pasted text into the forms the document stores: each character is read once and
 * either mapped (separators to CR LF, line breaks to a space) or copied.
 */
#include "textesaisi.h"

#include "listechamps.h"

namespace {

// The marks of a frame's start and end, which a text document keeps among
// its characters like a paragraph's end.
constexpr char16_t DebutDeCadre = 0xFDD0;
constexpr char16_t FinDeCadre = 0xFDD1;

} // namespace

QString SeparateursEnCRLF(const QString &brut)
{
    QString texte;
    // Each paragraph separator grows from one character to two, hence one extra per separator; the
    // rarer line separators and frame marks rely on the string growing on its own.
    texte.reserve(brut.size() + brut.count(QChar::ParagraphSeparator));
    for (const QChar c : brut) {
        switch (c.unicode()) {
        case QChar::ParagraphSeparator:
        case QChar::LineSeparator:
        case DebutDeCadre:
        case FinDeCadre:
            texte += CRLF;
            break;
        default:
            texte += c;
        }
    }
    return texte;
}

QString TexteSurUneLigne(const QString &texte, bool garderTabulation)
{
    QString ligne;
    ligne.reserve(texte.size());
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const QChar c = texte[i];
        switch (c.unicode()) {
        case u'\r':
            // CR LF is one line break.
            if (i + 1 < texte.size() && texte[i + 1] == u'\n')
                ++i;
            ligne += u' ';
            break;
        case u'\n':
        // NEL is a control character, so it must be caught here to become a space; in the default
        // branch it would be dropped.
        case 0x85:
        case QChar::LineSeparator:
        case QChar::ParagraphSeparator:
            ligne += u' ';
            break;
        case u'\t':
            ligne += garderTabulation ? c : QChar(u' ');
            break;
        default:
            // Every other C0 or C1 control, such as NUL or ESC, is dropped; format characters are
            // a different category and are kept.
            if (c.category() != QChar::Other_Control)
                ligne += c;
        }
    }
    return ligne;
}
