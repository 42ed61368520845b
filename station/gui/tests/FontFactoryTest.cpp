#include "station/gui/FontFactory.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

// A paint device with a chosen vertical resolution.
QImage DeviceWithDpi(int nDpi)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(nDpi / 0.0254));
    image.setDotsPerMeterY(qRound(nDpi / 0.0254));
    return image;
}

}  // namespace

TEST(FontFactory, PointsFollowTheWindowResolution)
{
    const QImage image96 = DeviceWithDpi(96);
    const QImage image120 = DeviceWithDpi(120);
    const std::tuple<const QImage*, int, int> aCases[] = {
        {&image96, 10, 13},   // 13.33
        {&image96, 9, 12},
        {&image120, 10, 17},  // 16.67
        {&image120, 12, 20},
        {&image96, 15, 20},
    };
    for (const auto& [pImage, nPoints, nPixels] : aCases) {
        CFontFactory factory(pImage);
        EXPECT_EQ(factory.PointsToPixels(nPoints), nPixels) << nPoints;
        EXPECT_EQ(factory.CreateFaceFont("Arial", nPoints, false, false).pixelSize(), nPixels);
    }
}

TEST(FontFactory, FacesWeightsAndPitch)
{
    const QImage image = DeviceWithDpi(96);
    CFontFactory factory(&image);

    const QFont courier = factory.CreateCourierFont(10, true);
    EXPECT_EQ(courier.family(), "Courier");
    EXPECT_TRUE(courier.fixedPitch());
    EXPECT_EQ(courier.weight(), QFont::Bold);
    EXPECT_FALSE(courier.italic());

    const QFont courierNew = factory.CreateCourierNewFont(8, false);
    EXPECT_EQ(courierNew.family(), "Courier New");
    EXPECT_TRUE(courierNew.fixedPitch());
    EXPECT_EQ(courierNew.weight(), QFont::Normal);

    const QFont face = factory.CreateFaceFont("Tahoma", 10, false, true);
    EXPECT_EQ(face.family(), "Tahoma");
    EXPECT_TRUE(face.italic());
    EXPECT_FALSE(face.underline());

    QFont description("Verdana");
    description.setUnderline(true);
    const QFont point = factory.CreatePointFont(description, 12, true, true);
    EXPECT_EQ(point.family(), "Verdana");
    EXPECT_TRUE(point.underline());  // the rest of the description is kept
    EXPECT_EQ(point.weight(), QFont::Bold);
    EXPECT_TRUE(point.italic());
    EXPECT_EQ(point.pixelSize(), 16);
}

TEST(FontFactory, SansSerifWithoutWindowUsesTheDesktopResolution)
{
    // No display in this process: the desktop counts 96 dots per inch.
    const QFont font = CFontFactory(nullptr).CreateSansSerifFont(12, false);
    EXPECT_EQ(font.family(), "Microsoft Sans Serif");
    EXPECT_FALSE(font.fixedPitch());
    EXPECT_EQ(font.pixelSize(), 16);
}
