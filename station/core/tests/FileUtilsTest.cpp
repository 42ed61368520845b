#include "station/core/FileUtils.h"
#include "station/core/FrameworkException.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/time.h>

namespace {

void SetModifiedTime(const QString& strPath, time_t nSeconds)
{
    const struct timeval atv[2] = {{nSeconds, 0}, {nSeconds, 0}};
    ASSERT_EQ(::utimes(QFile::encodeName(strPath).constData(), atv), 0);
}

}  // namespace

TEST(FileUtils, FileExists)
{
    QTemporaryDir dir;
    QFile file(dir.filePath("file.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QDir(dir.path()).mkdir("sub");
    EXPECT_TRUE(FileExists(dir.filePath("file.txt")));
    EXPECT_FALSE(FileExists(dir.filePath("sub")));
    EXPECT_FALSE(FileExists(dir.filePath("missing.txt")));
    EXPECT_FALSE(FileExists(dir.filePath("missing/file.txt")));
    EXPECT_FALSE(FileExists(dir.filePath("file.txt/below")));
    EXPECT_FALSE(FileExists(QString()));
}

TEST(FileUtils, GetFileModifiedTime)
{
    QTemporaryDir dir;
    const QString strPath = dir.filePath("stamp.txt");
    QFile file(strPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    SetModifiedTime(strPath, 1000000000);  // 2001-09-09
    EXPECT_EQ(GetFileModifiedTime(strPath), 1000000000);

    SetModifiedTime(strPath, -315619200);  // 1960
    try {
        GetFileModifiedTime(strPath);
        FAIL() << "no exception";
    } catch (const COleException& e) {
        EXPECT_EQ(e.m_sc, HResult::Fail);
    }

    // 1850, where the file system can hold it (ext4 with small inodes stops at 1901).
    SetModifiedTime(strPath, -3786825600LL);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(strPath).constData(), &st), 0);
    if (st.st_mtim.tv_sec == -3786825600LL) {
        EXPECT_EQ(GetFileModifiedTime(strPath), 0);
    }

    EXPECT_EQ(GetFileModifiedTime(dir.path()), 0);
    EXPECT_EQ(GetFileModifiedTime(dir.filePath("missing.txt")), 0);
}

TEST(FileUtils, GetShortPathIsThePathItself)
{
    EXPECT_EQ(GetShortPath("/home/user/Long Folder Name/file.txt"), "/home/user/Long Folder Name/file.txt");
}
