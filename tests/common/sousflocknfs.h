#pragma once
// A test that must also hold on a network file system, where an exclusive
// flock needs a descriptor open for writing: the test program runs again, in
// a child program with the flock_nfs library preloaded, with that one test
// only; its failures are reported here. Where the library cannot be preloaded
// (the sanitizers' build) the test is skipped.
//
//     TEST_F(SousFlockNfs, ...)      // or a fixture derived from it
//     {
//         if (FaitDansUnFils())
//             return;
//         ... // runs under the library
//     }
#include "common/dossiertemp.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <dlfcn.h>
#include <gtest/gtest.h>

class SousFlockNfs : public DossierTemp
{
protected:
    static bool BibliothequeChargee() { return ::dlsym(RTLD_DEFAULT, "flock_nfs_actif") != nullptr; }

    void SetUp() override
    {
        if (BibliothequeChargee())
            return; // the child program: the test runs here
#ifndef TALMIR_FLOCK_NFS
        GTEST_SKIP() << "flock_nfs cannot be preloaded in this build";
#else
        // A child that did not get the library must not start another one.
        ASSERT_FALSE(qEnvironmentVariableIsSet("TALMIR_SOUS_FLOCK_NFS")) << "flock_nfs was not preloaded";
        const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(TALMIR_FLOCK_NFS));
        env.insert(QStringLiteral("TALMIR_SOUS_FLOCK_NFS"), QStringLiteral("1"));
        QProcess fils;
        fils.setProcessEnvironment(env);
        fils.setProcessChannelMode(QProcess::MergedChannels);
        fils.start(QCoreApplication::applicationFilePath(),
                   {QStringLiteral("--gtest_filter=") + QString::fromUtf8(test->test_suite_name()) + QLatin1Char('.') +
                    QString::fromUtf8(test->name())});
        ASSERT_TRUE(fils.waitForStarted(30000)) << fils.errorString().toStdString();
        // Bounded well within the test's own time limit.
        ASSERT_TRUE(fils.waitForFinished(100000)) << "the child program did not end";
        const QByteArray sortie = fils.readAll();
        m_faitDansUnFils = true;
        const bool saute = sortie.contains("[  SKIPPED ] 1 test");
        const bool reussi = fils.exitStatus() == QProcess::NormalExit && fils.exitCode() == 0 &&
                            (sortie.contains("[  PASSED  ] 1 test") || saute);
        EXPECT_TRUE(reussi) << "under flock_nfs:\n" << sortie.toStdString();
        if (reussi && saute)
            GTEST_SKIP() << "skipped in the child program";
#endif
    }

    // True in the parent program, once the child has run the test.
    bool FaitDansUnFils() const
    {
        return m_faitDansUnFils;
    }

private:
    bool m_faitDansUnFils = false;
};
