#pragma once

#include <QColor>

class QImage;
class QPainter;

// Draws the bitmap at (x, y) leaving the target unchanged wherever the bitmap has
// exactly the transparent colour (alpha ignored: a bitmap is opaque); all other pixels
// are copied. The painter's transformation applies; the bitmap itself is not changed.
void DrawTransparentBitmap(QPainter& dc, const QImage& bitmap, int x, int y, const QColor& crTransparent);
