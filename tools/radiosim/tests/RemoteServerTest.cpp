// zlv-radiosim as the remote server: the login check, the port records, a radio reached
// through framed writes and reads, and the link faults.
#include "protocol/RemoteFrame.h"
#include "tools/radiosim/tests/SimTestSupport.h"

#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

using namespace simtest;
using namespace remote;

namespace {

// A client of the remote protocol over a raw loopback connection.
class CRemoteClient {
public:
    explicit CRemoteClient(int nPort) : m_pPort(CPortClient::ConnectTcp(nPort)) {}
    bool IsOpen() const { return m_pPort != nullptr; }

    // Sends a frame and reads one whole reply frame (empty on time-out or hang-up).
    QByteArray Exchange(const QByteArray& abyFrame, int nTimeoutMs = kReplyTimeoutMs)
    {
        if (!m_pPort->Write(abyFrame))
            return {};
        return ReadFrame(nTimeoutMs);
    }
    QByteArray ReadFrame(int nTimeoutMs = kReplyTimeoutMs)
    {
        QByteArray aby = m_abyPending;
        m_abyPending.clear();
        if (aby.size() < kHeaderLength)
            aby += m_pPort->ReadCount(kHeaderLength - static_cast<int>(aby.size()), nTimeoutMs);
        FrameHeader header;
        if (CheckHeader(aby, header) != HeaderCheck::Valid)
            return aby;
        if (aby.size() < static_cast<qsizetype>(header.nLength))
            aby += m_pPort->ReadCount(static_cast<int>(header.nLength - aby.size()), nTimeoutMs);
        // Bytes of a following frame wait for the next read.
        m_abyPending = aby.mid(static_cast<int>(header.nLength));
        return aby.left(static_cast<int>(header.nLength));
    }
    bool Send(const QByteArray& aby) { return m_pPort->Write(aby); }
    bool WaitForHangUp() { return m_pPort->WaitForHangUp(); }
    QByteArray ReadFor(int nMs) { return m_pPort->ReadFor(nMs); }

    bool Login(const QString& strUser, const QString& strPassword, RemoteLoginRecord* pReply = nullptr)
    {
        RemoteLoginRecord login;
        login.strUser = strUser;
        login.strPassword = strPassword;
        login.strText = kClientVersion;
        const std::optional<RemoteLoginRecord> reply = RemoteLoginRecord::Decode(Exchange(login.Encode()));
        if (reply && pReply)
            *pReply = *reply;
        return reply && reply->nResult != 0;
    }
    std::optional<RemoteComRecord> Com(const RemoteComRecord& request)
    {
        return RemoteComRecord::Decode(Exchange(request.Encode()));
    }
    uint32_t Open(const QString& strPort, uint32_t nKind = kPortKindRadio, QString* pError = nullptr)
    {
        RemoteComRecord open;
        open.nCommand = kOpenPort;
        open.strPortName = QString(kPortPathPrefix) + strPort;
        open.nPortKind = nKind;
        open.nDesiredAccess = kAccessReadWrite;
        open.nCreationDisposition = kOpenExisting;
        const std::optional<RemoteComRecord> reply = Com(open);
        if (reply && pError)
            *pError = reply->strError;
        return reply ? reply->nHandle : kInvalidHandle;
    }
    bool SetTimeouts(uint32_t nHandle, const SerialTimeouts& t)
    {
        RemoteComRecord r;
        r.nCommand = kSetTimeouts;
        r.nHandle = nHandle;
        r.timeouts = t;
        const std::optional<RemoteComRecord> reply = Com(r);
        return reply && reply->nResult != 0;
    }
    std::optional<RemoteWriteRecord> Write(uint32_t nHandle, const QByteArray& aby)
    {
        RemoteWriteRecord w;
        w.nCommand = kWrite;
        w.nHandle = nHandle;
        w.abyData = aby;
        return RemoteWriteRecord::DecodeReply(Exchange(w.EncodeRequest()));
    }
    std::optional<RemoteReadRecord> Read(uint32_t nHandle, uint32_t nWanted, int nTerminator = -1)
    {
        RemoteReadRecord r;
        r.nCommand = nTerminator >= 0 ? kReadUntil : kRead;
        r.nHandle = nHandle;
        r.nWanted = nWanted;
        r.nTerminator = static_cast<uint8_t>(std::max(nTerminator, 0));
        return RemoteReadRecord::DecodeReply(Exchange(r.EncodeRequest()));
    }

private:
    std::unique_ptr<CPortClient> m_pPort;
    QByteArray m_abyPending;
};

QString PasswordFile(const QByteArray& abyPassword)
{
    const QString strPath = TempPath("password");
    QFile file(strPath);
    if (file.open(QIODevice::WriteOnly))
        file.write(abyPassword + '\n');
    return strPath;
}

struct SRemoteSim {
    explicit SRemoteSim(const QString& strModel, QStringList lstExtra = {})
        : sim(QStringList {"--model", strModel, "--remote-server", "0", "--remote-user", "op", "--remote-password-file",
                           PasswordFile("secret 42"), "--remote-ptt-port", "COM2"} +
              lstExtra)
    {
        nPort = sim.StartValue("REMOTE").toInt();
    }
    CSimProcess sim;
    int nPort = 0;
};

const SerialTimeouts kEngineTimeouts {500, 500, 500, 500, 500};

TEST(RemoteServer, RejectsAWrongLoginAndEverythingBeforeALogin)
{
    SRemoteSim s("TS-2000");
    ASSERT_TRUE(s.sim.IsReady()) << s.sim.Errors().toStdString();
    {
        CRemoteClient client(s.nPort);
        ASSERT_TRUE(client.IsOpen());
        RemoteLoginRecord reply;
        EXPECT_FALSE(client.Login("op", "secret 4", &reply));
        EXPECT_EQ(reply.strText, "Invalid user name or password");
        EXPECT_FALSE(client.Login("OP", "secret 42"));
        EXPECT_FALSE(client.Login("op", ""));
        // Still not logged in: a port command ends the link.
        QByteArray abyList = RemotePortListRecord().Encode();
        EXPECT_TRUE(client.Send(abyList));
        EXPECT_TRUE(client.WaitForHangUp());
    }
    CRemoteClient client(s.nPort);
    ASSERT_TRUE(client.IsOpen());
    RemoteLoginRecord reply;
    ASSERT_TRUE(client.Login("op", "secret 42", &reply));
    EXPECT_TRUE(reply.strServerInfo.contains("TS-2000")) << reply.strServerInfo.toStdString();
    const std::optional<RemotePortListRecord> list = RemotePortListRecord::Decode(client.Exchange(RemotePortListRecord().Encode()));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->nResult, 1u);
    EXPECT_EQ(list->strPorts, "COM1,COM2");
}

