#pragma once

// The program log of the logbook: every part reports to it through ILogfile; entries of
// levels 1 to 3 are kept only while their diagnostics are on; kept entries get a
// sequence number and the local time and wait in a bounded pending list until the log
// window takes them. In memory only. Callable from any thread.

#include "station/core/AppServices.h"

#include <QDateTime>
#include <QMutex>
#include <QString>
#include <deque>
#include <vector>

struct CLogfileViewEntry {
    int nLevel = 0;
    int nSequence = 0;
    QDateTime dtTime;
    QString strCategory;
    QString strText;
};

class CProgramLog : public ILogfile {
public:
    static constexpr size_t kMaxPending = 50000;

    void LogLevel0(const QString& strCategory, const QString& strText) override { Add(0, strCategory, strText); }
    void LogLevel1(const QString& strCategory, const QString& strText) override { Add(1, strCategory, strText); }
    void LogLevel2(const QString& strCategory, const QString& strText) override { Add(2, strCategory, strText); }
    void LogLevel3(const QString& strCategory, const QString& strText) override { Add(3, strCategory, strText); }

    void AddLogEntry(int nLevel, const QString& strCategory, const QString& strText) { Add(nLevel, strCategory, strText); }
    // Moves the pending entries out (the log window's one-second refresh).
    std::vector<CLogfileViewEntry> TakePending();
    // Every entry kept so far (the pending ones and those taken), for the log window's
    // first fill and for tests.
    std::vector<CLogfileViewEntry> History() const;

    void SetFullDiagnostics(bool bOn);
    void SetDiagnosticTiming(bool bOn);

private:
    void Add(int nLevel, const QString& strCategory, const QString& strText);

    mutable QMutex m_mutex;
    std::deque<CLogfileViewEntry> m_pending;
    std::deque<CLogfileViewEntry> m_history;
    bool m_bFullDiagnostics = false;
    bool m_bTiming = false;
    int m_nSequence = 0;
};
