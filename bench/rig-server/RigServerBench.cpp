// Round trips per second and the 99th-percentile latency of "get frequency" through the
// rig program's text-command server (frame, server threads, the interpreter and a radio
// view on the user-interface thread), each printed beside, from the same run:
//   - the floor: a bare server on the same loopback that answers each frame at once on its
//     connection's thread (no interpreter, no user-interface thread);
//   - the peer: Hamlib's rigctld for a TS-2000 (model 2014) on the radio simulator's
//     pseudo-terminal, asked "f" over TCP.
// Both with 1 client and with 100 clients at once. The radio view is the program's own,
// polling a TS-2000 simulator of its own through its "CommsThread" worker and answering
// from the polled state; the aims are at least rigctld's rate with one client and a p99
// of at most 50 ms with 100 clients.

#include "protocol/RigCommandFrame.h"
#include "rig/cat/Connection.h"
#include "rig/radio-view/RadioView.h"
#include "rig/interface/RigInterfaceClient.h"
#include "rig/shell/IpCommandServer.h"
#include "rig/shell/RigWorkerThread.h"
#include "rig/shell/TextCommandInterpreter.h"
#include "rig/cat/tests/RadioSimProcess.h"
#include "testsupport/FreePort.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <future>
#include <thread>
#include <vector>

