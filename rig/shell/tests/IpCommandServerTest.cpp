#include "platform/DebugOutput.h"
#include "platform/RegistryKey.h"
#include "protocol/ConnectionPassword.h"
#include "protocol/RigCommandFrame.h"
#include "rig/interface/RigInterfaceClient.h"
#include "rig/interface/ZLVInterface.h"
#include "rig/shell/IpCommandServer.h"
#include "rig/shell/TextCommandInterpreter.h"
#include "rig/shell/tests/TextCommandTestViews.h"
#include "station/core/RegisteredMessage.h"
#include "testsupport/ServeEvents.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSettings>
#include <QTemporaryDir>
#include <QtEndian>
#include <arpa/inet.h>
#include <future>
#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

// An independent client of the server's frame, written from the frame's description:
// "each" sends the commands one by one, "pieces" sends each frame three bytes at a time,
// "together" sends all frames in one write. Prints [reply text, total length] per reply.
const char* kPythonClient = R"PY(
import json, socket, struct, sys, time

def frame(text):
    body = text.encode('utf-16-le')
    return struct.pack('<IIII', 16 + len(body) + 6, 0x1234ABCD, 0xABCD1234, 0) + body + b'\0' * 6

def recv_exact(s, n):
    data = b''
    while len(data) < n:
        chunk = s.recv(n - len(data))
        if not chunk:
            raise SystemExit('connection closed')
        data += chunk
    return data

def read_reply(s):
    total, magic1, magic2, _ = struct.unpack('<IIII', recv_exact(s, 16))
    if magic1 != 0x1234ABCD or magic2 != 0xABCD1234:
        raise SystemExit('bad magic')
    body = recv_exact(s, total - 16)
    units = [body[i:i + 2] for i in range(0, len(body) - 1, 2)]
    end = units.index(b'\0\0') if b'\0\0' in units else len(units)
    return [b''.join(units[:end]).decode('utf-16-le'), total]

mode, port, commands = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
s = socket.create_connection(('127.0.0.1', port), timeout=10)
out = []
if mode == 'together':
    s.sendall(b''.join(frame(c) for c in commands))
    out = [read_reply(s) for c in commands]
else:
    for c in commands:
        f = frame(c)
        if mode == 'pieces':
            for i in range(0, len(f), 3):
                s.sendall(f[i:i + 3])
                time.sleep(0.002)
        else:
            s.sendall(f)
        out.append(read_reply(s))
print(json.dumps(out))
)PY";


QString Quote(const QString& strArg)
{
    QString strQuoted = strArg;
    strQuoted.replace(QLatin1String("'"), QLatin1String("'\\''"));
    return QLatin1Char('\'') + strQuoted + QLatin1Char('\'');
}

int ConnectRaw(uint16_t nPort, const char* pszAddress = "127.0.0.1")
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(nPort);
    inet_pton(AF_INET, pszAddress, &address.sin_addr);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// True when the server closes the connection within the time.
bool ClosedByPeer(int fd, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd pfd{fd, POLLIN, 0};
        if (poll(&pfd, 1, 50) > 0) {
            char c = 0;
            const ssize_t n = recv(fd, &c, 1, 0);
            if (n == 0 || (n < 0 && errno == ECONNRESET))
                return true;
        }
    }
    return false;
}

QByteArray Header(uint32_t nTotal, uint32_t nMagic1 = rigcmd::kMagic1, uint32_t nMagic2 = rigcmd::kMagic2)
{
    QByteArray header(16, '\0');
    qToLittleEndian<uint32_t>(nTotal, header.data());
    qToLittleEndian<uint32_t>(nMagic1, header.data() + 4);
    qToLittleEndian<uint32_t>(nMagic2, header.data() + 8);
    return header;
}

QByteArray Utf16Le(const std::u16string& text)
{
    QByteArray bytes;
    for (char16_t c : text) {
        bytes.append(static_cast<char>(c & 0xFF));
        bytes.append(static_cast<char>(c >> 8));
    }
    return bytes;
}

