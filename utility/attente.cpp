#include "attente.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

void Attendre(int ms)
{
    if (ms <= 0)
        return;
    if (QCoreApplication::instance() == nullptr || QThread::currentThread() != QCoreApplication::instance()->thread()) {
        QThread::msleep(static_cast<unsigned long>(ms));
        return;
    }
    // A local loop ended by its own timer: the window keeps running, and the
    // wait cannot outlive its bound.
    QEventLoop boucle;
    QTimer minuterie;
    minuterie.setSingleShot(true);
    minuterie.setTimerType(Qt::PreciseTimer);
    QObject::connect(&minuterie, &QTimer::timeout, &boucle, &QEventLoop::quit);
    minuterie.start(ms);
    boucle.exec();
}

void AttendreTraitement(int ms)
{
    if (ms < 1)
        return;
    Attendre(ms);
}
