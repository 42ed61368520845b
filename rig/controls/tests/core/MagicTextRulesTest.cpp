// Text and colour rules of the extended controls.
#include "rig/controls/MagicTextRules.h"

#include <gtest/gtest.h>

TEST(MagicTextRules, HelpResourceCutAtTheMarker)
{
    EXPECT_EQ(HelpResourceText("Line 1\nLine 2\n-#-EOF-#-\nrest"), "Line 1\r\nLine 2\r\n");
    EXPECT_EQ(HelpResourceText("A\x02" "B\nC"), "AB\r\nC");                     // no marker: whole, code 2 out
    EXPECT_EQ(HelpResourceText("-#-EOF-#-\x02X"), "-#-EOF-#-X");                 // marker at the start
    EXPECT_EQ(HelpResourceText("Caf\xe9"), QString::fromUtf8("Café"));          // 8-bit text
    RegisterTextResource(4711, "Help");
    QByteArray aby;
    EXPECT_TRUE(FindTextResource(4711, aby));
    EXPECT_EQ(aby, "Help");
    EXPECT_FALSE(FindTextResource(4712, aby));
}

TEST(MagicTextRules, DisabledStaticTextBlendsIntoTheBackground)
{
    const COLORREF back = MakeColourRef(200, 100, 50);
    const COLORREF text = MakeColourRef(0, 255, 100);
    EXPECT_EQ(MagicStaticTextColour(back, text, true), text);
    EXPECT_EQ(MagicStaticTextColour(back, text, false), MakeColourRef(160, 131, 60));
    EXPECT_EQ(SplitEditLines("a\r\nb\r\n"), (QStringList{"a", "b", ""}));
}
