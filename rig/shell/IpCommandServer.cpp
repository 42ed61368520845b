#include "rig/shell/IpCommandServer.h"

#include "platform/DebugOutput.h"
#include "protocol/ConnectionPassword.h"
#include "protocol/RigCommandFrame.h"
#include "protocol/RigCommandMailbox.h"
#include "rig/shell/RigRegisteredMessages.h"
#include "rig/shell/TextCommandInterpreter.h"
#include "station/core/RegisteredMessage.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <pthread.h>
#include <sodium.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kSocketTimeoutMs = 30000;
constexpr int kSocketBufferBytes = 32768;
constexpr size_t kPieceBytes = 32768;
constexpr int kMaxSendCalls = 64;
constexpr int kPollMs = 100;
const QString kLockedReply = QStringLiteral("ERROR: access password required");

void Trace(const QString& strLine)
{
    platform::OutputDebugText(strLine);
}

QString ErrnoText()
{
    return QString::fromLocal8Bit(strerror(errno));
}

void SetSocketOptions(int fd)
{
    const timeval tv{kSocketTimeoutMs / 1000, (kSocketTimeoutMs % 1000) * 1000};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
    const int nBuffer = kSocketBufferBytes;
    setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &nBuffer, sizeof nBuffer);
    setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &nBuffer, sizeof nBuffer);
    // A reply goes out in one call; it must not wait for the peer's delayed ACK.
    const int nOn = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &nOn, sizeof nOn);
}

// Receives exactly nBytes; false when the peer closes, an error or the receive time-out
// ends it first.
bool ReceiveExact(int fd, char* pBuffer, size_t nBytes)
{
    size_t nGot = 0;
    while (nGot < nBytes) {
        const ssize_t n = recv(fd, pBuffer + nGot, std::min(kPieceBytes, nBytes - nGot), 0);
        if (n > 0)
            nGot += static_cast<size_t>(n);
        else if (n < 0 && errno == EINTR)
            continue;
        else
            return false;
    }
    return true;
}

void SendFrame(int fd, const QByteArray& frame)
{
    size_t nSent = 0;
    const size_t nTotal = static_cast<size_t>(frame.size());
    for (int nCall = 0; nSent < nTotal && nCall < kMaxSendCalls; ++nCall) {
        const ssize_t n = send(fd, frame.constData() + nSent, std::min(kPieceBytes, nTotal - nSent), MSG_NOSIGNAL);
        if (n > 0)
            nSent += static_cast<size_t>(n);
    }
    if (nSent < nTotal)
        Trace(QStringLiteral("WSAError %1").arg(QStringLiteral("Reply not sent: %1").arg(ErrnoText())));
}

// Compares two secrets in a time that does not depend on where they differ or on their
// lengths: both are hashed to 32 bytes, and the digests compared in constant time.
bool SecretEquals(const QString& strA, const QString& strB)
{
    unsigned char aDigestA[crypto_generichash_BYTES];
    unsigned char aDigestB[crypto_generichash_BYTES];
    crypto_generichash(aDigestA, sizeof aDigestA, reinterpret_cast<const unsigned char*>(strA.utf16()),
                       static_cast<unsigned long long>(strA.size()) * 2, nullptr, 0);
    crypto_generichash(aDigestB, sizeof aDigestB, reinterpret_cast<const unsigned char*>(strB.utf16()),
                       static_cast<unsigned long long>(strB.size()) * 2, nullptr, 0);
    return sodium_memcmp(aDigestA, aDigestB, sizeof aDigestA) == 0;
}

}  // namespace

struct CIpCommandServer::Connection {
    std::mutex m_mutex;  // guards m_nSocket against the server shutting it down
    int m_nSocket = -1;
    QString m_strPeer;
    bool m_bUnlocked = false;
    std::atomic<bool> m_bFinished{false};
    std::thread m_thread;
};

CIpCommandServer::CIpCommandServer()
    : m_strMailboxName(QString::fromLatin1(RigCommandMailbox::kDefaultName))
{
    if (sodium_init() < 0)
        Trace(QStringLiteral("WSAError %1").arg(QStringLiteral("Password checks unavailable.")));
}

