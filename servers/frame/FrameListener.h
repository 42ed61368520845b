#pragma once

// The listening socket and accept thread both port servers share. Each accepted client gets
// a connection (made by the server through NewConnection) served on a thread of its own;
// connections run in parallel without a limit of their own. Finished connections are
// released by the accept thread after its next accept and when it ends; Stop() closes the
// listening socket, ends every connection still running and waits for all threads.
//
// The listen address is any local address unless the owner names another (tests use
// 127.0.0.1). The server sets m_nPort before Start(); the hooks let each server write its
// own log lines and do its own set-up and clean-up. A server must call Stop() in its own
// destructor, so no hook runs on a half-destroyed object.

#include <QString>
#include <atomic>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

namespace servers {

// One accepted client, served to its end on the connection's own thread.
class CServedConnection {
public:
    virtual ~CServedConnection() = default;
    // Serves the connection until it ends (socket closed when it returns).
    virtual void Serve() = 0;
    // Shuts the socket down so a blocked receive returns (server stop).
    virtual void Abort() = 0;
};

class CFrameListener {
public:
    CFrameListener() = default;
    virtual ~CFrameListener();
    CFrameListener(const CFrameListener&) = delete;
    CFrameListener& operator=(const CFrameListener&) = delete;

    // Creates, binds and listens; starts the accept thread. True when listening.
    bool Start(const QString& strAddress = "0.0.0.0");
    void Stop();
    bool IsListening() const { return m_bListening.load(); }
    // The configured port, and the port actually bound (differs when the configured is 0).
    int ConfiguredPort() const { return m_nPort; }
    int BoundPort() const { return m_nBoundPort; }
    int ActiveConnections();

protected:
    // The connection serving an accepted socket (it owns fdSocket from here on).
    virtual std::unique_ptr<CServedConnection> NewConnection(int fdSocket, const QString& strPeer) = 0;

    // Log hooks of Start(): the result of each socket call (status 0 is success), and a
    // failure (after the socket has been closed) with its text and errno.
    virtual void OnSocketCreated(int /*fdListen*/) {}
    virtual void OnBindResult(int /*fdListen*/, int /*nPort*/, int /*nStatus*/) {}
    virtual void OnNameResult(int /*nStatus*/) {}
    virtual void OnListenResult(int /*fdListen*/, int /*nStatus*/) {}
    virtual void OnStartFailure(const QString& /*strText*/, int /*nErrno*/) {}
    // An accepted client, before its connection is made.
    virtual void OnConnection(const QString& /*strPeer*/) {}
    // Stop(): after the connections are taken off the list, before they are aborted; and
    // at the very end, once every thread has ended.
    virtual void OnStopping() {}
    virtual void OnStopped() {}

    int m_nPort = 0;

private:
    struct Entry {
        std::unique_ptr<CServedConnection> pLink;
        std::thread thread;
        std::atomic<bool> bFinished{false};
        std::mutex lock;  // guards pLink: the connection is freed on its own thread
    };

    void AcceptLoop();
    void ReleaseFinished();
    void CloseListen();

    int m_nBoundPort = 0;
    int m_fdListen = -1;
    std::atomic<bool> m_bListening{false};
    std::thread m_acceptThread;
    std::mutex m_lock;  // guards m_lstConnections
    std::list<std::unique_ptr<Entry>> m_lstConnections;
};

}  // namespace servers
