#include "servers/remote/SvrLinkThread.h"

#include "platform/LastError.h"
#include "platform/RegistryKey.h"
#include "servers/frame/ServerPassword.h"
#include "servers/frame/ServerPaths.h"
#include "servers/frame/ServerPorts.h"
#include "servers/remote/RemoteServerContext.h"
#include "servers/frame/SerialDevice.h"
#include "station/core/TextFile.h"

#include <QDateTime>
#include <QFile>
#include <QThread>
#include <QTimeZone>
#include <sys/socket.h>

namespace servers {

using namespace remote;

namespace {

constexpr int kMaxReadSize = CFrameLink::kBufferSize - kReadReplyHeaderLength;  // 65,484

QString LastErrorText()
{
    return SystemErrorText(platform::GetLastErrorCode());
}

// Minutes to add to the local standard time to get UTC.
int32_t TimeZoneBias()
{
    const QDateTime now = QDateTime::currentDateTime();
    return -QTimeZone::systemTimeZone().standardTimeOffset(now) / 60;
}

}  // namespace

QString CSvrLinkThread::Slot::PortName() const
{
    return GetText(abyOpenRecord, com::kPortName, kPortNameField);
}

CSvrLinkThread::CSvrLinkThread(CRemoteServerContext& context, int fdSocket, QString strPeer)
    : m_context(context), m_link(fdSocket, [this](const QString& str) { Log(str); }), m_strPeer(std::move(strPeer))
{
    m_link.m_fnMessageCounted = [this] { m_context.CountMessage(); };
}

CSvrLinkThread::~CSvrLinkThread()
{
    ClosePorts();
    std::lock_guard<std::mutex> guard(m_lockSocket);
    m_link.CloseSocket();
}

void CSvrLinkThread::Log(const QString& strText)
{
    m_context.Log(strText);
}

void CSvrLinkThread::Abort()
{
    std::lock_guard<std::mutex> guard(m_lockSocket);
    if (m_link.Socket() >= 0)
        ::shutdown(m_link.Socket(), SHUT_RDWR);
}

QString CSvrLinkThread::DeviceOf(int nComNumber) const
{
    return ConfiguredDevice(m_mapConfig, nComNumber);
}

CSvrLinkThread::Slot* CSvrLinkThread::SlotOf(uint32_t nHandle)
{
    if (nHandle == 0)
        return nullptr;
    if (m_main.nHandle == nHandle)
        return &m_main;
    if (m_alternate.nHandle == nHandle)
        return &m_alternate;
    return nullptr;
}

void CSvrLinkThread::Serve()
{
    m_link.SetSocketOptions(m_context.m_nLinkTimeoutMs);
    while (m_link.Receive()) {
        const uint32_t nCommand = m_link.Command();
        if (!m_bLoggedIn && nCommand != kLogin) {
            Log(QString::asprintf("Command %u before a login: closing the connection\r\n", nCommand));
            break;
        }
        const int nSize = Dispatch();
        if (!m_link.Send(nSize, nCommand == kWriteNoReply || nCommand == kEscape))
            break;
    }
    ClosePorts();
    Disconnect();
}

int CSvrLinkThread::Dispatch()
{
    switch (m_link.Command()) {
    case kLogin: return Login();
    case kListPorts: return PortList();
    case kOpenPort: return OpenPort();
    case kIoControl:
    case kSetEventMask:
    case kPurge:
    case kSetState:
    case kSetTimeouts: return PortOperation(m_link.Command());
    case kRead: return Read(false);
    case kReadUntil: return Read(true);
    case kWrite: return Write(true);
    case kWriteNoReply: return Write(false);
    case kClosePort: return ClosePort();
    case kEscape: return Escape();
    case kStatusText: return StatusMessage();
    case kServerLog: return ReadLog();
    case kRestart: return RestartService();
    default: return 0;
    }
}

int CSvrLinkThread::Login()
{
    QByteArray& aby = m_link.Buffer();
    const QString strUser = GetText(aby, login::kUser, kUserField);
    QString strPassword = GetText(aby, login::kPassword, kPasswordField);
    Log(QString("[%1] Authenticate user\r\n").arg(TimeText()));
    Log(QString("    Username ..: %1\r\n").arg(strUser));
    Log(QString("    Build .....: %1\r\n").arg(GetText(aby, login::kText, kLoginTextField)));
    Log(QString("    Peer ......: %1\r\n").arg(m_strPeer));

    // A peer that keeps failing waits longer for each answer.
    if (const int nDelay = m_context.m_throttle.DelayMs(m_strPeer); nDelay > 0) {
        Log(QString("    Delay .....: %1 ms after repeated failures\r\n").arg(nDelay));
        QThread::msleep(static_cast<unsigned long>(nDelay));
    }

    LoadRemoteConfiguration(m_mapConfig);
    PutU32(aby, login::kResult, 0);
    PutText(aby, login::kText, kLoginTextField, "Invalid username/password.");

    bool bAccepted = false;
    bool bNameSeen = false;
    QString strOptions;
    for (int n = 1; n <= 254 && !bAccepted; ++n) {
        const QString strKey = QString("USER%1").arg(n);
        const QString strValue = Lookup(m_mapConfig, strKey);
        Log(QString("    Token ......: %1 = %2\r\n").arg(strKey, strValue.section(',', 0, 0)));
        if (strValue.isEmpty())
            continue;
        if (!strValue.contains(',')) {
            Log("    Status .....: Invalid format\r\n");
            continue;
        }
        const QStringList lstParts = strValue.split(',');
        const QString strName = lstParts.value(0).trimmed();
        const QString strStored = lstParts.value(1).trimmed();
        if (strName.compare(strUser, Qt::CaseInsensitive) == 0) {
            bNameSeen = true;
            if (CheckServerPassword(strStored, strPassword)) {
                bAccepted = true;
                strOptions = lstParts.value(2).trimmed();
                break;
            }
        }
        Log("    Status .....: No match\r\n");
    }
    // A login whose name matched nothing costs as much as one whose password was wrong.
    if (!bNameSeen)
        CheckNoUser(strPassword);
    strPassword.fill(QChar(0));

    if (bAccepted) {
        PutU32(aby, login::kResult, 1);
        PutText(aby, login::kServerInfo, kServerInfoField, strOptions);
        PutText(aby, login::kText, kLoginTextField, Lookup(m_mapConfig, "WELCOME"));
        m_bLoggedIn = true;
        m_strOptions = strOptions;
        m_context.m_throttle.Succeeded(m_strPeer);
        Log("    Status ....: OK!\r\n");
        Log(QString("    Options ...: %1\r\n").arg(GetText(aby, login::kServerInfo, kServerInfoField)));
        Log(QString("    Welcome ...: %1\r\n").arg(GetText(aby, login::kText, kLoginTextField)));
    } else {
        m_context.m_throttle.Failed(m_strPeer);
        Log(QString("    Refused ...: %1 from %2\r\n").arg(strUser, m_strPeer));
    }
    return kLoginRecordLength;
}

int CSvrLinkThread::PortList()
{
    QByteArray& aby = m_link.Buffer();
    Log(QString("[%1] Get COM ports\r\n").arg(TimeText()));
    const QStringList lstPorts = OfferedPorts(m_mapConfig);
    for (const QString& strPort : lstPorts)
        Log(QString("    %1\r\n").arg(strPort));
    const QString strText = lstPorts.join(',');
    PutU32(aby, portlist::kResult, 1);
    PutText(aby, portlist::kPorts, kPortListField, strText);
    const int nTextLength = static_cast<int>(GetBytesText(aby, portlist::kPorts, kPortListField).size());
    return 16 + nTextLength + 1;
}

int CSvrLinkThread::OpenPort()
{
    QByteArray& aby = m_link.Buffer();
    const QString strName = GetText(aby, com::kPortName, kPortNameField);
    Log("Create File\r\n");
    Log(QString("    File name ..: %1\r\n").arg(strName));
    const bool bAlternate = GetU32(aby, com::kPortKind) != 0;
    Slot& slot = bAlternate ? m_alternate : m_main;
    const char* pszSlot = bAlternate ? "alternate" : "main";
    if (slot.nHandle != 0 && slot.nHandle != kInvalidHandle) {
        CSerialDevice::Close(static_cast<int>(slot.nHandle));
        Log(QString("[%1] Closing %2 port %3, %4\r\n").arg(TimeText(), pszSlot, slot.PortName(), LastErrorText()));
    }
    slot = Slot();
    slot.abyOpenRecord = aby.left(kComRecordLength);

    int fd = -1;
    const int nCom = ComNumberOf(strName);
    if (nCom > 0) {
        fd = CSerialDevice::Open(DeviceOf(nCom));
    } else {
        // Only serial ports are opened; any other name opens nothing.
        platform::SetLastErrorCode(platform::WinError::FileNotFound);
    }
    const uint32_t nHandle = fd >= 0 ? static_cast<uint32_t>(fd) : kInvalidHandle;
    PutU32(aby, com::kHandle, nHandle);
    Log(QString::asprintf("    Handle .....: %08X\r\n", nHandle));
    if (fd < 0)
        PutText(aby, com::kError, kErrorTextField, LastErrorText());
    Log(QString("[%1] Opening %2 port %3, %4\r\n").arg(TimeText(), pszSlot, strName, LastErrorText()));
    slot.nHandle = nHandle;
    return kComRecordLength;
}

int CSvrLinkThread::PortOperation(uint32_t nCommand)
{
    QByteArray& aby = m_link.Buffer();
    const uint32_t nHandle = GetU32(aby, com::kHandle);
    const int fd = static_cast<int>(nHandle);
    Slot* pSlot = SlotOf(nHandle);
    bool bResult = false;
    switch (nCommand) {
    case kIoControl: {
        Log("Device IO Control\r\n");
        Log(QString::asprintf("    Control code ..: %d\r\n", static_cast<int>(GetU32(aby, com::kIoCode))));
        uint32_t nReturned = 0;
        if (pSlot && GetU32(aby, com::kIoInputLength) <= kIoInputField && GetU32(aby, com::kOutputLength) <= kIoInputField)
            bResult = CSerialDevice::IoControl(fd, GetU32(aby, com::kIoCode), nReturned);
        PutU32(aby, com::kBytesReturned, nReturned);
        break;
    }
    case kSetEventMask:
        Log("Set Comm Mask\r\n");
        Log(QString::asprintf("    Mask ..: %08X\r\n", GetU32(aby, com::kEventMask)));
        // The mask only matters to event waits, which this protocol has none of.
        bResult = pSlot && fd >= 0;
        if (pSlot && fd < 0)
            platform::SetLastErrorCode(platform::WinError::InvalidHandle);
        break;
    case kPurge:
        Log("Purge Comm\r\n");
        Log(QString::asprintf("    Flags ..: %08X\r\n", GetU32(aby, com::kPurgeOrEscape)));
        bResult = pSlot && CSerialDevice::Purge(fd, GetU32(aby, com::kPurgeOrEscape));
        break;
    case kSetState: {
        Log("Set Comm State\r\n");
        const std::optional<SerialDcb> dcb = DecodeDcb(aby, com::kDcb);
        bResult = pSlot && dcb && CSerialDevice::SetState(fd, *dcb);
        break;
    }
    case kSetTimeouts: {
        Log("Set Comm Timeouts\r\n");
        const std::optional<SerialTimeouts> timeouts = DecodeTimeouts(aby, com::kTimeouts);
        if (pSlot && timeouts && fd >= 0) {
            pSlot->timeouts = *timeouts;
            bResult = true;
        } else if (pSlot) {
            platform::SetLastErrorCode(platform::WinError::InvalidHandle);
        }
        break;
    }
    default: break;
    }
    PutU32(aby, com::kResult, bResult ? 1 : 0);
    if (!bResult && pSlot)
        PutText(aby, com::kError, kErrorTextField, LastErrorText());
    Log(QString::asprintf("    Status ........: %d\r\n", bResult ? 1 : 0));
    Log(QString("    Status ........: %1\r\n").arg(GetText(aby, com::kError, kErrorTextField)));
    return kComRecordLength;
}

int CSvrLinkThread::Read(bool bUntil)
{
    QByteArray& aby = m_link.Buffer();
    const uint32_t nHandle = GetU32(aby, readrec::kHandle);
    const int nWanted = static_cast<int>(std::min<uint32_t>(GetU32(aby, readrec::kWanted), kMaxReadSize));
    Slot* pSlot = SlotOf(nHandle);
    QByteArray abyData;
    bool bResult = false;
    if (!bUntil) {
        if (pSlot)
            bResult = CSerialDevice::Read(static_cast<int>(nHandle), nWanted, pSlot->timeouts, abyData);
    } else {
        Log("Read\r\n");
        Log(QString::asprintf("    Handle ..: %08X\r\n", nHandle));
        Log(QString::asprintf("    Size ....: %08X\r\n", GetU32(aby, readrec::kWanted)));
        const char chTerminator = aby.at(readrec::kTerminator);
        for (int i = 0; pSlot && i < nWanted; ++i) {
            Log(QString::asprintf("COM Port read %d\r\n", i));
            QByteArray abyByte;
            const bool bRead = CSerialDevice::Read(static_cast<int>(nHandle), 1, pSlot->timeouts, abyByte);
            Log(QString::asprintf("Data: %d %d %02X\r\n", bRead ? 1 : 0, static_cast<int>(abyByte.size()),
                                  abyByte.isEmpty() ? 0 : static_cast<uint8_t>(abyByte[0])));
            if (!bRead || abyByte.isEmpty())
                break;
            abyData.append(abyByte);
            if (abyByte[0] == chTerminator)
                break;
        }
        bResult = !abyData.isEmpty();
    }
    PutU32(aby, readrec::kBytesRead, static_cast<uint32_t>(abyData.size()));
    PutU32(aby, readrec::kResult, bResult ? 1 : 0);
    aby.replace(readrec::kData, abyData.size(), abyData);
    PutU32(aby, header::kMagic, static_cast<uint32_t>(TimeZoneBias()));
    return kReadReplyHeaderLength + static_cast<int>(abyData.size());
}

int CSvrLinkThread::Write(bool bReply)
{
    QByteArray& aby = m_link.Buffer();
    const uint32_t nHandle = GetU32(aby, writerec::kHandle);
    const uint32_t nSize = GetU32(aby, writerec::kLength);
    Log("Write\r\n");
    Log(QString::asprintf("    Handle ..: %08X\r\n", nHandle));
    Log(QString::asprintf("    Size ....: %08X\r\n", nSize));
    // Never past what the request carried.
    const int nData = static_cast<int>(std::min<uint32_t>(nSize, m_link.Length() - kWriteRecordHeaderLength));
    Slot* pSlot = SlotOf(nHandle);
    int nWritten = 0;
    const bool bResult = pSlot && CSerialDevice::Write(static_cast<int>(nHandle), aby.constData() + writerec::kData,
                                                       nData, pSlot->timeouts, nWritten);
    PutU32(aby, writerec::kBytesWritten, static_cast<uint32_t>(nWritten));
    PutU32(aby, writerec::kResult, bResult ? 1 : 0);
    Log(QString::asprintf("    Status ..: %d\r\n", bResult ? 1 : 0));
    if (!m_bWritten) {
        m_bWritten = true;
        const bool bSet = m_link.SetReceiveTimeout(m_context.m_nLinkTimeoutMs);
        Log(QString::asprintf("Setting receive timeout to %d ms, status = %d\r\n", m_context.m_nLinkTimeoutMs,
                              bSet ? 0 : -1));
    }
    return bReply ? kWriteRecordHeaderLength : 0;
}

int CSvrLinkThread::ClosePort()
{
    QByteArray& aby = m_link.Buffer();
    const uint32_t nHandle = GetU32(aby, com::kHandle);
    Log("Close handle\r\n");
    Log(QString::asprintf("    Handle ..: %08X\r\n", nHandle));
    Slot* pSlot = SlotOf(nHandle);
    const bool bAlternate = GetU32(aby, com::kPortKind) != 0;
    if (pSlot && nHandle != kInvalidHandle) {
        PutU32(aby, com::kResult, CSerialDevice::Close(static_cast<int>(nHandle)) ? 1 : 0);
        // The slot that held the closed handle is emptied too, so no slot keeps a number
        // that the system may hand to the next open.
        *pSlot = Slot();
    } else if (!pSlot) {
        PutU32(aby, com::kResult, 0);
        platform::SetLastErrorCode(platform::WinError::InvalidHandle);
    }
    if (pSlot)
        (bAlternate ? m_alternate : m_main) = Slot();
    if (GetU32(aby, com::kResult) == 0)
        PutText(aby, com::kError, kErrorTextField, LastErrorText());
    Log(QString("[%1] Closing %2 port %3, %4\r\n")
            .arg(TimeText(), bAlternate ? "alternate" : "main", GetText(aby, com::kPortName, kPortNameField),
                 LastErrorText()));
    Log(QString::asprintf("    Status ........: %d\r\n", static_cast<int>(GetU32(aby, com::kResult))));
    Log(QString("    Status ........: %1\r\n").arg(GetText(aby, com::kError, kErrorTextField)));
    return kComRecordLength;
}

int CSvrLinkThread::Escape()
{
    QByteArray& aby = m_link.Buffer();
    const uint32_t nHandle = GetU32(aby, com::kHandle);
    Log("Escape\r\n");
    Log(QString::asprintf("    Handle ..: %08X\r\n", nHandle));
    Log(QString::asprintf("    Func ....: %08X\r\n", GetU32(aby, com::kPurgeOrEscape)));
    PutU32(aby, com::kResult, 1);
    if (SlotOf(nHandle))
        CSerialDevice::Escape(static_cast<int>(nHandle), GetU32(aby, com::kPurgeOrEscape));
    return 0;
}

int CSvrLinkThread::StatusMessage()
{
    QByteArray& aby = m_link.Buffer();
    const uint32_t nAddToLog = GetU32(aby, status::kFixedOne);
    const QString strText = GetText(aby, status::kText, kStatusTextField);
    Log("Message\r\n");
    Log(QString::asprintf("    Add to log ..: %u\r\n", nAddToLog));
    Log(QString::asprintf("    Volatile ....: %u\r\n", GetU32(aby, status::kFixedTwo)));
    Log(QString("    COM Port ....: %1\r\n").arg(GetText(aby, status::kPortName, kPortNameField)));
    Log(QString("    Status text .: %1\r\n").arg(strText));
    if (nAddToLog != 0)
        Log(QString("[%1] %2\r\n").arg(TimeText(), strText));
    return 0;
}

int CSvrLinkThread::ReadLog()
{
    QByteArray& aby = m_link.Buffer();
    const QString strPath = m_context.m_log.CurrentPath();
    Log(QString("[%1] Reading Logfile\r\n").arg(TimeText()));
    Log(QString("    Filename ..: %1\r\n").arg(strPath));

    // The file is UTF-16LE text with its byte-order mark; read it as it is now.
    QStringList lstLines;
    QFile file(strPath);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray abyFile = file.readAll();
        QString strText;
        strText.reserve(abyFile.size() / 2);
        for (qsizetype i = abyFile.startsWith("\xFF\xFE") ? 2 : 0; i + 1 < abyFile.size(); i += 2)
            strText.append(QChar(static_cast<char16_t>(static_cast<uint8_t>(abyFile[i]) |
                                                       (static_cast<uint8_t>(abyFile[i + 1]) << 8))));
        lstLines = strText.split('\n');
        if (!lstLines.isEmpty() && lstLines.last().isEmpty())
            lstLines.removeLast();
    }
    for (qsizetype i = lstLines.size() - 1; i >= 0; --i)
        if (lstLines[i].contains("Password ..:"))
            lstLines.removeAt(i);
    lstLines.prepend(QString());
    lstLines.prepend("Returning: " + strPath);

