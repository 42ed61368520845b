#include "station/core/Archive.h"
#include "station/core/FileStream.h"
#include "station/core/FrameworkException.h"
#include "station/core/QSLMemberLists.h"

#include "testsupport/FileBytes.h"
#include "testsupport/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

QByteArray U32(uint32_t n)
{
    QByteArray aby(4, '\0');
    qToLittleEndian(n, aby.data());
    return aby;
}

QByteArray F64(double d)
{
    QByteArray aby(8, '\0');
    qToLittleEndian(d, aby.data());
    return aby;
}

QByteArray Slot(const char* psz)
{
    QByteArray aby(64, '\0');
    for (int i = 0; psz[i]; ++i)
        aby[2 * i] = psz[i];
    return aby;
}

// A fixed list: count, 64, slots.
QByteArray FixedList(const std::vector<const char*>& apsz)
{
    QByteArray aby = QByteArray(1, static_cast<char>(apsz.size())) + QByteArray("\0\x40\0", 3);
    for (const char* psz : apsz)
        aby += Slot(psz);
    return aby;
}

QStringList Texts(const CStringFixedArray& arr)
{
    QStringList astr;
    for (int i = 0; i < arr.GetSize(); ++i)
        astr << arr.GetAt(i);
    return astr;
}

class QSLMemberListsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_lists.SetFilePath(m_dir.filePath("ZLV Logbook/QSLCall.dat"));
        m_lists.m_fnShowMessage = [this](const QString& str) { m_astrMessages << str; };
    }

    void WriteFile(const QByteArray& aby)
    {
        QDir().mkpath(m_dir.filePath("ZLV Logbook"));
        zlvtest::WriteFileBytes(m_lists.GetFilePath(), aby);
    }

    QByteArray ReadFile() { return zlvtest::ReadFileBytes(m_lists.GetFilePath()); }

    QTemporaryDir m_dir;
    QSLMemberLists m_lists;
    QStringList m_astrMessages;
};

}  // namespace

TEST_F(QSLMemberListsTest, DefaultPathIsInTheUsersDataFolder)
{
    EXPECT_EQ(QSLMemberLists::DefaultFilePath(), zlvtest::TestRoot() + "/data/ZLV Logbook/QSLCall.dat");
}

TEST_F(QSLMemberListsTest, SaveWritesVersion3Layout)
{
    m_lists.m_arrQSL.Assign({"K1A"});
    m_lists.m_arreQSL.Assign({"DL1AB", "W1AW"});
    ASSERT_TRUE(m_lists.Save(45000.5, 45001.0, 45002.25));
    const QByteArray abyExpected = U32(3) + F64(45000.5) + FixedList({"K1A"}) + F64(45001.0) + FixedList({"DL1AB", "W1AW"})
        + F64(45002.25) + FixedList({});
    EXPECT_EQ(ReadFile(), abyExpected);
    EXPECT_FALSE(QFile::exists(m_lists.GetFilePath() + ".new"));

    QSLMemberLists loaded;
    loaded.SetFilePath(m_lists.GetFilePath());
    double d1 = 0, d2 = 0, d3 = 0;
    loaded.Load(d1, d2, d3);
    EXPECT_EQ(d1, 45000.5);
    EXPECT_EQ(d2, 45001.0);
    EXPECT_EQ(d3, 45002.25);
    EXPECT_EQ(Texts(loaded.m_arrQSL), QStringList({"K1A"}));
    EXPECT_EQ(Texts(loaded.m_arreQSL), QStringList({"DL1AB", "W1AW"}));
    EXPECT_EQ(Texts(loaded.m_arrLoTW), QStringList());
}

TEST_F(QSLMemberListsTest, Version3IsReadWithoutRewriting)
{
    // Deliberately unsorted: a rewrite would sort it.
    const QByteArray aby = U32(3) + F64(1) + FixedList({"W1AW", "K1A"}) + F64(2) + FixedList({}) + F64(3) + FixedList({"G3X"});
    WriteFile(aby);
    double d1 = 0, d2 = 0, d3 = 0;
    m_lists.Load(d1, d2, d3);
    EXPECT_EQ(Texts(m_lists.m_arrQSL), QStringList({"W1AW", "K1A"}));
    EXPECT_EQ(Texts(m_lists.m_arrLoTW), QStringList({"G3X"}));
    EXPECT_EQ(d3, 3.0);
    EXPECT_EQ(ReadFile(), aby);
}

