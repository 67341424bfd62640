/*
 * Maps raw form input to stored data: the swing angle is capped at 180, with NaN as 180, and
 * pasted profile blanks become spaces.
 */
#include "bell/saisiecloche.h"

#include <algorithm>
#include <cmath>

double AngleBalancementLu(double angleDeg)
{
    if (std::isnan(angleDeg))
        return 180.0;
    return std::min(angleDeg, 180.0);
}

QString ProfilColle(const QString &texte)
{
    QString s;
    s.reserve(texte.size() + texte.count(u'\t'));
    bool note = false; // after the ";" that opens the line's note
    for (const QChar c : texte) {
        if (c == u'\r' || c == u'\n')
            note = false;
        else if (c == u';')
            note = true;
        if (c == u'\t')
            s += QStringLiteral("  ");
        else if (c.isSpace() && c != u'\r' && c != u'\n' && !(note && c == QChar::Nbsp))
            s += u' ';
        else
            s += c;
    }
    return s;
}