// The first IPv4 address of this computer that is not a loopback address.
QString NetworkAddress()
{
    ifaddrs* pList = nullptr;
    if (getifaddrs(&pList) != 0)
        return {};
    QString strAddress;
    for (ifaddrs* p = pList; p && strAddress.isEmpty(); p = p->ifa_next) {
        if (!p->ifa_addr || p->ifa_addr->sa_family != AF_INET)
            continue;
        const auto* pIn = reinterpret_cast<const sockaddr_in*>(p->ifa_addr);
        if ((ntohl(pIn->sin_addr.s_addr) >> 24) == 127)
            continue;
        char aText[INET_ADDRSTRLEN] = {};
        inet_ntop(AF_INET, &pIn->sin_addr, aText, sizeof aText);
        strAddress = QString::fromLatin1(aText);
    }
    freeifaddrs(pList);
    return strAddress;
}

class IpCommandServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_views.m_apViews = {&m_radio1, &m_radio2};
        m_interpreter.SetProductInfo(QStringLiteral("Zelvane"), QStringLiteral("6.8.0.340"));
        m_server.SetMainFrame(&m_interpreter);
        m_strMailbox = QStringLiteral("zlv-server-test-%1").arg(getpid());
        m_server.SetMailboxName(m_strMailbox);
        CIpServerSettings settings;
        settings.m_wListenerPort = 0;
        Restart(settings);
    }

    void Restart(const CIpServerSettings& settings)
    {
        m_server.Stop();
        m_server.SetSettings(settings);
        ASSERT_TRUE(m_server.Start()) << m_server.LastError().toStdString();
        m_nPort = m_server.BoundPort();
        ASSERT_NE(m_nPort, 0);
    }

    // Runs the clients' work on another thread while this (the user-interface) thread
    // executes the commands.
    template <class Fn>
    auto Serve(Fn&& fn) -> decltype(fn())
    {
        return zlvtest::ServeEvents(std::forward<Fn>(fn));
    }

    QJsonArray RunPythonClient(const QString& strMode, const QStringList& astrCommands)
    {
        QTemporaryDir dir;
        const QString strScript = dir.filePath(QStringLiteral("client.py"));
        QFile file(strScript);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kPythonClient);
        file.close();
        QString strLine = QStringLiteral("/usr/bin/python3 %1 %2 %3").arg(Quote(strScript), strMode).arg(m_nPort);
        for (const QString& strCommand : astrCommands)
            strLine += QLatin1Char(' ') + Quote(strCommand);
        const QString strOut = Serve([&] { return zlvtest::RunProcessOutput(strLine); });
        return QJsonDocument::fromJson(strOut.toUtf8()).array();
    }

    CTestRadioView m_radio1{1, QStringLiteral("TS-2000"), 14074000};
    CTestRadioView m_radio2{2, QStringLiteral("IC-7300"), 7074000};
    CTestRadioViews m_views;
    CTextCommandInterpreter m_interpreter{m_views};
    CIpCommandServer m_server;
    QString m_strMailbox;
    uint16_t m_nPort = 0;
};

struct Exchange {
    const char16_t* pszCommand;
    const char16_t* pszReply;
};

// The commands of a client session, in order (the set changes what the next get reads).
const Exchange kSession[] = {
    {u"get id", u"Zelvane"},
    {u"get radios", u"1:TS-2000,2:IC-7300"},
    {u"get version", u"v6.8.0.340 b340"},
    {u"[1] get frequency", u"14074000"},
    {u"[2] set frequency-hz 14074000", u"OK"},
    {u"[2] get frequency", u"14074000"},
    {u"get id\t[1] get frequency\t[2] get radio", u"Zelvane\t14074000\tIC-7300"},
    {u"[1] echo \u00c4\u00df \U0001F4FB", u"\u00c4\u00df \U0001F4FB"},
    {u"get logbookupdates", u"0"},
};

}  // namespace

