#include "station/ui/HSLColor.h"

#include <gtest/gtest.h>

TEST(HSLColor, ConversionsBothWays)
{
    struct Case {
        uint32_t nRgb;
        float fHue, fSaturation, fLightness;
    };
    const Case aCases[] = {
        {0x0000FF, 360.0f, 1.0f, 0.5f},              // pure red: hue 360, not 0
        {0x808080, 0.0f, 0.0f, 256.0f / 510.0f},     // grey
        {0x00FFFF, 60.0f, 1.0f, 0.5f},               // yellow: green, the later maximum, decides
        {0xFF0000, 240.0f, 1.0f, 0.5f},              // blue
        {0x000000, 0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : aCases) {
        CHSLColor colour;
        colour.SetRGB(c.nRgb);
        EXPECT_FALSE(colour.IsHSLValid());
        EXPECT_NEAR(colour.GetHue(), c.fHue, 1e-4) << std::hex << c.nRgb;
        EXPECT_NEAR(colour.GetSaturation(), c.fSaturation, 1e-4) << std::hex << c.nRgb;
        EXPECT_NEAR(colour.GetLightness(), c.fLightness, 1e-4) << std::hex << c.nRgb;
        EXPECT_TRUE(colour.IsHSLValid());
        // Back to RGB after a lightness change to the same value.
        colour.SetLightness(colour.GetLightness());
        EXPECT_FALSE(colour.IsRGBValid());
        const uint32_t nBack = colour.GetRed() | (colour.GetGreen() << 8) | (colour.GetBlue() << 16);
        EXPECT_EQ(nBack, c.nRgb) << std::hex << c.nRgb;
    }
    // White with lightness 0.5: fractions are cut off.
    CHSLColor white;
    white.SetRGB(0xFFFFFF);
    white.SetLightness(0.5f);
    EXPECT_EQ(white.GetRed(), 127);
    EXPECT_EQ(white.GetGreen(), 127);
    EXPECT_EQ(white.GetBlue(), 127);
}
