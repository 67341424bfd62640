#pragma once
// The settings keys shared by the settings store and its direct values: the
// program writes under its own organisation and reads the distributor's key
// in its place as long as its own holds nothing.
#include <QSettings>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

extern const QString OrganisationReglages;
extern const QString DistributeurReglages;

// The key of appli (the organisation's own values when appli is empty).
std::unique_ptr<QSettings> OuvrirCle(const QString &organisation, const QString &appli);

// A key "exists" when it holds a value or a sub-key.
bool CleExiste(const QSettings &s);

// The program's key of appli, or the distributor's when the program's own
// does not exist.
std::unique_ptr<QSettings> OuvrirCleLecture(const QString &appli);

// Names and values to store.
using ValeursCle = std::vector<std::pair<QString, QString>>;

// Stores the values in the key of appli (under groupe when it is not empty).
// Qt writes a settings file through a buffered save that, on a full disk,
// renames a file cut short over the settings and reports nothing: the file
// is therefore written by Qt as a copy beside it, read back from a second
// copy, and only then put in place by the one safe write (EcrireFichierSur).
// False when the values could not be stored, the key's file left as it was;
// fichier gets the file's name (for a message).
bool EcrireCle(const QString &organisation, const QString &appli, const QString &groupe, const ValeursCle &valeurs,
               QString &fichier);