namespace {

constexpr int kMeasureMs = 2000;
constexpr double kP99AimMs = 50.0;
using Clock = std::chrono::steady_clock;

class CBenchViews : public ITextCommandViews {
public:
    std::vector<ITextCommandTarget*> RadioViews() const override { return {m_pView}; }
    ITextCommandTarget* ActiveRadioView() const override { return m_pView; }
    ITextCommandTarget* m_pView = nullptr;
};

struct Result {
    double dRate = -1;    // round trips per second, all clients together
    double dP99Ms = -1;   // 99th percentile of one round trip
    int nWrong = 0;
};

// One client's exchange: true when the reply was right.
using Exchange = std::function<bool()>;
using ClientFactory = std::function<Exchange()>;

// Runs nClients clients for kMeasureMs, each doing exchanges one after the other, while
// the calling thread keeps its event loop running (the user-interface thread).
Result Measure(int nClients, const ClientFactory& fnMakeClient)
{
    std::atomic<bool> bGo{false};
    std::atomic<bool> bStop{false};
    std::vector<std::future<std::pair<std::vector<double>, int>>> clients;
    for (int i = 0; i < nClients; ++i) {
        clients.push_back(std::async(std::launch::async, [&] {
            std::vector<double> latencies;
            int nWrong = 0;
            Exchange fnExchange = fnMakeClient();
            if (!fnExchange)
                return std::make_pair(latencies, -1);
            while (!bGo)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            while (!bStop) {
                const auto start = Clock::now();
                const bool bOk = fnExchange();
                latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
                if (!bOk && ++nWrong > 100)
                    break;
            }
            return std::make_pair(latencies, nWrong);
        }));
    }
    QElapsedTimer warm;
    warm.start();
    while (warm.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QElapsedTimer timer;
    timer.start();
    bGo = true;
    QEventLoop loop;
    QTimer::singleShot(kMeasureMs, &loop, &QEventLoop::quit);
    loop.exec();
    bStop = true;
    const double dSeconds = static_cast<double>(timer.elapsed()) / 1000.0;
    std::vector<double> all;
    Result result;
    for (auto& f : clients) {
        while (f.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        auto [latencies, nWrong] = f.get();
        if (nWrong < 0)
            return Result{};
        result.nWrong += nWrong;
        all.insert(all.end(), latencies.begin(), latencies.end());
    }
    if (all.empty())
        return Result{};
    std::sort(all.begin(), all.end());
    result.dRate = static_cast<double>(all.size()) / dSeconds;
    result.dP99Ms = all[std::min(all.size() - 1, static_cast<size_t>(0.99 * static_cast<double>(all.size())))];
    return result;
}

int ConnectTcp(uint16_t nPort)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(nPort);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    const int nOn = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &nOn, sizeof nOn);
    return fd;
}

// The floor: reads each frame and answers a fixed frame at once, one thread per client.
class CEchoFloor {
public:
    CEchoFloor()
    {
        m_nListen = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(m_nListen, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t nLength = sizeof address;
        getsockname(m_nListen, reinterpret_cast<sockaddr*>(&address), &nLength);
        m_nPort = ntohs(address.sin_port);
        listen(m_nListen, SOMAXCONN);
        m_thread = std::thread([this] {
            for (;;) {
                const int fd = accept(m_nListen, nullptr, nullptr);
                if (fd < 0)
                    return;
                const int nOn = 1;
                setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &nOn, sizeof nOn);
                m_clients.emplace_back([fd] {
                    const QByteArray reply = rigcmd::BuildReplyFrame(QStringLiteral("14250000"));
                    std::vector<char> buffer(4096);
                    for (;;) {
                        char aHeader[16];
                        size_t nGot = 0;
                        while (nGot < 16) {
                            const ssize_t n = recv(fd, aHeader + nGot, 16 - nGot, 0);
                            if (n <= 0) {
                                close(fd);
                                return;
                            }
                            nGot += static_cast<size_t>(n);
                        }
                        uint32_t nTotal = 0;
                        if (rigcmd::CheckHeader(aHeader, 16, nTotal) != rigcmd::HeaderCheck::Ok || nTotal > 4096) {
                            close(fd);
                            return;
                        }
                        for (size_t nBody = 0; nBody < nTotal - 16;) {
                            const ssize_t n = recv(fd, buffer.data(), nTotal - 16 - nBody, 0);
                            if (n <= 0) {
                                close(fd);
                                return;
                            }
                            nBody += static_cast<size_t>(n);
                        }
                        send(fd, reply.constData(), static_cast<size_t>(reply.size()), MSG_NOSIGNAL);
                    }
                });
            }
        });
    }
    ~CEchoFloor()
    {
        shutdown(m_nListen, SHUT_RDWR);
        close(m_nListen);
        m_thread.join();
        for (auto& t : m_clients)
            t.join();
    }
    uint16_t m_nPort = 0;

private:
    int m_nListen = -1;
    std::thread m_thread;
    std::vector<std::thread> m_clients;
};

ClientFactory FrameClients(uint16_t nPort)
{
    return [nPort]() -> Exchange {
        auto pClient = std::make_shared<CRigInterfaceClient>();
        if (!pClient->Connect(QStringLiteral("127.0.0.1"), nPort))
            return {};
        return [pClient] { return pClient->SendCommand(QStringLiteral("get frequency")) == QStringLiteral("14250000"); };
    };
}

// A client of rigctld's line protocol: "f\n" answered by the frequency and a line feed.
ClientFactory RigctldClients(uint16_t nPort)
{
    return [nPort]() -> Exchange {
        const int fd = ConnectTcp(nPort);
        if (fd < 0)
            return {};
        auto pFd = std::shared_ptr<int>(new int(fd), [](int* p) {
            close(*p);
            delete p;
        });
        return [pFd] {
            if (send(*pFd, "f\n", 2, MSG_NOSIGNAL) != 2)
                return false;
            std::string line;
            char c = 0;
            pollfd pfd{*pFd, POLLIN, 0};
            while (poll(&pfd, 1, 5000) > 0 && recv(*pFd, &c, 1, 0) == 1 && c != '\n')
                line.push_back(c);
            return line == "14250000";
        };
    };
}

void PrintRow(const char* pszWhat, const Result& r)
{
    if (r.dRate < 0)
        std::printf("  %-34s not measured\n", pszWhat);
    else
        std::printf("  %-34s %9.0f round trips/s   p99 %7.2f ms   (%d wrong)\n", pszWhat, r.dRate, r.dP99Ms, r.nWrong);
}

double Ratio(double a, double b)
{
    return a > 0 && b > 0 ? a / b : 0.0;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);

