#include "rig/cat/PortTransport.h"

#include "platform/DebugOutput.h"
#include "platform/LastError.h"
#include "rig/cat/RigMessages.h"
#include "station/core/RegisteredMessage.h"
#include "station/core/SocketErrorText.h"
#include "station/core/Win32Error.h"

#include <QElapsedTimer>
#include <algorithm>
#include <QFile>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// How long a read on the plain socket waits for the first byte, and between bytes, when no
// port time-outs apply to it.
constexpr int kSocketReadTimeoutMs = 1000;
// Send and receive time-outs of the plain socket.
constexpr int kSocketIoTimeoutMs = 10000;

speed_t SpeedOf(uint32_t nBaud)
{
    switch (nBaud) {
    case 300: return B300;
    case 600: return B600;
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    case 230400: return B230400;
    case 460800: return B460800;
    case 921600: return B921600;
    default: return 0;
    }
}

// A pseudo-terminal has no modem lines; those requests fail with these errors and are
// taken as done.
bool IsNoModemLines(int nErrno)
{
    return nErrno == ENOTTY || nErrno == EINVAL || nErrno == ENOTSUP;
}

bool IsPortGone(int nErrno)
{
    return nErrno == EIO || nErrno == ENXIO || nErrno == ENODEV || nErrno == EBADF;
}

// How often a wait for the radio looks at the closing flag.
constexpr int kClosingCheckMs = 20;

int PollFor(int fd, short nEvents, int nTimeoutMs, short& nRevents)
{
    pollfd pfd{fd, nEvents, 0};
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        const int nLeft = nTimeoutMs < 0 ? -1 : std::max<int>(0, nTimeoutMs - static_cast<int>(timer.elapsed()));
        const int n = ::poll(&pfd, 1, nLeft);
        if (n < 0 && errno == EINTR)
            continue;
        nRevents = pfd.revents;
        return n;
    }
}

// As PollFor, but gives up (0, nothing ready) soon after the closing flag goes up.
int PollUnlessClosing(int fd, short nEvents, int nTimeoutMs, short& nRevents, const std::atomic<bool>& bClosing)
{
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        const qint64 nLeft = nTimeoutMs < 0 ? kClosingCheckMs : nTimeoutMs - timer.elapsed();
        const int nSlice = static_cast<int>(std::clamp<qint64>(nLeft, 0, kClosingCheckMs));
        const int nReady = PollFor(fd, nEvents, nSlice, nRevents);
        if (nReady != 0 || bClosing || (nTimeoutMs >= 0 && nLeft <= kClosingCheckMs))
            return nReady;
    }
}

// The Windows Sockets message for a socket failure.
QString SocketSystemText(int nErrno)
{
    int nCode = 0;
    switch (nErrno) {
    case ECONNREFUSED: nCode = 10061; break;
    case ETIMEDOUT: nCode = 10060; break;
    case ENETUNREACH: nCode = 10051; break;
    case EHOSTUNREACH: nCode = 10065; break;
    case ECONNRESET: nCode = 10054; break;
    case ECONNABORTED: nCode = 10053; break;
    case EADDRNOTAVAIL: nCode = 10049; break;
    case EMFILE: nCode = 10024; break;
    case EAFNOSUPPORT: nCode = 10047; break;
    default: return SystemErrorText(nErrno);
    }
    return SocketErrorText(nCode).m_strText;
}

}  // namespace

QString SystemErrorText(int nErrno)
{
    // The Windows system text of the nearest Windows error, as the messages have always shown it.
    return CWin32Error(platform::WinErrorFromErrno(nErrno)).m_strText;
}

namespace {

// Numbers handed to port names that carry none of their own (device paths), in the order
// first seen. They start above any serial port number so the two never meet.
constexpr int kFirstPathPortNumber = 0x1000;
std::mutex g_lockPathNumbers;
QStringList g_lstNumberedPaths;

}  // namespace

int PortNumberOf(const QString& strPortName)
{
    bool bOk = false;
    const int n = strPortName.mid(3).toInt(&bOk);
    if (bOk && n > 0)
        return n;
    if (strPortName.isEmpty())
        return 0;
    std::lock_guard<std::mutex> guard(g_lockPathNumbers);
    qsizetype nAt = g_lstNumberedPaths.indexOf(strPortName);
    if (nAt < 0) {
        g_lstNumberedPaths.append(strPortName);
        nAt = g_lstNumberedPaths.size() - 1;
    }
    return static_cast<int>(std::min<qsizetype>(kFirstPathPortNumber + nAt, 0xFFFF));
}

