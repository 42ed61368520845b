// Remote-server form of the port operations: a radio on a serial port of another computer
// that runs the remote server. Each operation becomes one framed request over the
// transport's socket and, for most, one framed reply (wire format: protocol/RemoteFrame.h).
//
// One request is in flight at a time (the connection's locks serialise the callers). A
// reply that comes after its request gave up waiting is still owed by the server: it is
// counted and skipped when it arrives, so it is never taken for the answer to a later
// request. A link that closed, or that sent a header no frame can have, is reported once
// and fails every later operation at once.
#include "rig/cat/PortTransport.h"

#include "platform/CodePage.h"
#include "platform/DebugOutput.h"
#include "rig/cat/RigMessages.h"
#include "rig/cat/RigOptions.h"
#include "protocol/RemoteFrame.h"
#include "station/core/RegisteredMessage.h"
#include "station/core/SocketErrorText.h"

#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>
#include <mutex>

namespace {

constexpr int kReplyRoundMs = 1000;  // one wait for the reply
constexpr int kReplyRounds = 10;     // waits that bring nothing before the reply is given up
constexpr int kMaxRoundsWithData = 1000;
constexpr int kSendCalls = 10;
constexpr int kReceiveChunk = 65536;

std::mutex g_lockDialog;
RemoteConnectionDialog g_fnDialog;

// The Windows Sockets text of a socket error, as the remote messages show it.
QString RemoteSocketText(int nErrno)
{
    int nCode = 0;
    switch (nErrno) {
    case EINVAL: nCode = 10022; break;
    case ENETRESET: nCode = 10052; break;
    case ECONNABORTED: nCode = 10053; break;
    case ECONNRESET: nCode = 10054; break;
    case EPIPE: nCode = 10054; break;
    case ETIMEDOUT: nCode = 10060; break;
    case ENOTCONN: nCode = 10057; break;
    default: return SystemErrorText(nErrno);
    }
    return SocketErrorText(nCode).m_strText;
}

// Wipes bytes that held a secret before their buffer is released.
void Wipe(QByteArray& aby)
{
    if (!aby.isEmpty())
        ::explicit_bzero(aby.data(), static_cast<size_t>(aby.size()));
}

PortHandle HandleOf(uint32_t nRemoteHandle)
{
    return nRemoteHandle == remote::kInvalidHandle ? kInvalidPortHandle : static_cast<PortHandle>(nRemoteHandle);
}

uint32_t RemoteHandleOf(PortHandle hPort)
{
    return hPort == kInvalidPortHandle ? remote::kInvalidHandle : static_cast<uint32_t>(hPort);
}

}  // namespace

void SetRemoteConnectionDialog(RemoteConnectionDialog fnDialog)
{
    std::lock_guard<std::mutex> guard(g_lockDialog);
    g_fnDialog = std::move(fnDialog);
}

bool CPortTransport::ChooseRemote(QObject* pParent)
{
    m_bUseRemote = false;
    m_bUseSocket = false;
    RemoteConnectionDialog fnDialog;
    {
        std::lock_guard<std::mutex> guard(g_lockDialog);
        fnDialog = g_fnDialog;
    }
    CRemoteChoice choice;
    if (!fnDialog || !fnDialog(pParent, *this, choice))
        return false;
    m_bUseRemote = true;
    m_strServerInfo = choice.strServerInfo;
    m_strPortName = choice.strRadioPort;
    if (choice.bPtt) {
        m_strPttPort = choice.strPttPort;
        m_bPttDtr = choice.nPttLine == 0 || choice.nPttLine == 2;
        m_bPttRts = choice.nPttLine == 1 || choice.nPttLine == 2;
    } else {
        m_strPttPort.clear();
        m_bPttDtr = false;
        m_bPttRts = false;
    }
    return true;
}

// ---- the exchange ---------------------------------------------------------------------------

void CPortTransport::PostRemoteStatus(uintptr_t wParam)
{
    if (QObject* pStatus = m_pStatusWnd.data())
        PostRegisteredMessage(pStatus, RigMessages::RemoteStatus(), wParam, 0);
}

