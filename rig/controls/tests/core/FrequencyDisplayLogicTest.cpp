// Tuning rules of the frequency display: fixed steps, digit steps, keys, wheel, options.
#include "rig/controls/FrequencyDisplayLogic.h"
#include "rig/controls/RigOptionStore.h"

#include <gtest/gtest.h>

namespace {

class FrequencyDisplayLogic : public testing::Test {
protected:
    void SetUp() override
    {
        for (const char* psz : {"CFrequencyDisplay::m_nHotPos", "CFrequencyDisplay::m_nStepIdx",
                                "CFrequencyDisplay::m_bStep", "CFrequencyDisplay::m_bStepRound"})
            RigOptions::Remove(QString::fromLatin1(psz));
    }
    // A main display with fixed steps allowed, showing the text.
    static CFrequencyDisplayLogic Display(const QString& strText)
    {
        CFrequencyDisplayLogic d;
        d.m_bFixedStepsAllowed = true;
        d.SetDisplayedText(strText);
        return d;
    }
    static void FixedStep(int nIndex, bool bRound)
    {
        RigOptions::WriteInt("CFrequencyDisplay::m_bStep", 1);
        RigOptions::WriteInt("CFrequencyDisplay::m_nStepIdx", nIndex);
        RigOptions::WriteInt("CFrequencyDisplay::m_bStepRound", bRound ? 1 : 0);
    }
};

}  // namespace

TEST_F(FrequencyDisplayLogic, FixedStepsOnTheChannelGridAndOnMultiples)
{
    FixedStep(6, true);  // 8.333 kHz on a 25 kHz grid
    CFrequencyDisplayLogic d = Display("14.000.000");
    uint32_t f = 14000000;
    for (uint32_t nExpected : {14008333u, 14016666u, 14025000u}) {
        f = d.StepFixed(f, true);
        EXPECT_EQ(f, nExpected);
    }
    for (uint32_t nExpected : {14016667u, 14008334u, 14000000u}) {
        f = d.StepFixed(f, false);
        EXPECT_EQ(f, nExpected);
    }

    const struct {
        int nIndex;
        bool bRound;
        uint32_t f, nUp, nDown;
    } cases[] = {
        {3, true, 14074300, 14075000, 14070000},
        {3, false, 14074300, 14079300, 14069300},
        {3, true, 14075000, 14080000, 14070000},
        {3, true, 4000, 5000, 4000},   // a down step below the step size keeps the frequency
        {3, false, 4000, 9000, 4000},
        {17, true, 50000000, 54000000, 48000000},
    };
    for (const auto& c : cases) {
        FixedStep(c.nIndex, c.bRound);
        const CFrequencyDisplayLogic e = Display("1");
        EXPECT_EQ(e.StepFixed(c.f, true), c.nUp) << c.nIndex << " " << c.f;
        EXPECT_EQ(e.StepFixed(c.f, false), c.nDown) << c.nIndex << " " << c.f;
    }
    RigOptions::WriteInt("CFrequencyDisplay::m_bStep", 0);
    EXPECT_EQ(Display("1").StepFixed(14074300, true), 14074300u);  // fixed step off
}

TEST_F(FrequencyDisplayLogic, StoredStepIndexIsLimitedAndFlagsNeedOne)
{
    const struct {
        int nStored;
        int nIndex;
        const char* pszName;
    } cases[] = {{25, 17, "6MHz"}, {-3, 0, "1 kHz"}, {6, 6, "8.333 kHz"}};
    for (const auto& c : cases) {
        RigOptions::WriteInt("CFrequencyDisplay::m_nStepIdx", c.nStored);
        const CFrequencyDisplayLogic d;
        EXPECT_EQ(d.StepIndex(), c.nIndex);
        EXPECT_EQ(d.StepName(), QString::fromLatin1(c.pszName));
    }
    RigOptions::WriteInt("CFrequencyDisplay::m_bStep", 2);
    RigOptions::WriteInt("CFrequencyDisplay::m_bStepRound", 2);
    const CFrequencyDisplayLogic d;
    EXPECT_FALSE(d.FixedStepOn());
    EXPECT_FALSE(d.Rounding());
    RigOptions::Remove("CFrequencyDisplay::m_bStepRound");
    EXPECT_TRUE(CFrequencyDisplayLogic().Rounding());
}

