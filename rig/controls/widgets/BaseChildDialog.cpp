#include "rig/controls/widgets/BaseChildDialog.h"

#include "rig/controls/ChildScroll.h"
#include "rig/controls/widgets/BaseDialog.h"

#include <QResizeEvent>
#include <QScrollBar>
#include <QWheelEvent>

CBaseChildDialog::CBaseChildDialog() : m_pScrollBar(new QScrollBar(Qt::Vertical, this))
{
    m_pScrollBar->hide();
    connect(m_pScrollBar, &QScrollBar::actionTriggered, this, [this](int nAction) {
        using C = ChildScroll::Code;
        C eCode = C::EndScroll;
        switch (nAction) {
        case QAbstractSlider::SliderSingleStepAdd: eCode = C::LineDown; break;
        case QAbstractSlider::SliderSingleStepSub: eCode = C::LineUp; break;
        case QAbstractSlider::SliderPageStepAdd: eCode = C::PageDown; break;
        case QAbstractSlider::SliderPageStepSub: eCode = C::PageUp; break;
        case QAbstractSlider::SliderMove: eCode = C::ThumbTrack; break;
        default: return;
        }
        const int nThumb = m_pScrollBar->sliderPosition();
        QSignalBlocker block(m_pScrollBar);
        m_pScrollBar->setSliderPosition(m_nScrollPos);
        OnVScroll(static_cast<int>(eCode), nThumb);
    });
}

int CBaseChildDialog::ScrollRange() const
{
    return ChildScroll::Range(m_rcInitial.height(), height());
}

void CBaseChildDialog::CreateInPlaceholder(QWidget* pParent, int nPlaceholderId)
{
    m_pOwner = pParent;
    setParent(pParent);
    OnInitDialog();
    QWidget* pPlaceholder = nullptr;
    for (QWidget* p : pParent->findChildren<QWidget*>()) {
        if (p != this && p->property("zlvControlId").isValid() && CBaseDialog::ControlId(p) == nPlaceholderId) {
            pPlaceholder = p;
            break;
        }
    }
    if (pPlaceholder) {
        const QRect rc(pPlaceholder->parentWidget()->mapTo(pParent, pPlaceholder->pos()), pPlaceholder->size());
        setGeometry(rc);
    }
    UpdateScrollBar();
    show();
}

void CBaseChildDialog::OnInitDialog()
{
    m_mapRects.insert(0, rect());
    m_rcInitial = geometry();
    m_nScrollPos = 0;
}

void CBaseChildDialog::resizeEvent(QResizeEvent* pEvent)
{
    QWidget::resizeEvent(pEvent);
    UpdateScrollBar();
}

void CBaseChildDialog::UpdateScrollBar()
{
    m_nClientHeight = height();
    const QSignalBlocker block(m_pScrollBar);
    m_pScrollBar->setRange(0, std::max(0, m_rcInitial.height() - m_nClientHeight));
    m_pScrollBar->setPageStep(m_nClientHeight);
    m_pScrollBar->setValue(0);
    const int nWidth = m_pScrollBar->sizeHint().width();
    m_pScrollBar->setGeometry(width() - nWidth, 0, nWidth, height());
    m_pScrollBar->setVisible(ScrollRange() > 0);
    m_pScrollBar->raise();
}

void CBaseChildDialog::ScrollBy(int nDelta)
{
    if (nDelta == 0)
        return;
    m_nScrollPos += nDelta;
    {
        const QSignalBlocker block(m_pScrollBar);
        m_pScrollBar->setValue(m_nScrollPos);
    }
    // Move the contents, not the scroll bar.
    for (QObject* pChild : children()) {
        auto* p = qobject_cast<QWidget*>(pChild);
        if (p && p != m_pScrollBar && !p->isWindow())
            p->move(p->pos() - QPoint(0, nDelta));
    }
}

void CBaseChildDialog::OnVScroll(int nCode, int nThumbPosition)
{
    ScrollBy(ChildScroll::ScrollDelta(static_cast<ChildScroll::Code>(nCode), ScrollRange(), m_nScrollPos,
                                      nThumbPosition));
}

void CBaseChildDialog::OnWheel(int nDelta)
{
    ScrollBy(ChildScroll::WheelDelta(nDelta, ScrollRange(), m_nScrollPos));
}

void CBaseChildDialog::wheelEvent(QWheelEvent* pEvent)
{
    OnWheel(pEvent->angleDelta().y());
    pEvent->accept();
}
