#include "rig/audio/widgets/CalendarDlg.h"

#include <QCalendarWidget>
#include <QVBoxLayout>

CCalendarDlg::CCalendarDlg(QWidget* pParent) : QWidget(pParent)
{
    setObjectName("PaneWindow154");
    setWindowTitle("Calendar");
    setMinimumSize(160, 90);
    m_pCalendar = new QCalendarWidget(this);
    m_pCalendar->setObjectName("MonthCalendar");
    m_pCalendar->setGridVisible(true);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->addWidget(m_pCalendar);
}