CIpCommandServer::~CIpCommandServer()
{
    Stop();
    m_bDestroying = true;
    {
        std::lock_guard lock(m_mutexConnections);
        for (const auto& pConnection : m_connections) {
            std::lock_guard lockSocket(pConnection->m_mutex);
            if (pConnection->m_nSocket >= 0)
                shutdown(pConnection->m_nSocket, SHUT_RDWR);
        }
    }
    ReapFinished(true);
}

void CIpCommandServer::SetMainFrame(QObject* pMainFrame)
{
    m_pMainFrame = pMainFrame;
}

void CIpCommandServer::SetSettings(const CIpServerSettings& settings)
{
    std::lock_guard lock(m_mutexSettings);
    m_settings = settings;
}

void CIpCommandServer::SetMailboxName(const QString& strName)
{
    std::lock_guard lock(m_mutexSettings);
    m_strMailboxName = strName;
}

void CIpCommandServer::SetClosing(bool bClosing)
{
    m_bClosing = bClosing;
}

QString CIpCommandServer::LastError() const
{
    std::lock_guard lock(m_mutexSettings);
    return m_strError;
}

QString CIpCommandServer::MailboxError() const
{
    std::lock_guard lock(m_mutexSettings);
    return m_strMailboxError;
}

void CIpCommandServer::SetError(const QString& strError)
{
    Trace(QStringLiteral("WSAError %1").arg(strError));
    std::lock_guard lock(m_mutexSettings);
    m_strError = strError;
}

int CIpCommandServer::LiveConnections() const
{
    std::lock_guard lock(m_mutexConnections);
    int n = 0;
    for (const auto& pConnection : m_connections)
        n += pConnection->m_bFinished ? 0 : 1;
    return n;
}

bool CIpCommandServer::Start()
{
    if (m_bRunning)
        return true;
    CIpServerSettings settings;
    QString strMailboxName;
    {
        std::lock_guard lock(m_mutexSettings);
        settings = m_settings;
        strMailboxName = m_strMailboxName;
        m_strError.clear();
        m_strMailboxError.clear();
    }
    if (settings.m_bListenerAny && settings.m_strListenerPassword.isEmpty()) {
        SetError(QStringLiteral("Connections from other computers need an access password: "
                                "set the password or allow same PC connections only."));
        return false;
    }
    Trace(QStringLiteral("Initialising listener on port %1").arg(settings.m_wListenerPort));
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    Trace(QStringLiteral("Socket %1 created").arg(fd));
    if (fd < 0) {
        SetError(QStringLiteral("Socket creation failure: %1").arg(ErrnoText()));
        return false;
    }
    const int nOn = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &nOn, sizeof nOn);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(settings.m_wListenerPort);
    address.sin_addr.s_addr = htonl(settings.m_bListenerAny ? INADDR_ANY : INADDR_LOOPBACK);
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        const QString strReason = ErrnoText();
        close(fd);
        SetError(QStringLiteral("Socket Bind failure. %1").arg(strReason));
        return false;
    }
    Trace(QStringLiteral("Socket %1 bound to port %2").arg(fd).arg(settings.m_wListenerPort));
    socklen_t nLength = sizeof address;
    const int nStatus = getsockname(fd, reinterpret_cast<sockaddr*>(&address), &nLength);
    Trace(QStringLiteral("Get local socket name status %1").arg(nStatus));
    if (nStatus != 0) {
        close(fd);
        SetError(QStringLiteral("Failed to get Socket name."));
        return false;
    }
    const int nListen = listen(fd, SOMAXCONN);
    Trace(QStringLiteral("Listening on Socket %1 : Status %2").arg(fd).arg(nListen));
    if (nListen != 0) {
        close(fd);
        SetError(QStringLiteral("::listen() failure"));
        return false;
    }
    m_nBoundPort = ntohs(address.sin_port);
    m_nListenSocket = fd;
    m_bRunning = true;
    Trace(QStringLiteral("---"));

    auto pMailbox = std::make_shared<CRigCommandMailbox>();
    if (pMailbox->Open(strMailboxName)) {
        m_mailboxThread = std::thread([this, pMailbox] {
            while (m_bRunning && !m_bDestroying) {
                QString strRequest;
                if (!pMailbox->TakeRequest(strRequest)) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    continue;
                }
                QString strReply;
                bool bAnswered = false;
                ProcessIpCommand(strRequest, strReply, bAnswered, true);
                if (bAnswered)
                    pMailbox->AppendReply(strReply);
            }
        });
    } else {
        std::lock_guard lock(m_mutexSettings);
        m_strMailboxError = pMailbox->LastError();
        Trace(QStringLiteral("WSAError %1").arg(m_strMailboxError));
    }
    m_listenerThread = std::thread([this, fd] { ListenerLoop(fd); });
    pthread_setname_np(m_listenerThread.native_handle(), "IpListener");
    return true;
}

