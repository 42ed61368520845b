#include "rig/controls/widgets/CustomSlider.h"

#include "rig/controls/ControlSettings.h"
#include "station/core/RegisteredMessage.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace {
unsigned Average(unsigned a, unsigned b)
{
    unsigned n = 0;
    for (int s = 0; s < 24; s += 8)
        n |= ((((a >> s) & 0xFF) + ((b >> s) & 0xFF)) / 2) << s;
    return n;
}
}  // namespace

CCustomSlider::CCustomSlider(QWidget* pParent) : QWidget(pParent)
{
    m_fnFormat = [](int, int nValue, const QString&) { return QString::number(nValue); };
    ApplyColours();
}

void CCustomSlider::ApplyColours()
{
    const CControlSettings& s = ControlSettings();
    if (s.m_bSliderCustomColours) {
        m_colBack = s.m_colSliderBack;
        m_colBorder = s.m_colSliderBorder;
        m_colThumb = s.m_colSliderLeft;
        m_colThumbText = s.m_colSliderLeftText;
        m_colBar = s.m_colSliderRight;
        m_colBarText = s.m_colSliderRightText;
        m_strFont = s.m_strSliderFont;
    } else {
        m_colBack = s.m_colDspBackground;
        m_colBorder = Average(s.m_colDspBackground, 0x96DEF3);
        m_colThumb = SliderMath::BrightenColour(s.m_colButtonFace);
        m_colThumbText = s.m_colButtonText;
        m_colBar = s.m_colDspBackground;
        m_colBarText = s.m_colButtonText;
        m_strFont = s.m_strButtonFont;
    }
    m_bRounded = s.m_bSliderRounded;
    update();
}

void CCustomSlider::SetRange(int nMin, int nMax)
{
    m_state.m_nMin = nMin;
    m_state.m_nMax = nMax;
    update();
}

void CCustomSlider::SetValueFromOutside(int nValue)
{
    if (m_state.ValueFromOutside(nValue))
        update();
}

void CCustomSlider::SetNotify(QObject* pTarget, unsigned int nMsg)
{
    m_pNotify = pTarget;
    m_nNotifyMsg = nMsg;
}

void CCustomSlider::SetFormatter(std::function<QString(int, int, const QString&)> fn)
{
    m_fnFormat = std::move(fn);
}

QRect CCustomSlider::TrackRect() const
{
    const QRect rcInner = rect().adjusted(m_nBorder, m_nBorder, -m_nBorder, -m_nBorder);
    const int nHalf = SliderMath::CustomThumbHalf(rcInner.height(), m_bRounded);
    return rect().adjusted(m_nBorder + nHalf, m_nBorder, -(m_nBorder + nHalf), -m_nBorder);
}

QString CCustomSlider::Text() const
{
    if (m_strCaption.isEmpty())
        return QString();
    const int v = m_state.Limited();
    const QString strKey = QStringLiteral("%1-%2-%3").arg(static_cast<unsigned>(m_nRow)).arg(static_cast<unsigned>(v)).arg(m_strUnit);
    QString strValue = m_cache.value(strKey);
    if (!m_cache.contains(strKey)) {
        strValue = m_bRaw ? QString::number(v) : m_fnFormat(m_nRow, v, m_strUnit);
        const_cast<CCustomSlider*>(this)->m_cache.insert(strKey, strValue);
    }
    return strValue.isEmpty() ? m_strCaption : m_strCaption + QStringLiteral(": ") + strValue;
}

