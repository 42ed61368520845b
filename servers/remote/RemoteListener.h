#pragma once

// The remote server's listening socket and its accept thread (servers/frame/FrameListener.h).
// Each accepted client gets a connection (SvrLinkThread.h) on a thread of its own.
//
// The listen address is any local address (the server exists to be reached over the
// network) unless the owner sets another one (tests use 127.0.0.1).

#include "servers/frame/FrameListener.h"
#include "servers/remote/RemoteConfig.h"

namespace servers {

class CRemoteServerContext;

class CRemoteListener : public CFrameListener {
public:
    explicit CRemoteListener(CRemoteServerContext& context);
    ~CRemoteListener() override;

protected:
    std::unique_ptr<CServedConnection> NewConnection(int fdSocket, const QString& strPeer) override;
    void OnSocketCreated(int fdListen) override;
    void OnBindResult(int fdListen, int nPort, int nStatus) override;
    void OnNameResult(int nStatus) override;
    void OnListenResult(int fdListen, int nStatus) override;
    void OnStartFailure(const QString& strText, int nErrno) override;
    void OnConnection(const QString& strPeer) override;

private:
    CRemoteServerContext& m_context;
    ConfigMap m_mapConfig;
};

}  // namespace servers
