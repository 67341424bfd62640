#include "textesaisi.h"

#include "listechamps.h"

namespace {

// The marks of a frame's start and end, which a text document keeps among
// its characters like a paragraph's end.
constexpr char16_t DebutDeCadre = 0xFDD0;
constexpr char16_t FinDeCadre = 0xFDD1;

} // namespace

QString FinsDeLigneCRLF(const QString &brut)
{
    QString texte;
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
