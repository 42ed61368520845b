#include "rig/radio-view/CwKeyerText.h"
#include "rig/radio-view/TextCommandTokens.h"

#include <gtest/gtest.h>

namespace tct = TextCommandTokens;

TEST(TextCommandTokens, SplitKeepsEmptyTokensAndAlwaysGivesOneHundred)
{
    const QStringList astr = tct::Split("get  frequency");
    ASSERT_EQ(astr.size(), 100);
    EXPECT_EQ(astr[0], "get");
    EXPECT_EQ(astr[1], "");
    EXPECT_EQ(astr[2], "frequency");
    EXPECT_EQ(astr[99], "");

    QString strLong = "set";
    for (int i = 1; i <= 120; ++i)
        strLong += QStringLiteral(" t%1").arg(i);
    const QStringList astrLong = tct::Split(strLong);
    ASSERT_EQ(astrLong.size(), 100);
    EXPECT_EQ(astrLong[99], "t99");
}

TEST(TextCommandTokens, NumbersReadLikeTheRunTimeReader)
{
    const struct {
        const char* pszText;
        int32_t nValue;
    } aCases[] = {
        {"14074000", 14074000}, {"-128", -128},   {"+7", 7},          {"12abc", 12},
        {"abc", 0},             {"", 0},          {"99999999999", 2147483647},
        {"-99999999999", -2147483647 - 1},         {"  42", 42},
    };
    for (const auto& c : aCases)
        EXPECT_EQ(tct::ParseInt(c.pszText), c.nValue) << c.pszText;
    EXPECT_EQ(tct::ParseInt64("-9223372036854775808"), INT64_MIN);
    EXPECT_EQ(tct::ParseInt64("99999999999999999999"), INT64_MAX);
}

TEST(TextCommandTokens, BracedArgumentNeedsAnOpeningBraceAfterTheFirstCharacter)
{
    QString str;
    EXPECT_TRUE(tct::BracedArgument("get dropdown-list {Mode A} 3", str));
    EXPECT_EQ(str, "Mode A");
    EXPECT_FALSE(tct::BracedArgument("{Mode}", str));
    EXPECT_FALSE(tct::BracedArgument("get x }a{", str));
    EXPECT_FALSE(tct::BracedArgument("get dropdown-list Mode", str));
}

TEST(CwKeyerText, ProsignsAndPaddingPerKeyer)
{
    using CwKeyerText::Keyer;
    EXPECT_EQ(CwKeyerText::KeyerOf("IC-7300"), Keyer::Icom);
    EXPECT_EQ(CwKeyerText::KeyerOf("K3"), Keyer::Elecraft);
    EXPECT_EQ(CwKeyerText::KeyerOf("TS-590"), Keyer::KenwoodTable);
    EXPECT_EQ(CwKeyerText::KeyerOf("TS-2000"), Keyer::Kenwood);
    EXPECT_EQ(CwKeyerText::KeyerOf("TT-Orion"), Keyer::Orion);
    EXPECT_EQ(CwKeyerText::KeyerOf("PowerSDR"), Keyer::PowerSdr);

    // A prosign at the end of the text is found too.
    EXPECT_EQ(CwKeyerText::KenwoodKeyText(Keyer::KenwoodTable, "CQ TEST AR"), "CQ TEST _");
    EXPECT_EQ(CwKeyerText::ElecraftText("CQ TEST AR"), "CQ TEST +");
    EXPECT_EQ(CwKeyerText::KenwoodKeyText(Keyer::KenwoodTable, "A BK B SN"), "A \\ B %");
    EXPECT_EQ(CwKeyerText::KenwoodKeyText(Keyer::Kenwood, "E"), "E" + QString(23, ' '));
    EXPECT_EQ(CwKeyerText::KenwoodKeyText(Keyer::Kenwood, "CQ @ X"), QString(24, ' '));
    EXPECT_EQ(CwKeyerText::KenwoodKeyText(Keyer::KenwoodTable, "CQ @ X"), "");
    EXPECT_EQ(CwKeyerText::OrionText("A BT B"), "A=B");
    // A prosign at either end keeps its sign.
    EXPECT_EQ(CwKeyerText::OrionText("CQ AR"), "CQ+");
    EXPECT_EQ(CwKeyerText::OrionText("BT A"), "=A");
    EXPECT_EQ(CwKeyerText::OrionText("SK"), "$");
}
