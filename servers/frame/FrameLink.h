#pragma once

// One accepted connection of a port server seen as a stream of framed messages
// (protocol/RemoteFrame.h): the receive procedure that reads one whole request into the
// connection's 65,536-byte buffer, and the send procedure that frames and sends the reply
// built in the same buffer.
//
// Receive: up to 10 attempts; each peeks at the 12 header bytes without consuming them
// (blocking up to the receive time-out). A partial header, a magic other than "ZLV*" or a
// length outside 12 ... 65,536 counts an attempt (nothing is consumed, so the next attempt
// sees the same bytes); after 10 the connection ends with "No Message detected.  Closing
// Port...\n". A valid header is followed by reading `length` bytes from offset 0 with up
// to 10 receive calls. Peer close, a socket error or the receive time-out end the
// connection.
//
// Send: `length` = the reply size; at most 10 send calls; then the buffer is zeroed for the
// next request, so payload bytes a client does not send read as zero.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>

namespace servers {

class CFrameLink {
public:
    using LogFn = std::function<void(const QString&)>;

    static constexpr int kBufferSize = 65536;
    static constexpr int kMaxAttempts = 10;

    CFrameLink(int fdSocket, LogFn fnLog);
    ~CFrameLink();
    CFrameLink(const CFrameLink&) = delete;
    CFrameLink& operator=(const CFrameLink&) = delete;

    // No-delay on, receive and send time-outs (60,000 ms unless a test asks for less).
    void SetSocketOptions(int nTimeoutMs = 60000);
    bool SetReceiveTimeout(int nTimeoutMs);

    // One whole request into the buffer; false when the connection must end.
    bool Receive();
    // Sends the first nSize bytes as the reply (0: nothing is sent); bNoReply for commands
    // without any reply. Zeroes the buffer. False when the connection must end.
    bool Send(int nSize, bool bNoReply);

    // The serial-port server's manner: only the wrong-magic and size lines are logged (as
    // lines without line ends of their own); everything else of the receive is silent.
    bool m_bSerialServerStyle = false;

    // Called once per complete request (the servers' message counter).
    std::function<void()> m_fnMessageCounted;

    QByteArray& Buffer() { return m_abyBuffer; }
    uint32_t Length() const;
    uint32_t Command() const;
    int Socket() const { return m_fd; }
    void CloseSocket();

private:
    int m_fd;
    LogFn m_fnLog;
    QByteArray m_abyBuffer;
};

}  // namespace servers
