#pragma once

// One client connection of the remote server, served on a thread of its own: framed
// requests are received whole (servers/frame/FrameLink.h), performed by the command
// dispatcher on the station's serial ports and answered in the same buffer, until the
// client goes away; then the ports the connection still holds are closed, and the socket.
//
// Before a login has been accepted the connection performs no other command: such a
// request ends the connection without a reply. Commands that carry a port handle act only
// on a handle held in the connection's main or alternate slot.

#include "protocol/RemoteFrame.h"
#include "servers/frame/FrameLink.h"
#include "servers/frame/FrameListener.h"
#include "servers/remote/RemoteConfig.h"

#include <QByteArray>
#include <QString>
#include <mutex>

namespace servers {

class CRemoteServerContext;

class CSvrLinkThread : public CServedConnection {
public:
    CSvrLinkThread(CRemoteServerContext& context, int fdSocket, QString strPeer);
    ~CSvrLinkThread() override;
    CSvrLinkThread(const CSvrLinkThread&) = delete;
    CSvrLinkThread& operator=(const CSvrLinkThread&) = delete;

    // Serves the connection to its end (ports and socket closed when it returns).
    void Serve() override;
    QString Peer() const { return m_strPeer; }
    // Shuts the socket down so a blocked receive returns (server stop).
    void Abort() override;

    // The dispatcher: performs the request in the buffer; returns the reply size.
    int Dispatch();

private:
    struct Slot {
        uint32_t nHandle = 0;
        QByteArray abyOpenRecord;  // the 520-byte open request that filled the slot
        SerialTimeouts timeouts;
        QString PortName() const;
    };

    void Log(const QString& strText);
    QString DeviceOf(int nComNumber) const;
    Slot* SlotOf(uint32_t nHandle);
    bool HandleHeld(uint32_t nHandle) { return SlotOf(nHandle) != nullptr; }

    int Login();
    int PortList();
    int OpenPort();
    int PortOperation(uint32_t nCommand);
    int Read(bool bUntil);
    int Write(bool bReply);
    int ClosePort();
    int Escape();
    int StatusMessage();
    int ReadLog();
    int RestartService();
    void ClosePorts();
    void Disconnect();

    CRemoteServerContext& m_context;
    CFrameLink m_link;
    QString m_strPeer;
    ConfigMap m_mapConfig;
    Slot m_main;
    Slot m_alternate;
    bool m_bLoggedIn = false;
    QString m_strOptions;
    bool m_bWritten = false;
    std::mutex m_lockSocket;  // Abort() against the close at the end
};

}  // namespace servers
