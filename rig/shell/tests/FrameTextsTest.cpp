// The main frame's status-bar frequency text and its toolbar tooltips.

#include "rig/shell/FrameTexts.h"

#include <gtest/gtest.h>

TEST(FrameTexts, FrequencyUnderThePointer)
{
    const struct {
        uint32_t nHit;
        const char* pszText;
    } aCases[] = {
        {14074000u, "14.074.000 MHz"},
        {7000000u, "7.000.000 MHz"},
        {1296000000u, "1296.000.000 MHz"},  // two dots at most
        {999999999u, "999.999.999 MHz"},
        {10000000u, "10.000.000 MHz"},
        {1000u, "1.000 MHz"},
        {999u, "999 MHz"},
        {1u, "1 MHz"},
        {0u, ""},
        {4294967280u, "4294.967.280 MHz"},
        {4294967281u, ""},
        {4294967294u, "Select Bands"},
        {4294967295u, ""},  // -1: nothing under the pointer
        {4294967293u, ""},  // another button of the dial
    };
    for (const auto& c : aCases)
        EXPECT_EQ(FrameTexts::HitFrequencyText(c.nHit), QString(c.pszText)) << c.nHit;
}

TEST(FrameTexts, DottedFrequency)
{
    EXPECT_EQ(FrameTexts::DottedFrequency(14074000u), "14.074.000");
    EXPECT_EQ(FrameTexts::DottedFrequency(7000u), "7.000");
    EXPECT_EQ(FrameTexts::DottedFrequency(999u), "999");
    EXPECT_EQ(FrameTexts::DottedFrequency(0u), "0");
}

TEST(FrameTexts, ToolTips)
{
    const QString strLong(100, u'x');
    const struct {
        const char* pszUser;
        QString strCommand;
        const char* pszShortcut;
        QString strTip;
    } aCases[] = {
        {"", "Connect a radio\nConnect", "Ctrl+N", "Connect (Ctrl+N)"},
        {"", "Connect a radio\nConnect", "", "Connect"},
        {"My connect", "Connect a radio\nConnect", "Ctrl+N", "My connect (Ctrl+N)"},
        {"", "Full Screen", "F4", "Full Screen (F4)"},
        {"", "Prompt\nTip\nmore", "", "Tip\nmore"},
        {"", "Prompt\n" + strLong, "F4", strLong.left(79)},
        {"", "Prompt\n" + QString(75, u'y'), "F12", QString(75, u'y') + " (F1"},
    };
    for (const auto& c : aCases) {
        const QString strTip = FrameTexts::CommandToolTip(c.pszUser, c.strCommand, c.pszShortcut);
        EXPECT_EQ(strTip, c.strTip) << qPrintable(c.strCommand);
        EXPECT_LE(strTip.size(), 79);
    }
}
