/*
 * Turns a version text of up to four dot-separated numbers, each 0 to 65535, into "Révision
 * a.b.c.d", padding missing numbers with 0. InfoRevision feeds it TALMIR_VERSION when the build
 * defines it, else an empty text.
 */
#include "version.h"

#include <QStringList>

QString TexteRevision(const QString &version)
{
    const QString inaccessible = QStringLiteral("informations de révision non accessibles");
    const QStringList parties = version.trimmed().split(QLatin1Char('.'));
    if (version.trimmed().isEmpty() || parties.size() > 4)
        return inaccessible;
    QStringList nombres;
    for (const QString &p : parties) {
        bool ok = false;
        // An empty part fails here, so "1..2" or "1.2." give the inaccessible text.
        const uint v = p.toUInt(&ok);
        if (!ok || v > 0xFFFF)
            return inaccessible;
        nombres.append(QString::number(v));
    }
    while (nombres.size() < 4)
        nombres.append(QStringLiteral("0"));
    return QStringLiteral("Révision ") + nombres.join(QLatin1Char('.'));
}

QString InfoRevision()
{
#ifdef TALMIR_VERSION
    return TexteRevision(QStringLiteral(TALMIR_VERSION));
#else
    return TexteRevision(QString());
#endif
}
