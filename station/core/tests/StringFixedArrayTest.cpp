#include "station/core/Archive.h"
#include "station/core/FileStream.h"
#include "station/core/FrameworkException.h"
#include "station/core/StringFixedArray.h"
#include "station/core/StringFixedArray64.h"
#include "testsupport/FileBytes.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>

namespace Mode = ifc::FileOpenMode;

namespace {

// Stores an object into a file and returns the file's bytes.
template <typename T>
QByteArray StoreToBytes(T& object, const QString& strPath)
{
    {
        ifc::CFileStream file;
        EXPECT_TRUE(file.Open(strPath, Mode::Create));
        CArchive ar(file, CArchive::Store);
        object.Serialize(ar);
    }
    QFile file(strPath);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

template <typename T>
void LoadFromFile(T& object, const QString& strPath)
{
    ifc::CFileStream file;
    ASSERT_TRUE(file.Open(strPath, Mode::Read));
    CArchive ar(file, CArchive::Load);
    object.Serialize(ar);
}

QByteArray Utf16Slot(const char* pszText, int nSlotBytes)
{
    QByteArray aby(nSlotBytes, '\0');
    for (int i = 0; pszText[i]; ++i)
        aby[2 * i] = pszText[i];
    return aby;
}

}  // namespace

TEST(StringFixedArray, AddAssignFindAndOrder)
{
    CStringFixedArray arr;
    EXPECT_EQ(arr.Find("DL1ABC"), -1);

    arr.Assign({"W1AW", "dl1abc", "DL1ABC"});
    ASSERT_EQ(arr.GetSize(), 3);
    EXPECT_EQ(arr.GetAt(0), "W1AW");
    EXPECT_EQ(arr.GetAt(2), "DL1ABC");

    arr.Add("DL1AB");
    arr.Add(QString(40, u'K'));
    EXPECT_EQ(arr.GetAt(4), QString(31, u'K'));
    arr.Sort();
    // Ordinal: a prefix first, upper case before lower case.
    const QStringList astrSorted = {"DL1AB", "DL1ABC", QString(31, u'K'), "W1AW", "dl1abc"};
    for (int i = 0; i < arr.GetSize(); ++i)
        EXPECT_EQ(arr.GetAt(i), astrSorted[i]) << i;
    for (int i = 0; i < arr.GetSize(); ++i)
        EXPECT_EQ(arr.Find(astrSorted[i]), i);
    EXPECT_EQ(arr.Find("dl1ab"), -1);
    EXPECT_EQ(arr.Find("A"), -1);
    EXPECT_EQ(arr.Find("zz"), -1);
    EXPECT_EQ(arr.Find(QString(40, u'K')), -1);  // stored cut, so the long text is not there

    CStringFixedArray copy;
    copy.Copy(arr);
    ASSERT_EQ(copy.GetSize(), arr.GetSize());
    EXPECT_EQ(std::memcmp(copy.GetSlots(), arr.GetSlots(), 64 * arr.GetSize()), 0);
    EXPECT_THROW(arr.GetAt(5), CInvalidArgException);
}

TEST(StringFixedArray, SetSizeGrowthAndErrors)
{
    CStringFixedArray arr;
    EXPECT_THROW(arr.SetSize(-1), CInvalidArgException);
    arr.SetSize(3);
    EXPECT_EQ(arr.GetCapacity(), 3);
    arr.Add("A");  // automatic step: size / 8 = 0, at least 4
    EXPECT_EQ(arr.GetSize(), 4);
    EXPECT_EQ(arr.GetCapacity(), 7);
    EXPECT_EQ(arr.GetAt(0), "");
    arr.SetSize(2);
    EXPECT_EQ(arr.GetCapacity(), 7);  // shrinking keeps the block
    arr.SetSize(5);
    EXPECT_EQ(arr.GetAt(3), "");  // slots added again are zeroed
    arr.SetSize(100);
    EXPECT_EQ(arr.GetCapacity(), 100);  // the request is larger than capacity + step
    arr.SetSize(101, 50);
    EXPECT_EQ(arr.GetCapacity(), 150);
    arr.SetSize(0);
    EXPECT_EQ(arr.GetCapacity(), 0);
}

TEST(StringFixedArray, ArchiveFormIsCountSlotSizeAndSlots)
{
    QTemporaryDir dir;
    CStringFixedArray arr;
    arr.Assign({"K1A", "DL2B"});
    const QByteArray aby = StoreToBytes(arr, dir.filePath("small.bin"));
    const QByteArray abyExpected = QByteArray("\x02\x00\x40\x00", 4) + Utf16Slot("K1A", 64) + Utf16Slot("DL2B", 64);
    EXPECT_EQ(aby, abyExpected);
}

TEST(StringFixedArray, LargeArrayUsesEscapedCountAndReadsBackByteForByte)
{
    QTemporaryDir dir;
    for (int nCount : {1000, 70000}) {
        CStringFixedArray arr;
        arr.SetSize(nCount);
        // Fill whole slots, bytes after the terminator included.
        auto* pSlots = const_cast<CFixedTextSlots<32>::Slot*>(arr.GetSlots());
        for (int i = 0; i < nCount; ++i) {
            for (int j = 0; j < 32; ++j)
                pSlots[i].ach[j] = static_cast<char16_t>((i * 31 + j * 7) % 0xFFFF + 1);
            pSlots[i].ach[i % 32] = 0;
        }
        const QString strPath = dir.filePath(QString::number(nCount));
        const QByteArray aby = StoreToBytes(arr, strPath);
        if (nCount == 70000)
            EXPECT_EQ(aby.left(8), QByteArray("\xFF\xFF\x70\x11\x01\x00\x40\x00", 8));
        else
            EXPECT_EQ(aby.left(4), QByteArray("\xE8\x03\x40\x00", 4));

        CStringFixedArray loaded;
        LoadFromFile(loaded, strPath);
        ASSERT_EQ(loaded.GetSize(), nCount);
        EXPECT_EQ(std::memcmp(loaded.GetSlots(), arr.GetSlots(), static_cast<size_t>(nCount) * 64), 0);
    }
}

TEST(StringFixedArray, ShortFileThrowsEndOfFileWithWholeSlotsRead)
{
    QTemporaryDir dir;
    const QString strPath = dir.filePath("short.bin");
    // Claims 1000 slots, holds two and a half.
    zlvtest::WriteFileBytes(strPath, QByteArray("\xE8\x03\x40\x00", 4) + Utf16Slot("A1", 64) + Utf16Slot("B2", 64)
                                         + QByteArray(32, 'x'));
    CStringFixedArray arr;
    try {
        LoadFromFile(arr, strPath);
        FAIL() << "no exception";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::EndOfFile);
    }
    ASSERT_EQ(arr.GetSize(), 2);
    EXPECT_EQ(arr.GetAt(1), "B2");

