// The remote server in this process on a loopback port, driven by raw framed clients:
// logins, the commands on pseudo-terminals, and the connections that misbehave.
#include "servers/remote/RemoteListener.h"
#include "servers/remote/RemoteServerContext.h"
#include "servers/remote/tests/RemoteTestSupport.h"

#include <QElapsedTimer>
#include <algorithm>
#include <future>
#include <memory>
#include <vector>

using namespace remotetest;
using namespace remote;

namespace {

const QString kUser = "operator";
const QString kPassword = "Tr1cky-Pa55";

class RemoteServer : public testing::Test {
protected:
    void SetUp() override
    {
        UsePrivateDataFolder();
        m_pty1 = std::make_unique<CPty>();
        m_pty2 = std::make_unique<CPty>();
        WriteServerValues(0, {HashedUser(kUser, kPassword, "restart,admin"), "nocomma", HashedUser("second", "other")},
                          {}, "Hello from the station");
        WriteConfigFile({"com = COM1, COM2 ,COM9", "com1 = " + m_pty1->Path(), "com2 = " + m_pty2->Path()});
        Start();
    }
    void Start()
    {
        m_pContext = std::make_unique<servers::CRemoteServerContext>();
        m_pContext->m_log.StartFileLogging();
        m_pContext->m_nLinkTimeoutMs = 3000;
        m_pListener = std::make_unique<servers::CRemoteListener>(*m_pContext);
        ASSERT_TRUE(m_pListener->Start("127.0.0.1"));
        m_nPort = m_pListener->BoundPort();
    }
    void TearDown() override
    {
        m_pListener.reset();
        m_pContext.reset();
    }
    QString Log() { return ReadLogFile(m_pContext->m_log.CurrentPath()); }
    // Waits until the server has no connection left (or the time is up).
    void WaitIdle(int nMs = 5000)
    {
        QElapsedTimer timer;
        timer.start();
        while (m_pListener->ActiveConnections() > 0 && timer.elapsed() < nMs)
            QThread::msleep(10);
    }

    std::unique_ptr<CPty> m_pty1;
    std::unique_ptr<CPty> m_pty2;
    std::unique_ptr<servers::CRemoteServerContext> m_pContext;
    std::unique_ptr<servers::CRemoteListener> m_pListener;
    int m_nPort = 0;
};

}  // namespace

TEST_F(RemoteServer, LoginAcceptsTheHashedEntryInAnyCaseAndRefusesOthers)
{
    struct Case {
        QString strUser;
        QString strPassword;
        bool bAccepted;
    };
    const Case aCases[] = {
        {kUser, kPassword, true},
        {"OPERATOR", kPassword.toUpper(), true},  // names and passwords compare without case
        {kUser, "wrong", false},
        {kUser, "", false},
        {"nobody", kPassword, false},
        {"second", "other", true},
        {"nocomma", "", false},
    };
    for (const Case& c : aCases) {
        CRawClient client(m_nPort);
        QByteArray abyReply;
        EXPECT_EQ(client.Login(c.strUser, c.strPassword, &abyReply), c.bAccepted) << qPrintable(c.strUser);
        ASSERT_EQ(abyReply.size(), kLoginRecordLength);
        EXPECT_EQ(GetText(abyReply, login::kUser, kUserField), c.strUser);
        if (c.bAccepted) {
            EXPECT_EQ(GetText(abyReply, login::kText, kLoginTextField), "Hello from the station");
            EXPECT_EQ(GetText(abyReply, login::kServerInfo, kServerInfoField), c.strUser == "second" ? "" : "restart");
        } else {
            EXPECT_EQ(GetText(abyReply, login::kText, kLoginTextField), "Invalid username/password.");
            // A refused login leaves the link open: the right password still works.
            EXPECT_TRUE(client.Login(kUser, kPassword));
        }
    }
    const QString strLog = Log();
    EXPECT_TRUE(strLog.contains("    Token ......: USER2 = nocomma\r\n    Status .....: Invalid format\r\n"));
    EXPECT_TRUE(strLog.contains("    Status ....: OK!\r\n"));
    EXPECT_TRUE(strLog.contains("    Peer ......: 127.0.0.1\r\n"));
    // Neither a password nor its stored hash reaches the log.
    EXPECT_FALSE(strLog.contains(kPassword, Qt::CaseInsensitive));
    EXPECT_FALSE(strLog.contains("other"));
    EXPECT_FALSE(strLog.contains("$argon2"));
}