QString PortNameOfNumber(int nPortNumber)
{
    if (nPortNumber <= 0)
        return QString();
    if (nPortNumber < kFirstPathPortNumber)
        return QString("COM%1").arg(nPortNumber);
    std::lock_guard<std::mutex> guard(g_lockPathNumbers);
    return g_lstNumberedPaths.value(nPortNumber - kFirstPathPortNumber);
}

CPortTransport::CPortTransport() = default;

CPortTransport::~CPortTransport()
{
    CloseSocket();
    std::lock_guard<std::mutex> guard(m_lockPorts);
    for (auto it = m_mapPorts.cbegin(); it != m_mapPorts.cend(); ++it)
        ::close(static_cast<int>(it.key()));
    m_mapPorts.clear();
}

PortHandle CPortTransport::OpenPort(const QString& strPath, uint32_t /*nAttributes*/, int nPortKind, QString& strMessage)
{
    strMessage.clear();
    if (m_bUseSocket)
        return kInvalidPortHandle;
    if (m_bUseRemote)
        return RemoteOpenPort(strPath, nPortKind, strMessage);

    const QByteArray abyPath = QFile::encodeName(strPath);
    const int fd = ::open(abyPath.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // A serial port that another program holds reports "access denied".
        const int nErr = errno == EBUSY ? EACCES : errno;
        platform::SetLastErrorCode(platform::WinErrorFromErrno(nErr));
        strMessage = SystemErrorText(nErr);
        return kInvalidPortHandle;
    }
    if (::isatty(fd) != 1) {
        ::close(fd);
        platform::SetLastErrorCode(platform::WinErrorFromErrno(ENOTTY));
        strMessage = SystemErrorText(ENOTTY);
        return kInvalidPortHandle;
    }
    // Not shared: a second opener gets "busy" (root may still open it).
    if (::ioctl(fd, TIOCEXCL) != 0 && !IsNoModemLines(errno)) {
        const int nErr = errno == EBUSY ? EACCES : errno;
        ::close(fd);
        strMessage = SystemErrorText(nErr);
        return kInvalidPortHandle;
    }
    termios tio{};
    if (::tcgetattr(fd, &tio) == 0) {
        ::cfmakeraw(&tio);
        tio.c_cflag |= CLOCAL | CREAD;
        tio.c_cc[VMIN] = 0;
        tio.c_cc[VTIME] = 0;
        ::tcsetattr(fd, TCSANOW, &tio);
    }
    {
        std::lock_guard<std::mutex> guard(m_lockPorts);
        LocalPort port;
        port.strPath = strPath;
        m_mapPorts.insert(fd, port);
    }
    if (fd == m_hLocalPending)
        m_abyLocalPending.clear();
    m_bPortLost = false;
    return fd;
}

bool CPortTransport::ClosePort(PortHandle hPort, const QString& strPortName, int nPortKind)
{
    if (m_bUseSocket)
        return true;
    if (m_bUseRemote)
        return RemoteClosePort(hPort, strPortName, nPortKind);
    {
        std::lock_guard<std::mutex> guard(m_lockPorts);
        if (!m_mapPorts.remove(hPort))
            return false;
    }
    if (hPort == m_hLocalPending) {
        m_abyLocalPending.clear();
        m_hLocalPending = kInvalidPortHandle;
    }
    ::ioctl(static_cast<int>(hPort), TIOCNXCL);
    return ::close(static_cast<int>(hPort)) == 0;
}

bool CPortTransport::LocalSetLines(PortHandle hPort, int nLineBits, bool bOn)
{
    int nBits = nLineBits;
    if (::ioctl(static_cast<int>(hPort), bOn ? TIOCMBIS : TIOCMBIC, &nBits) == 0)
        return true;
    return IsNoModemLines(errno);
}

