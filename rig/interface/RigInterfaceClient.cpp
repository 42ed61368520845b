#include "rig/interface/RigInterfaceClient.h"

#include "protocol/RigCommandFrame.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

int WindowsCode(int nErrno)
{
    switch (nErrno) {
    case ECONNREFUSED: return CRigInterfaceClient::kErrorRefused;
    case ETIMEDOUT: return CRigInterfaceClient::kErrorTimedOut;
    case ECONNRESET:
    case EPIPE: return CRigInterfaceClient::kErrorReset;
    case ENETUNREACH: return 10051;
    case EHOSTUNREACH: return 10065;
    case EADDRNOTAVAIL: return 10049;
    case ENOTCONN: return CRigInterfaceClient::kErrorNotConnected;
    default: return 10000 + nErrno;
    }
}

QString ErrnoText(int nErrno)
{
    return QString::fromLocal8Bit(strerror(nErrno));
}

using Clock = std::chrono::steady_clock;

// Waits for the socket to be ready until the deadline; false on time-out or error.
bool WaitReady(int fd, short nEvents, Clock::time_point deadline)
{
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return false;
        pollfd pfd{fd, nEvents, 0};
        const int n = poll(&pfd, 1, static_cast<int>(left));
        if (n > 0)
            return true;
        if (n < 0 && errno != EINTR)
            return false;
    }
}

}  // namespace

CRigInterfaceClient::~CRigInterfaceClient()
{
    Disconnect();
}

void CRigInterfaceClient::SetReplyTimeout(std::chrono::milliseconds timeout)
{
    std::lock_guard lock(m_mutex);
    m_replyTimeout = timeout;
}

int CRigInterfaceClient::LastCode() const
{
    std::lock_guard lock(m_mutex);
    return m_nLastCode;
}

QString CRigInterfaceClient::LastError() const
{
    std::lock_guard lock(m_mutex);
    return m_strLastError;
}

bool CRigInterfaceClient::IsConnected() const
{
    std::lock_guard lock(m_mutex);
    return m_nSocket >= 0;
}

void CRigInterfaceClient::Disconnect()
{
    std::lock_guard lock(m_mutex);
    CloseSocket();
}

void CRigInterfaceClient::CloseSocket()
{
    if (m_nSocket >= 0) {
        close(m_nSocket);
        m_nSocket = -1;
    }
}

void CRigInterfaceClient::Fail(int nCode, const QString& strText)
{
    m_nLastCode = nCode;
    m_strLastError = strText;
}

bool CRigInterfaceClient::Connect(const QString& strAddress, uint16_t nPort, std::chrono::milliseconds connectTimeout)
{
    std::lock_guard lock(m_mutex);
    CloseSocket();
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* pResult = nullptr;
    const QByteArray host = strAddress.trimmed().toUtf8();
    if (getaddrinfo(host.constData(), nullptr, &hints, &pResult) != 0 || !pResult) {
        Fail(kErrorHostNotFound, QStringLiteral("Host not found: %1").arg(strAddress));
        return false;
    }
    sockaddr_in address{};
    std::memcpy(&address, pResult->ai_addr, sizeof address);
    freeaddrinfo(pResult);
    address.sin_port = htons(nPort);

    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        Fail(WindowsCode(errno), ErrnoText(errno));
        return false;
    }
    const QString strWhere = QStringLiteral("%1:%2").arg(strAddress).arg(nPort);
    int nResult = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    if (nResult != 0 && errno == EINPROGRESS) {
        if (!WaitReady(fd, POLLOUT, Clock::now() + connectTimeout)) {
            close(fd);
            Fail(kErrorTimedOut, QStringLiteral("Connection to %1 timed out").arg(strWhere));
            return false;
        }
        int nError = 0;
        socklen_t nLength = sizeof nError;
        getsockopt(fd, SOL_SOCKET, SO_ERROR, &nError, &nLength);
        if (nError != 0) {
            errno = nError;
            nResult = -1;
        } else {
            nResult = 0;
        }
    }
    if (nResult != 0) {
        const int nErrno = errno;
        close(fd);
        Fail(WindowsCode(nErrno), QStringLiteral("Connection to %1 failed: %2").arg(strWhere, ErrnoText(nErrno)));
        return false;
    }
    const int nOn = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &nOn, sizeof nOn);
    m_nSocket = fd;
    Fail(0, QString());
    return true;
}

std::optional<QString> CRigInterfaceClient::SendCommand(const QString& strCommand)
{
    std::lock_guard lock(m_mutex);
    if (m_nSocket < 0) {
        Fail(kErrorNotConnected, QStringLiteral("Not connected"));
        return std::nullopt;
    }
    const auto deadline = Clock::now() + m_replyTimeout;
    const QByteArray frame = rigcmd::BuildFrame(strCommand);
    size_t nSent = 0;
    while (nSent < static_cast<size_t>(frame.size())) {
        const ssize_t n = send(m_nSocket, frame.constData() + nSent, frame.size() - nSent, MSG_NOSIGNAL);
        if (n > 0) {
            nSent += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && WaitReady(m_nSocket, POLLOUT, deadline))
            continue;
        const int nErrno = n < 0 && errno != EAGAIN ? errno : ETIMEDOUT;
        CloseSocket();
        Fail(WindowsCode(nErrno), QStringLiteral("Sending failed: %1").arg(ErrnoText(nErrno)));
        return std::nullopt;
    }

    // Receives exactly nBytes before the deadline.
    auto receive = [&](char* pBuffer, size_t nBytes) -> int {
        size_t nGot = 0;
        while (nGot < nBytes) {
            const ssize_t n = recv(m_nSocket, pBuffer + nGot, nBytes - nGot, 0);
            if (n > 0) {
                nGot += static_cast<size_t>(n);
                continue;
            }
            if (n == 0)
                return ECONNRESET;
            if (errno == EINTR)
                continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK)
                return errno;
            if (!WaitReady(m_nSocket, POLLIN, deadline))
                return ETIMEDOUT;
        }
        return 0;
    };
    char aHeader[rigcmd::kHeaderBytes];
    int nError = receive(aHeader, sizeof aHeader);
    uint32_t nTotal = 0;
    if (nError == 0 && rigcmd::CheckHeader(aHeader, sizeof aHeader, nTotal) != rigcmd::HeaderCheck::Ok) {
        CloseSocket();
        Fail(kErrorBadReply, QStringLiteral("The server sent an invalid reply"));
        return std::nullopt;
    }
    std::vector<char> reply(nTotal);
    if (nError == 0) {
        std::memcpy(reply.data(), aHeader, sizeof aHeader);
        nError = receive(reply.data() + sizeof aHeader, nTotal - sizeof aHeader);
    }
    if (nError != 0) {
        CloseSocket();
        Fail(WindowsCode(nError), nError == ETIMEDOUT ? QStringLiteral("No reply from the server (timed out)")
                                                      : QStringLiteral("Receiving failed: %1").arg(ErrnoText(nError)));
        return std::nullopt;
    }
    QString strReply;
    if (!rigcmd::DecodeText(reply.data(), reply.size(), strReply)) {
        CloseSocket();
        Fail(kErrorBadReply, QStringLiteral("The server sent an invalid reply"));
        return std::nullopt;
    }
    Fail(0, QString());
    return strReply;
}
