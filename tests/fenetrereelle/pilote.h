#pragma once
// The user at the real window: a script of gestures (xdotool: the mouse
// moved and clicked, keys pressed, text typed) run in a thread of its own,
// while the test's main thread serves the windows, their dialogs and boxes
// included (a modal dialog runs its own loop, which a script in the same
// thread could not get past). The script looks at the windows only through
// Gui, which runs a short question in the windows' thread; it waits on
// conditions, each wait bounded, never for a fixed time. Every wait also
// ends at the test's deadline (echeance), which comes before CTest's own
// limit: a test that waits in vain says itself what it waited for and what
// windows there were, instead of being killed without a word.
#include "common/serveurx.h"

#include <QApplication>
#include <QDialog>
#include <QThread>
#include <QMetaObject>
#include <QPoint>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <iostream>
#include <mutex>
#include <optional>
#include <source_location>
#include <thread>
#include <vector>

class Pilote
{
public:
    using Horloge = std::chrono::steady_clock;

    // echeance: when the test's time is up; every wait ends there at the
    // latest.
    explicit Pilote(const ServeurX &x, Horloge::time_point echeance = Horloge::time_point::max())
        : m_x(x), m_echeance(echeance)
    {
    }

    // Runs the script; returns once it has ended. A script still running
    // after borne, or at the test's deadline, is made to give up at its next
    // step.
    void Jouer(const std::function<void()> &script, std::chrono::seconds borne = std::chrono::seconds(3600))
    {
        std::atomic<bool> fini = false;
        std::thread t([&] {
            script();
            // A failed script may leave a dialog open, whose loop the test's
            // thread is caught in: every modal window and pop-up goes, even
            // once the test's time is up (the loop would hold the test's
            // thread past CTest's limit).
            for (int i = 0; i < 20 && demander([] { return fermerModal(); }); ++i) {
            }
            fini = true;
        });
        const auto debut = Horloge::now();
        const bool fait = QTest::qWaitFor([&] { return fini.load(); }, int(restant(borne).count()));
        if (!fait) {
            ADD_FAILURE() << "the script did not end within "
                          << std::chrono::duration_cast<std::chrono::seconds>(Horloge::now() - debut).count()
                          << " s (the test's time is up)\n"
                          << EtatFenetres().toStdString();
            m_abandon = true;
            // The script's steps now end at once, or at the end of the
            // program they wait for (an xdotool), itself bounded.
            while (!fini.load())
                QTest::qWait(50);
        }
        t.join();
    }

    // f run in the windows' thread (it must be short: it may not open a
    // window); a default value when that thread does not answer within 20 s,
    // or once the script has given up.
    template <class F> auto Gui(F f) -> decltype(f())
    {
        if (m_abandon)
            return decltype(f()){};
        return demander(f);
    }

