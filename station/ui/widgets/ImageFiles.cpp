#include "station/ui/widgets/ImageFiles.h"

#include "station/core/AppServices.h"
#include "station/ui/BitmapFile.h"

#include <QImageReader>
#include <QtEndian>

QByteArray BitmapToDIB(const QImage& image)
{
    if (image.isNull()) {
        AppServices::ShowUserMessage(
            QStringLiteral("Error getting bitmap color format, width and height: %1").arg(QStringLiteral("no picture")));
        return QByteArray();
    }
    const int nBits = image.format() == QImage::Format_Indexed8 ? 8 : 32;
    return BitmapFile::BuildDIB(image.width(), image.height(), 1, nBits);
}

bool SaveImageToBmp(const QImage& imageIn, const QString& strPath)
{
    QImage image = imageIn.format() == QImage::Format_Indexed8 ? imageIn : imageIn.convertToFormat(QImage::Format_RGB32);
    QByteArray abyDIB = BitmapToDIB(image);
    if (abyDIB.isEmpty())
        return false;
    if (image.format() == QImage::Format_Indexed8) {
        const QList<QRgb> table = image.colorTable();
        for (int i = 0; i < table.size() && i < 256; ++i)
            qToLittleEndian<quint32>(table[i] & 0xFFFFFF, abyDIB.data() + 40 + 4 * i);
    }
    const int nStride = static_cast<int>(BitmapFile::SizeImage(abyDIB)) / std::max(1, image.height());
    QByteArray abyPixels(static_cast<int>(BitmapFile::SizeImage(abyDIB)), '\0');
    const int nRowBytes = image.format() == QImage::Format_Indexed8 ? image.width() : image.width() * 4;
    for (int r = 0; r < image.height(); ++r)
        memcpy(abyPixels.data() + static_cast<size_t>(image.height() - 1 - r) * nStride, image.constScanLine(r),
               static_cast<size_t>(nRowBytes));
    QString strError;
    if (!BitmapFile::SaveDIBToFile(strPath, abyDIB, abyPixels, &strError)) {
        AppServices::ShowUserMessage(strError);
        return false;
    }
    return true;
}

bool ConvertImageToJpeg(const QString& strSource, const QString& strDestination, int nQuality)
{
    QImageReader reader(strSource);
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    return !image.isNull() && image.save(strDestination, "JPEG", nQuality);
}
