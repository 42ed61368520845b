#pragma once

// A colour that converts between red-green-blue and hue-saturation-lightness on demand,
// so that callers can make a colour lighter or darker. The RGB value holds red in the low
// byte, then green, then blue (0x00BBGGRR).

#include <cstdint>

class CHSLColor {
public:
    void SetRGB(uint32_t nRgb);
    uint8_t GetRed();
    uint8_t GetGreen();
    uint8_t GetBlue();
    float GetLightness();
    float GetHue();
    float GetSaturation();
    void SetLightness(float fLightness);
    // Whether each form is current (for tests of the lazy conversion).
    bool IsRGBValid() const { return m_bRGBValid; }
    bool IsHSLValid() const { return m_bHSLValid; }

private:
    void RGBToHSL();
    void HSLToRGB();

    uint32_t m_rgb = 0;
    float m_fHue = 0.0f;
    float m_fSaturation = 0.0f;
    float m_fLightness = 0.0f;
    bool m_bRGBValid = false;
    bool m_bHSLValid = false;
};
