// The band scale painter: ticks, labels, scale and label tables, markers, pointer, keypad.
#include "rig/controls/DrawSingleBand.h"

#include <QImage>
#include <set>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

struct Canvas {
    QImage image{640, 160, QImage::Format_RGB32};
    CDrawSingleBand band;
    Canvas()
    {
        image.fill(Qt::magenta);
        band.CreateFonts(&image);
    }
    COLORREF At(int x, int y) const { return FromQColor(image.pixelColor(x, y)); }
    int Scale(uint32_t nLow, uint32_t nHigh, uint32_t nCurrent, bool bActive, bool bFine = false,
              CFaveMarkers* pMarkers = nullptr, int nTop = 0)
    {
        QPainter dc(&image);
        WinRect rcArea;
        rcArea.left = 0;
        rcArea.top = nTop;
        rcArea.right = 640;
        rcArea.bottom = 160;
        WinRect rcUsed;
        bool bFlag = bActive;
        return band.DrawBandScale(dc, rcArea, rcUsed, &bFlag, bFine, nCurrent, "20m", 30, 40, nLow, nHigh, pMarkers, 1);
    }
    // Metrics of the scale as the painter defines them.
    int h() const { return band.m_nLabelHeight; }
    int B() const { return std::max(6, h()); }
    int C() const { return h() * 2 / 3; }
    int A() const { return std::max(3, h() / 2); }
    int T() const { return A() + 1 + C() + h() + B(); }
    static constexpr int kLeft = 30 + 20 + 10;        // name inset + label inset / 2 + 10
    static constexpr int kRight = 640 - 20 - 30 - 4;  // right - label inset / 2 - name inset - 4
};

}  // namespace

TEST(BandScale, StepChoice)
{
    const struct {
        uint32_t nSpan, nMajor, nMinor;
    } cases[] = {{150000, 10000, 2000}, {2000, 200, 50},          {3199, 200, 50},   {3200, 500, 100},
                 {500000, 50000, 10000}, {10000000, 1000000, 200000}, {159999999, 10000000, 2000000},
                 {200000000, 0, 0}};
    for (const auto& c : cases) {
        uint32_t nMajor = 1, nMinor = 1;
        CDrawSingleBand::ChooseSteps(c.nSpan, nMajor, nMinor);
        EXPECT_EQ(nMajor, c.nMajor) << c.nSpan;
        EXPECT_EQ(nMinor, c.nMinor) << c.nSpan;
    }
    EXPECT_EQ(CDrawSingleBand::LabelText(14070000, 10000), "14.070");
    EXPECT_EQ(CDrawSingleBand::LabelText(14070200, 200), "14.070.2");
    EXPECT_EQ(CDrawSingleBand::LabelText(7000000, 1000), "7.000");
}

TEST(BandScale, TicksBarAndTables)
{
    Canvas c;
    const int nUsed = c.Scale(14000000, 14150000, 14075000, true);
    const int R = c.h();  // no markers switched on
    EXPECT_EQ(nUsed, R + c.T());
    const int y0 = R;
    const int W = Canvas::kRight - Canvas::kLeft;
    const COLORREF line = c.band.m_acolPalette[2];
    const COLORREF back = c.band.m_acolPalette[0];

    // Major ticks every 10 kHz: x = trunc(W x 10000 j / 150000 + 0.5).
    const int yMajorOnly = y0 + c.B() / 3;  // above where minor ticks start
    for (int j = 0; j <= 15; ++j) {
        const int x = Canvas::kLeft + static_cast<int>(W * (10000.0 * j) / 150000 + 0.5);
        EXPECT_EQ(c.At(x, yMajorOnly), line) << "tick " << j;
    }
    // Minor ticks (2 kHz) start lower; between ticks there is background.
    const int xMinor = Canvas::kLeft + static_cast<int>(W * 2000.0 / 150000 + 0.5);
    EXPECT_EQ(c.At(xMinor, yMajorOnly), back);
    EXPECT_EQ(c.At(xMinor, y0 + 2 * c.B() / 3), line);
    EXPECT_EQ(c.At(xMinor + 3, y0 + 2 * c.B() / 3), back);
    // The two end lines.
    EXPECT_EQ(c.At(Canvas::kLeft, y0), line);
    EXPECT_EQ(c.At(Canvas::kRight, y0), line);
    // The bar's outline in the line colour.
    EXPECT_EQ(c.At(Canvas::kLeft + 40, y0 + c.B()), line);
    EXPECT_EQ(c.At(Canvas::kRight, y0 + c.B() + c.C() - 1), line);
    // The marker row above the scale is background.
    EXPECT_EQ(c.At(300, 0), back);

    // One scale registered with its frequency span; hit tests map x to hertz.
    ASSERT_EQ(c.band.m_aScales.size(), 1u);
    const auto& scale = c.band.m_aScales[0];
    EXPECT_EQ(scale.nLow, 14000000u);
    EXPECT_EQ(scale.nHigh, 14150000u);
    EXPECT_EQ(scale.rc.left, Canvas::kLeft);
    EXPECT_EQ(scale.rc.right, Canvas::kRight + 1);
    WinRect rcHit;
    int nIndex = -2;
    EXPECT_EQ(c.band.HitTest(QPoint(Canvas::kLeft, y0 + 2), rcHit, nIndex), 14000000);
    EXPECT_EQ(nIndex, 0);
    EXPECT_EQ(c.band.HitTest(QPoint(Canvas::kRight, y0 + 2), rcHit, nIndex), 14150000);
    EXPECT_EQ(c.band.HitTest(QPoint(5, 150), rcHit, nIndex), CDrawSingleBand::HitNone);
    EXPECT_EQ(nIndex, -1);

    // Labels: 14.000 (a multiple of 10 x major) is always drawn and registered; every
    // registered label answers with its frequency and names the scale above it.
    ASSERT_FALSE(c.band.m_aLabels.empty());
    EXPECT_LE(c.band.m_aLabels.size(), 17u);
    bool bFoundRound = false;
    for (const auto& label : c.band.m_aLabels) {
        EXPECT_EQ(label.nFreq % 10000, 0u);
        bFoundRound = bFoundRound || label.nFreq == 14100000;
        const QPoint pt((label.rc.left + label.rc.right) / 2, (label.rc.top + label.rc.bottom) / 2);
        EXPECT_EQ(c.band.HitTest(pt, rcHit, nIndex), static_cast<int32_t>(label.nFreq));
        EXPECT_EQ(nIndex, 0);
    }
    EXPECT_TRUE(bFoundRound);

    // Painting the same scale again updates its entries instead of adding new ones.
    const size_t nLabels = c.band.m_aLabels.size();
    c.Scale(14000000, 14150000, 14075000, true);
    EXPECT_EQ(c.band.m_aScales.size(), 1u);
    EXPECT_EQ(c.band.m_aLabels.size(), nLabels);
}

