#include "platform/LastError.h"
#include "station/core/FileStream.h"
#include "station/core/IfcException.h"
#include "testsupport/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ifc;
namespace Mode = ifc::FileOpenMode;

namespace {

class FileStreamTest : public ::testing::Test {
protected:
    QString Path(const QString& strName) const { return m_dir.filePath(strName); }

    void WriteFile(const QString& strName, const QByteArray& abyData)
    {
        zlvtest::WriteFileBytes(Path(strName), abyData);
    }

    QByteArray ReadFile(const QString& strName)
    {
        QFile file(Path(strName));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir m_dir;
};

}  // namespace

TEST_F(FileStreamTest, CreateWriteSeekReadAndSize)
{
    CFileStream stream;
    ASSERT_TRUE(stream.Open(Path("data.bin"), Mode::Create | Mode::ShareDenyWrite));
    EXPECT_EQ(stream.Write("0123456789", 10), 10);
    EXPECT_EQ(stream.GetSize(), 10);
    EXPECT_EQ(stream.Seek(0, CStream::FromCurrent), 10);  // GetSize keeps the position
    EXPECT_EQ(stream.Seek(-4, CStream::FromEnd), 6);
    char ach[8] = {};
    EXPECT_EQ(stream.Read(ach, 8), 4);
    EXPECT_EQ(QByteArray(ach, 4), "6789");
    EXPECT_EQ(stream.Seek(2, CStream::FromBeginning), 2);
    EXPECT_EQ(stream.Seek(3, CStream::FromCurrent), 5);
    EXPECT_EQ(stream.Seek(0, 7), -1);
    EXPECT_EQ(stream.Seek(-20, CStream::FromBeginning), -1);
    EXPECT_EQ(stream.GetFileName(), Path("data.bin"));
}

TEST_F(FileStreamTest, CreateTruncatesAnExistingFile)
{
    WriteFile("old.txt", "previous contents");
    {
        CFileStream stream;
        ASSERT_TRUE(stream.Open(Path("old.txt"), Mode::Create | 0xFF));  // low byte 0xFF: no sharing
        EXPECT_EQ(stream.GetSize(), 0);
        stream.Write("new", 3);
    }
    EXPECT_EQ(ReadFile("old.txt"), "new");
}

TEST_F(FileStreamTest, InvalidModesFailWithoutTouchingTheFileSystem)
{
    const uint32_t anModes[] = {0x0003, 0x0023, 0x0050, 0x00F0, 0xFF50};
    for (uint32_t nMode : anModes) {
        CFileStream stream;
        CIfcFileException error;
        EXPECT_FALSE(stream.Open(Path("never.txt"), nMode, &error)) << std::hex << nMode;
        EXPECT_EQ(stream.GetFileName(), Path("never.txt"));
        EXPECT_FALSE(QFile::exists(Path("never.txt")));
        EXPECT_EQ(platform::GetLastErrorCode(), 87u);
        EXPECT_EQ(error.m_nOsError, 87);
    }
}

TEST_F(FileStreamTest, OpenFailuresFillTheErrorRecord)
{
    struct Case {
        QString strPath;
        uint32_t nMode;
        int nOsError;
        int nCause;
        QString strMessage;
    };
    QDir(m_dir.path()).mkdir("folder");
    const QString strMissing = Path("missing.txt");
    const QString strNoFolder = Path("nofolder/missing.txt");
    const QString strFolder = Path("folder");
    const Case aCases[] = {
        {strMissing, Mode::Read, 2, 2, "\"" + strMissing + "\" not found."},
        {strNoFolder, Mode::Read, 3, 3, "\"" + strNoFolder + "\" contains an incorrect path."},
        {strNoFolder, Mode::Create, 3, 3, "\"" + strNoFolder + "\" contains an incorrect path."},
        {strFolder, Mode::Read, 5, 5, "Access to \"" + strFolder + "\" was denied."},
    };
    for (const Case& c : aCases) {
        CFileStream stream;
        CIfcFileException error;
        EXPECT_FALSE(stream.Open(c.strPath, c.nMode, &error)) << c.strPath.toStdString();
        EXPECT_FALSE(stream.IsOpen());
        EXPECT_EQ(stream.GetFileName(), c.strPath);
        EXPECT_EQ(error.m_strFileName, c.strPath);
        EXPECT_EQ(error.m_nOsError, c.nOsError) << c.strPath.toStdString();
        EXPECT_EQ(error.m_nCause, c.nCause);
        EXPECT_EQ(error.GetMessageText(), c.strMessage);
        EXPECT_EQ(platform::GetLastErrorCode(), static_cast<uint32_t>(c.nOsError));
    }
    // Without an error record the failure is only the result.
    CFileStream stream;
    EXPECT_FALSE(stream.Open(strMissing, Mode::Read));
}

TEST_F(FileStreamTest, SharingModesExcludeEachOther)
{
    WriteFile("shared.txt", "data");
    const QString strPath = Path("shared.txt");
    struct Case {
        uint32_t nFirst;
        uint32_t nSecond;
        bool bSecondOpens;
    };
    const Case aCases[] = {
        {Mode::Read | Mode::ShareDenyWrite, Mode::Read | Mode::ShareDenyWrite, true},    // two readers
        {Mode::Read | Mode::ShareDenyWrite, Mode::Create | Mode::ShareDenyWrite, false},  // reader blocks the writer
        {Mode::Create | Mode::ShareDenyWrite, Mode::Read | Mode::ShareDenyWrite, false},  // writer blocks the reader
        {Mode::Read | Mode::ShareExclusive, Mode::Read | Mode::ShareDenyNone, false},
        {Mode::Read | Mode::ShareDenyNone, Mode::ReadWrite | Mode::ShareDenyNone, true},
        {Mode::ReadWrite | Mode::ShareDenyNone, Mode::Read, false},  // sharing 0: none
    };
    for (const Case& c : aCases) {
        CFileStream first;
        ASSERT_TRUE(first.Open(strPath, c.nFirst)) << std::hex << c.nFirst;
        CFileStream second;
        CIfcFileException error;
        EXPECT_EQ(second.Open(strPath, c.nSecond, &error), c.bSecondOpens) << std::hex << c.nFirst << " " << c.nSecond;
        if (!c.bSecondOpens) {
            EXPECT_EQ(error.m_nOsError, 32);
            EXPECT_EQ(error.m_nCause, 11);
            EXPECT_EQ(error.GetMessageText(), "Encountered a sharing violation while accessing \"" + strPath + "\".");
        }
    }
    // The lock goes with the stream: once the first is closed the writer gets in.
    {
        CFileStream reader;
        ASSERT_TRUE(reader.Open(strPath, Mode::Read | Mode::ShareDenyWrite));
    }
    CFileStream writer;
    EXPECT_TRUE(writer.Open(strPath, Mode::Create | Mode::ShareDenyWrite));
}

TEST_F(FileStreamTest, RefusedCreateLeavesTheFileIntact)
{
    WriteFile("keep.txt", "precious");
    CFileStream reader;
    ASSERT_TRUE(reader.Open(Path("keep.txt"), Mode::Read | Mode::ShareDenyWrite));
    CFileStream writer;
    EXPECT_FALSE(writer.Open(Path("keep.txt"), Mode::Create | Mode::ShareDenyWrite));
    EXPECT_EQ(ReadFile("keep.txt"), "precious");
}

TEST_F(FileStreamTest, ReopeningClosesThePreviousFile)
{
    WriteFile("a.txt", "A");
    WriteFile("b.txt", "B");
    CFileStream stream;
    ASSERT_TRUE(stream.Open(Path("a.txt"), Mode::Read | Mode::ShareExclusive));
    ASSERT_TRUE(stream.Open(Path("b.txt"), Mode::Read));
    CFileStream other;
    EXPECT_TRUE(other.Open(Path("a.txt"), Mode::Read | Mode::ShareExclusive));  // a.txt no longer locked
    EXPECT_FALSE(stream.Open(Path("missing.txt"), Mode::Read));
    EXPECT_FALSE(stream.IsOpen());
    char ch = 0;
    EXPECT_EQ(stream.Read(&ch, 1), 0);
    EXPECT_EQ(platform::GetLastErrorCode(), 6u);
    EXPECT_EQ(stream.Seek(0, CStream::FromBeginning), -1);
}

TEST_F(FileStreamTest, WriteThroughAReadStreamFails)
{
    WriteFile("ro.txt", "abc");
    CFileStream stream;
    ASSERT_TRUE(stream.Open(Path("ro.txt"), Mode::Read | Mode::ShareDenyWrite));
    EXPECT_EQ(stream.Write("x", 1), 0);
    EXPECT_EQ(platform::GetLastErrorCode(), 5u);
    EXPECT_EQ(ReadFile("ro.txt"), "abc");
}

TEST_F(FileStreamTest, SetSizeTruncatesExtendsAndThrowsOnFailure)
{
    WriteFile("size.bin", "0123456789");
    {
        CFileStream stream;
        ASSERT_TRUE(stream.Open(Path("size.bin"), Mode::ReadWrite | Mode::ShareExclusive));
        stream.SetSize(4);
        EXPECT_EQ(stream.Seek(0, CStream::FromCurrent), 4);
        EXPECT_EQ(stream.GetSize(), 4);
        stream.SetSize(6);
        EXPECT_EQ(stream.GetSize(), 6);
    }
    EXPECT_EQ(ReadFile("size.bin"), QByteArray("0123\0\0", 6));

    CFileStream reader;
    ASSERT_TRUE(reader.Open(Path("size.bin"), Mode::Read | Mode::ShareDenyWrite));
    try {
        reader.SetSize(2);
        FAIL() << "no exception";
    } catch (const CIfcFileException& e) {
        EXPECT_EQ(e.m_strFileName, Path("size.bin"));
        EXPECT_NE(e.m_nOsError, 0);
        EXPECT_EQ(e.m_nCause, OsErrorToCause(e.m_nOsError));
    }
    EXPECT_EQ(reader.GetSize(), 6);
}
