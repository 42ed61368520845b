#include "station/core/TextFile.h"

#include "testsupport/FileBytes.h"
#include "testsupport/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

QString TextFilePath(const QString& strName)
{
    const QString strFolder = zlvtest::TestRoot() + "/textfile";
    QDir().mkpath(strFolder);
    return strFolder + "/" + strName;
}


}  // namespace

TEST(TextFile, ReadLinesAcceptsCrLfAndLf)
{
    struct Case {
        QByteArray abyDisk;
        QStringList astrLines;
    };
    const Case aCases[] = {
        {"one\r\ntwo\r\n", {"one", "two"}},
        {"one\ntwo", {"one", "two"}},
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"caf\xE9 \x80\r\n", {QString("caf") + QChar(0xE9) + " " + QChar(0x20AC)}},
        {"lone\rcr\n", {"lone\rcr"}},
    };
    const QString strPath = TextFilePath("read.txt");
    for (const Case& c : aCases) {
        zlvtest::WriteFileBytes(strPath, c.abyDisk);
        QStringList astrLines = {"stale"};
        EXPECT_TRUE(CTextFile(strPath).ReadLines(astrLines));
        EXPECT_EQ(astrLines, c.astrLines) << c.abyDisk.toStdString();
    }
}

TEST(TextFile, EmptyOrMissingFileReadsNothing)
{
    const QString strPath = TextFilePath("empty.txt");
    zlvtest::WriteFileBytes(strPath, QByteArray());
    QStringList astrLines = {"stale"};
    EXPECT_FALSE(CTextFile(strPath).ReadLines(astrLines));
    EXPECT_TRUE(astrLines.isEmpty());
    astrLines = QStringList{"stale"};
    EXPECT_FALSE(CTextFile(TextFilePath("missing.txt")).ReadLines(astrLines));
    EXPECT_TRUE(astrLines.isEmpty());
}

TEST(TextFile, WritesAnsiWithCrLf)
{
    const QString strPath = TextFilePath("write.txt");
    ASSERT_TRUE(CTextFile(strPath).WriteLines({"one", QString("caf") + QChar(0xE9), QString(QChar(0x263A))}));
    EXPECT_EQ(zlvtest::ReadFileBytes(strPath), QByteArray("one\r\ncaf\xE9\r\n?\r\n"));

    ASSERT_TRUE(CTextFile(strPath).WriteText("a\nb\r\nc"));
    EXPECT_EQ(zlvtest::ReadFileBytes(strPath), QByteArray("a\r\nb\r\nc"));

    QStringList astrLines;
    ASSERT_TRUE(CTextFile(strPath).ReadLines(astrLines));
    EXPECT_EQ(astrLines, QStringList({"a", "b", "c"}));
}

TEST(TextFile, WriteThatCannotCreateTheFileFails)
{
    const QString strPath = TextFilePath("no-such-folder/file.txt");
    EXPECT_FALSE(CTextFile(strPath).WriteText("x"));
    EXPECT_FALSE(CTextFile(strPath).WriteLines({"x"}));
    EXPECT_FALSE(QFile::exists(strPath));
}

TEST(TextFile, DeleteRemovesAnExistingFileOnly)
{
    const QString strPath = TextFilePath("delete.txt");
    zlvtest::WriteFileBytes(strPath, "x");
    CTextFile(strPath).Delete();
    EXPECT_FALSE(QFile::exists(strPath));
    CTextFile(strPath).Delete();  // nothing there: no error
}
