#include "rig/controls/ControlSettings.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

QColor ToQColor(COLORREF c)
{
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

COLORREF FromQColor(const QColor& c)
{
    return MakeColourRef(c.red(), c.green(), c.blue());
}

namespace {
COLORREF OrMain(int64_t nAlt, COLORREF nMain)
{
    return nAlt < 0 ? nMain : static_cast<COLORREF>(nAlt);
}
}  // namespace

COLORREF CControlSettings::FreqDspAltBack() const { return OrMain(m_colFreqDspAltBack, m_colFreqDspBack); }
COLORREF CControlSettings::FreqDspAltText() const { return OrMain(m_colFreqDspAltText, m_colFreqDspText); }
COLORREF CControlSettings::FreqDspAltTagOn() const { return OrMain(m_colFreqDspAltTagOn, m_colFreqDspTagOn); }
COLORREF CControlSettings::FreqDspAltTagOff() const { return OrMain(m_colFreqDspAltTagOff, m_colFreqDspTagOff); }

CControlSettings& ControlSettings()
{
    static CControlSettings settings;
    return settings;
}

FontSpec ParseFontSpec(const QString& strSetting)
{
    FontSpec spec;
    const QStringList astrParts = strSetting.split(QLatin1Char(','));
    if (!astrParts.isEmpty() && !astrParts[0].trimmed().isEmpty())
        spec.strFace = astrParts[0].trimmed();
    if (astrParts.size() > 1)
        spec.nSize = astrParts[1].trimmed().toInt();
    if (astrParts.size() > 2)
        spec.bBold = astrParts[2].trimmed().toInt() != 0;
    if (astrParts.size() > 3)
        spec.bItalic = astrParts[3].trimmed().toInt() != 0;
    return spec;
}

HslColour RGBToHSL(COLORREF c)
{
    const double r = (c & 0xFF) / 255.0;
    const double g = ((c >> 8) & 0xFF) / 255.0;
    const double b = ((c >> 16) & 0xFF) / 255.0;
    const double dMax = std::max({r, g, b});
    const double dMin = std::min({r, g, b});
    HslColour hsl;
    hsl.l = (dMax + dMin) / 2.0;
    const double d = dMax - dMin;
    if (d <= 0.0)
        return hsl;
    hsl.s = hsl.l < 0.5 ? d / (dMax + dMin) : d / (2.0 - dMax - dMin);
    double h = 0;
    if (dMax == r)
        h = (g - b) / d + (g < b ? 6.0 : 0.0);
    else if (dMax == g)
        h = (b - r) / d + 2.0;
    else
        h = (r - g) / d + 4.0;
    hsl.h = h / 6.0;
    return hsl;
}

namespace {
double HueToChannel(double p, double q, double t)
{
    if (t < 0)
        t += 1;
    if (t > 1)
        t -= 1;
    if (t < 1.0 / 6.0)
        return p + (q - p) * 6.0 * t;
    if (t < 0.5)
        return q;
    if (t < 2.0 / 3.0)
        return p + (q - p) * (2.0 / 3.0 - t) * 6.0;
    return p;
}

int ToByte(double d)
{
    return std::clamp(static_cast<int>(std::lround(d * 255.0)), 0, 255);
}
}  // namespace

COLORREF HSLToRGB(const HslColour& hsl)
{
    if (hsl.s <= 0.0) {
        const int v = ToByte(hsl.l);
        return MakeColourRef(v, v, v);
    }
    const double q = hsl.l < 0.5 ? hsl.l * (1 + hsl.s) : hsl.l + hsl.s - hsl.l * hsl.s;
    const double p = 2 * hsl.l - q;
    return MakeColourRef(ToByte(HueToChannel(p, q, hsl.h + 1.0 / 3.0)), ToByte(HueToChannel(p, q, hsl.h)),
                         ToByte(HueToChannel(p, q, hsl.h - 1.0 / 3.0)));
}

COLORREF LightColour(COLORREF c)
{
    HslColour hsl = RGBToHSL(c);
    hsl.l = (hsl.l + 1.0) / 2.0;
    return HSLToRGB(hsl);
}

COLORREF DarkColour(COLORREF c)
{
    HslColour hsl = RGBToHSL(c);
    hsl.l = hsl.l / 2.0;
    return HSLToRGB(hsl);
}

COLORREF BlendColours(COLORREF a, COLORREF b)
{
    int an[3];
    for (int i = 0; i < 3; ++i) {
        const int ca = static_cast<int>((a >> (8 * i)) & 0xFF);
        const int cb = static_cast<int>((b >> (8 * i)) & 0xFF);
        an[i] = (ca + 2 * cb) / 3;
    }
    return MakeColourRef(an[0], an[1], an[2]);
}
