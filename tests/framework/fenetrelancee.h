#pragma once
// A main window started as the program starts it, with its settings in a
// temporary folder and the messages it would show kept in a list; it goes
// at the end of the test without writing anything.
#include "common/cheminreglages.h"
#include "common/dossiertemp.h"
#include "framework/documents/docfich.h"
#include "framework/fenetre/fbasem2.h"
#include "framework/fenetre/hooksappli.h"
#include "framework/imagetest.h"
#include "framework/modaux.h"
#include "utility/systeme.h"

#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

class FenetreLancee : public DossierTemp
{
protected:
    void SetUp() override
    {
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, reglages.path());
        DefinirAfficheurMessage([this](const QString &m) { messages << m; });
    }

    void TearDown() override
    {
        if (f) {
            f->DF->QuestionOuiNonAnnuler = [](const QString &) { return TReponse::Non; };
            f->close();
            f.reset();
        }
        HooksAppli = {};
        DefinirAfficheurMessage(nullptr);
    }

    // The started window, its documents in the test's folder, shown and active.
    void montrer(std::unique_ptr<TFBaseM2> fenetre)
    {
        f = std::move(fenetre);
        f->DF->SetDirDossDefaut(dossier.path());
        f->DF->DossierCopies = dossier.path();
        f->show();
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
        attendre();
    }

    // The panel displays at the next idle moment.
    static void attendre()
    {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }

    void enregistrerImage(const QString &nom) { SauverImage(f.get(), nom); }

    GardeModales garde;
    GardeCheminReglages gardeReglages;
    QTemporaryDir reglages;
    std::unique_ptr<TFBaseM2> f;
    QStringList messages;
};
