// Shared main of every test binary: isolates HOME/XDG in a temporary folder,
// creates the Qt application object the tests need, runs GoogleTest and removes
// the temporary folder again.
#include "testsupport/TestEnvironment.h"

#include <QDir>
#include <gtest/gtest.h>

#ifdef ZLV_TEST_GUI
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

int main(int argc, char** argv)
{
    const QString strRoot = zlvtest::SetUpIsolatedEnvironment();
    testing::InitGoogleTest(&argc, argv);
    int nResult = 0;
    {
        TestApplication app(argc, argv);
        app.setOrganizationName("Amateur Radio");
        nResult = RUN_ALL_TESTS();
    }
    if (qEnvironmentVariableIsEmpty("ZLV_KEEP_TEST_ROOT"))
        QDir(strRoot).removeRecursively();
    return nResult;
}