void CPortTransport::ReportRemoteFailure(const QString& strMessage)
{
    if (m_bFailed.exchange(true))
        return;
    platform::OutputDebugText("Remote link failed - " + strMessage);
    if (QObject* pMainFrame = GetMainFrameWindow()) {
        // The box belongs to the main frame: it is shown on that window's thread, never on
        // the worker that noticed the failure.
        ShowEngineMessageBox(pMainFrame, "Error",
                             "Communications error with remote computer - " + strMessage +
                                 "\n\nRadio window will be closed.",
                             EngineMessageIcon::Error);
        PostRegisteredMessage(pMainFrame, RigMessages::CloseConn(), 0, 0);
    }
}

bool CPortTransport::RemoteDropped(QString& strMessage)
{
    if (m_socket < 0) {
        strMessage = RemoteSocketText(ENOTCONN);
        return true;
    }
    pollfd pfd{m_socket, POLLIN, 0};
    const int nReady = ::poll(&pfd, 1, 0);
    if (nReady <= 0 || !(pfd.revents & (POLLIN | POLLHUP | POLLERR)))
        return false;
    char ch = 0;
    const ssize_t n = ::recv(m_socket, &ch, 1, MSG_PEEK | MSG_DONTWAIT);
    if (n == 0) {
        strMessage = "Timeout reading reply";
        return true;
    }
    if (n < 0 && (errno == EINVAL || errno == ENETRESET || errno == ECONNABORTED || errno == ECONNRESET)) {
        strMessage = RemoteSocketText(errno);
        return true;
    }
    return false;  // data waiting, or an error that does not end the link
}

bool CPortTransport::ReadRemoteReply(uint32_t nCommand, QByteArray& abyFrame, QString& strMessage)
{
    int nEmptyRounds = 0;
    int nRounds = 0;
    for (;;) {
        // Whole frames waiting: skip the replies still owed to earlier requests and any frame
        // that answers another command.
        while (m_abyRemoteInput.size() >= remote::kHeaderLength) {
            remote::FrameHeader header;
            if (remote::CheckHeader(m_abyRemoteInput, header) == remote::HeaderCheck::Invalid) {
                strMessage = remote::kInvalidHeaderText;
                m_abyRemoteInput.clear();
                // Frame boundaries are lost: nothing later on this link can be trusted.
                ReportRemoteFailure(strMessage);
                return false;
            }
            if (m_abyRemoteInput.size() < static_cast<qsizetype>(header.nLength))
                break;
            const QByteArray abyWhole = m_abyRemoteInput.left(header.nLength);
            m_abyRemoteInput.remove(0, header.nLength);
            if (m_nRepliesOwed > 0) {
                --m_nRepliesOwed;
                platform::OutputDebugText(QString("Remote reply to command %1 came too late; skipped").arg(header.nCommand));
                continue;
            }
            if (header.nCommand != nCommand) {
                platform::OutputDebugText(QString("Remote frame of command %1 while waiting for %2; skipped")
                                              .arg(header.nCommand)
                                              .arg(nCommand));
                continue;
            }
            abyFrame = abyWhole;
            PostRemoteStatus(4);
            return true;
        }
        if (nEmptyRounds >= kReplyRounds || nRounds >= kMaxRoundsWithData) {
            strMessage = "Failed to read reply";
            ++m_nRepliesOwed;  // the server still owes this reply
            return false;
        }
        ++nRounds;
        pollfd pfd{m_socket, POLLIN, 0};
        const int nReady = ::poll(&pfd, 1, kReplyRoundMs);
        if (nReady < 0 && errno == EINTR)
            continue;
        if (nReady <= 0) {
            ++nEmptyRounds;
            continue;
        }
        QByteArray abyChunk(kReceiveChunk, '\0');
        const ssize_t n = ::recv(m_socket, abyChunk.data(), static_cast<size_t>(abyChunk.size()), MSG_DONTWAIT);
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
            continue;
        if (n <= 0) {
            // The link ended while waiting; the next request detects and reports it.
            strMessage = RemoteSocketText(n == 0 ? ECONNRESET : errno);
            ++m_nRepliesOwed;
            return false;
        }
        m_abyRemoteInput.append(abyChunk.constData(), n);
        PostRemoteStatus(3);
    }
}

