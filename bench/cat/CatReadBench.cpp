// Frequency reads per second through CConnection against the radio simulator on a
// pseudo-terminal at 115,200 bit/s, printed beside:
//   - the bare round trip: the same request written and its reply read straight on the
//     pseudo-terminal (no engine), the floor of what any program can do there;
//   - the byte-time limit: (request + reply bytes) x 10 bits / 115,200 bit/s per read. A
//     pseudo-terminal does not pace bytes at the line speed, so this limit binds only on a
//     real serial line; it is printed for that comparison;
//   - Hamlib's rigctld on the same simulator and pseudo-terminal, asked "f" by one
//     persistent TCP client.
// Each figure is measured for a fixed time in this run; the ratios are the result.

#include "rig/cat/Connection.h"
#include "rig/cat/RadioModelTable.h"
#include "protocol/CivFrame.h"
#include "rig/cat/tests/RadioSimProcess.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

// Each figure is the best of kRounds slices of kMeasureMs, the engine and the bare round
// trip taking turns, so that load from other programs weighs on both alike.
constexpr int kMeasureMs = 700;
constexpr int kRounds = 3;
constexpr int kBaud = 115200;

struct SRadio {
    const char* pszModel;
    int nFamily;
    const char* pszCivAddress;
    const char* pszHamlibModel;
    QByteArray abyRequest;  // the engine's frequency request, as it goes on the wire
    char chReplyEnd;
    int nReplyBytes;
};

const SRadio kRadios[] = {
    {"TS-2000", FamilyKenwood, "", "2014", "FA;", ';', 14},
    {"IC-7300", FamilyIcom, "94", "3073", QByteArray::fromHex("FEFE94E003FD"), '\xFD', 11},
};

double EngineReadsPerSecond(const SRadio& radio, const QString& strLink, int& nErrors)
{
    CConnection connection;
    connection.m_nFamily = radio.nFamily;
    connection.m_strModel = radio.pszModel;
    connection.m_strPort = strLink;
    connection.m_transport.m_strPortName = strLink;
    connection.m_nCivAddress = static_cast<uint8_t>(QString(radio.pszCivAddress).toUInt(nullptr, 16));
    QString strMessage;
    if (!connection.OpenSerialPort(radio.pszModel, strLink, QString::number(kBaud), false, false, false, strMessage)) {
        std::fprintf(stderr, "open %s: %s\n", radio.pszModel, qPrintable(strMessage));
        return 0;
    }
    nErrors = 0;
    int nReads = 0;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < kMeasureMs) {
        uint32_t nHz = 0;
        if (!connection.ReadFrequency(0, nHz) || nHz != 14250000u)
            ++nErrors;
        ++nReads;
    }
    return nReads * 1000.0 / static_cast<double>(timer.elapsed());
}

