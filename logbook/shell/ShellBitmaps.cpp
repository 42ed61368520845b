#include "logbook/shell/ShellBitmaps.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

// A lattice mast with radiating waves, in the box.
void DrawMast(QPainter& painter, const QRectF& rcBox, const QColor& clrMast, const QColor& clrWaves)
{
    const qreal xMid = rcBox.center().x();
    const qreal yTop = rcBox.top() + rcBox.height() * 0.15;
    const qreal yBottom = rcBox.bottom();
    const qreal nHalfBase = rcBox.width() * 0.12;
    painter.setPen(QPen(clrMast, 3));
    painter.drawLine(QPointF(xMid - nHalfBase, yBottom), QPointF(xMid, yTop));
    painter.drawLine(QPointF(xMid + nHalfBase, yBottom), QPointF(xMid, yTop));
    painter.setPen(QPen(clrMast, 1.5));
    const int nRungs = 6;
    for (int i = 1; i < nRungs; ++i) {
        const qreal f = static_cast<qreal>(i) / nRungs;
        const qreal y = yTop + (yBottom - yTop) * f;
        painter.drawLine(QPointF(xMid - nHalfBase * f, y), QPointF(xMid + nHalfBase * f, y));
    }
    painter.setPen(QPen(clrWaves, 3));
    for (int i = 1; i <= 3; ++i) {
        const qreal r = rcBox.width() * 0.08 * i;
        const QRectF rcArc(xMid - r, yTop - r, 2 * r, 2 * r);
        painter.drawArc(rcArc, 30 * 16, 120 * 16);
    }
}

QPixmap DrawSplash()
{
    QPixmap pixmap(650, 470);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 0, 340);
    gradient.setColorAt(0, QColor(12, 34, 78));
    gradient.setColorAt(1, QColor(70, 130, 190));
    painter.fillRect(QRect(0, 0, 650, 340), gradient);
    painter.fillRect(QRect(0, 340, 650, 130), QColor(236, 240, 245));
    DrawMast(painter, QRectF(225, 20, 200, 320), QColor(230, 235, 240), QColor(255, 200, 60));
    return pixmap;
}

QPixmap DrawBackground()
{
    QPixmap pixmap(240, 200);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawMast(painter, QRectF(40, 10, 160, 185), QColor(120, 130, 145), QColor(90, 140, 200));
    return pixmap;
}

}  // namespace

QPixmap LoadShellBitmap(int nId)
{
    switch (nId) {
    case ShellBitmap::Splash: return DrawSplash();
    case ShellBitmap::Background:
    case ShellBitmap::MdiBackground: return DrawBackground();
    default: return QPixmap();
    }
}
