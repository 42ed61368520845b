#include "rig/controls/widgets/BarMeter.h"

#include "rig/controls/ControlMessages.h"
#include "station/core/RegisteredMessage.h"

#include <QPainter>

CBarMeter::CBarMeter(QWidget* pParent) : QWidget(pParent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_timerPeak.setInterval(750);
    connect(&m_timerPeak, &QTimer::timeout, this, &CBarMeter::OnPeakTimer);
}

void CBarMeter::Redraw(const QString& strText, bool bFullWidth)
{
    m_image = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    m_logic.Measure(strText, bFullWidth, width(), &m_image);
    m_bReady = true;
}

void CBarMeter::SetValue(int nValue, int nSteps, const QString& strLabel)
{
    if (m_logic.SetValue(nValue, nSteps, strLabel))
        update();
}

void CBarMeter::SetLevel(int nLevel, const QString& strLabel, bool bPeak)
{
    bool bKill = false;
    if (m_logic.SetLevel(nLevel, strLabel, bPeak, bKill))
        update();
    if (bKill)
        m_timerPeak.stop();
}

void CBarMeter::OnPeakTimer()
{
    m_timerPeak.start(750);
    m_logic.OnPeakTimer();
    update();
}

void CBarMeter::OnNewSettings()
{
    m_logic.LoadSettings(ControlSettings());
    update();
}

const QImage& CBarMeter::Render()
{
    if (!m_bReady)
        return m_image;
    if (m_image.size() != size().expandedTo(QSize(1, 1)))
        Redraw(QString(), false);  // resized while hidden: the picture follows the size
    QPainter painter(&m_image);
    if (m_logic.Paint(painter, size()))
        m_timerPeak.start(750);
    return m_image;
}

void CBarMeter::paintEvent(QPaintEvent*)
{
    if (!m_bReady)
        return;  // nothing before the first Redraw
    Render();
    QPainter(this).drawImage(0, 0, m_image);
}

void CBarMeter::resizeEvent(QResizeEvent* pEvent)
{
    QWidget::resizeEvent(pEvent);
    if (m_bReady)
        Redraw(QString(), false);
}

bool CBarMeter::event(QEvent* pEvent)
{
    if (pEvent->type() == CRegisteredMessageEvent::EventType() &&
        static_cast<CRegisteredMessageEvent*>(pEvent)->m_nMsg == ControlMessages::NewSettings()) {
        OnNewSettings();
        return true;
    }
    return QWidget::event(pEvent);
}