bool CPortTransport::IoControl(PortHandle hPort, uint32_t nCode, const void* pIn, uint32_t nInLength, void* pOut,
                               uint32_t nOutSize, uint32_t& nReturned)
{
    nReturned = 0;
    if (m_bUseSocket)
        return true;
    if (m_bUseRemote)
        return RemoteIoControl(hPort, nCode, pIn, nInLength, nReturned);
    if (hPort == kInvalidPortHandle)
        return false;
    switch (nCode) {
    case remote::ioctl::kSetQueueSize:
        return true;  // the kernel sizes its own queues
    case remote::ioctl::kSetDtr: return LocalSetLines(hPort, TIOCM_DTR, true);
    case remote::ioctl::kClrDtr: return LocalSetLines(hPort, TIOCM_DTR, false);
    case remote::ioctl::kSetRts: return LocalSetLines(hPort, TIOCM_RTS, true);
    case remote::ioctl::kClrRts: return LocalSetLines(hPort, TIOCM_RTS, false);
    case remote::ioctl::kGetCommStatus: {
        PortCommStatus status;
        int nIn = 0;
        int nOut = 0;
        if (::ioctl(static_cast<int>(hPort), FIONREAD, &nIn) != 0)
            return false;
        if (::ioctl(static_cast<int>(hPort), TIOCOUTQ, &nOut) != 0)
            nOut = 0;
        status.nInQueue = static_cast<uint32_t>(nIn) +
                          (hPort == m_hLocalPending ? static_cast<uint32_t>(m_abyLocalPending.size()) : 0u);
        status.nOutQueue = static_cast<uint32_t>(nOut);
        if (pOut && nOutSize >= sizeof(status)) {
            std::memcpy(pOut, &status, sizeof(status));
            nReturned = sizeof(status);
        }
        return true;
    }
    default:
        errno = EINVAL;
        return false;
    }
}

bool CPortTransport::SetEventMask(PortHandle hPort, uint32_t nMask)
{
    if (m_bUseSocket)
        return true;
    if (m_bUseRemote)
        return RemoteSetEventMask(hPort, nMask);
    std::lock_guard<std::mutex> guard(m_lockPorts);
    auto it = m_mapPorts.find(hPort);
    if (it == m_mapPorts.end())
        return false;
    it->nEventMask = nMask;  // kept for the port's owner; reads here do not wait on events
    return true;
}

bool CPortTransport::Purge(PortHandle hPort, uint32_t nFlags)
{
    if (m_bUseSocket) {
        if (nFlags & (remote::purge::kRxClear | remote::purge::kRxAbort))
            m_abySocketPending.clear();
        return true;
    }
    if (m_bUseRemote)
        return RemotePurge(hPort, nFlags);
    if (hPort == kInvalidPortHandle)
        return false;
    const bool bRx = nFlags & (remote::purge::kRxClear | remote::purge::kRxAbort);
    const bool bTx = nFlags & (remote::purge::kTxClear | remote::purge::kTxAbort);
    if (bRx && hPort == m_hLocalPending)
        m_abyLocalPending.clear();
    if (!bRx && !bTx)
        return true;
    return ::tcflush(static_cast<int>(hPort), bRx && bTx ? TCIOFLUSH : (bRx ? TCIFLUSH : TCOFLUSH)) == 0;
}

