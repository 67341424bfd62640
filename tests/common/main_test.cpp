// Test entry point shared by the three test programs: the utility tests run
// under a QCoreApplication (no widget may be reached), the others under a
// QApplication on the offscreen platform.
#include <gtest/gtest.h>

#include <QtGlobal>
#ifdef TALMIR_CORE_SEULEMENT
#include <QCoreApplication>
using Appli = QCoreApplication;
#else
#include <QApplication>
using Appli = QApplication;
#endif

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Appli app(argc, argv);
    Appli::setOrganizationName("TalmirTests");
    Appli::setApplicationName("talmir_tests");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
