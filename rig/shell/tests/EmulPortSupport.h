#pragma once

// A serial client of an emulated port (what an outside program does: open the link, raw
// mode, write, read), and running a peer program, both while this thread's event loop
// runs, since the ports' messages are interpreted on it.

#include "platform/dde/tests/DdePeerProcess.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

class CPortClient {
public:
    explicit CPortClient(const QString& strPath)
    {
        m_fd = ::open(QFile::encodeName(strPath).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (m_fd >= 0) {
            termios tio{};
            ::tcgetattr(m_fd, &tio);
            ::cfmakeraw(&tio);
            ::tcsetattr(m_fd, TCSANOW, &tio);
        }
    }
    ~CPortClient()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool IsOpen() const { return m_fd >= 0; }

    void Write(const QByteArray& aby)
    {
        qsizetype nDone = 0;
        ddetest::WaitUntil([&] {
            const ssize_t n = ::write(m_fd, aby.constData() + nDone, static_cast<size_t>(aby.size() - nDone));
            if (n > 0)
                nDone += n;
            return nDone >= aby.size();
        }, 5000);
    }
    // Reads until nBytes came or the line stayed quiet for nQuietMs after the last byte
    // (or nothing came within nFirstMs).
    QByteArray Read(qsizetype nBytes, int nFirstMs = 5000, int nQuietMs = 300)
    {
        QByteArray abyIn;
        QElapsedTimer timer;
        timer.start();
        qint64 nLast = 0;
        ddetest::WaitUntil([&] {
            char ab[512];
            const ssize_t n = ::read(m_fd, ab, sizeof(ab));
            if (n > 0) {
                abyIn.append(ab, static_cast<qsizetype>(n));
                nLast = timer.elapsed();
            }
            if (abyIn.size() >= nBytes)
                return true;
            return abyIn.isEmpty() ? timer.elapsed() > nFirstMs : timer.elapsed() - nLast > nQuietMs;
        }, nFirstMs + 60000);
        return abyIn;
    }
    // Writes the message and reads the answer up to its ";"; what came when no ";" came
    // within nTimeoutMs.
    QByteArray Ask(const QByteArray& aby, int nTimeoutMs = 5000)
    {
        Write(aby);
        QByteArray abyIn;
        QElapsedTimer timer;
        timer.start();
        ddetest::WaitUntil([&] {
            char ab[512];
            const ssize_t n = ::read(m_fd, ab, sizeof(ab));
            if (n > 0)
                abyIn.append(ab, static_cast<qsizetype>(n));
            return abyIn.endsWith(';') || timer.elapsed() > nTimeoutMs;
        }, nTimeoutMs + 5000);
        return abyIn;
    }

private:
    int m_fd = -1;
};

// Runs a program to its end while the event loop runs; its standard output, or
// "(timeout)" / "(failed to start)".
inline QString RunProgram(const QString& strProgram, const QStringList& lstArgs, int nTimeoutMs = 60000,
                          QString* pstrError = nullptr)
{
    QProcess process;
    process.start(strProgram, lstArgs);
    if (!process.waitForStarted(10000))
        return "(failed to start)";
    if (!ddetest::WaitUntil([&] { return process.state() == QProcess::NotRunning; }, nTimeoutMs)) {
        process.kill();
        process.waitForFinished(5000);
        return "(timeout)";
    }
    if (pstrError)
        *pstrError = QString::fromUtf8(process.readAllStandardError());
    return QString::fromUtf8(process.readAllStandardOutput());
}