bool CPortTransport::SetState(PortHandle hPort, const SerialDcb& dcb)
{
    if (m_bUseSocket)
        return true;
    if (m_bUseRemote)
        return RemoteSetState(hPort, dcb);
    if (hPort == kInvalidPortHandle) {
        errno = EBADF;
        return false;
    }
    const int fd = static_cast<int>(hPort);
    termios tio{};
    if (::tcgetattr(fd, &tio) != 0)
        return false;
    const speed_t nSpeed = SpeedOf(dcb.BaudRate);
    if (nSpeed == 0) {
        errno = EINVAL;
        return false;
    }
    ::cfmakeraw(&tio);
    ::cfsetispeed(&tio, nSpeed);
    ::cfsetospeed(&tio, nSpeed);
    tio.c_cflag |= CLOCAL | CREAD;
    tio.c_cflag &= ~static_cast<tcflag_t>(CSIZE);
    switch (dcb.ByteSize) {
    case 5: tio.c_cflag |= CS5; break;
    case 6: tio.c_cflag |= CS6; break;
    case 7: tio.c_cflag |= CS7; break;
    default: tio.c_cflag |= CS8; break;
    }
    tio.c_cflag &= ~static_cast<tcflag_t>(PARENB | PARODD | CMSPAR);
    switch (dcb.Parity) {
    case SerialDcb::OddParity: tio.c_cflag |= PARENB | PARODD; break;
    case SerialDcb::EvenParity: tio.c_cflag |= PARENB; break;
    case SerialDcb::MarkParity: tio.c_cflag |= PARENB | PARODD | CMSPAR; break;
    case SerialDcb::SpaceParity: tio.c_cflag |= PARENB | CMSPAR; break;
    default: break;
    }
    if (dcb.StopBits == SerialDcb::TwoStopBits || dcb.StopBits == SerialDcb::One5StopBits)
        tio.c_cflag |= CSTOPB;
    else
        tio.c_cflag &= ~static_cast<tcflag_t>(CSTOPB);
    // Hardware flow control: output waits for CTS; RTS handshake drives RTS from the queue.
    if (dcb.fOutxCtsFlow || dcb.fRtsControl == SerialDcb::RtsControlHandshake)
        tio.c_cflag |= CRTSCTS;
    else
        tio.c_cflag &= ~static_cast<tcflag_t>(CRTSCTS);
    tio.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
    if (dcb.fOutX)
        tio.c_iflag |= IXON;
    if (dcb.fInX)
        tio.c_iflag |= IXOFF;
    if (dcb.XonChar)
        tio.c_cc[VSTART] = static_cast<cc_t>(dcb.XonChar);
    if (dcb.XoffChar)
        tio.c_cc[VSTOP] = static_cast<cc_t>(dcb.XoffChar);
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    if (::tcsetattr(fd, TCSANOW, &tio) != 0)
        return false;
    // DTR and RTS follow their control settings (handshake modes count as raised).
    if (!LocalSetLines(hPort, TIOCM_DTR, dcb.fDtrControl != SerialDcb::DtrControlDisable))
        return false;
    if (dcb.fRtsControl != SerialDcb::RtsControlHandshake &&
        !LocalSetLines(hPort, TIOCM_RTS, dcb.fRtsControl != SerialDcb::RtsControlDisable))
        return false;
    return true;
}

bool CPortTransport::SetTimeouts(PortHandle hPort, const SerialTimeouts& timeouts)
{
    if (m_bUseSocket)
        return true;
    if (m_bUseRemote)
        return RemoteSetTimeouts(hPort, timeouts);
    std::lock_guard<std::mutex> guard(m_lockPorts);
    auto it = m_mapPorts.find(hPort);
    if (it == m_mapPorts.end()) {
        errno = EBADF;
        return false;
    }
    it->timeouts = timeouts;
    return true;
}

void CPortTransport::Escape(PortHandle hPort, uint32_t nFunction)
{
    if (m_bUseSocket)
        return;
    if (m_bUseRemote) {
        RemoteEscape(hPort, nFunction);
        return;
    }
    if (hPort == kInvalidPortHandle)
        return;
    switch (nFunction) {
    case remote::escape::kSetRts: LocalSetLines(hPort, TIOCM_RTS, true); break;
    case remote::escape::kClrRts: LocalSetLines(hPort, TIOCM_RTS, false); break;
    case remote::escape::kSetDtr: LocalSetLines(hPort, TIOCM_DTR, true); break;
    case remote::escape::kClrDtr: LocalSetLines(hPort, TIOCM_DTR, false); break;
    case remote::escape::kSetBreak: ::ioctl(static_cast<int>(hPort), TIOCSBRK); break;
    case remote::escape::kClrBreak: ::ioctl(static_cast<int>(hPort), TIOCCBRK); break;
    case remote::escape::kSetXoff: ::tcflow(static_cast<int>(hPort), TCOOFF); break;
    case remote::escape::kSetXon: ::tcflow(static_cast<int>(hPort), TCOON); break;
    default: break;
    }
}

SerialTimeouts CPortTransport::TimeoutsOf(PortHandle hPort)
{
    std::lock_guard<std::mutex> guard(m_lockPorts);
    return m_mapPorts.value(hPort).timeouts;
}

void CPortTransport::ReportPortLost(const QString& strWhere, int nErrno)
{
    if (m_bPortLost.exchange(true))
        return;
    if (m_bUseSocket)
        platform::OutputDebugText(QString("Socket link lost (%1) - %2").arg(strWhere, SocketSystemText(nErrno)));
    else
        platform::OutputDebugText(QString("Port %1 lost (%2) - %3").arg(m_strPortName, strWhere, SystemErrorText(nErrno)));
    if (QObject* pMainFrame = GetMainFrameWindow())
        PostRegisteredMessage(pMainFrame, RigMessages::CommsTimeout(),
                              (static_cast<uintptr_t>(PortNumberOf(m_strPortName)) << 16) + 1, 1);
}