    constexpr int kTextField = kServerLogReplyLength - serverlog::kText;  // 65,024
    qsizetype nFirst = lstLines.size();
    int nSum = 0;
    for (qsizetype i = lstLines.size() - 1; i >= 0; --i) {
        const int nNext = nSum + static_cast<int>(lstLines[i].size()) + 2;
        if (nNext >= kTextField)
            break;
        nSum = nNext;
        nFirst = i;
    }
    PutU32(aby, serverlog::kTruncated, nFirst > 0 ? 1 : 0);
    QByteArray abyText;
    for (qsizetype i = nFirst; i < lstLines.size(); ++i) {
        QByteArray abyLine;
        PutText(abyLine, 0, static_cast<int>(lstLines[i].size()) + 1, lstLines[i]);
        abyText.append(abyLine.constData());
        abyText.append("\r\n");
    }
    abyText = abyText.left(kTextField - 1);
    aby.replace(serverlog::kText, kTextField, QByteArray(kTextField, '\0'));
    aby.replace(serverlog::kText, abyText.size(), abyText);
    return kServerLogReplyLength;
}

int CSvrLinkThread::RestartService()
{
    if (!m_strOptions.contains("restart"))
        return 0;
    Log(QString("[%1] Restart Service\r\n").arg(TimeText()));
    Log("    Service closing prior to restart.\r\n");
    Log("    Stopping service ZLV RemoteSvr\r\n");
    const QString strError = m_context.m_fnStopService ? m_context.m_fnStopService() : QString("no service manager");
    if (!strError.isEmpty())
        Log("    Error stopping service ZLV RemoteSvr - " + strError + "\r\n");
    platform::CRegistryKey key;
    if (key.Create(platform::RegistryRoot::LocalMachine, kRemoteServerKey) == 0)
        key.SetDWord("RestartService", 1);
    return 0;
}

void CSvrLinkThread::ClosePorts()
{
    for (Slot* pSlot : {&m_main, &m_alternate}) {
        if (pSlot->nHandle == 0 || pSlot->nHandle == kInvalidHandle) {
            *pSlot = Slot();
            continue;
        }
        Log("Closing port\r\n");
        Log(QString::asprintf("    Handle ..: %08X\r\n", pSlot->nHandle));
        CSerialDevice::Close(static_cast<int>(pSlot->nHandle));
        Log(QString("[%1] Closing %2 port %3, %4\r\n")
                .arg(TimeText(), pSlot == &m_main ? "main" : "alternate", pSlot->PortName(), LastErrorText()));
        *pSlot = Slot();
    }
}

void CSvrLinkThread::Disconnect()
{
    if (m_link.Socket() < 0)
        return;
    const QString strTime = TimeText();
    Log(QString("[%1] Disconnection\r\n").arg(strTime));
    Log(QString("    Host ...: %1\r\n").arg(m_strPeer));
    Log(QString("    Time ...: %1\r\n").arg(strTime));
    Log("\r\n");
    std::lock_guard<std::mutex> guard(m_lockSocket);
    m_link.CloseSocket();
}

}  // namespace servers
