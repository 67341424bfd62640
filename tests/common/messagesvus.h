#pragma once
// A fixture that keeps the messages the user would see in a list instead of
// showing them, over any base fixture (a plain test or a temporary folder).
#include "utility/systeme.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

template <class Base = ::testing::Test> class CollecteMessages : public Base
{
protected:
    void SetUp() override
    {
        Base::SetUp();
        DefinirAfficheurMessage([this](const QString &m) { vus << m; });
    }
    void TearDown() override
    {
        DefinirAfficheurMessage(nullptr);
        Base::TearDown();
    }
    QStringList vus;
};
