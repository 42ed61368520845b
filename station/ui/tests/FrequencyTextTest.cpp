#include "station/ui/FrequencyText.h"

#include <gtest/gtest.h>

using namespace FrequencyText;

TEST(FrequencyText, TypedMegahertz)
{
    struct Case {
        const char* psz;
        uint64_t n;
    };
    for (const Case& c : {Case{"", 0}, Case{"14", 14000000}, Case{"14.074", 14074000}, Case{"14.074.500", 14074500},
                          Case{"7,0305", 7030500}, Case{"1.2345678", 1234567}, Case{"3.5", 3500000},
                          Case{" 1296.000.000", 1296000000}, Case{"abc", 0}}) {
        EXPECT_EQ(TypedTextToHertz(c.psz), c.n) << c.psz;
    }
}

TEST(FrequencyText, GroupedHertz)
{
    struct Case {
        const char* psz;
        uint64_t n;
    };
    for (const Case& c : {Case{"14.074.000", 14074000}, Case{"14,074,000", 14074000}, Case{"0014074000", 14074000},
                          Case{"14.074", 14074}, Case{"__7.030.500", 7030500}, Case{"14", 14}, Case{"1.7", 1700},
                          Case{"1.07", 1070}, Case{"1.5x", 1500}}) {
        EXPECT_EQ(GroupedTextToHertz(c.psz), c.n) << c.psz;
    }
}

TEST(FrequencyText, DisplayAndReadBack)
{
    EXPECT_EQ(FormatHertz(14074500, 2), "   14.074.500");
    EXPECT_EQ(FormatHertz(14074500, 1), "   14.074");
    EXPECT_EQ(FormatHertz(1296000000, 0), " 1296.000.000");
    EXPECT_EQ(FormatHertz(3500000, 2), "    3.500.000");

    // Mode 1 shows no hertz but keeps them: the value reads back whole.
    for (int nMode : {1, 2}) {
        CFrequencyValue v;
        v.SetDisplayMode(nMode);
        v.SetFrequency(14074500);
        EXPECT_EQ(v.GetFrequency(), 14074500u) << nMode;
        const QString strShown = v.DisplayText();
        EXPECT_EQ(v.OnFocusLost(strShown), strShown);
        EXPECT_EQ(v.GetFrequency(), 14074500u) << nMode;
    }
    // Typed text is read as megahertz; a changed text in mode 1 takes the typed value.
    CFrequencyValue v;
    v.SetDisplayMode(1);
    v.SetFrequency(14074500);
    EXPECT_EQ(v.OnFocusLost("14.075"), "   14.075");
    EXPECT_EQ(v.GetFrequency(), 14075000u);
    v.SetDisplayMode(2);
    EXPECT_EQ(v.OnFocusLost("14"), "   14.000.000");
    v.ParseFrequencyText("14");
    EXPECT_EQ(v.GetFrequency(), 14u);

    EXPECT_TRUE(IsAcceptedCharacter('5'));
    EXPECT_TRUE(IsAcceptedCharacter('.'));
    EXPECT_FALSE(IsAcceptedCharacter(','));
    EXPECT_FALSE(IsAcceptedCharacter(QChar(3)));  // Ctrl+C
}
