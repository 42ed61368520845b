// The bar meter painted into an image: segment places, colours, lit counts and the peak.
#include "rig/controls/BarMeterLogic.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// A meter 150 x 20 with a label width of 40: the row is 90 pixels wide, 15 segments.
struct Meter {
    CBarMeterLogic logic;
    QImage image{150, 20, QImage::Format_RGB32};
    Meter()
    {
        logic.Measure("S9+60   ", false, image.width(), &image);
        logic.m_nLabelWidth = 40;
        logic.m_nStyle = 1;
    }
    bool Paint()
    {
        QPainter painter(&image);
        return logic.Paint(painter, image.size());
    }
    // The colour in the middle of segment i.
    COLORREF Segment(int i) const
    {
        const int x = logic.RowStart(image.size()) + 6 * i + 2;
        return FromQColor(image.pixelColor(x, image.height() / 2));
    }
    int LitSegments() const
    {
        int n = 0;
        for (int i = 0; i < 15; ++i)
            n += Segment(i) != logic.m_colFree ? 1 : 0;
        return n;
    }
};

}  // namespace

TEST(BarMeterPaint, SegmentGeometry)
{
    Meter m;
    EXPECT_EQ(m.logic.SegmentCount(m.image.size()), 15);
    EXPECT_EQ(m.logic.RowStart(m.image.size()), 50);
    m.logic.SetValue(9, 9, "S9");
    m.Paint();
    const int nTop = m.logic.SegmentTop(m.image.size());
    const int s = m.logic.SegmentHeight();
    ASSERT_GT(s, 0);
    const QColor back = ToQColor(m.logic.m_colBackground);
    for (int i = 0; i < 15; ++i) {
        const int x = 50 + 6 * i;
        EXPECT_NE(m.image.pixelColor(x, nTop), back) << i;          // first column and top row lit
        EXPECT_NE(m.image.pixelColor(x + 3, nTop + s - 1), back) << i;
        EXPECT_EQ(m.image.pixelColor(x + 4, nTop), back) << i;      // the 2-pixel gap
        EXPECT_EQ(m.image.pixelColor(x + 5, nTop), back) << i;
        EXPECT_EQ(m.image.pixelColor(x, nTop - 1), back) << i;      // nothing above
        EXPECT_EQ(m.image.pixelColor(x, nTop + s), back) << i;      // nothing below
    }
    EXPECT_EQ(m.image.pixelColor(50 + 6 * 15, nTop), back);  // no sixteenth segment
}

TEST(BarMeterPaint, LitCountsAndGradient)
{
    Meter m;
    m.logic.SetValue(5, 9, "S 9");
    m.Paint();
    EXPECT_EQ(m.LitSegments(), 8);  // 15 x 5 / 9
    EXPECT_EQ(m.Segment(0), m.logic.m_colLow);
    for (int i = 8; i < 15; ++i)
        EXPECT_EQ(m.Segment(i), m.logic.m_colFree);

    // K = 14 x 70 / 100 = 9: segments 9 to 14 in the high colour, 1 to 8 blended.
    m.logic.SetValue(9, 9, "S 9");
    m.Paint();
    for (int i = 9; i < 15; ++i)
        EXPECT_EQ(m.Segment(i), m.logic.m_colHigh) << i;
    // Segment 4: (255 x 5 + c x 4) / 9 per channel, low white, high (166, 163, 36).
    EXPECT_EQ(m.Segment(4), MakeColourRef((255 * 5 + 166 * 4) / 9, (255 * 5 + 163 * 4) / 9, (255 * 5 + 36 * 4) / 9));
    EXPECT_EQ(m.logic.BlendColour(0, 15), m.logic.m_colLow);
}

TEST(BarMeterPaint, RawLevelsOnTheScale)
{
    Meter m;
    m.logic.m_nScaleMin = 0;
    m.logic.m_nScaleMax = 255;
    m.logic.m_nSteps = 15;
    const struct {
        int nLevel;
        int nLit;
    } cases[] = {{255, 15}, {400, 15}, {0, 0}, {1, 1}, {102, 6}, {187, 11}};
    for (const auto& c : cases) {
        bool bKill = false;
        m.logic.SetLevel(c.nLevel, "S", false, bKill);
        EXPECT_TRUE(bKill);
        m.Paint();
        EXPECT_EQ(m.LitSegments(), c.nLit) << c.nLevel;
    }
}

TEST(BarMeterPaint, PeakMarkerHoldsThenFalls)
{
    Meter m;
    m.logic.SetValue(12, 15, "S");
    EXPECT_TRUE(m.logic.SetValue(6, 15, "S"));
    EXPECT_TRUE(m.Paint());  // the marker appears: the timer starts
    EXPECT_EQ(m.LitSegments(), 7);  // 6 lit and the marker on segment 11
    EXPECT_NE(m.Segment(11), m.logic.m_colFree);
    EXPECT_EQ(m.Segment(10), m.logic.m_colFree);
    EXPECT_FALSE(m.Paint());  // already showing: no restart

    m.logic.OnPeakTimer();  // a new peak also set the fallback: the peak stays at 12
    EXPECT_EQ(m.logic.m_nPeak, 12);
    m.logic.SetValue(3, 15, "S");  // readings while the marker shows set the fallback
    m.logic.SetValue(8, 15, "S");
    m.logic.OnPeakTimer();
    EXPECT_EQ(m.logic.m_nPeak, 8);
    m.Paint();
    EXPECT_EQ(m.LitSegments(), 8);  // the peak falls inside the lit bar: no marker beyond it
    m.logic.OnPeakTimer();
    EXPECT_EQ(m.logic.m_nPeak, 0);

    // The same reading does not invalidate but keeps the peak bookkeeping.
    EXPECT_FALSE(m.logic.SetValue(8, 15, "S"));
    EXPECT_EQ(m.logic.m_nPeak, 8);
}

TEST(BarMeterPaint, NothingButTheLabelWithoutSegments)
{
    Meter m;
    m.logic.m_nStyle = 0;
    m.logic.SetValue(9, 9, "S9");
    m.Paint();
    const QColor back = ToQColor(m.logic.m_colBackground);
    for (int x = 50; x < 140; ++x)
        EXPECT_EQ(m.image.pixelColor(x, m.image.height() / 2), back) << x;
    // A narrow meter has no segments at all.
    Meter narrow;
    narrow.logic.m_nLabelWidth = 150;
    EXPECT_EQ(narrow.logic.SegmentCount(narrow.image.size()), 0);
}
