// The remote-server client: the fake remote server of the radio simulator with a TS-2000
// behind its radio port (login, port list, a whole connect, link faults), and a scripted
// server on a loopback socket for replies that no well-behaved server sends.
#include "platform/DebugOutput.h"
#include "rig/cat/RigMessages.h"
#include "rig/cat/RigOptions.h"
#include "rig/cat/tests/CatTestSupport.h"
#include "rig/cat/tests/RadioSimProcess.h"
#include "protocol/RemoteFrame.h"
#include "station/core/RegisteredMessage.h"
#include "testsupport/SimulatorFixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <future>
#include <mutex>
#include <thread>

namespace {

const QString kUser = "operator";
const QString kPassword = "s3cret-Pa55";

// Connects a transport to the fake server and logs in.
bool ConnectAndLogin(CPortTransport& transport, int nPort, QString& strMessage, const QString& strPassword = kPassword)
{
    if (!transport.ConnectSocket("127.0.0.1", QString::number(nPort), false, strMessage))
        return false;
    QString strServerInfo;
    return transport.Login("Remote", kUser, strPassword, strServerInfo, strMessage);
}

// A server on a loopback socket that answers each request frame through a script.
class CScriptedRemoteServer {
public:
    using Script = std::function<QByteArray(const QByteArray& abyRequest)>;

    explicit CScriptedRemoteServer(Script fnScript) : m_fnScript(std::move(fnScript))
    {
        m_fdListen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_fdListen, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
        ::listen(m_fdListen, 1);
        socklen_t nLength = sizeof(addr);
        ::getsockname(m_fdListen, reinterpret_cast<sockaddr*>(&addr), &nLength);
        m_nPort = ntohs(addr.sin_port);
        m_thread = std::thread([this] { Run(); });
    }
    ~CScriptedRemoteServer()
    {
        m_bStop = true;
        m_thread.join();
        ::close(m_fdListen);
    }
    int Port() const { return m_nPort; }
    QList<QByteArray> Requests() const
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_lstRequests;
    }

private:
    void Run()
    {
        int fd = -1;
        QByteArray abyInput;
        while (!m_bStop) {
            pollfd pfd{fd >= 0 ? fd : m_fdListen, POLLIN, 0};
            if (::poll(&pfd, 1, 20) <= 0)
                continue;
            if (fd < 0) {
                fd = ::accept(m_fdListen, nullptr, nullptr);
                continue;
            }
            char ab[8192];
            const ssize_t n = ::recv(fd, ab, sizeof(ab), 0);
            if (n <= 0)
                break;
            abyInput.append(ab, n);
            while (abyInput.size() >= 12) {
                const uint32_t nLength = remote::GetU32(abyInput, 0);
                if (abyInput.size() < nLength)
                    break;
                const QByteArray abyFrame = abyInput.left(nLength);
                abyInput.remove(0, nLength);
                {
                    std::lock_guard<std::mutex> guard(m_lock);
                    m_lstRequests.append(abyFrame);
                }
                const QByteArray abyReply = m_fnScript(abyFrame);
                if (!abyReply.isEmpty())
                    ::send(fd, abyReply.constData(), static_cast<size_t>(abyReply.size()), MSG_NOSIGNAL);
            }
        }
        if (fd >= 0)
            ::close(fd);
    }

    Script m_fnScript;
    int m_fdListen = -1;
    int m_nPort = 0;
    std::atomic<bool> m_bStop{false};
    mutable std::mutex m_lock;
    QList<QByteArray> m_lstRequests;
    std::thread m_thread;
};

// Boxes and close requests that reach the main frame, and the thread they ran on.
struct CMainFrameRecorder {
    CRegisteredMessageReceiver window;
    std::mutex lock;
    QStringList lstBoxes;
    QList<QThread*> lstBoxThreads;
    int nCloseRequests = 0;

    CMainFrameRecorder()
    {
        window.SetHandler(RigMessages::CloseConn(), [this](const CRegisteredMessageEvent&) {
            ++nCloseRequests;
            return intptr_t(0);
        });
        SetEngineMessageBox([this](const QString& strCaption, const QString& strText, EngineMessageIcon) {
            std::lock_guard<std::mutex> guard(lock);
            lstBoxes.append(strCaption + ": " + strText);
            lstBoxThreads.append(QThread::currentThread());
        });
        SetMainFrameWindow(&window);
    }
    ~CMainFrameRecorder()
    {
        SetMainFrameWindow(nullptr);
        SetEngineMessageBox({});
    }
    void Deliver() { QCoreApplication::sendPostedEvents(&window); }
};

}  // namespace

