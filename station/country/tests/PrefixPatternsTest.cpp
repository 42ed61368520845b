#include "station/country/PrefixPatterns.h"

#include <gtest/gtest.h>

#include <QDate>
#include <cmath>

namespace {

class PrefixPatternsTest : public testing::Test {
protected:
    void SetUp() override { ClearSpecialPrefixes(); }
    void TearDown() override { ClearSpecialPrefixes(); }
};

struct MatchCase {
    const char16_t* pszText;
    const char16_t* pszPattern;
    bool bMatch;
};

TEST_F(PrefixPatternsTest, PatternLanguage)
{
    const MatchCase aCases[] = {
        {u"K1", u"K1", true},
        {u"k1", u"K1", true},
        {u"K", u"K1", false},
        {u"K1A", u"K1", false},
        {u"W1", u"[KNW]1", true},
        {u"A1", u"[KNW]1", false},
        {u"KB7", u"K[A-C]7", true},
        {u"kb7", u"K[A-C]7", true},
        {u"KD7", u"K[A-C]7", false},
        {u"KA", u"K[A,M]", true},
        {u"KM", u"K{A,M}", true},
        {u"K,", u"K[A,M]", false},
        {u"K1", u"K1.", true},
        {u"K12", u"K1.", false},
        {u"K", u"K.*", true},
        {u"KL7ABC", u"K.*", true},
        {u"L", u"K.*", false},
        {u"", u"K.*", false},
        {u"K", u".*", false},
        {u"ABC", u".*", false},
        {u"K1", u"K1.*", true},
        {u"K", u"K1.*", false},
        {u"FR", u"FR/G", false},
        {u"FR/GA", u"FR/G", false},
        {u"A B", u"A+B", true},
        {u"AXB", u"A+B", false},
        {u"A\\B", u"A\\\\B", true},
        {u"A\tB", u"A\\tB", true},
        {u"AB", u"A\\sB", true},
        {u"AQB", u"A\\qB", false},
        {u"K1", u"(K)1", true},
        // search mode: the pattern may begin further on in the text
        {u"K1ABC\\MM", u".*MM", true},
        {u"K1ABC\\AM", u".*[\\]AM", true},
        {u"K1ABC\\MM", u".*[\\]AM", false},
        {u"K1ABC", u".*[\\]MM", false},
        {u"XXAB", u".*AB", true},
        {u"AXB", u".*AB", false},
        // an unclosed class ends with the pattern
        {u"KA", u"K[AB", true},
        {u"UA3", u"UA[A-Z0-8].*", true},
        {u"UA9", u"UA[A-Z0-8].*", false},
        {u"UA", u"UA[A-Z0-8].*", false},
        // a "." that ends the pattern is a plain character while text remains
        {u"K1.", u"K1.", true},
        {u"K1..", u"K1.", false},
        {u"k1abc", u"K[0-9].*", true},
        // letters outside ASCII compare by their upper-case forms (dotless i, long s)
        {u"\u0131T9", u"IT9.*", true},
        {u"\u017FV1", u"SV.*", true},
        {u"\u00D8Z", u"OZ", false},
    };
    for (const MatchCase& c : aCases) {
        const QString strPattern = QString::fromUtf16(c.pszPattern);
        const std::string strCase = QString::fromUtf16(c.pszText).toStdString() + " ~ " + strPattern.toStdString();
        EXPECT_EQ(MatchPrefixPattern(QStringView(c.pszText), strPattern), c.bMatch) << strCase;
        // The compiled form of the pattern gives the same answer.
        const CCompiledPrefixPattern compiled(strPattern);
        EXPECT_EQ(compiled.Match(QStringView(c.pszText)), c.bMatch) << "compiled: " << strCase;
        if (c.bMatch) {
            EXPECT_TRUE(compiled.MayStartWith(c.pszText[0])) << strCase;
        }
    }
    // Plain patterns take the precomputed path; search mode, escapes and strokes do not.
    EXPECT_TRUE(CCompiledPrefixPattern("UA[A-Z0-8].*").IsAsciiReady());
    EXPECT_TRUE(CCompiledPrefixPattern("K1.").IsAsciiReady());
    EXPECT_FALSE(CCompiledPrefixPattern(".*[\\]MM").IsAsciiReady());
    EXPECT_FALSE(CCompiledPrefixPattern("FR/G").IsAsciiReady());
    EXPECT_FALSE(CCompiledPrefixPattern("K[AB").IsAsciiReady());
    EXPECT_FALSE(CCompiledPrefixPattern("UA[A-Z0-8].*").MayStartWith(u'K'));
}

TEST_F(PrefixPatternsTest, PatternLength)
{
    struct Case {
        const char16_t* pszPattern;
        int nPlain;
        int nWithBonus;
    } const aCases[] = {
        {u"K1", 2, 2},         {u"[KNW]1", 2, 2}, {u"3D2/C", 4, 4},  {u"K.*", 1, 2},
        {u"K1.*", 2, 2},       {u"K[0-8].*", 2, 2}, {u"UA[A-Z].*", 3, 4}, {u"{A,B}1", 3, 3},
        {u"[AB", 1, 1},        {u"", 0, 0},
    };
    for (const Case& c : aCases) {
        EXPECT_EQ(PrefixPatternLength(QStringView(c.pszPattern), false), c.nPlain)
            << QString::fromUtf16(c.pszPattern).toStdString();
        EXPECT_EQ(PrefixPatternLength(QStringView(c.pszPattern), true), c.nWithBonus)
            << QString::fromUtf16(c.pszPattern).toStdString();
    }
}

TEST_F(PrefixPatternsTest, BuiltInSpecialPrefixes)
{
    int nRows = 0;
    BuiltInSpecialPrefixes(&nRows);
    EXPECT_EQ(nRows, 39);
    struct Case {
        const char16_t* pszText;
        int nLength;
    } const aCases[] = {
        {u"VP8GAB", 4}, {u"VP8ABC", 3}, {u"4U1UN", 5}, {u"4U1ITU", 6}, {u"3Y0PX", 4}, {u"3Y5X", 3},
        {u"K1ABC", 0},  {u"FO0CAB", 4}, {u"FO5AB", 3}, {u"FR/GA", 2},  {u"", 0},     {u"KG4AA", 3},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(SpecialPrefixLength(QStringView(c.pszText)), c.nLength) << QString::fromUtf16(c.pszText).toStdString();
}

TEST_F(PrefixPatternsTest, RegisteredPatternsReplaceTheBuiltInTable)
{
    // Only patterns that mix letters and digits qualify.
    for (const char16_t* psz : {u"VP8.*", u"FR.*", u"KG4", u"K.*", u"[AKNW]L.*"})
        RegisterSpecialPrefix(QStringView(psz));
    EXPECT_EQ(RegisteredSpecialPrefixCount(), 0);
    EXPECT_EQ(SpecialPrefixLength(u"VP8GAB"), 4);

    RegisterSpecialPrefix(u"3D2.*");
    RegisterSpecialPrefix(u"3D2.*");  // a duplicate is skipped
    EXPECT_EQ(RegisteredSpecialPrefixCount(), 1);
    // The built-in rows are no longer consulted.
    EXPECT_EQ(SpecialPrefixLength(u"VP8GAB"), 0);
    EXPECT_EQ(SpecialPrefixLength(u"3D2AB"), 3);

    RegisterSpecialPrefix(u"VP8G.*");
    RegisterSpecialPrefix(u"4U1UN");
    RegisterSpecialPrefix(u"R8[H0-9].*");  // a letter after a digit inside a class
    EXPECT_EQ(RegisteredSpecialPrefixCount(), 4);
    EXPECT_EQ(SpecialPrefixLength(u"VP8GAB"), 4);
    EXPECT_EQ(SpecialPrefixLength(u"R8HA"), 3);

    // A class range "0-Z" is skipped with its "-": no letter follows a digit here.
    RegisterSpecialPrefix(u"UA[0-Z].*");
    EXPECT_EQ(RegisteredSpecialPrefixCount(), 4);

    ClearSpecialPrefixes();
    EXPECT_EQ(SpecialPrefixLength(u"VP8GAB"), 4);
}

TEST_F(PrefixPatternsTest, DateTexts)
{
    const double dMarch4 = static_cast<double>(QDate(2021, 3, 4).toJulianDay() - QDate(1899, 12, 30).toJulianDay());
    EXPECT_DOUBLE_EQ(ParseDateTimeText(u"2021-03-04 00:00:00"), dMarch4);
    EXPECT_DOUBLE_EQ(ParseDateTimeText(u"2021/03/04"), dMarch4);
    EXPECT_NEAR(ParseDateTimeText(u"2021-03-04 23:59:59"), dMarch4 + 1.0 - 1.0 / 86400.0, 1e-9);
    EXPECT_LT(ParseDateTimeText(u"2021-03-04 23:59:59"), ParseDateTimeText(u"2021-03-05"));
    EXPECT_EQ(ParseDateTimeText(u""), 0.0);
    EXPECT_EQ(ParseDateTimeText(u"not a date"), 0.0);
    EXPECT_EQ(ParseDateTimeText(u"2021-13-01"), 0.0);
    EXPECT_DOUBLE_EQ(ParseDateTimeText(u"1899-12-30"), 0.0);
    EXPECT_DOUBLE_EQ(ParseDateTimeText(u"1900-01-01 12:00"), 2.5);
}

}  // namespace
