#pragma once

// Drives the DDE peer program (tests/peer/DdePeer.cpp) as a second process. Waiting for
// its lines runs this process's event loop, so a server of the test answers meanwhile.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>

namespace ddetest {

// Generous for loaded machines; nothing waits this long when all is well.
constexpr int kWaitMs = 30000;

// Runs the event loop until the condition holds or the time is up.
inline bool WaitUntil(const std::function<bool()>& fnCondition, int nTimeoutMs = kWaitMs)
{
    QDeadlineTimer deadline(nTimeoutMs);
    while (!fnCondition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

class CDdePeer {
public:
    explicit CDdePeer(const QString& strProgram, const QStringList& lstArgs = {})
    {
        m_process.setProgram(strProgram);
        m_process.setArguments(lstArgs);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    }
    ~CDdePeer() { Kill(); }

    // Starts the peer and waits for its first line (strReady).
    bool Start(const QString& strReady = QStringLiteral("READY"))
    {
        m_process.start();
        return m_process.waitForStarted(kWaitMs) && NextLine() == strReady;
    }

    // The next line; empty when none comes in time.
    QString NextLine(int nTimeoutMs = kWaitMs)
    {
        QString strLine;
        WaitUntil(
            [&] {
                if (m_process.canReadLine()) {
                    strLine = QString::fromUtf8(m_process.readLine()).trimmed();
                    return true;
                }
                return m_process.state() == QProcess::NotRunning && !m_process.canReadLine();
            },
            nTimeoutMs);
        return strLine;
    }

    // Sends a command and returns its answer, keeping "ADVISE" lines aside.
    QString Ask(const QString& strCommand, int nTimeoutMs = kWaitMs)
    {
        Send(strCommand);
        return Answer(nTimeoutMs);
    }
    void Send(const QString& strCommand)
    {
        m_process.write((strCommand + QLatin1Char('\n')).toUtf8());
        m_process.waitForBytesWritten(kWaitMs);
    }
    QString Answer(int nTimeoutMs = kWaitMs)
    {
        for (;;) {
            const QString strLine = NextLine(nTimeoutMs);
            if (!strLine.startsWith(QLatin1String("ADVISE ")))
                return strLine;
            m_lstAdvised.append(strLine);
        }
    }
    // The next advised line (or one kept aside before); empty when none comes in time.
    QString NextAdvise(int nTimeoutMs = kWaitMs)
    {
        if (!m_lstAdvised.isEmpty())
            return m_lstAdvised.takeFirst();
        for (;;) {
            const QString strLine = NextLine(nTimeoutMs);
            if (strLine.isEmpty() || strLine.startsWith(QLatin1String("ADVISE ")))
                return strLine;
        }
    }
    QStringList& Advised() { return m_lstAdvised; }

    void Kill()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(kWaitMs);
        }
    }

private:
    QProcess m_process;
    QStringList m_lstAdvised;
};

}  // namespace ddetest
