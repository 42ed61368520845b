// Option arrays in the rig program's option store: the stored forms byte for byte, and
// what older or hand-made values read back as.
#include "rig/controls/OptionArrays.h"
#include "rig/controls/RigOptionStore.h"
#include "rig/controls/RigTextUtils.h"
#include "platform/RegistryKey.h"
#include "station/core/XMLMgr.h"

#include <gtest/gtest.h>

namespace {

// The raw stored value and its registry kind, read past the option layer.
struct StoredValue {
    uint32_t nType = 0;
    QByteArray abyData;
    bool bExists = false;
};
StoredValue ReadStored(const QString& strName)
{
    StoredValue v;
    platform::CRegistryKey key;
    if (key.Open(platform::RegistryRoot::CurrentUser, RigOptions::OptionKeyPath()) != 0)
        return v;
    v.bExists = key.QueryValue(strName, &v.nType, &v.abyData) == 0;
    return v;
}
void WriteStored(const QString& strName, uint32_t nType, const QByteArray& abyData)
{
    platform::CRegistryKey key;
    ASSERT_EQ(key.Create(platform::RegistryRoot::CurrentUser, RigOptions::OptionKeyPath()), 0u);
    ASSERT_EQ(key.SetValue(strName, nType, abyData), 0u);
}

}  // namespace

TEST(OptionIntArray, StoredAsCommaJoinedDecimalTextAndReadBack)
{
    WriteOptionIntArray("Window Geometry 00000083 00000000", {412, 1020, 208, 640, 0});
    EXPECT_EQ(RigOptions::ReadString("Window Geometry 00000083 00000000"), "412,1020,208,640,0");
    EXPECT_EQ(ReadStored("Window Geometry 00000083 00000000").nType, platform::RegType::Sz);

    WriteOptionIntArray("Widths", {-5, 0, 2147483647, -2147483647 - 1});
    QList<int> an{99};
    ReadOptionIntArray("Widths", an);
    EXPECT_EQ(an, (QList<int>{-5, 0, 2147483647, -2147483647 - 1}));
}

TEST(OptionIntArray, EmptyArrayIsEmptyTextAndMissingValueEmptiesTheArray)
{
    WriteOptionIntArray("Empty", {});
    const StoredValue v = ReadStored("Empty");
    ASSERT_TRUE(v.bExists);
    EXPECT_EQ(RigOptions::ReadString("Empty", "x"), "");
    QList<int> an{1, 2};
    ReadOptionIntArray("Empty", an);
    EXPECT_TRUE(an.isEmpty());
    an = {3};
    ReadOptionIntArray("Never written", an);
    EXPECT_TRUE(an.isEmpty());
}

TEST(OptionIntArray, TextsReadAsTheRunTimeReadsNumbers)
{
    const struct {
        const char* pszStored;
        QList<int> anExpected;
    } cases[] = {
        {"1,,2", {1, 0, 2}},
        {" 7,+3,-2", {7, 3, -2}},
        {"12abc,x,", {12, 0, 0}},
        {"5", {5}},
        {"99999999999", {2147483647}},
    };
    for (const auto& c : cases) {
        RigOptions::WriteString("Older", QString::fromLatin1(c.pszStored));
        QList<int> an;
        ReadOptionIntArray("Older", an);
        EXPECT_EQ(an, c.anExpected) << c.pszStored;
    }
}

TEST(OptionStringArray, StoredUnderNameWAsUtf16StringsEachWithNul)
{
    WriteOptionStringArray("Macros", {"CQ", "", "Ä€"});
    const StoredValue v = ReadStored("MacrosW");
    ASSERT_TRUE(v.bExists);
    EXPECT_EQ(v.nType, platform::RegType::Binary);
    EXPECT_EQ(v.abyData, QByteArray::fromHex("43005100" "0000" "0000" "c400ac200000"));
    EXPECT_FALSE(ReadStored("Macros").bExists);

    QStringList astr{"old"};
    ReadOptionStringArray("Macros", astr);
    EXPECT_EQ(astr, (QStringList{"CQ", "", "Ä€"}));
}

