#pragma once

// The serial-port server's listening socket and accept thread: each accepted client gets
// a connection (SerialLink.h) on a thread of its own. The port is the configuration's
// "PORT" (default 7806). The listen address is every local address unless the owner names
// another (tests use 127.0.0.1).

#include "servers/frame/ConfigMap.h"

#include <QString>
#include <atomic>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

namespace servers {

class CSerialServer;
class CSerialLink;

class CSvrListener {
public:
    explicit CSvrListener(CSerialServer& server);
    ~CSvrListener();
    CSvrListener(const CSvrListener&) = delete;
    CSvrListener& operator=(const CSvrListener&) = delete;

    bool Start(const QString& strAddress = "0.0.0.0");
    void Stop();
    int BoundPort() const { return m_nBoundPort; }
    int ConfiguredPort() const { return m_nPort; }
    int ActiveConnections();

private:
    struct Entry {
        std::unique_ptr<CSerialLink> pLink;
        std::thread thread;
        std::atomic<bool> bFinished{false};
        std::mutex lock;  // guards pLink: the connection is freed on its own thread
    };
    void AcceptLoop();
    void ReleaseFinished();

    CSerialServer& m_server;
    ConfigMap m_mapConfig;
    int m_nPort = 7806;
    int m_nBoundPort = 0;
    int m_fdListen = -1;
    std::atomic<bool> m_bListening{false};
    std::thread m_acceptThread;
    std::mutex m_listLock;
    std::list<std::unique_ptr<Entry>> m_lstConnections;
};

}  // namespace servers