void CCustomSlider::Render()
{
    if (m_back.size() != size() * devicePixelRatioF() || m_back.isNull()) {
        m_back = QPixmap(size() * devicePixelRatioF());
        m_back.setDevicePixelRatio(devicePixelRatioF());
    }
    QPainter p(&m_back);
    const QRect rc = rect();
    p.fillRect(rc, ToQColor(m_colBack));
    p.setPen(ToQColor(m_colBorder));
    p.drawRect(rc.adjusted(0, 0, -1, -1));
    const QRect rcInner = rc.adjusted(m_nBorder, m_nBorder, -m_nBorder, -m_nBorder);
    p.fillRect(rcInner, ToQColor(m_colBar));
    const int t = rcInner.height() / 2;
    QPen dotted(ToQColor(Average(m_colThumb, m_colBar)), 1, Qt::DotLine);
    p.setPen(dotted);
    p.drawLine(rcInner.left() + t, rcInner.top() + t, rcInner.right() - t - 1, rcInner.top() + t);
    m_nHalf = SliderMath::CustomThumbHalf(rcInner.height(), m_bRounded);
    const int nOffset = SliderMath::ThumbOffset(rcInner.width(), m_nHalf, m_state.m_nValue, m_state.m_nMin, m_state.m_nMax);
    m_rcThumb = QRect(m_nBorder + nOffset, rcInner.top(), 2 * m_nHalf, rcInner.height());
    p.fillRect(m_rcThumb, ToQColor(m_colThumb));
    if (!m_bRounded) {
        p.setPen(ToQColor(SliderMath::AdjustColour(m_colThumb, 50, true)));
        p.drawLine(m_rcThumb.topLeft(), m_rcThumb.bottomLeft());
        p.drawLine(m_rcThumb.topLeft(), m_rcThumb.topRight());
        p.setPen(ToQColor(SliderMath::AdjustColour(m_colThumb, 50, false)));
        p.drawLine(m_rcThumb.bottomLeft(), m_rcThumb.bottomRight());
        p.drawLine(m_rcThumb.topRight(), m_rcThumb.bottomRight());
    }
    const QString strText = Text();
    if (!strText.isEmpty()) {
        const FontSpec spec = ParseFontSpec(m_strFont);
        QFont font(spec.strFace, spec.nSize > 0 ? spec.nSize : 8);
        font.setBold(spec.bBold);
        font.setItalic(spec.bItalic);
        p.setFont(font);
        p.setClipRect(rcInner);
        p.setPen(ToQColor(m_colBarText));
        p.drawText(rcInner, Qt::AlignCenter | Qt::TextSingleLine, strText);
        p.setClipRect(m_rcThumb);
        p.setPen(ToQColor(m_colThumbText));
        p.drawText(rcInner, Qt::AlignCenter | Qt::TextSingleLine, strText);
    }
}

void CCustomSlider::paintEvent(QPaintEvent*)
{
    Render();
    QPainter p(this);
    p.drawPixmap(0, 0, m_back);
}

void CCustomSlider::Report()
{
    if (m_pNotify && m_nNotifyMsg)
        PostRegisteredMessage(m_pNotify, m_nNotifyMsg, static_cast<uintptr_t>(m_state.Limited()), m_nRow);
}

void CCustomSlider::Press(const QPoint& pt)
{
    if (m_rcThumb.isNull())
        Render();
    if (m_state.m_bDragging || !m_rcThumb.contains(pt)) {
        const QRect rcTrack = TrackRect();
        if (pt.y() >= rcTrack.top() && pt.y() <= rcTrack.bottom()) {
            m_state.m_nValue = SliderMath::CustomValueFromX(pt.x(), rcTrack.left(), rcTrack.width(), m_state.m_nMin,
                                                            m_state.m_nMax);
        }
        if (m_pNotify) {
            Report();
            repaint();
        }
        m_state.m_bIgnoreNext = true;
    }
    update();
    if (!m_state.m_bDragging) {
        grabMouse();
        m_state.m_bDragging = true;
    }
}

void CCustomSlider::mousePressEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() == Qt::LeftButton)
        Press(pEvent->position().toPoint());
    else
        QWidget::mousePressEvent(pEvent);
}

void CCustomSlider::mouseMoveEvent(QMouseEvent* pEvent)
{
    if (m_state.m_bDragging && (pEvent->buttons() & Qt::LeftButton)) {
        // The pointer counts as held inside the control less 2 pixels on every side, as a
        // cursor clip would hold it.
        const QRect rcClip = rect().adjusted(2, 2, -2, -2);
        const QPoint pt = pEvent->position().toPoint();
        Press(QPoint(std::clamp(pt.x(), rcClip.left(), rcClip.right()), std::clamp(pt.y(), rcClip.top(), rcClip.bottom())));
    }
}

void CCustomSlider::mouseReleaseEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() == Qt::LeftButton && m_state.m_bDragging) {
        releaseMouse();
        m_state.m_bDragging = false;
    }
}

void CCustomSlider::MenuCommand(int nCommand)
{
    int nTarget = m_state.m_nMin;
    if (nCommand == 33122)
        nTarget = SliderMath::CentreValue(m_state.m_nMin, m_state.m_nMax);
    else if (nCommand == 33123)
        nTarget = m_state.m_nMax;
    m_state.MenuCommand(nTarget);
    update();
    Report();
}

void CCustomSlider::contextMenuEvent(QContextMenuEvent* pEvent)
{
    QMenu menu(QStringLiteral("Slider"), this);
    menu.addAction(QStringLiteral("Minimum"))->setData(33121);
    menu.addAction(QStringLiteral("Center"))->setData(33122);
    menu.addAction(QStringLiteral("Maximum"))->setData(33123);
    if (QAction* pChosen = menu.exec(pEvent->globalPos()))
        MenuCommand(pChosen->data().toInt());
}
