#pragma once
// The user at the real window: a script of gestures (xdotool: the mouse
// moved and clicked, keys pressed, text typed) run in a thread of its own,
// while the test's main thread serves the windows, their dialogs and boxes
// included (a modal dialog runs its own loop, which a script in the same
// thread could not get past). The script looks at the windows only through
// Gui, which runs a short question in the windows' thread; it waits on
// conditions, each wait bounded, never for a fixed time.
#include "common/serveurx.h"

#include <QApplication>
#include <QDialog>
#include <QMetaObject>
#include <QPoint>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

class Pilote
{
public:
    explicit Pilote(const ServeurX &x) : m_x(x) {}

    // Runs the script; returns once it has ended. A script still running
    // after borne is made to give up at its next step.
    void Jouer(const std::function<void()> &script, std::chrono::seconds borne = std::chrono::seconds(90))
    {
        std::atomic<bool> fini = false;
        std::thread t([&] {
            script();
            // A failed script may leave a dialog open, whose loop the test's
            // thread is caught in: every modal window and pop-up goes.
            for (int i = 0; i < 20 && Gui([] { return fermerModal(); }); ++i) {
            }
            fini = true;
        });
        const bool fait = QTest::qWaitFor([&] { return fini.load(); }, int(borne.count()) * 1000);
        if (!fait) {
            ADD_FAILURE() << "the script did not end within " << borne.count() << " s";
            m_abandon = true;
            (void)QTest::qWaitFor([&] { return fini.load(); }, 60000);
        }
        t.join();
    }

    // f run in the windows' thread (it must be short: it may not open a
    // window); a default value when that thread does not answer within 20 s.
    template <class F> auto Gui(F f) -> decltype(f())
    {
        using R = decltype(f());
        struct Etat
        {
            std::mutex m;
            std::condition_variable cv;
            bool fait = false, abandonne = false;
            std::optional<R> r;
        };
        auto e = std::make_shared<Etat>();
        if (m_abandon)
            return R{};
        QMetaObject::invokeMethod(
            qApp,
            [e, &f] {
                // Under the lock: the script does not go on, and its
                // variables stay, while f runs.
                const std::lock_guard<std::mutex> l(e->m);
                if (e->abandonne)
                    return;
                e->r = f();
                e->fait = true;
                e->cv.notify_all();
            },
            Qt::QueuedConnection);
        std::unique_lock<std::mutex> l(e->m);
        if (!e->cv.wait_for(l, std::chrono::seconds(20), [&] { return e->fait; })) {
            e->abandonne = true;
            ADD_FAILURE() << "the windows' thread did not answer";
            m_abandon = true;
            return R{};
        }
        return *e->r;
    }

    // Waits until condition (run in the windows' thread) holds; false when
    // it still does not after delai.
    template <class F> bool Attendre(F condition, std::chrono::milliseconds delai = std::chrono::seconds(30))
    {
        const auto fin = std::chrono::steady_clock::now() + delai;
        for (;;) {
            if (Gui(condition))
                return true;
            if (m_abandon || std::chrono::steady_clock::now() >= fin)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
    }

    // A click of the left button at a point of the screen; a point off the
    // screen is what a question found nothing to click on.
    bool Cliquer(QPoint ecran)
    {
        if (ecran.x() < 0 || ecran.y() < 0) {
            ADD_FAILURE() << "nothing to click on";
            return false;
        }
        return xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(ecran.x()),
                        QString::number(ecran.y()), QStringLiteral("click"), QStringLiteral("1")});
    }

    // Keys pressed one after the other ("ctrl+a", "Return", "Tab").
    bool Touches(const QStringList &touches)
    {
        return xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("60")} + touches);
    }

    bool Taper(const QString &texte)
    {
        return xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), texte});
    }

    const ServeurX &X() const { return m_x; }
    bool Abandon() const { return m_abandon; }

private:
    bool xdotool(const QStringList &arguments)
    {
        if (m_abandon)
            return false;
        const bool ok = m_x.Xdotool(arguments).ok;
        if (!ok)
            ADD_FAILURE() << "xdotool " << arguments.join(QLatin1Char(' ')).toStdString() << " failed";
        return ok;
    }

    // True when there was a modal window or a pop-up to close.
    static bool fermerModal()
    {
        if (QWidget *p = QApplication::activePopupWidget()) {
            p->close();
            return true;
        }
        if (QWidget *m = QApplication::activeModalWidget()) {
            // A box without a Cancel button does not close: it is rejected.
            if (auto *d = qobject_cast<QDialog *>(m))
                d->reject();
            else
                m->close();
            return true;
        }
        return false;
    }

    const ServeurX &m_x;
    std::atomic<bool> m_abandon = false;
};
