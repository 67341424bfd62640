#pragma once
// The text of a help page (or of the README) as the tests hold it against
// the program: every run of blanks and line breaks made one space, so that
// the pages may be wrapped anew.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QString>

inline QString TexteSource(const QString &relatif)
{
    QFile f(QDir::cleanPath(QStringLiteral(TALMIR_TEST_DATA "/../../") + relatif));
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "illisible : " << relatif.toStdString();
        return {};
    }
    return QString::fromUtf8(f.readAll()).simplified();
}

inline QString PageAide(const char *page)
{
    return TexteSource(QStringLiteral("aide/") + QString::fromUtf8(page));
}