void CPortTransport::CountRemoteExchange(qint64 nDurationMs, qsizetype nRequestBytes, qsizetype nReplyBytes)
{
    m_nStatDurationMs += static_cast<uint32_t>(std::max<qint64>(nDurationMs, 0));
    m_nStatRequestBytes += static_cast<uint32_t>(nRequestBytes);
    m_nStatReplyBytes += static_cast<uint32_t>(nReplyBytes);
    ++m_nStatExchanges;
    const qint64 nNow = m_timerRemote.elapsed();
    if (m_nStatExchanges < 10 && nNow - m_nLastReportMs <= 2000)
        return;
    if (QObject* pStatus = m_pStatusWnd.data()) {
        RemoteStatusRecord record;
        record.nReplyBytes = m_nStatReplyBytes;
        record.nRequestBytes = m_nStatRequestBytes;
        record.nExchanges = m_nStatExchanges;
        record.nDurationMs = m_nStatDurationMs;
        record.nPeriodMs = static_cast<uint32_t>(std::max<qint64>(nNow - m_nPeriodStartMs, 0));
        PostRegisteredMessage(pStatus, RigMessages::RemoteStatus(), 0, 0, QVariant::fromValue(record));
    }
    m_nLastReportMs = nNow;
    m_nStatReplyBytes = m_nStatRequestBytes = m_nStatExchanges = m_nStatDurationMs = 0;
    m_nPeriodStartMs = -1;
}

bool CPortTransport::Exchange(QByteArray& abyRequest, QByteArray& abyReply, int nReplySize, uint32_t nCommand,
                              QString& strMessage)
{
    strMessage.clear();
    abyReply.clear();
    if (m_bFailed)
        return false;
    PostRemoteStatus(1);
    if (RemoteDropped(strMessage)) {
        ReportRemoteFailure(strMessage);
        return false;
    }

    if (!m_timerRemote.isValid())
        m_timerRemote.start();
    const qint64 nStartMs = m_timerRemote.elapsed();
    if (m_nPeriodStartMs < 0)
        m_nPeriodStartMs = nStartMs;

    // Header: length, magic (0 for the remote devices that want none), command.
    const bool bNoMagic =
        ReadRigOptionInt("CRemoteInit::mb_rhr_use", 0) == 1 && ReadRigOptionInt("CRemoteInit::mb_icom_use", 0) == 1;
    remote::WriteHeader(abyRequest, nCommand, bNoMagic ? 0 : remote::kMagic);

    const qsizetype nLength = abyRequest.size();
    qsizetype nSent = 0;
    for (int nCall = 0; nCall < kSendCalls && nSent < nLength; ++nCall) {
        const ssize_t n = ::send(m_socket, abyRequest.constData() + nSent, static_cast<size_t>(nLength - nSent),
                                 MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            strMessage = QString("Error sending %1 bytes to socket %2").arg(nLength - nSent).arg(m_socket);
            return false;
        }
        nSent += n;
    }
    if (nSent < nLength) {
        strMessage = QString("Failed to send %1 bytes to socket %2: %3")
                         .arg(nLength)
                         .arg(m_socket)
                         .arg(RemoteSocketText(ETIMEDOUT));
        return false;
    }
    PostRemoteStatus(2);

    if (remote::HasReply(nCommand)) {
        QByteArray abyFrame;
        if (!ReadRemoteReply(nCommand, abyFrame, strMessage))
            return false;
        abyReply = abyFrame.left(std::max(nReplySize, 0));
    }
    if (nCommand == remote::kRead || nCommand == remote::kReadUntil || nCommand == remote::kWrite)
        CountRemoteExchange(m_timerRemote.elapsed() - nStartMs, nLength, abyReply.size());
    return true;
}

// ---- port operations ------------------------------------------------------------------------

bool CPortTransport::RemoteComExchange(uint32_t nCommand, RemoteComRecord& record, bool bReply, QString& strMessage)
{
    record.nCommand = nCommand;
    QByteArray abyRequest = record.Encode();
    QByteArray abyReply;
    if (!Exchange(abyRequest, abyReply, remote::kComRecordLength, nCommand, strMessage)) {
        errno = EIO;
        return false;
    }
    if (!bReply)
        return true;
    const std::optional<RemoteComRecord> reply = RemoteComRecord::Decode(abyReply);
    if (!reply) {
        strMessage = "Failed to read reply";
        errno = EIO;
        return false;
    }
    record = *reply;
    return true;
}

