#include "station/core/OwnStringArray.h"

#include <gtest/gtest.h>

TEST(OwnStringArray, FindContainsRemoveJoin)
{
    const COwnStringArray astrCase = {"ABC", "abc"};
    EXPECT_EQ(astrCase.Find("abc"), 1);
    EXPECT_EQ(astrCase.Find("xyz"), -1);
    EXPECT_FALSE(COwnStringArray({"abc"}).Contains("ABC"));

    COwnStringArray astrRemove = {"x", "y", "x"};
    astrRemove.Remove("x");
    EXPECT_EQ(astrRemove, QStringList({"y"}));

    EXPECT_EQ(COwnStringArray({"a", "b", "c"}).Join(", "), "a, b, c");
    EXPECT_EQ(COwnStringArray({"a"}).Join(", "), "a");
    EXPECT_EQ(COwnStringArray().Join(", "), "");
    EXPECT_EQ(COwnStringArray({"a", "b"}).Join(), "ab");
}

TEST(OwnStringArray, AddFormatAppendArrayAndSplit)
{
    COwnStringArray astr;
    astr.AddFormat("%s-%03d", "K1ABC", 7);
    astr.AddFormat("%s", std::string(5000, 'x').c_str());
    EXPECT_EQ(astr[0], "K1ABC-007");
    EXPECT_EQ(astr[1].size(), 5000);

    astr.AppendArray(astr);
    EXPECT_EQ(astr.size(), 4);
    EXPECT_EQ(astr[2], "K1ABC-007");

    astr.Split("a,b,", QLatin1Char(','));
    EXPECT_EQ(astr, QStringList({"a", "b", ""}));
    // An empty text leaves the array as it is.
    astr.Split("", QLatin1Char(','));
    EXPECT_EQ(astr, QStringList({"a", "b", ""}));
    // Splitting one of its own elements.
    COwnStringArray astrSelf = {"x|y"};
    astrSelf.Split(astrSelf[0], QLatin1Char('|'));
    EXPECT_EQ(astrSelf, QStringList({"x", "y"}));
}

TEST(OwnStringArray, Sorting)
{
    COwnStringArray astrCase = {"b", "B", "a"};
    astrCase.Sort(true);
    EXPECT_EQ(astrCase, QStringList({"B", "a", "b"}));

    COwnStringArray astrNoCase = {"b", "B", "a"};
    astrNoCase.Sort(false);
    EXPECT_EQ(astrNoCase[0], "a");
    EXPECT_EQ(astrNoCase[1].toLower(), "b");
    EXPECT_EQ(astrNoCase[2].toLower(), "b");

    COwnStringArray astrNumeric = {"10", "9", "x", "-3 dB", "2147483647", "-2147483648"};
    astrNumeric.SortNumeric();
    EXPECT_EQ(astrNumeric, QStringList({"-2147483648", "-3 dB", "x", "9", "10", "2147483647"}));

    COwnStringArray astrBracket = {"Alpha", "[Group]", "beta"};
    astrBracket.Sort(false);
    EXPECT_EQ(astrBracket, QStringList({"[Group]", "Alpha", "beta"}));

    COwnStringArray astrCustom = {"ccc", "a", "bb"};
    astrCustom.Sort([](const QString& a, const QString& b) { return int(b.size() - a.size()); });
    EXPECT_EQ(astrCustom, QStringList({"ccc", "bb", "a"}));
}

TEST(OwnStringArray, RemoveDuplicatesKeepsFirstInOrder)
{
    COwnStringArray astr = {"a", "b", "a", "A"};
    astr.RemoveDuplicates();
    EXPECT_EQ(astr, QStringList({"a", "b", "A"}));
    COwnStringArray astrOne = {"a"};
    astrOne.RemoveDuplicates();
    EXPECT_EQ(astrOne, QStringList({"a"}));
}