TEST_F(IpCommandServerTest, InterfaceLibraryClientGetsEachReply)
{
    const auto replies = Serve([&] {
        CRigInterfaceClient client;
        std::vector<std::optional<QString>> result;
        if (!client.Connect(QStringLiteral("127.0.0.1"), m_nPort))
            return result;
        for (const Exchange& e : kSession)
            result.push_back(client.SendCommand(QString::fromUtf16(e.pszCommand)));
        return result;
    });
    ASSERT_EQ(replies.size(), std::size(kSession));
    for (size_t i = 0; i < replies.size(); ++i) {
        ASSERT_TRUE(replies[i].has_value()) << i;
        EXPECT_EQ(*replies[i], QString::fromUtf16(kSession[i].pszReply)) << QString::fromUtf16(kSession[i].pszCommand).toStdString();
    }
    EXPECT_EQ(m_radio2.m_nFrequency.load(), 14074000u);
}

TEST_F(IpCommandServerTest, IndependentPythonClientGetsEachReplyWholeInPiecesAndTogether)
{
    QStringList astrCommands;
    for (const Exchange& e : kSession)
        astrCommands << QString::fromUtf16(e.pszCommand);
    for (const QString& strMode : {QStringLiteral("each"), QStringLiteral("pieces"), QStringLiteral("together")}) {
        m_radio2.m_nFrequency = 7074000;
        const QJsonArray replies = RunPythonClient(strMode, astrCommands);
        ASSERT_EQ(replies.size(), qsizetype(std::size(kSession))) << strMode.toStdString();
        for (qsizetype i = 0; i < replies.size(); ++i) {
            const QString strExpected = QString::fromUtf16(kSession[i].pszReply);
            EXPECT_EQ(replies[i].toArray()[0].toString(), strExpected) << strMode.toStdString() << " " << i;
            // Header, text and three zero units.
            EXPECT_EQ(replies[i].toArray()[1].toInt(), 2 * strExpected.size() + 22);
        }
    }
    // "pieces" relays each frame once, after all of it has arrived.
    EXPECT_EQ(m_radio1.m_astrReceived.count(QStringLiteral("get frequency")), 3 * 2);
}

TEST_F(IpCommandServerTest, MailboxAnswersASecondProcess)
{
    QString strLine = QStringLiteral(ZLV_RIG_MAILBOX_PEER) + QLatin1Char(' ') + Quote(m_strMailbox);
    for (const Exchange& e : kSession)
        strLine += QLatin1Char(' ') + Quote(QString::fromUtf16(e.pszCommand));
    const QString strOut = Serve([&] { return zlvtest::RunProcessOutput(strLine); });
    const QJsonArray replies = QJsonDocument::fromJson(strOut.toUtf8()).array();
    ASSERT_EQ(replies.size(), qsizetype(std::size(kSession))) << strOut.toStdString();
    for (qsizetype i = 0; i < replies.size(); ++i)
        EXPECT_EQ(replies[i].toString(), QString::fromUtf16(kSession[i].pszReply)) << i;
}

TEST_F(IpCommandServerTest, ProcessWideLibraryCallsAndTheirLogLines)
{
    CRegisteredMessageReceiver logWindow;
    const unsigned int nLogMsg = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgInterfaceLogfile"));
    QStringList astrLog;
    logWindow.SetHandler(nLogMsg, [&](const CRegisteredMessageEvent& event) -> intptr_t {
        auto* pText = reinterpret_cast<char16_t*>(event.m_lParam);
        astrLog << ZLVInterfaceText(pText);
        ZLVInterfaceFreeString(pText);
        return 0;
    });
    ZLVInterfaceLogfileMessage(&logWindow, nLogMsg);
    ZLVInterfaceTracing(true);
    const QStringList astrReplies = Serve([&] {
        QStringList astr;
        astr << (ZLVInterfaceConnect(QStringLiteral("localhost"), m_nPort) ? "connected" : "failed");
        char16_t* pReply = ZLVInterfaceSendMessage("[%d] get %s", 1, "frequency");
        astr << ZLVInterfaceText(pReply);
        ZLVInterfaceFreeString(pReply);
        pReply = ZLVInterfaceSendMessage("set password %s", "secret-text");
        astr << ZLVInterfaceText(pReply);
        ZLVInterfaceFreeString(pReply);
        ZLVInterfaceDisconnect();
        astr << (ZLVInterfaceIsConnected() ? "still connected" : "disconnected");
        pReply = ZLVInterfaceSendMessage("get id");
        astr << (pReply ? "reply" : "none") << QString::number(ZLVInterfaceGetLastCode());
        return astr;
    });
    QCoreApplication::sendPostedEvents();
    ZLVInterfaceLogfileMessageOff();
    ZLVInterfaceTracing(false);
    EXPECT_EQ(astrReplies, (QStringList{"connected", "14074000", "OK", "disconnected", "none", "10057"}));
    EXPECT_TRUE(astrLog.contains(QStringLiteral("ZLV Interface: Sent> [1] get frequency Recv> 14074000")))
        << astrLog.join('\n').toStdString();
    EXPECT_FALSE(astrLog.join('\n').contains(QStringLiteral("secret-text")));
}

