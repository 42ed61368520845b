#pragma once

// Screenshots as files: a picture written as a BMP file (BitmapFile.h holds the format),
// and an image file converted to JPEG. Failures are shown through the user-message hook
// with the texts of the library ("Error creating output file: %s -\n%s", ...).

#include <QImage>
#include <QString>

// The DIB description of a picture (header and colour table); empty for a null picture,
// after "Error getting bitmap color format, width and height: %s".
QByteArray BitmapToDIB(const QImage& image);
// Writes the picture as a BMP file (32 bits per pixel, or 8 with its colour table).
bool SaveImageToBmp(const QImage& image, const QString& strPath);
// Converts an image file to a JPEG file with the quality (0 to 100).
bool ConvertImageToJpeg(const QString& strSource, const QString& strDestination, int nQuality);
