#include "tools/radiosim/RemoteSimServer.h"

using namespace remote;

namespace {

constexpr uint32_t kMaxDword = 0xFFFFFFFF;
constexpr int kMaxLogLines = 2000;
const char* const kNotFound = "The system cannot find the file specified.";
const char* const kInUse = "Access is denied.";

// Compares two texts in a time that does not depend on where they differ.
bool SameSecret(const QString& strA, const QString& strB)
{
    const QByteArray a = strA.toUtf8();
    const QByteArray b = strB.toUtf8();
    unsigned int nDiff = a.size() == b.size() ? 0 : 1;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char chB = b.isEmpty() ? '\0' : b.at(i % b.size());
        nDiff |= static_cast<uint8_t>(a.at(i)) ^ static_cast<uint8_t>(chB);
    }
    return nDiff == 0;
}

}  // namespace

QString SRemoteSimFaults::Describe() const
{
    const char* pszBad = m_eBadHeader == ERemoteBadHeader::Long ? "long" : m_eBadHeader == ERemoteBadHeader::Short ? "short" : "off";
    return QStringLiteral("remote-delay=%1 remote-bad-header=%2 remote-drop-after=%3 remote-magic=%4")
        .arg(m_nDelayMs)
        .arg(pszBad)
        .arg(m_nDropAfter >= 0 ? QString::number(m_nDropAfter) : QStringLiteral("off"))
        .arg(m_nReadUntilMagic ? QString::number(*m_nReadUntilMagic, 16).toUpper() : QStringLiteral("off"));
}

CRemoteSimServer::CRemoteSimServer(SRemoteSimConfig config, RadioSink fnToRadio, std::function<void()> fnRadioReset)
    : m_config(std::move(config)), m_fnToRadio(std::move(fnToRadio)), m_fnRadioReset(std::move(fnRadioReset))
{
}

void CRemoteSimServer::Log(const QString& strLine)
{
    m_lstLog.append(strLine);
    while (m_lstLog.size() > kMaxLogLines) {
        m_lstLog.removeFirst();
        ++m_nDroppedLogLines;
    }
}

void CRemoteSimServer::StartSession(qint64 nNowMs)
{
    EndSession();
    m_nNowMs = nNowMs;
    Log("client connected");
}

void CRemoteSimServer::EndSession()
{
    if (!m_mapPorts.isEmpty() && RadioPortOpen())
        m_fnRadioReset();
    m_abyInput.clear();
    m_bLoggedIn = false;
    m_nFrames = 0;
    m_mapPorts.clear();
    m_abyRadioInput.clear();
    m_read.reset();
    m_replies.clear();
    m_bCloseAfterOutput = false;
}

bool CRemoteSimServer::RadioPortOpen() const
{
    for (const SPort& port : m_mapPorts) {
        if (port.bRadio)
            return true;
    }
    return false;
}

CRemoteSimServer::SPort* CRemoteSimServer::FindPort(uint32_t nHandle)
{
    auto it = m_mapPorts.find(nHandle);
    return it == m_mapPorts.end() ? nullptr : &it.value();
}

QString CRemoteSimServer::PortByName(const QString& strName) const
{
    QString str = strName;
    if (str.startsWith(kPortPathPrefix))
        str = str.mid(4);
    if (str.compare(m_config.m_strRadioPort, Qt::CaseInsensitive) == 0)
        return m_config.m_strRadioPort;
    if (!m_config.m_strPttPort.isEmpty() && str.compare(m_config.m_strPttPort, Qt::CaseInsensitive) == 0)
        return m_config.m_strPttPort;
    return {};
}

void CRemoteSimServer::Send(QByteArray abyFrame, qint64 nNowMs)
{
    switch (m_faults.m_eBadHeader) {
    case ERemoteBadHeader::Long:
        PutU32(abyFrame, 0, kMaxFrameLength + 1);
        break;
    case ERemoteBadHeader::Short:
        PutU32(abyFrame, 0, kHeaderLength - 4);
        break;
    case ERemoteBadHeader::Off:
        break;
    }
    qint64 nDue = nNowMs + m_faults.m_nDelayMs;
    if (!m_replies.empty())
        nDue = std::max(nDue, m_replies.back().nDueMs);
    m_replies.push_back({nDue, abyFrame});
}

