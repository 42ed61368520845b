#include "station/ui/BitmapFile.h"

#include <QFile>
#include <QtEndian>

namespace BitmapFile {
namespace {

void Put32(QByteArray& a, int nOffset, uint32_t n)
{
    qToLittleEndian<quint32>(n, a.data() + nOffset);
}

void Put16(QByteArray& a, int nOffset, uint16_t n)
{
    qToLittleEndian<quint16>(n, a.data() + nOffset);
}

uint32_t Get32(const QByteArray& a, int nOffset)
{
    return a.size() >= nOffset + 4 ? qFromLittleEndian<quint32>(a.constData() + nOffset) : 0;
}

}  // namespace

int RoundedBits(int nPlanes, int nBitsPerPixel)
{
    const int n = nPlanes * nBitsPerPixel;
    for (int b : {1, 4, 8, 16, 24})
        if (n <= b)
            return b;
    return 32;
}

QByteArray BuildDIB(int nWidth, int nHeight, int nPlanes, int nBitsPerPixel)
{
    const int nBits = RoundedBits(nPlanes, nBitsPerPixel);
    const int nEntries = nBits == 24 ? 0 : nBits == 32 ? 1 : (1 << nBits);
    QByteArray a(40 + 4 * nEntries, '\0');
    Put32(a, 0, 40);
    Put32(a, 4, static_cast<uint32_t>(nWidth));
    Put32(a, 8, static_cast<uint32_t>(nHeight));
    Put16(a, 12, static_cast<uint16_t>(nPlanes));
    Put16(a, 14, static_cast<uint16_t>(nBitsPerPixel));
    Put32(a, 16, 0);
    Put32(a, 20, static_cast<uint32_t>(((nWidth * nBits + 31) / 32) * 4 * nHeight));
    Put32(a, 32, nBits < 24 ? static_cast<uint32_t>(1u << nBits) : 0u);
    return a;
}

uint32_t SizeImage(const QByteArray& abyDIB)
{
    return Get32(abyDIB, 20);
}

uint32_t ColoursUsed(const QByteArray& abyDIB)
{
    return Get32(abyDIB, 32);
}

QByteArray BuildFile(const QByteArray& abyDIB, const QByteArray& abyPixels)
{
    const uint32_t nHeader = 40 + 4 * ColoursUsed(abyDIB);
    QByteArray a(14, '\0');
    Put16(a, 0, 0x4D42);
    Put32(a, 2, 14 + nHeader + SizeImage(abyDIB));
    Put32(a, 10, 14 + nHeader);
    a += abyDIB.left(static_cast<int>(nHeader));
    if (a.size() < static_cast<int>(14 + nHeader))
        a.append(QByteArray(static_cast<int>(14 + nHeader) - a.size(), '\0'));
    a += abyPixels.left(static_cast<int>(SizeImage(abyDIB)));
    return a;
}

bool SaveDIBToFile(const QString& strPath, const QByteArray& abyDIB, const QByteArray& abyPixels, QString* pstrError)
{
    QFile file(strPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        if (pstrError)
            *pstrError = QStringLiteral("Error creating output file: %1 -\n%2").arg(strPath, file.errorString());
        return false;
    }
    const QByteArray a = BuildFile(abyDIB, abyPixels);
    if (file.write(a) != a.size() || !file.flush()) {
        if (pstrError)
            *pstrError = QStringLiteral("Error writing to output file.");
        return false;
    }
    return true;
}

}  // namespace BitmapFile
