#include "ZLVBuildVersion.h"
#include "station/profile/ZLVDirectory.h"
#include "station/profile/ZLVVersionInfo.h"
#include "testsupport/TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

TEST(Folders, TextHelpers)
{
    EXPECT_EQ(CZLVDirectory::CleanFolderName("A:B&C?D>F<G"), "ABCDFG");
    EXPECT_EQ(CZLVDirectory::CleanFolderName("x@y"), "xy");
    EXPECT_EQ(CZLVDirectory::AddTrailingBackslash(""), "");
    EXPECT_EQ(CZLVDirectory::AddTrailingBackslash("/a/b"), "/a/b/");
    EXPECT_EQ(CZLVDirectory::AddTrailingBackslash("/a/b/"), "/a/b/");
    EXPECT_EQ(CZLVDirectory::AddTrailingBackslash("C:\\x\\"), "C:\\x\\");
}

TEST(Folders, CommonDataFolderIsPrivateAndUnderTheUsersData)
{
    CZLVDirectory directory;
    const QString strCommon = directory.GetCommonDataFolder();
    EXPECT_EQ(strCommon, zlvtest::TestRoot() + "/data/ZLVLLC/");
    EXPECT_EQ(directory.GetDataFolder(), strCommon);
    QFileInfo info(strCommon);
    ASSERT_TRUE(info.isDir());
    EXPECT_EQ(info.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeOther | QFile::WriteOther), 0);
    EXPECT_EQ(CZLVDirectory::GetKnownFolder(Csidl::AppData), zlvtest::TestRoot() + "/data/");
    EXPECT_TRUE(directory.GetProgramFolder().endsWith('/'));
    EXPECT_TRUE(QFileInfo(directory.GetModulePath()).isFile());
}

TEST(Folders, ProductFoldersAndIdentifier)
{
    SetProgramVersionValue("ProductName", "ZLV Orbitrace: Tracker?");
    CZLVDirectory directory;
    EXPECT_EQ(directory.GetProductFolderName(), "ZLV Orbitrace Tracking");
    EXPECT_TRUE(directory.GetProductIdFolder("AB").endsWith("ZLV Orbitrace Tracker ID {41-42}"));
    EXPECT_TRUE(directory.GetProductIdFolder("").endsWith("ID {}"));

    ASSERT_TRUE(directory.CreateProductDir("AB"));
    const QString strProduct = directory.GetCommonDataFolder() + "ZLV Orbitrace Tracker ID {41-42}/";
    for (const char* pszSub : {"", "Archive", "SSTV", "SSTV/AudioFiles", "SSTV/Images", "SSTV/Received",
                               "SSTV/Template", "SSTV/XML"}) {
        QFileInfo info(strProduct + pszSub);
        EXPECT_TRUE(info.isDir()) << pszSub;
        EXPECT_EQ(info.permissions() & (QFile::ReadOther | QFile::ReadGroup), 0) << pszSub;
    }
    SetProgramVersionValue("ProductName", QCoreApplication::applicationName());
}

TEST(Folders, VersionTextsUseTheSuitesVersion)
{
    SetProgramVersionValue("ProductName", "ZLV Logbook");
    CZLVVersionInfo version;
    EXPECT_EQ(version.GetProductVersion(), ZLV_VERSION_TEXT);
    EXPECT_EQ(version.m_strShortVersion, "ZLV Logbook " ZLV_VERSION_TEXT);
    EXPECT_EQ(version.m_strVersionLabel, "Version " ZLV_VERSION_TEXT);
    EXPECT_TRUE(version.m_strLongVersion.startsWith("ZLV Logbook version " ZLV_VERSION_TEXT ", "));
    EXPECT_TRUE(version.GetStringValue("NoSuchValue").isEmpty());

    CAppVersionInfo app;
    EXPECT_EQ(app.GetProductName(), "ZLV Logbook");
    EXPECT_EQ(app.QueryValue("ProductVersion"), ZLV_VERSION_TEXT);
    EXPECT_TRUE(app.m_strBuildStamp.contains(" at "));

    // A module without version information: every text empty, never a failure.
    CAppVersionInfo other("/bin/sh");
    EXPECT_TRUE(other.GetProductName().isEmpty());
    EXPECT_TRUE(other.QueryValue("ProductVersion").isEmpty());
    EXPECT_TRUE(other.m_strLongVersion.isEmpty());
    SetProgramVersionValue("ProductName", QCoreApplication::applicationName());
}

TEST(Folders, StationDataFolder)
{
    EXPECT_EQ(GetStationDataFolder(), CZLVDirectory().GetCommonDataFolder());
    SetStationDataFolder(zlvtest::TestRoot() + "/stationdata");
    EXPECT_EQ(GetStationDataFolder(), zlvtest::TestRoot() + "/stationdata/");
    SetStationDataFolder(QString());
}
