#include "servers/remote/RemoteListener.h"

#include "servers/frame/ServerPaths.h"
#include "servers/remote/RemoteServerContext.h"
#include "servers/remote/SvrLinkThread.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace servers {

CRemoteListener::CRemoteListener(CRemoteServerContext& context) : m_context(context)
{
    LoadRemoteConfiguration(m_mapConfig);
    m_nPort = Lookup(m_mapConfig, "PORT", "7805").trimmed().toInt();
}

CRemoteListener::~CRemoteListener()
{
    Stop();
}

bool CRemoteListener::Start(const QString& strAddress)
{
    m_fdListen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    m_context.Log(QString::asprintf("Socket %d created\r\n", m_fdListen));
    if (m_fdListen < 0)
        return false;
    const int nOn = 1;
    ::setsockopt(m_fdListen, SOL_SOCKET, SO_REUSEADDR, &nOn, sizeof(nOn));
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(m_nPort));
    if (::inet_pton(AF_INET, strAddress.toLatin1().constData(), &addr.sin_addr) != 1)
        addr.sin_addr.s_addr = htonl(INADDR_ANY);
    const int nBind = ::bind(m_fdListen, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
    m_context.Log(QString::asprintf("Socket %d bound to port %d\r\n", m_fdListen, m_nPort));
    if (nBind != 0) {
        ::close(m_fdListen);
        m_fdListen = -1;
        m_context.Log("Socket Bind failure.\r\n");
        return false;
    }
    socklen_t nLength = sizeof(addr);
    const int nName = ::getsockname(m_fdListen, reinterpret_cast<sockaddr*>(&addr), &nLength);
    m_context.Log(QString::asprintf("Get local socket name status %d\r\n", nName));
    if (nName != 0) {
        ::close(m_fdListen);
        m_fdListen = -1;
        m_context.Log("Failed to get Socket name.\r\n");
        return false;
    }
    m_nBoundPort = ntohs(addr.sin_port);
    const int nListen = ::listen(m_fdListen, SOMAXCONN);
    m_context.Log(QString::asprintf("Listening on Socket %d : Status %d\r\n", m_fdListen, nListen));
    m_context.Log("\r\n");
    if (nListen != 0) {
        m_context.Log("::listen() failure\r\n");
        ::close(m_fdListen);
        m_fdListen = -1;
        return false;
    }
    m_bListening = true;
    m_acceptThread = std::thread([this] { AcceptLoop(); });
    return true;
}

void CRemoteListener::AcceptLoop()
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
        const QString strTime = TimeText();
        m_context.Log(QString("[%1] Connection\r\n").arg(strTime));
        m_context.Log(QString("    From ...: %1\r\n").arg(strPeer));
        m_context.Log(QString("    Time ...: %1\r\n").arg(strTime));

        auto pEntry = std::make_unique<Entry>();
        pEntry->pLink = std::make_unique<CSvrLinkThread>(m_context, fd, strPeer);
        Entry* pRaw = pEntry.get();
        {
            std::lock_guard<std::mutex> guard(m_lock);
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

void CRemoteListener::ReleaseFinished()
{
    std::list<std::unique_ptr<Entry>> lstDone;
    {
        std::lock_guard<std::mutex> guard(m_lock);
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

int CRemoteListener::ActiveConnections()
{
    std::lock_guard<std::mutex> guard(m_lock);
    int n = 0;
    for (const auto& pEntry : m_lstConnections)
        n += pEntry->bFinished ? 0 : 1;
    return n;
}

void CRemoteListener::Stop()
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
        std::lock_guard<std::mutex> guard(m_lock);
        lstAll.swap(m_lstConnections);
    }
    for (auto& pEntry : lstAll) {
        std::lock_guard<std::mutex> guardLink(pEntry->lock);
        if (pEntry->pLink)
            pEntry->pLink->Abort();
    }
    for (auto& pEntry : lstAll)
        if (pEntry->thread.joinable())
            pEntry->thread.join();
}

}  // namespace servers
