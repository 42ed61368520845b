#include "station/ui/widgets/MagicListCtrl.h"

#include <QMouseEvent>

CMagicListCtrl::CMagicListCtrl(QWidget* pParent) : QTreeWidget(pParent)
{
    setRootIsDecorated(false);
    setMouseTracking(true);
}

void CMagicListCtrl::ApplyColours()
{
    if (!m_bUseColours)
        return;
    QPalette pal = palette();
    pal.setColor(QPalette::Base, m_crBackground);
    pal.setColor(QPalette::Text, m_crText);
    setPalette(pal);
}

void CMagicListCtrl::mouseMoveEvent(QMouseEvent* pEvent)
{
    if (m_bReportMouseMoves)
        emit MouseMoved();
    QTreeWidget::mouseMoveEvent(pEvent);
}

int GetListColumnCount(const QTreeWidget* pList)
{
    return pList ? pList->columnCount() : 0;
}

void AutoSizeListColumns(QTreeWidget* pList)
{
    if (!pList)
        return;
    pList->setUpdatesEnabled(false);
    for (int i = 0; i < pList->columnCount(); ++i)
        pList->resizeColumnToContents(i);
    pList->setUpdatesEnabled(true);
}
