#pragma once

// The display settings of the rig program that its controls read: colours (24-bit RGB
// values with red in the low byte, as the settings file keeps them), flags and font
// settings ("face,size,bold,italic", such as "Arial,8,0,0"). One program-wide set; the
// settings layer fills it from the user's settings and the controls reload it when the
// program announces new settings.

#include <QColor>
#include <QFont>
#include <QString>
#include <cstdint>

using COLORREF = uint32_t;

// RGB(r, g, b) as a colour value: red in the low byte.
constexpr COLORREF MakeColourRef(int r, int g, int b)
{
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
QColor ToQColor(COLORREF c);
COLORREF FromQColor(const QColor& c);

struct CControlSettings {
    // Bar meter.
    COLORREF m_colBarMeterBackground = MakeColourRef(0, 0, 0);
    COLORREF m_colBarMeterText = MakeColourRef(243, 222, 150);
    COLORREF m_colBarMeterBarsMin = MakeColourRef(255, 255, 255);
    COLORREF m_colBarMeterBarsMax = MakeColourRef(166, 163, 36);
    COLORREF m_colBarMeterFreeSpace = MakeColourRef(22, 22, 22);
    int m_nBarsMeterHighPosn = 70;
    bool m_bBarsShowPeak = true;

    // Frequency display (the Alt colours fall back to the main ones when not set: -1).
    QString m_strFreqDspFont = QStringLiteral("Arial,0,0,0");
    QString m_strFreqDspAltFont = QStringLiteral("Arial,0,0,0");
    COLORREF m_colFreqDspBack = 0x000000;
    COLORREF m_colFreqDspText = 0xFFFFFF;
    COLORREF m_colFreqDspTagOn = 0xC0C0C0;
    COLORREF m_colFreqDspTagOff = 0x373737;
    int64_t m_colFreqDspAltBack = -1;
    int64_t m_colFreqDspAltText = -1;
    int64_t m_colFreqDspAltTagOn = -1;
    int64_t m_colFreqDspAltTagOff = -1;
    bool m_bShowDropdowns = false;
    bool m_bShowMode = true;
    bool m_bShowModeBorder = true;
    bool m_bShowModeFull = false;

    // Band scale and keypad.
    COLORREF m_colBandBackground = MakeColourRef(0, 0, 0);
    COLORREF m_colBandInfo = MakeColourRef(243, 222, 150);
    COLORREF m_colBandLineActive = MakeColourRef(243, 222, 150);
    COLORREF m_colBandTextActive = MakeColourRef(243, 222, 150);
    COLORREF m_colBandInsideActive = MakeColourRef(171, 111, 20);
    COLORREF m_colBandLineNormal = MakeColourRef(128, 128, 128);
    COLORREF m_colBandTextNormal = MakeColourRef(128, 128, 128);
    COLORREF m_colBandInsideNormal = MakeColourRef(0, 0, 0);
    COLORREF m_colBandHotSpot = MakeColourRef(180, 180, 180);
    COLORREF m_colBandTitle = MakeColourRef(243, 222, 150);
    COLORREF m_colBandTitleButton = MakeColourRef(255, 255, 255);
    COLORREF m_colBandTitleInside = MakeColourRef(33, 33, 33);
    COLORREF m_colFineLine = MakeColourRef(243, 222, 150);
    COLORREF m_colFineText = MakeColourRef(243, 222, 150);
    COLORREF m_colFineInside = MakeColourRef(171, 111, 20);
    COLORREF m_colFineHotSpot = MakeColourRef(180, 180, 180);
    QString m_strBandFontBand = QStringLiteral("Arial,7,0,0");
    QString m_strBandFontBttn = QStringLiteral("Arial,8,0,0");
    QString m_strBandFontFreq = QStringLiteral("Arial,7,0,0");
    QString m_strBandFontInfo = QStringLiteral("Arial,8,0,0");
    QString m_strBandFontTitle = QStringLiteral("Arial,8,0,0");

    // Small controls.
    COLORREF m_colDspBackground = 0x181818;
    COLORREF m_colButtonFace = 0x3A3A3A;
    COLORREF m_colButtonText = 0xC0C0C0;
    COLORREF m_colButtonSelFace = 0x5A5A5A;
    COLORREF m_colButtonSelText = 0xFFFFFF;
    // Alternate button colour sets; a set that a scheme file leaves out takes the
    // ordinary (normal) and selected button colours.
    static constexpr int kAltButtonSets = 4;
    COLORREF m_colButtonAltNorFace[kAltButtonSets] = {0x3A3A3A, 0x3A3A3A, 0x3A3A3A, 0x3A3A3A};
    COLORREF m_colButtonAltNorText[kAltButtonSets] = {0xC0C0C0, 0xC0C0C0, 0xC0C0C0, 0xC0C0C0};
    COLORREF m_colButtonAltSelFace[kAltButtonSets] = {0x5A5A5A, 0x5A5A5A, 0x5A5A5A, 0x5A5A5A};
    COLORREF m_colButtonAltSelText[kAltButtonSets] = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
    QString m_strButtonFont = QStringLiteral("Arial,8,0,0");

    // Sliders.
    bool m_bSliderAdvListColours = true;
    bool m_bSliderCustomColours = true;
    bool m_bSliderRounded = true;
    COLORREF m_colSliderBorder = 0;
    COLORREF m_colSliderBack = 0x808080;
    COLORREF m_colSliderLeft = 0x404040;
    COLORREF m_colSliderLeftText = 0x96DEF3;
    COLORREF m_colSliderRight = 0;
    COLORREF m_colSliderRightText = 0x96DEF3;
    QString m_strSliderFont = QStringLiteral("Arial,8,0,0");
    bool m_bAdvNumValue = true;

    // Themes.
    int m_nPaintTheme = 3;
    int m_nSystemTheme = 7;

    // The Alt colours of the frequency display after loading (-1 takes the main colour).
    COLORREF FreqDspAltBack() const;
    COLORREF FreqDspAltText() const;
    COLORREF FreqDspAltTagOn() const;
    COLORREF FreqDspAltTagOff() const;
};

// The program-wide set.
CControlSettings& ControlSettings();

// A font setting split into its four fields; missing or unreadable fields give "Arial",
// 8, not bold, not italic.
struct FontSpec {
    QString strFace = QStringLiteral("Arial");
    int nSize = 8;
    bool bBold = false;
    bool bItalic = false;
};
FontSpec ParseFontSpec(const QString& strSetting);

// Hue, saturation and lightness (each 0 to 1; lightness = (max + min) / 510).
struct HslColour {
    double h = 0;
    double s = 0;
    double l = 0;
};
HslColour RGBToHSL(COLORREF c);
COLORREF HSLToRGB(const HslColour& hsl);
// The colour with lightness (L + 1) / 2, and with L / 2.
COLORREF LightColour(COLORREF c);
COLORREF DarkColour(COLORREF c);
// Per channel (a + 2 x b) / 3.
COLORREF BlendColours(COLORREF a, COLORREF b);