TEST_F(IpCommandServerTest, ConnectionFailuresCarryTheWindowsCodes)
{
    // A port that nobody listens on.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t nLength = sizeof address;
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(getsockname(fd, reinterpret_cast<sockaddr*>(&address), &nLength), 0);
    close(fd);
    CRigInterfaceClient client;
    EXPECT_FALSE(client.Connect(QStringLiteral("127.0.0.1"), ntohs(address.sin_port)));
    EXPECT_EQ(client.LastCode(), CRigInterfaceClient::kErrorRefused);
    EXPECT_FALSE(client.LastError().isEmpty());
    EXPECT_FALSE(client.SendCommand(QStringLiteral("get id")).has_value());
}

TEST_F(IpCommandServerTest, UnansweredCommandGivesTimeoutWhileOthersAreServed)
{
    auto future = std::async(std::launch::async, [&] {
        CRigInterfaceClient slow;
        QStringList astr;
        if (!slow.Connect(QStringLiteral("127.0.0.1"), m_nPort))
            return astr;
        QElapsedTimer timer;
        timer.start();
        astr << slow.SendCommand(QStringLiteral("[1] get hang 6500")).value_or(QStringLiteral("<none>"));
        astr << QString::number(timer.elapsed());
        astr << slow.SendCommand(QStringLiteral("[1] get frequency")).value_or(QStringLiteral("<none>"));
        return astr;
    });
    const QStringList astrOthers = Serve([&] {
        std::this_thread::sleep_for(300ms);
        CRigInterfaceClient other;
        QStringList astr;
        other.Connect(QStringLiteral("127.0.0.1"), m_nPort);
        for (int i = 0; i < 3; ++i) {
            QElapsedTimer timer;
            timer.start();
            astr << other.SendCommand(QStringLiteral("get id")).value_or(QStringLiteral("<none>"));
            EXPECT_LT(timer.elapsed(), 2500);  // well inside the slow command's 5 s
        }
        return astr;
    });
    EXPECT_EQ(astrOthers, (QStringList{"Zelvane", "Zelvane", "Zelvane"}));
    const QStringList astrSlow = Serve([&] { return future.get(); });
    ASSERT_EQ(astrSlow.size(), 3);
    EXPECT_EQ(astrSlow[0], QStringLiteral("TIMEOUT"));
    EXPECT_GE(astrSlow[1].toInt(), 4900);
    EXPECT_LT(astrSlow[1].toInt(), 6400);
    EXPECT_EQ(astrSlow[2], QStringLiteral("14074000"));
}

TEST_F(IpCommandServerTest, LateReplyNeverAnswersTheNextCommand)
{
    // The view blocks its thread past the time-out: the next command of the same
    // connection waits behind it and must get its own reply, not the late "late".
    const QStringList astr = Serve([&] {
        CRigInterfaceClient client;
        QStringList astrReplies;
        client.Connect(QStringLiteral("127.0.0.1"), m_nPort);
        for (const char* pszCommand : {"[1] get stuck 5600", "[1] get frequency", "get id"})
            astrReplies << client.SendCommand(QString::fromLatin1(pszCommand)).value_or(QStringLiteral("<none>"));
        return astrReplies;
    });
    EXPECT_EQ(astr, (QStringList{"TIMEOUT", "14074000", "Zelvane"}));
}

