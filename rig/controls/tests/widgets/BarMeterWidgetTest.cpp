// The bar meter widget: nothing before Redraw, the peak timer around a falling reading.
#include "rig/controls/widgets/BarMeter.h"

#include <gtest/gtest.h>

TEST(BarMeterWidget, PaintsOnlyAfterRedrawAndRunsThePeakTimer)
{
    CBarMeter meter;
    meter.resize(150, 20);
    EXPECT_TRUE(meter.Render().isNull());  // nothing before the first Redraw

    meter.Redraw("S9+60   ", false);
    meter.Logic().m_nStyle = 1;
    meter.SetValue(12, 15, "S9");
    meter.SetValue(6, 15, "S9");
    EXPECT_FALSE(meter.IsPeakTimerRunning());
    const QImage& image = meter.Render();
    EXPECT_EQ(image.size(), QSize(150, 20));
    EXPECT_TRUE(meter.IsPeakTimerRunning());
    // A level reading without peak stops it.
    meter.SetLevel(0, QString(), false);
    EXPECT_FALSE(meter.IsPeakTimerRunning());

    // The picture follows the new size; the label width stays.
    const int nLabelWidth = meter.Logic().m_nLabelWidth;
    meter.resize(300, 24);
    EXPECT_EQ(meter.Render().size(), QSize(300, 24));
    EXPECT_EQ(meter.Logic().m_nLabelWidth, nLabelWidth);
}
