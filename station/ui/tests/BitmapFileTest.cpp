#include "station/ui/BitmapFile.h"
#include "testsupport/TestEnvironment.h"

#include <QtEndian>
#include <gtest/gtest.h>

TEST(BitmapFile, HeadersAndFileLayout)
{
    struct Case {
        int nBits;
        int nDIBSize;
        uint32_t nUsed;
        uint32_t nPixelOffset;
    };
    // 32 bits: 44-byte description, pixels at 54; 8 bits: 256 colours, pixels at 1,078.
    for (const Case& c : {Case{32, 44, 0, 54}, Case{24, 40, 0, 54}, Case{8, 40 + 1024, 256, 1078}, Case{1, 48, 2, 62},
                          Case{4, 104, 16, 118}}) {
        const QByteArray dib = BitmapFile::BuildDIB(3, 2, 1, c.nBits);
        EXPECT_EQ(dib.size(), c.nDIBSize) << c.nBits;
        EXPECT_EQ(BitmapFile::ColoursUsed(dib), c.nUsed) << c.nBits;
        EXPECT_EQ(BitmapFile::SizeImage(dib), static_cast<uint32_t>(((3 * c.nBits + 31) / 32) * 4 * 2)) << c.nBits;
        const QByteArray file = BitmapFile::BuildFile(dib, QByteArray(static_cast<int>(BitmapFile::SizeImage(dib)), 'p'));
        EXPECT_EQ(file.left(2), "BM");
        EXPECT_EQ(qFromLittleEndian<quint32>(file.constData() + 10), c.nPixelOffset) << c.nBits;
        EXPECT_EQ(qFromLittleEndian<quint32>(file.constData() + 2), static_cast<uint32_t>(file.size())) << c.nBits;
        EXPECT_EQ(file.at(static_cast<int>(c.nPixelOffset)), 'p');
    }
    EXPECT_EQ(BitmapFile::RoundedBits(1, 2), 4);
    EXPECT_EQ(BitmapFile::RoundedBits(1, 15), 16);
    QString strError;
    EXPECT_FALSE(BitmapFile::SaveDIBToFile("/proc/no-such-dir/x.bmp", BitmapFile::BuildDIB(1, 1, 1, 32), "1234", &strError));
    EXPECT_TRUE(strError.startsWith("Error creating output file: /proc/no-such-dir/x.bmp -\n"));
    EXPECT_GT(strError.size(), 46);
}
