// The masked frequency field's editing rules and its value.
#include "rig/controls/MaskEditLogic.h"
#include "rig/controls/MouseWheelSettings.h"
#include "rig/controls/RigOptionStore.h"

#include <gtest/gtest.h>

namespace {

// The repeater editor's field: "##.###.## MHz", digits in tens of hertz.
CMaskEditLogic RepeaterField()
{
    CMaskEditLogic m;
    m.SetMask("##.###.## MHz");
    m.m_nMultiplier = 10;
    return m;
}

void Type(CMaskEditLogic& m, const QString& str)
{
    for (const QChar ch : str)
        m.OnChar(ch);
}

}  // namespace

TEST(MaskEditLogic, MaskLiteralsAndEscapes)
{
    CMaskEditLogic m;
    m.SetMask("#####\\.### MHz");
    m.SetPromptSymbol('_');
    EXPECT_EQ(m.GetWindowText(), "_____.___ MHz");
    EXPECT_EQ(m.GetInputData(), "________");
    m.SetInputData("00145500");
    EXPECT_EQ(m.GetWindowText(), "00145.500 MHz");
}

TEST(MaskEditLogic, MegahertzThenDotJumpsToKilohertzAndReformatFills)
{
    CMaskEditLogic m = RepeaterField();
    Type(m, "14");
    EXPECT_TRUE(m.OnChar('.'));  // the update is to be posted
    EXPECT_EQ(m.m_nCaret, 3);    // in the kilohertz group
    EXPECT_TRUE(m.Reformat());
    EXPECT_EQ(m.GetWindowText(), "14.000.00 MHz");
    EXPECT_EQ(m.GetValue(), 14000000);
    Type(m, "250");
    EXPECT_EQ(m.GetWindowText(), "14.250.00 MHz");
    EXPECT_EQ(m.GetValue(), 14250000);
}

TEST(MaskEditLogic, ReformatRightAlignsMegahertzAndBlanksLeadingZeros)
{
    const struct {
        const char* pszData;
        const char* pszWindow;
    } cases[] = {
        {"7______", "_7.000.00 MHz"},   // "7" typed into the first position
        {"_7_____", "_7.000.00 MHz"},
        {"0050000", "__.500.00 MHz"},   // below 1 MHz: blanks in the kilohertz group too
        {"0000005", "__.___._5 MHz"},
        {"1425000", "14.250.00 MHz"},
        {"_______", "__.___.__ MHz"},   // empty stays empty
    };
    for (const auto& c : cases) {
        CMaskEditLogic m = RepeaterField();
        m.SetInputData(QString::fromLatin1(c.pszData));
        m.m_nCaret = 4;
        m.Reformat();
        EXPECT_EQ(m.GetWindowText(), QString::fromLatin1(c.pszWindow)) << c.pszData;
        EXPECT_EQ(m.m_nCaret, 4) << c.pszData;  // the caret stays where it was
    }
}

TEST(MaskEditLogic, BackspaceAndDotRules)
{
    CMaskEditLogic m = RepeaterField();
    m.SetInputData("1425000");
    m.m_nCaret = m.m_nSelStart = m.m_nSelEnd = 3;  // just after the first "."
    m.OnBackspace();
    EXPECT_EQ(m.m_nCaret, 2);
    EXPECT_EQ(m.GetWindowText(), "14.250.00 MHz");  // only the caret moved
    m.OnBackspace();
    EXPECT_EQ(m.m_nCaret, 1);
    EXPECT_EQ(m.GetWindowText(), "1_.250.00 MHz");
    // "." right after a "." or with a selection is dropped.
    m.m_nCaret = m.m_nSelStart = m.m_nSelEnd = 3;
    EXPECT_FALSE(m.OnChar('.'));
    EXPECT_EQ(m.m_nCaret, 3);
    m.m_nSelStart = 0;
    m.m_nSelEnd = 2;
    EXPECT_FALSE(m.OnChar('.'));
    // A space is the prompt symbol: it clears the position.
    m.m_nCaret = m.m_nSelStart = m.m_nSelEnd = 4;
    m.OnChar(' ');
    EXPECT_EQ(m.GetWindowText(), "1_.2_0.00 MHz");
    // Arrows next to a "." ask for an update.
    m.m_nCaret = 3;
    EXPECT_TRUE(m.OnLeft());
    m.m_nCaret = 2;
    EXPECT_TRUE(m.OnRight());
    m.m_nCaret = 5;
    EXPECT_FALSE(m.OnRight());
}

TEST(MaskEditLogic, ValueKeepsEveryDigitInItsPlace)
{
    // A position cleared while editing counts 0 in its place: the digits after it keep
    // their units instead of sliding up by a power of ten.
    CMaskEditLogic m = RepeaterField();
    m.SetInputData("14_5000");
    EXPECT_EQ(m.GetValue(), 14050000);
    m.SetInputData("__.500.00");
    m.SetInputData("_050000");
    EXPECT_EQ(m.GetValue(), 500000);
    m.SetInputData("_______");
    EXPECT_EQ(m.GetValue(), 0);

    // Transverter offsets above 2^31 Hz fit.
    CMaskEditLogic t;
    t.SetMask("#####\\.### MHz");
    t.m_nMultiplier = 1000;
    t.SetInputData("10368000");
    EXPECT_EQ(t.GetValue(), 10368000000LL);
}

TEST(MaskEditLogic, SetValueReadsBackTheSameHertz)
{
    const int64_t aValues[] = {14250000, 14250005, 99999999, 7, 0};
    for (const int64_t n : aValues) {
        CMaskEditLogic m = RepeaterField();
        EXPECT_TRUE(m.SetValue(n));
        EXPECT_EQ(m.GetValue(), n) << n;
    }
    // A value the mask cannot hold is refused rather than shown without its leading digits.
    CMaskEditLogic m = RepeaterField();
    m.SetValue(14250000);
    EXPECT_FALSE(m.SetValue(145612345));
    EXPECT_FALSE(m.SetValue(-1));
    EXPECT_EQ(m.GetValue(), 14250000);

    m.SetValue(14250005);
    EXPECT_EQ(m.GetWindowText(), "14.250.00 MHz");
    // Once the user changes the digits, the value is what the digits say.
    m.m_nCaret = m.m_nSelStart = m.m_nSelEnd = 3;
    m.OnChar('3');
    EXPECT_EQ(m.GetValue(), 14350000);
}

TEST(MouseWheelSettings, DefaultsSaveAndLimits)
{
    for (int i = 0; i < 4; ++i)
        RigOptions::Remove(QString::asprintf("CMouseWheelSettings::%d", i));
    EXPECT_EQ(CMouseWheelSettings::Read(0), 50);
    EXPECT_EQ(CMouseWheelSettings::Read(1), 1000);
    EXPECT_EQ(CMouseWheelSettings::Read(2), 50);
    EXPECT_EQ(CMouseWheelSettings::Read(3), 1000);
    CMouseWheelSettings::Save(2, 250);
    EXPECT_EQ(RigOptions::ReadInt("CMouseWheelSettings::2", 0), 250);
    EXPECT_EQ(CMouseWheelSettings::Read(2), 250);
    CMouseWheelSettings::Save(0, 5);
    CMouseWheelSettings::Save(1, 90000);
    EXPECT_EQ(CMouseWheelSettings::ReadLimited(0), 10);
    EXPECT_EQ(CMouseWheelSettings::ReadLimited(1), 50000);
}
