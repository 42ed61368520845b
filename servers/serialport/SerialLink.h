#pragma once

// One connection of the serial-port server, served on a thread of its own. After its login
// a connection has the receive role (it is only written to: replies to Echo, Connect and
// Close, and the relayed port traffic), the send role (it carries the client's commands),
// or both. Until a login is accepted every other command is dropped. The loop ends when
// the connection's role meets the matching exit flag, on a socket error, after 60 seconds
// without a request on a connection that reads, or by Disconnect user.

#include "servers/frame/ConfigMap.h"
#include "servers/frame/FrameLink.h"
#include "servers/frame/FrameListener.h"

#include <QString>
#include <mutex>

namespace servers {

class CSerialServer;

class CSerialLink : public CServedConnection {
public:
    CSerialLink(CSerialServer& server, int fdSocket, QString strPeer);
    ~CSerialLink() override;
    CSerialLink(const CSerialLink&) = delete;
    CSerialLink& operator=(const CSerialLink&) = delete;

    void Serve() override;
    void Abort() override;

private:
    // The reply size and the socket it goes to (0: none); false ends the loop.
    bool Dispatch(int& nReplySize, int& fdTarget);
    void Log(const QString& str);
    QString DeviceOf(int nCom) const;

    int Login();
    int Echo(int& fdTarget);
    int Connect(int& fdTarget);
    int Close(int& fdTarget);
    void PortData();
    void ComFunction();
    int ReadLog();
    void Restart();
    void CloseConnection();

    CSerialServer& m_server;
    CFrameLink m_link;
    QString m_strPeer;
    ConfigMap m_mapConfig;
    bool m_bRxRole = false;
    bool m_bTxRole = false;
    bool m_bAuthenticated = false;
    bool m_bMayRestart = false;
    bool m_bClosed = false;
    std::mutex m_lockSocket;
};

}  // namespace servers
