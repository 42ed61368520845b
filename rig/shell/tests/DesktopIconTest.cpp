// "&Add Desktop Icon": the launcher file on the desktop, twice, and a desktop that cannot be had.
#include "rig/shell/DesktopIcon.h"

#include "testsupport/TestEnvironment.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(DesktopIcon, AddedTwiceReplacesTheLauncherAndReportsSuccessEachTime)
{
    QTemporaryDir dir(zlvtest::TestRoot() + "/desk-XXXXXX");
    const QString strDesktop = dir.filePath("Desktop");
    for (int i = 0; i < 2; ++i) {
        const DesktopIconResult result = AddDesktopIcon("/opt/zel vane/bin/Zelvane", "Zelvane", "Zelvane", strDesktop);
        EXPECT_FALSE(result.bError);
        EXPECT_EQ(result.strCaption, "Add Icon");
        EXPECT_EQ(result.strText, "An icon has been added to your Desktop.");
    }
    QFile file(strDesktop + "/Zelvane.desktop");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "[Desktop Entry]\nType=Application\nName=Zelvane\nComment=Zelvane\n"
                              "Exec=\"/opt/zel vane/bin/Zelvane\"\nTerminal=false\n");
}

TEST(DesktopIcon, NoDesktopFolderGivesTheErrorText)
{
    QTemporaryDir dir(zlvtest::TestRoot() + "/desk-XXXXXX");
    QFile blocker(dir.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    for (const QString& strDesktop : {QString(), dir.filePath("file/Desktop")}) {
        const DesktopIconResult result = AddDesktopIcon("/opt/Zelvane", "Zelvane", "Zelvane Rig", strDesktop);
        EXPECT_TRUE(result.bError);
        EXPECT_EQ(result.strCaption, "Zelvane Rig");
        EXPECT_EQ(result.strText, "Couldn't get desktop location to add icon");
    }
}

}  // namespace
