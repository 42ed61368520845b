#pragma once

// The segmented level meter: readings, peak bookkeeping and painting into any paint
// device, without a window. The widget (widgets/BarMeter.h) owns one, runs timer 100
// when Paint or a reading asks for it, and copies the picture to the screen.
//
// Picture (client W x H, h = H): the label sits in the client rectangle less h / 2 at
// left and right and h / 5 at top and bottom; the row of segments starts label width
// pixels into it and ends at its right. Segments are 4 pixels wide with 2 between,
// (2 x text height) / 3 high and vertically centred; t = (row width + 2) / 6 of them.

#include "rig/controls/ControlSettings.h"

#include <QFont>
#include <QSize>
#include <QString>
#include <cstdint>

class QPainter;
class QPaintDevice;

class CBarMeterLogic {
public:
    CBarMeterLogic();

    // Copies colours and the high position from the settings set.
    void LoadSettings(const CControlSettings& settings);

    // Measure text and label area (see Redraw of the widget): measured once, in the font
    // "Microsoft Sans Serif" 8 point for the device.
    void Measure(const QString& strText, bool bFullWidth, int nClientWidth, const QPaintDevice* pDevice);
    bool IsMeasured() const { return m_bFontCreated; }

    // Readings. Each returns true when the control is to be invalidated.
    bool SetValue(int nValue, int nSteps, const QString& strLabel);
    // Returns true when the control is to be invalidated; bKillTimer tells the widget to
    // stop timer 100.
    bool SetLevel(int nLevel, const QString& strLabel, bool bPeak, bool& bKillTimer);
    // Timer 100: the peak falls to the fallback.
    void OnPeakTimer();

    // Paints the meter into the painter's device of the given client size. Returns true
    // when the peak marker appeared in this paint (timer 100 is then restarted, 750 ms).
    bool Paint(QPainter& painter, const QSize& sizeClient);

    // The colour of segment i of a row of t segments.
    COLORREF BlendColour(int i, int t) const;
    // The number of segments a row of the client size holds, and the lit count for the
    // current reading.
    int SegmentCount(const QSize& sizeClient) const;
    int LitCount(int t) const;
    // The first x of the segment row (client coordinates) and the segments' top and height.
    int RowStart(const QSize& sizeClient) const;
    int SegmentTop(const QSize& sizeClient) const { return (sizeClient.height() - SegmentHeight()) / 2; }
    int SegmentHeight() const { return (2 * m_nTextHeight) / 3; }

    // Set by the owner.
    int m_nStyle = 0;
    int16_t m_nScaleMin = 0;
    int16_t m_nScaleMax = 0;
    int m_nSteps = 0;

    // State, readable for the owner and tests.
    QString m_strLabel;
    QString m_strMeasure;
    int m_nLabelWidth = 0;
    int m_nTextHeight = 0;
    int m_nValue = 0;
    int m_nLevel = 0;
    int m_nPeak = 0;
    int m_nFallback = 0;
    bool m_bPeakEnabled = false;
    bool m_bPeakShowing = false;
    QFont m_font;

    COLORREF m_colBackground = 0;
    COLORREF m_colText = 0;
    COLORREF m_colLow = 0;
    COLORREF m_colHigh = 0;
    COLORREF m_colFree = 0;
    int m_nHighPosition = 70;

private:
    int ScaledReading(int nRaw) const;
    bool m_bFontCreated = false;
};