TEST_F(RemoteServer, ConfiguredPortsOpenReadWriteAndClose)
{
    CRawClient client(m_nPort);
    ASSERT_TRUE(client.Login(kUser, kPassword));

    // The configured list without its blanks, in its order.
    QByteArray aby = client.Exchange(QByteArray(kPortListRecordLength, '\0'), kListPorts);
    ASSERT_EQ(aby.size(), 16 + 14 + 1);
    EXPECT_EQ(GetU32(aby, portlist::kResult), 1u);
    EXPECT_EQ(GetText(aby, portlist::kPorts, kPortListField), "COM1,COM2,COM9");

    const uint32_t hMain = client.Open("\\\\.\\COM1", 0);
    ASSERT_NE(hMain, kInvalidHandle);
    const uint32_t hAlt = client.Open("COM2", 1);
    ASSERT_NE(hAlt, kInvalidHandle);
    QString strError;
    EXPECT_EQ(client.Open("COM9", 1, &strError), kInvalidHandle);  // no such device
    EXPECT_FALSE(strError.isEmpty());
    EXPECT_EQ(client.Open("/etc/passwd", 1, &strError), kInvalidHandle);  // no serial port name
    // Reopening the alternate slot closes its old handle first (the port is not shared, so
    // the open would fail otherwise) and leaves the main slot alone (used below).
    EXPECT_NE(client.Open("COM2", 1), kInvalidHandle);

    // Line settings and time-outs, then a write with reply and one without.
    RemoteComRecord record;
    record.nHandle = hMain;
    record.dcb.BaudRate = 9600;
    aby = client.Exchange(record.Encode(), kSetState);
    EXPECT_EQ(GetU32(aby, com::kResult), 1u);
    record.timeouts = SerialTimeouts{0, 0, 300, 0, 1000};
    aby = client.Exchange(record.Encode(), kSetTimeouts);
    EXPECT_EQ(GetU32(aby, com::kResult), 1u);

    RemoteWriteRecord write;
    write.nHandle = hMain;
    write.abyData = "FA;";
    write.nLength = 3;
    aby = client.Exchange(write.EncodeRequest(), kWrite);
    ASSERT_EQ(aby.size(), kWriteRecordHeaderLength);
    EXPECT_EQ(GetU32(aby, writerec::kBytesWritten), 3u);
    EXPECT_EQ(GetU32(aby, writerec::kResult), 1u);
    EXPECT_EQ(m_pty1->Take(), "FA;");
    write.abyData = "MD;";
    client.Send(write.EncodeRequest(), kWriteNoReply);
    EXPECT_EQ(client.Reply(300), QByteArray());
    EXPECT_EQ(m_pty1->Take(), "MD;");

    // Read until the terminator, which is included; what follows stays for the next read.
    m_pty1->Put("FA00007074000;MD2");
    RemoteReadRecord read;
    read.nHandle = hMain;
    read.nWanted = 64;
    read.nTerminator = ';';
    read.nCommand = kReadUntil;
    aby = client.Exchange(read.EncodeRequest(), kReadUntil);
    ASSERT_GE(aby.size(), kReadReplyHeaderLength);
    EXPECT_EQ(aby.mid(readrec::kData), "FA00007074000;");
    EXPECT_EQ(GetU32(aby, readrec::kResult), 1u);
    EXPECT_NE(GetU32(aby, header::kMagic), kMagic);  // the time-zone difference
    read.nCommand = kRead;
    read.nWanted = 3;
    aby = client.Exchange(read.EncodeRequest(), kRead);
    EXPECT_EQ(aby.mid(readrec::kData), "MD2");
    // Nothing waiting: the read ends with the total time-out and no bytes.
    QElapsedTimer timer;
    timer.start();
    aby = client.Exchange(read.EncodeRequest(), kRead);
    EXPECT_EQ(GetU32(aby, readrec::kBytesRead), 0u);
    EXPECT_GE(timer.elapsed(), 250);

    // A handle this connection does not hold does nothing.
    write.nHandle = 0x7777;
    aby = client.Exchange(write.EncodeRequest(), kWrite);
    EXPECT_EQ(GetU32(aby, writerec::kResult), 0u);
    EXPECT_EQ(GetU32(aby, writerec::kBytesWritten), 0u);

    // Command 17: nothing, and the link stays usable.
    client.Send(QByteArray(12, '\0'), 17);
    EXPECT_EQ(client.Reply(300), QByteArray());
    record.nHandle = hMain;
    record.nPortKind = 0;
    record.strPortName = "COM1";
    aby = client.Exchange(record.Encode(), kClosePort);
    EXPECT_EQ(GetU32(aby, com::kResult), 1u);
    // The closed handle is gone from the connection.
    aby = client.Exchange(record.Encode(), kSetState);
    EXPECT_EQ(GetU32(aby, com::kResult), 0u);
}