bool CPortTransport::LocalRead(PortHandle hPort, char* pBuffer, int nSize, int& nCount)
{
    nCount = 0;
    if (hPort == kInvalidPortHandle || m_bPortLost) {
        errno = m_bPortLost ? EIO : EBADF;
        return false;
    }
    // Bytes an earlier block read kept come first.
    nCount = TakeLocalPending(hPort, pBuffer, nSize, -1);
    if (nCount == nSize)
        return true;
    const int fd = static_cast<int>(hPort);
    const SerialTimeouts t = TimeoutsOf(hPort);
    const bool bReturnAtOnce =
        t.ReadIntervalTimeout == 0xFFFFFFFFu && t.ReadTotalTimeoutMultiplier == 0 && t.ReadTotalTimeoutConstant == 0;
    const bool bTotal = t.ReadTotalTimeoutMultiplier != 0 || t.ReadTotalTimeoutConstant != 0;
    const qint64 nTotalMs =
        static_cast<qint64>(t.ReadTotalTimeoutMultiplier) * nSize + static_cast<qint64>(t.ReadTotalTimeoutConstant);
    QElapsedTimer timer;
    timer.start();
    while (nCount < nSize) {
        if (m_bClosing)
            break;
        int nWaitMs = -1;
        if (bReturnAtOnce) {
            nWaitMs = 0;
        } else {
            if (bTotal)
                nWaitMs = static_cast<int>(std::max<qint64>(0, nTotalMs - timer.elapsed()));
            if (nCount > 0 && t.ReadIntervalTimeout != 0 && t.ReadIntervalTimeout != 0xFFFFFFFFu) {
                const int nInterval = static_cast<int>(t.ReadIntervalTimeout);
                nWaitMs = nWaitMs < 0 ? nInterval : std::min(nWaitMs, nInterval);
            }
            if (nWaitMs < 0)
                nWaitMs = 60000;  // no time-out set: wake up now and then to see the closing flag
        }
        short nRevents = 0;
        const int nReady = PollUnlessClosing(fd, POLLIN, nWaitMs, nRevents, m_bClosing);
        if (nReady < 0) {
            const int nErr = errno;
            if (IsPortGone(nErr))
                ReportPortLost("read", nErr);
            return false;
        }
        if (nReady == 0) {
            if (bTotal || bReturnAtOnce || (nCount > 0 && t.ReadIntervalTimeout != 0))
                break;
            continue;
        }
        if (!(nRevents & POLLIN) && (nRevents & (POLLHUP | POLLERR | POLLNVAL))) {
            ReportPortLost("read", EIO);
            return false;
        }
        const ssize_t n = ::read(fd, pBuffer + nCount, static_cast<size_t>(nSize - nCount));
        if (n > 0) {
            nCount += static_cast<int>(n);
            continue;
        }
        if (n == 0) {
            ReportPortLost("read", EIO);
            return false;
        }
        if (errno == EAGAIN || errno == EINTR)
            continue;
        const int nErr = errno;
        if (IsPortGone(nErr))
            ReportPortLost("read", nErr);
        return false;
    }
    return true;
}

bool CPortTransport::LocalWrite(PortHandle hPort, const char* pData, int nLength, int& nWritten)
{
    nWritten = 0;
    if (hPort == kInvalidPortHandle || m_bPortLost) {
        errno = m_bPortLost ? EIO : EBADF;
        return false;
    }
    const int fd = static_cast<int>(hPort);
    const SerialTimeouts t = TimeoutsOf(hPort);
    const bool bTotal = t.WriteTotalTimeoutMultiplier != 0 || t.WriteTotalTimeoutConstant != 0;
    const qint64 nTotalMs = static_cast<qint64>(t.WriteTotalTimeoutMultiplier) * nLength +
                            static_cast<qint64>(t.WriteTotalTimeoutConstant);
    QElapsedTimer timer;
    timer.start();
    while (nWritten < nLength) {
        const ssize_t n = ::write(fd, pData + nWritten, static_cast<size_t>(nLength - nWritten));
        if (n > 0) {
            nWritten += static_cast<int>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN) {
            const int nErr = errno;
            if (IsPortGone(nErr))
                ReportPortLost("write", nErr);
            return false;
        }
        const int nWaitMs = bTotal ? static_cast<int>(nTotalMs - timer.elapsed()) : 60000;
        if (nWaitMs <= 0)
            break;  // write time-out: the count tells how much went out
        short nRevents = 0;
        const int nReady = PollFor(fd, POLLOUT, nWaitMs, nRevents);
        if (nReady < 0 || (nReady > 0 && (nRevents & (POLLERR | POLLNVAL)))) {
            ReportPortLost("write", EIO);
            return false;
        }
        if (nReady == 0 && bTotal)
            break;
    }
    return true;
}

