#include "servers/serialport/SvrListener.h"

#include "servers/serialport/SerialLink.h"
#include "servers/serialport/SerialServer.h"
#include "servers/serialport/SerialServerConfig.h"
#include "servers/serialport/SerialServerLog.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace servers {

CSvrListener::CSvrListener(CSerialServer& server) : m_server(server)
{
    LoadServerConfig(m_mapConfig);
    m_server.Clear();
    m_nPort = Lookup(m_mapConfig, "PORT", "7806").trimmed().toInt();
}

CSvrListener::~CSvrListener()
{
    Stop();
}

bool CSvrListener::Start(const QString& strAddress)
{
    m_fdListen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    m_server.m_log.TraceLine(4, QString::asprintf("Socket %d created", m_fdListen));
    if (m_fdListen < 0)
        return false;
    const int nOn = 1;
    ::setsockopt(m_fdListen, SOL_SOCKET, SO_REUSEADDR, &nOn, sizeof(nOn));
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(m_nPort));
    if (::inet_pton(AF_INET, strAddress.toLatin1().constData(), &addr.sin_addr) != 1)
        addr.sin_addr.s_addr = htonl(INADDR_ANY);
    if (::bind(m_fdListen, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0) {
        const int nErr = errno;
        ::close(m_fdListen);
        m_fdListen = -1;
        m_server.m_log.LogSocketError("Socket Bind failure.", nErr);
        return false;
    }
    m_server.m_log.TraceLine(4, QString::asprintf("Socket %d bound to port %d", m_fdListen, m_nPort));
    socklen_t nLength = sizeof(addr);
    if (::getsockname(m_fdListen, reinterpret_cast<sockaddr*>(&addr), &nLength) != 0) {
        const int nErr = errno;
        ::close(m_fdListen);
        m_fdListen = -1;
        m_server.m_log.LogSocketError("Failed to get Socket name.", nErr);
        return false;
    }
    m_nBoundPort = ntohs(addr.sin_port);
    if (::listen(m_fdListen, SOMAXCONN) != 0) {
        m_server.m_log.LogSocketError("::listen() failure", errno);
        ::close(m_fdListen);
        m_fdListen = -1;
        return false;
    }
    m_server.m_log.TraceLine(4, QString::asprintf("Listening on Socket %d : Status %d", m_fdListen, 0));
    m_bListening = true;
    m_acceptThread = std::thread([this] { AcceptLoop(); });
    return true;
}

void CSvrListener::AcceptLoop()
{
    while (m_bListening) {
        sockaddr_in peer{};
        socklen_t nLength = sizeof(peer);
        const int fd = ::accept4(m_fdListen, reinterpret_cast<sockaddr*>(&peer), &nLength, SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            break;
        }
        const uint32_t nAddress = ntohl(peer.sin_addr.s_addr);
        const QString strPeer = QString::asprintf("%u.%u.%u.%u", nAddress >> 24, (nAddress >> 16) & 0xFF,
                                                  (nAddress >> 8) & 0xFF, nAddress & 0xFF);
        m_server.m_log.LogLine("Connection");
        m_server.m_log.LogLine("    From ...: " + strPeer);
        m_server.m_log.LogLine("    Time ...: " + CSerialServerLog::TimeText());
        m_server.m_log.LogLine("");
        auto pEntry = std::make_unique<Entry>();
        pEntry->pLink = std::make_unique<CSerialLink>(m_server, fd, strPeer);
        Entry* pRaw = pEntry.get();
        {
            std::lock_guard<std::mutex> guard(m_listLock);
            m_lstConnections.push_back(std::move(pEntry));
        }
        pRaw->thread = std::thread([pRaw] {
            pRaw->pLink->Serve();
            {
                std::lock_guard<std::mutex> guardLink(pRaw->lock);
                pRaw->pLink.reset();
            }
            pRaw->bFinished = true;
        });
        ReleaseFinished();
    }
    m_bListening = false;
}

void CSvrListener::ReleaseFinished()
{
    std::list<std::unique_ptr<Entry>> lstDone;
    {
        std::lock_guard<std::mutex> guard(m_listLock);
        for (auto it = m_lstConnections.begin(); it != m_lstConnections.end();) {
            if ((*it)->bFinished) {
                lstDone.push_back(std::move(*it));
                it = m_lstConnections.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (auto& pEntry : lstDone)
        if (pEntry->thread.joinable())
            pEntry->thread.join();
}

int CSvrListener::ActiveConnections()
{
    std::lock_guard<std::mutex> guard(m_listLock);
    int n = 0;
    for (const auto& pEntry : m_lstConnections)
        n += pEntry->bFinished ? 0 : 1;
    return n;
}

void CSvrListener::Stop()
{
    m_bListening = false;
    if (m_fdListen >= 0)
        ::shutdown(m_fdListen, SHUT_RDWR);
    if (m_acceptThread.joinable())
        m_acceptThread.join();
    if (m_fdListen >= 0)
        ::close(m_fdListen);
    m_fdListen = -1;
    std::list<std::unique_ptr<Entry>> lstAll;
    {
        std::lock_guard<std::mutex> guard(m_listLock);
        lstAll.swap(m_lstConnections);
    }
    m_server.m_bRxExit = true;
    m_server.m_bTxExit = true;
    for (auto& pEntry : lstAll) {
        std::lock_guard<std::mutex> guardLink(pEntry->lock);
        if (pEntry->pLink)
            pEntry->pLink->Abort();
    }
    for (auto& pEntry : lstAll)
        if (pEntry->thread.joinable())
            pEntry->thread.join();
    m_server.CloseAllPorts();
}

}  // namespace servers