TEST_F(RemoteServer, BadFramesEndOnlyTheirConnection)
{
    CRawClient good(m_nPort);
    ASSERT_TRUE(good.Login(kUser, kPassword));

    struct Case {
        const char* pszName;
        QByteArray abyBytes;
        bool bLogin;
        const char* pszLogLine;
    };
    QByteArray abyLong(12, '\0');
    PutU32(abyLong, 0, 65537);
    PutU32(abyLong, 4, kMagic);
    QByteArray abyShort(12, '\0');
    PutU32(abyShort, 0, 4);
    PutU32(abyShort, 4, kMagic);
    QByteArray abyNoMagic(12, '\0');
    PutU32(abyNoMagic, 0, 12);
    QByteArray abyBeforeLogin(kPortListRecordLength, '\0');
    WriteHeader(abyBeforeLogin, kListPorts);
    QByteArray abyCut(kPortListRecordLength, '\0');
    WriteHeader(abyCut, kListPorts);
    abyCut.truncate(100);
    const Case aCases[] = {
        {"over 65,536", abyLong, true, "Invalid message received, size 00010001\r\n"},
        {"shorter than its header", abyShort, true, "Invalid message received, size 00000004\r\n"},
        {"no magic", abyNoMagic, true, "Invalid message received, header 00000000\r\n"},
        {"command before login", abyBeforeLogin, false, "Command 1 before a login"},
    };
    for (const Case& c : aCases) {
        CRawClient bad(m_nPort);
        if (c.bLogin) {
            ASSERT_TRUE(bad.Login(kUser, kPassword));
        }
        bad.SendRaw(c.abyBytes);
        EXPECT_TRUE(bad.ClosedByServer()) << c.pszName;
        EXPECT_TRUE(Log().contains(c.pszLogLine)) << c.pszName;
        EXPECT_EQ(good.Exchange(QByteArray(kPortListRecordLength, '\0'), kListPorts).size(), 16 + 14 + 1) << c.pszName;
    }
    EXPECT_EQ(Log().count("Invalid message received, size 00010001\r\n"), 10);
    EXPECT_TRUE(Log().contains("No Message detected.  Closing Port...\n"));

    // A frame cut mid-way by a client that goes.
    {
        CRawClient cut(m_nPort);
        ASSERT_TRUE(cut.Login(kUser, kPassword));
        cut.SendRaw(abyCut);
        QThread::msleep(50);
    }
    // A frame cut mid-way by a client that stays silent: the link's time-out ends it, while
    // the good client goes on being served.
    {
        CRawClient silent(m_nPort);
        ASSERT_TRUE(silent.Login(kUser, kPassword));
        silent.SendRaw(abyCut);
        bool bClosed = false;
        for (int i = 0; i < 20 && !bClosed; ++i) {
            const QByteArray aby = good.Exchange(QByteArray(kPortListRecordLength, '\0'), kListPorts);
            EXPECT_EQ(aby.size(), 16 + 14 + 1);
            bClosed = silent.ClosedByServer(500);
        }
        EXPECT_TRUE(bClosed);
    }
    EXPECT_TRUE(Log().contains("[Remote Close Detected]"));

    // A length of exactly 65,536 is a whole request.
    QByteArray abyMax(65536, '\0');
    WriteHeader(abyMax, 17);
    good.SendRaw(abyMax);
    // The other client never noticed any of it.
    const QByteArray aby = good.Exchange(QByteArray(kPortListRecordLength, '\0'), kListPorts);
    EXPECT_EQ(GetText(aby, portlist::kPorts, kPortListField), "COM1,COM2,COM9");
}