bool CPortTransport::Read(PortHandle hPort, char* pBuffer, int nSize, int& nCount)
{
    nCount = 0;
    if (m_bClosing)
        return false;
    if (m_bUseSocket)
        return SocketRead(pBuffer, nSize, nCount, -1);
    if (m_bUseRemote)
        return RemoteRead(hPort, pBuffer, nSize, nCount);
    return LocalRead(hPort, pBuffer, nSize, nCount);
}

bool CPortTransport::ReadUntil(PortHandle hPort, char* pBuffer, int nSize, int& nCount, char chTerminator,
                               int nWaitLimitMs)
{
    nCount = 0;
    if (m_bClosing)
        return false;
    if (m_bUseSocket)
        return SocketRead(pBuffer, nSize, nCount, static_cast<unsigned char>(chTerminator)) && nCount > 0;
    if (m_bUseRemote)
        return RemoteReadUntil(hPort, pBuffer, nSize, nCount, chTerminator);

    bool bStalled = false;
    LocalReadUntil(hPort, pBuffer, nSize, nCount, chTerminator, nWaitLimitMs, bStalled);
    // The main frame counts the port's time-outs: a read that brought bytes clears the count
    // (lParam 0), one whose wait ran out adds to it (lParam 1).
    if (QObject* pMainFrame = GetMainFrameWindow()) {
        const uintptr_t wParam = (static_cast<uintptr_t>(PortNumberOf(m_strPortName)) << 16) + 1;
        if (nCount > 0)
            PostRegisteredMessage(pMainFrame, RigMessages::CommsTimeout(), wParam, 0);
        if (bStalled)
            PostRegisteredMessage(pMainFrame, RigMessages::CommsTimeout(), wParam, 1);
    }
    return nCount > 0;
}

int CPortTransport::TakeLocalPending(PortHandle hPort, char* pBuffer, int nSize, int nTerminator)
{
    if (hPort != m_hLocalPending || m_abyLocalPending.isEmpty() || nSize <= 0)
        return 0;
    qsizetype nTake = std::min<qsizetype>(nSize, m_abyLocalPending.size());
    if (nTerminator >= 0) {
        const qsizetype nAt = m_abyLocalPending.indexOf(static_cast<char>(nTerminator));
        if (nAt >= 0 && nAt < nTake)
            nTake = nAt + 1;
    }
    std::memcpy(pBuffer, m_abyLocalPending.constData(), static_cast<size_t>(nTake));
    m_abyLocalPending.remove(0, nTake);
    return static_cast<int>(nTake);
}

bool CPortTransport::FillLocalPending(PortHandle hPort)
{
    if (hPort != m_hLocalPending) {
        m_abyLocalPending.clear();
        m_hLocalPending = hPort;
    }
    for (;;) {
        char abyChunk[4096];
        const ssize_t n = ::read(static_cast<int>(hPort), abyChunk, sizeof(abyChunk));
        if (n > 0) {
            m_abyLocalPending.append(abyChunk, n);
            return true;
        }
        if (n == 0) {
            ReportPortLost("read", EIO);
            return false;
        }
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN)
            return true;
        const int nErr = errno;
        if (IsPortGone(nErr))
            ReportPortLost("read", nErr);
        return false;
    }
}