QByteArray CRemoteSimServer::TakeOutput(qint64 nNowMs)
{
    QByteArray aby;
    while (!m_replies.empty() && m_replies.front().nDueMs <= nNowMs) {
        aby += m_replies.front().aby;
        m_replies.pop_front();
    }
    return aby;
}

qint64 CRemoteSimServer::NextEventMs() const
{
    qint64 nNext = -1;
    auto consider = [&](qint64 n) {
        if (n >= 0 && (nNext < 0 || n < nNext))
            nNext = n;
    };
    if (!m_replies.empty())
        consider(m_replies.front().nDueMs);
    if (m_read) {
        consider(m_read->nTotalDeadlineMs);
        if (m_read->nLastByteMs >= 0 && m_read->nIntervalMs >= 0)
            consider(m_read->nLastByteMs + m_read->nIntervalMs);
        if (m_read->nPerByteMs >= 0)
            consider(std::max(m_read->nStartMs, m_read->nLastByteMs) + m_read->nPerByteMs);
    }
    return nNext;
}

bool CRemoteSimServer::Receive(const QByteArray& abyBytes, qint64 nNowMs)
{
    m_nNowMs = nNowMs;
    m_abyInput += abyBytes;
    return Tick(nNowMs);
}

bool CRemoteSimServer::Tick(qint64 nNowMs)
{
    m_nNowMs = nNowMs;
    if (m_read && !AdvanceRead(nNowMs))
        return true;  // one request at a time: the next frame waits for the read
    for (;;) {
        if (m_bCloseAfterOutput)
            return true;
        FrameHeader header;
        const HeaderCheck eCheck = CheckHeader(m_abyInput, header);
        if (eCheck == HeaderCheck::Incomplete)
            return true;
        if (eCheck == HeaderCheck::Invalid) {
            Log(QStringLiteral("%1: frame length %2; link closed").arg(kInvalidHeaderText).arg(header.nLength));
            return false;
        }
        if (header.nMagic != kMagic && header.nMagic != 0) {
            Log(QStringLiteral("%1: magic %2; link closed").arg(kInvalidHeaderText).arg(header.nMagic, 8, 16, QChar('0')));
            return false;
        }
        if (m_abyInput.size() < static_cast<qsizetype>(header.nLength))
            return true;
        const QByteArray abyFrame = m_abyInput.left(static_cast<int>(header.nLength));
        m_abyInput.remove(0, static_cast<int>(header.nLength));
        ++m_nFrames;
        if (!HandleFrame(abyFrame, nNowMs))
            return false;
        if (m_faults.m_nDropAfter >= 0 && m_nFrames >= m_faults.m_nDropAfter) {
            m_faults.m_nDropAfter = -1;
            Log("link dropped (fault)");
            return false;
        }
        if (m_read && !AdvanceRead(nNowMs))
            return true;
    }
}

