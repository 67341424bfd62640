#pragma once
// Answers a file dialog as the user does: the name typed in its edit and the
// dialog accepted in one go. Going through selectFile() instead would pass by
// the dialog's file model, which fills in the background and could undo the
// choice before accept() saw it, leaving the dialog open for good. A dialog
// that still refuses the name is cancelled, so the test fails, never hangs.
#include <QFileDialog>
#include <QLineEdit>
#include <QMetaObject>
#include <QString>

#include <gtest/gtest.h>

inline void AccepterFichier(QFileDialog *d, const QString &chemin)
{
    auto *nom = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(nom, nullptr);
    nom->setText(chemin);
    QMetaObject::invokeMethod(d, "accept", Qt::DirectConnection);
    if (d->isVisible())
        d->reject();
}