    // Waits until condition (run in the windows' thread) holds; false when
    // it still does not after delai, or at the test's deadline, and then
    // the log says where it waited, for how long, and what windows there
    // were (the caller's failure says what it waited for).
    template <class F>
    bool Attendre(F condition, std::chrono::milliseconds delai = std::chrono::seconds(60),
                  std::source_location ou = std::source_location::current())
    {
        const auto debut = Horloge::now();
        const auto fin = debut + restant(delai);
        for (;;) {
            if (Gui(condition))
                return true;
            if (m_abandon)
                return false;
            if (Horloge::now() >= fin)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        const bool echue = Horloge::now() >= m_echeance;
        std::cout << ou.file_name() << ':' << ou.line() << ": waited "
                  << std::chrono::duration_cast<std::chrono::milliseconds>(Horloge::now() - debut).count() / 1000.0
                  << " s in vain" << (echue ? " (the test's time is up)" : "") << '\n'
                  << EtatFenetres().toStdString() << std::endl;
        if (echue) {
            ADD_FAILURE_AT(ou.file_name(), int(ou.line())) << "the test's time is up";
            m_abandon = true;
        }
        return false;
    }

    // The windows as the program sees them (asked in the windows' thread),
    // then as the window system shows them, with what the window manager
    // did for each of the program's windows.
    QString EtatFenetres()
    {
        const VueQt qt = QThread::currentThread() == qApp->thread()
                             ? vueQt()
                             : (m_abandon ? VueQt{QStringLiteral("the windows' thread is not asked any more"), {}}
                                          : Gui([] { return vueQt(); }));
        return QStringLiteral("-- the program --\n%1\n-- the window system --\n%2")
            .arg(qt.texte, m_x.Etat(qt.fenetres));
    }

    // What is left of delai before the test's deadline (nothing once it
    // has passed).
    std::chrono::milliseconds restant(std::chrono::milliseconds delai) const
    {
        const auto maintenant = Horloge::now();
        if (maintenant >= m_echeance)
            return std::chrono::milliseconds(0);
        return std::min(delai, std::chrono::duration_cast<std::chrono::milliseconds>(m_echeance - maintenant));
    }

    // A click of a button (1: the left one, 3: the right one) at a point of
    // the screen; a point off the screen is what a question found nothing to
    // click on.
    bool Cliquer(QPoint ecran, int bouton = 1)
    {
        if (ecran.x() < 0 || ecran.y() < 0) {
            ADD_FAILURE() << "nothing to click on";
            return false;
        }
        // xdotool's --sync waits for the pointer to move: already there, it
        // waited many seconds before it clicked.
        if (m_x.Pointeur() == ecran)
            return xdotool({QStringLiteral("click"), QString::number(bouton)});
        return xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(ecran.x()),
                        QString::number(ecran.y()), QStringLiteral("click"), QString::number(bouton)});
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
    // f run in the windows' thread, whether the script has given up or not.
    template <class F> auto demander(F f) -> decltype(f())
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
        // A few seconds even past the deadline: what the windows show then
        // is still told.
        const auto delai =
            std::max<std::chrono::milliseconds>(restant(std::chrono::seconds(20)), std::chrono::seconds(5));
        std::unique_lock<std::mutex> l(e->m);
        if (!e->cv.wait_for(l, delai, [&] { return e->fait; })) {
            e->abandonne = true;
            m_abandon = true;
            l.unlock();
            ADD_FAILURE() << "the windows' thread did not answer within " << delai.count() << " ms\n"
                          << m_x.Etat().toStdString();
            return R{};
        }
        return *e->r;
    }

    bool xdotool(const QStringList &arguments)
    {
        if (m_abandon)
            return false;
        const bool ok = m_x.Xdotool(arguments, restant(std::chrono::seconds(60))).ok;
        if (!ok)
            ADD_FAILURE() << "xdotool " << arguments.join(QLatin1Char(' ')).toStdString() << " failed"
                          << (Horloge::now() >= m_echeance ? " (the test's time is up)" : "") << '\n'
                          << EtatFenetres().toStdString();
        return ok;
    }

    static QString decrire(const QWidget *w)
    {
        if (w == nullptr)
            return QStringLiteral("none");
        const QRect g = w->frameGeometry();
        return QStringLiteral("%1 \"%2\" 0x%3 %4x%5+%6+%7%8")
            .arg(QString::fromLatin1(w->metaObject()->className()), w->isWindow() ? w->windowTitle() : w->objectName(),
                 QString::number(w->window()->internalWinId(), 16))
            .arg(g.width())
            .arg(g.height())
            .arg(g.x())
            .arg(g.y())
            .arg(w->isVisible() ? QString() : QStringLiteral(" hidden"));
    }

    // What the program shows, and the X windows of its windows shown.
    struct VueQt
    {
        QString texte;
        std::vector<unsigned long> fenetres;
    };

    static VueQt vueQt()
    {
        QStringList lignes;
        std::vector<unsigned long> fenetres;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible()) {
                lignes << QStringLiteral("window ") + decrire(w);
                if (w->internalWinId() != 0)
                    fenetres.push_back(w->internalWinId());
            }
        lignes << QStringLiteral("active ") + decrire(QApplication::activeWindow())
               << QStringLiteral("modal ") + decrire(QApplication::activeModalWidget())
               << QStringLiteral("pop-up ") + decrire(QApplication::activePopupWidget())
               << QStringLiteral("focus ") + decrire(QApplication::focusWidget());
        return {lignes.join(QLatin1Char('\n')), fenetres};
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
    const Horloge::time_point m_echeance;
    std::atomic<bool> m_abandon = false;
};
