#pragma once
// Answers the modal windows a test opens: the action runs on the next modal
// window of the wanted class as soon as it shows (the wait is bounded: about
// three seconds, then nothing is done and the test sees the window stay).
#include "choixfichier.h"

#include <QApplication>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

template <class Fenetre> void QuandModal(std::function<void(Fenetre *)> action)
{
    auto *minuterie = new QTimer;
    auto essais = std::make_shared<int>(0);
    QObject::connect(minuterie, &QTimer::timeout, [=] {
        auto *f = qobject_cast<Fenetre *>(QApplication::activeModalWidget());
        if (f && f->isVisible()) {
            minuterie->stop();
            minuterie->deleteLater();
            action(f);
        } else if (++*essais > 300) {
            minuterie->stop();
            minuterie->deleteLater();
        }
    });
    minuterie->start(10);
}

// Clicks a button of the next message box and gives back its text.
inline void RepondreBoite(QMessageBox::StandardButton bouton, QString *texte = nullptr)
{
    QuandModal<QMessageBox>([=](QMessageBox *b) {
        if (texte)
            *texte = b->text();
        if (QAbstractButton *btn = b->button(bouton))
            btn->click();
        else
            b->reject();
    });
}

// Gives this name to the next file dialog and accepts it.
inline void RepondreFichier(const QString &chemin)
{
    QuandModal<QFileDialog>([=](QFileDialog *d) { AccepterFichier(d, chemin); });
}

// Closes a modal window that nobody answers within about five seconds, and
// says so: a test that forgot a question fails instead of waiting forever.
class GardeModales
{
public:
    GardeModales()
    {
        QObject::connect(&m_minuterie, &QTimer::timeout, [this] {
            QWidget *m = QApplication::activeModalWidget();
            if (m == nullptr || m != m_derniere) {
                m_derniere = m;
                m_tours = 0;
                return;
            }
            if (++m_tours >= 50) {
                ADD_FAILURE() << "a modal window nobody answered: " << m->metaObject()->className() << " "
                              << m->windowTitle().toStdString();
                if (auto *b = qobject_cast<QMessageBox *>(m))
                    ADD_FAILURE() << b->text().toStdString();
                m->close();
                m_tours = 0;
            }
        });
        m_minuterie.start(100);
    }

private:
    QTimer m_minuterie;
    QPointer<QWidget> m_derniere;
    int m_tours = 0;
};