void CIpCommandServer::Stop()
{
    if (m_nListenSocket >= 0) {
        m_bRunning = false;
        shutdown(m_nListenSocket, SHUT_RDWR);
        if (m_listenerThread.joinable())
            m_listenerThread.join();
        close(m_nListenSocket);
        m_nListenSocket = -1;
    }
    m_bRunning = false;
    if (m_mailboxThread.joinable())
        m_mailboxThread.join();
}

void CIpCommandServer::ListenerLoop(int nListenSocket)
{
    while (m_bRunning) {
        pollfd pfd{nListenSocket, POLLIN, 0};
        const int nReady = poll(&pfd, 1, kPollMs);
        if (!m_bRunning)
            break;
        if (nReady <= 0)
            continue;
        sockaddr_in peer{};
        socklen_t nLength = sizeof peer;
        const int fd = accept4(nListenSocket, reinterpret_cast<sockaddr*>(&peer), &nLength, SOCK_CLOEXEC);
        if (fd < 0) {
            if (!m_bRunning)
                break;
            // A client that gave up, or no descriptor or memory for now: the listener
            // goes on; a short pause keeps it from spinning while the shortage lasts.
            Trace(QStringLiteral("WSAError %1").arg(QStringLiteral("accept() failure: %1").arg(ErrnoText())));
            if (errno != EINTR && errno != ECONNABORTED && errno != EAGAIN)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            continue;
        }
        SetSocketOptions(fd);
        auto pConnection = std::make_shared<Connection>();
        pConnection->m_nSocket = fd;
        const uint32_t nAddress = ntohl(peer.sin_addr.s_addr);
        pConnection->m_strPeer = QStringLiteral("%1.%2.%3.%4")
                                     .arg(nAddress >> 24)
                                     .arg((nAddress >> 16) & 0xFF)
                                     .arg((nAddress >> 8) & 0xFF)
                                     .arg(nAddress & 0xFF);
        {
            std::lock_guard lock(m_mutexConnections);
            m_connections.push_back(pConnection);
            pConnection->m_thread = std::thread([this, pConnection] { ServeConnection(pConnection); });
        }
        ReapFinished(false);
    }
    m_bRunning = false;
}

