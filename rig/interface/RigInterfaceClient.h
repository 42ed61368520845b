#pragma once

// One link to the rig program's text-command server: connect to an address and port,
// send a command (protocol/RigCommandFrame.h) and receive its reply. The exchange is
// serialised, so each thread that shares a link gets the reply to its own command. A
// reply that does not come within the reply time-out drops the link (so a late reply can
// never be taken for the next command's).
//
// Failures keep a code with the Windows socket numbers the callers know (10061 refused,
// 10060 timed out, ...) and a text for the user.

#include <QString>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>

class CRigInterfaceClient {
public:
    static constexpr int kErrorRefused = 10061;
    static constexpr int kErrorTimedOut = 10060;
    static constexpr int kErrorNotConnected = 10057;
    static constexpr int kErrorReset = 10054;
    static constexpr int kErrorHostNotFound = 11001;
    static constexpr int kErrorBadReply = 10022;

    CRigInterfaceClient() = default;
    ~CRigInterfaceClient();
    CRigInterfaceClient(const CRigInterfaceClient&) = delete;
    CRigInterfaceClient& operator=(const CRigInterfaceClient&) = delete;

    // Drops an existing link first. The address is a host name or dotted IPv4 address.
    bool Connect(const QString& strAddress, uint16_t nPort,
                 std::chrono::milliseconds connectTimeout = std::chrono::milliseconds(5000));
    bool IsConnected() const;
    void Disconnect();

    // The reply text, or nothing when the link is down or fails (see LastCode).
    std::optional<QString> SendCommand(const QString& strCommand);

    int LastCode() const;
    QString LastError() const;
    void SetReplyTimeout(std::chrono::milliseconds timeout);

private:
    void Fail(int nCode, const QString& strText);
    void CloseSocket();

    mutable std::mutex m_mutex;
    int m_nSocket = -1;
    int m_nLastCode = 0;
    QString m_strLastError;
    std::chrono::milliseconds m_replyTimeout{10000};
};
