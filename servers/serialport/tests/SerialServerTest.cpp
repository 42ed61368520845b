// The serial-port server in this process on a loopback port: a client's receive and send
// connections, ports on pseudo-terminals and a radio simulator, relayed frames, faults.
#include "rig/cat/tests/RadioSimProcess.h"
#include "platform/LastError.h"
#include "servers/frame/SerialDevice.h"
#include "servers/frame/ServerPaths.h"
#include "servers/remote/tests/RemoteTestSupport.h"
#include "servers/serialport/SerialServer.h"
#include "servers/serialport/SerialServerConfig.h"
#include "servers/serialport/SerialServerLog.h"
#include "servers/serialport/SvrListener.h"
#include "testsupport/SimulatorFixture.h"

#include <QElapsedTimer>
#include <QStringEncoder>
#include <memory>

using namespace remotetest;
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

const QString kUser = "Outside";
const QString kPassword = "P0rt-Access";

QByteArray LoginRequest(const QString& strUser, const QString& strPassword, bool bRx, bool bTx)
{
    QByteArray aby(kLoginRecordLength, '\0');
    PutU32(aby, login::kRxRole, bRx ? 1 : 0);
    PutU32(aby, login::kTxRole, bTx ? 1 : 0);
    PutText(aby, login::kUser, kUserField, strUser);
    PutText(aby, login::kPassword, kPasswordField, strPassword);
    return aby;
}

QByteArray PortRecord(const QString& strLocal, const QString& strRemote, const QString& strSettings, bool bDtr = true)
{
    QByteArray aby(kPortRecordLength, '\0');
    PutU32(aby, port::kEnableDtr, bDtr ? 1 : 0);
    PutText(aby, port::kLocalName, kNameField, strLocal);
    PutText(aby, port::kRemoteName, kNameField, strRemote);
    PutText(aby, port::kSettings, kNameField, strSettings);
    return aby;
}

QByteArray DataRecord(const QString& strPort, const QByteArray& abyData)
{
    QByteArray aby(kDataHeaderLength, '\0');
    PutU32(aby, data::kCount, static_cast<uint32_t>(abyData.size()));
    PutWideName(aby, data::kPortName, strPort);
    return aby + abyData;
}

void WriteSerialConfig(const QStringList& lstLines)
{
    QFile file(DataFolder() + "/ZLVSerialPortSvr.cfg");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(lstLines.join("\n").toUtf8() + "\n");
}

class SerialServer : public testing::Test {
protected:
    void SetUp() override
    {
        UsePrivateDataFolder();
        m_pty = std::make_unique<CPty>();
        WriteSerialConfig({"PORT = 0", "USER1 = someone,else", "USER2 = nocomma",
                           "USER3 = " + HashedUser(kUser, kPassword, "Restart logs"), "USER4 = plain,secret",
                           "COM = COM5, COM6", "com5 = " + m_pty->Path(), "WELCOME = Hello port user"});
        m_pLog = std::make_unique<servers::CSerialServerLog>(false, true);
        m_pServer = std::make_unique<servers::CSerialServer>(*m_pLog);
        m_pServer->m_nLinkTimeoutMs = 3000;
        m_pListener = std::make_unique<servers::CSvrListener>(*m_pServer);
        ASSERT_TRUE(m_pListener->Start("127.0.0.1"));
        m_nPort = m_pListener->BoundPort();
    }
    void TearDown() override
    {
        m_pListener.reset();
        m_pServer.reset();
        m_pLog.reset();
    }
    QString Log()
    {
        QFile file(m_pLog->Path());
        file.open(QIODevice::ReadOnly);
        return QString::fromLatin1(file.readAll());
    }
    // A client's two connections, logged in.
    void Pair(std::unique_ptr<CRawClient>& pRx, std::unique_ptr<CRawClient>& pTx)
    {
        pRx = std::make_unique<CRawClient>(m_nPort);
        ASSERT_EQ(GetU32(pRx->Exchange(LoginRequest(kUser, kPassword, true, false), kLogin, 10000), login::kResult), 1u);
        pTx = std::make_unique<CRawClient>(m_nPort);
        ASSERT_EQ(GetU32(pTx->Exchange(LoginRequest(kUser, kPassword, false, true), kLogin, 10000), login::kResult), 1u);
    }

