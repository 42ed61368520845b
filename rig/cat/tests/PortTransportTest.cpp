#include "rig/cat/PortTransport.h"
#include "rig/cat/tests/CatTestSupport.h"
#include "rig/cat/tests/RadioSimProcess.h"
#include "testsupport/SimulatorFixture.h"

#include <QElapsedTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

TEST(DeviceControl, ModeTextsBuildBlocks)
{
    SerialDcb dcb;
    ASSERT_TRUE(BuildDeviceControlBlock("9600,n,8,1", dcb));
    EXPECT_EQ(dcb.BaudRate, 9600u);
    EXPECT_EQ(dcb.StopBits, SerialDcb::OneStopBit);
    EXPECT_EQ(dcb.fDtrControl, SerialDcb::DtrControlEnable);
    EXPECT_FALSE(dcb.fOutxCtsFlow);
    ASSERT_TRUE(BuildDeviceControlBlock("4800,e,7,2", dcb));
    EXPECT_EQ(dcb.Parity, SerialDcb::EvenParity);
    EXPECT_EQ(dcb.ByteSize, 7);
    EXPECT_EQ(DescribeDeviceControlBlock(dcb), "4800,e,7,2");
    for (const char* pszBad : {"Auto-detect,n,8,1", "9600,x,8,1", "9600,n,9,1", "9600,n,8", "", ",n,8,1"})
        EXPECT_FALSE(BuildDeviceControlBlock(pszBad, dcb)) << pszBad;
}