TEST(RemoteServer, PasswordAndUserAreRequiredOptions)
{
    CSimProcess sim({"--model", "TS-2000", "--remote-server", "0"});
    EXPECT_FALSE(sim.IsReady());
    EXPECT_TRUE(sim.Errors().contains("--remote-user")) << sim.Errors().toStdString();
}

TEST(RemoteServer, DrivesTheRadioBehindItsPort)
{
    SRemoteSim s("TS-2000");
    ASSERT_TRUE(s.sim.IsReady()) << s.sim.Errors().toStdString();
    CRemoteClient client(s.nPort);
    ASSERT_TRUE(client.Login("op", "secret 42"));

    QString strError;
    EXPECT_EQ(client.Open("COM9", kPortKindRadio, &strError), kInvalidHandle);
    EXPECT_EQ(strError, "The system cannot find the file specified.");
    const uint32_t hPort = client.Open("COM1");
    ASSERT_NE(hPort, kInvalidHandle);
    EXPECT_EQ(client.Open("COM1", kPortKindRadio, &strError), kInvalidHandle) << "already open";
    EXPECT_EQ(strError, "Access is denied.");

    // Line settings, time-outs, event mask, purge and lines as the engine sets a port up.
    RemoteComRecord state;
    state.nCommand = kSetState;
    state.nHandle = hPort;
    state.dcb.BaudRate = 9600;
    state.dcb.StopBits = SerialDcb::TwoStopBits;
    EXPECT_EQ(client.Com(state)->nResult, 1u);
    state.dcb.ByteSize = 9;
    EXPECT_EQ(client.Com(state)->nResult, 0u) << "a block no port can take";
    EXPECT_TRUE(client.SetTimeouts(hPort, kEngineTimeouts));
    RemoteComRecord ioctlRecord;
    ioctlRecord.nCommand = kIoControl;
    ioctlRecord.nHandle = hPort;
    ioctlRecord.nIoControlCode = ioctl::kSetDtr;
    EXPECT_EQ(client.Com(ioctlRecord)->nResult, 1u);
    ioctlRecord.nIoControlCode = 0x12345678;
    EXPECT_EQ(client.Com(ioctlRecord)->nResult, 0u);
    RemoteComRecord purgeRecord;
    purgeRecord.nCommand = kPurge;
    purgeRecord.nHandle = hPort;
    purgeRecord.nPurgeOrEscape = purge::kAll;
    EXPECT_EQ(client.Com(purgeRecord)->nResult, 1u);
    EXPECT_TRUE(s.sim.Control("remote-status").contains("COM1:256:9600:dtr1")) << s.sim.Control("remote-status").toStdString();

    // A query written with a reply, read back up to ";".
    const std::optional<RemoteWriteRecord> written = client.Write(hPort, "FA;");
    ASSERT_TRUE(written);
    EXPECT_EQ(written->nBytesWritten, 3u);
    EXPECT_EQ(written->nResult, 1u);
    std::optional<RemoteReadRecord> read = client.Read(hPort, 1024, ';');
    ASSERT_TRUE(read);
    EXPECT_EQ(read->abyData, QByteArray("FA00014250000;"));
    EXPECT_EQ(read->nBytesRead, 14u);

    // A set without a reply frame, then a counted read of the answer.
    RemoteWriteRecord fast;
    fast.nCommand = kWriteNoReply;
    fast.nHandle = hPort;
    fast.abyData = "FA00007074000;ID;";
    ASSERT_TRUE(client.Send(fast.EncodeRequest()));
    read = client.Read(hPort, 6);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->abyData, QByteArray("ID019;"));
    EXPECT_TRUE(s.sim.Control("status").contains("freqA=7074000"));

    // Nothing comes: the read ends after multiplier + constant with no byte, result 1.
    QElapsedTimer timer;
    timer.start();
    read = client.Read(hPort, 1024, ';');
    ASSERT_TRUE(read);
    EXPECT_EQ(read->nBytesRead, 0u);
    EXPECT_GE(timer.elapsed(), 900);

    // The status text is kept; the log lists what happened; closing frees the port.
    RemoteStatusTextRecord status;
    status.strPortName = "COM1";
    status.strText = "K1ABC TS-2000";
    ASSERT_TRUE(client.Send(status.Encode()));
    const std::optional<RemoteServerLogRecord> log =
        RemoteServerLogRecord::Decode(client.Exchange([] { QByteArray a; WriteHeader(a, kServerLog); return a; }()));
    ASSERT_TRUE(log);
    EXPECT_TRUE(log->abyLog.contains("login of op accepted"));
    EXPECT_TRUE(log->abyLog.contains("status COM1: K1ABC TS-2000"));
    RemoteComRecord closeRecord;
    closeRecord.nCommand = kClosePort;
    closeRecord.nHandle = hPort;
    closeRecord.strPortName = "COM1";
    EXPECT_EQ(client.Com(closeRecord)->nResult, 1u);
    EXPECT_NE(client.Open("COM1"), kInvalidHandle);
}