TEST(RemoteClient, Ts2000ThroughTheRemoteServer)
{
    ZLV_REQUIRE_RADIO_SIMULATOR();
    CRadioSimProcess sim;
    QString strError;
    ASSERT_TRUE(sim.StartRemoteServer("TS-2000", kUser, kPassword, {}, strError)) << qPrintable(strError);

    // A wrong password is refused with the server's reason.
    {
        CPortTransport transport;
        QString strMessage;
        EXPECT_FALSE(ConnectAndLogin(transport, sim.RemotePort(), strMessage, "wrong"));
        EXPECT_EQ(strMessage, "Invalid user name or password");
    }

    // The remote connection dialog: connect, log in, list the ports, choose the radio port.
    QStringList lstPorts;
    QStringList lstLog;
    SetRemoteConnectionDialog([&](QObject*, CPortTransport& transport, CRemoteChoice& choice) {
        QString strMessage;
        if (!ConnectAndLogin(transport, sim.RemotePort(), strMessage) || !transport.GetRemotePorts(lstPorts, strMessage))
            return false;
        transport.GetServerLog(lstLog, strMessage);
        choice.strRadioPort = lstPorts.value(0);
        choice.strServerInfo = "fake server";
        return true;
    });
    CRegisteredMessageReceiver statusWindow;
    QList<RemoteStatusRecord> lstRecords;
    QList<uintptr_t> lstSteps;
    statusWindow.SetHandler(RigMessages::RemoteStatus(), [&](const CRegisteredMessageEvent& event) {
        lstSteps.append(event.m_wParam);
        if (event.m_wParam == 0)
            lstRecords.append(event.m_varPayload.value<RemoteStatusRecord>());
        return intptr_t(0);
    });

    CConnection connection;
    connection.m_transport.m_pStatusWnd = &statusWindow;
    uint8_t nId = 0;
    QString strServer, strMessage;
    ASSERT_TRUE(connection.Connect(nullptr, FamilyKenwood, "TS-2000", "Remote", "9600", "", false, false, false, false,
                                   nId, strServer, strMessage))
        << qPrintable(strMessage);
    SetRemoteConnectionDialog({});
    EXPECT_TRUE(strMessage.startsWith("Frequency = ")) << qPrintable(strMessage);
    EXPECT_EQ(strServer, "fake server");
    EXPECT_TRUE(connection.m_bRemote);
    EXPECT_EQ(connection.m_strPort, lstPorts.value(0));
    EXPECT_FALSE(lstLog.isEmpty());

    EXPECT_TRUE(connection.SetFrequency(0, 7074000));
    uint32_t nHz = 0;
    EXPECT_TRUE(connection.ReadFrequency(0, nHz));
    EXPECT_EQ(nHz, 7074000u);
    EXPECT_TRUE(connection.SetMode(3));
    EXPECT_EQ(connection.ReadMode(), 3);
    EXPECT_EQ(sim.Status("freqA"), "7074000");

    // Traffic reached the status window: steps of the exchanges and a period record.
    for (int i = 0; i < 12; ++i)
        connection.ReadMode();
    QCoreApplication::sendPostedEvents(&statusWindow);
    EXPECT_TRUE(lstSteps.contains(1) && lstSteps.contains(2) && lstSteps.contains(3) && lstSteps.contains(4));
    ASSERT_FALSE(lstRecords.isEmpty());
    EXPECT_GT(lstRecords[0].nExchanges, 0u);
    EXPECT_GT(lstRecords[0].nRequestBytes, 0u);
    EXPECT_GT(lstRecords[0].nReplyBytes, 0u);
}

