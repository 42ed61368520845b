#include "station/gui/TransparentBitmap.h"

#include <QImage>
#include <QPainter>

void DrawTransparentBitmap(QPainter& dc, const QImage& bitmap, int x, int y, const QColor& crTransparent)
{
    if (bitmap.isNull())
        return;
    // Mask: the transparent pixels get alpha 0, every other pixel is opaque; drawn over
    // the target this keeps the target where the bitmap is transparent.
    QImage work = bitmap.convertToFormat(QImage::Format_ARGB32);
    const QRgb rgbTransparent = crTransparent.rgb() & 0x00FFFFFF;
    for (int nRow = 0; nRow < work.height(); ++nRow) {
        auto* pLine = reinterpret_cast<QRgb*>(work.scanLine(nRow));
        for (int nCol = 0; nCol < work.width(); ++nCol)
            pLine[nCol] = (pLine[nCol] & 0x00FFFFFF) == rgbTransparent ? 0u : (pLine[nCol] | 0xFF000000u);
    }
    const QPainter::CompositionMode eMode = dc.compositionMode();
    dc.setCompositionMode(QPainter::CompositionMode_SourceOver);
    dc.drawImage(x, y, work);
    dc.setCompositionMode(eMode);
}
