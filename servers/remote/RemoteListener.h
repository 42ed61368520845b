#pragma once

// The remote server's listening socket and its accept thread. Each accepted client gets a
// connection (SvrLinkThread.h) on a thread of its own; connections run in parallel without
// a limit of their own. Finished connections are released by the accept thread after its
// next accept and when it ends; Stop() closes the listening socket, ends every connection
// still running and waits for all threads.
//
// The listen address is any local address (the server exists to be reached over the
// network) unless the owner sets another one (tests use 127.0.0.1).

#include "servers/remote/RemoteConfig.h"

#include <QString>
#include <atomic>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

namespace servers {

class CRemoteServerContext;
class CSvrLinkThread;

class CRemoteListener {
public:
    explicit CRemoteListener(CRemoteServerContext& context);
    ~CRemoteListener();
    CRemoteListener(const CRemoteListener&) = delete;
    CRemoteListener& operator=(const CRemoteListener&) = delete;

    // Creates, binds and listens; starts the accept thread. True when listening.
    bool Start(const QString& strAddress = "0.0.0.0");
    void Stop();
    bool IsListening() const { return m_bListening.load(); }
    // The configured port, and the port actually bound (differs when the configured is 0).
    int ConfiguredPort() const { return m_nPort; }
    int BoundPort() const { return m_nBoundPort; }
    int ActiveConnections();

private:
    struct Entry {
        std::unique_ptr<CSvrLinkThread> pLink;
        std::thread thread;
        std::atomic<bool> bFinished{false};
        std::mutex lock;  // guards pLink: the connection is freed on its own thread
    };

    void AcceptLoop();
    void ReleaseFinished();

    CRemoteServerContext& m_context;
    ConfigMap m_mapConfig;
    int m_nPort = 7805;
    int m_nBoundPort = 0;
    int m_fdListen = -1;
    std::atomic<bool> m_bListening{false};
    std::thread m_acceptThread;
    std::mutex m_lock;  // guards m_lstConnections
    std::list<std::unique_ptr<Entry>> m_lstConnections;
};

}  // namespace servers