void CIpCommandServer::ReapFinished(bool bAll)
{
    std::list<std::shared_ptr<Connection>> finished;
    {
        std::lock_guard lock(m_mutexConnections);
        for (auto it = m_connections.begin(); it != m_connections.end();) {
            if (bAll || (*it)->m_bFinished) {
                finished.push_back(*it);
                it = m_connections.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (const auto& pConnection : finished)
        if (pConnection->m_thread.joinable())
            pConnection->m_thread.join();
}

void CIpCommandServer::ServeConnection(const std::shared_ptr<Connection>& pConnection)
{
    const int fd = pConnection->m_nSocket;
    while (!m_bDestroying) {
        pollfd pfd{fd, POLLIN, 0};
        const int nReady = poll(&pfd, 1, kPollMs);
        if (nReady < 0 && errno == EINTR)
            continue;
        if (nReady < 0)
            break;
        if (nReady == 0)
            continue;
        if (!ServeOneFrame(*pConnection))
            break;
    }
    {
        std::lock_guard lock(pConnection->m_mutex);
        close(pConnection->m_nSocket);
        pConnection->m_nSocket = -1;
    }
    pConnection->m_bFinished = true;
}

bool CIpCommandServer::ServeOneFrame(Connection& connection)
{
    const int fd = connection.m_nSocket;
    char aHeader[rigcmd::kHeaderBytes];
    if (!ReceiveExact(fd, aHeader, sizeof aHeader))
        return false;
    uint32_t nTotal = 0;
    const rigcmd::HeaderCheck check = rigcmd::CheckHeader(aHeader, sizeof aHeader, nTotal);
    if (check != rigcmd::HeaderCheck::Ok) {
        Trace(QStringLiteral("WSAError %1").arg(QStringLiteral("Invalid frame header from %1; connection closed")
                                                     .arg(connection.m_strPeer)));
        return false;
    }
    // Bounded by the header check to 2 MiB; the zero unit behind ends an unterminated text.
    std::vector<char> frame(static_cast<size_t>(nTotal) + 2, '\0');
    std::memcpy(frame.data(), aHeader, sizeof aHeader);
    if (!ReceiveExact(fd, frame.data() + sizeof aHeader, nTotal - sizeof aHeader)) {
        Trace(QStringLiteral("WSAError %1").arg(QStringLiteral("Frame from %1 cut short; connection closed")
                                                     .arg(connection.m_strPeer)));
        return false;
    }
    QString strCommand;
    if (!rigcmd::DecodeText(frame.data(), nTotal, strCommand)) {
        Trace(QStringLiteral("WSAError %1").arg(QStringLiteral("Frame from %1 is not UTF-16 text; connection closed")
                                                     .arg(connection.m_strPeer)));
        return false;
    }
    frame = {};

    QString strPassword;
    {
        std::lock_guard lock(m_mutexSettings);
        strPassword = m_settings.m_strListenerPassword;
    }
    if (!strPassword.isEmpty() && !connection.m_bUnlocked) {
        bool bPasswordCommand = false;
        if (PasswordAccepted(strCommand, bPasswordCommand)) {
            connection.m_bUnlocked = true;
            SendFrame(fd, rigcmd::BuildReplyFrame(QStringLiteral("OK")));
        } else {
            SendFrame(fd, rigcmd::BuildReplyFrame(kLockedReply));
        }
        return true;
    }

    QString strReply;
    bool bAnswered = false;
    ProcessIpCommand(strCommand, strReply, bAnswered);
    if (bAnswered)
        SendFrame(fd, rigcmd::BuildReplyFrame(strReply));
    return true;
}

bool CIpCommandServer::PasswordAccepted(const QString& strCommand, bool& bIsPasswordCommand) const
{
    static const QString kKeyword = QStringLiteral("set password ");
    bIsPasswordCommand = strCommand.left(kKeyword.size()).toLower() == kKeyword;
    if (!bIsPasswordCommand)
        return false;
    QString strPassword;
    {
        std::lock_guard lock(m_mutexSettings);
        strPassword = m_settings.m_strListenerPassword;
    }
    const QString strGiven = strCommand.mid(kKeyword.size());
    const QString strHash = HashConnectionPassword(strPassword);
    // The password in clear, its hash alone, or a user name's hash and the password's
    // hash (the server keeps no user name: only the password's hash is checked).
    const qsizetype nBlank = strGiven.lastIndexOf(QLatin1Char(' '));
    const QString strLastWord = nBlank < 0 ? strGiven : strGiven.mid(nBlank + 1);
    const bool bPlain = SecretEquals(strGiven, strPassword);
    const bool bHash = SecretEquals(strGiven, strHash);
    const bool bUserAndHash = nBlank >= 0 && SecretEquals(strLastWord, strHash);
    return bPlain || bHash || bUserAndHash;
}

bool CIpCommandServer::ProcessIpCommand(const QString& strCommand, QString& strReply, bool& bAnswered,
                                        bool bStopWithServer)
{
    bAnswered = false;
    strReply.clear();
    QObject* pMainFrame = m_pMainFrame.load();
    if (m_bClosing || !pMainFrame)
        return true;
    auto pRequest = std::make_shared<TextCommandRequest>(strCommand);
    PostRegisteredMessage(pMainFrame, RigMessage::nMsgListener, 0, 0, QVariant::fromValue(pRequest));
    const auto deadline = std::chrono::steady_clock::now() + kReplyWait;
    bool bComplete = false;
    while (!(bComplete = pRequest->WaitComplete(std::chrono::milliseconds(50)))) {
        if (m_bDestroying || (bStopWithServer && !m_bRunning) || std::chrono::steady_clock::now() >= deadline)
            break;
    }
    if (!bComplete) {
        if (m_bDestroying || (bStopWithServer && !m_bRunning))
            return false;
        // The request stays alive with the main frame, which completes it later; its
        // reply goes nowhere.
        strReply = QStringLiteral("TIMEOUT");
        Trace(QStringLiteral("ProcessMessage Error - Wait Timeout\n"));
        bAnswered = true;
        return false;
    }
    bAnswered = true;
    strReply = pRequest->m_strReply.left(rigcmd::kMaxReplyUnits);
    return true;
}