bool CRemoteSimServer::HandleFrame(const QByteArray& abyFrame, qint64 nNowMs)
{
    const uint32_t nCommand = GetU32(abyFrame, remote::header::kCommand);
    if (nCommand > kLastCommand) {
        Log(QStringLiteral("unknown command %1; link closed").arg(nCommand));
        return false;
    }
    // Each record must carry its whole fixed part.
    const int nNeeded = nCommand == kWrite || nCommand == kWriteNoReply ? kWriteRecordHeaderLength : RequestLength(nCommand);
    if (abyFrame.size() < nNeeded) {
        Log(QStringLiteral("command %1: frame of %2 bytes is too short; link closed").arg(nCommand).arg(abyFrame.size()));
        return false;
    }
    if (nCommand == kLogin) {
        HandleLogin(abyFrame);
        return true;
    }
    if (!m_bLoggedIn) {
        Log(QStringLiteral("command %1 before a login; link closed").arg(nCommand));
        return false;
    }
    switch (nCommand) {
    case kListPorts: {
        RemotePortListRecord list;
        list.nResult = 1;
        list.strPorts = m_config.m_strRadioPort;
        if (!m_config.m_strPttPort.isEmpty())
            list.strPorts += ',' + m_config.m_strPttPort;
        Send(list.Encode(), nNowMs);
        return true;
    }
    case kRead:
    case kReadUntil: {
        const std::optional<RemoteReadRecord> record = RemoteReadRecord::DecodeRequest(abyFrame);
        if (!record)
            return false;
        StartRead(*record, nNowMs);
        return true;
    }
    case kWrite:
    case kWriteNoReply: {
        const std::optional<RemoteWriteRecord> record = RemoteWriteRecord::DecodeRequest(abyFrame);
        if (!record) {
            Log(QStringLiteral("write: data length does not match the frame; link closed"));
            return false;
        }
        HandleWrite(*record);
        return true;
    }
    case kStatusText: {
        const std::optional<RemoteStatusTextRecord> record = RemoteStatusTextRecord::Decode(abyFrame);
        if (record) {
            m_strStatusText = record->strText;
            Log(QStringLiteral("status %1: %2").arg(record->strPortName, record->strText));
        }
        return true;
    }
    case kServerLog: {
        RemoteServerLogRecord log;
        log.bTruncated = m_nDroppedLogLines > 0;
        for (const QString& strLine : m_lstLog)
            log.abyLog += strLine.toLatin1() + '\n';
        Send(log.Encode(), nNowMs);
        return true;
    }
    case kRestart: {
        QByteArray aby;
        WriteHeader(aby, kRestart);
        Send(aby, nNowMs);
        Log("restart requested");
        m_bCloseAfterOutput = true;
        return true;
    }
    default: {
        const std::optional<RemoteComRecord> record = RemoteComRecord::Decode(abyFrame);
        if (!record) {
            Log(QStringLiteral("command %1: bad port record; link closed").arg(nCommand));
            return false;
        }
        HandlePortRecord(*record);
        return true;
    }
    }
}

void CRemoteSimServer::HandleLogin(const QByteArray& abyFrame)
{
    const std::optional<RemoteLoginRecord> request = RemoteLoginRecord::Decode(abyFrame);
    RemoteLoginRecord reply;
    // Both the name and the password must match; neither may be empty.
    const bool bUser = request && !m_config.m_strUser.isEmpty() && request->strUser == m_config.m_strUser;
    const bool bPassword = request && !m_config.m_strPassword.isEmpty() && SameSecret(request->strPassword, m_config.m_strPassword);
    if (bUser && bPassword) {
        m_bLoggedIn = true;
        reply.nResult = 1;
        reply.strServerInfo = m_config.m_strServerInfo;
        Log(QStringLiteral("login of %1 accepted").arg(request->strUser));
    } else {
        m_bLoggedIn = false;
        reply.nResult = 0;
        reply.strText = "Invalid user name or password";
        Log(QStringLiteral("login of %1 refused").arg(request ? request->strUser : QString()));
    }
    Send(reply.Encode(), m_nNowMs);
}