TEST(RemoteServer, BinaryRadioAndPttPort)
{
    SRemoteSim s("FT-817");
    ASSERT_TRUE(s.sim.IsReady()) << s.sim.Errors().toStdString();
    CRemoteClient client(s.nPort);
    ASSERT_TRUE(client.Login("op", "secret 42"));
    const uint32_t hPort = client.Open("COM1");
    const uint32_t hPtt = client.Open("COM2", kPortKindPtt);
    ASSERT_NE(hPort, kInvalidHandle);
    ASSERT_NE(hPtt, kInvalidHandle);
    ASSERT_TRUE(client.SetTimeouts(hPort, kEngineTimeouts));
    ASSERT_TRUE(client.Write(hPort, QByteArray::fromHex("0000000003")));
    const std::optional<RemoteReadRecord> read = client.Read(hPort, 5);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->abyData, QByteArray::fromHex("0142500001"));

    // Escape functions have no reply; the PTT port's lines follow them.
    RemoteComRecord esc;
    esc.nCommand = kEscape;
    esc.nHandle = hPtt;
    esc.nPurgeOrEscape = escape::kSetRts;
    ASSERT_TRUE(client.Send(esc.Encode()));
    EXPECT_TRUE(client.ReadFor(300).isEmpty());
    EXPECT_TRUE(s.sim.Control("remote-status").contains("COM2:257:0:dtr0:rts1")) << s.sim.Control("remote-status").toStdString();
}