PortHandle CPortTransport::RemoteOpenPort(const QString& strPath, int nPortKind, QString& strMessage)
{
    RemoteComRecord record;
    record.strPortName = strPath.left(remote::kPortNameField - 1);
    record.nPortKind = static_cast<uint32_t>(nPortKind);
    record.nDesiredAccess = remote::kAccessReadWrite;
    record.nCreationDisposition = remote::kOpenExisting;
    if (!RemoteComExchange(remote::kOpenPort, record, true, strMessage))
        return kInvalidPortHandle;
    if (record.nHandle == remote::kInvalidHandle) {
        strMessage = record.strError;
        errno = ENOENT;
        return kInvalidPortHandle;
    }
    return HandleOf(record.nHandle);
}

bool CPortTransport::RemoteClosePort(PortHandle hPort, const QString& strPortName, int nPortKind)
{
    RemoteComRecord record;
    record.strPortName = strPortName.left(remote::kPortNameField - 1);
    record.nPortKind = static_cast<uint32_t>(nPortKind);
    record.nHandle = RemoteHandleOf(hPort);
    QString strMessage;
    return RemoteComExchange(remote::kClosePort, record, true, strMessage) && record.nResult != 0;
}

bool CPortTransport::RemoteIoControl(PortHandle hPort, uint32_t nCode, const void* pIn, uint32_t nInLength,
                                     uint32_t& nReturned)
{
    nReturned = 0;
    RemoteComRecord record;
    record.nIoControlCode = nCode;
    if (pIn && nInLength > 0)
        record.abyIoInput = QByteArray(static_cast<const char*>(pIn),
                                       static_cast<int>(std::min<uint32_t>(nInLength, remote::kIoInputField)));
    record.nOutputLength = 0;
    record.nHandle = RemoteHandleOf(hPort);
    QString strMessage;
    if (!RemoteComExchange(remote::kIoControl, record, true, strMessage))
        return false;
    // No output buffer travels: a count above it is not believed.
    nReturned = std::min<uint32_t>(record.nBytesReturned, record.nOutputLength);
    return record.nResult != 0;
}

bool CPortTransport::RemoteSetEventMask(PortHandle hPort, uint32_t nMask)
{
    RemoteComRecord record;
    record.nEventMask = nMask;
    record.nHandle = RemoteHandleOf(hPort);
    QString strMessage;
    return RemoteComExchange(remote::kSetEventMask, record, true, strMessage) && record.nResult != 0;
}

bool CPortTransport::RemotePurge(PortHandle hPort, uint32_t nFlags)
{
    RemoteComRecord record;
    record.nPurgeOrEscape = nFlags;
    record.nHandle = RemoteHandleOf(hPort);
    QString strMessage;
    return RemoteComExchange(remote::kPurge, record, true, strMessage) && record.nResult != 0;
}

bool CPortTransport::RemoteSetState(PortHandle hPort, const SerialDcb& dcb)
{
    RemoteComRecord record;
    record.dcb = dcb;
    record.nHandle = RemoteHandleOf(hPort);
    QString strMessage;
    if (!RemoteComExchange(remote::kSetState, record, true, strMessage))
        return false;
    if (record.nResult == 0)
        errno = EINVAL;
    return record.nResult != 0;
}

bool CPortTransport::RemoteSetTimeouts(PortHandle hPort, const SerialTimeouts& timeouts)
{
    RemoteComRecord record;
    record.timeouts = timeouts;
    record.nHandle = RemoteHandleOf(hPort);
    QString strMessage;
    if (!RemoteComExchange(remote::kSetTimeouts, record, true, strMessage))
        return false;
    if (record.nResult == 0)
        errno = EINVAL;
    return record.nResult != 0;
}

void CPortTransport::RemoteEscape(PortHandle hPort, uint32_t nFunction)
{
    RemoteComRecord record;
    record.nPurgeOrEscape = nFunction;
    record.nHandle = RemoteHandleOf(hPort);
    QString strMessage;
    RemoteComExchange(remote::kEscape, record, false, strMessage);
}

