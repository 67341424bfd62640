/*
 * Checks that Attendre runs queued events while it waits its time, and that a zero or negative
 * wait returns without running any.
 */
#include "utility/attente.h"

#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

TEST(Attendre, LesEvenementsPassentPendantLAttente)
{
    bool recu = false;
    QTimer::singleShot(0, [&] { recu = true; });
    QElapsedTimer t;
    t.start();
    Attendre(30);
    EXPECT_TRUE(recu);
    EXPECT_GE(t.elapsed(), 25);
}

TEST(Attendre, ZeroOuNegatifRevientAussitot)
{
    bool recu = false;
    QTimer::singleShot(0, [&] { recu = true; });
    Attendre(0);
    Attendre(-5);
    AttendreTraitement(0);
    EXPECT_FALSE(recu); // nothing was run: no wait took place
    // A wait of 1 is enough for the zero-delay timer to run.
    AttendreTraitement(1);
    EXPECT_TRUE(recu);
}
