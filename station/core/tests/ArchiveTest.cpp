#include "station/core/Archive.h"
#include "station/core/FileStream.h"
#include "station/core/FrameworkException.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace Mode = ifc::FileOpenMode;

namespace {

class ArchiveTest : public ::testing::Test {
protected:
    QByteArray Store(const std::function<void(CArchive&)>& fnWrite)
    {
        {
            ifc::CFileStream file;
            EXPECT_TRUE(file.Open(m_strPath, Mode::Create));
            CArchive ar(file, CArchive::Store);
            fnWrite(ar);
        }
        QFile file(m_strPath);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    void Load(const QByteArray& aby, const std::function<void(CArchive&)>& fnRead)
    {
        {
            QFile file(m_strPath);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(aby);
        }
        ifc::CFileStream file;
        ASSERT_TRUE(file.Open(m_strPath, Mode::Read));
        CArchive ar(file, CArchive::Load);
        fnRead(ar);
    }

    QTemporaryDir m_dir;
    QString m_strPath = m_dir.filePath("archive.bin");
};

}  // namespace

TEST_F(ArchiveTest, CountsTakeTwoOrSixBytes)
{
    const std::pair<uint32_t, QByteArray> aCases[] = {
        {0, QByteArray("\x00\x00", 2)},
        {0xFFFE, QByteArray("\xFE\xFF", 2)},
        {0xFFFF, QByteArray("\xFF\xFF\xFF\xFF\x00\x00", 6)},
        {100000, QByteArray("\xFF\xFF\xA0\x86\x01\x00", 6)},
    };
    for (const auto& [nCount, abyExpected] : aCases) {
        EXPECT_EQ(Store([&](CArchive& ar) { ar.WriteCount(nCount); }), abyExpected) << nCount;
        Load(abyExpected, [&](CArchive& ar) { EXPECT_EQ(ar.ReadCount(), nCount); });
    }
}

TEST_F(ArchiveTest, StringsRoundTripWithEveryLengthForm)
{
    for (int nLength : {0, 3, 254, 255, 0xFFFD, 0xFFFE, 70000}) {
        QString strText(nLength, u'a');
        if (nLength > 0)
            strText[nLength - 1] = QChar(0x20AC);
        const QByteArray aby = Store([&](CArchive& ar) { ar.WriteString(strText); });
        EXPECT_EQ(aby.left(3), QByteArray("\xFF\xFE\xFF", 3));
        Load(aby, [&](CArchive& ar) { EXPECT_EQ(ar.ReadString(), strText) << nLength; });
    }
    EXPECT_EQ(Store([](CArchive& ar) { ar.WriteString("AB"); }), QByteArray("\xFF\xFE\xFF\x02" "A\0B\0", 8));
}

TEST_F(ArchiveTest, AnsiStringsAreRead)
{
    Load(QByteArray("\x04" "Caf\xE9", 5), [](CArchive& ar) { EXPECT_EQ(ar.ReadString(), QString::fromUtf8("Caf\u00e9")); });
    QByteArray abyLong("\xFF\x2C\x01", 3);
    abyLong += QByteArray(300, 'z');
    Load(abyLong, [](CArchive& ar) { EXPECT_EQ(ar.ReadString(), QString(300, u'z')); });
}

TEST_F(ArchiveTest, ReadingPastTheEndThrows)
{
    Load(QByteArray("\x01\x02\x03", 3), [](CArchive& ar) {
        uint16_t n = 0;
        ar >> n;
        EXPECT_EQ(n, 0x0201);
        uint32_t n32 = 0;
        try {
            ar >> n32;
            FAIL() << "no exception";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::EndOfFile);
        }
    });
    // A string length that the file cannot hold is refused before anything is allocated.
    Load(QByteArray("\xFF\xFE\xFF\xFF\xFF\xFF\xF0\xFF\xFF\x7F", 10),
         [](CArchive& ar) { EXPECT_THROW(ar.ReadString(), CArchiveException); });
}

TEST_F(ArchiveTest, NumbersAreLittleEndian)
{
    const QByteArray aby = Store([](CArchive& ar) { ar << uint32_t(3) << 1.5 << int32_t(-2); });
    EXPECT_EQ(aby, QByteArray("\x03\x00\x00\x00" "\x00\x00\x00\x00\x00\x00\xF8\x3F" "\xFE\xFF\xFF\xFF", 16));
    Load(aby, [](CArchive& ar) {
        uint32_t n = 0;
        double d = 0;
        int32_t i = 0;
        ar >> n >> d >> i;
        EXPECT_EQ(n, 3u);
        EXPECT_EQ(d, 1.5);
        EXPECT_EQ(i, -2);
    });
}