TEST(RemoteClient, LinkFaultsAreRejectedAndReported)
{
    ZLV_REQUIRE_RADIO_SIMULATOR();
    CMainFrameRecorder mainFrame;
    std::vector<std::future<void>> vecRuns;

    // Headers announcing more than 65,536 or fewer than 12 bytes.
    for (const char* pszKind : {"long", "short"}) {
        vecRuns.push_back(std::async(std::launch::async, [pszKind] {
            CRadioSimProcess sim;
            QString strError;
            ASSERT_TRUE(sim.StartRemoteServer("TS-2000", kUser, kPassword, {}, strError)) << qPrintable(strError);
            CPortTransport transport;
            QString strMessage;
            ASSERT_TRUE(ConnectAndLogin(transport, sim.RemotePort(), strMessage)) << qPrintable(strMessage);
            ASSERT_TRUE(sim.Control(QString("remote-bad-header %1").arg(pszKind)).startsWith("OK"));
            QStringList lstPorts;
            EXPECT_FALSE(transport.GetRemotePorts(lstPorts, strMessage)) << pszKind;
            EXPECT_EQ(strMessage, "Invalid header") << pszKind;
            EXPECT_TRUE(lstPorts.isEmpty());
            // The link is not trusted any further.
            QElapsedTimer timer;
            timer.start();
            EXPECT_FALSE(transport.GetRemotePorts(lstPorts, strMessage));
            EXPECT_LT(timer.elapsed(), 100);
        }));
    }

    // A dropped link is found before the next request and reported once.
    vecRuns.push_back(std::async(std::launch::async, [] {
        CRadioSimProcess sim;
        QString strError;
        ASSERT_TRUE(sim.StartRemoteServer("TS-2000", kUser, kPassword, {}, strError)) << qPrintable(strError);
        CPortTransport transport;
        QString strMessage;
        ASSERT_TRUE(ConnectAndLogin(transport, sim.RemotePort(), strMessage)) << qPrintable(strMessage);
        ASSERT_TRUE(sim.Control("remote-drop-after 2").startsWith("OK"));
        QStringList lstPorts;
        transport.GetRemotePorts(lstPorts, strMessage);  // the second frame: the server drops the link
        QThread::msleep(200);
        EXPECT_FALSE(transport.GetRemotePorts(lstPorts, strMessage));
        EXPECT_TRUE(transport.m_bFailed);
        QElapsedTimer timer;
        timer.start();
        EXPECT_FALSE(transport.GetRemotePorts(lstPorts, strMessage));
        EXPECT_LT(timer.elapsed(), 100);
    }));
    for (auto& run : vecRuns)
        run.get();

    // Three links failed: three boxes, each shown on the main frame's thread, and three
    // requests to close the radio window.
    mainFrame.Deliver();
    EXPECT_EQ(mainFrame.nCloseRequests, 3);
    ASSERT_EQ(mainFrame.lstBoxes.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(mainFrame.lstBoxes[i].startsWith("Error: Communications error with remote computer - "))
            << qPrintable(mainFrame.lstBoxes[i]);
        EXPECT_TRUE(mainFrame.lstBoxes[i].endsWith("\n\nRadio window will be closed."));
        EXPECT_EQ(mainFrame.lstBoxThreads[i], QThread::currentThread());
    }
    EXPECT_EQ(mainFrame.lstBoxes.filter("Invalid header").size(), 2) << qPrintable(mainFrame.lstBoxes.join('|'));
}

