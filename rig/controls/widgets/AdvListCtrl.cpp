#include "rig/controls/widgets/AdvListCtrl.h"

#include "rig/controls/ControlMessages.h"
#include "rig/controls/ControlSettings.h"
#include "rig/controls/RigOptionStore.h"
#include "rig/controls/SliderLogic.h"
#include "station/core/RegisteredMessage.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

class CAdvSliderDelegate : public QStyledItemDelegate {
public:
    explicit CAdvSliderDelegate(CAdvListCtrl* pList) : QStyledItemDelegate(pList), m_pList(pList) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int nRow = index.row();
        if (index.column() != 1 || nRow >= m_pList->m_anMax.size() || m_pList->m_anMax.at(nRow) == 0) {
            QStyledItemDelegate::paint(p, option, index);
            return;
        }
        const CControlSettings& s = ControlSettings();
        unsigned colThumb, colThumbText, colBar, colBarText;
        if (s.m_bSliderAdvListColours && s.m_bSliderCustomColours) {
            colThumb = s.m_colSliderLeft;
            colThumbText = s.m_colSliderLeftText;
            colBar = s.m_colSliderRight;
            colBarText = s.m_colSliderRightText;
        } else if (s.m_bSliderAdvListColours) {
            colThumb = SliderMath::BrightenColour(s.m_colButtonSelFace);
            colThumbText = s.m_colButtonSelText;
            colBar = SliderMath::BrightenColour(s.m_colButtonFace);
            colBarText = s.m_colButtonText;
        } else {
            const QPalette& pal = m_pList->palette();
            colThumb = FromQColor(pal.color(QPalette::Button));
            colThumbText = FromQColor(pal.color(QPalette::ButtonText));
            colBar = SliderMath::AdjustColour(colThumb, 65, true);
            colBarText = colThumbText;
        }
        const QRect rcCell = option.rect.adjusted(2, 1, -2, -1);
        const bool bRounded = s.m_bSliderRounded && s.m_bSliderAdvListColours;
        const int nHalf = SliderMath::ListThumbHalf(rcCell.height(), s.m_bSliderRounded);
        const int nOffset = SliderMath::ThumbOffset(rcCell.width(), nHalf, m_pList->m_anValue.value(nRow),
                                                    m_pList->m_anMin.value(nRow), m_pList->m_anMax.at(nRow));
        m_pList->m_anThumbOffset[nRow] = nOffset;
        // One off-screen picture per cell, copied in one block.
        QPixmap back(rcCell.size());
        QPainter b(&back);
        const QRect rcBar(0, 0, rcCell.width(), rcCell.height());
        const QRect rcThumb(nOffset, 0, 2 * nHalf, rcCell.height());
        b.setRenderHint(QPainter::Antialiasing, bRounded);
        if (bRounded) {
            b.fillRect(rcBar, m_pList->palette().color(QPalette::Base));
            b.setPen(Qt::NoPen);
            b.setBrush(ToQColor(colBar));
            b.drawRoundedRect(rcBar, rcCell.height() / 2.0, rcCell.height() / 2.0);
            b.setBrush(ToQColor(colThumb));
            b.drawRoundedRect(rcThumb, rcCell.height() / 2.0, rcCell.height() / 2.0);
        } else {
            b.fillRect(rcBar, ToQColor(colBar));
            b.fillRect(rcThumb, ToQColor(colThumb));
            const QColor light = ToQColor(SliderMath::AdjustColour(colThumb, 50, true));
            const QColor dark = ToQColor(SliderMath::AdjustColour(colThumb, 50, false));
            for (int i = 0; i < 2; ++i) {
                const QRect r = rcThumb.adjusted(i, i, -i - 1, -i - 1);
                b.setPen(light);
                b.drawLine(r.topLeft(), r.bottomLeft());
                b.drawLine(r.topLeft(), r.topRight());
                b.setPen(dark);
                b.drawLine(r.bottomLeft(), r.bottomRight());
                b.drawLine(r.topRight(), r.bottomRight());
            }
        }
        if (s.m_bAdvNumValue) {
            const QString strText = index.data().toString();
            b.setClipRect(rcBar);
            b.setPen(ToQColor(colBarText));
            b.drawText(rcBar, Qt::AlignCenter | Qt::TextSingleLine, strText);
            b.setClipRect(rcThumb);
            b.setPen(ToQColor(colThumbText));
            b.drawText(rcBar, Qt::AlignCenter | Qt::TextSingleLine, strText);
        }
        b.end();
        p->drawPixmap(rcCell.topLeft(), back);
    }

private:
    CAdvListCtrl* m_pList;
};

CAdvListCtrl::CAdvListCtrl(QWidget* pParent) : QTreeWidget(pParent)
{
    setRootIsDecorated(false);
    setColumnCount(2);
    setItemDelegate(new CAdvSliderDelegate(this));
    header()->setStretchLastSection(false);
    connect(header(), &QHeaderView::sectionResized, this, [this](int nSection, int, int nNew) {
        if (m_bFitting || nSection != 0)
            return;
        if (!m_strWidthValueName.isEmpty())
            RigOptions::WriteInt(m_strWidthValueName, nNew);
        FitLastColumn();
    });
}

void CAdvListCtrl::SetNotify(QObject* pTarget, unsigned int nMsg, uintptr_t nParam)
{
    m_pNotify = pTarget;
    m_nNotifyMsg = nMsg;
    m_nNotifyParam = nParam;
}