    std::unique_ptr<CPty> m_pty;
    std::unique_ptr<servers::CSerialServerLog> m_pLog;
    std::unique_ptr<servers::CSerialServer> m_pServer;
    std::unique_ptr<servers::CSvrListener> m_pListener;
    int m_nPort = 0;
};

}  // namespace

TEST_F(SerialServer, LoginsGiveThePortListAndTheWelcome)
{
    struct Case {
        QString strUser;
        QString strPassword;
        bool bAccepted;
    };
    const Case aCases[] = {
        {kUser, kPassword, true}, {kUser.toUpper(), kPassword.toLower(), true}, {"PLAIN", "SECRET", true},
        {kUser, "wrong", false},  {"nocomma", "", false},                      {"stranger", "x", false},
    };
    for (const Case& c : aCases) {
        CRawClient client(m_nPort);
        const QByteArray aby = client.Exchange(LoginRequest(c.strUser, c.strPassword, false, true), kLogin, 10000);
        ASSERT_EQ(aby.size(), kLoginRecordLength) << qPrintable(c.strUser);
        EXPECT_EQ(GetU32(aby, login::kResult), c.bAccepted ? 1u : 0u) << qPrintable(c.strUser);
        EXPECT_EQ(GetText(aby, login::kText, kLoginTextField),
                  c.bAccepted ? "Hello port user" : "Invalid username/password.");
        EXPECT_EQ(GetText(aby, login::kPortList, kPortListField), c.bAccepted ? "COM5,COM6" : "");
    }
    const QString strLog = Log();
    EXPECT_TRUE(strLog.contains("    Status .....: No match\r\n    Status .....: No match\r\n    Status ........: OK!"));
    EXPECT_TRUE(strLog.contains("    Authenticated .: NO\r\n"));
    EXPECT_FALSE(strLog.contains(kPassword, Qt::CaseInsensitive));
    EXPECT_FALSE(strLog.contains("secret", Qt::CaseInsensitive));
}

TEST_F(SerialServer, ConnectWriteRelayAndClose)
{
    std::unique_ptr<CRawClient> pRx, pTx;
    Pair(pRx, pTx);

    // Echo: the first 24 bytes come back on the receive connection.
    QByteArray abyEcho(24, '\0');
    abyEcho.replace(12, 12, "ABCDEFGHIJKL");
    pTx->Send(abyEcho, kEcho);
    QByteArray aby = pRx->Reply();
    ASSERT_EQ(aby.size(), kEchoLength);
    EXPECT_EQ(aby.mid(12), "ABCDEFGHIJKL");

    // Connect: the reply goes to the receive connection.
    pTx->Send(PortRecord("MYRADIO-LONG", "COM5", "9600,N,8,1"), kConnect);
    aby = pRx->Reply();
    ASSERT_EQ(aby.size(), kPortRecordLength);
    EXPECT_EQ(GetU32(aby, port::kStatus), 1u);
    EXPECT_EQ(GetText(aby, port::kText, kPortTextField), "Connected");

    // Bytes to the port, and bytes from the port relayed unasked.
    pTx->Send(DataRecord("COM5", "FA;"), kPortData);
    EXPECT_EQ(m_pty->Take(), "FA;");
    m_pty->Put("0123456789");
    aby = pRx->Reply();
    ASSERT_EQ(aby.size(), 42);
    EXPECT_EQ(GetU32(aby, header::kMagic), kRelayMagic);
    EXPECT_EQ(GetU32(aby, header::kCommand), uint32_t(kPortData));
    EXPECT_EQ(GetU32(aby, data::kCount), 10u);
    EXPECT_EQ(GetWideName(aby, data::kPortName), "MYRADIO");  // the local name's first 7 characters
    EXPECT_EQ(aby.mid(data::kData), "0123456789");

    // A bad line setting: the error text, the port left closed.
    pTx->Send(PortRecord("R2", "COM5", "9600,Q,8,1"), kConnect);
    aby = pRx->Reply();
    EXPECT_EQ(GetU32(aby, port::kStatus), 0u);
    EXPECT_FALSE(GetText(aby, port::kText, kPortTextField).isEmpty());
    EXPECT_LT(m_pServer->PortHandle(5), 0);

    pTx->Send(PortRecord("MYRADIO", "COM5", "baud=4800 parity=E data=7"), kConnect);
    aby = pRx->Reply();
    EXPECT_EQ(GetU32(aby, port::kStatus), 1u) << qPrintable(GetText(aby, port::kText, kPortTextField));
    QElapsedTimer timer;
    timer.start();
    pTx->Send(PortRecord("MYRADIO", "COM5", ""), kClose);
    aby = pRx->Reply();
    EXPECT_EQ(GetText(aby, port::kText, kPortTextField), "Closed");
    EXPECT_LT(timer.elapsed(), 1500);  // the reader ended within a second
    EXPECT_LT(m_pServer->PortHandle(5), 0);
    m_pty->Put("late");
    EXPECT_EQ(pRx->Reply(300), QByteArray());

    // A port outside the table or not there: a refusal with the system's text.
    for (const char* pszPort : {"COM6", "COM300"}) {
        pTx->Send(PortRecord("X", pszPort, "9600,N,8,1"), kConnect);
        aby = pRx->Reply();
        EXPECT_EQ(GetU32(aby, port::kStatus), 0u) << pszPort;
        EXPECT_FALSE(GetText(aby, port::kText, kPortTextField).isEmpty()) << pszPort;
    }
}

