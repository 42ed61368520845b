#pragma once

// The device-independent bitmap description and the BMP file, defined once here.
//
// DIB description: BITMAPINFOHEADER (40 bytes, little-endian) followed by the colour table
//   0  biSize (40)        4  biWidth          8  biHeight         12 biPlanes (2 bytes)
//   14 biBitCount (2)     16 biCompression (0 = BI_RGB)           20 biSizeImage
//   24 biXPelsPerMeter    28 biYPelsPerMeter  32 biClrUsed        36 biClrImportant
// colour entries allocated by the rounded bit count: 1 -> 2, 4 -> 16, 8 -> 256,
// 16 -> 65,536, 24 -> none, 32 -> 1; biClrUsed is 2^bits below 24 bits, else 0.
// biSizeImage = ((width * bits + 31) / 32) * 4 * height (rows padded to 32 bits).
//
// BMP file:
//   0  2  signature "BM" (0x4D42)
//   2  4  file size = 14 + biSize + 4 * biClrUsed + biSizeImage
//   6  4  reserved, 0
//   10 4  offset of the pixels = 14 + biSize + 4 * biClrUsed
//   14    the header and the used colour entries, then the pixel rows, bottom row first.

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace BitmapFile {
// The bit count rounded up to 1, 4, 8, 16, 24 or 32.
int RoundedBits(int nPlanes, int nBitsPerPixel);
// The DIB description (header and allocated colour table, zero-filled).
QByteArray BuildDIB(int nWidth, int nHeight, int nPlanes, int nBitsPerPixel);
uint32_t SizeImage(const QByteArray& abyDIB);
uint32_t ColoursUsed(const QByteArray& abyDIB);
// The whole file of a description and its pixel rows (bottom row first).
QByteArray BuildFile(const QByteArray& abyDIB, const QByteArray& abyPixels);
// Writes it; false with the message ("Error creating output file: %s -\n%s" or
// "Error writing to output file.") in pstrError.
bool SaveDIBToFile(const QString& strPath, const QByteArray& abyDIB, const QByteArray& abyPixels,
                   QString* pstrError = nullptr);
}  // namespace BitmapFile
