#pragma once

// The serial-port server's shared state and its port readers.
//
// CSerialServer holds what every connection of the server shares: the socket of the
// latest receive-role login (rxSocket), the two exit flags, the table of open ports by COM
// number (0 ... 255), the lock under which every frame is sent whole, the log and the
// message counter. The port table is the server's, not a connection's: a port opened by
// one connection is closed by the close of any connection. Each open port has one reader
// (CRxThread), kept with it in the table, so closing a port always stops its reader first.
//
// A reader relays, unasked, what its port produces to the receive connection that was
// current when the port was connected: a line change frame when CTS or DSR changed, then a
// port data frame of up to 255 bytes, both with the relay magic 0xC0DEFEED
// (protocol/RemoteFrame.h, remote::serialsvr).

#include "protocol/RemoteFrame.h"
#include "servers/frame/ConfigMap.h"
#include "servers/frame/LoginThrottle.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace servers {

class CSerialServerLog;
class CSerialServer;

class CRxThread {
public:
    CRxThread(CSerialServer& server, int fdPort, int fdSocket, QString strLocalName, QString strRemoteName);
    ~CRxThread();  // stops the reader
    CRxThread(const CRxThread&) = delete;
    CRxThread& operator=(const CRxThread&) = delete;

    void Start();
    // Returns once the reader's thread has ended (within about a second).
    void Stop();
    bool Running() const { return m_bRunning.load(); }
    const void* Owner() const { return m_pOwner; }
    void SetOwner(const void* pOwner) { m_pOwner = pOwner; }

private:
    void Run();
    bool SendFrame(const QByteArray& abyFrame);

    CSerialServer& m_server;
    int m_fdPort;
    int m_fdSocket;
    QString m_strLocalName;
    QString m_strRemoteName;
    const void* m_pOwner = nullptr;
    std::atomic<bool> m_bStop{false};
    std::atomic<bool> m_bRunning{false};
    std::thread m_thread;
};

class CSerialServer {
public:
    static constexpr int kPorts = 256;

    explicit CSerialServer(CSerialServerLog& log);
    ~CSerialServer();

    // Clears the shared state (the listening object does when it starts).
    void Clear();

    CSerialServerLog& m_log;
    std::atomic<int> m_rxSocket{-1};
    std::atomic<bool> m_bRxExit{false};
    std::atomic<bool> m_bTxExit{false};
    std::mutex m_sendLock;
    int m_nLinkTimeoutMs = 60000;
    CLoginThrottle m_throttle;
    // Stops the service for a restart; empty text on success, else the error text.
    std::function<QString()> m_fnStopService;

    // Port table (guarded by its own lock).
    int PortHandle(int nCom);
    // Stores an open port with its reader (replacing nothing: the entry must be empty).
    void SetPort(int nCom, int fd, std::unique_ptr<CRxThread> pReader);
    // Stops the port's reader, closes the handle, empties the entry; false when it was empty.
    bool ClosePort(int nCom);
    void CloseAllPorts();

    // Sends a whole frame on a socket under the send lock, at most 10 send calls.
    // 0 sent; 1 a send call failed; 2 bytes were left after 10 calls.
    int SendFrame(int fdSocket, const QByteArray& abyFrame, int nLength);

    void CountMessage();

private:
    struct Port {
        int fd = -1;
        std::unique_ptr<CRxThread> pReader;
    };
    std::mutex m_portLock;
    std::array<Port, kPorts> m_aPorts;
    std::mutex m_counterLock;
};

// The COM number of a port name: every "COM" deleted, the rest read as a decimal number
// (leading digits; none gives 0). -1 when the number is outside 0 ... 255.
int SerialComNumber(const QString& strName);

}  // namespace servers
