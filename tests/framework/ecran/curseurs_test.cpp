/*
 * Tests the cursor stack. A push sets the application's override cursor to the pushed shape, and a
 * pop restores the one below. The empty stack has no override and reads as crDefault.
 */
#include "framework/ecran/curseurs.h"

#include <QCursor>
#include <QGuiApplication>
#include <gtest/gtest.h>

TEST(PileCurseurs, DeuxEmpilementsEtDeuxDepilementsRendentLePremier)
{
    ASSERT_EQ(CurseurEcran(), crDefault);
    EmpilerCurseurSablier();
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    EmpilerCurseurFleche();
    // PileCurseurs gives the stacked numbers as text, each followed by a blank.
    EXPECT_EQ(PileCurseurs(), "-11 0 ");
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::ArrowCursor);
    DepilerCurseur();
    EXPECT_EQ(CurseurEcran(), crHourGlass);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    DepilerCurseur();
    EXPECT_EQ(CurseurEcran(), crDefault);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(PileCurseurs(), "");
    DepilerCurseur(); // empty: nothing
    EXPECT_EQ(CurseurEcran(), crDefault);
}

TEST(PileCurseurs, UnNumeroQuiNEstPasUnCurseurEstSansEffet)
{
    // A number that is no cursor is still stacked and read back by CurseurEcran, but it sets no
    // override cursor.
    EmpilerCurseur(12345);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    {
        // The guard pushes when it is built and pops when its scope ends, leaving 12345 on top
        // again.
        const PileCurseursGuard g(crHourGlass);
        EXPECT_EQ(CurseurEcran(), crHourGlass);
    }
    EXPECT_EQ(CurseurEcran(), 12345);
    DepilerCurseur();
    EXPECT_EQ(CurseurEcran(), crDefault);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}
