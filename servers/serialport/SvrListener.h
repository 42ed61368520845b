#pragma once

// The serial-port server's listening socket and accept thread
// (servers/frame/FrameListener.h): each accepted client gets a connection (SerialLink.h) on
// a thread of its own. The port is the configuration's "PORT" (default 7806). The listen
// address is every local address unless the owner names another (tests use 127.0.0.1).

#include "servers/frame/ConfigMap.h"
#include "servers/frame/FrameListener.h"

namespace servers {

class CSerialServer;

class CSvrListener : public CFrameListener {
public:
    explicit CSvrListener(CSerialServer& server);
    ~CSvrListener() override;

protected:
    std::unique_ptr<CServedConnection> NewConnection(int fdSocket, const QString& strPeer) override;
    void OnSocketCreated(int fdListen) override;
    void OnBindResult(int fdListen, int nPort, int nStatus) override;
    void OnListenResult(int fdListen, int nStatus) override;
    void OnStartFailure(const QString& strText, int nErrno) override;
    void OnConnection(const QString& strPeer) override;
    void OnStopping() override;
    void OnStopped() override;

private:
    CSerialServer& m_server;
    ConfigMap m_mapConfig;
};

}  // namespace servers
