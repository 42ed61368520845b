#pragma once

// Drives the test peer (tests/peer/PlatformPeer.cpp) as a second process: start it, read
// its answer lines, send it commands, kill it.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>

namespace platformtest {

// Generous: the tests run on loaded machines; nothing waits this long when all is well.
constexpr int kPeerTimeoutMs = 30000;

class CPeerProcess {
public:
    explicit CPeerProcess(const QStringList& astrArgs)
    {
        m_process.setProgram(QStringLiteral(ZLV_PLATFORM_PEER));
        m_process.setArguments(astrArgs);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    }
    ~CPeerProcess()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(kPeerTimeoutMs);
        }
    }

    bool Start() { return m_process.start(), m_process.waitForStarted(kPeerTimeoutMs); }

    // The next line the peer prints; empty when none comes in time or the peer ended.
    QString ReadLine()
    {
        QDeadlineTimer deadline(kPeerTimeoutMs);
        while (!m_process.canReadLine()) {
            if (deadline.hasExpired() || !m_process.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
                return m_process.canReadLine() ? Line() : QString();
        }
        return Line();
    }

    // Skips lines until one begins with the prefix; empty when none comes.
    QString WaitForLine(const QString& strPrefix)
    {
        for (;;) {
            const QString strLine = ReadLine();
            if (strLine.isEmpty() || strLine.startsWith(strPrefix))
                return strLine;
        }
    }

    void Send(const QString& strCommand)
    {
        m_process.write((strCommand + QLatin1Char('\n')).toUtf8());
        m_process.waitForBytesWritten(kPeerTimeoutMs);
    }

    // Ends the peer with SIGKILL, as a crash would, and reaps it.
    void Kill()
    {
        m_process.kill();
        m_process.waitForFinished(kPeerTimeoutMs);
    }

    // Waits for the peer to end by itself; its exit code, or -1.
    int WaitForExit()
    {
        if (!m_process.waitForFinished(kPeerTimeoutMs))
            return -1;
        return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
    }

private:
    QString Line() { return QString::fromUtf8(m_process.readLine()).trimmed(); }

    QProcess m_process;
};

// Runs the event loop until the condition holds or the time is up.
inline bool WaitUntil(const std::function<bool()>& fnCondition, int nTimeoutMs = kPeerTimeoutMs)
{
    QDeadlineTimer deadline(nTimeoutMs);
    while (!fnCondition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    }
    return true;
}

}  // namespace platformtest