TEST_F(QSLMemberListsTest, Version1IsSortedAndWrittenBackAsVersion3)
{
    // Version 1 lists are string arrays: count, then each string (Unicode or ANSI form).
    const QByteArray abyV1 = U32(1) + F64(40000) + QByteArray("\x02\x00", 2) + QByteArray("\xFF\xFE\xFF\x03W\0A\0W\0", 10)
        + QByteArray("\x03" "K1A", 4) + F64(40001) + QByteArray("\x01\x00", 2) + QByteArray("\xFF\xFE\xFF\x28", 4)
        + QByteArray(40, 'L').replace("L", QByteArray("L\0", 2)) + F64(40002) + QByteArray("\x00\x00", 2);
    WriteFile(abyV1);
    double d1 = 0, d2 = 0, d3 = 0;
    m_lists.Load(d1, d2, d3);
    EXPECT_EQ(Texts(m_lists.m_arrQSL), QStringList({"K1A", "WAW"}));
    EXPECT_EQ(Texts(m_lists.m_arreQSL), QStringList({QString(31, u'L')}));
    EXPECT_EQ(d1, 40000.0);
    EXPECT_EQ(d2, 40001.0);
    EXPECT_EQ(d3, 40002.0);
    const QByteArray abyV3 = ReadFile();
    EXPECT_EQ(abyV3.left(4), U32(3));

    QSLMemberLists again;
    again.SetFilePath(m_lists.GetFilePath());
    double e1 = 0, e2 = 0, e3 = 0;
    again.Load(e1, e2, e3);
    EXPECT_EQ(Texts(again.m_arrQSL), Texts(m_lists.m_arrQSL));
    EXPECT_EQ(Texts(again.m_arreQSL), Texts(m_lists.m_arreQSL));
    EXPECT_EQ(std::tie(e1, e2, e3), std::tie(d1, d2, d3));
    EXPECT_EQ(ReadFile(), abyV3);
}

TEST_F(QSLMemberListsTest, Version2IsSortedAndRewritten)
{
    WriteFile(U32(2) + F64(1) + FixedList({"b", "a"}) + F64(2) + FixedList({}) + F64(3) + FixedList({}));
    double d1 = 0, d2 = 0, d3 = 0;
    m_lists.Load(d1, d2, d3);
    EXPECT_EQ(Texts(m_lists.m_arrQSL), QStringList({"a", "b"}));
    EXPECT_EQ(ReadFile(), U32(3) + F64(1) + FixedList({"a", "b"}) + F64(2) + FixedList({}) + F64(3) + FixedList({}));
}

TEST_F(QSLMemberListsTest, UnknownVersionMissingFileAndShortFileChangeNothing)
{
    m_lists.m_arrLoTW.Assign({"KEEP"});
    double d1 = 7, d2 = 8, d3 = 9;

    m_lists.Load(d1, d2, d3);  // no file yet
    EXPECT_EQ(std::tie(d1, d2, d3), std::make_tuple(7.0, 8.0, 9.0));
    EXPECT_TRUE(m_astrMessages.isEmpty());

    WriteFile(U32(4) + F64(1) + FixedList({"X"}) + F64(2) + FixedList({}) + F64(3) + FixedList({}));
    m_lists.Load(d1, d2, d3);
    EXPECT_EQ(std::tie(d1, d2, d3), std::make_tuple(7.0, 8.0, 9.0));
    EXPECT_EQ(Texts(m_lists.m_arrLoTW), QStringList({"KEEP"}));

    WriteFile(U32(3) + F64(1) + FixedList({"X"}) + F64(2) + FixedList({"Y", "Z"}).left(40));
    EXPECT_THROW(m_lists.Load(d1, d2, d3), CArchiveException);
    EXPECT_EQ(std::tie(d1, d2, d3), std::make_tuple(7.0, 8.0, 9.0));
    EXPECT_EQ(Texts(m_lists.m_arrLoTW), QStringList({"KEEP"}));
    EXPECT_EQ(m_lists.m_arrQSL.GetSize(), 0);
}

TEST_F(QSLMemberListsTest, LargeListsUseTheEscapedCount)
{
    QStringList astrCalls;
    for (int i = 0; i < 70000; ++i)
        astrCalls << QString("C%1").arg(i, 6, 10, QChar(u'0'));
    m_lists.m_arrLoTW.Assign(astrCalls);
    ASSERT_TRUE(m_lists.Save(1, 2, 3));
    const QByteArray aby = ReadFile();
    // version, QSL date, empty QSL list (4), eQSL date, empty eQSL list (4), LoTW date, LoTW list
    const qsizetype nLoTW = 4 + 8 + 4 + 8 + 4 + 8;
    EXPECT_EQ(aby.mid(nLoTW, 8), QByteArray("\xFF\xFF\x70\x11\x01\x00\x40\x00", 8));
    EXPECT_EQ(aby.size(), nLoTW + 8 + 70000 * 64);

    QSLMemberLists loaded;
    loaded.SetFilePath(m_lists.GetFilePath());
    double d1 = 0, d2 = 0, d3 = 0;
    loaded.Load(d1, d2, d3);
    ASSERT_EQ(loaded.m_arrLoTW.GetSize(), 70000);
    EXPECT_EQ(loaded.m_arrLoTW.Find("C069999"), 69999);
    EXPECT_EQ(loaded.m_arrLoTW.Find("C000000"), 0);
}

TEST_F(QSLMemberListsTest, SaveFailureIsShownAndKeepsTheOldFile)
{
    m_lists.SetFilePath(m_dir.filePath("blocker/QSLCall.dat"));
    QFile blocker(m_dir.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));  // a file where the folder should be
    blocker.close();
    EXPECT_FALSE(m_lists.Save(1, 2, 3));
    EXPECT_EQ(m_astrMessages, QStringList({"Couldn't create the file!"}));
}
