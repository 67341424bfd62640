#pragma once
// The settings keys shared by the settings store and its direct values: the
// program writes under its own organisation and reads the distributor's key
// in its place as long as its own holds nothing.
#include <QSettings>
#include <QString>

#include <memory>

extern const QString OrganisationReglages;
extern const QString DistributeurReglages;

// The key of appli (the organisation's own values when appli is empty).
std::unique_ptr<QSettings> OuvrirCle(const QString &organisation, const QString &appli);

// A key "exists" when it holds a value or a sub-key.
bool CleExiste(const QSettings &s);

// The program's key of appli, or the distributor's when the program's own
// does not exist.
std::unique_ptr<QSettings> OuvrirCleLecture(const QString &appli);
