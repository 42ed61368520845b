// The keyer connection's threads and closing, and the stored keyer settings.
#include "rig/shell/WinKeyState.h"

#include "rig/cat/RigOptions.h"

#include <QCoreApplication>
#include <QDebug>
#include <QSemaphore>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

const QEvent::Type CWinKeyEvent::SendRequest = static_cast<QEvent::Type>(QEvent::registerEventType());
const QEvent::Type CWinKeyEvent::ByteRead = static_cast<QEvent::Type>(QEvent::registerEventType());
const QEvent::Type CWinKeyEvent::SpeedRange = static_cast<QEvent::Type>(QEvent::registerEventType());
const QEvent::Type CWinKeyEvent::LogLine = static_cast<QEvent::Type>(QEvent::registerEventType());

namespace {

// Held around every write to the keyer.
std::mutex g_lockKeyer;

// Held while a thread posts to a window and while the keyer window is replaced.
std::mutex g_lockWindows;

void PostTo(const QPointer<QObject>& pTarget, QEvent* pEvent)
{
    std::lock_guard lock(g_lockWindows);
    if (QObject* pObject = pTarget.data())
        QCoreApplication::postEvent(pObject, pEvent);
    else
        delete pEvent;
}

}  // namespace

void WinKeyState::SetKeyerWindow(QObject* pWindow)
{
    std::lock_guard lock(g_lockWindows);
    m_pKeyerWnd = pWindow;
}

void WinKeyState::Log(const QString& strLine)
{
    qDebug().noquote() << "WinKey:" << strLine;
    PostTo(m_pLogWnd, new CWinKeyEvent(CWinKeyEvent::LogLine, 0, 0, strLine));
}

bool WinKeyState::ExchangeSettings(bool bLoad)
{
    const auto& table = SettingTable();
    for (size_t i = 0; i < table.size(); ++i) {
        const QString strName = QString::fromLatin1(table[i].pszName);
        if (bLoad)
            SetSettingValue(i, BoundStoredValue(i, ReadRigOptionInt(strName, -1), SettingValue(i)));
        else
            WriteRigOptionInt(strName, SettingValue(i));
    }
    return true;
}

void WinKeyState::StartReadThread()
{
    QSemaphore started;
    m_hReadStarted = &started;
    m_bReadThread = 1;
    m_hReadThread = QThread::create([this] {
        m_hReadStarted->release();
        const int fd = m_hPort;
        while (m_bReadThread) {
            if (m_bWriting) {
                QThread::msleep(10);
                continue;
            }
            // Waits for a byte in short steps, so that ending the thread never waits on a
            // keyer that says nothing.
            pollfd pfd{fd, POLLIN, 0};
            if (::poll(&pfd, 1, 50) <= 0)
                continue;
            if (pfd.revents & (POLLERR | POLLNVAL)) {
                QThread::msleep(10);
                continue;
            }
            unsigned char by = 0;
            if (::read(fd, &by, 1) == 1)
                PostTo(m_pKeyerWnd, new CWinKeyEvent(CWinKeyEvent::ByteRead, by));
            else
                QThread::msleep(10);
        }
    });
    m_hReadThread->setObjectName(QStringLiteral("WinKeyRead"));
    m_hReadThread->start();
    Log(QStringLiteral("Starting read thread"));
    started.acquire();
    m_hReadStarted = nullptr;
}

void WinKeyState::EndReadThread()
{
    if (!m_bReadThread)
        return;
    Log(QStringLiteral("Ending read thread"));
    m_bReadThread = 0;
    m_hReadThread->wait();
    delete m_hReadThread;
    m_hReadThread = nullptr;
    Log(QStringLiteral("Ended read thread"));
}

void WinKeyState::StartSendThread()
{
    if (m_bSendThread)
        return;
    if (m_hSendThread) {  // a thread that ended on its own
        m_hSendThread->wait();
        delete m_hSendThread;
        m_hSendThread = nullptr;
    }
    QSemaphore started;
    m_hSendStarted = &started;
    m_bSendThread = 1;
    m_hSendThread = QThread::create([this] {
        m_hSendStarted->release();
        m_bWriting = 0;
        int nIdle = 0;
        while (m_bSendThread) {
            PostTo(m_pKeyerWnd, new CWinKeyEvent(CWinKeyEvent::SendRequest));
            int nWaits = 0;
            while (!m_bSendPending.load(std::memory_order_acquire) && m_bSendThread)
                QThread::msleep(std::max(1, nWaits++ / 10));
            if (!m_bSendThread)
                break;
            const int nByte = m_nSendByte;
            const int nAction = m_nSendAction;
            m_nSendByte = 0;
            m_nSendAction = 0;
            m_bSendPending.store(0, std::memory_order_release);
            if (nAction == 1)
                break;
            if (nAction == 2) {
                QThread::msleep(250);
                continue;
            }
            if (nAction == 0) {
                if (++nIdle >= 10)
                    break;
                QThread::msleep(100);
                continue;
            }
            nIdle = 0;
            const auto by = static_cast<unsigned char>(nByte);
            std::lock_guard lock(g_lockKeyer);
            m_bWriting = 1;
            if (::write(m_hPort, &by, 1) == 1)
                Log(QString::asprintf("Wrote byte .: %c (x%02X)", by >= 0x20 && by < 0x7F ? by : '.', by));
            else
                Log(QString::asprintf("Error writing bytes %02X - %s", by, std::strerror(errno)));
            m_bWriting = 0;
        }
        m_bSendThread = 0;
    });
    m_hSendThread->setObjectName(QStringLiteral("WinKeySend"));
    m_hSendThread->start();
    Log(QStringLiteral("Starting send thread"));
    started.acquire();
    m_hSendStarted = nullptr;
}

void WinKeyState::EndSendThread()
{
    if (!m_hSendThread)
        return;
    if (m_bSendThread)
        Log(QStringLiteral("Ending send thread"));
    m_bSendThread = 0;
    m_hSendThread->wait();
    delete m_hSendThread;
    m_hSendThread = nullptr;
    Log(QStringLiteral("Ended send thread"));
}

void WinKeyState::Close(QObject*)
{
    Log(QStringLiteral("Closing connection on %1").arg(m_strPort));
    EndReadThread();
    EndSendThread();
    if (m_hPort != -1) {
        const unsigned char abyClose[2] = {0x00, 0x03};
        {
            std::lock_guard lock(g_lockKeyer);
            if (::write(m_hPort, abyClose, 2) != 2)
                Log(QString::asprintf("Error writing bytes %02X - %s", abyClose[0], std::strerror(errno)));
        }
        // The close command must reach the keyer: output is drained, not purged (purging
        // it would throw the command away); only unread input is dropped.
        ::tcdrain(m_hPort);
        int nLines = TIOCM_DTR | TIOCM_RTS;
        ::ioctl(m_hPort, TIOCMBIC, &nLines);
        ::tcflush(m_hPort, TCIFLUSH);
        ::close(m_hPort);
    }
    m_bConnected = 0;
    m_hPort = -1;
    m_nKeyerType = 0;
    m_strPort.clear();
}
