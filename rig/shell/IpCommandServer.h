#pragma once

// The rig program's TCP text-command server (default port 7809) and its same-machine
// mailbox. Each accepted connection is served by a thread of its own; each received
// request (protocol/RigCommandFrame.h) is posted to the main frame as
// "RegisteredMessage::nMsgListener" with a TextCommandRequest of its own, and the
// connection waits at most 5000 ms for it: without an answer the client receives
// "TIMEOUT", and a late answer is dropped with its request (it can never answer the next
// command). While the server runs, a mailbox thread serves "_Shared_RCCmdInterface"
// (protocol/RigCommandMailbox.h) the same way.
//
// The server listens on 127.0.0.1 unless m_bListenerAny is set; listening on every
// address needs the access password. With a password set every TCP connection starts
// locked and relays nothing until a "set password" carries the password, in clear or in
// its connection hash (protocol/ConnectionPassword.h); the mailbox is not gated.
//
// A header with wrong magic words, a length below the header or above 2 MiB, a text that
// is not UTF-16, or a peer that closes inside a frame ends that connection only.

#include "rig/shell/IpServerSettings.h"

#include <QObject>
#include <QString>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

class CIpCommandServer {
public:
    static constexpr std::chrono::milliseconds kReplyWait{5000};

    CIpCommandServer();
    ~CIpCommandServer();
    CIpCommandServer(const CIpCommandServer&) = delete;
    CIpCommandServer& operator=(const CIpCommandServer&) = delete;

    // The object that receives "RegisteredMessage::nMsgListener" (the main frame, or the
    // interpreter itself); it must outlive the server.
    void SetMainFrame(QObject* pMainFrame);
    // Port and address restriction take effect at the next Start; the password at once
    // for new connections.
    void SetSettings(const CIpServerSettings& settings);
    // The mailbox's shared memory name (tests give each process its own).
    void SetMailboxName(const QString& strName);
    // The main frame's closing flag: while set no command is relayed and none answered.
    void SetClosing(bool bClosing);

    // Listens on the configured port (0: a free port, see BoundPort) and starts the
    // mailbox. False, with LastError, when it cannot.
    bool Start();
    // Stops listening and serving the mailbox; connected clients stay served.
    void Stop();
    bool IsRunning() const { return m_bRunning.load(); }
    uint16_t BoundPort() const { return m_nBoundPort.load(); }
    QString LastError() const;
    // The mailbox could not be opened at the last Start (the reason), or empty.
    QString MailboxError() const;
    // Connections being served now.
    int LiveConnections() const;

    // Relays one request to the main frame and waits for its reply. False on the
    // 5000 ms time-out (the reply is then "TIMEOUT"); bAnswered false when nothing was
    // relayed because the main frame is closing. bStopWithServer: the wait also ends,
    // unanswered, when the server stops (the mailbox's requests).
    bool ProcessIpCommand(const QString& strCommand, QString& strReply, bool& bAnswered,
                          bool bStopWithServer = false);

private:
    struct Connection;

    void ListenerLoop(int nListenSocket);
    void MailboxLoop();
    void ServeConnection(const std::shared_ptr<Connection>& pConnection);
    bool ServeOneFrame(Connection& connection);
    void ReapFinished(bool bAll);
    bool PasswordAccepted(const QString& strCommand, bool& bIsPasswordCommand) const;
    void SetError(const QString& strError);

    std::atomic<QObject*> m_pMainFrame{nullptr};
    std::atomic<bool> m_bClosing{false};
    std::atomic<bool> m_bRunning{false};
    std::atomic<bool> m_bDestroying{false};
    std::atomic<uint16_t> m_nBoundPort{0};

    mutable std::mutex m_mutexSettings;
    CIpServerSettings m_settings;
    QString m_strMailboxName;
    QString m_strError;
    QString m_strMailboxError;

    int m_nListenSocket = -1;
    std::thread m_listenerThread;
    std::thread m_mailboxThread;

    mutable std::mutex m_mutexConnections;
    std::list<std::shared_ptr<Connection>> m_connections;
};
