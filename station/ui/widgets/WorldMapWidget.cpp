#include "station/ui/widgets/WorldMapWidget.h"

#include <QDateTime>
#include <QMouseEvent>
#include <QPainter>

CWorldMapWidget::CWorldMapWidget(QWidget* pParent) : QWidget(pParent)
{
    setMinimumSize(200, 100);
}

void CWorldMapWidget::Refresh(int64_t nUtcSeconds)
{
    m_image.DrawTerminator(nUtcSeconds < 0 ? QDateTime::currentSecsSinceEpoch() : nUtcSeconds);
    if (m_image.IsAzimuthal())
        m_image.ProjectAzimuthal();
    update();
}

void CWorldMapWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_image.IsAzimuthal()) {
        const int s = std::min(width(), height());
        m_image.Draw(painter, s, s, false);
    } else {
        m_image.Draw(painter, width(), height(), m_bGrid);
    }
}

void CWorldMapWidget::mousePressEvent(QMouseEvent* pEvent)
{
    if (!m_image.IsAzimuthal())
        return;
    const int s = std::min(width(), height());
    double dBearing = 0.0;
    if (m_image.BearingAtPoint(pEvent->position().toPoint().x(), pEvent->position().toPoint().y(), s, s, dBearing))
        emit BearingClicked(dBearing);
}
