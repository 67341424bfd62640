#pragma once
// What a test does on a form of bound controls, as the user would: let the
// pending display happen, type into a field (replacing its text), and read
// what an edit shows.
#include "framework/saisie/dcgenedit.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QWidget>

struct GestesForme
{
    // Lets the pending display (and deferred messages) happen.
    static void Attendre()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    static void Saisir(QWidget *champ, const QString &texte)
    {
        champ->setFocus();
        if (auto *e = qobject_cast<QLineEdit *>(champ))
            e->selectAll();
        else if (auto *m = qobject_cast<QPlainTextEdit *>(champ))
            m->selectAll();
        QTest::keyClicks(champ, texte);
    }

    static QString Affiche(const TdcGenEdit *e) { return e->QLineEdit::text(); }
};