bool CPortTransport::RemoteRead(PortHandle hPort, char* pBuffer, int nSize, int& nCount)
{
    nCount = 0;
    if (nSize <= 0)
        return false;
    RemoteReadRecord request;
    request.nCommand = remote::kRead;
    request.nHandle = RemoteHandleOf(hPort);
    request.nWanted = static_cast<uint32_t>(std::min(nSize, remote::kMaxDataLength));
    QByteArray abyRequest = request.EncodeRequest();
    QByteArray abyReply;
    QString strMessage;
    if (!Exchange(abyRequest, abyReply, remote::kReadReplyHeaderLength + remote::kMaxDataLength, remote::kRead,
                  strMessage))
        return false;
    const std::optional<RemoteReadRecord> reply = RemoteReadRecord::DecodeReply(abyReply);
    if (!reply)
        return false;
    // The count the server gives is believed only as far as the data that came and the
    // caller's buffer go.
    nCount = static_cast<int>(std::min<qsizetype>(reply->abyData.size(), nSize));
    std::memcpy(pBuffer, reply->abyData.constData(), static_cast<size_t>(nCount));
    return reply->nResult != 0;
}

bool CPortTransport::RemoteReadUntil(PortHandle hPort, char* pBuffer, int nSize, int& nCount, char chTerminator)
{
    nCount = 0;
    if (nSize <= 0)
        return false;
    RemoteReadRecord request;
    request.nCommand = remote::kReadUntil;
    request.nHandle = RemoteHandleOf(hPort);
    request.nWanted = static_cast<uint32_t>(std::min(nSize, remote::kMaxDataLength));
    request.nTerminator = static_cast<uint8_t>(chTerminator);
    QByteArray abyRequest = request.EncodeRequest();
    QByteArray abyReply;
    QString strMessage;
    if (!Exchange(abyRequest, abyReply, remote::kReadReplyHeaderLength + remote::kMaxDataLength, remote::kReadUntil,
                  strMessage))
        return false;
    const std::optional<RemoteReadRecord> reply = RemoteReadRecord::DecodeReply(abyReply);
    if (!reply)
        return false;
    if (reply->nMagic != remote::kMagic) {
        // The server's time travels in the magic field of this reply.
        if (QObject* pStatus = m_pStatusWnd.data())
            PostRegisteredMessage(pStatus, RigMessages::SetTime(), 0, static_cast<intptr_t>(reply->nMagic));
    }
    // Up to the terminator at most, within the caller's buffer.
    QByteArray abyData = reply->abyData.left(nSize);
    const qsizetype nAt = abyData.indexOf(chTerminator);
    if (nAt >= 0)
        abyData.truncate(nAt + 1);
    nCount = static_cast<int>(abyData.size());
    std::memcpy(pBuffer, abyData.constData(), static_cast<size_t>(nCount));
    return nCount > 0;
}

bool CPortTransport::RemoteWrite(PortHandle hPort, const char* pData, int nLength, int& nWritten)
{
    nWritten = 0;
    // While a frequency is being set, writes need not wait for the server's answer.
    const bool bNoReply = ReadRigOptionInt("CRemoteStatus::m_nSend", 0) != 1 &&
                          ReadRigOptionInt("CRemoteStatus::m_bReady", 1) == 1 && m_bFastWrite;
    const uint32_t nCommand = bNoReply ? remote::kWriteNoReply : remote::kWrite;
    while (nWritten < nLength) {
        const int nChunk = std::min(nLength - nWritten, remote::kMaxDataLength);
        RemoteWriteRecord request;
        request.nCommand = nCommand;
        request.nHandle = RemoteHandleOf(hPort);
        request.abyData = QByteArray(pData + nWritten, nChunk);
        request.nResult = 1;
        QByteArray abyRequest = request.EncodeRequest();
        QByteArray abyReply;
        QString strMessage;
        if (!Exchange(abyRequest, abyReply, remote::kWriteRecordHeaderLength + remote::kMaxDataLength, nCommand,
                      strMessage))
            return nWritten > 0;
        if (bNoReply) {
            nWritten += nChunk;
            continue;
        }
        const std::optional<RemoteWriteRecord> reply = RemoteWriteRecord::DecodeReply(abyReply);
        if (!reply)
            return nWritten > 0;
        const int nDone = static_cast<int>(std::min<uint32_t>(reply->nBytesWritten, static_cast<uint32_t>(nChunk)));
        nWritten += nDone;
        if (reply->nResult == 0 || nDone < nChunk)
            return reply->nResult != 0 || nWritten > 0;
    }
    return true;
}