TEST_F(IpCommandServerTest, BadFramesCloseOnlyTheirConnection)
{
    struct BadCase {
        const char* pszName;
        QByteArray bytes;
        bool bHalfClose;
    };
    const QByteArray command = Utf16Le(u"[1] echo bad");
    const BadCase aCases[] = {
        {"length below the header", Header(8) + command, false},
        {"length zero", Header(0) + command, false},
        {"length above 2 MiB", Header(2 * 1024 * 1024 + 2) + command, false},
        {"wrong first magic", Header(16 + command.size(), 0x1234ABCE) + command, false},
        {"wrong second magic", Header(16 + command.size(), rigcmd::kMagic1, 0) + command, false},
        {"lone surrogate", Header(16 + command.size() + 4) + command + Utf16Le(u"\xD800\x0041"), false},
        {"cut mid-way", Header(100) + command, true},
        {"header cut mid-way", Header(100).left(10), true},
    };
    CRigInterfaceClient good;
    ASSERT_TRUE(good.Connect(QStringLiteral("127.0.0.1"), m_nPort));
    for (const BadCase& c : aCases) {
        const bool bClosed = Serve([&] {
            const int fd = ConnectRaw(m_nPort);
            send(fd, c.bytes.constData(), static_cast<size_t>(c.bytes.size()), MSG_NOSIGNAL);
            if (c.bHalfClose)
                shutdown(fd, SHUT_WR);
            const bool b = ClosedByPeer(fd, 3000ms);
            close(fd);
            return b;
        });
        EXPECT_TRUE(bClosed) << c.pszName;
        const auto reply = Serve([&] { return good.SendCommand(QStringLiteral("get id\t[1] echo good")); });
        EXPECT_EQ(reply.value_or(QStringLiteral("<none>")), QStringLiteral("Zelvane\tgood")) << c.pszName;
    }
    EXPECT_FALSE(m_radio1.m_astrReceived.contains(QStringLiteral("echo bad")));
    // Frames that are well formed though not as this system builds them: exactly the
    // header (an empty request), and a text without its terminator.
    struct OddCase {
        QByteArray request;
        QString strReply;
    };
    const OddCase aOdd[] = {
        {Header(16), QString()},
        {Header(16 + 12) + Utf16Le(u"get id"), QStringLiteral("Zelvane")},
    };
    for (const OddCase& c : aOdd) {
        const QByteArray expected = rigcmd::BuildFrame(c.strReply);
        const QByteArray reply = Serve([&] {
            const int fd = ConnectRaw(m_nPort);
            send(fd, c.request.constData(), static_cast<size_t>(c.request.size()), MSG_NOSIGNAL);
            QByteArray bytes(expected.size(), '\0');
            qsizetype nGot = 0;
            while (nGot < bytes.size()) {
                const ssize_t n = recv(fd, bytes.data() + nGot, static_cast<size_t>(bytes.size() - nGot), 0);
                if (n <= 0)
                    break;
                nGot += n;
            }
            close(fd);
            return bytes.left(nGot);
        });
        EXPECT_EQ(reply, expected) << c.strReply.toStdString();
    }
}

TEST_F(IpCommandServerTest, HundredClientsAtOnceEachGetTheirOwnReplies)
{
    constexpr int kClients = 100;
    constexpr int kRounds = 10;
    const int nWrong = Serve([&] {
        std::vector<std::future<int>> clients;
        for (int i = 0; i < kClients; ++i) {
            clients.push_back(std::async(std::launch::async, [this, i] {
                CRigInterfaceClient client;
                if (!client.Connect(QStringLiteral("127.0.0.1"), m_nPort))
                    return kRounds;
                int nBad = 0;
                for (int r = 0; r < kRounds; ++r) {
                    const QString strTag = QStringLiteral("client-%1-round-%2").arg(i).arg(r);
                    const auto reply = client.SendCommand(QStringLiteral("[1] echo %1\tget id").arg(strTag));
                    nBad += reply == strTag + QStringLiteral("\tZelvane") ? 0 : 1;
                }
                return nBad;
            }));
        }
        int nTotal = 0;
        for (auto& f : clients)
            nTotal += f.get();
        return nTotal;
    });
    EXPECT_EQ(nWrong, 0);
}

