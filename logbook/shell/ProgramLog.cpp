#include "logbook/shell/ProgramLog.h"

#include <QMutexLocker>

void CProgramLog::Add(int nLevel, const QString& strCategory, const QString& strText)
{
    const QDateTime dtNow = QDateTime::currentDateTime();
    QMutexLocker lock(&m_mutex);
    if (((nLevel == 1 || nLevel == 3) && !m_bFullDiagnostics) || ((nLevel == 2 || nLevel == 3) && !m_bTiming))
        return;
    CLogfileViewEntry entry{nLevel, ++m_nSequence, dtNow, strCategory, strText};
    m_pending.push_back(entry);
    while (m_pending.size() > kMaxPending)
        m_pending.pop_front();
    m_history.push_back(std::move(entry));
    while (m_history.size() > kMaxPending)
        m_history.pop_front();
}

std::vector<CLogfileViewEntry> CProgramLog::TakePending()
{
    QMutexLocker lock(&m_mutex);
    std::vector<CLogfileViewEntry> aEntries(m_pending.begin(), m_pending.end());
    m_pending.clear();
    return aEntries;
}

std::vector<CLogfileViewEntry> CProgramLog::History() const
{
    QMutexLocker lock(&m_mutex);
    return {m_history.begin(), m_history.end()};
}

void CProgramLog::SetFullDiagnostics(bool bOn)
{
    QMutexLocker lock(&m_mutex);
    m_bFullDiagnostics = bOn;
}

void CProgramLog::SetDiagnosticTiming(bool bOn)
{
    QMutexLocker lock(&m_mutex);
    m_bTiming = bOn;
}