TEST_F(FrequencyDisplayLogic, DigitPositionsAndHotClamping)
{
    RigOptions::WriteInt("CFrequencyDisplay::m_nHotPos", 5);
    CFrequencyDisplayLogic d = Display("1.234");
    EXPECT_EQ(d.DigitCount(), 4);
    d.ClampAndSaveHot();
    EXPECT_EQ(d.HotPosition(), 3);
    EXPECT_EQ(RigOptions::ReadInt("CFrequencyDisplay::m_nHotPos", -1), 3);

    EXPECT_EQ(Display("").DigitCount(), 0);
    EXPECT_EQ(Display("0").DigitCount(), 0);
    CFrequencyDisplayLogic only = Display("14.074.000");
    only.m_bDisplayOnly = true;
    EXPECT_EQ(only.DigitCount(), 0);

    // The leftmost digit of a ten-digit display steps by 1 000 000 000.
    CFrequencyDisplayLogic ten = Display("1000.000.000");
    EXPECT_EQ(ten.DigitCount(), 10);
    ten.SetHotPosition(9);
    EXPECT_EQ(ten.DigitStep(9), 1000000000u);
    EXPECT_EQ(ten.ClickStep(true), std::optional<uint32_t>(2000000000u));
}

TEST_F(FrequencyDisplayLogic, EmptyTextTunesNothing)
{
    for (const char* psz : {"", "0"}) {
        CFrequencyDisplayLogic d = Display(QString::fromLatin1(psz));
        EXPECT_FALSE(d.ClickStep(true));
        EXPECT_FALSE(d.WheelStep(120, 1));
        EXPECT_FALSE(d.OnKey(FreqKey::Up, 1, 1).nSend);
        EXPECT_FALSE(d.StepDigit(2, true));
    }
}

TEST_F(FrequencyDisplayLogic, DownWhereTheStepIsNotSmallerThanTheFrequency)
{
    CFrequencyDisplayLogic d = Display("1.000");
    d.SetHotPosition(3);  // step 1000, frequency 1000
    EXPECT_FALSE(d.ClickStep(false));                               // a click sends nothing
    EXPECT_EQ(d.WheelStep(-120, 1), std::optional<uint32_t>(1000)); // the wheel sends it unchanged
    EXPECT_EQ(d.OnKey(FreqKey::Down, 1, 1).nSend, std::optional<uint32_t>(1000));
    EXPECT_FALSE(d.StepDigit(3, false));                            // a digit step sends nothing
    EXPECT_EQ(d.StepDigit(3, true), std::optional<uint32_t>(2000));
}

TEST_F(FrequencyDisplayLogic, KeysStepTypeAndMove)
{
    CFrequencyDisplayLogic d = Display("14.074.000");
    d.SetHotPosition(3);
    CFrequencyDisplayLogic::KeyResult r = d.OnKey(FreqKey::Up, 3, 2);  // 3 x 2 x 1 kHz
    EXPECT_EQ(r.nSend, std::optional<uint32_t>(14080000));
    EXPECT_EQ(d.PendingText(), "14.080.000");
    // The next key reads the pending text.
    r = d.OnKey(FreqKey::OemMinus, 0, 1);  // a repeat below 1 counts 1
    EXPECT_EQ(r.nSend, std::optional<uint32_t>(14079000));
    r = d.OnKey(FreqKey::Subtract, 0x10000 + 2, 1);  // the repeat is a signed 16-bit number
    EXPECT_EQ(r.nSend, std::optional<uint32_t>(14077000));

    // A typed digit replaces the hot digit and the hot position moves right.
    d.ClearPendingText();
    r = d.OnKey('9', 1, 1);
    EXPECT_EQ(r.nSend, std::optional<uint32_t>(14079000));
    EXPECT_EQ(d.HotPosition(), 2);
    EXPECT_EQ(d.PendingText(), "14.079.000");
    d.ClearPendingText();
    d.SetHotPosition(0);
    r = d.OnKey('5', 1, 1);
    EXPECT_EQ(r.nSend, std::optional<uint32_t>(14074005));
    EXPECT_EQ(d.HotPosition(), 0);  // never below the rightmost position

    // Left and right move the hot position within the digits and send nothing.
    d.SetHotPosition(7);
    r = d.OnKey(FreqKey::Left, 1, 1);
    EXPECT_FALSE(r.nSend);
    EXPECT_EQ(d.HotPosition(), 7);
    d.OnKey(FreqKey::Right, 1, 1);
    EXPECT_EQ(d.HotPosition(), 6);
    EXPECT_FALSE(d.OnKey('A', 1, 1).nSend);
}

