#include "rig/shell/EmulComPort.h"

#include "platform/DebugOutput.h"
#include "platform/ThreadSanitizerHandOver.h"
#include "rig/cat/RigOptions.h"
#include "rig/connect/EmulatedPortFolder.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QFile>
#include <QLocale>
#include <QMetaObject>

#include <cerrno>
#include <chrono>
#include <semaphore>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace {

QString ErrnoText(int nErrno)
{
    return QString::fromLocal8Bit(std::strerror(nErrno));
}

speed_t SpeedConstant(int nBaud)
{
    switch (nBaud) {
    case 110: return B110;
    case 300: return B300;
    case 600: return B600;
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 115200: return B115200;
    case 230400: return B230400;
    case 460800: return B460800;
    case 921600: return B921600;
    default: return B57600;
    }
}

}  // namespace

// ---- the reader thread -------------------------------------------------------------------

CEmulComPortThread::CEmulComPortThread(CEmulComPorts& owner, uint32_t nPort, uint32_t nMode)
    : m_owner(owner), m_nPort(nPort), m_nMode(nMode)
{
}

CEmulComPortThread::~CEmulComPortThread()
{
    Stop();
}

QString CEmulComPortThread::LinkPath() const
{
    std::lock_guard<std::mutex> lock(m_lockPaths);
    return m_strLink;
}

QString CEmulComPortThread::DevicePath() const
{
    std::lock_guard<std::mutex> lock(m_lockPaths);
    return m_strDevice;
}

void CEmulComPortThread::Start()
{
    if (m_thread.joinable())
        return;
    m_bStop = false;
    // Settings are read here, on the owner's thread.
    m_strSpeed = ReadRigOptionString(QStringLiteral("VirtualSerialPort::Speed"), QStringLiteral("57600"));
    if (::pipe2(m_fdWake, O_CLOEXEC | O_NONBLOCK) != 0) {
        m_fdWake[0] = m_fdWake[1] = -1;
        PostStatus(QStringLiteral("Error opening COM%1 - %2").arg(m_nPort).arg(ErrnoText(errno)));
        return;
    }
    m_thread = std::thread([this] {
        if (Open())
            Run();
        Close();
    });
}

