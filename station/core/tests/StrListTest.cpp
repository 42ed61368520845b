#include "station/core/StrList.h"

#include "station/core/IfcException.h"
#include "station/core/Stream.h"
#include "testsupport/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// A byte stream in memory; it can be told to transfer fewer bytes than asked.
class CMemoryStream : public ifc::CStream {
public:
    int Read(void* pBuffer, int nCount) override
    {
        const int nAvailable = static_cast<int>(std::max<int64_t>(0, m_abyData.size() - m_nPosition));
        int nRead = std::min(nCount, nAvailable);
        if (m_nShortBy > 0)
            nRead = std::max(0, nRead - m_nShortBy);
        std::memcpy(pBuffer, m_abyData.constData() + m_nPosition, static_cast<size_t>(nRead));
        m_nPosition += nRead;
        return nRead;
    }
    int Write(const void* pBuffer, int nCount) override
    {
        const int nWritten = std::max(0, nCount - m_nShortBy);
        m_abyData.replace(m_nPosition, std::min<int64_t>(nWritten, m_abyData.size() - m_nPosition),
                          QByteArray(static_cast<const char*>(pBuffer), nWritten));
        m_nPosition += nWritten;
        return nWritten;
    }
    int64_t Seek(int64_t nOffset, int nOrigin) override
    {
        const int64_t nBase = nOrigin == FromBeginning ? 0 : nOrigin == FromCurrent ? m_nPosition : m_abyData.size();
        m_nPosition = nBase + nOffset;
        return m_nPosition;
    }

    QByteArray m_abyData;
    int64_t m_nPosition = 0;
    int m_nShortBy = 0;
};

QStringList Texts(const ifc::CStrings& list)
{
    QStringList astr;
    for (int i = 0; i < list.GetCount(); ++i)
        astr.append(list.Get(i));
    return astr;
}

template <typename Fn>
QString ThrownText(Fn fn)
{
    try {
        fn();
    } catch (const ifc::CIfcException& e) {
        return e.GetMessageText();
    }
    return QStringLiteral("<nothing thrown>");
}

}  // namespace

TEST(StrList, SetTextAndGetText)
{
    const std::pair<QString, QStringList> aCases[] = {
        {"a\nb\n", {"a", "b"}},
        {"a\n\nb", {"a", "", "b"}},
        {"a\r\nb", {"a\r", "b"}},
        {"", {}},
        {"\n", {""}},
    };
    ifc::CStrList list;
    for (const auto& [strText, astrExpected] : aCases) {
        list.SetText(strText);
        EXPECT_EQ(Texts(list), astrExpected) << strText.toStdString();
    }
    list.SetText("a\nb");
    EXPECT_EQ(list.GetText(), "a\nb\n");
}

TEST(StrList, SortedListOrderAndDuplicatePolicies)
{
    ifc::CStrList list;
    list.SetSorted(true);
    list.Add("b");
    list.Add("a");
    list.Add("c");
    EXPECT_EQ(Texts(list), QStringList({"a", "b", "c"}));
    EXPECT_EQ(list.Add("B"), 1);  // compares equal to "b", ignored
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.IndexOf("C"), 2);

    list.SetDuplicates(ifc::CStrList::DupError);
    EXPECT_EQ(ThrownText([&] { list.Add("a"); }), "String list does not allow duplicates.");

    list.SetDuplicates(ifc::CStrList::DupAccept);
    list.Add("b");
    list.Add("B");
    EXPECT_EQ(list.GetCount(), 5);
    int nIndex = -1;
    EXPECT_TRUE(list.Find("b", nIndex));
    EXPECT_EQ(nIndex, 1);  // the first of the equal texts

    EXPECT_EQ(ThrownText([&] { list.Insert(0, "z"); }), "Operation not allowed on sorted list.");
    EXPECT_EQ(ThrownText([&] { list.Put(0, "z"); }), "Operation not allowed on sorted list.");

    ifc::CStrList caseList;
    caseList.SetCaseSensitive(true);
    caseList.SetSorted(true);
    caseList.Add("b");
    caseList.Add("B");
    caseList.Add("a");
    EXPECT_EQ(Texts(caseList), QStringList({"B", "a", "b"}));
}

