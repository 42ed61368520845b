#include "rig/app/MDIClientWnd.h"

#include <QPainter>
#include <QPainterPath>

CMDIClientWnd::CMDIClientWnd(QWidget* pParent) : QMdiArea(pParent)
{
    // A texture brush repeats the tile from the area's own origin, so the pattern stays
    // put when the area is resized or scrolled and every exposed part is painted afresh.
    setBackground(QBrush(BackgroundTile()));
}

QPixmap CMDIClientWnd::BackgroundTile()
{
    constexpr int kSize = 96;
    QPixmap tile(kSize, kSize);
    tile.fill(QColor(58, 74, 92));
    QPainter painter(&tile);
    painter.setRenderHint(QPainter::Antialiasing);
    // A faint grid of a band plan chart with a trace of signals across it.
    painter.setPen(QPen(QColor(72, 90, 110), 1));
    for (int n = 0; n < kSize; n += 24) {
        painter.drawLine(n, 0, n, kSize);
        painter.drawLine(0, n, kSize, n);
    }
    QPainterPath trace;
    trace.moveTo(0, 70);
    const int anPeaks[] = {70, 66, 40, 68, 71, 58, 69, 30, 67, 70, 62, 70, 70};
    for (int i = 1; i < 13; ++i)
        trace.lineTo(i * kSize / 12.0, anPeaks[i]);
    painter.setPen(QPen(QColor(120, 170, 200), 1.5));
    painter.drawPath(trace);
    painter.end();
    return tile;
}