TEST_F(IpCommandServerTest, ThreadsSharingOneLinkEachGetTheReplyToTheirOwnCommand)
{
    constexpr int kThreads = 8;
    constexpr int kRounds = 50;
    CRigInterfaceClient shared;
    ASSERT_TRUE(shared.Connect(QStringLiteral("127.0.0.1"), m_nPort));
    const int nWrong = Serve([&] {
        std::vector<std::future<int>> threads;
        for (int i = 0; i < kThreads; ++i) {
            threads.push_back(std::async(std::launch::async, [&shared, i] {
                int nBad = 0;
                for (int r = 0; r < kRounds; ++r) {
                    const QString strTag = QStringLiteral("thread-%1-%2").arg(i).arg(r);
                    nBad += shared.SendCommand(QStringLiteral("[1] echo ") + strTag) == strTag ? 0 : 1;
                }
                return nBad;
            }));
        }
        int nTotal = 0;
        for (auto& f : threads)
            nTotal += f.get();
        return nTotal;
    });
    EXPECT_EQ(nWrong, 0);
}

TEST_F(IpCommandServerTest, FailedAcceptDoesNotEndTheListener)
{
    std::mutex mutexTrace;
    QStringList astrTrace;
    platform::SetDebugOutputSink([&](const QString& strLine) {
        std::lock_guard lock(mutexTrace);
        astrTrace << strLine;
    });
    // The client's socket exists before the limit drops; the server's accept needs a new
    // descriptor and cannot get one while the limit stays below the lowest free number.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    const int nLowestFree = dup(0);
    close(nLowestFree);
    rlimit low = saved;
    low.rlim_cur = static_cast<rlim_t>(nLowestFree);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(m_nPort);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const int nConnect = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    std::this_thread::sleep_for(400ms);
    setrlimit(RLIMIT_NOFILE, &saved);
    ASSERT_EQ(nConnect, 0);
    {
        std::lock_guard lock(mutexTrace);
        EXPECT_TRUE(astrTrace.join('\n').contains(QStringLiteral("accept() failure")));
    }
    platform::SetDebugOutputSink({});
    EXPECT_TRUE(m_server.IsRunning());
    const QByteArray frame = rigcmd::BuildFrame(QStringLiteral("get id"));
    send(fd, frame.constData(), static_cast<size_t>(frame.size()), MSG_NOSIGNAL);
    const QByteArray expected = rigcmd::BuildFrame(QStringLiteral("Zelvane"));
    const QByteArray reply = Serve([&] {
        QByteArray bytes(expected.size(), '\0');
        qsizetype nGot = 0;
        pollfd pfd{fd, POLLIN, 0};
        while (nGot < bytes.size() && poll(&pfd, 1, 3000) > 0) {
            const ssize_t n = recv(fd, bytes.data() + nGot, static_cast<size_t>(bytes.size() - nGot), 0);
            if (n <= 0)
                break;
            nGot += n;
        }
        return bytes.left(nGot);
    });
    close(fd);
    EXPECT_EQ(reply, expected);
    const auto second = Serve([&] {
        CRigInterfaceClient client;
        client.Connect(QStringLiteral("127.0.0.1"), m_nPort);
        return client.SendCommand(QStringLiteral("get id"));
    });
    EXPECT_EQ(second.value_or(QString()), QStringLiteral("Zelvane"));
}