void CRemoteSimServer::HandlePortRecord(const RemoteComRecord& request)
{
    RemoteComRecord reply = request;
    reply.nMagic = kMagic;
    reply.nResult = 0;
    reply.nBytesReturned = 0;
    reply.strError.clear();
    const bool bAnswer = request.nCommand != kEscape;

    if (request.nCommand == kOpenPort) {
        const QString strName = PortByName(request.strPortName);
        reply.nHandle = kInvalidHandle;
        bool bBusy = false;
        for (const SPort& port : m_mapPorts)
            bBusy = bBusy || port.strName == strName;
        if (strName.isEmpty()) {
            reply.strError = kNotFound;
        } else if (bBusy || request.nDesiredAccess != kAccessReadWrite || request.nCreationDisposition != kOpenExisting) {
            reply.strError = kInUse;
        } else {
            SPort port;
            port.strName = strName;
            port.nKind = request.nPortKind;
            port.bRadio = strName == m_config.m_strRadioPort;
            const uint32_t nHandle = m_nNextHandle++;
            m_mapPorts.insert(nHandle, port);
            reply.nHandle = nHandle;
            reply.nResult = 1;
            if (port.bRadio) {
                m_abyRadioInput.clear();
                m_fnRadioReset();
            }
        }
        Log(QStringLiteral("open %1: %2").arg(request.strPortName, reply.nResult ? QStringLiteral("handle %1").arg(reply.nHandle) : reply.strError));
        Send(reply.Encode(), m_nNowMs);
        return;
    }

    SPort* pPort = FindPort(request.nHandle);
    if (!pPort) {
        Log(QStringLiteral("command %1: unknown handle %2").arg(request.nCommand).arg(request.nHandle));
        if (bAnswer)
            Send(reply.Encode(), m_nNowMs);
        return;
    }
    switch (request.nCommand) {
    case kIoControl:
        reply.nResult = 1;
        switch (request.nIoControlCode) {
        case ioctl::kSetDtr:
        case ioctl::kClrDtr:
            pPort->bDtr = request.nIoControlCode == ioctl::kSetDtr;
            break;
        case ioctl::kSetRts:
        case ioctl::kClrRts:
            pPort->bRts = request.nIoControlCode == ioctl::kSetRts;
            break;
        case ioctl::kSetQueueSize:
            reply.nResult = request.abyIoInput.size() == 8 ? 1 : 0;
            break;
        case ioctl::kGetCommStatus:
            break;  // no output buffer travels; success with 0 bytes returned
        default:
            reply.nResult = 0;
            break;
        }
        break;
    case kSetEventMask:
        pPort->nEventMask = request.nEventMask;
        reply.nResult = (request.nEventMask & ~event::kAllEvents) == 0 ? 1 : 0;
        break;
    case kPurge:
        reply.nResult = (request.nPurgeOrEscape & ~purge::kAll) == 0 ? 1 : 0;
        if (reply.nResult && (request.nPurgeOrEscape & purge::kRxClear) && pPort->bRadio)
            m_abyRadioInput.clear();
        break;
    case kSetState:
        if (request.dcb.IsUsable()) {
            pPort->dcb = request.dcb;
            reply.nResult = 1;
        }
        break;
    case kSetTimeouts:
        pPort->timeouts = request.timeouts;
        reply.nResult = 1;
        break;
    case kClosePort:
        if (pPort->bRadio)
            m_fnRadioReset();
        Log(QStringLiteral("close %1").arg(pPort->strName));
        m_mapPorts.remove(request.nHandle);
        reply.nResult = 1;
        break;
    case kEscape:
        switch (request.nPurgeOrEscape) {
        case escape::kSetDtr:
        case escape::kClrDtr:
            pPort->bDtr = request.nPurgeOrEscape == escape::kSetDtr;
            break;
        case escape::kSetRts:
        case escape::kClrRts:
            pPort->bRts = request.nPurgeOrEscape == escape::kSetRts;
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
    if (bAnswer)
        Send(reply.Encode(), m_nNowMs);
}

void CRemoteSimServer::HandleWrite(const RemoteWriteRecord& request)
{
    RemoteWriteRecord reply;
    reply.nCommand = request.nCommand;
    reply.nHandle = request.nHandle;
    reply.nLength = request.nLength;
    reply.nResult = 0;
    if (SPort* pPort = FindPort(request.nHandle)) {
        // The PTT port has nothing behind it: what is written there goes nowhere.
        if (pPort->bRadio)
            m_fnToRadio(request.abyData);
        reply.nBytesWritten = request.nLength;
        reply.nResult = 1;
    } else {
        Log(QStringLiteral("write: unknown handle %1").arg(request.nHandle));
    }
    if (request.nCommand == kWrite)
        Send(reply.EncodeReply(), m_nNowMs);
}

void CRemoteSimServer::StartRead(const RemoteReadRecord& request, qint64 nNowMs)
{
    SPendingRead read;
    read.record = request;
    read.nStartMs = nNowMs;
    SPort* pPort = FindPort(request.nHandle);
    if (!pPort || request.nWanted > static_cast<uint32_t>(kMaxDataLength) || request.nWanted == 0) {
        if (!pPort)
            Log(QStringLiteral("read: unknown handle %1").arg(request.nHandle));
        RemoteReadRecord reply = request;
        reply.nMagic = kMagic;
        reply.nBytesRead = 0;
        reply.nResult = pPort && request.nWanted == 0 ? 1 : 0;
        Send(reply.EncodeReply(), nNowMs);
        return;
    }
    const SerialTimeouts& t = pPort->timeouts;
    const bool bReturnAtOnce = t.ReadIntervalTimeout == kMaxDword && t.ReadTotalTimeoutMultiplier == 0 &&
                               t.ReadTotalTimeoutConstant == 0;
    if (bReturnAtOnce) {
        read.nTotalDeadlineMs = nNowMs;
    } else if (request.nCommand == kReadUntil) {
        // One byte at a time: each byte may take multiplier + constant.
        const qint64 nPerByte = static_cast<qint64>(t.ReadTotalTimeoutMultiplier) + t.ReadTotalTimeoutConstant;
        read.nPerByteMs = nPerByte > 0 ? nPerByte : -1;
    } else {
        const qint64 nTotal = static_cast<qint64>(t.ReadTotalTimeoutMultiplier) * request.nWanted + t.ReadTotalTimeoutConstant;
        read.nTotalDeadlineMs = nTotal > 0 ? nNowMs + nTotal : -1;
        read.nIntervalMs = t.ReadIntervalTimeout > 0 && t.ReadIntervalTimeout != kMaxDword ? t.ReadIntervalTimeout : -1;
    }
    if (!pPort->bRadio)
        read.nTotalDeadlineMs = nNowMs;  // nothing ever comes on the PTT port
    m_read = read;
    AdvanceRead(nNowMs);
}

bool CRemoteSimServer::AdvanceRead(qint64 nNowMs)
{
    SPendingRead& read = *m_read;
    const int nWanted = static_cast<int>(read.record.nWanted);
    // Take what the radio sent, up to the count and (read-until) the terminator.
    while (!m_abyRadioInput.isEmpty() && read.abyGot.size() < nWanted) {
        const char ch = m_abyRadioInput.at(0);
        m_abyRadioInput.remove(0, 1);
        read.abyGot += ch;
        read.nLastByteMs = nNowMs;
        if (read.record.nCommand == kReadUntil && static_cast<uint8_t>(ch) == read.record.nTerminator)
            break;
    }
    const bool bTerminated = read.record.nCommand == kReadUntil && !read.abyGot.isEmpty() &&
                             static_cast<uint8_t>(read.abyGot.back()) == read.record.nTerminator;
    bool bDone = read.abyGot.size() >= nWanted || bTerminated;
    if (!bDone && read.nTotalDeadlineMs >= 0 && nNowMs >= read.nTotalDeadlineMs)
        bDone = true;
    if (!bDone && read.nIntervalMs >= 0 && read.nLastByteMs >= 0 && nNowMs >= read.nLastByteMs + read.nIntervalMs)
        bDone = true;
    if (!bDone && read.nPerByteMs >= 0 && nNowMs >= std::max(read.nStartMs, read.nLastByteMs) + read.nPerByteMs)
        bDone = true;
    if (!bDone)
        return false;
    FinishRead();
    return true;
}

void CRemoteSimServer::FinishRead()
{
    RemoteReadRecord reply = m_read->record;
    reply.nMagic = kMagic;
    if (reply.nCommand == kReadUntil && m_faults.m_nReadUntilMagic)
        reply.nMagic = *m_faults.m_nReadUntilMagic;
    reply.abyData = m_read->abyGot;
    reply.nBytesRead = static_cast<uint32_t>(reply.abyData.size());
    reply.nResult = 1;
    m_read.reset();
    Send(reply.EncodeReply(), m_nNowMs);
}

void CRemoteSimServer::RadioOutput(const QByteArray& abyBytes, qint64 nNowMs)
{
    if (!RadioPortOpen())
        return;
    m_abyRadioInput += abyBytes;
    if (m_abyRadioInput.size() > 65536)
        m_abyRadioInput = m_abyRadioInput.right(65536);  // the port's input queue overflows
    m_nNowMs = nNowMs;
}

QString CRemoteSimServer::StatusText() const
{
    QStringList lstPorts;
    for (auto it = m_mapPorts.constBegin(); it != m_mapPorts.constEnd(); ++it) {
        const SPort& port = it.value();
        lstPorts.append(QStringLiteral("%1:%2:%3:dtr%4:rts%5")
                            .arg(port.strName)
                            .arg(it.key())
                            .arg(port.dcb.BaudRate)
                            .arg(port.bDtr ? 1 : 0)
                            .arg(port.bRts ? 1 : 0));
    }
    return QStringLiteral("login=%1 ports=%2 frames=%3 station=\"%4\" %5")
        .arg(m_bLoggedIn ? 1 : 0)
        .arg(lstPorts.isEmpty() ? QStringLiteral("none") : lstPorts.join(','))
        .arg(m_nFrames)
        .arg(m_strStatusText, m_faults.Describe());
}