TEST_F(FrequencyDisplayLogic, WithTheHeaderTheRightmostPositionIsTheFixedStep)
{
    FixedStep(3, true);
    CFrequencyDisplayLogic d = Display("14.074.300");
    ASSERT_TRUE(d.HeaderShown());
    EXPECT_EQ(d.DigitCount(), 9);
    d.SetHotPosition(0);
    EXPECT_EQ(d.ClickStep(true), std::optional<uint32_t>(14075000));
    EXPECT_EQ(d.OnKey(FreqKey::Up, 5, 5).nSend, std::optional<uint32_t>(14075000));  // once, whatever the repeat
    d.ClearPendingText();
    const CFrequencyDisplayLogic::KeyResult r = d.OnKey('7', 1, 1);  // typing at "#" does nothing
    EXPECT_FALSE(r.nSend);
    EXPECT_FALSE(r.bBeep);
    d.SetHotPosition(1);  // position 1 is the hertz digit
    EXPECT_EQ(d.DigitStep(1), 1u);
    EXPECT_EQ(d.ClickStep(true), std::optional<uint32_t>(14074301));
    EXPECT_EQ(d.OnKey('7', 1, 1).nSend, std::optional<uint32_t>(14074307));
    EXPECT_EQ(d.HotPosition(), 1);  // never moves onto the "#"
    d.ClearPendingText();
    EXPECT_EQ(d.StepDigit(0, false), std::optional<uint32_t>(14070000));

    // Previews without extra lines never show the header.
    CFrequencyDisplayLogic preview = Display("14.074.300");
    preview.m_bNoExtraLines = true;
    EXPECT_FALSE(preview.HeaderShown());
    EXPECT_EQ(preview.DigitCount(), 8);
}

TEST_F(FrequencyDisplayLogic, DigitKeyWithoutADigitThereBeeps)
{
    CFrequencyDisplayLogic d = Display("7.000");
    d.SetHotPosition(6);  // hot position beyond the text before the next paint clamps it
    const CFrequencyDisplayLogic::KeyResult r = d.OnKey('3', 1, 1);
    EXPECT_TRUE(r.bBeep);
    EXPECT_FALSE(r.nSend);
}

TEST_F(FrequencyDisplayLogic, WheelOverHeaderAndMenuCommandsSaveAtOnce)
{
    FixedStep(0, true);
    CFrequencyDisplayLogic d = Display("14.000.000");
    RigOptions::Remove("CFrequencyDisplay::m_nStepIdx");
    d.WheelOverHeader(120);  // already the smallest: stays, but is saved
    EXPECT_EQ(d.StepIndex(), 0);
    EXPECT_EQ(RigOptions::ReadInt("CFrequencyDisplay::m_nStepIdx", -1), 0);
    d.WheelOverHeader(-120);
    EXPECT_EQ(d.StepIndex(), 1);
    EXPECT_EQ(RigOptions::ReadInt("CFrequencyDisplay::m_nStepIdx", -1), 1);

    EXPECT_FALSE(d.OnFixedStepCommand(FixedStepCmd::First + 12));
    EXPECT_EQ(d.StepName(), "25 kHz");
    EXPECT_TRUE(d.FixedStepOn());
    EXPECT_EQ(RigOptions::ReadInt("CFrequencyDisplay::m_bStep", -1), 1);
    EXPECT_FALSE(d.OnFixedStepCommand(33570));  // an unused id disables
    EXPECT_FALSE(d.FixedStepOn());
    EXPECT_EQ(RigOptions::ReadInt("CFrequencyDisplay::m_bStep", -1), 0);
    EXPECT_TRUE(d.OnFixedStepCommand(FixedStepCmd::RoundingInfo));
    EXPECT_FALSE(d.OnFixedStepCommand(FixedStepCmd::RoundingToggle));
    EXPECT_FALSE(d.Rounding());
    EXPECT_EQ(RigOptions::ReadInt("CFrequencyDisplay::m_bStepRound", -1), 0);
}
