#pragma once
// Helpers of the dialog tests: acting on a modal dialog while it runs, a
// settings store of the tests' own (the main window's master instance over a
// temporary folder), and the pictures of the dialogs.
#include "common/cheminreglages.h"
#include "framework/ecran/placement.h"
#include "imagetest.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

// The actions still waiting for their dialog.
inline QList<QTimer *> &ModalesEnAttente()
{
    static QList<QTimer *> v;
    return v;
}

// Acts on the next modal dialog of type T (and of that object name, when
// given) as soon as it is the active modal window. When none comes within
// about five seconds the test fails and the modal window then open is
// closed, so that a missing dialog never hangs the tests.
template <class T> void QuandModal(std::function<void(T *)> action, const QString &nom = {})
{
    auto *minuterie = new QTimer;
    ModalesEnAttente().append(minuterie);
    auto essais = std::make_shared<int>(0);
    QObject::connect(minuterie, &QTimer::timeout, [=] {
        T *d = qobject_cast<T *>(QApplication::activeModalWidget());
        if (d != nullptr && (nom.isEmpty() || d->objectName() == nom)) {
            ModalesEnAttente().removeOne(minuterie);
            minuterie->deleteLater();
            minuterie->stop();
            action(d);
        } else if (++*essais > 500) {
            ModalesEnAttente().removeOne(minuterie);
            minuterie->stop();
            minuterie->deleteLater();
            ADD_FAILURE() << "no dialog " << T::staticMetaObject.className() << " " << nom.toStdString();
            if (auto *ouvert = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                ouvert->reject();
        }
    });
    minuterie->start(10);
}

// Each test ends with every expected dialog met: an action left waiting
// fails the test and is dropped, so it cannot act on a later test's dialog.
inline void VerifierModalesConsommees()
{
    for (QTimer *t : ModalesEnAttente()) {
        ADD_FAILURE() << "an expected dialog never showed";
        t->stop();
        t->deleteLater();
    }
    ModalesEnAttente().clear();
}

// The settings of the run, as the main window holds them: the master store
// loaded from a temporary folder. Relancer stores them and loads them again,
// as the next run of the program would.
class ReglagesDialogues : public ::testing::Test
{
protected:
    GardeCheminReglages gardeReglages;
    QTemporaryDir dossierReglages;
    std::unique_ptr<QWidget> principale;
    std::unique_ptr<TWinRegFiche> maitre;

    void SetUp() override
    {
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dossierReglages.path());
        Charger();
    }
    void TearDown() override { VerifierModalesConsommees(); }

    void Relancer()
    {
        maitre->RangeReg(0);
        maitre.reset();
        principale.reset();
        Charger();
    }

    // A value of the table, as the given form key holds it.
    QString Reglage(const QString &cleFiche, const QString &nom) const
    {
        QWidget fiche;
        fiche.setObjectName(cleFiche);
        TWinRegFiche wr(&fiche);
        return wr.GetStr(nom);
    }

private:
    void Charger()
    {
        principale = std::make_unique<QWidget>();
        principale->setObjectName(QStringLiteral("FBaseM2"));
        maitre = std::make_unique<TWinRegFiche>(principale.get(), true);
        maitre->SetNomAppli(QStringLiteral("TalmirDialogues"));
        maitre->ChargeReg(0);
    }
};

// Saves the picture of a dialog among the tests' outputs, to be looked at.
inline void EnregistrerImage(QWidget *w, const QString &nom)
{
    SauverImage(w, nom + QStringLiteral(".png"));
}
