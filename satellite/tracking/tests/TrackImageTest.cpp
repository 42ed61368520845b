// The world map's view transform: zoomed and centred views, also across the date line,
// place every point where the plate carrée scale says.

#include "satellite/tracking/TrackImage.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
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

#include "satellite/orbit/ZLVSats.h"
#include "satellite/orbit/tests/OrbitTestElements.h"
#include "satellite/satdata/OrbitraceFolders.h"
#include "satellite/tracking/UserSettings.h"
#include "satellite/tracking/ZLVSatsGetTrack.h"

#include <QFontMetrics>
#include <QTemporaryDir>

namespace {
CTrackImage worldAt(uint32_t zoom, double lat, double lon, int w, int h)
{
    CTrackImage img;
    img.LoadFromResource(20054);
    img.m_nZoom = zoom;
    img.m_dCentreLat = lat;
    img.m_dCentreLon = lon;
    img.BeginDrawing(w, h);
    img.ComputePieces(w, h);
    return img;
}
}  // namespace

TEST(MapOverlays, FootprintGeometryAndRuns)
{
    double lat[1441], lon[1441];
    CTrackImage::FootprintPoints(800.0, 0.0, 0.0, lat, lon);
    const double beta = std::acos(6378.14 / 7178.14) * 180.0 / 3.14159265358979;
    EXPECT_NEAR(beta, 27.3, 0.05);
    EXPECT_NEAR(lat[0], beta, 1e-9);      // bearing 0: north
    EXPECT_NEAR(lat[720], -beta, 1e-9);   // bearing 180: south
    EXPECT_NEAR(lon[360], beta, 1e-9);    // bearing 90: east on the equator
    EXPECT_EQ(lat[1440], lat[0]);

    // Around the date line in a view centred on Greenwich: two outline runs, not a line
    // across the map.
    CTrackImage img = worldAt(100, 0.0, 0.0, 1000, 500);
    CTrackImage::FootprintPoints(800.0, 0.0, 179.0 * 3.14159265358979 / 180.0, lat, lon);
    const auto runs = img.OutlineRuns(lat, lon, 1441);
    ASSERT_GE(runs.size(), 2u);
    int east = 0, west = 0;
    for (const auto& run : runs) {
        const auto [lo, hi] = std::minmax_element(run.begin(), run.end(),
                                                  [](const QPoint& a, const QPoint& b) { return a.x() < b.x(); });
        EXPECT_LT(hi->x() - lo->x(), 100) << "no line across the map";
        (lo->x() > 500 ? east : west)++;
    }
    EXPECT_GT(east, 0);
    EXPECT_GT(west, 0);
    CTrackImage::FootprintPoints(800.0, 0.0, 0.0, lat, lon);
    EXPECT_EQ(img.OutlineRuns(lat, lon, 1441).size(), 1u);
}

TEST(MapOverlays, ShadedPolarFootprintClosesAlongTheTopEdge)
{
    CTrackImage img = worldAt(100, 0.0, 0.0, 720, 360);
    QImage out(720, 360, QImage::Format_RGB32);
    out.fill(QColor(40, 40, 40));
    const QImage before = out.copy();
    QPainter p(&out);
    img.DrawFootprint(p, 10000.0, 80.0 * 3.14159265358979 / 180.0, 0.0, true, 1);
    p.end();
    int topChanged = 0, bottomChanged = 0;
    for (int x = 0; x < 720; x += 10) {
        topChanged += out.pixel(x, 1) != before.pixel(x, 1);
        bottomChanged += out.pixel(x, 358) != before.pixel(x, 358);
    }
    EXPECT_GT(topChanged, 60) << "the whole top edge lies inside the polar footprint";
    EXPECT_EQ(bottomChanged, 0);
}

TEST(MapOverlays, BoxesFindFreePlacesInsideTheOutput)
{
    CTrackImage img = worldAt(100, 0.0, 0.0, 400, 200);
    const std::pair<QPoint, QPoint> borders[] = {
        {QPoint(398, 100), QPoint(399, 100)}, {QPoint(2, 50), QPoint(0, 50)},
        {QPoint(200, 197), QPoint(200, 199)}, {QPoint(200, 1), QPoint(200, 0)},
    };
    for (const auto& [pt, expect] : borders)
        EXPECT_EQ(CTrackImage::NearestBorderPoint(QRect(0, 0, 400, 200), pt), expect);

    QRect near(380, 10, 60, 30);  // partly outside on the right
    img.PlaceBox(near);
    EXPECT_LT(near.right() + 10, 400);
    img.m_rcOccupied.push_back(QRect(90, 90, 60, 30));
    QRect taken(100, 95, 40, 20);
    img.PlaceBox(taken);
    EXPECT_FALSE(taken.adjusted(-10, -5, 10, 5).intersects(QRect(90, 90, 60, 30)));
    EXPECT_LT(std::abs(taken.center().y() - 105) + std::abs(taken.center().x() - 120), 80) << "the nearest free place";
}

