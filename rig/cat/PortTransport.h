#pragma once

// The byte transport of one radio connection. Every byte between the engine and a radio
// passes through it, in one of three forms chosen once when the connection is made:
//
//  - local port (default): a serial device or pseudo-terminal opened by path and driven
//    through termios; the line settings (SerialDcb) and time-outs (SerialTimeouts)
//    keep the meaning they have for the platform serial API, so a read waits as the radio
//    protocols expect (total time-out per read, interval time-out between bytes);
//  - plain socket (m_bUseSocket): a blocking TCP (or UDP) socket to a service that carries
//    the radio's bytes unchanged; the port operations succeed without effect there;
//  - remote server (m_bUseRemote): every port operation becomes one framed request to the
//    remote server that owns the port, over the socket (frames of protocol/RemoteFrame.h).
//    That form lives in PortTransportRemote.cpp: Exchange() sends one request and reads its
//    reply; Login(), GetRemotePorts(), GetServerLog(), RestartRemoteService() and
//    SendStatusText() are the service commands the remote connection dialog and the radio
//    view use. A dropped link is detected before the next request, reported once (a box
//    through the main frame's thread and "RegisteredMessage::nMsgCloseConn"), and every
//    later operation fails at once (m_bFailed).
//
// Handles are file descriptors for local ports (kInvalidPortHandle when closed) and the
// server's handle values for remote ports.
//
// A local port that vanishes while in use (a pseudo-terminal whose other end closed, a USB
// adapter pulled out) is reported once on the debugger output and to the main frame, and
// every later operation on it fails at once (IsPortLost()).
//
// The transport has no lock of its own: the connection's locks serialise its use.

#include "rig/cat/DeviceControl.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <mutex>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <atomic>
#include <cstdint>
#include <functional>

using PortHandle = intptr_t;
constexpr PortHandle kInvalidPortHandle = -1;

// The system's text for an error number (errno), as shown after "... - ".
QString SystemErrorText(int nErrno);

// The number by which the main frame tells ports apart in its time-out notices: the number
// that follows the first three characters of a port name ("COM3" gives 3); for a name that
// has none (a device path such as "/dev/ttyUSB0") a number of its own, the same for the
// same path during the process, above every serial port number; 0 for an empty name.
int PortNumberOf(const QString& strPortName);
// The port name of such a number ("COM3", or the device path); empty when unknown.
QString PortNameOfNumber(int nPortNumber);

class CPortTransport;
struct RemoteComRecord;  // protocol/RemoteFrame.h

// What the remote connection dialog hands back when the user confirms it.
struct CRemoteChoice {
    QString strServerInfo;
    QString strRadioPort;
    bool bPtt = false;   // a separate PTT port is used
    QString strPttPort;
    int nPttLine = 0;    // 0 DTR, 1 RTS, 2 both
};
// The remote connection dialog (the program's windows install it): it connects the
// transport's socket, logs in, lists the server's ports and lets the user choose. True on OK.
using RemoteConnectionDialog = std::function<bool(QObject* pParent, CPortTransport& transport, CRemoteChoice& choice)>;
void SetRemoteConnectionDialog(RemoteConnectionDialog fnDialog);

class CPortTransport {
public:
    CPortTransport();
    ~CPortTransport();
    CPortTransport(const CPortTransport&) = delete;
    CPortTransport& operator=(const CPortTransport&) = delete;

    enum PortKind { RadioPort = 0, PttPort = 1 };

    // Opens the port at the path for reading and writing, not shared. Message: the system's
    // text on failure.
    PortHandle OpenPort(const QString& strPath, uint32_t nAttributes, int nPortKind, QString& strMessage);
    bool ClosePort(PortHandle hPort, const QString& strPortName, int nPortKind);
    // Device control: queue size (accepted, nothing to do), DTR and RTS lines, and the port
    // status (pOut receives a PortCommStatus).
    bool IoControl(PortHandle hPort, uint32_t nCode, const void* pIn, uint32_t nInLength, void* pOut, uint32_t nOutSize,
                   uint32_t& nReturned);
    bool SetEventMask(PortHandle hPort, uint32_t nMask);
    bool Purge(PortHandle hPort, uint32_t nFlags);
    bool SetState(PortHandle hPort, const SerialDcb& dcb);
    bool SetTimeouts(PortHandle hPort, const SerialTimeouts& timeouts);
    void Escape(PortHandle hPort, uint32_t nFunction);

    // Reads up to nSize bytes within the port's time-outs. True when the read itself worked
    // (also when it timed out with fewer bytes, even none); nCount holds the bytes read.
    bool Read(PortHandle hPort, char* pBuffer, int nSize, int& nCount);
    // Reads until the terminator byte (included) or nSize bytes; true when at least one byte
    // was read. Each byte is awaited as a read of one byte would wait (the port's time-outs);
    // nWaitLimitMs (when not negative) bounds the whole call, for callers that keep their own
    // reply window. A local port is read in blocks of whatever has arrived: bytes past the
    // terminator are kept, in order, for the next read of that port.
    bool ReadUntil(PortHandle hPort, char* pBuffer, int nSize, int& nCount, char chTerminator, int nWaitLimitMs = -1);
    bool Write(PortHandle hPort, const char* pData, int nLength, int& nWritten);

    // Connects the plain socket; on success the transport works as a socket.
    bool ConnectSocket(const QString& strAddress, const QString& strPort, bool bDatagram, QString& strMessage);
    void CloseSocket();
    bool HasSocket() const { return m_socket >= 0; }

    // Lets the user choose a port on a remote server (the remote connection dialog).
    bool ChooseRemote(QObject* pParent);