bool CPortTransport::LocalReadUntil(PortHandle hPort, char* pBuffer, int nSize, int& nCount, char chTerminator,
                                    int nWaitLimitMs, bool& bStalled)
{
    nCount = 0;
    bStalled = false;
    if (hPort == kInvalidPortHandle || m_bPortLost) {
        errno = m_bPortLost ? EIO : EBADF;
        bStalled = true;
        return false;
    }
    const int fd = static_cast<int>(hPort);
    // Each byte is awaited as long as a read of one byte would wait.
    const SerialTimeouts t = TimeoutsOf(hPort);
    const bool bReturnAtOnce =
        t.ReadIntervalTimeout == 0xFFFFFFFFu && t.ReadTotalTimeoutMultiplier == 0 && t.ReadTotalTimeoutConstant == 0;
    const bool bTotal = t.ReadTotalTimeoutMultiplier != 0 || t.ReadTotalTimeoutConstant != 0;
    const qint64 nByteWaitMs = bReturnAtOnce ? 0
                               : bTotal      ? static_cast<qint64>(t.ReadTotalTimeoutMultiplier) + t.ReadTotalTimeoutConstant
                                             : -1;
    QElapsedTimer timerCall;
    timerCall.start();
    const unsigned char chEnd = static_cast<unsigned char>(chTerminator);
    while (nCount < nSize) {
        const int nTaken = TakeLocalPending(hPort, pBuffer + nCount, nSize - nCount, chEnd);
        if (nTaken > 0) {
            nCount += nTaken;
            if (static_cast<unsigned char>(pBuffer[nCount - 1]) == chEnd)
                return true;
            continue;
        }
        if (m_bClosing)
            break;
        QElapsedTimer timerByte;
        timerByte.start();
        bool bReadable = false;
        for (;;) {
            qint64 nWaitMs = nByteWaitMs < 0 ? 60000 : std::max<qint64>(0, nByteWaitMs - timerByte.elapsed());
            if (nWaitLimitMs >= 0)
                nWaitMs = std::min<qint64>(nWaitMs, std::max<qint64>(0, nWaitLimitMs - timerCall.elapsed()));
            short nRevents = 0;
            const int nReady = PollUnlessClosing(fd, POLLIN, static_cast<int>(nWaitMs), nRevents, m_bClosing);
            if (nReady < 0) {
                const int nErr = errno;
                if (IsPortGone(nErr))
                    ReportPortLost("read", nErr);
                bStalled = true;
                return nCount > 0;
            }
            if (nReady > 0) {
                if (!(nRevents & POLLIN) && (nRevents & (POLLHUP | POLLERR | POLLNVAL))) {
                    ReportPortLost("read", EIO);
                    bStalled = true;
                    return nCount > 0;
                }
                bReadable = true;
                break;
            }
            // Nothing came: without a time-out of its own the wait goes on (the closing flag
            // is looked at now and then); otherwise this byte's wait is over.
            if (nByteWaitMs >= 0 || m_bClosing || (nWaitLimitMs >= 0 && timerCall.elapsed() >= nWaitLimitMs))
                break;
        }
        if (!bReadable || !FillLocalPending(hPort)) {
            bStalled = true;
            break;
        }
    }
    return nCount > 0;
}

bool CPortTransport::Write(PortHandle hPort, const char* pData, int nLength, int& nWritten)
{
    nWritten = 0;
    if (m_bUseSocket)
        return SocketWrite(pData, nLength, nWritten);
    if (m_bUseRemote)
        return RemoteWrite(hPort, pData, nLength, nWritten);
    if (m_bWriteGuard && hPort != kInvalidPortHandle) {
        // Bytes still waiting from the radio would be taken for the answer to this command.
        for (int i = 0; i < 5; ++i) {
            PortCommStatus status;
            uint32_t nReturned = 0;
            if (!IoControl(hPort, remote::ioctl::kGetCommStatus, nullptr, 0, &status, sizeof(status), nReturned) ||
                status.nInQueue == 0)
                break;
            Purge(hPort, remote::purge::kAll);
            ::usleep(100 * 1000);
        }
    }
    return LocalWrite(hPort, pData, nLength, nWritten);
}