TEST(PortTransport, LineSettingsReachTheTerminal)
{
    CPtyPeer peer(CPtyPeer::Framing::Text);
    CPortTransport transport;
    QString strMessage;
    const PortHandle hPort = transport.OpenPort(peer.Path(), 0, CPortTransport::RadioPort, strMessage);
    ASSERT_NE(hPort, kInvalidPortHandle) << qPrintable(strMessage);
    SerialDcb dcb;
    ASSERT_TRUE(BuildDeviceControlBlock("4800,n,8,2", dcb));
    dcb.fOutxCtsFlow = true;
    ASSERT_TRUE(transport.SetState(hPort, dcb));
    termios tio{};
    ASSERT_EQ(::tcgetattr(static_cast<int>(hPort), &tio), 0);
    EXPECT_EQ(::cfgetospeed(&tio), static_cast<speed_t>(B4800));
    EXPECT_TRUE(tio.c_cflag & CSTOPB);
    EXPECT_TRUE(tio.c_cflag & CRTSCTS);
    EXPECT_EQ(tio.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_FALSE(tio.c_lflag & ECHO);

    dcb.BaudRate = 12345;  // no such line speed
    EXPECT_FALSE(transport.SetState(hPort, dcb));
    uint32_t nReturned = 0;
    EXPECT_TRUE(transport.IoControl(hPort, remote::ioctl::kSetDtr, nullptr, 0, nullptr, 0, nReturned));
    EXPECT_TRUE(transport.ClosePort(hPort, peer.Path(), CPortTransport::RadioPort));

    EXPECT_EQ(transport.OpenPort("/nonexistent/tty", 0, CPortTransport::RadioPort, strMessage), kInvalidPortHandle);
    EXPECT_FALSE(strMessage.isEmpty());
    EXPECT_EQ(transport.OpenPort("/dev/null", 0, CPortTransport::RadioPort, strMessage), kInvalidPortHandle);
}

TEST(PortTransport, ReadsKeepTheirTimeOuts)
{
    CPtyPeer peer(CPtyPeer::Framing::Text);
    CPortTransport transport;
    QString strMessage;
    const PortHandle hPort = transport.OpenPort(peer.Path(), 0, CPortTransport::RadioPort, strMessage);
    ASSERT_NE(hPort, kInvalidPortHandle);
    SerialTimeouts timeouts;
    timeouts.ReadIntervalTimeout = 100;
    timeouts.ReadTotalTimeoutMultiplier = 100;
    timeouts.ReadTotalTimeoutConstant = 300;
    ASSERT_TRUE(transport.SetTimeouts(hPort, timeouts));

    // Nothing arrives: the read ends after its total time-out with no bytes.
    char ab[16];
    int nCount = -1;
    QElapsedTimer timer;
    timer.start();
    EXPECT_TRUE(transport.Read(hPort, ab, 2, nCount));
    EXPECT_EQ(nCount, 0);
    EXPECT_GE(timer.elapsed(), 450);
    EXPECT_LT(timer.elapsed(), 5000);

    // Bytes that are there come back up to the terminator; the rest waits for the next read.
    peer.Send("FA00014250000;MD2;");
    ASSERT_TRUE(transport.ReadUntil(hPort, ab, sizeof(ab), nCount, ';'));
    EXPECT_EQ(QByteArray(ab, nCount), QByteArray("FA00014250000;"));
    ASSERT_TRUE(transport.ReadUntil(hPort, ab, sizeof(ab), nCount, ';'));
    EXPECT_EQ(QByteArray(ab, nCount), QByteArray("MD2;"));

    // The radio window closes: reads end at once.
    transport.m_bClosing = true;
    EXPECT_FALSE(transport.Read(hPort, ab, 2, nCount));
    transport.m_bClosing = false;

    // The other end goes away: reported once, later calls fail at once.
    peer.Disconnect();
    EXPECT_FALSE(transport.Read(hPort, ab, 2, nCount) && nCount > 0);
    EXPECT_TRUE(transport.IsPortLost());
    int nWritten = 0;
    EXPECT_FALSE(transport.Write(hPort, "FA;", 3, nWritten));
    transport.ClosePort(hPort, peer.Path(), CPortTransport::RadioPort);
}

TEST(PortTransport, PlainSocketSplitsRepliesAndReportsFailures)
{
    // A loopback listener that plays the radio: two replies in one segment.
    const int fdListen = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fdListen, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fdListen, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
    socklen_t nLength = sizeof(addr);
    ASSERT_EQ(::getsockname(fdListen, reinterpret_cast<sockaddr*>(&addr), &nLength), 0);
    ASSERT_EQ(::listen(fdListen, 1), 0);
    const QString strPort = QString::number(ntohs(addr.sin_port));

    CPortTransport transport;
    QString strMessage;
    ASSERT_TRUE(transport.ConnectSocket("127.0.0.1", strPort, false, strMessage)) << qPrintable(strMessage);
    EXPECT_EQ(strMessage, "Connected to 127.0.0.1:" + strPort);
    transport.m_bUseSocket = true;
    const int fdPeer = ::accept(fdListen, nullptr, nullptr);
    ASSERT_GE(fdPeer, 0);

    int nCount = 0;
    ASSERT_TRUE(transport.Write(kInvalidPortHandle, "FA;", 3, nCount));
    char ab[64];
    ASSERT_EQ(::recv(fdPeer, ab, sizeof(ab), 0), 3);
    ASSERT_EQ(::send(fdPeer, "FA00007074000;MD3;", 18, 0), 18);
    ASSERT_TRUE(transport.ReadUntil(kInvalidPortHandle, ab, sizeof(ab), nCount, ';'));
    EXPECT_EQ(QByteArray(ab, nCount), QByteArray("FA00007074000;"));
    ASSERT_TRUE(transport.ReadUntil(kInvalidPortHandle, ab, sizeof(ab), nCount, ';'));
    EXPECT_EQ(QByteArray(ab, nCount), QByteArray("MD3;"));

    ::close(fdPeer);
    EXPECT_FALSE(transport.ReadUntil(kInvalidPortHandle, ab, sizeof(ab), nCount, ';'));
    EXPECT_TRUE(transport.IsPortLost());
    ::close(fdListen);

    CPortTransport other;
    EXPECT_FALSE(other.ConnectSocket("127.0.0.1", strPort, false, strMessage));
    EXPECT_TRUE(strMessage.startsWith("Connecting to 127.0.0.1 port " + strPort + " - ")) << qPrintable(strMessage);
}

TEST(PortTransport, RemoteStationServiceIsAPlainTcpLink)
{
    ZLV_REQUIRE_RADIO_SIMULATOR();
    CRadioSimProcess sim;
    QString strError;
    ASSERT_TRUE(sim.StartOnTcp("K3", strError)) << qPrintable(strError);
    CConnection::SetRemoteStationAddress("127.0.0.1", QString::number(sim.TcpPort()));
    CConnection connection;
    uint8_t nId = 0;
    QString strServer = "old", strMessage;
    const bool bConnected = connection.Connect(nullptr, FamilyElecraft, "K3", CConnection::kRemoteStationPortEntry, "38400",
                                               "", false, false, false, false, nId, strServer, strMessage);
    CConnection::SetRemoteStationAddress("127.0.0.1", "2001");
    ASSERT_TRUE(bConnected) << qPrintable(strMessage);
    EXPECT_TRUE(connection.m_bRawSocket);
    EXPECT_TRUE(connection.m_strPort.isEmpty());
    EXPECT_TRUE(strServer.isEmpty());
    EXPECT_TRUE(connection.SetFrequency(0, 21074000));
    uint32_t nHz = 0;
    ASSERT_TRUE(connection.ReadFrequency(0, nHz));
    EXPECT_EQ(nHz, 21074000u);
    EXPECT_EQ(connection.ReadMode(), 2);  // the simulator's start mode (USB)
}

TEST(PortTransport, RemotePortIsNotOffered)
{
    CConnection connection;
    uint8_t nId = 0;
    QString strServer, strMessage;
    EXPECT_FALSE(connection.Connect(nullptr, FamilyKenwood, "TS-2000", "remote", "9600", "", false, false, false, false,
                                    nId, strServer, strMessage));
    EXPECT_EQ(strMessage, "User abort");
}

