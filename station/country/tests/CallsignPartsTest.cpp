#include "station/country/CallsignParts.h"
#include "station/country/PrefixPatterns.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class CallsignPartsTest : public testing::Test {
protected:
    // The analysis table holds with the built-in special-prefix table.
    void SetUp() override { ClearSpecialPrefixes(); }
    void TearDown() override { ClearSpecialPrefixes(); }
};

std::string S(const QString& str)
{
    return str.toStdString();
}

TEST_F(CallsignPartsTest, AnalysisTable)
{
    struct Case {
        const char16_t* pszCall;
        const char* pszPrefix;
        const char* pszBase;
        const char* pszSuffix;
        const char* pszLookup;
        const char* pszFormatted;
    } const aCases[] = {
        {u"K1ABC", "K1", "K1ABC", "", "K1", "K1ABC"},
        {u"K1ABC/P", "K1", "K1ABC", "P", "K1", "K1ABC\\P"},
        {u"K1ABC/4", "K1", "K1ABC", "4", "K4", "K1ABC\\4"},
        {u"EA8/K1ABC/P", "EA8", "K1ABC", "P", "EA8", "EA8\\K1ABC\\P"},
        {u"F/K1ABC", "F1", "K1ABC", "", "F1", "F1\\K1ABC"},
        {u"K1ABC/F", "F1", "K1ABC", "", "F1", "F1\\K1ABC"},
        {u"K1ABC/BV", "BV1", "K1ABC", "", "BV1", "BV1\\K1ABC"},
        {u"K1ABC/W4", "W4", "K1ABC", "", "W4", "W4\\K1ABC"},
        {u"VP2E/K1ABC", "VP2E1", "K1ABC", "", "VP2E1", "VP2E1\\K1ABC"},
        {u"VP8GAB", "VP8G", "VP8GAB", "", "VP8G", "VP8GAB"},
        {u"FO0CAB", "FO0C", "FO0CAB", "", "FO0C", "FO0CAB"},
        {u"4U1UN", "4U1", "4U1UN", "", "4U1", "4U1UN"},
        {u"K1ABC-P", "K1", "K1ABC", "P", "K1", "K1ABC\\P"},
        {u"K1ABC/4/P", "K1", "K1ABC", "4/P", "K1", "K1ABC\\4/P"},
        {u"\u00D8Z1AB", "0Z1", "0Z1AB", "", "0Z1", "0Z1AB"},
        {u"2ABC", "2ABC", "2ABC", "", "2ABC", "2ABC"},
        {u"2E0ABC/4/P", "2", "2E0ABC", "4/P", "2", "2E0ABC\\4/P"},
        {u"3D2AB", "3D2", "3D2AB", "", "3D2", "3D2AB"},
        {u"A61ZZ", "A61", "A61ZZ", "", "A61", "A61ZZ"},
        {u"  K1ABC  ", "K1", "K1ABC", "", "K1", "K1ABC"},
        {u"", "", "", "", "", ""},
    };
    for (const Case& c : aCases) {
        CCallsignParts parts(c.pszCall);
        const std::string strCall = S(QString::fromUtf16(c.pszCall));
        EXPECT_EQ(S(parts.Prefix()), c.pszPrefix) << strCall;
        EXPECT_EQ(S(parts.BaseCall()), c.pszBase) << strCall;
        EXPECT_EQ(S(parts.Suffix()), c.pszSuffix) << strCall;
        EXPECT_EQ(S(QString::fromUtf16(GetLookupCall(parts))), c.pszLookup) << strCall;
        EXPECT_EQ(S(FormatCallsignParts(parts)), c.pszFormatted) << strCall;
    }
}