TEST(RemoteClient, ServerCountsAreClampedAndTheFrameFieldsFollowTheOptions)
{
    using namespace remote;
    // Replies that claim more than they carry.
    CScriptedRemoteServer server([](const QByteArray& abyRequest) -> QByteArray {
        const uint32_t nCommand = GetU32(abyRequest, 8);
        if (nCommand == kRead || nCommand == kReadUntil) {
            RemoteReadRecord reply;
            reply.nCommand = nCommand;
            reply.nMagic = nCommand == kReadUntil ? 0x12345678 : kMagic;
            reply.abyData = nCommand == kRead ? QByteArray("XYZ") : QByteArray("AB;CD");
            reply.nBytesRead = 5000;  // more than came, and more than the buffer
            reply.nResult = 1;
            return reply.EncodeReply();
        }
        if (nCommand == kIoControl) {
            std::optional<RemoteComRecord> record = RemoteComRecord::Decode(abyRequest);
            record->nBytesReturned = 999;
            record->nResult = 1;
            return record->Encode();
        }
        if (nCommand == kWrite) {
            RemoteWriteRecord reply;
            reply.nCommand = kWrite;
            reply.nBytesWritten = 99999;
            reply.nResult = 1;
            return reply.EncodeReply();
        }
        return {};  // 12, 13, 14: no reply
    });
    CPortTransport transport;
    QString strMessage;
    ASSERT_TRUE(transport.ConnectSocket("127.0.0.1", QString::number(server.Port()), false, strMessage));
    transport.m_bUseRemote = true;
    CRegisteredMessageReceiver statusWindow;
    QList<intptr_t> lstTimes;
    statusWindow.SetHandler(RigMessages::SetTime(), [&](const CRegisteredMessageEvent& event) {
        lstTimes.append(event.m_lParam);
        return intptr_t(0);
    });
    transport.m_pStatusWnd = &statusWindow;

    char ab[8] = {};
    int nCount = -1;
    EXPECT_TRUE(transport.Read(0x100, ab, 2, nCount));
    EXPECT_EQ(nCount, 2);
    EXPECT_EQ(QByteArray(ab, 2), "XY");
    EXPECT_TRUE(transport.ReadUntil(0x100, ab, sizeof(ab), nCount, ';'));
    EXPECT_EQ(QByteArray(ab, nCount), "AB;");
    uint32_t nReturned = 7;
    EXPECT_TRUE(transport.IoControl(0x100, remote::ioctl::kSetDtr, nullptr, 0, nullptr, 0, nReturned));
    EXPECT_EQ(nReturned, 0u);
    int nWritten = 0;
    EXPECT_TRUE(transport.Write(0x100, "FA;", 3, nWritten));
    EXPECT_EQ(nWritten, 3);
    QCoreApplication::sendPostedEvents(&statusWindow);
    EXPECT_EQ(lstTimes, QList<intptr_t>{0x12345678});

    // Escape, status text and a fast write wait for nothing.
    QElapsedTimer timer;
    timer.start();
    transport.Escape(0x100, remote::escape::kClrDtr);
    EXPECT_TRUE(transport.SendStatusText("COM1", "Station K1ABC, TS-2000"));
    transport.m_bFastWrite = true;
    EXPECT_TRUE(transport.Write(0x100, "FA00007074000;", 14, nWritten));
    transport.m_bFastWrite = false;
    EXPECT_LT(timer.elapsed(), 500);

    // The magic field is 0 only when both remote-device options are 1.
    WriteRigOptionInt("CRemoteInit::mb_rhr_use", 1);
    transport.Escape(0x100, remote::escape::kClrRts);
    WriteRigOptionInt("CRemoteInit::mb_icom_use", 1);
    transport.Escape(0x100, remote::escape::kClrRts);
    WriteRigOptionInt("CRemoteInit::mb_rhr_use", 0);
    WriteRigOptionInt("CRemoteInit::mb_icom_use", 0);

    timer.restart();
    while (server.Requests().size() < 9 && timer.elapsed() < 5000)
        QThread::msleep(10);
    const QList<QByteArray> lstRequests = server.Requests();
    ASSERT_EQ(lstRequests.size(), 9);
    QList<uint32_t> lstCommands;
    for (const QByteArray& aby : lstRequests)
        lstCommands.append(GetU32(aby, 8));
    EXPECT_EQ(lstCommands, (QList<uint32_t>{kRead, kReadUntil, kIoControl, kWrite, kEscape, kStatusText, kWriteNoReply,
                                            kEscape, kEscape}));
    EXPECT_EQ(lstRequests[0].size(), kReadRequestLength);
    EXPECT_EQ(lstRequests[1].size(), kReadUntilRequestLength);
    EXPECT_EQ(lstRequests[1].at(20), ';');
    EXPECT_EQ(lstRequests[3].mid(48), "FA;");
    EXPECT_EQ(GetU32(lstRequests[3], 44), 1u);
    EXPECT_EQ(lstRequests[5].size(), kStatusTextRecordLength);
    EXPECT_EQ(GetU32(lstRequests[7], 4), kMagic);
    EXPECT_EQ(GetU32(lstRequests[8], 4), 0u);
    EXPECT_EQ(lstRequests[7].mid(4, 4), "ZLV*");
}

TEST(RemoteClient, LoginKeepsThePasswordOnlyInItsFrame)
{
    using namespace remote;
    // The server echoes the login record with the message to show.
    CScriptedRemoteServer server([](const QByteArray& abyRequest) -> QByteArray {
        if (GetU32(abyRequest, 8) != kLogin)
            return {};
        QByteArray aby = abyRequest;
        PutU32(aby, 12, 1);
        PutText(aby, 144, kLoginTextField, "Welcome\\nto the station");
        PutText(aby, 656, kServerInfoField, "Station server 1.0");
        return aby;
    });
    CMainFrameRecorder mainFrame;
    CPortTransport transport;
    QString strMessage;
    ASSERT_TRUE(transport.ConnectSocket("127.0.0.1", QString::number(server.Port()), false, strMessage));
    QString strInfo;
    QStringList lstDebug;
    platform::SetDebugOutputSink([&lstDebug](const QString& str) { lstDebug.append(str); });
    ASSERT_TRUE(transport.Login("Remote station", kUser, kPassword, strInfo, strMessage)) << qPrintable(strMessage);
    platform::SetDebugOutputSink({});
    EXPECT_EQ(strInfo, "Station server 1.0");
    mainFrame.Deliver();
    ASSERT_EQ(mainFrame.lstBoxes.size(), 1);
    EXPECT_EQ(mainFrame.lstBoxes[0], "Remote station: Welcome\nto the station");

    // The frame carried the user, the password as typed and the client version.
    const QByteArray abyFrame = server.Requests().value(0);
    ASSERT_EQ(abyFrame.size(), kLoginRecordLength);
    EXPECT_EQ(GetText(abyFrame, 16, kUserField), kUser);
    EXPECT_EQ(GetText(abyFrame, 80, kPasswordField), kPassword);
    EXPECT_EQ(GetText(abyFrame, 144, kLoginTextField), "340");
    // Nothing about the password went to the debug output.
    EXPECT_TRUE(lstDebug.filter(kPassword).isEmpty());
}
