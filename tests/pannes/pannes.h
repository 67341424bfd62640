#pragma once
// Failing system calls of the code under test, through the library of
// tests/common/pannes_appels.cpp (see there for the calls and the words).
#include "common/dossiertemp.h"

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstdlib>

// True when the library is loaded; the tests skip otherwise.
bool PannesPossibles();

// One failure: call is one of the library's words, occurrence counts from 1,
// erreur is an error number, or 0 for "vole" (the file's name removed just
// before the call).
inline QByteArray UnePanne(const char *appel, int occurrence, int erreur)
{
    return QByteArray(appel) + ':' + QByteArray::number(occurrence) + ':' +
           (erreur ? QByteArray::number(erreur) : QByteArray("vole"));
}

// The name a call creates (open, link, rename, renameat2) taken just before
// it, as a sync client would: a file holding "pris entre-temps" appears there.
inline QByteArray UnePrise(const char *appel, int occurrence)
{
    return QByteArray(appel) + ':' + QByteArray::number(occurrence) + ":prise";
}

// Arms the failures (UnePanne, UnePrise, joined by ";") for as long as it lives. Only
// the calls on paths that hold chemin count.
class Panne
{
public:
    Panne(const QByteArray &pannes, const QString &chemin)
    {
        static int serie = 0;
        ::setenv("TALMIR_PANNE_CHEMIN", chemin.toLocal8Bit().constData(), 1);
        ::setenv("TALMIR_PANNE", (pannes + ";" + QByteArray::number(++serie)).constData(), 1);
    }
    ~Panne()
    {
        ::unsetenv("TALMIR_PANNE");
        ::unsetenv("TALMIR_PANNE_CHEMIN");
    }
    Panne(const Panne &) = delete;
    Panne &operator=(const Panne &) = delete;
};

// A folder of its own for tests of failing calls, skipped where the library
// cannot be loaded.
class DossierAPannes : public DossierTemp
{
protected:
    void SetUp() override
    {
        if (!PannesPossibles())
            GTEST_SKIP() << "la bibliothèque des pannes ne peut être préchargée ici";
    }

    // What stands in the folder, links that lead nowhere included.
    QStringList fichiers() const
    {
        return QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }
};