TEST_F(IpCommandServerTest, PasswordUnlocksEachConnectionOnItsOwn)
{
    CIpServerSettings settings;
    settings.m_wListenerPort = 0;
    settings.m_strListenerPassword = QStringLiteral("s3cret pass");
    Restart(settings);
    const QString strHash = HashConnectionPassword(QStringLiteral("s3cret pass"));
    const QString strUserHash = HashConnectionPassword(QStringLiteral("G4ABC"));
    struct Login {
        QString strCommand;
        bool bAccepted;
    };
    const Login aLogins[] = {
        {QStringLiteral("set password s3cret pass"), true},
        {QStringLiteral("SET PASSWORD s3cret pass"), true},
        {QStringLiteral("set password ") + strHash, true},
        {QStringLiteral("set password %1 %2").arg(strUserHash, strHash), true},
        {QStringLiteral("set password s3cret"), false},
        {QStringLiteral("set password S3CRET PASS"), false},
        {QStringLiteral("set password ") + strHash.toLower(), false},
        {QStringLiteral("set password %1 %2").arg(strHash, strUserHash), false},
        {QStringLiteral("set password -"), false},
        {QStringLiteral("set password"), false},
    };
    for (const Login& login : aLogins) {
        const QStringList astr = Serve([&] {
            CRigInterfaceClient client;
            client.Connect(QStringLiteral("127.0.0.1"), m_nPort);
            QStringList astrReplies;
            for (const QString& strCommand : {QStringLiteral("[1] echo locked"), login.strCommand,
                                              QStringLiteral("[1] echo after")})
                astrReplies << client.SendCommand(strCommand).value_or(QStringLiteral("<none>"));
            return astrReplies;
        });
        ASSERT_EQ(astr.size(), 3);
        EXPECT_TRUE(astr[0].startsWith(QStringLiteral("ERROR"))) << astr[0].toStdString();
        if (login.bAccepted) {
            EXPECT_EQ(astr[1], QStringLiteral("OK")) << login.strCommand.toStdString();
            EXPECT_EQ(astr[2], QStringLiteral("after")) << login.strCommand.toStdString();
        } else {
            EXPECT_TRUE(astr[1].startsWith(QStringLiteral("ERROR"))) << login.strCommand.toStdString();
            EXPECT_TRUE(astr[2].startsWith(QStringLiteral("ERROR"))) << login.strCommand.toStdString();
        }
    }
    EXPECT_FALSE(m_radio1.m_astrReceived.contains(QStringLiteral("echo locked")));
    // The mailbox is not gated.
    const QString strOut = Serve([&] {
        return zlvtest::RunProcessOutput(QStringLiteral(ZLV_RIG_MAILBOX_PEER) + QLatin1Char(' ') + Quote(m_strMailbox) + " 'get id'");
    });
    EXPECT_EQ(strOut.trimmed(), QStringLiteral("[\"Zelvane\"]"));
}

TEST_F(IpCommandServerTest, EveryAddressNeedsThePasswordAndOnlyThenAcceptsOtherAddresses)
{
    const QString strAddress = NetworkAddress();
    if (strAddress.isEmpty())
        GTEST_SKIP() << "no network address besides loopback";
    auto connects = [&](const QString& strTo) {
        CRigInterfaceClient client;
        return client.Connect(strTo, m_nPort, 2000ms) && client.SendCommand(QStringLiteral("get id")).has_value();
    };
    // Loopback only (the default): the network address is refused.
    EXPECT_FALSE(Serve([&] { return connects(strAddress); }));
    EXPECT_TRUE(Serve([&] { return connects(QStringLiteral("127.0.0.1")); }));

    CIpServerSettings settings;
    settings.m_wListenerPort = 0;
    settings.m_bListenerAny = true;
    m_server.Stop();
    m_server.SetSettings(settings);
    EXPECT_FALSE(m_server.Start());
    EXPECT_TRUE(m_server.LastError().contains(QStringLiteral("password"))) << m_server.LastError().toStdString();
    EXPECT_FALSE(m_server.IsRunning());

    settings.m_strListenerPassword = QStringLiteral("pw");
    Restart(settings);
    EXPECT_TRUE(Serve([&] { return connects(strAddress); }));
}

TEST_F(IpCommandServerTest, WhileClosingNothingIsAnswered)
{
    m_server.SetClosing(true);
    const auto result = Serve([&] {
        CRigInterfaceClient client;
        client.SetReplyTimeout(700ms);
        client.Connect(QStringLiteral("127.0.0.1"), m_nPort);
        const auto reply = client.SendCommand(QStringLiteral("[1] echo closing"));
        // A link whose reply did not come is dropped: a late reply cannot be misread.
        EXPECT_FALSE(client.IsConnected());
        return std::make_pair(reply.has_value(), client.LastCode());
    });
    EXPECT_FALSE(result.first);
    EXPECT_EQ(result.second, CRigInterfaceClient::kErrorTimedOut);
    EXPECT_TRUE(m_radio1.m_astrReceived.isEmpty());
}

