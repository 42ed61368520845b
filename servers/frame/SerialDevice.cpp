#include "servers/frame/SerialDevice.h"

#include "platform/LastError.h"

#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QStringList>
#include <QRegularExpression>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace servers {

namespace {

bool Fail(int nErrno)
{
    platform::SetLastErrorCode(platform::WinErrorFromErrno(nErrno));
    return false;
}

bool Ok()
{
    platform::SetLastErrorCode(0);
    return true;
}

// Pseudo-terminals and some adapters have no modem lines: setting one is not an error.
bool NoModemLines(int nErrno)
{
    return nErrno == ENOTTY || nErrno == EINVAL || nErrno == ENOTSUP;
}

bool SetLine(int fd, int nLine, bool bOn)
{
    if (::ioctl(fd, bOn ? TIOCMBIS : TIOCMBIC, &nLine) == 0 || NoModemLines(errno))
        return Ok();
    return Fail(errno);
}

speed_t SpeedOf(uint32_t nBaud)
{
    switch (nBaud) {
    case 50: return B50;
    case 75: return B75;
    case 110: return B110;
    case 134: return B134;
    case 150: return B150;
    case 200: return B200;
    case 300: return B300;
    case 600: return B600;
    case 1200: return B1200;
    case 1800: return B1800;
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

}  // namespace

int ComNumberOf(const QString& strName)
{
    static const QRegularExpression re("^(?:\\\\\\\\\\.\\\\)?COM([0-9]{1,3})$", QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = re.match(strName);
    if (!match.hasMatch())
        return 0;
    const int n = match.captured(1).toInt();
    return n >= 1 && n <= 255 ? n : 0;
}

int CSerialDevice::Open(const QString& strDevicePath)
{
    const QByteArray abyPath = QFile::encodeName(strDevicePath);
    const int fd = ::open(abyPath.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        Fail(errno == EBUSY ? EACCES : errno);
        return -1;
    }
    if (::isatty(fd) != 1) {
        ::close(fd);
        Fail(ENOTTY);
        return -1;
    }
    // Not shared: a second open of the port is refused while this one holds it.
    if (::ioctl(fd, TIOCEXCL) != 0 && !NoModemLines(errno)) {
        const int nErr = errno;
        ::close(fd);
        Fail(nErr == EBUSY ? EACCES : nErr);
        return -1;
    }
    // The exclusive mode does not hold against the super-user, which a service may run as:
    // a lock on the open device keeps a second opener out all the same.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int nErr = errno;
        ::close(fd);
        Fail(nErr == EWOULDBLOCK ? EACCES : nErr);
        return -1;
    }
    termios tio{};
    if (::tcgetattr(fd, &tio) == 0) {
        ::cfmakeraw(&tio);
        tio.c_cflag |= CLOCAL | CREAD;
        tio.c_cc[VMIN] = 0;
        tio.c_cc[VTIME] = 0;
        ::tcsetattr(fd, TCSANOW, &tio);
    }
    Ok();
    return fd;
}

bool CSerialDevice::Exists(const QString& strDevicePath)
{
    const QByteArray abyPath = QFile::encodeName(strDevicePath);
    const int fd = ::open(abyPath.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == EBUSY || errno == EACCES;  // there, but held by someone
    const bool bTty = ::isatty(fd) == 1;
    ::close(fd);
    return bTty;
}

bool CSerialDevice::Close(int fd)
{
    if (::close(fd) != 0)
        return Fail(errno);
    return Ok();
}

bool CSerialDevice::SetState(int fd, const SerialDcb& dcb)
{
    if (!dcb.IsUsable())
        return Fail(EINVAL);
    termios tio{};
    if (::tcgetattr(fd, &tio) != 0)
        return Fail(errno);
    ::cfmakeraw(&tio);
    tio.c_cflag |= CLOCAL | CREAD;
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    const speed_t speed = SpeedOf(dcb.BaudRate);
    if (speed == 0)
        return Fail(EINVAL);
    ::cfsetispeed(&tio, speed);
    ::cfsetospeed(&tio, speed);
    tio.c_cflag &= ~static_cast<tcflag_t>(CSIZE);
    tio.c_cflag |= dcb.ByteSize == 5 ? CS5 : dcb.ByteSize == 6 ? CS6 : dcb.ByteSize == 7 ? CS7 : CS8;
    tio.c_cflag &= ~static_cast<tcflag_t>(PARENB | PARODD | CMSPAR);
    if (dcb.Parity == SerialDcb::OddParity)
        tio.c_cflag |= PARENB | PARODD;
    else if (dcb.Parity == SerialDcb::EvenParity)
        tio.c_cflag |= PARENB;
    else if (dcb.Parity == SerialDcb::MarkParity)
        tio.c_cflag |= PARENB | PARODD | CMSPAR;
    else if (dcb.Parity == SerialDcb::SpaceParity)
        tio.c_cflag |= PARENB | CMSPAR;
    if (dcb.StopBits == SerialDcb::OneStopBit)
        tio.c_cflag &= ~static_cast<tcflag_t>(CSTOPB);
    else
        tio.c_cflag |= CSTOPB;
    if (dcb.fOutxCtsFlow || dcb.fRtsControl == SerialDcb::RtsControlHandshake)
        tio.c_cflag |= CRTSCTS;
    else
        tio.c_cflag &= ~static_cast<tcflag_t>(CRTSCTS);
    tio.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF);
    if (dcb.fOutX)
        tio.c_iflag |= IXON;
    if (dcb.fInX)
        tio.c_iflag |= IXOFF;
    if (::tcsetattr(fd, TCSANOW, &tio) != 0)
        return Fail(errno);
    if (dcb.fDtrControl != SerialDcb::DtrControlHandshake && !SetLine(fd, TIOCM_DTR, dcb.fDtrControl != 0))
        return false;
    if (dcb.fRtsControl == SerialDcb::RtsControlDisable || dcb.fRtsControl == SerialDcb::RtsControlEnable)
        return SetLine(fd, TIOCM_RTS, dcb.fRtsControl == SerialDcb::RtsControlEnable);
    return Ok();
}

bool CSerialDevice::Purge(int fd, uint32_t nFlags)
{
    const bool bIn = (nFlags & (remote::purge::kRxAbort | remote::purge::kRxClear)) != 0;
    const bool bOut = (nFlags & (remote::purge::kTxAbort | remote::purge::kTxClear)) != 0;
    if (!bIn && !bOut)
        return Ok();
    if (::tcflush(fd, bIn && bOut ? TCIOFLUSH : bIn ? TCIFLUSH : TCOFLUSH) != 0)
        return Fail(errno);
    return Ok();
}

bool CSerialDevice::Escape(int fd, uint32_t nFunction)
{
    using namespace remote::escape;
    switch (nFunction) {
    case kSetRts: return SetLine(fd, TIOCM_RTS, true);
    case kClrRts: return SetLine(fd, TIOCM_RTS, false);
    case kSetDtr: return SetLine(fd, TIOCM_DTR, true);
    case kClrDtr: return SetLine(fd, TIOCM_DTR, false);
    case kSetBreak: return ::ioctl(fd, TIOCSBRK) == 0 || NoModemLines(errno) ? Ok() : Fail(errno);
    case kClrBreak: return ::ioctl(fd, TIOCCBRK) == 0 || NoModemLines(errno) ? Ok() : Fail(errno);
    case kSetXoff:
    case kSetXon:
    case kResetDev: return Ok();
    default: return Fail(EINVAL);
    }
}

bool CSerialDevice::IoControl(int fd, uint32_t nCode, uint32_t& nReturned)
{
    using namespace remote::ioctl;
    nReturned = 0;
    switch (nCode) {
    case kSetQueueSize: return Ok();
    case kSetDtr: return SetLine(fd, TIOCM_DTR, true);
    case kClrDtr: return SetLine(fd, TIOCM_DTR, false);
    case kSetRts: return SetLine(fd, TIOCM_RTS, true);
    case kClrRts: return SetLine(fd, TIOCM_RTS, false);
    case kGetCommStatus: {
        // No output buffer travels with the request: the status is taken and not returned.
        int nQueued = 0;
        return ::ioctl(fd, FIONREAD, &nQueued) == 0 ? Ok() : Fail(errno);
    }
    default: return Fail(EINVAL);
    }
}

bool CSerialDevice::Read(int fd, int nSize, const SerialTimeouts& timeouts, QByteArray& abyData)
{
    abyData.clear();
    if (nSize <= 0)
        return Ok();
    const bool bReturnAtOnce = timeouts.ReadIntervalTimeout == UINT32_MAX && timeouts.ReadTotalTimeoutMultiplier == 0 &&
                               timeouts.ReadTotalTimeoutConstant == 0;
    // A read that would wait for ever on the platform waits at most a minute here, the
    // link's own time-out.
    constexpr qint64 kLongest = 60000;
    qint64 nTotal = static_cast<qint64>(timeouts.ReadTotalTimeoutMultiplier) * nSize + timeouts.ReadTotalTimeoutConstant;
    if (nTotal == 0 || nTotal > kLongest)
        nTotal = kLongest;
    const qint64 nInterval = timeouts.ReadIntervalTimeout == 0 || timeouts.ReadIntervalTimeout == UINT32_MAX
                                 ? -1
                                 : timeouts.ReadIntervalTimeout;
    QElapsedTimer timer;
    timer.start();
    qint64 nLastByte = -1;
    char ab[4096];
    while (abyData.size() < nSize) {
        const ssize_t n = ::read(fd, ab, static_cast<size_t>(std::min<qsizetype>(nSize - abyData.size(), sizeof(ab))));
        if (n > 0) {
            abyData.append(ab, n);
            nLastByte = timer.elapsed();
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR && errno != EIO)
            return Fail(errno);
        if (bReturnAtOnce)
            break;
        qint64 nWait = nTotal - timer.elapsed();
        if (nInterval >= 0 && nLastByte >= 0)
            nWait = std::min(nWait, nLastByte + nInterval - timer.elapsed());
        if (nWait <= 0)
            break;
        pollfd pfd{fd, POLLIN, 0};
        const int nPoll = ::poll(&pfd, 1, static_cast<int>(std::min<qint64>(nWait, INT_MAX)));
        if (nPoll < 0 && errno != EINTR)
            return Fail(errno);
        if (nPoll > 0 && (pfd.revents & POLLHUP) && !(pfd.revents & POLLIN)) {
            // The other end of a pseudo-terminal is gone: nothing will come.
            ::usleep(1000);
        }
    }
    return Ok();
}

bool CSerialDevice::Write(int fd, const char* pData, int nSize, const SerialTimeouts& timeouts, int& nWritten)
{
    nWritten = 0;
    qint64 nTotal = static_cast<qint64>(timeouts.WriteTotalTimeoutMultiplier) * nSize + timeouts.WriteTotalTimeoutConstant;
    if (nTotal == 0 || nTotal > 60000)
        nTotal = 60000;
    QElapsedTimer timer;
    timer.start();
    while (nWritten < nSize) {
        const ssize_t n = ::write(fd, pData + nWritten, static_cast<size_t>(nSize - nWritten));
        if (n > 0) {
            nWritten += static_cast<int>(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            return Fail(errno);
        const qint64 nWait = nTotal - timer.elapsed();
        if (nWait <= 0)
            return Fail(ETIMEDOUT);
        pollfd pfd{fd, POLLOUT, 0};
        ::poll(&pfd, 1, static_cast<int>(nWait));
    }
    return Ok();
}

bool CSerialDevice::ModemLines(int fd, bool& bCts, bool& bDsr)
{
    int nLines = 0;
    if (::ioctl(fd, TIOCMGET, &nLines) != 0)
        return false;
    bCts = (nLines & TIOCM_CTS) != 0;
    bDsr = (nLines & TIOCM_DSR) != 0;
    return true;
}

namespace {

bool ApplyField(const QString& strName, const QString& strValue, SerialDcb& dcb)
{
    const QString strV = strValue.trimmed().toUpper();
    bool bOk = true;
    if (strName == "baud") {
        dcb.BaudRate = strV.toUInt(&bOk);
        // Old short forms: 11 = 110, 15 = 150, 30 = 300 ... 96 = 9600, 19 = 19200.
        static const QMap<uint32_t, uint32_t> mapShort{{11, 110}, {15, 150}, {30, 300}, {60, 600}, {12, 1200},
                                                       {24, 2400}, {48, 4800}, {96, 9600}, {19, 19200}};
        if (bOk && mapShort.contains(dcb.BaudRate))
            dcb.BaudRate = mapShort.value(dcb.BaudRate);
        return bOk && dcb.BaudRate > 0;
    }
    if (strName == "parity") {
        static const QString strLetters = "NOEMS";
        const qsizetype n = strV.size() == 1 ? strLetters.indexOf(strV) : -1;
        if (n < 0)
            return false;
        dcb.Parity = static_cast<uint8_t>(n);
        dcb.fParity = n != 0;
        return true;
    }
    if (strName == "data") {
        const uint n = strV.toUInt(&bOk);
        if (!bOk || n < 5 || n > 8)
            return false;
        dcb.ByteSize = static_cast<uint8_t>(n);
        return true;
    }
    if (strName == "stop") {
        if (strV == "1")
            dcb.StopBits = SerialDcb::OneStopBit;
        else if (strV == "1.5")
            dcb.StopBits = SerialDcb::One5StopBits;
        else if (strV == "2")
            dcb.StopBits = SerialDcb::TwoStopBits;
        else
            return false;
        return true;
    }
    // Other fields of the long form (to, xon, odsr, octs, dtr, rts, idsr) are accepted.
    return QStringList{"to", "xon", "odsr", "octs", "dtr", "rts", "idsr"}.contains(strName);
}

}  // namespace

bool ParseDcbSettings(const QString& strSettings, SerialDcb& dcb)
{
    const QString strText = strSettings.trimmed();
    if (strText.isEmpty())
        return false;
    if (strText.contains('=')) {
        for (const QString& strPart : strText.split(' ', Qt::SkipEmptyParts)) {
            const qsizetype nAt = strPart.indexOf('=');
            if (nAt <= 0 || !ApplyField(strPart.left(nAt).toLower(), strPart.mid(nAt + 1), dcb))
                return false;
        }
        return true;
    }
    static const char* const apszFields[] = {"baud", "parity", "data", "stop"};
    const QStringList lstParts = strText.split(',');
    if (lstParts.size() > 4 && !(lstParts.size() == 5 && QStringList{"X", "P", ""}.contains(lstParts[4].trimmed().toUpper())))
        return false;
    for (qsizetype i = 0; i < lstParts.size() && i < 4; ++i)
        if (!lstParts[i].trimmed().isEmpty() && !ApplyField(apszFields[i], lstParts[i], dcb))
            return false;
    return true;
}

}  // namespace servers
