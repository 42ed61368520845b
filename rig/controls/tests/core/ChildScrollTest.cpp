// Scroll steps of child dialogs and the radio panel's layout table.
#include "rig/controls/ChildScroll.h"
#include "rig/controls/FormViewLayout.h"

#include <gtest/gtest.h>
#include <set>

using ChildScroll::Code;

TEST(ChildScroll, StepsAndClipping)
{
    // 400 high shown in 300: range 100, line 5, page 10.
    const int r = ChildScroll::Range(400, 300);
    EXPECT_EQ(r, 100);
    EXPECT_EQ(ChildScroll::LineStep(r), 5);
    EXPECT_EQ(ChildScroll::PageStep(r), 10);
    int p = 0;
    for (int i = 0; i < 4; ++i)
        p += ChildScroll::WheelDelta(-120, r, p);
    EXPECT_EQ(p, 20);
    // 2000 high in 200: range 1800, line and wheel 90, page 180.
    const int r2 = ChildScroll::Range(2000, 200);
    EXPECT_EQ(ChildScroll::LineStep(r2), 90);
    EXPECT_EQ(ChildScroll::PageStep(r2), 180);
    EXPECT_EQ(ChildScroll::WheelDelta(-1, r2, 0), 90);

    const struct {
        Code eCode;
        int r, p, nThumb, nDelta;
    } cases[] = {
        {Code::LineDown, 100, 98, 0, 2},   {Code::LineUp, 100, 3, 0, -3},    {Code::PageDown, 100, 0, 0, 10},
        {Code::PageUp, 100, 0, 0, 0},      {Code::LineDown, 100, 100, 0, 0}, {Code::ThumbTrack, 100, 40, 70, 30},
        {Code::ThumbPosition, 100, 40, 10, -30}, {Code::Top, 100, 40, 0, 0}, {Code::Bottom, 100, 40, 0, 0},
        {Code::LineDown, 0, 0, 0, 0},      {Code::PageDown, -50, 0, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChildScroll::ScrollDelta(c.eCode, c.r, c.p, c.nThumb), c.nDelta);
    EXPECT_EQ(ChildScroll::WheelDelta(120, 100, 0), 0);
    EXPECT_EQ(ChildScroll::WheelDelta(120, 100, 7), -5);
    EXPECT_EQ(ChildScroll::WheelDelta(-120, -10, 0), 0);
}

TEST(FormViewLayout, TableOfSeventyEightEntries)
{
    const auto& table = FormViewLayoutTable();
    ASSERT_EQ(table.size(), 78u);
    std::set<int> ids;
    for (const auto& e : table)
        ids.insert(e.nId);
    EXPECT_EQ(ids.size(), 78u);  // no control twice
    EXPECT_EQ(table[0].nId, 1001);
    EXPECT_EQ(table[5].nId, 1022);
    EXPECT_EQ(table[52].nId, 1073);
    EXPECT_EQ(table[53].nId, 1098);
    // Row 2 of the status texts starts with 1120; column 3 moves by half the growth.
    EXPECT_EQ(table[58].nId, 1120);
    EXPECT_EQ(table[60].nXRule, 2);
    EXPECT_EQ(FormViewRuleChange(3, 200), 150);
    EXPECT_EQ(FormViewRuleChange(1, 202), 50);
    EXPECT_EQ(FormViewRuleChange(0, 200), 0);
}
