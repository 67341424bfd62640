#pragma once
// Answers a file dialog as the user does: the name typed in its edit and the
// dialog accepted in one go. Going through selectFile() instead would pass by
// the dialog's file model, which fills in the background and could undo the
// choice before accept() saw it, leaving the dialog open for good. A dialog
// that still refuses the name is cancelled, so the test fails, never hangs.
//
// A dialog shown again (after a refused name) keeps the files chosen in its
// list, and a name typed only takes their place once the name field has the
// focus: until then both would be chosen. So the answer waits (bounded) for
// the dialog to be active with the focus in its name field, and empties the
// list's choice before it types.
#include <QAbstractItemView>
#include <QApplication>
#include <QFileDialog>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QTest>

#include <gtest/gtest.h>

inline void AccepterFichier(QFileDialog *d, const QString &chemin)
{
    auto *nom = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(nom, nullptr);
    const QPointer<QFileDialog> dialogue(d);
    // Without the focus in time, the emptied choice below still keeps the
    // name typed the only one.
    static_cast<void>(
        QTest::qWaitFor([&] { return dialogue.isNull() || (d->isActiveWindow() && nom->hasFocus()); }, 3000));
    ASSERT_FALSE(dialogue.isNull()) << "the file dialog went before it was answered";
    if (auto *liste = d->findChild<QAbstractItemView *>(QStringLiteral("listView")); liste && liste->selectionModel())
        liste->selectionModel()->clearSelection();
    nom->setText(chemin);
    QMetaObject::invokeMethod(d, "accept", Qt::DirectConnection);
    if (d->isVisible())
        d->reject();
}
