#pragma once
// A text as an editor saves it in UTF-16, byte-order mark first, built byte
// by byte so that the tests do not lean on the decoder they check.
#include <QByteArray>
#include <QString>

inline QByteArray EnUtf16(const QString &t, bool grosBoutiste)
{
    QByteArray b = grosBoutiste ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
    for (const QChar c : t) {
        const char fort = char(c.unicode() >> 8), faible = char(c.unicode() & 0xFF);
        b.append(grosBoutiste ? fort : faible).append(grosBoutiste ? faible : fort);
    }
    return b;
}
