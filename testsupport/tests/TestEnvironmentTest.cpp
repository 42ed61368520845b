#include "testsupport/TestEnvironment.h"

#include <QDir>
#include <QStandardPaths>
#include <gtest/gtest.h>

// Every folder a program could write to must lie inside the test's own temporary folder.
TEST(TestEnvironment, UserFoldersAreIsolated)
{
    const QString strRoot = zlvtest::TestRoot();
    ASSERT_FALSE(strRoot.isEmpty());
    for (auto eLocation : {QStandardPaths::HomeLocation, QStandardPaths::ConfigLocation,
                           QStandardPaths::GenericDataLocation, QStandardPaths::CacheLocation,
                           QStandardPaths::RuntimeLocation})
        EXPECT_TRUE(QStandardPaths::writableLocation(eLocation).startsWith(strRoot))
            << QStandardPaths::writableLocation(eLocation).toStdString();
    EXPECT_TRUE(qEnvironmentVariable("ZLV_SYSCONF_DIR").startsWith(strRoot));
}
