// The real zlv-radiosim program on a pseudo-terminal and on TCP: exchanges of raw bytes,
// the control channel, every fault, the byte log and a clean stop.
#include "tools/radiosim/tests/SimTestSupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTcpSocket>

#include <gtest/gtest.h>

using namespace simtest;

namespace {

// A simulator on a pty with a link, and a client on that link.
struct SPtySim {
    explicit SPtySim(const QString& strModel, QStringList lstExtra = {})
        : strLink(TempPath("pty")), sim(QStringList {"--model", strModel, "--pty", strLink} + lstExtra)
    {
        if (sim.IsReady())
            pClient = CPortClient::OpenPty(strLink);
    }
    QString strLink;
    CSimProcess sim;
    std::unique_ptr<CPortClient> pClient;
};

#define ASSERT_SIM_UP(s)                                            \
    ASSERT_TRUE((s).sim.IsReady()) << (s).sim.Errors().toStdString(); \
    ASSERT_TRUE((s).pClient)

TEST(SimProcess, PtyLinkLivesAsLongAsTheProgram)
{
    SPtySim s("TS-2000");
    ASSERT_SIM_UP(s);
    const QFileInfo link(s.strLink);
    EXPECT_TRUE(link.isSymLink());
    EXPECT_EQ(link.symLinkTarget(), s.sim.StartValue("PTY"));
    EXPECT_EQ(s.sim.StartValue("LINK"), s.strLink);
    EXPECT_EQ(s.pClient->Query("ID;"), "ID019;");
    EXPECT_EQ(s.sim.Terminate(), 0);
    EXPECT_FALSE(QFileInfo(s.strLink).isSymLink()) << "the link is removed on a clean stop";
}

TEST(SimProcess, StaleLinkIsReplacedButAFileIsNot)
{
    const QString strLink = TempPath("stale");
    ASSERT_EQ(symlink("/nonexistent/pts", strLink.toLocal8Bit().constData()), 0);
    {
        CSimProcess sim({"--model", "K3", "--pty", strLink});
        ASSERT_TRUE(sim.IsReady());
        EXPECT_EQ(QFileInfo(strLink).symLinkTarget(), sim.StartValue("PTY"));
        EXPECT_EQ(sim.Terminate(), 0);
    }
    const QString strFile = TempPath("file");
    QFile file(strFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("keep me");
    file.close();
    CSimProcess sim({"--model", "K3", "--pty", strFile});
    EXPECT_FALSE(sim.IsReady());
    EXPECT_TRUE(sim.Errors().contains("not a symbolic link"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "keep me");
}

TEST(SimProcess, StateChangesAndUnknownCommandsOnThePty)
{
    SPtySim s("TS-2000");
    ASSERT_SIM_UP(s);
    CPortClient& c = *s.pClient;
    ASSERT_TRUE(c.Write("FA00007074000;MD1;FB00014074000;FT1;"));
    EXPECT_EQ(c.Query("FA;"), "FA00007074000;");
    EXPECT_EQ(c.Query("MD;"), "MD1;");
    EXPECT_EQ(c.Query("FT;"), "FT1;");
    EXPECT_EQ(c.Query("QQ;"), "?;");
    const QString strStatus = s.sim.Control("status");
    EXPECT_TRUE(strStatus.contains("freqA=7074000")) << strStatus.toStdString();
    EXPECT_TRUE(strStatus.contains("split=1")) << strStatus.toStdString();
    EXPECT_TRUE(s.sim.Control("bogus").startsWith("ERR"));
}

TEST(SimProcess, SilenceSwallowsRepliesWhileCommandsStillAct)
{
    SPtySim s("TS-590");
    ASSERT_SIM_UP(s);
    CPortClient& c = *s.pClient;
    ASSERT_TRUE(s.sim.Control("silence on").startsWith("OK"));
    ASSERT_TRUE(c.Write("FA00007100000;FA;"));
    EXPECT_TRUE(c.ReadFor(400).isEmpty());
    ASSERT_TRUE(s.sim.Control("silence off").startsWith("OK"));
    EXPECT_EQ(c.Query("FA;"), "FA00007100000;");
}

TEST(SimProcess, PartialReplyAndGarbage)
{
    SPtySim s("K3");
    ASSERT_SIM_UP(s);
    CPortClient& c = *s.pClient;
    ASSERT_TRUE(s.sim.Control("partial 6").startsWith("OK"));
    ASSERT_TRUE(c.Write("FA;"));
    EXPECT_EQ(c.ReadCount(6), "FA0001");
    EXPECT_TRUE(c.ReadFor(300).isEmpty()) << "the rest of the reply never comes";

    ASSERT_TRUE(s.sim.Control("partial off").startsWith("OK"));
    ASSERT_TRUE(s.sim.Control("garbage 00 7F 13").startsWith("OK"));
    EXPECT_EQ(c.Query("ID;"), QByteArray::fromHex("007f13") + "ID017;");
    ASSERT_TRUE(s.sim.Control("faults off").startsWith("OK"));
    EXPECT_EQ(c.Query("ID;"), "ID017;");
}

TEST(SimProcess, DelayHoldsTheReplyBack)
{
    SPtySim s("FT-991");
    ASSERT_SIM_UP(s);
    CPortClient& c = *s.pClient;
    ASSERT_TRUE(s.sim.Control("delay 600").startsWith("OK"));
    QElapsedTimer timer;
    timer.start();
    ASSERT_TRUE(c.Write("ID;"));
    EXPECT_TRUE(c.ReadFor(200).isEmpty());
    EXPECT_EQ(c.ReadUntil(';'), "ID0570;");
    EXPECT_GE(timer.elapsed(), 550);
    ASSERT_TRUE(s.sim.Control("delay 0").startsWith("OK"));
    EXPECT_EQ(c.Query("ID;"), "ID0570;");
}

TEST(SimProcess, DroppedPtyHangsUpAndReopensUnderTheSameLink)
{
    SPtySim s("TS-890");
    ASSERT_SIM_UP(s);
    ASSERT_EQ(s.sim.Control("drop").toStdString(), "OK dropped");
    EXPECT_TRUE(s.pClient->WaitForHangUp());
    EXPECT_TRUE(s.sim.Control("drop").startsWith("ERR"));

    const QString strReopen = s.sim.Control("reopen");
    ASSERT_TRUE(strReopen.startsWith("OK /dev/")) << strReopen.toStdString();
    EXPECT_EQ(QFileInfo(s.strLink).symLinkTarget(), strReopen.mid(3));
    std::unique_ptr<CPortClient> pAgain = CPortClient::OpenPty(s.strLink);
    ASSERT_TRUE(pAgain);
    EXPECT_EQ(pAgain->Query("ID;"), "ID024;");
}

TEST(SimProcess, DropAfterFromTheCommandLine)
{
    SPtySim s("TS-2000", {"--drop-after", "2"});
    ASSERT_SIM_UP(s);
    EXPECT_EQ(s.pClient->Query("ID;"), "ID019;");
    ASSERT_TRUE(s.pClient->Write("ID;"));
    EXPECT_TRUE(s.sim.WaitForLine("DROPPED"));
    EXPECT_TRUE(s.pClient->WaitForHangUp());
}

TEST(SimProcess, ByteLogRecordsEveryByteBothWays)
{
    const QString strLog = TempPath("bytes.log");
    SPtySim s("IC-7300", {"--echo", "--log", strLog});
    ASSERT_SIM_UP(s);
    const QByteArray abyRequest = Hex("FE FE 94 E0 03 FD");
    ASSERT_TRUE(s.pClient->Write(abyRequest));
    EXPECT_EQ(s.pClient->ReadCount(17), abyRequest + Hex("FE FE E0 94 03 00 00 25 14 00 FD"));
    ASSERT_TRUE(s.sim.Control("drop").startsWith("OK"));
    EXPECT_EQ(s.sim.Terminate(), 0);

    QFile file(strLog);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray abyReceived, abySent;
    QStringList lstEvents;
    for (const QByteArray& abyLine : file.readAll().split('\n')) {
        if (abyLine.startsWith("RX "))
            abyReceived += QByteArray::fromHex(abyLine.mid(3).replace(' ', ""));
        else if (abyLine.startsWith("TX "))
            abySent += QByteArray::fromHex(abyLine.mid(3).replace(' ', ""));
        else if (abyLine.startsWith("-- "))
            lstEvents.append(QString::fromUtf8(abyLine.mid(3)));
    }
    EXPECT_EQ(abyReceived, abyRequest);
    EXPECT_EQ(abySent.toHex(' '), (abyRequest + Hex("FE FE E0 94 03 00 00 25 14 00 FD")).toHex(' '));
    EXPECT_TRUE(lstEvents.contains("port dropped"));
}

TEST(SimProcess, CivTuneAndTimerAnnouncements)
{
    SPtySim s("IC-9700", {"--announce-ms", "100"});
    ASSERT_SIM_UP(s);
    CPortClient& c = *s.pClient;
    // Announcements keep coming on the timer.
    const QByteArray abyAnnounce = Hex("FE FE 00 A2 00 00 00 00 45 01 FD");
    EXPECT_EQ(c.ReadCount(22), abyAnnounce + abyAnnounce);
    ASSERT_EQ(s.sim.Control("tune 145500000").toStdString(), "OK 145500000");
    const QByteArray abyTuned = Hex("FE FE 00 A2 00 00 00 50 45 01 FD");
    // The tune broadcast, then timer announcements of the new frequency.
    bool bSeen = false;
    for (int i = 0; i < 10 && !bSeen; ++i)
        bSeen = c.ReadCount(11) == abyTuned;
    EXPECT_TRUE(bSeen);
    EXPECT_TRUE(s.sim.Control("tune 100").startsWith("ERR"));
}

TEST(SimProcess, InjectSendsRawBytes)
{
    SPtySim s("IC-7300");
    ASSERT_SIM_UP(s);
    ASSERT_EQ(s.sim.Control("inject FE FE 00 94 01 03 01 FD").toStdString(), "OK 8 bytes");
    EXPECT_EQ(s.pClient->ReadCount(8), Hex("FE FE 00 94 01 03 01 FD"));
    EXPECT_TRUE(s.sim.Control("inject XYZ").startsWith("ERR"));
}

TEST(SimProcess, TcpPortAndControlPort)
{
    CSimProcess sim({"--model", "IC-7300", "--tcp", "0", "--control", "0"});
    ASSERT_TRUE(sim.IsReady()) << sim.Errors().toStdString();
    const int nPort = sim.StartValue("TCP").toInt();
    const int nControl = sim.StartValue("CONTROL").toInt();
    ASSERT_GT(nPort, 0);
    ASSERT_GT(nControl, 0);

    std::unique_ptr<CPortClient> pClient = CPortClient::ConnectTcp(nPort);
    ASSERT_TRUE(pClient);
    ASSERT_TRUE(pClient->Write(Hex("FE FE 94 E0 19 00 FD")));
    EXPECT_EQ(pClient->ReadCount(8), Hex("FE FE E0 94 19 00 94 FD"));

    // A second controller is turned away while the first is connected.
    std::unique_ptr<CPortClient> pSecond = CPortClient::ConnectTcp(nPort);
    ASSERT_TRUE(pSecond);
    EXPECT_TRUE(pSecond->WaitForHangUp());

    QTcpSocket control;
    control.connectToHost("127.0.0.1", static_cast<quint16>(nControl));
    ASSERT_TRUE(control.waitForConnected(kReplyTimeoutMs));
    auto command = [&](const char* psz) {
        control.write(QByteArray(psz) + '\n');
        control.waitForBytesWritten(kReplyTimeoutMs);
        while (!control.canReadLine() && control.waitForReadyRead(kReplyTimeoutMs)) {
        }
        return control.readLine().trimmed();
    };
    EXPECT_TRUE(command("drop").startsWith("OK"));
    EXPECT_TRUE(pClient->WaitForHangUp());

    // The listener stays: a controller can connect again.
    std::unique_ptr<CPortClient> pAgain = CPortClient::ConnectTcp(nPort);
    ASSERT_TRUE(pAgain);
    ASSERT_TRUE(pAgain->Write(Hex("FE FE 94 E0 03 FD")));
    EXPECT_EQ(pAgain->ReadCount(11), Hex("FE FE E0 94 03 00 00 25 14 00 FD"));
    EXPECT_TRUE(command("quit").startsWith("OK"));
    EXPECT_EQ(sim.Terminate(), 0);
}

}  // namespace