TEST(StrList, IndexChecksNameTheIndex)
{
    ifc::CStrList list;
    list.SetText("x\ny\nz\n");
    EXPECT_EQ(ThrownText([&] { list.Get(3); }), "List index out of bounds (3).");
    EXPECT_EQ(ThrownText([&] { list.Get(-1); }), "List index out of bounds (-1).");
    EXPECT_EQ(ThrownText([&] { list.Delete(7); }), "List index out of bounds (7).");
    EXPECT_EQ(ThrownText([&] { list.Insert(5, "q"); }), "List index out of bounds (5).");
    EXPECT_EQ(ThrownText([&] { list.Swap(1, 9); }), "List index out of bounds (9).");
    EXPECT_EQ(ThrownText([&] { list.Swap(-2, 9); }), "List index out of bounds (-2).");
    EXPECT_EQ(ThrownText([&] { list.SetObject(3, 1); }), "List index out of bounds (3).");
    list.Insert(3, "end");  // inserting at the count is allowed
    EXPECT_EQ(list.Get(3), "end");
}

TEST(StrList, NamesAndValues)
{
    ifc::CStrList list;
    list.SetText("name=value\n=value2\nplain\nCall=K1ABC\n");
    EXPECT_EQ(list.GetValueAt(0), "value");
    EXPECT_EQ(list.GetValueAt(1), "value2");
    EXPECT_EQ(list.GetValueAt(2), "");
    EXPECT_EQ(list.GetValueAt(-1), "");
    EXPECT_EQ(list.IndexOfName("NAME"), 0);
    EXPECT_EQ(list.IndexOfName("call"), 3);
    EXPECT_EQ(list.ExtractName("=x"), "");

    list.SetValueAt(3, "VP2E/K1ABC");
    EXPECT_EQ(list.Get(3), "Call=VP2E/K1ABC");
    list.SetValueAt(-1, "new");
    EXPECT_EQ(list.Get(4), "=new");
    list.SetValueAt(0, "");
    EXPECT_EQ(list.GetCount(), 4);
    EXPECT_EQ(list.Get(0), "=value2");
}

TEST(StrList, ObjectsMoveAndSwapWithTheirTexts)
{
    ifc::CStrList list;
    list.AddWithObject("a", 10);
    list.AddWithObject("b", 20);
    list.AddWithObject("c", 30);
    list.MoveItem(0, 2);
    EXPECT_EQ(Texts(list), QStringList({"b", "c", "a"}));
    EXPECT_EQ(list.GetObject(2), 10);
    list.Swap(0, 1);
    EXPECT_EQ(Texts(list), QStringList({"c", "b", "a"}));
    EXPECT_EQ(list.GetObject(0), 30);
    EXPECT_EQ(list.IndexOfObject(20), 1);
    int nValue = 0;
    list.AddWithObject("pointer", reinterpret_cast<ifc::CStrings::ObjectValue>(&nValue));
    EXPECT_EQ(reinterpret_cast<int*>(list.GetObject(3)), &nValue);

    ifc::CStrList copy;
    copy.AddAll(list);
    EXPECT_TRUE(copy.IsEqual(list));
    EXPECT_EQ(copy.GetObject(1), 20);
    copy.Put(0, "C");
    EXPECT_FALSE(copy.IsEqual(list));  // code-unit comparison
}

TEST(StrList, CapacityGrowsInSteps)
{
    ifc::CStrList list;
    QList<int> anCapacities;
    for (int i = 0; i < 96; ++i) {
        list.Add(QString::number(i));
        if (anCapacities.isEmpty() || anCapacities.last() != list.GetCapacity())
            anCapacities.append(list.GetCapacity());
    }
    EXPECT_EQ(anCapacities, QList<int>({4, 8, 12, 28, 44, 60, 76, 95, 118}));
    list.SetCapacity(10);
    EXPECT_EQ(list.GetCount(), 10);
    EXPECT_EQ(list.Get(9), "9");
    list.Clear();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetCapacity(), 0);
}