    // ---- remote server --------------------------------------------------------------------
    // Sends one request (the header is filled here) and, for commands that have one, reads
    // its reply (at most nReplySize bytes are kept). False with the reason in strMessage.
    bool Exchange(QByteArray& abyRequest, QByteArray& abyReply, int nReplySize, uint32_t nCommand, QString& strMessage);
    // Logs in (the password goes out only inside the login frame, which is wiped after use).
    bool Login(const QString& strCaption, const QString& strUser, const QString& strPassword, QString& strServerInfo,
               QString& strMessage);
    bool GetRemotePorts(QStringList& lstPorts, QString& strMessage);
    bool GetServerLog(QStringList& lstLines, QString& strMessage);
    bool RestartRemoteService(QString& strMessage);
    bool SendStatusText(const QString& strPortName, const QString& strText);

    bool IsPortLost() const { return m_bPortLost.load(); }

    // Flags (see the connection): set while a frequency is being set; set when the radio's
    // window closes (every read then returns nothing at once); set after a remote link failure.
    std::atomic<bool> m_bFastWrite{false};
    std::atomic<bool> m_bClosing{false};
    std::atomic<bool> m_bFailed{false};
    bool m_bUseRemote = false;
    bool m_bUseSocket = false;
    bool m_bWriteGuard = false;  // drain unread input before each write (Yaesu binary radios)
    bool m_bPttDtr = false;
    bool m_bPttRts = false;
    QString m_strServerInfo;
    QString m_strPortName;  // local port name, or the remote port
    QString m_strPttPort;
    int m_socket = -1;
    QPointer<QObject> m_pStatusWnd;

private:
    struct LocalPort {
        SerialTimeouts timeouts;
        uint32_t nEventMask = 0;
        QString strPath;
    };

    bool LocalRead(PortHandle hPort, char* pBuffer, int nSize, int& nCount);
    // Block-wise read until the terminator (see ReadUntil); bStalled tells that a wait for a
    // byte ran out or failed before the terminator came.
    bool LocalReadUntil(PortHandle hPort, char* pBuffer, int nSize, int& nCount, char chTerminator, int nWaitLimitMs,
                        bool& bStalled);
    // Hands out bytes kept from an earlier block read of the port (up to nSize; with a
    // terminator >= 0, up to and including it). Returns the count taken.
    int TakeLocalPending(PortHandle hPort, char* pBuffer, int nSize, int nTerminator);
    // Reads whatever the port holds now (after poll said it is readable) into the kept bytes.
    // False when the port failed (it is then reported lost where it went away).
    bool FillLocalPending(PortHandle hPort);
    bool LocalWrite(PortHandle hPort, const char* pData, int nLength, int& nWritten);
    bool LocalSetLines(PortHandle hPort, int nLineBits, bool bOn);
    bool SocketRead(char* pBuffer, int nSize, int& nCount, int nTerminator);
    bool SocketWrite(const char* pData, int nLength, int& nWritten);
    SerialTimeouts TimeoutsOf(PortHandle hPort);
    void ReportPortLost(const QString& strWhere, int nErrno);

    // Remote-server forms of the operations (PortTransportRemote.cpp).
    PortHandle RemoteOpenPort(const QString& strPath, int nPortKind, QString& strMessage);
    bool RemoteClosePort(PortHandle hPort, const QString& strPortName, int nPortKind);
    bool RemoteIoControl(PortHandle hPort, uint32_t nCode, const void* pIn, uint32_t nInLength, uint32_t& nReturned);
    bool RemoteSetEventMask(PortHandle hPort, uint32_t nMask);
    bool RemotePurge(PortHandle hPort, uint32_t nFlags);
    bool RemoteSetState(PortHandle hPort, const SerialDcb& dcb);
    bool RemoteSetTimeouts(PortHandle hPort, const SerialTimeouts& timeouts);
    void RemoteEscape(PortHandle hPort, uint32_t nFunction);
    bool RemoteRead(PortHandle hPort, char* pBuffer, int nSize, int& nCount);
    bool RemoteReadUntil(PortHandle hPort, char* pBuffer, int nSize, int& nCount, char chTerminator);
    bool RemoteWrite(PortHandle hPort, const char* pData, int nLength, int& nWritten);
    bool RemoteComExchange(uint32_t nCommand, RemoteComRecord& record, bool bReply, QString& strMessage);
    bool RemoteDropped(QString& strMessage);
    bool ReadRemoteReply(uint32_t nCommand, QByteArray& abyFrame, QString& strMessage);
    void ReportRemoteFailure(const QString& strMessage);
    void PostRemoteStatus(uintptr_t wParam);
    void CountRemoteExchange(qint64 nDurationMs, qsizetype nRequestBytes, qsizetype nReplyBytes);

    std::mutex m_lockPorts;  // guards m_mapPorts only
    QHash<PortHandle, LocalPort> m_mapPorts;
    QByteArray m_abySocketPending;  // received socket bytes not yet handed out
    // Bytes read from a local port in a block but not yet handed out, and that port.
    QByteArray m_abyLocalPending;
    PortHandle m_hLocalPending = kInvalidPortHandle;
    std::atomic<bool> m_bPortLost{false};

    // Remote link: received bytes not yet taken as frames, replies still owed by the server
    // for requests whose wait ran out (they are skipped when they come), and the traffic
    // statistics of the current reporting period.
    QByteArray m_abyRemoteInput;
    int m_nRepliesOwed = 0;
    QElapsedTimer m_timerRemote;
    qint64 m_nPeriodStartMs = -1;
    qint64 m_nLastReportMs = 0;
    uint32_t m_nStatReplyBytes = 0;
    uint32_t m_nStatRequestBytes = 0;
    uint32_t m_nStatExchanges = 0;
    uint32_t m_nStatDurationMs = 0;
};