bool CPortTransport::SocketRead(char* pBuffer, int nSize, int& nCount, int nTerminator)
{
    nCount = 0;
    if (m_socket < 0 || m_bPortLost)
        return false;
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        // Hand out what is waiting: up to the terminator when one is asked for.
        if (!m_abySocketPending.isEmpty()) {
            qsizetype nTake = std::min<qsizetype>(nSize - nCount, m_abySocketPending.size());
            if (nTerminator >= 0) {
                const qsizetype nAt = m_abySocketPending.indexOf(static_cast<char>(nTerminator));
                if (nAt >= 0 && nAt < nTake)
                    nTake = nAt + 1;
            }
            std::memcpy(pBuffer + nCount, m_abySocketPending.constData(), static_cast<size_t>(nTake));
            m_abySocketPending.remove(0, nTake);
            nCount += static_cast<int>(nTake);
            if (nCount >= nSize || nTerminator < 0 ||
                static_cast<unsigned char>(pBuffer[nCount - 1]) == static_cast<unsigned char>(nTerminator))
                return true;
        }
        if (m_bClosing)
            return nCount > 0;
        short nRevents = 0;
        const int nReady = PollUnlessClosing(m_socket, POLLIN, kSocketReadTimeoutMs, nRevents, m_bClosing);
        if (nReady <= 0)
            return nCount > 0 || nReady == 0;
        char abyChunk[4096];
        const ssize_t n = ::recv(m_socket, abyChunk, sizeof(abyChunk), MSG_DONTWAIT);
        if (n > 0) {
            m_abySocketPending.append(abyChunk, n);
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        ReportPortLost("socket receive", n == 0 ? ECONNRESET : errno);
        return nCount > 0;
    }
}

bool CPortTransport::SocketWrite(const char* pData, int nLength, int& nWritten)
{
    nWritten = 0;
    if (m_socket < 0 || m_bPortLost)
        return false;
    while (nWritten < nLength) {
        const ssize_t n = ::send(m_socket, pData + nWritten, static_cast<size_t>(nLength - nWritten), MSG_NOSIGNAL);
        if (n > 0) {
            nWritten += static_cast<int>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;  // send time-out
        ReportPortLost("socket send", n == 0 ? ECONNRESET : errno);
        break;
    }
    return nWritten != 0;
}

bool CPortTransport::ConnectSocket(const QString& strAddress, const QString& strPort, bool bDatagram, QString& strMessage)
{
    CloseSocket();
    strMessage.clear();
    const uint16_t nPort = static_cast<uint16_t>(strPort.toUInt());
    const QByteArray abyAddress = strAddress.toLatin1();

    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(nPort);
    if (::inet_pton(AF_INET, abyAddress.constData(), &addr.sin_addr) != 1) {
        addrinfo hints{};
        hints.ai_family = AF_INET;
        hints.ai_socktype = bDatagram ? SOCK_DGRAM : SOCK_STREAM;
        addrinfo* pResult = nullptr;
        const int nErr = ::getaddrinfo(abyAddress.constData(), nullptr, &hints, &pResult);
        if (nErr != 0 || !pResult) {
            strMessage = QString("Getting host info for \"%1\" - %2").arg(strAddress, QString::fromLocal8Bit(gai_strerror(nErr)));
            return false;
        }
        addr.sin_addr = reinterpret_cast<sockaddr_in*>(pResult->ai_addr)->sin_addr;
        ::freeaddrinfo(pResult);
    }
    const int fd = ::socket(AF_INET, (bDatagram ? SOCK_DGRAM : SOCK_STREAM) | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        strMessage = QString("Creating socket - %1").arg(SocketSystemText(errno));
        return false;
    }
    int nOne = 1;
    if (!bDatagram)
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &nOne, sizeof(nOne));
    timeval tv{kSocketIoTimeoutMs / 1000, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof(tv));
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof(tv));
    // A blocking connect with SO_SNDTIMEO set gives up after that time.
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0) {
        const int nErr = errno == EINPROGRESS ? ETIMEDOUT : errno;
        ::close(fd);
        strMessage = QString("Connecting to %1 port %2 - %3").arg(strAddress).arg(nPort).arg(SocketSystemText(nErr));
        return false;
    }
    m_socket = fd;
    m_abySocketPending.clear();
    m_abyRemoteInput.clear();
    m_nRepliesOwed = 0;
    m_bPortLost = false;
    m_bFailed = false;
    strMessage = QString("Connected to %1:%2").arg(strAddress).arg(nPort);
    return true;
}

void CPortTransport::CloseSocket()
{
    if (m_socket >= 0) {
        ::close(m_socket);
        m_socket = -1;
    }
    m_abySocketPending.clear();
    m_abyRemoteInput.clear();
    m_nRepliesOwed = 0;
}
