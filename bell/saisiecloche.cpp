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
    QString s = texte;
    return s.replace(QLatin1Char('\t'), QStringLiteral("  "));
}