void CEmulComPortThread::Stop()
{
    if (!m_thread.joinable())
        return;
    m_bStop = true;
    if (m_fdWake[1] >= 0) {
        const char ch = 1;
        [[maybe_unused]] const ssize_t n = ::write(m_fdWake[1], &ch, 1);
    }
    m_thread.join();
    for (int& fd : m_fdWake) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

bool CEmulComPortThread::Open()
{
    PostStatus(QStringLiteral("Connecting"));
    const QString strFolder = EmulatedPortFolder();
    const QString strLink = strFolder + QStringLiteral("/COM%1").arg(m_nPort);
    if (strFolder.isEmpty()) {
        PostStatus(QStringLiteral("Error opening %1 - %2").arg(strLink, ErrnoText(EACCES)));
        return false;
    }
    // The port name belongs to one program at a time.
    m_fdLock = ::open(QFile::encodeName(strLink + QStringLiteral(".lock")).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (m_fdLock < 0 || ::flock(m_fdLock, LOCK_EX | LOCK_NB) != 0) {
        PostStatus(QStringLiteral("Error opening %1 - %2").arg(strLink, ErrnoText(m_fdLock < 0 ? errno : EBUSY)));
        return false;
    }
    termios tio{};
    ::cfmakeraw(&tio);
    tio.c_cflag |= CLOCAL | CREAD;
    ::cfsetspeed(&tio, SpeedConstant(m_strSpeed.toInt()));
    char szName[256] = {};
    if (::openpty(&m_fdMaster, &m_fdSlave, szName, &tio, nullptr) != 0) {
        PostStatus(QStringLiteral("Error opening %1 - %2").arg(strLink, ErrnoText(errno)));
        return false;
    }
    ::fcntl(m_fdMaster, F_SETFD, FD_CLOEXEC);
    ::fcntl(m_fdSlave, F_SETFD, FD_CLOEXEC);
    ::fcntl(m_fdMaster, F_SETFL, ::fcntl(m_fdMaster, F_GETFL) | O_NONBLOCK);
    // This user alone may open the port.
    ::fchmod(m_fdSlave, 0600);
    ::unlink(QFile::encodeName(strLink).constData());
    if (::symlink(szName, QFile::encodeName(strLink).constData()) != 0) {
        PostStatus(QStringLiteral("Error opening %1 - %2").arg(strLink, ErrnoText(errno)));
        return false;
    }
    {
        std::lock_guard<std::mutex> lock(m_lockPaths);
        m_strLink = strLink;
        m_strDevice = QString::fromLocal8Bit(szName);
    }
    PostStatus(QStringLiteral("Connected"));
    return true;
}

void CEmulComPortThread::Close()
{
    const bool bWasOpen = m_fdMaster >= 0;
    QString strLink;
    {
        std::lock_guard<std::mutex> lock(m_lockPaths);
        strLink = m_strLink;
        m_strLink.clear();
        m_strDevice.clear();
    }
    if (!strLink.isEmpty())
        ::unlink(QFile::encodeName(strLink).constData());
    for (int* pfd : {&m_fdMaster, &m_fdSlave, &m_fdLock}) {
        if (*pfd >= 0)
            ::close(*pfd);
        *pfd = -1;
    }
    m_abyPending.clear();
    if (bWasOpen)
        PostStatus(QStringLiteral("Closed"));
}

QByteArray CEmulComPortThread::ReadMessage()
{
    QByteArray abyMessage;
    auto fnTake = [&]() {
        // Moves pending bytes into the message up to ";" or the size limit; true when the
        // message is complete.
        while (!m_abyPending.isEmpty() && abyMessage.size() < EmulatedCatRecord::kTextSize) {
            const char ch = m_abyPending.at(0);
            m_abyPending.remove(0, 1);
            abyMessage.append(ch);
            if (ch == ';')
                return true;
        }
        return abyMessage.size() >= EmulatedCatRecord::kTextSize;
    };
    if (fnTake())
        return abyMessage;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_owner.ReadTimeoutMs());
    while (!m_bStop) {
        const auto nLeft = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (nLeft <= 0)
            return abyMessage;  // the line went quiet
        pollfd afd[2] = {{m_fdMaster, POLLIN, 0}, {m_fdWake[0], POLLIN, 0}};
        const int nReady = ::poll(afd, 2, static_cast<int>(nLeft));
        if (nReady < 0 && errno != EINTR)
            return abyMessage;
        if (afd[1].revents != 0)
            return {};
        if (nReady <= 0 || (afd[0].revents & POLLIN) == 0) {
            if ((afd[0].revents & (POLLHUP | POLLERR)) != 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            continue;
        }
        char ab[256];
        const ssize_t n = ::read(m_fdMaster, ab, sizeof(ab));
        if (n <= 0)
            continue;
        m_abyPending.append(ab, static_cast<qsizetype>(n));
        if (fnTake())
            return abyMessage;
        // Each byte restarts the quiet time.
        deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_owner.ReadTimeoutMs());
    }
    return {};
}

void CEmulComPortThread::WriteAll(const QByteArray& abyData)
{
    qsizetype nDone = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(1000 + 1000 * abyData.size());
    while (nDone < abyData.size() && !m_bStop && std::chrono::steady_clock::now() < deadline) {
        const ssize_t n = ::write(m_fdMaster, abyData.constData() + nDone, static_cast<size_t>(abyData.size() - nDone));
        if (n > 0) {
            nDone += n;
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            break;
        pollfd afd[2] = {{m_fdMaster, POLLOUT, 0}, {m_fdWake[0], POLLIN, 0}};
        ::poll(afd, 2, 100);
    }
    m_nWrites += static_cast<uint32_t>(nDone);
}

void CEmulComPortThread::Run()
{
    while (!m_bStop) {
        const QByteArray abyMessage = ReadMessage();
        if (m_bStop)
            break;
        if (abyMessage.isEmpty())
            continue;
        if (abyMessage.endsWith(';')) {
            m_nReads += static_cast<uint32_t>(abyMessage.size());
            PostStatus(QStringLiteral("Connected"));
        }
        EmulatedCatRecord record;
        record.abyText = abyMessage;
        record.nLength = static_cast<uint32_t>(abyMessage.size());
        record.nMode = m_nMode;
        if (!m_owner.Exchange(record, m_bStop))
            break;
        if (record.nLength != 0) {
            WriteAll(record.abyText.left(static_cast<qsizetype>(record.nLength)));
            PostStatus(QStringLiteral("Connected"));
        }
    }
}

void CEmulComPortThread::PostStatus(const QString& strText)
{
    SerialPortStatusRecord status;
    // The time is taken here and shown in local time by the user-interface thread.
    const QDateTime timeUtc = QDateTime::currentDateTimeUtc();
    status.strStatus = QStringLiteral(" [COM%1] %2").arg(m_nPort).arg(strText);
    status.nReads = m_nReads;
    status.nWrites = m_nWrites;
    m_owner.PostStatus(timeUtc, status);
}

// ---- the set of ports --------------------------------------------------------------------

CEmulComPorts::CEmulComPorts(Handler fnHandler, QObject* pParent) : QObject(pParent), m_fnHandler(std::move(fnHandler))
{
    qRegisterMetaType<SerialPortStatusRecord>("SerialPortStatusRecord");
}

CEmulComPorts::~CEmulComPorts()
{
    DeleteAll();
}

uint32_t CEmulComPorts::PortNumber(const QString& strPort)
{
    if (!strPort.startsWith(QLatin1String("COM"), Qt::CaseInsensitive))
        return 0;
    bool bOk = false;
    const uint32_t n = strPort.mid(3).toUInt(&bOk);
    return bOk ? n : 0;
}

void CEmulComPorts::StartFromSettings()
{
    const int nReconnect = ReadRigOptionInt(QStringLiteral("VirtualSerialPort::Reconnect"), 0);
    const uint32_t nPort = PortNumber(ReadRigOptionString(QStringLiteral("VirtualSerialPort::Port")));
    const int nMode = ReadRigOptionInt(QStringLiteral("VirtualSerialPort::Protocol"), 0);
    if (nReconnect == 1 && nPort != 0) {
        AddPort(nPort, static_cast<uint32_t>(nMode));
        StartAll();
    }
}

void CEmulComPorts::AddPort(uint32_t nPort, uint32_t nMode)
{
    m_ports.push_back(std::make_unique<CEmulComPort>(*this, nPort, nMode));
}

void CEmulComPorts::StartAll()
{
    for (auto& pPort : m_ports)
        pPort->m_thread.Start();
}

void CEmulComPorts::StopAll()
{
    for (auto& pPort : m_ports)
        pPort->m_thread.Stop();
}

void CEmulComPorts::DeleteAll()
{
    StopAll();
    m_ports.clear();
}

void CEmulComPorts::ApplySettings(bool bEnable, bool bReconnect, const QString& strPort, const QString& strSpeed, int nMode,
                                  const QString& strAddress)
{
    WriteRigOptionInt(QStringLiteral("VirtualSerialPort::Enable"), bEnable ? 1 : 0);
    WriteRigOptionInt(QStringLiteral("VirtualSerialPort::Reconnect"), bReconnect ? 1 : 0);
    WriteRigOptionString(QStringLiteral("VirtualSerialPort::Port"), strPort);
    WriteRigOptionString(QStringLiteral("VirtualSerialPort::Speed"), strSpeed);
    WriteRigOptionInt(QStringLiteral("VirtualSerialPort::Protocol"), nMode);
    WriteRigOptionString(QStringLiteral("VirtualSerialPort::ADDRESS"), strAddress);
    DeleteAll();
    const uint32_t nPort = PortNumber(strPort);
    if (bEnable && nPort != 0) {
        AddPort(nPort, static_cast<uint32_t>(nMode));
        StartAll();
    }
}

namespace {

// Work that a port's thread hands to the user-interface thread.
class CPortWorkEvent : public QEvent {
public:
    explicit CPortWorkEvent(std::function<void()> fnWork) : QEvent(EventType()), m_fnWork(std::move(fnWork)) {}
    static QEvent::Type EventType()
    {
        static const auto eType = static_cast<QEvent::Type>(QEvent::registerEventType());
        return eType;
    }
    std::function<void()> m_fnWork;
};

}  // namespace

void CEmulComPorts::PostWork(std::function<void()> fnWork)
{
    auto* pEvent = new CPortWorkEvent(std::move(fnWork));
    platform::HandOverRelease(pEvent);
    QCoreApplication::postEvent(this, pEvent);
}

bool CEmulComPorts::event(QEvent* pEvent)
{
    platform::HandOverAcquire(pEvent);
    if (pEvent->type() != CPortWorkEvent::EventType())
        return QObject::event(pEvent);
    // The work (and what it holds) ends here, not when the event loop deletes the event.
    const std::function<void()> fnWork = std::move(static_cast<CPortWorkEvent*>(pEvent)->m_fnWork);
    fnWork();
    return true;
}

namespace {

struct SExchange {
    std::mutex mutex;
    std::binary_semaphore done{0};
    EmulatedCatRecord record;
};

}  // namespace

bool CEmulComPorts::Exchange(EmulatedCatRecord& record, const std::atomic<bool>& bStop)
{
    auto pExchange = std::make_shared<SExchange>();
    pExchange->record = record;
    PostWork([this, pExchange] {
        EmulatedCatRecord work;
        {
            std::lock_guard<std::mutex> lock(pExchange->mutex);
            work = pExchange->record;
        }
        if (m_fnHandler)
            m_fnHandler(work);
        {
            std::lock_guard<std::mutex> lock(pExchange->mutex);
            pExchange->record = work;
        }
        platform::HandOverRelease(pExchange.get());
        pExchange->done.release();
    });
    while (!pExchange->done.try_acquire_for(std::chrono::milliseconds(50))) {
        if (bStop)
            return false;  // the user-interface thread is stopping the port
    }
    platform::HandOverAcquire(pExchange.get());
    std::lock_guard<std::mutex> lock(pExchange->mutex);
    record = pExchange->record;
    return true;
}

void CEmulComPorts::PostStatus(const QDateTime& timeUtc, const SerialPortStatusRecord& statusRest)
{
    PostWork([this, timeUtc, statusRest] {
        SerialPortStatusRecord status = statusRest;
        status.strStatus.prepend(QLocale::c().toString(timeUtc.toLocalTime(), QStringLiteral("dd MMMM yyyy HH:mm:ss")));
        m_lastStatus = status;
        emit statusChanged(status);
    });
}
