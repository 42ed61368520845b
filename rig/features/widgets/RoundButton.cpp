#include "rig/features/widgets/RoundButton.h"

#include <QPainter>

CRoundButton::CRoundButton(const QString& strText, QWidget* pParent) : QPushButton(strText, pParent) {}

void CRoundButton::SetColours(const QColor& colFace, const QColor& colText)
{
    m_colFace = colFace;
    m_colText = colText;
    update();
}

void CRoundButton::SetRadii(int nOuter, int nInner)
{
    m_nOuterRadius = nOuter;
    m_nInnerRadius = nInner;
    update();
}

void CRoundButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF rcOuter = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(m_colFace.darker(150));
    painter.setBrush(isDown() ? m_colFace.darker(120) : m_colFace.lighter(115));
    painter.drawRoundedRect(rcOuter, m_nOuterRadius, m_nOuterRadius);
    const QRectF rcInner = rcOuter.adjusted(2, 2, -2, -2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(isDown() ? m_colFace.darker(110) : m_colFace);
    painter.drawRoundedRect(rcInner, m_nInnerRadius, m_nInnerRadius);
    painter.setPen(m_colText);
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter, text());
    if (hasFocus()) {
        painter.setPen(QPen(m_colText, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(rcInner.adjusted(1, 1, -1, -1), m_nInnerRadius, m_nInnerRadius);
    }
}