double BareReadsPerSecond(const SRadio& radio, const QString& strLink)
{
    const int fd = ::open(QFile::encodeName(strLink).constData(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    termios tio{};
    ::tcgetattr(fd, &tio);
    ::cfmakeraw(&tio);
    ::cfsetspeed(&tio, B115200);
    ::tcsetattr(fd, TCSANOW, &tio);
    int nReads = 0;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < kMeasureMs) {
        if (::write(fd, radio.abyRequest.constData(), static_cast<size_t>(radio.abyRequest.size())) != radio.abyRequest.size())
            break;
        // Read whatever comes until the reply's last byte.
        int nGot = 0;
        bool bDone = false;
        while (!bDone) {
            pollfd pfd{fd, POLLIN, 0};
            if (::poll(&pfd, 1, 1000) <= 0)
                break;
            char ab[256];
            const ssize_t n = ::read(fd, ab, sizeof(ab));
            if (n <= 0)
                break;
            nGot += static_cast<int>(n);
            bDone = ab[n - 1] == radio.chReplyEnd && nGot >= radio.nReplyBytes;
        }
        if (!bDone)
            break;
        ++nReads;
    }
    const double dRate = nReads * 1000.0 / static_cast<double>(timer.elapsed());
    ::close(fd);
    return dRate;
}

int FreeTcpPort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

double RigctldReadsPerSecond(const SRadio& radio, const QString& strLink, int& nErrors)
{
    const QString strRigctld = QStandardPaths::findExecutable("rigctld");
    if (strRigctld.isEmpty())
        return -1;
    const int nPort = FreeTcpPort();
    QProcess rigctld;
    rigctld.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    rigctld.start(strRigctld, {"-m", radio.pszHamlibModel, "-r", strLink, "-s", QString::number(kBaud), "-T",
                               "127.0.0.1", "-t", QString::number(nPort)});
    if (!rigctld.waitForStarted(5000))
        return -1;
    QTcpSocket socket;
    QElapsedTimer timerConnect;
    timerConnect.start();
    while (timerConnect.elapsed() < 10000) {
        socket.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(nPort));
        if (socket.waitForConnected(500))
            break;
        socket.abort();
        QThread::msleep(100);
    }
    double dRate = -1;
    if (socket.state() == QAbstractSocket::ConnectedState) {
        socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
        nErrors = 0;
        int nReads = 0;
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < kMeasureMs) {
            socket.write("f\n");
            socket.flush();
            while (!socket.canReadLine() && socket.waitForReadyRead(3000)) {
            }
            if (!socket.canReadLine())
                break;
            if (socket.readLine().trimmed() != "14250000")
                ++nErrors;
            ++nReads;
        }
        dRate = nReads * 1000.0 / static_cast<double>(timer.elapsed());
        socket.disconnectFromHost();
    }
    rigctld.terminate();
    if (!rigctld.waitForFinished(3000)) {
        rigctld.kill();
        rigctld.waitForFinished(3000);
    }
    return dRate;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int nStatus = 0;
    std::printf("CAT frequency reads per second on a pseudo-terminal at %d bit/s (best of %d slices of %d ms)\n", kBaud,
                kRounds, kMeasureMs);
    for (const SRadio& radio : kRadios) {
        CRadioSimProcess sim;
        QString strError;
        if (!sim.Start(radio.pszModel, {}, strError)) {
            std::printf("%s: the simulator did not start: %s\n", radio.pszModel, qPrintable(strError));
            nStatus = 1;
            continue;
        }
        double dBare = 0;
        double dEngine = 0;
        int nEngineErrors = 0;
        for (int nRound = 0; nRound < kRounds; ++nRound) {
            dBare = std::max(dBare, BareReadsPerSecond(radio, sim.PortPath()));
            int nErrors = 0;
            dEngine = std::max(dEngine, EngineReadsPerSecond(radio, sim.PortPath(), nErrors));
            nEngineErrors += nErrors;
        }
        int nHamlibErrors = 0;
        const double dHamlib = RigctldReadsPerSecond(radio, sim.PortPath(), nHamlibErrors);
        const int nBytes = static_cast<int>(radio.abyRequest.size()) + radio.nReplyBytes;
        const double dByteLimit = kBaud / (nBytes * 10.0);

        std::printf("%s (%d bytes per exchange)\n", radio.pszModel, nBytes);
        std::printf("  engine            %8.0f reads/s  (%d wrong)\n", dEngine, nEngineErrors);
        std::printf("  bare round trip   %8.0f reads/s  engine/bare = %.2f\n", dBare, dBare > 0 ? dEngine / dBare : 0.0);
        std::printf("  byte-time limit   %8.0f reads/s  engine/limit = %.2f (the pseudo-terminal does not pace: "
                    "binding on a serial line only)\n",
                    dByteLimit, dEngine / dByteLimit);
        if (dHamlib > 0)
            std::printf("  rigctld -m %-5s  %8.0f reads/s  engine/rigctld = %.2f  (%d wrong)\n", radio.pszHamlibModel,
                        dHamlib, dEngine / dHamlib, nHamlibErrors);
        else
            std::printf("  rigctld -m %-5s  not measured (rigctld missing or did not answer)\n", radio.pszHamlibModel);
        if (dEngine <= 0 || nEngineErrors > 0)
            nStatus = 1;
    }
    return nStatus;
}