    // A count near the top of the range does not allocate what the file cannot hold.
    zlvtest::WriteFileBytes(strPath, QByteArray("\xFF\xFF\xFF\xFF\xFF\x7F\x40\x00", 8));
    EXPECT_THROW(LoadFromFile(arr, strPath), CArchiveException);
    EXPECT_EQ(arr.GetSize(), 0);
}

TEST(StringFixedArray64, SetAtCutsAndChecksTheIndex)
{
    CStringFixedArray64 arr;
    arr.SetSize(2);
    EXPECT_EQ(arr.SetAt(1, QString(150, u'x')), 1);
    EXPECT_EQ(arr.GetAt(1), QString(99, u'x'));
    arr.SetAt(1, "short");  // the rest of the element is cleared
    EXPECT_EQ(arr.GetAt(1), "short");
    EXPECT_EQ(arr.GetAt(0), "");
    EXPECT_THROW(arr.SetAt(2, "x"), CInvalidArgException);
    EXPECT_THROW(arr.SetAt(-1, "x"), CInvalidArgException);
    EXPECT_THROW(arr.SetSize(-3), CInvalidArgException);
}

TEST(StringFixedArray64, ArchiveRoundTripAndLayout)
{
    QTemporaryDir dir;
    CStringFixedArray64 arr;
    arr.SetSize(3);
    arr.SetAt(0, "Logbook");
    arr.SetAt(2, QString::fromUtf8("Z\u00fcrich"));
    const QByteArray aby = StoreToBytes(arr, dir.filePath("arr64.bin"));
    ASSERT_EQ(aby.size(), 4 + 3 * 200);
    EXPECT_EQ(aby.left(4), QByteArray("\x03\x00\xC8\x00", 4));
    EXPECT_EQ(aby.mid(4, 200), Utf16Slot("Logbook", 200));
    EXPECT_EQ(aby.mid(404, 4), QByteArray("Z\0\xFC\0", 4));

    CStringFixedArray64 loaded;
    LoadFromFile(loaded, dir.filePath("arr64.bin"));
    ASSERT_EQ(loaded.GetSize(), 3);
    EXPECT_EQ(loaded.GetAt(0), "Logbook");
    EXPECT_EQ(loaded.GetAt(1), "");
    EXPECT_EQ(loaded.GetAt(2), QString::fromUtf8("Z\u00fcrich"));
}