TEST_F(SerialServer, RolesCommandsBeforeLoginAndDisconnect)
{
    // Before a login every other command is dropped, and the link stays.
    CRawClient early(m_nPort);
    early.Send(QByteArray(24, '\0'), kEcho);
    EXPECT_EQ(early.Reply(300), QByteArray());
    EXPECT_EQ(GetU32(early.Exchange(LoginRequest(kUser, kPassword, true, false), kLogin, 10000), login::kResult), 1u);

    // Connect on a connection without the send role: nothing opened, no reply.
    CRawClient neither(m_nPort);
    EXPECT_EQ(GetU32(neither.Exchange(LoginRequest(kUser, kPassword, false, false), kLogin, 10000), login::kResult), 1u);
    neither.Send(PortRecord("R", "COM5", "9600,N,8,1"), kConnect);
    EXPECT_EQ(early.Reply(300), QByteArray());
    EXPECT_LT(m_pServer->PortHandle(5), 0);

    // A header announcing more than 65,536 bytes ends that connection only.
    QByteArray abyLong(12, '\0');
    PutU32(abyLong, 0, 70000);
    PutU32(abyLong, 4, remote::kMagic);
    neither.SendRaw(abyLong);
    EXPECT_TRUE(neither.ClosedByServer());
    EXPECT_EQ(Log().count("Invalid message received, size 00011170"), 10);

    // Disconnect user on the send connection ends both connections of the client.
    std::unique_ptr<CRawClient> pRx, pTx;
    Pair(pRx, pTx);
    pTx->Send(QByteArray(12, '\0'), kDisconnect);
    EXPECT_TRUE(pTx->ClosedByServer());
    EXPECT_TRUE(pRx->ClosedByServer(2000));
    EXPECT_TRUE(Log().contains("Closing the RX connection"));
}

TEST_F(SerialServer, AVanishedClientReleasesItsPort)
{
    {
        std::unique_ptr<CRawClient> pRx, pTx;
        Pair(pRx, pTx);
        pTx->Send(PortRecord("R", "COM5", "9600,N,8,1"), kConnect);
        EXPECT_EQ(GetU32(pRx->Reply(), port::kStatus), 1u);
        pTx->Vanish();
    }
    // The server closes the port: the device is free again.
    QElapsedTimer timer;
    timer.start();
    int fd = -1;
    while (fd < 0 && timer.elapsed() < 3000) {
        fd = servers::CSerialDevice::Open(m_pty->Path());
        QThread::msleep(20);
    }
    EXPECT_GE(fd, 0) << qPrintable(servers::SystemErrorText(platform::GetLastErrorCode()));
    EXPECT_LT(m_pServer->PortHandle(5), 0);
    servers::CSerialDevice::Close(fd);
    EXPECT_TRUE(Log().contains("Closing the TX connection"));
}

