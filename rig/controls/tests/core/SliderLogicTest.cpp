// Slider arithmetic and the value state of the custom slider.
#include "rig/controls/SliderLogic.h"

#include <gtest/gtest.h>

using namespace SliderMath;

TEST(SliderMath, ValueFromX)
{
    // Range 0 to 10 on a 100-pixel track starting at 20.
    const std::pair<int, int> custom[] = {{19, 0}, {20, 0}, {20 + 54, 5}, {20 + 56, 6}, {120, 10}, {121, 10}, {300, 10}};
    for (const auto& [x, v] : custom)
        EXPECT_EQ(CustomValueFromX(x, 20, 100, 0, 10), v) << x;
    const std::pair<int, int> list[] = {{0, 0}, {20, 0}, {21, 1}, {30, 1}, {31, 2}, {120, 10}, {500, 10}};
    for (const auto& [x, v] : list)
        EXPECT_EQ(ListValueFromX(x, 20, 100, 0, 10), v) << x;
    EXPECT_EQ(ListValueFromX(0, 20, 100, 0, 255), 0);  // far left of the track: the minimum
}

TEST(SliderMath, ThumbGeometryAndColours)
{
    EXPECT_EQ(CustomThumbHalf(12, false), (25 / 2 + 2) / 2);
    EXPECT_EQ(CustomThumbHalf(12, true), (2 * (25 / 2 + 2)) / 3);
    EXPECT_EQ(ListThumbHalf(15, false), (31 / 3 + 2) / 2);
    // A value above the range draws the thumb at the right end.
    EXPECT_EQ(ThumbOffset(100, 6, 300, 0, 255), 88);
    EXPECT_EQ(ThumbOffset(100, 6, -5, 0, 255), 0);
    EXPECT_EQ(ThumbOffset(100, 6, 7, 7, 7), 0);
    EXPECT_EQ(CentreValue(0, 255), 128);
    EXPECT_EQ(CentreValue(-5, 5), 0);
    EXPECT_EQ(AdjustColour(0x804020, 50, true), 0xBF9F8Fu);
    EXPECT_EQ(AdjustColour(0x804020, 50, false), 0x402010u);
    EXPECT_EQ(BrightenColour(0xFF8040), 0xFF9C4Eu);
}

TEST(SliderState, IgnoreMarkAndMenu)
{
    CSliderState s;
    s.m_nValue = 100;
    s.UserValue(50);  // a drag
    // Maximum right after the drag: the thumb stays, the unchanged value is reported.
    EXPECT_EQ(s.MenuCommand(255), 50);
    EXPECT_TRUE(s.m_bIgnoreNext);
    // A value from the radio clears the mark only.
    EXPECT_FALSE(s.ValueFromOutside(60));
    EXPECT_EQ(s.m_nValue, 50);
    EXPECT_EQ(s.MenuCommand(255), 255);
    EXPECT_FALSE(s.ValueFromOutside(200));  // cleared the mark set by the menu
    EXPECT_TRUE(s.ValueFromOutside(300));
    EXPECT_EQ(s.m_nValue, 255);
    s.m_bDragging = true;
    EXPECT_FALSE(s.ValueFromOutside(10));
    EXPECT_EQ(s.m_nValue, 255);
}
