#include "station/ui/widgets/WorldMapWidget.h"

#include <QDateTime>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QApplication>
#include <gtest/gtest.h>

namespace {

int64_t JuneSolsticeNoonAtGreenwich()
{
    return QDateTime(QDate(2024, 6, 20), QTime(12, 0), Qt::UTC).toSecsSinceEpoch();
}

void Click(QWidget& w, QPoint pt)
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(pt), w.mapToGlobal(QPointF(pt)), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&w, &press);
}

int Brightness(QRgb p)
{
    return qRed(p) + qGreen(p) + qBlue(p);
}

TEST(WorldMap, InstalledEarthPictureLoadsAndIsShadedForTheTime)
{
    CBackgroundImage map;
    ASSERT_TRUE(QFile::exists(CBackgroundImage::MapImagePath())) << "xplanet-images is not installed";
    ASSERT_TRUE(map.LoadFromFile(CBackgroundImage::MapImagePath()));
    EXPECT_FALSE(map.LoadFromFile("/no/such/map.jpg"));
    const QImage clean = map.Picture();
    map.DrawTerminator(JuneSolsticeNoonAtGreenwich());
    const QImage shaded = map.Picture();
    const int W = shaded.width(), H = shaded.height();
    // Noon at Greenwich in June: Africa (lat 10, lon 15) in daylight, the Pacific
    // (lat -20, lon -170) in the night; the north pole has the midnight sun.
    auto at = [&](const QImage& img, double lat, double lon) {
        return img.pixel(static_cast<int>((lon + 180.0) / 360.0 * W), static_cast<int>((90.0 - lat) / 180.0 * H));
    };
    EXPECT_GT(Brightness(at(shaded, 10, 15)), Brightness(at(clean, 10, 15)));
    EXPECT_LT(Brightness(at(shaded, -20, -170)), Brightness(at(clean, -20, -170)));
    // (Polar ice is white, which the 6-bit shading tables read as 252: not darkened is the test.)
    EXPECT_GT(Brightness(at(shaded, 89, -170)), 0.95 * Brightness(at(clean, 89, -170)));
    EXPECT_LT(Brightness(at(shaded, -89, 10)), 0.9 * Brightness(at(clean, -89, 10)));
}

TEST(WorldMap, AzimuthalPaneDrawsTheRoundMapCompassAndReportsBearings)
{
    QImage picture(720, 360, QImage::Format_RGB32);
    picture.fill(QColor(40, 90, 160));
    CWorldMapWidget pane;
    pane.resize(400, 400);
    pane.Image().SetAzimuthal(true);
    ASSERT_TRUE(pane.Image().LoadFromImage(picture));
    pane.Image().SetHomeLocator("JO01");
    pane.Image().SetRotation(30);
    pane.Refresh(JuneSolsticeNoonAtGreenwich());
    const QImage shot = pane.grab().toImage();
    // Background in the corners, map inside the ring, spokes and labels drawn.
    EXPECT_EQ(shot.pixel(2, 2) & 0xFFFFFF, 0xF0F0F0u);
    EXPECT_NE(shot.pixel(200, 200) & 0xFFFFFF, 0xF0F0F0u);
    int nDark = 0;
    for (int x = 170; x < 230; ++x)
        for (int y = 0; y < 20; ++y)
            nDark += Brightness(shot.pixel(x, y)) < 200 ? 1 : 0;
    EXPECT_GT(nDark, 5) << "no label at the top of the ring";

    QList<double> adBearings;
    QObject::connect(&pane, &CWorldMapWidget::BearingClicked, [&](double d) { adBearings << d; });
    Click(pane, QPoint(200, 100));
    ASSERT_EQ(adBearings.size(), 1);
    EXPECT_NEAR(adBearings[0], 330.0, 0.5);
    Click(pane, QPoint(1, 1));
    EXPECT_EQ(adBearings.size(), 1);
}

TEST(WorldMap, RectangularViewWithGrid)
{
    QImage picture(720, 360, QImage::Format_RGB32);
    picture.fill(QColor(230, 230, 230));  // a light picture: dark grid
    CWorldMapWidget pane;
    pane.resize(720, 360);
    ASSERT_TRUE(pane.Image().LoadFromImage(picture));
    EXPECT_GT(pane.Image().AverageLightness(), 0.5f);
    pane.Image().SetGreyLine(false);
    pane.Image().SetHome(0, 0);
    pane.Refresh(0);
    const QImage shot = pane.grab().toImage();
    // A field line every 20 degrees: x = 0 longitude lies at the middle column.
    EXPECT_LT(Brightness(shot.pixel(360, 50)), Brightness(shot.pixel(365, 50)));
    EXPECT_LT(Brightness(shot.pixel(400, 50)), Brightness(shot.pixel(405, 50)));
}

}  // namespace
