#include "clereglages.h"

const QString OrganisationReglages = QStringLiteral("KDW");
const QString DistributeurReglages = QStringLiteral("Vasq");

std::unique_ptr<QSettings> OuvrirCle(const QString &organisation, const QString &appli)
{
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, organisation, appli);
}

bool CleExiste(const QSettings &s)
{
    return !s.childKeys().isEmpty() || !s.childGroups().isEmpty();
}

std::unique_ptr<QSettings> OuvrirCleLecture(const QString &appli)
{
    std::unique_ptr<QSettings> s = OuvrirCle(OrganisationReglages, appli);
    if (!CleExiste(*s))
        s = OuvrirCle(DistributeurReglages, appli);
    return s;
}
