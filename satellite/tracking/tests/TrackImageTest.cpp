// The world map's view transform: zoomed and centred views, also across the date line,
// place every point where the plate carrée scale says.

#include "satellite/tracking/TrackImage.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cmath>

TEST(TrackImage, PointsLandWhereTheScaleSays)
{
    CTrackImage img;
    ASSERT_TRUE(img.LoadFromResource(159));
    ASSERT_EQ(img.PictureSize(), QSize(2048, 1024));
    struct Case {
        uint32_t zoom;
        double lat, lon;  // centre
        int pieces;
    };
    const Case cases[] = {
        {100, 0.0, 0.0, 1},    {200, 20.0, 10.0, 1},   {200, 0.0, 170.0, 2},
        {200, -30.0, -170.0, 2}, {400, 60.0, 179.0, 2}, {150, 0.0, -100.0, 2}, {150, 0.0, -50.0, 1},
    };
    const int w = 1000, h = 500;
    for (const Case& c : cases) {
        SCOPED_TRACE("zoom " + std::to_string(c.zoom) + " centre " + std::to_string(c.lat) + "," + std::to_string(c.lon));
        img.m_nZoom = c.zoom;
        img.m_dCentreLat = c.lat;
        img.m_dCentreLon = c.lon;
        img.BeginDrawing(w, h);
        img.ComputePieces(w, h);
        EXPECT_EQ(img.m_nPieces, c.pieces);
        const double pxPerDeg = w / (360.0 * 100.0 / c.zoom);
        // Points east and west of the centre, wrapped into -180..180.
        for (double d : {-40.0, -15.0, 0.0, 12.0, 35.0}) {
            double lon = c.lon + d * 100.0 / c.zoom;
            if (lon > 180.0)
                lon -= 360.0;
            if (lon < -180.0)
                lon += 360.0;
            int px, py, x, y;
            bool vis;
            img.MapToView(c.lat, lon, px, py, vis, x, y);
            const double expectX = w / 2.0 + d * 100.0 / c.zoom * pxPerDeg;
            if (expectX < 1 || expectX > w - 1)
                continue;
            ASSERT_TRUE(vis) << d;
            // Within two picture pixels (the view is cut on whole picture pixels).
            const double tol = 2.0 * w / (2048.0 * 100.0 / c.zoom) + 1.0;
            EXPECT_NEAR(x, expectX, tol) << d;
            if (std::fabs(c.lat) * c.zoom / 100.0 < 60.0) {
                EXPECT_NEAR(y, h / 2.0, tol) << d;
            }
        }
    }
    int px, py, x, y;
    bool vis;
    img.MapToView(91.0, 0.0, px, py, vis, x, y);
    EXPECT_EQ(px, -1);
    EXPECT_FALSE(vis);
}

TEST(TrackImage, DrawingIconsRecordsOccupiedAreas)
{
    CTrackImage img;
    ASSERT_TRUE(img.LoadFromResource(20054));
    QImage out(720, 360, QImage::Format_RGB32);
    out.fill(Qt::black);
    QPainter p(&out);
    img.BeginDrawing(720, 360);
    img.Draw(p, 720, 360);
    const QPoint pic = img.DrawIcon(TrackIcon::Sun, p, 0.0, 0.0);
    EXPECT_EQ(pic, QPoint(720, 360));
    ASSERT_EQ(img.m_rcOccupied.size(), 1u);
    EXPECT_EQ(img.m_rcOccupied[0].size(), QSize(19, 19));
    EXPECT_EQ(img.DrawIcon(TrackIcon::Moon, p, 100.0, 0.0), QPoint(-1, -1));
    EXPECT_EQ(img.m_rcOccupied.size(), 1u);
    p.end();
    // The Sun's orange is at the centre of the output.
    const QColor c = out.pixelColor(360, 180);
    EXPECT_GT(c.red(), 200);
    EXPECT_GT(c.green(), 100);
    EXPECT_LT(c.blue(), 80);
}