    // The program's radio view on a simulated TS-2000 (it starts on 14.250 MHz).
    CRadioSimProcess viewSim;
    QString strSimError;
    if (!viewSim.Start("TS-2000", {}, strSimError)) {
        std::fprintf(stderr, "radio simulator did not start: %s\n", qPrintable(strSimError));
        return 1;
    }
    auto pConnection = std::make_unique<CConnection>();
    QString strMessage;
    QString strRemote;
    uint8_t nId = 0;
    if (!pConnection->Connect(nullptr, FamilyKenwood, "TS-2000", viewSim.PortPath(), "38400", "", false, false, false,
                              true, nId, strRemote, strMessage)) {
        std::fprintf(stderr, "no connection to the simulator: %s\n", qPrintable(strMessage));
        return 1;
    }
    CRigWorkerThread comms{QStringLiteral("CommsThread")};
    CCommsThreadQueue queue{comms};
    comms.StartWorker();
    auto pView = std::make_unique<CRadioView>(&queue);
    pView->TakeConnection(std::move(pConnection), "TS-2000");
    pView->RegisterPanelFromTables();
    pView->OnInitialUpdate();
    QElapsedTimer polled;
    polled.start();
    while (pView->Frequency() != 14250000 && polled.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (pView->Frequency() != 14250000) {
        std::fprintf(stderr, "the radio view did not learn the frequency\n");
        return 1;
    }
    CBenchViews views;
    views.m_pView = pView.get();
    CTextCommandInterpreter interpreter(views);

    CIpCommandServer server;
    server.SetMainFrame(&interpreter);
    server.SetMailboxName(QStringLiteral("zlv-rig-server-bench-%1").arg(getpid()));
    CIpServerSettings settings;
    settings.m_wListenerPort = 0;
    server.SetSettings(settings);
    if (!server.Start()) {
        std::fprintf(stderr, "server did not start: %s\n", qPrintable(server.LastError()));
        return 1;
    }
    CEchoFloor floor;

    Result ours1 = Measure(1, FrameClients(server.BoundPort()));
    Result floor1 = Measure(1, FrameClients(floor.m_nPort));
    Result ours100 = Measure(100, FrameClients(server.BoundPort()));
    Result floor100 = Measure(100, FrameClients(floor.m_nPort));

    Result peer1;
    Result peer100;
    const QString strRigctld = QStandardPaths::findExecutable(QStringLiteral("rigctld"));
    CRadioSimProcess sim;
    QString strRigctldSimError;
    QProcess rigctld;
    if (!strRigctld.isEmpty() && sim.Start("TS-2000", {}, strRigctldSimError)) {
        const uint16_t nPort = zlvtest::FreeLoopbackPort();
        rigctld.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        rigctld.start(strRigctld, {"-m", "2014", "-r", sim.PortPath(), "-s", "115200", "-T", "127.0.0.1", "-t",
                                   QString::number(nPort)});
        if (rigctld.waitForStarted(5000)) {
            // Wait until it answers.
            QElapsedTimer timer;
            timer.start();
            while (timer.elapsed() < 10000) {
                Exchange fn = RigctldClients(nPort)();
                if (fn && fn())
                    break;
                QThread::msleep(100);
            }
            // The simulator starts at 14.250 MHz; the view answers the same.
            peer1 = Measure(1, RigctldClients(nPort));
            peer100 = Measure(100, RigctldClients(nPort));
        }
    }

    std::printf("rig text-command server: \"get frequency\" through 7809's frame (the radio view answering from its poll of a TS-2000 simulator)\n");
    PrintRow("server, 1 client", ours1);
    PrintRow("bare frame echo (floor), 1 client", floor1);
    PrintRow("rigctld -m 2014 \"f\", 1 client", peer1);
    PrintRow("server, 100 clients", ours100);
    PrintRow("bare frame echo (floor), 100 clients", floor100);
    PrintRow("rigctld -m 2014 \"f\", 100 clients", peer100);
    std::printf("  1 client:    server/rigctld rate = %.2f (aim >= 1)   server/floor rate = %.2f\n",
                Ratio(ours1.dRate, peer1.dRate), Ratio(ours1.dRate, floor1.dRate));
    std::printf("  100 clients: server/rigctld rate = %.2f   server/floor rate = %.2f\n",
                Ratio(ours100.dRate, peer100.dRate), Ratio(ours100.dRate, floor100.dRate));
    std::printf("  100 clients: p99 server/aim(50 ms) = %.2f (aim <= 1)   p99 server/rigctld = %.2f\n",
                Ratio(ours100.dP99Ms, kP99AimMs), Ratio(ours100.dP99Ms, peer100.dP99Ms));

    rigctld.terminate();
    if (!rigctld.waitForFinished(3000)) {
        rigctld.kill();
        rigctld.waitForFinished(3000);
    }
    server.Stop();
    comms.Stop();
    return 0;
}