TEST(BandScale, SpanWithoutStepPaintsBarButRegistersNothing)
{
    Canvas c;
    c.Scale(100000000, 300000000, 200000000, true);
    EXPECT_TRUE(c.band.m_aScales.empty());
    EXPECT_TRUE(c.band.m_aLabels.empty());
    const int y0 = c.h();
    EXPECT_EQ(c.At(Canvas::kLeft + 5, y0 + c.B()), c.band.m_acolPalette[2]);  // the bar is there
    EXPECT_NE(c.band.m_ptPointer, QPoint(0, 0));                                // and the pointer
}

TEST(BandScale, PointerOnlyOnRaisedScalesWithinTheSpan)
{
    const struct {
        uint32_t nCurrent;
        bool bActive;
        bool bPointer;
    } cases[] = {{14150000, true, true}, {14150001, true, false}, {13999999, true, false},
                 {14000000, true, true}, {14075000, false, false}};
    for (const auto& t : cases) {
        Canvas c;
        c.Scale(14000000, 14150000, t.nCurrent, t.bActive);
        EXPECT_EQ(c.band.m_ptPointer != QPoint(0, 0), t.bPointer) << t.nCurrent;
        if (t.bPointer && t.nCurrent == 14000000) {
            EXPECT_EQ(c.band.m_ptPointer.x(), Canvas::kLeft + 1);  // bar's inner left + 0
        }
    }
}

TEST(BandScale, MarkersCloserThanThreePixelsShareOneBox)
{
    BandMarkerSources& sources = BandMarkers();
    sources = BandMarkerSources();
    sources.bShowFavourites = true;
    sources.bShowQuickSave = true;
    const int W = Canvas::kRight - Canvas::kLeft;
    // 150 kHz over W pixels: favourites 0 and 1 two pixels apart, 2 far away, 3 not shown.
    const double dHzPerPixel = 150000.0 / W;
    const uint32_t f0 = 14030000;
    const uint32_t f1 = f0 + static_cast<uint32_t>(2 * dHzPerPixel);
    sources.aFavourites = {{true, f0}, {true, f1}, {true, 14100000}, {false, 14120000}, {true, 14150000}};
    sources.anQuickSave = {14060000};
    Canvas c;
    CFaveMarkers markers;
    const int nUsed = c.Scale(14000000, 14150000, 0, true, false, &markers);
    EXPECT_EQ(nUsed, std::max(11, c.h()) + c.T());
    EXPECT_TRUE(markers.bValid);
    std::set<uint32_t> indices;
    for (uint32_t n : markers.anIndexPlusOne)
        if (n != 0)
            indices.insert(n);
    // Favourite 1 is hidden behind 0, 3 is not shown, 4 is on the high edge (not strictly
    // inside); quick-save 0 and favourites 0 and 2 have boxes.
    EXPECT_EQ(indices, (std::set<uint32_t>{1, 3}));
    const int x0 = Canvas::kLeft + static_cast<int>(W * 30000.0 / 150000 + 0.5);
    ASSERT_GT(markers.anIndexPlusOne.size(), static_cast<size_t>(x0 + 2));
    EXPECT_EQ(markers.anIndexPlusOne[x0 + 2], 1u);
    EXPECT_EQ(markers.anKind[x0], 0u);
    const int xq = Canvas::kLeft + static_cast<int>(W * 60000.0 / 150000 + 0.5);
    EXPECT_EQ(markers.anIndexPlusOne[xq], 1u);  // quick-save index 0
    EXPECT_EQ(markers.anKind[xq], 1u);
    // The quick-save box is painted in the line colour.
    const int yBarTop = std::max(11, c.h()) + c.B();
    const int y1 = yBarTop - 2 * c.B() / 3 - 2;
    EXPECT_EQ(c.At(xq, y1 - 4), c.band.m_acolPalette[2]);
    sources = BandMarkerSources();
}