// ---- service commands -----------------------------------------------------------------------

bool CPortTransport::Login(const QString& strCaption, const QString& strUser, const QString& strPassword,
                           QString& strServerInfo, QString& strMessage)
{
    strServerInfo.clear();
    strMessage.clear();
    QByteArray abyRequest(remote::kLoginRecordLength, '\0');
    remote::PutText(abyRequest, remote::login::kUser, remote::kUserField, strUser);
    QByteArray abyPassword = platform::StringToAnsi(strPassword);
    remote::PutBytesText(abyRequest, remote::login::kPassword, remote::kPasswordField, abyPassword);
    Wipe(abyPassword);
    remote::PutText(abyRequest, remote::login::kText, remote::kLoginTextField, remote::kClientVersion);

    QByteArray abyReply;
    const bool bExchanged = Exchange(abyRequest, abyReply, remote::kLoginRecordLength, remote::kLogin, strMessage);
    // The password travels as the protocol wants it, and is kept nowhere after this.
    Wipe(abyRequest);
    if (abyReply.size() >= remote::login::kPassword + remote::kPasswordField)
        ::explicit_bzero(abyReply.data() + remote::login::kPassword, remote::kPasswordField);
    if (!bExchanged)
        return false;

    const QString strText = remote::GetText(abyReply, remote::login::kText, remote::kLoginTextField);
    if (remote::GetU32(abyReply, remote::login::kResult) == 0) {
        strMessage = strText;
        return false;
    }
    strServerInfo = remote::GetText(abyReply, remote::login::kServerInfo, remote::kServerInfoField);
    if (!strText.isEmpty()) {
        QString strShown = strText;
        strShown.replace("\\n", "\n");
        ShowEngineMessageBox(GetMainFrameWindow(), strCaption, strShown, EngineMessageIcon::Information);
    }
    return true;
}

bool CPortTransport::GetRemotePorts(QStringList& lstPorts, QString& strMessage)
{
    lstPorts.clear();
    QByteArray abyRequest(remote::kPortListRecordLength, '\0');
    QByteArray abyReply;
    if (!Exchange(abyRequest, abyReply, remote::kPortListRecordLength, remote::kListPorts, strMessage))
        return false;
    const std::optional<RemotePortListRecord> reply = RemotePortListRecord::Decode(abyReply);
    if (!reply || reply->nResult == 0) {
        strMessage = "Failed to read reply";
        return false;
    }
    for (const QString& strPort : reply->strPorts.split(',', Qt::SkipEmptyParts))
        lstPorts.append(strPort.trimmed());
    return true;
}

bool CPortTransport::GetServerLog(QStringList& lstLines, QString& strMessage)
{
    lstLines.clear();
    QByteArray abyRequest(remote::kHeaderLength, '\0');
    QByteArray abyReply;
    if (!Exchange(abyRequest, abyReply, remote::kServerLogReplyLength, remote::kServerLog, strMessage))
        return false;
    const std::optional<RemoteServerLogRecord> reply = RemoteServerLogRecord::Decode(abyReply);
    if (!reply) {
        strMessage = "Failed to read reply";
        return false;
    }
    lstLines = platform::AnsiToString(reply->abyLog).split('\n');
    if (!lstLines.isEmpty() && lstLines.last().isEmpty())
        lstLines.removeLast();
    if (reply->bTruncated) {
        lstLines.prepend(QString());
        lstLines.prepend("[Only most recent entries are returned]");
    }
    return true;
}

bool CPortTransport::RestartRemoteService(QString& strMessage)
{
    QByteArray abyRequest(remote::kHeaderLength, '\0');
    QByteArray abyReply;
    return Exchange(abyRequest, abyReply, remote::kHeaderLength, remote::kRestart, strMessage);
}

bool CPortTransport::SendStatusText(const QString& strPortName, const QString& strText)
{
    RemoteStatusTextRecord record;
    record.strPortName = strPortName;
    record.strText = strText.left(remote::kStatusTextField - 1);
    QByteArray abyRequest = record.Encode();
    QByteArray abyReply;
    QString strMessage;
    return Exchange(abyRequest, abyReply, 0, remote::kStatusText, strMessage);
}
