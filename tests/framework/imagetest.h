#pragma once
// Saves the picture of a widget among the tests' outputs, to be looked at.
#include <QDir>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

inline void SauverImage(QWidget *w, const QString &nom)
{
    QDir().mkpath(QStringLiteral(TALMIR_TEST_OUT));
    EXPECT_TRUE(w->grab().save(QStringLiteral(TALMIR_TEST_OUT "/") + nom)) << nom.toStdString();
}
