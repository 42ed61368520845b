#pragma once

// The log window: an MDI child titled "Logfile" whose list (Time, Class, Text) takes the
// program log's pending entries every second.

#include <QMdiSubWindow>
#include <QTimer>

class CProgramLog;
class QTreeWidget;

class CLogfileFrame : public QMdiSubWindow {
    Q_OBJECT
public:
    CLogfileFrame(CProgramLog& log, QWidget* pParent = nullptr);
    ~CLogfileFrame() override;
    // Moves the pending entries into the list (the timer's work).
    void TakeEntries();
    QTreeWidget* List() const { return m_pList; }

private:
    CProgramLog& m_log;
    QTreeWidget* m_pList = nullptr;
    QTimer m_timer;
};
