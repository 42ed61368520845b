#pragma once

// The calendar pane: a month calendar.

#include <QWidget>

class QCalendarWidget;

class CCalendarDlg : public QWidget {
    Q_OBJECT
public:
    explicit CCalendarDlg(QWidget* pParent = nullptr);
    QCalendarWidget* Calendar() const { return m_pCalendar; }

private:
    QCalendarWidget* m_pCalendar = nullptr;
};
