#include "ansi.h"

#include <QSet>

namespace {

// 0x80 to 0x9F; the five bytes Windows-1252 leaves undefined map to the C1
// control of the same number, as Windows itself decodes them.
constexpr char16_t table80[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

int versOctet(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i)
        if (table80[i] == c)
            return 0x80 + i;
    return -1;
}

} // namespace

QString AnsiVersTexte(QByteArrayView octets)
{
    QString s(octets.size(), Qt::Uninitialized);
    QChar *d = s.data();
    for (const char o : octets) {
        const auto b = static_cast<unsigned char>(o);
        *d++ = QChar(b >= 0x80 && b < 0xA0 ? table80[b - 0x80] : char16_t(b));
    }
    return s;
}

QByteArray TexteVersAnsi(const QString &texte)
{
    // Written straight into a buffer of the text's size: a character gives
    // one byte at most.
    QByteArray b(texte.size(), Qt::Uninitialized);
    char *d = b.data();
    const char16_t *u = QStringView(texte).utf16();
    const qsizetype n = texte.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = u[i];
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            *d++ = static_cast<char>(c);
            continue;
        }
        // A character beyond the 16-bit range (a surrogate pair) is one
        // character: it becomes one "?", not two.
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(u[i + 1]))
            ++i;
        const int o = versOctet(c);
        *d++ = static_cast<char>(o < 0 ? '?' : o);
    }
    b.truncate(d - b.constData());
    return b;
}

bool EstRepresentableAnsi(const QString &texte)
{
    for (const QChar c : texte)
        if (versOctet(c.unicode()) < 0)
            return false;
    return true;
}

QString TexteCommeAnsi(const QString &texte)
{
    // The text itself, shared, when nothing is lost (the common case).
    if (EstRepresentableAnsi(texte))
        return texte;
    return AnsiVersTexte(TexteVersAnsi(texte));
}

QString CaracteresNonAnsi(const QString &texte)
{
    QString res;
    QSet<char32_t> vus;
    const qsizetype n = texte.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = texte[i].unicode();
        if (versOctet(c) >= 0)
            continue;
        char32_t car = c;
        if (QChar::isHighSurrogate(c) && i + 1 < n && texte[i + 1].isLowSurrogate())
            car = QChar::surrogateToUcs4(c, texte[++i].unicode());
        else if (QChar::isSurrogate(c))
            car = QChar::ReplacementCharacter;
        if (!vus.contains(car)) {
            vus.insert(car);
            res += TexteDuCaractere(car);
        }
    }
    return res;
}

QString TexteDuCaractere(char32_t c)
{
    if (!QChar::requiresSurrogates(c))
        return QString(QChar(char16_t(c)));
    const QChar paire[2] = {QChar(QChar::highSurrogate(c)), QChar(QChar::lowSurrogate(c))};
    return QString(paire, 2);
}