TEST(OptionStringArray, EdgeFormsReadBack)
{
    const struct {
        const char* pszHex;
        QStringList astrExpected;
    } cases[] = {
        {"", {}},                              // an empty array is a value of length 0
        {"00", {}},                            // one byte: empty
        {"0000", {""}},                        // one empty string
        {"41004200", {"AB"}},                  // an older value without its final NUL
        {"4100000000004200", {"A", "", "B"}},  // the last string without its NUL
        {"4100000042", {"A"}},                 // an odd last byte is not a character
    };
    for (const auto& c : cases) {
        WriteStored("EdgeW", platform::RegType::Binary, QByteArray::fromHex(c.pszHex));
        QStringList astr{"stale"};
        ReadOptionStringArray("Edge", astr);
        EXPECT_EQ(astr, c.astrExpected) << c.pszHex;
    }
    // A value stored with another kind (as older builds wrote it) is read by its bytes.
    WriteStored("KindW", platform::RegType::MultiSz, QByteArray::fromHex("4100000042000000"));
    QStringList astr;
    ReadOptionStringArray("Kind", astr);
    EXPECT_EQ(astr, (QStringList{"A", "B"}));
    ReadOptionStringArray("Absent", astr);
    EXPECT_TRUE(astr.isEmpty());
}

TEST(OptionStringArray, OneEmptyStringIsTwoBytes)
{
    WriteOptionStringArray("One", {""});
    EXPECT_EQ(ReadStored("OneW").abyData.size(), 2);
    WriteOptionStringArray("None", {});
    const StoredValue v = ReadStored("NoneW");
    ASSERT_TRUE(v.bExists);
    EXPECT_EQ(v.abyData.size(), 0);
}

TEST(RigTextUtils, SignedGroupedNumbers)
{
    const struct {
        int n;
        const char* psz;
    } cases[] = {{0, "+0"},         {-12, "-12"},          {100, "+100"},
                 {-1000, "-1,000"}, {12345, "+12,345"},    {1234567, "+1,234,567"},
                 {-2147483647 - 1, "-2,147,483,648"}, {999, "+999"}};
    for (const auto& c : cases)
        EXPECT_EQ(FormatSignedGroupedNumber(c.n), QString::fromLatin1(c.psz)) << c.n;
}

TEST(RigTextUtils, FindRemoveAndReverse)
{
    const QStringList astr{"ABC", "x", "abc", "Abc"};
    EXPECT_EQ(StringArrayFind(astr, "abc", true), 2);
    EXPECT_EQ(StringArrayFind(QStringList{"ABC"}, "abc", true), -1);
    EXPECT_EQ(StringArrayFind(QStringList{"ABC"}, "abc", false), 0);
    EXPECT_EQ(StringArrayFind(astr, "zz", false), -1);

    QStringList astrRemove = astr;
    StringArrayRemoveAllNoCase(astrRemove, "aBc");
    EXPECT_EQ(astrRemove, QStringList{"x"});

    for (const QStringList& astrIn : {QStringList{}, QStringList{"a"}, QStringList{"a", "b"}, QStringList{"a", "b", "c", "d", "e"}}) {
        QStringList astrReversed = astrIn;
        StringArrayReverse(astrReversed);
        QStringList astrExpected(astrIn.rbegin(), astrIn.rend());
        EXPECT_EQ(astrReversed, astrExpected);
    }
}

TEST(RigTextUtils, DateTimeLocalEmptyOutsideTheConvertibleRange)
{
    EXPECT_TRUE(FormatDateTimeLocal(-1).isEmpty());
    EXPECT_TRUE(FormatDateTimeLocal(32535216000LL).isEmpty());
    const QString str = FormatDateTimeLocal(1700000000);
    EXPECT_FALSE(str.isEmpty());
    EXPECT_TRUE(str.contains(QLatin1Char(' ')));
}

TEST(RigTextUtils, ChildLookupIsCaseSensitive)
{
    CXMLMgr xml;
    ASSERT_EQ(xml.Initialize(false), XmlStatus::Ok);
    ASSERT_TRUE(xml.LoadFromString(QStringLiteral("<Root><item>1</item><Item>2</Item></Root>")));
    const XmlNode pRoot = xml.m_pRoot;
    ASSERT_NE(pRoot, nullptr);
    const XmlNode p = GetChildNodeExact(xml, pRoot, "Item");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(xml.GetText(p), "2");
    EXPECT_EQ(GetChildNodeExact(xml, pRoot, "ITEM"), nullptr);
}
