#include "servers/frame/FrameLink.h"

#include "protocol/RemoteFrame.h"
#include "servers/frame/ServerPaths.h"

#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace servers {

CFrameLink::CFrameLink(int fdSocket, LogFn fnLog)
    : m_fd(fdSocket), m_fnLog(std::move(fnLog)), m_abyBuffer(kBufferSize, '\0')
{
}

CFrameLink::~CFrameLink() = default;

void CFrameLink::CloseSocket()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

void CFrameLink::SetSocketOptions(int nTimeoutMs)
{
    const int nOn = 1;
    ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &nOn, sizeof(nOn));
    SetReceiveTimeout(nTimeoutMs);
    timeval tv{nTimeoutMs / 1000, (nTimeoutMs % 1000) * 1000};
    ::setsockopt(m_fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof(tv));
}

bool CFrameLink::SetReceiveTimeout(int nTimeoutMs)
{
    timeval tv{nTimeoutMs / 1000, (nTimeoutMs % 1000) * 1000};
    return ::setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof(tv)) == 0;
}

uint32_t CFrameLink::Length() const
{
    return remote::GetU32(m_abyBuffer, remote::header::kLength);
}

uint32_t CFrameLink::Command() const
{
    return remote::GetU32(m_abyBuffer, remote::header::kCommand);
}

bool CFrameLink::Receive()
{
    int nAttempts = 0;
    for (;;) {
        if (nAttempts >= kMaxAttempts) {
            if (!m_bSerialServerStyle)
                m_fnLog("No Message detected.  Closing Port...\n");
            return false;
        }
        unsigned char abyHead[remote::kHeaderLength];
        const ssize_t nPeek = ::recv(m_fd, abyHead, sizeof(abyHead), MSG_PEEK);
        if (nPeek <= 0) {
            const int nErr = nPeek == 0 ? 0 : errno;
            if (!m_bSerialServerStyle)
                m_fnLog(QString::asprintf("Error peeking %d bytes - %s  %s\r\n", remote::kHeaderLength,
                                      qPrintable(ErrnoText(nErr)), nPeek == 0 ? "[Remote Close Detected]" : ""));
            return false;
        }
        if (nPeek < remote::kHeaderLength) {
            if (!m_bSerialServerStyle)
                m_fnLog(QString::asprintf("*** Partial Packet... %d/%d\n", static_cast<int>(nPeek), remote::kHeaderLength));
            ++nAttempts;
            // A header split over packets: give the rest a moment to arrive.
            ::usleep(1000);
            continue;
        }
        const QByteArray abyHeader(reinterpret_cast<const char*>(abyHead), remote::kHeaderLength);
        const uint32_t nMagic = remote::GetU32(abyHeader, remote::header::kMagic);
        const uint32_t nLength = remote::GetU32(abyHeader, remote::header::kLength);
        if (nMagic != remote::kMagic) {
            m_fnLog(QString::asprintf(m_bSerialServerStyle ? "Invalid message received, header %08X"
                                                           : "Invalid message received, header %08X\r\n",
                                      nMagic));
            ++nAttempts;
            continue;
        }
        if (!remote::IsValidFrameLength(nLength)) {
            // Above 65,536, or shorter than its own header.
            m_fnLog(QString::asprintf(m_bSerialServerStyle ? "Invalid message received, size %08X"
                                                           : "Invalid message received, size %08X\r\n",
                                      nLength));
            ++nAttempts;
            continue;
        }
        uint32_t nGot = 0;
        for (int nCall = 0; nCall < kMaxAttempts && nGot < nLength; ++nCall) {
            const ssize_t n = ::recv(m_fd, m_abyBuffer.data() + nGot, nLength - nGot, 0);
            if (n <= 0) {
                if (!m_bSerialServerStyle)
                    m_fnLog(QString::asprintf("%s\r\n", n == 0 ? "[Remote Close Detected]" : ""));
                return false;
            }
            nGot += static_cast<uint32_t>(n);
        }
        if (nGot < nLength) {
            ++nAttempts;
            continue;
        }
        if (m_fnMessageCounted)
            m_fnMessageCounted();
        if (m_bSerialServerStyle)
            return true;
        m_fnLog(QString::asprintf("Header Size ..: %d", static_cast<int>(nLength)));
        m_fnLog(QString::asprintf("       Head ..: %08X", nMagic));
        m_fnLog(QString::asprintf("       Head ..: %.4s", m_abyBuffer.constData() + 4));
        m_fnLog(QString::asprintf("       Cmd ...: %d", static_cast<int>(Command())));
        return true;
    }
}

bool CFrameLink::Send(int nSize, bool bNoReply)
{
    if (!bNoReply) {
        remote::PutU32(m_abyBuffer, remote::header::kLength, static_cast<uint32_t>(nSize));
        m_fnLog(QString::asprintf("Sending %d bytes...\r\n", nSize));
        int nSent = 0;
        int nCalls = 0;
        while (nSent < nSize && nCalls < kMaxAttempts) {
            ++nCalls;
            const ssize_t n = ::send(m_fd, m_abyBuffer.constData() + nSent, static_cast<size_t>(nSize - nSent),
                                     MSG_NOSIGNAL);
            if (n < 0) {
                m_fnLog(QString::asprintf("Error sending %u bytes to socket %u\r\n", static_cast<unsigned>(nSize - nSent),
                                          static_cast<unsigned>(m_fd)));
                return false;
            }
            nSent += static_cast<int>(n);
        }
        if (nSent < nSize) {
            m_fnLog(QString::asprintf("Failed to send %u bytes to socket %u: %s\r\n", static_cast<unsigned>(nSize),
                                      static_cast<unsigned>(m_fd), qPrintable(ErrnoText(errno))));
            return false;
        }
    }
    m_fnLog("OK");
    m_abyBuffer.fill('\0');
    return true;
}

}  // namespace servers