TEST(MapOverlays, InfoBoxLinesFollowTheSettings)
{
    using namespace orbittest;
    QTemporaryDir dir;
    SetOrbitraceFolders(dir.path(), dir.path());
    const int64_t epoch = testEpoch();
    const Tle iss = issTle(epoch);
    const QString path = dir.filePath(QStringLiteral("el.txt"));
    ASSERT_TRUE(writeElementFile(path, elementText({iss})));
    ZLVSatsReset();
    ASSERT_EQ(ZLVSatsLoadFromFile(path), 1);
    ZLVSatsSetObsLatDegrees(52.37);
    ZLVSatsSetObsLonDegrees(4.90);
    const QString name = QString::fromStdString(iss.name);
    const int64_t aos = static_cast<int64_t>(ZLVSatsFindAOS(name, epoch));

    CUserSettings settings;
    CZLVSatsGetTrack cache;
    QFont font(QStringLiteral("Courier New"), 8);
    const QFontMetrics fm(font);
    CTrackImage img = worldAt(100, 0.0, 0.0, 1000, 500);
    // Defaults for the selected satellite: AOS/LOS, elevation, range, altitude.
    auto box = img.BuildInfoBox(name, true, fm, 700, 300, 10.0, -5.0, 2500.0, 420.0, 10.0, 20.0, settings, cache, aos - 65);
    ASSERT_TRUE(box.bBuilt);
    const QStringList lines = box.strText.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], name + QStringLiteral("  AOS: 00:01:05"));
    EXPECT_TRUE(lines[1].startsWith(QString(name.size(), QLatin1Char(' ')) + QStringLiteral("  Elv: -5.0")));
    EXPECT_TRUE(box.bAosKnown);
    EXPECT_EQ(box.nSecondsToAos, 65);
    settings.SetNumber(QStringLiteral("TrackingMetric"), 1);
    box = img.BuildInfoBox(name, true, fm, 700, 300, 10.0, 5.0, 2500.0, 12345.6, 10.0, 20.0, settings, cache, aos + 30);
    EXPECT_TRUE(box.strText.startsWith(name + QStringLiteral("  LOS: ")));
    EXPECT_TRUE(box.strText.contains(QStringLiteral("Alt: 12,345.6 km")));
    EXPECT_TRUE(box.bLosKnown);
    // Other satellites by default show only AOS/LOS; with nothing enabled, the name alone.
    settings.SetNumber(QStringLiteral("InfoDetailOtherAosLos"), 0);
    box = img.BuildInfoBox(name, false, fm, 100, 100, 10.0, 5.0, 2500.0, 420.0, 10.0, 20.0, settings, cache, aos + 30);
    EXPECT_EQ(box.strText, name);
    // Off the map: no box.
    EXPECT_FALSE(img.BuildInfoBox(name, false, fm, -1, 100, 0, 0, 0, 0, 0, 0, settings, cache, aos).bBuilt);
    SetOrbitraceFolders(QString(), QString());
}

#include "satellite/tracking/OrbitraceView.h"

#include <QResizeEvent>

TEST(TrackingView, ResizeKeepsTwoToOnePicturesAndNeverShrinksTheBitmap)
{
    QTemporaryDir dir;
    SetOrbitraceFolders(dir.path(), dir.path());
    CUserSettings settings;
    TrackingContext ctx;
    ctx.pSettings = &settings;
    COrbitraceView view(ctx);
    struct Case {
        QSize window, picture;
    };
    const Case cases[] = {
        {QSize(1000, 300), QSize(600, 300)},  // band on the right
        {QSize(500, 400), QSize(500, 250)},   // band below
        {QSize(1200, 600), QSize(1200, 600)},
        {QSize(300, 300), QSize(300, 150)},
    };
    for (const Case& c : cases) {
        view.resize(c.window);
        QResizeEvent e(c.window, QSize());
        QApplication::sendEvent(&view, &e);
        EXPECT_EQ(view.PictureSize(), c.picture) << c.window.width() << "x" << c.window.height();
        EXPECT_EQ(view.Picture().size(), c.picture);
    }
    settings.SetNumber(QStringLiteral("TrackingAspectRatio"), 0);
    QResizeEvent e(QSize(800, 700), QSize());
    QApplication::sendEvent(&view, &e);
    EXPECT_EQ(view.PictureSize(), QSize(800, 700));
    SetOrbitraceFolders(QString(), QString());
}

TEST(TrackImage, FiveSlowHighQualityDrawingsInARowSwitchToDefault)
{
    QTemporaryDir dir;
    SetOrbitraceFolders(dir.path(), dir.path());
    CUserSettings settings;
    settings.SetNumber(QStringLiteral("TrackingImageHighQuality"), 1);
    CTrackImage img;
    img.m_pSettings = &settings;
    QStringList log;
    img.m_fnLog = [&](const QString& s, const QString& t) { log << s + QLatin1Char('|') + t; };
    // Four slow ones, a fast one resets the count, then five slow ones.
    for (int64_t us : {150000, 100001, 250000, 120500, 90000, 150000, 150000, 150000, 150000})
        img.NoteDrawingTime(us);
    EXPECT_EQ(settings.GetString(QStringLiteral("TrackingImageHighQuality")), QStringLiteral("1"));
    EXPECT_EQ(log.value(0), QStringLiteral("Image quality|CPU: 150.000 ms, quality = High"));
    EXPECT_EQ(log.value(3), QStringLiteral("Image quality|CPU: 120.500 ms, quality = High"));
    img.NoteDrawingTime(150000);
    EXPECT_EQ(settings.GetString(QStringLiteral("TrackingImageHighQuality")), QStringLiteral("0"));
    EXPECT_EQ(log.last(), QStringLiteral("Image quality|Switching image quality to Default"));
    CUserSettings saved;
    saved.Load();
    EXPECT_EQ(saved.GetString(QStringLiteral("TrackingImageHighQuality")), QStringLiteral("0"));
    SetOrbitraceFolders(QString(), QString());
}
