#include "station/ui/widgets/ImageFiles.h"
#include "testsupport/TestEnvironment.h"

#include <QFile>
#include <gtest/gtest.h>

TEST(ImageFiles, ScreenshotToBmpAndJpeg)
{
    QImage image(21, 7, QImage::Format_RGB32);
    image.fill(QColor(10, 200, 30));
    image.setPixel(0, 0, qRgb(255, 0, 0));  // top-left red
    const QString strBmp = zlvtest::TestRoot() + "/shot.bmp";
    ASSERT_TRUE(SaveImageToBmp(image, strBmp));
    const QImage back(strBmp);
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(back.size(), image.size());
    EXPECT_EQ(back.pixel(0, 0) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(back.pixel(5, 5) & 0xFFFFFF, 0x0AC81Eu);
    const QString strJpeg = zlvtest::TestRoot() + "/shot.jpg";
    ASSERT_TRUE(ConvertImageToJpeg(strBmp, strJpeg, 90));
    QFile f(strJpeg);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.read(2), QByteArray("\xFF\xD8"));
    EXPECT_FALSE(ConvertImageToJpeg(zlvtest::TestRoot() + "/missing.bmp", strJpeg, 90));
}