// An operating modifier after a call-area digit stays a suffix; it is never rotated into
// the prefix place, whatever its length or letter case.
TEST_F(CallsignPartsTest, ModifierAfterCallAreaStaysSuffix)
{
    struct Case {
        const char16_t* pszCall;
        const char* pszPrefix;
        const char* pszBase;
        const char* pszSuffix;
    } const aCases[] = {
        {u"K1ABC/4/P", "K1", "K1ABC", "4/P"},
        {u"K1ABC/4/M", "K1", "K1ABC", "4/M"},
        {u"K1ABC/4/A", "K1", "K1ABC", "4/A"},
        {u"K1ABC/4/QRP", "K1", "K1ABC", "4/QRP"},
        {u"K1ABC/4/MM", "K1", "K1ABC", "4/MM"},
        {u"K1ABC/4/AM", "K1", "K1ABC", "4/AM"},
        {u"k1abc/4/qrp", "k1", "k1abc", "4/qrp"},
        {u"K1ABC-4-MM", "K1", "K1ABC", "4/MM"},
        {u"2E0ABC/4/QRP", "2", "2E0ABC", "4/QRP"},
        {u"K1ABC/4/1234", "K1", "K1ABC", "4/1234"},
        // A longer word that is no modifier is still taken as the prefix.
        {u"K1ABC/4/KH", "KH1", "K1ABC", "4"},
    };
    for (const Case& c : aCases) {
        CCallsignParts parts(c.pszCall);
        const std::string strCall = S(QString::fromUtf16(c.pszCall));
        EXPECT_EQ(S(parts.Prefix()), c.pszPrefix) << strCall;
        EXPECT_EQ(S(parts.BaseCall()), c.pszBase) << strCall;
        EXPECT_EQ(S(parts.Suffix()), c.pszSuffix) << strCall;
    }
}

TEST_F(CallsignPartsTest, LetterCaseAndOriginalCallStayAsTyped)
{
    CCallsignParts lower(u"k1abc/p");
    EXPECT_EQ(lower.Prefix(), u"k1");
    EXPECT_EQ(lower.BaseCall(), u"k1abc");
    EXPECT_EQ(lower.Suffix(), u"p");
    // The country suffixes are recognised in capitals only.
    CCallsignParts suffix(u"k1abc/f");
    EXPECT_EQ(suffix.Suffix(), u"f");
    EXPECT_EQ(suffix.Prefix(), u"k1");

    CCallsignParts zero(u"\u00D8Z1AB");
    EXPECT_EQ(zero.Call(), QStringLiteral("\u00D8Z1AB"));
    EXPECT_STREQ(zero.m_szCallA, "\xD8Z1AB");  // the slashed O in Windows-1252
    EXPECT_STREQ(zero.m_szPrefixA, "0Z1");
}

TEST_F(CallsignPartsTest, DerivedTexts)
{
    CCallsignParts plain(u"K1ABC");
    EXPECT_EQ(QString::fromUtf16(GetCallLetters(plain)), u"ABC");
    EXPECT_FALSE(HasPrefixOverride(plain));
    EXPECT_FALSE(HasSuffix(plain));

    CCallsignParts portable(u"EA8/K1ABC/P");
    EXPECT_TRUE(HasPrefixOverride(portable));
    EXPECT_TRUE(HasSuffix(portable));
    EXPECT_EQ(QString::fromUtf16(GetCallLetters(portable)), u"ABC");

    EXPECT_TRUE(IsCallsignShaped(u"K1ABC"));
    EXPECT_FALSE(IsCallsignShaped(u"KABC"));
    EXPECT_FALSE(IsCallsignShaped(u"1234"));
    EXPECT_FALSE(IsCallsignShaped(u""));
    EXPECT_EQ(FirstDigitIndex(u"VP8G"), 2);
    EXPECT_EQ(FirstLetterIndex(u"3D2"), 1);
    EXPECT_EQ(FirstDigitIndex(u"ABC"), -1);
}

TEST_F(CallsignPartsTest, LongTextsAreCutNotOverrun)
{
    const QString strLong = QString(200, u'K') + QStringLiteral("1ABC/") + QString(100, u'P');
    CCallsignParts parts(strLong);
    EXPECT_EQ(std::char_traits<char16_t>::length(parts.m_szCall), 127u);
    EXPECT_LE(std::char_traits<char16_t>::length(parts.m_szPrefix), 63u);
    EXPECT_LE(std::char_traits<char16_t>::length(parts.m_szBaseCall), 63u);
    EXPECT_EQ(std::char_traits<char16_t>::length(parts.m_szSuffix), 63u);
    EXPECT_EQ(std::strlen(parts.m_szCallA), 127u);
    GetLookupCall(parts);
    GetCallLetters(parts);
    EXPECT_LE(std::char_traits<char16_t>::length(parts.m_szLetters), 63u);
}

}  // namespace
