// The masked field as a user types into it.
#include "rig/controls/widgets/MaskEdit.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

TEST(MaskEditWidget, TypingMegahertzAndDotReformatsOnTheUpdate)
{
    CMaskEdit edit;
    edit.SetMask("##.###.## MHz");
    edit.SetPromptSymbol('_');
    edit.show();
    edit.setFocus();
    edit.setCursorPosition(0);
    QTest::keyClicks(&edit, "7.");
    QApplication::processEvents();  // the posted update reformats
    EXPECT_EQ(edit.text(), "_7.000.00 MHz");
    EXPECT_EQ(edit.cursorPosition(), 3);
    QTest::keyClicks(&edit, "1a5");  // letters are not taken
    EXPECT_EQ(edit.text(), "_7.150.00 MHz");
    EXPECT_EQ(edit.GetValue(), 7150000);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), "_7.1_0.00 MHz");
    EXPECT_EQ(edit.GetValue(), 7100000);  // the cleared position counts 0 in its place
    edit.Reformat();
    EXPECT_EQ(edit.text(), "_7.100.00 MHz");
}

TEST(MaskEditWidget, ValueRoundTripKeepsHertz)
{
    CMaskEdit edit;
    edit.SetMask("##.###.## MHz");
    EXPECT_TRUE(edit.SetValue(29620005));
    EXPECT_EQ(edit.text(), "29.620.00 MHz");
    EXPECT_EQ(edit.GetValue(), 29620005);
}