TEST_F(IpCommandServerTest, StopRefusesNewClientsAndKeepsConnectedOnes)
{
    CRigInterfaceClient connected;
    ASSERT_TRUE(connected.Connect(QStringLiteral("127.0.0.1"), m_nPort));
    // Served once, so the server has accepted it before it stops.
    EXPECT_EQ(Serve([&] { return connected.SendCommand(QStringLiteral("get radios")); }).value_or(QString()),
              QStringLiteral("1:TS-2000,2:IC-7300"));
    m_server.Stop();
    EXPECT_FALSE(m_server.IsRunning());
    EXPECT_EQ(Serve([&] { return connected.SendCommand(QStringLiteral("get id")); }).value_or(QString()),
              QStringLiteral("Zelvane"));
    CRigInterfaceClient late;
    EXPECT_FALSE(late.Connect(QStringLiteral("127.0.0.1"), m_nPort));
    EXPECT_EQ(late.LastCode(), CRigInterfaceClient::kErrorRefused);
}

TEST(IpServerSettings, PasswordIsStoredProtectedAndReadBack)
{
    CIpServerSettings settings;
    settings.m_wListenerPort = 7810;
    settings.m_bListenerStart = false;
    settings.m_bListenerAny = true;
    settings.m_strListenerPassword = QStringLiteral("Very$ecret");
    ASSERT_TRUE(settings.Save());
    platform::CRegistryKey stored;
    ASSERT_EQ(stored.Open(platform::RegistryRoot::CurrentUser, QStringLiteral("Software\\Amateur Radio\\ZelvaneRig\\Options")), 0u);
    uint32_t nStoredPort = 0;
    ASSERT_EQ(stored.QueryDWord(QStringLiteral("Settings m_wListenerPort ..............:"), nStoredPort), 0u);
    EXPECT_EQ(nStoredPort, 7810u);
    QString strStored;
    ASSERT_EQ(stored.QueryString(QStringLiteral("Settings m_strListenerPassword ........:"), strStored), 0u);
    EXPECT_FALSE(strStored.isEmpty());
    EXPECT_FALSE(strStored.contains(QStringLiteral("Very$ecret")));
    CIpServerSettings loaded;
    loaded.Load();
    EXPECT_EQ(loaded.m_wListenerPort, 7810);
    EXPECT_FALSE(loaded.m_bListenerStart);
    EXPECT_TRUE(loaded.m_bListenerAny);
    EXPECT_EQ(loaded.m_strListenerPassword, QStringLiteral("Very$ecret"));

    CIpServerSettings defaults;
    stored.Close();
    platform::CRegistryKey parent;
    ASSERT_EQ(parent.Open(platform::RegistryRoot::CurrentUser, QStringLiteral("Software\\Amateur Radio\\ZelvaneRig"), platform::RegAccess::AllAccess), 0u);
    parent.DeleteKey(QStringLiteral("Options"));
    defaults.Load();
    EXPECT_EQ(defaults.m_wListenerPort, 7809);
    EXPECT_TRUE(defaults.m_bListenerStart);
    EXPECT_FALSE(defaults.m_bListenerAny);
    EXPECT_TRUE(defaults.m_strListenerPassword.isEmpty());
}

TEST_F(IpCommandServerTest, MailboxAnswersTimeoutAndGoesOnServing)
{
    const QString strOut = Serve([&] {
        return zlvtest::RunProcessOutput(QStringLiteral(ZLV_RIG_MAILBOX_PEER) + QLatin1Char(' ') + Quote(m_strMailbox) +
                          " '[1] get hang 5500' 'get id' '[2] get frequency'");
    });
    EXPECT_EQ(strOut.trimmed(), QStringLiteral("[\"TIMEOUT\",\"Zelvane\",\"7074000\"]"));
}