TEST(BandScale, RoundedBarIsBrightestInTheMiddle)
{
    QImage image(40, 12, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter dc(&image);
        WinRect rc;
        rc.right = 40;
        rc.bottom = 12;
        CDrawRoundedBar().Draw(dc, rc, MakeColourRef(171, 111, 20));
    }
    const double lTop = RGBToHSL(FromQColor(image.pixelColor(20, 0))).l;
    const double lMiddle = RGBToHSL(FromQColor(image.pixelColor(20, 5))).l;
    const double lBottom = RGBToHSL(FromQColor(image.pixelColor(20, 11))).l;
    EXPECT_GT(lMiddle, lTop + 0.1);
    EXPECT_GT(lMiddle, lBottom + 0.1);
}

TEST(BandKeypad, KeysBackAndAltInLogicalOrder)
{
    const struct {
        bool bSubRange;
        int nCurrent;
        bool bShowAlt;
        int nKeys;
        bool bBack;
    } cases[] = {{false, 1, true, 5, true}, {false, -1, true, 4, false}, {true, -1, false, 4, true},
                 {false, -1, false, 3, false}};
    for (const auto& t : cases) {
        Canvas c;
        BandPlanKeys plan;
        plan.astrNames = {"160m", "80m", "40m"};
        plan.bSubRange = t.bSubRange;
        WinRect rc;
        rc.right = 640;
        rc.bottom = 160;
        QPainter dc(&c.image);
        const int nHeight = c.band.DrawKeypadRows(dc, rc, plan, 0, 1, t.nCurrent, t.bShowAlt, true);
        EXPECT_GT(nHeight, 0);
        ASSERT_EQ(static_cast<int>(c.band.m_arcKeys.size()), t.nKeys);
        EXPECT_EQ(c.band.m_bHasBackKey, t.bBack);
        // The first key drawn is the last in logical order.
        for (int v = 0; v < t.nKeys; ++v) {
            const WinRect& k = c.band.m_arcKeys[static_cast<size_t>(v)];
            EXPECT_EQ(c.band.HitTestKeypad(QPoint(k.left + 1, k.top + 1)), t.nKeys - 1 - v);
        }
        // Columns are not reversed.
        c.band.DrawKeypadColumns(dc, rc, plan, 0, 1, t.nCurrent, t.bShowAlt, false, 0);
        const WinRect& k0 = c.band.m_arcKeys[0];
        EXPECT_EQ(c.band.HitTestKeypad(QPoint(k0.left + 1, k0.top + 1)), 0);
        EXPECT_EQ(c.band.HitTestKeypad(QPoint(-5, -5)), -1);
    }
}

TEST(BandTitleRow, HitCodesOfItsParts)
{
    Canvas c;
    QPainter dc(&c.image);
    WinRect rc;
    rc.top = 10;
    rc.right = 640;
    rc.bottom = 160;
    const int nHeight = c.band.DrawTitleRow(dc, rc, true, false, "20m Band");
    EXPECT_GT(nHeight, 4);
    const int32_t aExpected[7] = {-6, -5, -4, -3, -2, -8, -7};
    for (int i = 0; i < 7; ++i) {
        const WinRect& r = c.band.m_rcTitle[i];
        ASSERT_FALSE(r.IsEmpty()) << i;
        WinRect rcOut;
        int nIndex = 0;
        EXPECT_EQ(c.band.HitTest(QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2), rcOut, nIndex), aExpected[i]);
    }
}

TEST(BandInfoLine, TextThatCannotBeShortenedIsNotDrawn)
{
    Canvas c;
    QPainter dc(&c.image);
    WinRect rc;
    rc.right = 70;
    rc.bottom = 20;
    c.band.DrawInfoText(dc, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", rc);
    dc.end();
    for (int x = 0; x < 70; ++x)
        for (int y = 0; y < 20; ++y)
            ASSERT_EQ(c.At(x, y), c.band.m_acolPalette[0]);
}