TEST_F(SerialServer, ReadLogAndRestart)
{
    std::unique_ptr<CRawClient> pRx, pTx;
    Pair(pRx, pTx);
    QByteArray aby = pTx->Exchange(QByteArray(12, '\0'), kReadLog);
    ASSERT_EQ(aby.size(), kLogReplyLength);
    EXPECT_EQ(GetU32(aby, logreply::kTruncated), 0u);
    const QByteArray abyText = GetBytesText(aby, logreply::kText, kLogTextField);
    EXPECT_TRUE(abyText.startsWith("Returning: " + m_pLog->Path().toLocal8Bit() + "\n\n"));
    EXPECT_TRUE(abyText.contains("Authenticate user\n"));

    std::atomic<int> nStops{0};
    m_pServer->m_fnStopService = [&nStops] {
        ++nStops;
        return QString("not installed");
    };
    // A user without the restart option: dropped.
    CRawClient plain(m_nPort);
    EXPECT_EQ(GetU32(plain.Exchange(LoginRequest("plain", "secret", false, true), kLogin, 10000), login::kResult), 1u);
    plain.Send(QByteArray(12, '\0'), kRestart);
    QThread::msleep(200);
    EXPECT_EQ(nStops, 0);
    pTx->Send(QByteArray(12, '\0'), kRestart);
    EXPECT_TRUE(pTx->ClosedByServer(2000));
    EXPECT_EQ(nStops, 1);
    EXPECT_TRUE(Log().contains("    Error stopping service ZLV Serial Port Server - \r\nnot installed\r\n"));
    platform::CRegistryKey key;
    ASSERT_EQ(key.Open(platform::RegistryRoot::LocalMachine, "SOFTWARE\\Amateur Radio\\Zelvane\\SerialPortSvr"), 0u);
    uint32_t nRestart = 0;
    EXPECT_EQ(key.QueryDWord("RestartService", nRestart), 0u);
    EXPECT_EQ(nRestart, 1u);
}

TEST_F(SerialServer, ARadioSimulatorAnswersThroughTheServer)
{
    ZLV_REQUIRE_RADIO_SIMULATOR();
    CRadioSimProcess sim;
    QString strError;
    ASSERT_TRUE(sim.Start("TS-2000", {}, strError)) << qPrintable(strError);
    WriteSerialConfig({"USER1 = " + HashedUser(kUser, kPassword), "COM = COM7", "com7 = " + sim.PortPath()});
    std::unique_ptr<CRawClient> pRx, pTx;
    Pair(pRx, pTx);
    pTx->Send(PortRecord("RIG", "COM7", "9600,N,8,1"), kConnect);
    ASSERT_EQ(GetU32(pRx->Reply(), port::kStatus), 1u);

    // Set the frequency, then ask for it: the radio's answer arrives in relayed frames.
    pTx->Send(DataRecord("COM7", "FA00014074000;"), kPortData);
    pTx->Send(DataRecord("COM7", "FA;"), kPortData);
    QByteArray abyAnswer;
    QElapsedTimer timer;
    timer.start();
    while (!abyAnswer.contains(';') && timer.elapsed() < 3000) {
        const QByteArray aby = pRx->Reply(500);
        if (aby.isEmpty())
            continue;
        EXPECT_EQ(GetU32(aby, header::kMagic), kRelayMagic);
        EXPECT_EQ(GetWideName(aby, data::kPortName), "RIG");
        abyAnswer += aby.mid(data::kData);
    }
    EXPECT_EQ(abyAnswer, "FA00014074000;");
    EXPECT_EQ(sim.Status("freqA"), "14074000");
}

