/*
 * Gives each test its own temporary folder, removed with its files when the fixture is destroyed;
 * chemin names a file there, and ecrire and lire write or read it whole.
 */
#pragma once
// A temporary-folder fixture for every test that touches files.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

class DossierTemp : public ::testing::Test
{
protected:
    QTemporaryDir dossier;

    QString chemin(const QString &nom) const { return dossier.filePath(nom); }

    void ecrire(const QString &nom, const QByteArray &octets) const
    {
        QFile f(chemin(nom));
        // On failure ASSERT_TRUE ends the test and returns from ecrire, which must therefore
        // return void.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(octets);
    }

    QByteArray lire(const QString &nom) const
    {
        QFile f(chemin(nom));
        // An absent or unreadable file reads as no bytes, just like an empty one.
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return f.readAll();
    }
};
