#include "logbook/shell/LogWindow.h"

#include "logbook/shell/ProgramLog.h"

#include <QTreeWidget>

CLogfileFrame::CLogfileFrame(CProgramLog& log, QWidget* pParent) : QMdiSubWindow(pParent), m_log(log)
{
    setWindowTitle(QStringLiteral("Logfile"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_pList = new QTreeWidget(this);
    m_pList->setRootIsDecorated(false);
    m_pList->setHeaderLabels({QStringLiteral("Time"), QStringLiteral("Class"), QStringLiteral("Text")});
    setWidget(m_pList);
    // The entries kept before the window opened, then every second the new ones.
    for (const CLogfileViewEntry& entry : m_log.History()) {
        m_pList->addTopLevelItem(new QTreeWidgetItem(
            {entry.dtTime.toString(QStringLiteral("HH:mm:ss")), entry.strCategory, entry.strText}));
    }
    m_log.TakePending();
    connect(&m_timer, &QTimer::timeout, this, &CLogfileFrame::TakeEntries);
    m_timer.start(1000);
}

CLogfileFrame::~CLogfileFrame() = default;

void CLogfileFrame::TakeEntries()
{
    const std::vector<CLogfileViewEntry> aEntries = m_log.TakePending();
    for (const CLogfileViewEntry& entry : aEntries)
        m_pList->addTopLevelItem(new QTreeWidgetItem(
            {entry.dtTime.toString(QStringLiteral("HH:mm:ss")), entry.strCategory, entry.strText}));
    if (!aEntries.empty())
        m_pList->scrollToBottom();
}