TEST(SerialServerConfig, FileSyntax)
{
    struct Case {
        const char* pszText;
        const char* pszKey;
        const char* pszValue;  // nullptr: not in the table
    };
    const Case aCases[] = {
        {"PORT = 7807", "port", "7807"},
        {"port = 7807", "port", "7807"},
        {"PORT=7807", "port", nullptr},
        {"PORT = 7807\nPORT = 7808", "port", "7808"},
        {"WELCOME = two  words   \t\r", "welcome", "two  words"},
        {"  PORT = 7807", "port", nullptr},  // leading blanks belong to the key
        {"# PORT = 7807", "port", nullptr},
        {"USER1 = a,b = c", "user1", "a,b = c"},
    };
    for (const Case& c : aCases) {
        servers::ConfigMap map;
        servers::ParseSerialConfigText(QString::fromLatin1(c.pszText), map);
        EXPECT_EQ(map.contains(c.pszKey), c.pszValue != nullptr) << c.pszText;
        if (c.pszValue) {
            EXPECT_EQ(map.value(c.pszKey), c.pszValue) << c.pszText;
        }
    }
}

TEST(SerialServerConfig, TemplateWhenMissingAndEncodings)
{
    UsePrivateDataFolder();
    const QString strPath = servers::SerialConfigPath();
    QFile::remove(strPath);
    servers::ConfigMap map;
    ASSERT_TRUE(servers::LoadServerConfig(map));
    EXPECT_TRUE(QFile::exists(strPath));
    EXPECT_EQ(servers::Lookup(map, "PORT"), "7806");

    const QString strText = "PORT = 7900\nWELCOME = Grüße\n";
    QStringEncoder toUtf16(QStringEncoder::Utf16LE);
    const QByteArray aForms[] = {"\xEF\xBB\xBF" + strText.toUtf8(), strText.toUtf8(),
                                 QByteArray("\xFF\xFE") + QByteArray(toUtf16(strText))};
    for (const QByteArray& aby : aForms) {
        QFile file(strPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(aby);
        file.close();
        servers::ConfigMap loaded;
        ASSERT_TRUE(servers::LoadServerConfig(loaded));
        EXPECT_EQ(servers::Lookup(loaded, "port"), "7900");
        EXPECT_EQ(servers::Lookup(loaded, "welcome"), "Grüße");
    }
}

TEST(SerialServerSettings, DeviceControlStrings)
{
    struct Case {
        const char* pszText;
        bool bOk;
        uint32_t nBaud;
        uint8_t nParity;
        uint8_t nBits;
        uint8_t nStop;
    };
    const Case aCases[] = {
        {"9600,N,8,1", true, 9600, SerialDcb::NoParity, 8, SerialDcb::OneStopBit},
        {"4800,e,7,2", true, 4800, SerialDcb::EvenParity, 7, SerialDcb::TwoStopBits},
        {"96,n,8,1", true, 9600, SerialDcb::NoParity, 8, SerialDcb::OneStopBit},
        {"baud=19200 parity=O data=8 stop=1.5", true, 19200, SerialDcb::OddParity, 8, SerialDcb::One5StopBits},
        {"9600,Q,8,1", false, 0, 0, 0, 0},
        {"9600,N,9,1", false, 0, 0, 0, 0},
        {"", false, 0, 0, 0, 0},
        {"fast", false, 0, 0, 0, 0},
    };
    for (const Case& c : aCases) {
        SerialDcb dcb;
        EXPECT_EQ(servers::ParseDcbSettings(c.pszText, dcb), c.bOk) << c.pszText;
        if (!c.bOk)
            continue;
        EXPECT_EQ(dcb.BaudRate, c.nBaud) << c.pszText;
        EXPECT_EQ(dcb.Parity, c.nParity) << c.pszText;
        EXPECT_EQ(dcb.ByteSize, c.nBits) << c.pszText;
        EXPECT_EQ(dcb.StopBits, c.nStop) << c.pszText;
    }
    EXPECT_EQ(servers::SerialComNumber("COM7"), 7);
    EXPECT_EQ(servers::SerialComNumber("com7"), 0);
    EXPECT_EQ(servers::SerialComNumber("COM256"), -1);
    EXPECT_EQ(servers::SerialComNumber("COM12abc"), 12);
}