TEST(StrList, SortingIsOrderedAndSortedModeRefusesSortWith)
{
    ifc::CStrList list;
    for (int i = 0; i < 500; ++i)
        list.AddWithObject(QString::number(QRandomGenerator::global()->bounded(1000)) + (i % 2 ? "x" : "X"), i);
    list.Sort();
    for (int i = 1; i < list.GetCount(); ++i)
        ASSERT_LE(list.Compare(list.Get(i - 1), list.Get(i)), 0) << i;

    ifc::CStrList sorted;
    sorted.SetSorted(true);
    sorted.Add("b");
    sorted.Add("a");
    int nCalls = 0;
    sorted.SortWith([&](int, int) { return ++nCalls, 0; });
    EXPECT_EQ(nCalls, 0);
}

TEST(StrList, StreamsInAnsiAndWide)
{
    ifc::CStrList list;
    list.SetText(QString("caf") + QChar(0xE9) + "\n" + QChar(0x20AC) + "\n");

    CMemoryStream ansi;
    ASSERT_TRUE(list.SaveToStream(ansi, false));
    EXPECT_EQ(ansi.m_abyData, QByteArray("caf\xE9\n\x80\n"));
    CMemoryStream wide;
    ASSERT_TRUE(list.SaveToStream(wide, true));
    EXPECT_EQ(wide.m_abyData, QByteArray("c\0a\0f\0\xE9\0\n\0\xAC\x20\n\0", 14));

    for (auto [pStream, bWide] : {std::pair{&ansi, false}, std::pair{&wide, true}}) {
        ifc::CStrList read;
        pStream->Seek(0, ifc::CStream::FromBeginning);
        ASSERT_TRUE(read.LoadFromStream(*pStream, bWide));
        EXPECT_TRUE(read.IsEqual(list));
        // At the end of the stream: empty list, success.
        ASSERT_TRUE(read.LoadFromStream(*pStream, bWide));
        EXPECT_EQ(read.GetCount(), 0);
    }

    // Text stops at the first zero.
    CMemoryStream zero;
    zero.m_abyData = QByteArray("a\nb\0c\n", 6);
    ASSERT_TRUE(list.LoadFromStream(zero, false));
    EXPECT_EQ(Texts(list), QStringList({"a", "b"}));
}

TEST(StrList, ShortTransfersFailWithoutChangingTheList)
{
    ifc::CStrList list;
    list.SetText("keep\n");
    CMemoryStream shortRead;
    shortRead.m_abyData = "x\ny\n";
    shortRead.m_nShortBy = 1;
    EXPECT_FALSE(list.LoadFromStream(shortRead, false));
    EXPECT_EQ(Texts(list), QStringList({"keep"}));

    CMemoryStream shortWrite;
    shortWrite.m_nShortBy = 1;
    EXPECT_FALSE(list.SaveToStream(shortWrite, false));
    ifc::CStrList empty;
    EXPECT_TRUE(empty.SaveToStream(shortWrite, false));  // nothing to write
}

TEST(StrList, FilesRoundTrip)
{
    const QString strFolder = zlvtest::TestRoot() + "/strlist";
    QDir().mkpath(strFolder);
    ifc::CStrList list;
    list.SetText(QString("one\ntw") + QChar(0xF6) + "\n");
    for (bool bWide : {false, true}) {
        const QString strPath = strFolder + (bWide ? "/wide.txt" : "/ansi.txt");
        ASSERT_TRUE(list.SaveToFile(strPath, bWide));
        QFile file(strPath);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.size(), bWide ? 16 : 8);
        ifc::CStrList read;
        ASSERT_TRUE(read.LoadFromFile(strPath, bWide));
        EXPECT_TRUE(read.IsEqual(list));
    }
    ifc::CStrList missing;
    EXPECT_FALSE(missing.LoadFromFile(strFolder + "/missing.txt", false));
    EXPECT_FALSE(list.SaveToFile(strFolder + "/no-such-folder/x.txt", false));
}
