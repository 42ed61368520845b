#include "station/ui/HSLColor.h"

#include <algorithm>

void CHSLColor::SetRGB(uint32_t nRgb)
{
    m_rgb = nRgb & 0xFFFFFF;
    m_bRGBValid = true;
    m_bHSLValid = false;
}

uint8_t CHSLColor::GetRed()
{
    HSLToRGB();
    return m_rgb & 0xFF;
}

uint8_t CHSLColor::GetGreen()
{
    HSLToRGB();
    return (m_rgb >> 8) & 0xFF;
}

uint8_t CHSLColor::GetBlue()
{
    HSLToRGB();
    return (m_rgb >> 16) & 0xFF;
}

float CHSLColor::GetLightness()
{
    RGBToHSL();
    return m_fLightness;
}

float CHSLColor::GetHue()
{
    RGBToHSL();
    return m_fHue;
}

float CHSLColor::GetSaturation()
{
    RGBToHSL();
    return m_fSaturation;
}

void CHSLColor::SetLightness(float fLightness)
{
    RGBToHSL();
    m_fLightness = fLightness;
    m_bRGBValid = false;
}

void CHSLColor::RGBToHSL()
{
    if (m_bHSLValid)
        return;
    const int R = m_rgb & 0xFF, G = (m_rgb >> 8) & 0xFF, B = (m_rgb >> 16) & 0xFF;
    const int nMax = std::max({R, G, B}), nMin = std::min({R, G, B});
    m_fLightness = static_cast<float>(nMax + nMin) / 510.0f;
    if (nMax == nMin) {
        m_fSaturation = 0.0f;
        m_fHue = 0.0f;
    } else {
        const float d = static_cast<float>(nMax - nMin);
        m_fSaturation = m_fLightness <= 0.5f ? d / static_cast<float>(nMax + nMin) : d / static_cast<float>(510 - nMax - nMin);
        const float r = (nMax - R) / d, g = (nMax - G) / d, b = (nMax - B) / d;
        if (R == nMax)
            m_fHue = (b - g + 6.0f) * 60.0f;
        if (G == nMax)
            m_fHue = (r - b + 2.0f) * 60.0f;
        if (B == nMax)
            m_fHue = (g - r + 4.0f) * 60.0f;
        if (m_fHue > 360.0f)
            m_fHue -= 360.0f;
    }
    m_bHSLValid = true;
}

void CHSLColor::HSLToRGB()
{
    if (m_bRGBValid)
        return;
    const float H = m_fHue, S = m_fSaturation, L = m_fLightness;
    int c[3];
    if (S == 0.0f) {
        c[0] = c[1] = c[2] = static_cast<int>(L * 255.0f);
    } else {
        const float q = L <= 0.5f ? L * (1.0f + S) : L + S - L * S;
        const float p = 2.0f * L - q;
        const float angles[3] = {H + 120.0f, H, H - 120.0f};
        for (int i = 0; i < 3; ++i) {
            float h = angles[i];
            if (h > 360.0f)
                h -= 360.0f;
            else if (h < 0.0f)
                h += 360.0f;
            float v = p;
            if (h < 60.0f)
                v = p + (q - p) * h / 60.0f;
            else if (h < 180.0f)
                v = q;
            else if (h < 240.0f)
                v = p + (q - p) * (240.0f - h) / 60.0f;
            c[i] = static_cast<int>(v * 255.0f);
        }
    }
    m_rgb = static_cast<uint32_t>(std::clamp(c[0], 0, 255) | (std::clamp(c[1], 0, 255) << 8) |
                                  (std::clamp(c[2], 0, 255) << 16));
    m_bRGBValid = true;
}
