#include "servers/frame/FrameListener.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace servers {

CFrameListener::~CFrameListener()
{
    Stop();
}

void CFrameListener::CloseListen()
{
    ::close(m_fdListen);
    m_fdListen = -1;
}

bool CFrameListener::Start(const QString& strAddress)
{
    m_fdListen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    OnSocketCreated(m_fdListen);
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
    int nErr = errno;
    OnBindResult(m_fdListen, m_nPort, nBind);
    if (nBind != 0) {
        CloseListen();
        OnStartFailure("Socket Bind failure.", nErr);
        return false;
    }
    socklen_t nLength = sizeof(addr);
    const int nName = ::getsockname(m_fdListen, reinterpret_cast<sockaddr*>(&addr), &nLength);
    nErr = errno;
    OnNameResult(nName);
    if (nName != 0) {
        CloseListen();
        OnStartFailure("Failed to get Socket name.", nErr);
        return false;
    }
    m_nBoundPort = ntohs(addr.sin_port);
    const int nListen = ::listen(m_fdListen, SOMAXCONN);
    nErr = errno;
    OnListenResult(m_fdListen, nListen);
    if (nListen != 0) {
        OnStartFailure("::listen() failure", nErr);
        CloseListen();
        return false;
    }
    m_bListening = true;
    m_acceptThread = std::thread([this] { AcceptLoop(); });
    return true;
}

void CFrameListener::AcceptLoop()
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
        OnConnection(strPeer);

        auto pEntry = std::make_unique<Entry>();
        pEntry->pLink = NewConnection(fd, strPeer);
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

void CFrameListener::ReleaseFinished()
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

int CFrameListener::ActiveConnections()
{
    std::lock_guard<std::mutex> guard(m_lock);
    int n = 0;
    for (const auto& pEntry : m_lstConnections)
        n += pEntry->bFinished ? 0 : 1;
    return n;
}

void CFrameListener::Stop()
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
    OnStopping();
    for (auto& pEntry : lstAll) {
        std::lock_guard<std::mutex> guardLink(pEntry->lock);
        if (pEntry->pLink)
            pEntry->pLink->Abort();
    }
    for (auto& pEntry : lstAll)
        if (pEntry->thread.joinable())
            pEntry->thread.join();
    OnStopped();
}

}  // namespace servers
