// The colour-band progress bar painted into an image.
#include "rig/controls/GradientBar.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {
GradientBarState Bar(int nPosition)
{
    GradientBarState s;
    s.nPosition = nPosition;
    s.colStart = MakeColourRef(0, 0, 255);
    s.colEnd = MakeColourRef(200, 0, 55);
    s.colBackground = MakeColourRef(10, 20, 30);
    s.colText = MakeColourRef(255, 255, 255);
    s.nBandCount = 256;
    return s;
}
QImage Paint(const GradientBarState& s, QSize size = QSize(200, 20))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter dc(&image);
    PaintGradientBar(dc, QRect(QPoint(0, 0), size), s, QFont());
    return image;
}
}  // namespace

TEST(GradientBar, BandCountsAndColours)
{
    EXPECT_EQ(GradientBands(0x123456, 0x123456, 100, 256).size(), 1u);  // equal colours: one band
    EXPECT_EQ(GradientBands(MakeColourRef(0, 0, 0), MakeColourRef(200, 0, 0), 400, 256).size(), 200u);
    EXPECT_EQ(GradientBands(MakeColourRef(0, 0, 0), MakeColourRef(200, 0, 0), 400, 16).size(), 16u);
    EXPECT_EQ(GradientBandCountForDepth(8), 16);
    EXPECT_EQ(GradientBandCountForDepth(32), 256);
    const auto bands = GradientBands(MakeColourRef(0, 0, 0), MakeColourRef(200, 100, 0), 100, 16);
    ASSERT_EQ(bands.size(), 16u);
    EXPECT_EQ(bands[0].colour, MakeColourRef(0, 0, 0));
    EXPECT_EQ(bands[1].colour, MakeColourRef(12, 6, 0));  // 200 / 16 = 12.5, 100 / 16 = 6.25
    EXPECT_EQ(bands[1].nLeft, 6);
    EXPECT_EQ(bands[15].nRight, 100);
    EXPECT_TRUE(GradientBands(0, 0xFF, 0, 256).empty());
}

TEST(GradientBar, TextAndItsPlace)
{
    GradientBarState s = Bar(37);
    EXPECT_EQ(GradientBarText(s), "37%");
    s.strCustomText = "Reading memories";
    EXPECT_EQ(GradientBarText(s), "Reading memories");
    s.strCustomText.clear();
    s.nTextAlign = 0;
    EXPECT_EQ(GradientTextX(s, QRect(0, 0, 200, 20), 30, 14), 7);  // half a text height from the left
    s.nTextAlign = 1;
    EXPECT_EQ(GradientTextX(s, QRect(0, 0, 200, 20), 30, 14), 85);
    EXPECT_EQ(GradientFilledWidth(s, 200), 74);
}

TEST(GradientBar, FilledPartThenBackground)
{
    // 200 bands over 100 filled pixels: half-pixel bands, so pixel 0 shows band 1.
    const QImage image = Paint(Bar(50));
    EXPECT_EQ(FromQColor(image.pixelColor(0, 10)), MakeColourRef(1, 0, 254));
    EXPECT_EQ(FromQColor(image.pixelColor(99, 10)), MakeColourRef(199, 0, 56));
    EXPECT_EQ(FromQColor(image.pixelColor(150, 10)), MakeColourRef(10, 20, 30));
    const COLORREF mid = FromQColor(image.pixelColor(60, 10));
    EXPECT_GT(mid & 0xFF, 0u);  // red rising
    // Position 0: no bands, background from the left edge.
    const QImage empty = Paint(Bar(0));
    for (int x = 0; x < 200; x += 10)
        EXPECT_EQ(FromQColor(empty.pixelColor(x, 10)), MakeColourRef(10, 20, 30)) << x;
    // A border: highlight at top left, black at the outer bottom and right.
    GradientBarState framed = Bar(50);
    framed.nBorder = 2;
    framed.colHighlight3D = 0xFFFFFF;
    const QImage withBorder = Paint(framed);
    EXPECT_EQ(FromQColor(withBorder.pixelColor(0, 5)), 0xFFFFFFu);
    EXPECT_EQ(FromQColor(withBorder.pixelColor(199, 5)), 0u);
    EXPECT_EQ(FromQColor(withBorder.pixelColor(50, 19)), 0u);
}