void CAdvListCtrl::AddRow(const QString& strName, const QString& strValue, int nDefRow, int nMin, int nMax, int nValue)
{
    auto* pItem = new QTreeWidgetItem(this, QStringList{strName, strValue});
    pItem->setData(0, Qt::UserRole, nDefRow);
    m_anMin << nMin;
    m_anMax << nMax;
    m_anValue << nValue;
    m_anThumbOffset << 0;
}

QRect CAdvListCtrl::CellRect(int nRow) const
{
    return visualRect(model()->index(nRow, 1)).adjusted(2, 1, -2, -1);
}

int CAdvListCtrl::ThumbHalf(int nRow) const
{
    return SliderMath::ListThumbHalf(CellRect(nRow).height(), ControlSettings().m_bSliderRounded);
}

QRect CAdvListCtrl::ThumbRect(int nRow) const
{
    const QRect rc = CellRect(nRow);
    return QRect(rc.left() + m_anThumbOffset.value(nRow), rc.top(), 2 * ThumbHalf(nRow), rc.height());
}

bool CAdvListCtrl::Drag(const QPoint& ptIn)
{
    // During a drag the pointer counts as held inside the track (one pixel larger to the
    // right and bottom), as a cursor clip to the track would hold it.
    QPoint pt = ptIn;
    if (m_bDragging && m_nDragRow >= 0) {
        const int nHalf = ThumbHalf(m_nDragRow);
        const QRect rcTrack = CellRect(m_nDragRow).adjusted(nHalf, 0, -nHalf + 1, 1);
        pt = QPoint(std::clamp(pt.x(), rcTrack.left(), rcTrack.right()), std::clamp(pt.y(), rcTrack.top(), rcTrack.bottom()));
    }
    const QModelIndex index = indexAt(pt);
    const int nRow = index.row();
    if (!index.isValid() || index.column() != 1 || nRow >= m_anMax.size() || m_anMax.at(nRow) == 0)
        return false;
    if (!m_bDragging && !ThumbRect(nRow).contains(pt))
        return false;
    const int nHalf = ThumbHalf(nRow);
    const QRect rcTrack = CellRect(nRow).adjusted(nHalf, 0, -nHalf, 0);
    const int nValue = SliderMath::ListValueFromX(pt.x(), rcTrack.left(), rcTrack.width(), m_anMin.at(nRow), m_anMax.at(nRow));
    const int nDefRow = topLevelItem(nRow)->data(0, Qt::UserRole).toInt();
    if (m_pRadioFrame) {
        SendRegisteredMessage(m_pRadioFrame, ControlMessages::UpdateAdv(), static_cast<uintptr_t>(nValue), nDefRow);
        for (QObject* p : m_pRadioFrame->findChildren<QObject*>())
            SendRegisteredMessage(p, ControlMessages::UpdateAdv(), static_cast<uintptr_t>(nValue), nDefRow);
    }
    m_anValue[nRow] = nValue;
    viewport()->repaint(visualRect(index));
    if (!m_bDragging) {
        viewport()->grabMouse();
        m_bDragging = true;
        m_nDragRow = nRow;
    }
    return true;
}

void CAdvListCtrl::mousePressEvent(QMouseEvent* pEvent)
{
    const QPoint pt = pEvent->position().toPoint();
    if (pEvent->button() == Qt::LeftButton && Drag(pt))
        return;
    // A click on a row: no row stays selected; the owner hears which row.
    clearSelection();
    const QModelIndex index = indexAt(pt);
    if (index.isValid() && m_pNotify)
        PostRegisteredMessage(m_pNotify, m_nNotifyMsg, m_nNotifyParam, index.row());
}

void CAdvListCtrl::mouseMoveEvent(QMouseEvent* pEvent)
{
    if (m_bDragging && (pEvent->buttons() & Qt::LeftButton))
        Drag(pEvent->position().toPoint());
}

void CAdvListCtrl::mouseReleaseEvent(QMouseEvent* pEvent)
{
    if (m_bDragging) {
        viewport()->releaseMouse();
        m_bDragging = false;
        m_nDragRow = -1;
        return;
    }
    QTreeWidget::mouseReleaseEvent(pEvent);
}

void CAdvListCtrl::mouseDoubleClickEvent(QMouseEvent* pEvent)
{
    if (selectedItems().size() == 1 && m_pNotify)
        PostRegisteredMessage(m_pNotify, m_nNotifyMsg, m_nNotifyParam, indexOfTopLevelItem(selectedItems().first()));
    QTreeWidget::mouseDoubleClickEvent(pEvent);
}

void CAdvListCtrl::FitLastColumn()
{
    const int nLast = columnCount() - 1;
    if (nLast < 0)
        return;
    int nOthers = 0;
    for (int c = 0; c < nLast; ++c)
        nOthers += columnWidth(c);
    const int nWant = viewport()->width() - nOthers;
    if (nWant != columnWidth(nLast)) {
        m_bFitting = true;
        setColumnWidth(nLast, std::max(0, nWant));
        m_bFitting = false;
    }
}

void CAdvListCtrl::resizeEvent(QResizeEvent* pEvent)
{
    QTreeWidget::resizeEvent(pEvent);
    if (!m_bFitting)
        FitLastColumn();
    viewport()->update();
}