TEST_F(RemoteServer, AVanishedClientsPortIsReleasedAndAHeldPortIsRefused)
{
    CRawClient first(m_nPort);
    ASSERT_TRUE(first.Login(kUser, kPassword));
    ASSERT_NE(first.Open("COM1", 0), kInvalidHandle);

    // The port is not shared: a second client is refused with the system's text.
    CRawClient second(m_nPort);
    ASSERT_TRUE(second.Login("second", "other"));
    QString strError;
    EXPECT_EQ(second.Open("COM1", 0, &strError), kInvalidHandle);
    EXPECT_FALSE(strError.isEmpty());

    first.Vanish();
    WaitIdle(500);
    QElapsedTimer timer;
    timer.start();
    uint32_t h = kInvalidHandle;
    while (h == kInvalidHandle && timer.elapsed() < 3000) {
        h = second.Open("COM1", 0);
        QThread::msleep(20);
    }
    EXPECT_NE(h, kInvalidHandle);
    const QString strLog = Log();
    EXPECT_TRUE(strLog.contains("Closing port\r\n")) << qPrintable(strLog.right(2000));
    EXPECT_TRUE(strLog.contains("Closing main port COM1, "));
    EXPECT_TRUE(strLog.contains("] Disconnection\r\n    Host ...: 127.0.0.1\r\n"));
}

TEST_F(RemoteServer, FiftyClientsAtOnce)
{
    std::vector<std::future<QString>> vecRuns;
    for (int i = 0; i < 50; ++i) {
        vecRuns.push_back(std::async(std::launch::async, [this, i] {
            // Fifty password checks at once take their time on a loaded machine: the waits
            // are generous, since what counts here is that every client is served.
            CRawClient client(m_nPort);
            if (!client.Login(i % 2 ? kUser : QString("second"), i % 2 ? kPassword : QString("other"), nullptr,
                              60000))
                return QString("login");
            for (int n = 0; n < 5; ++n) {
                const QByteArray aby =
                    client.Exchange(QByteArray(kPortListRecordLength, '\0'), kListPorts, 20000);
                if (GetText(aby, portlist::kPorts, kPortListField) != "COM1,COM2,COM9")
                    return QString("list");
            }
            return QString();
        }));
    }
    int nFailed = 0;
    for (auto& run : vecRuns)
        nFailed += run.get().isEmpty() ? 0 : 1;
    EXPECT_EQ(nFailed, 0);
    WaitIdle();
    EXPECT_EQ(m_pListener->ActiveConnections(), 0);
    // Every request was counted in the server key, none lost between threads.
    platform::CRegistryKey key;
    ASSERT_EQ(key.Open(platform::RegistryRoot::LocalMachine, servers::kRemoteServerKey), 0u);
    uint32_t nCount = 0;
    ASSERT_EQ(key.QueryDWord("ServiceMessageCount", nCount), 0u);
    EXPECT_EQ(nCount, 50u * 6u);
}

