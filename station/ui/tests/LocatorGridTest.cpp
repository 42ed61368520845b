#include "station/ui/LocatorGrid.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QSet>

namespace {

// Whole-world view at zoom 100 centred on a longitude.
CMapView WorldView(double dCentre, unsigned nZoom = 100)
{
    CMapView v;
    v.dCentreLongitude = dCentre;
    v.nZoom = nZoom;
    v.dLatitudeZoom = nZoom;
    v.dLongitudeZoom = nZoom;
    v.dTopOffset = 90.0;
    return v;
}

TEST(LocatorGrid, EveryFieldIsNamedOnceOnAWholeWorldView)
{
    for (double dCentre : {0.0, 1.0, 170.0, -170.0, 179.0, -75.0}) {
        const int a = 900, b = 450;
        const CLocatorGrid::Layout grid = CLocatorGrid::Compute(WorldView(dCentre), a, b, 2048, 1024);
        EXPECT_FALSE(grid.bZoomed);
        EXPECT_TRUE(grid.aSquareLines.empty());
        QMap<QString, int> names;
        for (const auto& l : grid.aFieldNames)
            ++names[l.strText];
        EXPECT_EQ(names.size(), 18 * 18) << "centre " << dCentre;
        for (auto it = names.begin(); it != names.end(); ++it)
            EXPECT_EQ(it.value(), 1) << it.key().toStdString() << " centre " << dCentre;
    }
}

TEST(LocatorGrid, FieldNamesSitInTheirFields)
{
    // Field AA is 180 W to 160 W, 90 S to 80 S; RR is 160 E to 180 E, 80 N to 90 N.
    const CMapView v = WorldView(0);
    const int a = 900, b = 450;
    const auto grid = CLocatorGrid::Compute(v, a, b, 2048, 1024);
    QMap<QString, QRectF> rects;
    for (const auto& l : grid.aFieldNames)
        rects[l.strText] = l.rect;
    struct Case {
        const char* pszField;
        double dWest, dNorth;
    };
    const Case aCases[] = {{"AA", -180, -80}, {"RR", 160, 90}, {"JJ", 0, 10}, {"IO", -20, 60}, {"FN", -80, 50}};
    for (const Case& c : aCases) {
        ASSERT_TRUE(rects.contains(c.pszField)) << c.pszField;
        const QRectF r = rects[c.pszField];
        EXPECT_NEAR(r.left(), v.LongitudeToX(c.dWest, a), 1) << c.pszField;
        EXPECT_NEAR(r.width(), a * 20.0 / 360.0, 1.5) << c.pszField;
        EXPECT_NEAR(r.top(), v.LatitudeToY(c.dNorth, b), 1) << c.pszField;
        EXPECT_NEAR(r.height(), b * 10.0 / 180.0, 1.5) << c.pszField;
    }
}

TEST(LocatorGrid, FieldCutByTheDateLineSeamIsNamedOnTheSideThatHoldsMoreOfIt)
{
    // Home at 170 E: the seam of the view lies at 10 W; the field 180..160 W sits left of
    // the centre, whole. The seam field is IO..IA (20 W .. 0): 10 degrees each side.
    for (double dCentre : {170.0, 175.0, 165.0}) {
        const CMapView v = WorldView(dCentre);
        const int a = 900, b = 450;
        const auto grid = CLocatorGrid::Compute(v, a, b, 2048, 1024);
        int nSeen = 0;
        for (const auto& l : grid.aFieldNames) {
            if (l.strText != "IO")
                continue;
            ++nSeen;
            // At least three quarters of the joined field lie inside the view.
            const double dInside = std::min<double>(l.rect.right(), a) - std::max<double>(l.rect.left(), 0);
            EXPECT_GE(dInside, 0.75 * l.rect.width() - 1.5) << "centre " << dCentre;
            EXPECT_NEAR(l.rect.width(), a * 20.0 / 360.0, 1.5);
        }
        EXPECT_EQ(nSeen, 1);
    }
}

TEST(LocatorGrid, ZoomedViewHasSquareLinesAndNumbers)
{
    struct Case {
        int a;
        unsigned nZoom;
        bool bZoomed;
    };
    for (const Case& c : {Case{900, 100, false}, Case{3600, 100, true}, Case{900, 400, true}, Case{899, 400, false}}) {
        EXPECT_EQ(CLocatorGrid::IsZoomed(c.a, c.nZoom), c.bZoomed) << c.a << " " << c.nZoom;
    }
    // A zoomed view of the whole world 3600 pixels wide: every square of field JO is numbered.
    const CMapView v = WorldView(0);
    const int a = 3600, b = 1800;
    const auto grid = CLocatorGrid::Compute(v, a, b, 3600, 1800);
    ASSERT_TRUE(grid.bZoomed);
    EXPECT_FALSE(grid.aSquareLines.empty());
    // Square labels of field JO (0..20 E, 50..60 N): "00" at the south-west corner,
    // "99" at the north-east corner.
    QMap<QString, QRectF> squares;
    for (const auto& l : grid.aSquareNumbers) {
        const double x = l.rect.center().x();
        const double y = l.rect.center().y();
        if (x > v.LongitudeToX(0, a) && x < v.LongitudeToX(20, a) && y > v.LatitudeToY(60, b) &&
            y < v.LatitudeToY(50, b))
            squares[l.strText] = l.rect;
    }
    EXPECT_EQ(squares.size(), 100);
    ASSERT_TRUE(squares.contains("00"));
    ASSERT_TRUE(squares.contains("99"));
    EXPECT_NEAR(squares["00"].left(), v.LongitudeToX(0, a), 1);
    EXPECT_NEAR(squares["00"].top(), v.LatitudeToY(51, b), 1);
    EXPECT_NEAR(squares["99"].left(), v.LongitudeToX(18, a), 1);
    EXPECT_NEAR(squares["99"].top(), v.LatitudeToY(60, b), 1);
    // JO01 (the square of 0..2 E, 51..52 N) is numbered "01".
    EXPECT_NEAR(squares["01"].left(), v.LongitudeToX(0, a), 1);
    EXPECT_NEAR(squares["01"].top(), v.LatitudeToY(52, b), 1);
}

TEST(LocatorGrid, SquareNumbersAcrossTheSeamAreJoined)
{
    // Centre 170 E: field RR..RA (160..180 E) lies right of the centre and field AA.. left;
    // at 3600 pixels every square stays 20 pixels wide, none inverted.
    const CMapView v = WorldView(179.0);
    const int a = 3600, b = 1800;
    const auto grid = CLocatorGrid::Compute(v, a, b, 3600, 1800);
    for (const auto& l : grid.aSquareNumbers) {
        EXPECT_GT(l.rect.width(), 0) << l.strText.toStdString();
        EXPECT_NEAR(l.rect.width(), 20, 1.5) << l.strText.toStdString();
    }
}

TEST(MapView, LongitudeToXWrapsAtTheSeam)
{
    const CMapView v = WorldView(170.0);
    EXPECT_EQ(v.LongitudeToX(170.0, 360), 180);
    EXPECT_EQ(v.LongitudeToX(-10.0, 360), 0);
    EXPECT_EQ(v.LongitudeToX(-10.5, 360), 360);  // just west of the seam: the right edge
    EXPECT_EQ(v.LongitudeToX(-170.0, 360), 200);
    EXPECT_EQ(v.LatitudeToY(90.0, 180), 0);
    EXPECT_EQ(v.LatitudeToY(-90.0, 180), 180);
}

}  // namespace
