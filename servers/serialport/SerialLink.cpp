#include "servers/serialport/SerialLink.h"

#include "platform/CodePage.h"
#include "platform/LastError.h"
#include "platform/RegistryKey.h"
#include "servers/frame/SerialDevice.h"
#include "servers/frame/ServerPassword.h"
#include "servers/frame/ServerPaths.h"
#include "servers/frame/ServerPorts.h"
#include "servers/serialport/SerialServer.h"
#include "servers/serialport/SerialServerConfig.h"
#include "servers/serialport/SerialServerLog.h"

#include <QFile>
#include <QRegularExpression>
#include <QThread>
#include <sys/socket.h>

namespace servers {

using namespace remote::serialsvr;
using remote::GetBytesText;
using remote::GetText;
using remote::GetU32;
using remote::PutText;
using remote::PutU32;
using remote::kPasswordField;
using remote::kUserField;
namespace header = remote::header;
namespace purge = remote::purge;
namespace escape = remote::escape;

namespace {

constexpr const char* kDisplayName = "ZLV Serial Port Server";

const char* YesNo(bool b)
{
    return b ? "YES" : "NO";
}

}  // namespace

CSerialLink::CSerialLink(CSerialServer& server, int fdSocket, QString strPeer)
    : m_server(server), m_link(fdSocket, [this](const QString& str) { Log(str); }), m_strPeer(std::move(strPeer))
{
    m_link.m_bSerialServerStyle = true;
    m_link.m_fnMessageCounted = [this] { m_server.CountMessage(); };
}

CSerialLink::~CSerialLink()
{
    CloseConnection();
}

void CSerialLink::Log(const QString& str)
{
    m_server.m_log.LogLine(str);
}

void CSerialLink::Abort()
{
    std::lock_guard<std::mutex> guard(m_lockSocket);
    if (m_link.Socket() >= 0)
        ::shutdown(m_link.Socket(), SHUT_RDWR);
    m_server.m_bRxExit = true;
}

QString CSerialLink::DeviceOf(int nCom) const
{
    return ConfiguredDevice(m_mapConfig, nCom);
}

void CSerialLink::Serve()
{
    m_bRxRole = false;
    m_bTxRole = false;
    m_server.m_bRxExit = false;
    m_server.m_bTxExit = false;
    m_link.SetSocketOptions(m_server.m_nLinkTimeoutMs);
    for (;;) {
        if ((m_bTxRole && m_server.m_bTxExit) || (m_bRxRole && m_server.m_bRxExit))
            break;
        m_server.m_log.ReopenLogFile();
        if (m_bRxRole) {
            // A receive connection is only written to.
            QThread::msleep(250);
            continue;
        }
        m_link.Buffer().fill('\0');
        if (!m_link.Receive())
            break;
        int nReply = 0;
        int fdTarget = m_link.Socket();
        if (!Dispatch(nReply, fdTarget))
            break;
        if (nReply <= 0)
            continue;
        PutU32(m_link.Buffer(), header::kLength, static_cast<uint32_t>(nReply));
        m_server.m_log.TraceLine(1, QString::asprintf("Sending %d bytes...", nReply));
        const int nResult = m_server.SendFrame(fdTarget, m_link.Buffer(), nReply);
        if (nResult != 0) {
            m_server.m_log.TraceLine(9, QString::asprintf("Error sending %u bytes to socket %u",
                                                          static_cast<unsigned>(nReply), static_cast<unsigned>(fdTarget)));
            break;
        }
        m_server.m_log.TraceLine(9, "OK");
    }
    CloseConnection();
}

bool CSerialLink::Dispatch(int& nReplySize, int& fdTarget)
{
    const uint32_t nCommand = m_link.Command();
    nReplySize = 0;
    if (!m_bAuthenticated && nCommand != kLogin)
        return true;  // dropped
    switch (nCommand) {
    case kLogin: nReplySize = Login(); return true;
    case kDisconnect:
        Log("Disconnect user");
        CloseConnection();
        m_server.m_bRxExit = true;
        m_server.m_bTxExit = true;
        return false;
    case kEcho: nReplySize = Echo(fdTarget); return true;
    case kConnect: nReplySize = Connect(fdTarget); return true;
    case kClose: nReplySize = Close(fdTarget); return true;
    case kPortData: PortData(); return true;
    case kComFunction: ComFunction(); return true;
    case kReadLog: nReplySize = ReadLog(); return true;
    case kRestart: Restart(); return true;
    default: return true;
    }
}

int CSerialLink::Login()
{
    QByteArray& aby = m_link.Buffer();
    const QString strUser = GetText(aby, login::kUser, kUserField).left(63);
    QString strPassword = GetText(aby, login::kPassword, kPasswordField).left(63);
    Log("Authenticate user");
    Log("    Time ..........: " + CSerialServerLog::TimeText());
    Log("    Username ......: " + strUser);
    Log("    Peer ..........: " + m_strPeer);
    if (const int nDelay = m_server.m_throttle.DelayMs(m_strPeer); nDelay > 0) {
        Log(QString("    Delay .........: %1 ms after repeated failures").arg(nDelay));
        QThread::msleep(static_cast<unsigned long>(nDelay));
    }
    LoadServerConfig(m_mapConfig);
    PutU32(aby, login::kResult, 0);
    PutText(aby, login::kText, kLoginTextField, "Invalid username/password.");

    bool bAccepted = false;
    bool bNameSeen = false;
    for (int k = 1; k <= 20 && !bAccepted; ++k) {
        const QString strValue = Lookup(m_mapConfig, QString("USER%1").arg(k));
        if (strValue.isEmpty())
            continue;
        if (!strValue.contains(','))
            continue;  // "Invalid format" is a trace line
        const QStringList lstParts = strValue.split(',');
        const QString strName = lstParts.value(0).trimmed();
        const QString strStored = lstParts.value(1).trimmed();
        const QString strOptions = lstParts.value(2).trimmed();
        bool bMatch = false;
        if (strName.compare(strUser, Qt::CaseInsensitive) == 0) {
            bNameSeen = true;
            bMatch = CheckServerPassword(strStored, strPassword);
        }
        if (!bMatch) {
            Log("    Status .....: No match");
            continue;
        }
        bAccepted = true;
        PutU32(aby, login::kResult, 1);
        const QStringList lstPorts = OfferedPorts(m_mapConfig);
        const QString strList = lstPorts.join(',').left(kPortListField - 1);
        const QString strWelcome = Lookup(m_mapConfig, "WELCOME").left(kLoginTextField - 1);
        PutText(aby, login::kPortList, kPortListField, strList);
        PutText(aby, login::kText, kLoginTextField, strWelcome);
        m_bMayRestart = strOptions.split(' ', Qt::SkipEmptyParts).contains("restart", Qt::CaseInsensitive);
        Log("    Status ........: OK!");
        Log("    Serial ports ..: " + strList);
        Log("    Welcome .......: " + strWelcome);
    }
    if (!bNameSeen)
        CheckNoUser(strPassword);
    strPassword.fill(QChar(0));
    Log(QString("    Authenticated .: %1").arg(YesNo(bAccepted)));
    Log("");
    if (bAccepted) {
        m_server.m_throttle.Succeeded(m_strPeer);
        m_bAuthenticated = true;
        m_bRxRole = GetU32(aby, login::kRxRole) != 0;
        m_bTxRole = GetU32(aby, login::kTxRole) != 0;
        if (m_bRxRole)
            m_server.m_rxSocket = m_link.Socket();
    } else {
        m_server.m_throttle.Failed(m_strPeer);
    }
    return kLoginRecordLength;
}

int CSerialLink::Echo(int& fdTarget)
{
    fdTarget = m_server.m_rxSocket;
    return kEchoLength;
}

int CSerialLink::Connect(int& fdTarget)
{
    QByteArray& aby = m_link.Buffer();
    const QString strLocal = GetText(aby, port::kLocalName, kNameField);
    const QString strRemote = GetText(aby, port::kRemoteName, kNameField);
    const QString strSettings = GetText(aby, port::kSettings, kNameField);
    const bool bDtr = GetU32(aby, port::kEnableDtr) != 0;
    const bool bRts = GetU32(aby, port::kEnableRts) != 0;
    Log("Connect");
    Log("    Local ......: " + strLocal);
    Log("    Remote .....: " + strRemote);
    Log("    Settings ...: " + strSettings);
    Log(QString("    Enable DTR .: %1").arg(YesNo(bDtr)));
    Log(QString("    Enable RTS .: %1").arg(YesNo(bRts)));
    Log(QString("    RX Thread ..: %1").arg(YesNo(m_bRxRole)));
    Log(QString("    TX Thread ..: %1").arg(YesNo(m_bTxRole)));
    PutU32(aby, port::kStatus, 0);
    PutText(aby, port::kText, kPortTextField, "Connecting");
    Log("    Connecting");
    if (!m_bTxRole) {
        Log("");
        return 0;
    }
    fdTarget = m_server.m_rxSocket;
    const int nCom = SerialComNumber(strRemote);
    const auto Fail = [&](int fdOpen) {
        const QString strError = SystemErrorText(platform::GetLastErrorCode()).left(260);
        PutText(aby, port::kText, kPortTextField, strError);
        Log("    " + strError);
        if (fdOpen >= 0) {
            CSerialDevice::Close(fdOpen);
            m_server.SetPort(nCom, -1, nullptr);
        }
        return kPortRecordLength;
    };
    if (nCom < 0) {
        // A number outside the table addresses no entry.
        platform::SetLastErrorCode(platform::WinError::FileNotFound);
        return Fail(-1);
    }
    m_server.ClosePort(nCom);
    const int fd = CSerialDevice::Open(DeviceOf(nCom));
    if (fd < 0)
        return Fail(-1);
    m_server.SetPort(nCom, fd, nullptr);
    CSerialDevice::Purge(fd, purge::kAll);
    SerialDcb dcb;
    dcb.BaudRate = 0;
    if (!ParseDcbSettings(strSettings, dcb)) {
        platform::SetLastErrorCode(platform::WinError::InvalidParameter);
        return Fail(fd);
    }
    dcb.fDtrControl = SerialDcb::DtrControlDisable;
    dcb.fRtsControl = SerialDcb::RtsControlDisable;
    dcb.XonChar = 0x11;
    dcb.XoffChar = 0x13;
    dcb.ErrorChar = '?';
    dcb.XonLim = 512;
    dcb.XoffLim = 512;
    if (!CSerialDevice::SetState(fd, dcb))
        return Fail(fd);
    CSerialDevice::Escape(fd, bDtr ? escape::kSetDtr : escape::kClrDtr);
    CSerialDevice::Escape(fd, bRts ? escape::kSetRts : escape::kClrRts);
    CSerialDevice::Purge(fd, purge::kAll);
    PutU32(aby, port::kStatus, 1);
    PutText(aby, port::kText, kPortTextField, "Connected");
    Log("    Connected");
    auto pReader = std::make_unique<CRxThread>(m_server, fd, m_server.m_rxSocket, strLocal, strRemote);
    pReader->SetOwner(this);
    pReader->Start();
    m_server.SetPort(nCom, fd, std::move(pReader));
    Log("");
    return kPortRecordLength;
}

int CSerialLink::Close(int& fdTarget)
{
    QByteArray& aby = m_link.Buffer();
    const QString strRemote = GetText(aby, port::kRemoteName, kNameField);
    const int nCom = SerialComNumber(strRemote);
    const int fd = m_server.PortHandle(nCom);
    Log("Close");
    Log("  Local ......: " + GetText(aby, port::kLocalName, kNameField));
    Log("  Remote .....: " + strRemote);
    Log(QString::asprintf("  Channel ....: %08X", fd < 0 ? 0u : static_cast<unsigned>(fd)));
    Log(QString("  RX Thread ..: %1").arg(YesNo(m_bRxRole)));
    Log(QString("  TX Thread ..: %1").arg(YesNo(m_bTxRole)));
    if (m_bTxRole) {
        m_server.ClosePort(nCom);
        PutText(aby, port::kText, kPortTextField, "Closed");
        Log(" Closed");
    } else {
        PutText(aby, port::kText, kPortTextField, "No action");
        Log(" No action");
    }
    Log("");
    fdTarget = m_server.m_rxSocket;
    return kPortRecordLength;
}

void CSerialLink::PortData()
{
    const QByteArray& aby = m_link.Buffer();
    const int nCom = SerialComNumber(GetWideName(aby, data::kPortName));
    const int fd = m_server.PortHandle(nCom);
    // Never past what the request carried.
    const int nCount = static_cast<int>(
        std::min<uint32_t>(GetU32(aby, data::kCount), m_link.Length() - static_cast<uint32_t>(kDataHeaderLength)));
    if (fd < 0 || nCount <= 0)
        return;
    int nWritten = 0;
    CSerialDevice::Write(fd, aby.constData() + data::kData, nCount, SerialTimeouts{0, 0, 0, 0, 1000}, nWritten);
}

void CSerialLink::ComFunction()
{
    const QByteArray& aby = m_link.Buffer();
    const QString strPort = GetWideName(aby, lines::kPortName);
    m_server.m_log.TraceLine(9, "COM Function");
    m_server.m_log.TraceLine(9, "    Port .......: " + strPort);
    const int fd = m_server.PortHandle(SerialComNumber(strPort));
    if (fd < 0)
        return;
    if (GetU32(aby, lines::kFirstValid) != 0)
        CSerialDevice::Escape(fd, GetU32(aby, lines::kFirst) != 0 ? escape::kSetDtr : escape::kClrDtr);
    if (GetU32(aby, lines::kSecondValid) != 0)
        CSerialDevice::Escape(fd, GetU32(aby, lines::kSecond) != 0 ? escape::kSetRts : escape::kClrRts);
}

int CSerialLink::ReadLog()
{
    QByteArray& aby = m_link.Buffer();
    const QString strPath = m_server.m_log.Path();
    Log(QString("[%1] Reading Logfile").arg(CSerialServerLog::TimeText()));
    Log("    Filename ..: " + strPath);
    QStringList lstLines;
    QFile file(strPath);
    if (file.open(QIODevice::ReadOnly)) {
        for (QByteArray abyLine : file.readAll().split('\n')) {
            if (abyLine.endsWith('\r'))
                abyLine.chop(1);
            lstLines.append(platform::AnsiToString(abyLine));
        }
        if (!lstLines.isEmpty() && lstLines.last().isEmpty())
            lstLines.removeLast();
    }
    lstLines.removeIf([](const QString& str) { return str.contains("Password ..:"); });
    lstLines.prepend(QString());
    lstLines.prepend("Returning: " + strPath);
    qsizetype nFirst = lstLines.size();
    int nSum = 0;
    for (qsizetype i = lstLines.size() - 1; i >= 0; --i) {
        const int nNext = nSum + static_cast<int>(lstLines[i].size()) + 1;
        if (nNext >= kLogTextField)
            break;
        nSum = nNext;
        nFirst = i;
    }
    PutU32(aby, logreply::kTruncated, nFirst > 0 ? 1 : 0);
    QByteArray abyText;
    for (qsizetype i = nFirst; i < lstLines.size(); ++i)
        abyText += platform::StringToAnsi(lstLines[i].left(260)) + "\n";
    abyText = abyText.left(kLogTextField - 1);
    aby.replace(logreply::kText, kLogTextField, QByteArray(kLogTextField, '\0'));
    aby.replace(logreply::kText, abyText.size(), abyText);
    return kLogReplyLength;
}

void CSerialLink::Restart()
{
    if (!m_bMayRestart)
        return;
    Log(QString("[%1] Restart Service").arg(CSerialServerLog::TimeText()));
    Log("    Service closing prior to restart.");
    Log(QString("    Stopping service %1").arg(kDisplayName));
    const QString strError = m_server.m_fnStopService ? m_server.m_fnStopService() : QString("no service manager");
    if (!strError.isEmpty()) {
        Log(QString("    Error stopping service %1 - ").arg(kDisplayName));
        Log(strError);
    }
    platform::CRegistryKey key;
    if (key.Create(platform::RegistryRoot::LocalMachine, kSerialServerKey) == 0)
        key.SetDWord("RestartService", 1);
    Log("");
    m_server.m_bRxExit = true;
    m_server.m_bTxExit = true;
}

void CSerialLink::CloseConnection()
{
    {
        std::lock_guard<std::mutex> guard(m_lockSocket);
        if (m_bClosed)
            return;
        m_bClosed = true;
        if (m_link.Socket() >= 0) {
            Log(QString("Closing the %1 connection").arg(m_bRxRole ? "RX" : "TX"));
            Log("    Host ...: " + m_strPeer);
            Log("    Time ...: " + CSerialServerLog::TimeText());
            Log("");
            if (m_server.m_rxSocket == m_link.Socket())
                m_server.m_rxSocket = -1;
            m_link.CloseSocket();
        }
    }
    // Every open port of the server closes with any connection.
    m_server.CloseAllPorts();
}

}  // namespace servers
