#include "logbook/views/tests/TcpRelay.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

CTcpRelay::CTcpRelay(uint16_t nTargetPort) : m_nTargetPort(nTargetPort) {}

CTcpRelay::~CTcpRelay()
{
    Stop();
}

bool CTcpRelay::Start()
{
    m_fdListen = ::socket(AF_INET, SOCK_STREAM, 0);
    if (m_fdListen < 0)
        return false;
    const int nOn = 1;
    ::setsockopt(m_fdListen, SOL_SOCKET, SO_REUSEADDR, &nOn, sizeof(nOn));
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(m_nPort);
    if (::bind(m_fdListen, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 || ::listen(m_fdListen, 16) != 0) {
        ::close(m_fdListen);
        m_fdListen = -1;
        return false;
    }
    socklen_t nLength = sizeof(addr);
    ::getsockname(m_fdListen, reinterpret_cast<sockaddr*>(&addr), &nLength);
    m_nPort = ntohs(addr.sin_port);
    m_bRunning = true;
    m_acceptThread = std::thread([this, fdListen = m_fdListen] { AcceptLoop(fdListen); });
    return true;
}

void CTcpRelay::Stop()
{
    if (!m_bRunning.exchange(false))
        return;
    // The accept thread has its own copy of the descriptor: shut it down, join, close.
    ::shutdown(m_fdListen, SHUT_RDWR);
    if (m_acceptThread.joinable())
        m_acceptThread.join();
    ::close(m_fdListen);
    m_fdListen = -1;
    std::vector<std::thread> aPumps;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (int fd : m_aSockets)
            ::shutdown(fd, SHUT_RDWR);
        aPumps.swap(m_aPumps);
    }
    for (std::thread& t : aPumps)
        t.join();
    std::lock_guard<std::mutex> lock(m_mutex);
    for (int fd : m_aSockets)
        ::close(fd);
    m_aSockets.clear();
}

void CTcpRelay::AcceptLoop(int fdListen)
{
    while (m_bRunning) {
        const int fdClient = ::accept(fdListen, nullptr, nullptr);
        if (fdClient < 0)
            return;
        const int fdServer = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(m_nTargetPort);
        if (fdServer < 0 || ::connect(fdServer, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0) {
            ::close(fdClient);
            if (fdServer >= 0)
                ::close(fdServer);
            continue;
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        m_aSockets.push_back(fdClient);
        m_aSockets.push_back(fdServer);
        m_aPumps.emplace_back([fdClient, fdServer] { Pump(fdClient, fdServer); });
        m_aPumps.emplace_back([fdClient, fdServer] { Pump(fdServer, fdClient); });
    }
}

void CTcpRelay::Pump(int fdFrom, int fdTo)
{
    char abyBuffer[16384];
    for (;;) {
        const ssize_t n = ::recv(fdFrom, abyBuffer, sizeof(abyBuffer), 0);
        if (n <= 0)
            break;
        ssize_t nSent = 0;
        while (nSent < n) {
            const ssize_t m = ::send(fdTo, abyBuffer + nSent, static_cast<size_t>(n - nSent), MSG_NOSIGNAL);
            if (m <= 0)
                break;
            nSent += m;
        }
        if (nSent < n)
            break;
    }
    ::shutdown(fdTo, SHUT_RDWR);
    ::shutdown(fdFrom, SHUT_RDWR);
}