TEST(RemoteServer, LinkFaults)
{
    SRemoteSim s("TS-2000");
    ASSERT_TRUE(s.sim.IsReady()) << s.sim.Errors().toStdString();
    CRemoteClient client(s.nPort);
    ASSERT_TRUE(client.Login("op", "secret 42"));
    const QByteArray abyList = RemotePortListRecord().Encode();

    // A reply that comes late.
    ASSERT_TRUE(s.sim.Control("remote-delay 800").startsWith("OK"));
    ASSERT_TRUE(client.Send(abyList));
    EXPECT_TRUE(client.ReadFor(400).isEmpty());
    EXPECT_EQ(client.ReadFrame().size(), 4112);
    ASSERT_TRUE(s.sim.Control("remote-delay 0").startsWith("OK"));

    // Malformed headers: 65537 and 8 bytes announced.
    FrameHeader header;
    ASSERT_TRUE(s.sim.Control("remote-bad-header long").startsWith("OK"));
    QByteArray aby = client.Exchange(abyList);
    EXPECT_EQ(CheckHeader(aby, header), HeaderCheck::Invalid);
    EXPECT_EQ(header.nLength, 65537u);
    client.ReadFor(300);
    ASSERT_TRUE(s.sim.Control("remote-bad-header short").startsWith("OK"));
    aby = client.Exchange(abyList);
    EXPECT_EQ(CheckHeader(aby, header), HeaderCheck::Invalid);
    EXPECT_EQ(header.nLength, 8u);
    client.ReadFor(300);
    ASSERT_TRUE(s.sim.Control("remote-bad-header off").startsWith("OK"));
    EXPECT_EQ(client.Exchange(abyList).size(), 4112);

    // The magic field of read-until replies.
    ASSERT_TRUE(s.sim.Control("remote-magic 1234ABCD").startsWith("OK"));
    const uint32_t hPort = client.Open("COM1");
    ASSERT_TRUE(client.SetTimeouts(hPort, kEngineTimeouts));
    ASSERT_TRUE(client.Write(hPort, "ID;"));
    const std::optional<RemoteReadRecord> read = client.Read(hPort, 64, ';');
    ASSERT_TRUE(read);
    EXPECT_EQ(read->nMagic, 0x1234ABCDu);
    EXPECT_EQ(read->abyData, QByteArray("ID019;"));

    // The link dropped after the next frame.
    ASSERT_TRUE(s.sim.Control("remote-drop-after 1").startsWith("OK"));
    ASSERT_TRUE(client.Send(abyList));
    EXPECT_TRUE(client.WaitForHangUp());
    EXPECT_TRUE(s.sim.Control("remote-status").contains("client=none"));
}

TEST(RemoteServer, InvalidRequestHeaderClosesTheLink)
{
    SRemoteSim s("TS-2000");
    ASSERT_TRUE(s.sim.IsReady()) << s.sim.Errors().toStdString();
    for (uint32_t nLength : {65537u, 11u}) {
        CRemoteClient client(s.nPort);
        ASSERT_TRUE(client.Login("op", "secret 42"));
        QByteArray aby;
        WriteHeader(aby, kListPorts);
        PutU32(aby, 0, nLength);
        ASSERT_TRUE(client.Send(aby));
        EXPECT_TRUE(client.WaitForHangUp()) << nLength;
    }
    EXPECT_TRUE(s.sim.Control("remote-log").contains("Invalid header"));
}

TEST(RemoteServer, RestartAnswersThenClosesAndAWriteMustMatchItsLength)
{
    SRemoteSim s("TS-2000");
    ASSERT_TRUE(s.sim.IsReady()) << s.sim.Errors().toStdString();
    {
        CRemoteClient client(s.nPort);
        ASSERT_TRUE(client.Login("op", "secret 42"));
        QByteArray abyRestart;
        WriteHeader(abyRestart, kRestart);
        EXPECT_EQ(client.Exchange(abyRestart), abyRestart);
        EXPECT_TRUE(client.WaitForHangUp());
    }
    CRemoteClient client(s.nPort);
    ASSERT_TRUE(client.Login("op", "secret 42"));
    RemoteWriteRecord w;
    w.nCommand = kWrite;
    w.nHandle = client.Open("COM1");
    w.abyData = "FA;";
    QByteArray aby = w.EncodeRequest();
    PutU32(aby, 16, 4000);  // claims more data than the frame carries
    ASSERT_TRUE(client.Send(aby));
    EXPECT_TRUE(client.WaitForHangUp());
}

}  // namespace