TEST_F(RemoteServer, WrongPasswordsAreNoFasterAndRepeatedFailuresAreSlowed)
{
    const auto TimeLogin = [this](const QString& strUser, const QString& strPassword) {
        CRawClient client(m_nPort);
        QElapsedTimer timer;
        timer.start();
        client.Login(strUser, strPassword);
        return timer.nsecsElapsed();
    };
    std::vector<qint64> vecRight, vecWrong, vecNoUser;
    for (int i = 0; i < 2; ++i) {
        vecRight.push_back(TimeLogin(kUser, kPassword));
        vecWrong.push_back(TimeLogin(kUser, "wrong-password"));
        vecNoUser.push_back(TimeLogin("nobody", "wrong-password"));
        TimeLogin(kUser, kPassword);  // a success clears the failures
    }
    const qint64 nRight = *std::min_element(vecRight.begin(), vecRight.end());
    EXPECT_GT(*std::min_element(vecWrong.begin(), vecWrong.end()), nRight / 2);
    EXPECT_GT(*std::min_element(vecNoUser.begin(), vecNoUser.end()), nRight / 2);

    // Three failures in a row: from then on each answer to that peer waits.
    for (int i = 0; i < 3; ++i)
        TimeLogin(kUser, "guess");
    EXPECT_GE(TimeLogin(kUser, "guess") / 1000000, 250);
    EXPECT_GE(TimeLogin(kUser, "guess") / 1000000, 500);
    EXPECT_TRUE(Log().contains("Delay .....: 250 ms after repeated failures"));
}

TEST_F(RemoteServer, ReadLogReturnsTheNewestLinesWithoutPasswordLines)
{
    CRawClient client(m_nPort);
    ASSERT_TRUE(client.Login(kUser, kPassword));
    // A status text that looks like a password line, and enough lines to overflow the reply.
    RemoteStatusTextRecord status;
    status.strPortName = "COM1";
    status.strText = "Password ..: should not come back";
    client.Send(status.Encode(), kStatusText);
    for (int i = 0; i < 700; ++i) {
        status.strText = QString("Station line %1 ").arg(i) + QString(80, 'x');
        client.Send(status.Encode(), kStatusText);
    }
    QByteArray aby = client.Exchange(QByteArray(12, '\0'), kServerLog, 30000);
    ASSERT_EQ(aby.size(), kServerLogReplyLength);
    EXPECT_EQ(GetU32(aby, serverlog::kTruncated), 1u);
    const QByteArray abyText = GetBytesText(aby, serverlog::kText, kServerLogReplyLength - serverlog::kText);
    EXPECT_LT(abyText.size(), 65024);
    EXPECT_TRUE(abyText.endsWith("\r\n"));
    EXPECT_TRUE(abyText.contains("Station line 699 "));
    EXPECT_FALSE(abyText.contains("Station line 0 "));
    EXPECT_FALSE(abyText.contains("Password ..:"));
    EXPECT_FALSE(abyText.startsWith("Returning: "));
}

TEST_F(RemoteServer, RestartOnlyForAUserWithTheRestartOption)
{
    std::atomic<int> nStops{0};
    m_pContext->m_fnStopService = [&nStops] {
        ++nStops;
        return QString();
    };
    platform::CRegistryKey key;
    ASSERT_EQ(key.Create(platform::RegistryRoot::LocalMachine, servers::kRemoteServerKey), 0u);
    key.SetDWord("RestartService", 0);
    {
        CRawClient client(m_nPort);
        ASSERT_TRUE(client.Login("second", "other"));
        client.Send(QByteArray(12, '\0'), kRestart);
        EXPECT_EQ(client.Reply(300), QByteArray());
    }
    uint32_t nRestart = 9;
    key.QueryDWord("RestartService", nRestart);
    EXPECT_EQ(nRestart, 0u);
    EXPECT_EQ(nStops, 0);
    {
        CRawClient client(m_nPort);
        ASSERT_TRUE(client.Login(kUser, kPassword));
        client.Send(QByteArray(12, '\0'), kRestart);
        EXPECT_EQ(client.Reply(300), QByteArray());
    }
    key.Flush();
    key.QueryDWord("RestartService", nRestart);
    EXPECT_EQ(nRestart, 1u);
    EXPECT_EQ(nStops, 1);
}
