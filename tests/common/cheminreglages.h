#pragma once
// Puts back, when it goes, the folders the user's settings had when it came.
// A test that sends the settings into a temporary folder of its own holds one
// (before that folder, so that it goes after it): otherwise the next test
// would write into the deleted folder, and a file dialog, which stores its
// state there, would make it again and leave it behind.
#include <QFileInfo>
#include <QSettings>
#include <QString>

class GardeCheminReglages
{
public:
    GardeCheminReglages() : m_natif(Chemin(QSettings::NativeFormat)), m_ini(Chemin(QSettings::IniFormat)) {}
    ~GardeCheminReglages()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_natif);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_ini);
    }
    GardeCheminReglages(const GardeCheminReglages &) = delete;
    GardeCheminReglages &operator=(const GardeCheminReglages &) = delete;

    // The folder of the user's settings in that format: Qt gives it only
    // through the name of a store, "<folder>/<organisation>/<program>.<ext>".
    static QString Chemin(QSettings::Format format)
    {
        const QSettings s(format, QSettings::UserScope, QStringLiteral("o"), QStringLiteral("a"));
        return QFileInfo(QFileInfo(s.fileName()).absolutePath()).absolutePath();
    }

private:
    QString m_natif;
    QString m_ini;
};
