// Full panel refreshes per second through the request dispatcher against the radio simulator
// on a pseudo-terminal at 115,200 bit/s. One refresh is every request a radio view makes to
// bring its whole panel up to date: frequency, dropdowns, on/off buttons, VFO buttons, every
// slider, the signal meter, the transmit meters and the status lines.
//
// Printed beside the byte-time limit of the same exchanges: (bytes sent + bytes received in
// one refresh, from the simulator's byte log) x 10 bits / 115,200 bit/s. A pseudo-terminal
// does not pace bytes at the line speed, so the measured rate may pass the limit here; on a
// real serial line the limit binds, and the ratio shows how much of the line the requests
// use. Each figure is the best of a few slices measured in this run.

#include "rig/cat/Connection.h"
#include "rig/cat/RadioModelTable.h"
#include "rig/requests/RequestDispatcher.h"
#include "rig/requests/RadioTableRows.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

constexpr int kMeasureMs = 1500;
constexpr int kRounds = 3;
constexpr int kBaud = 115200;

struct SRadio {
    const char* pszModel;
    int nFamily;
    const char* pszCivAddress;
};

const SRadio kRadios[] = {
    {"IC-7300", FamilyIcom, "94"},
    {"TS-590", FamilyKenwood, ""},
};

class CSimulator {
public:
    bool Start(const QString& strModel)
    {
        m_strLink = m_dir.filePath("radio");
        m_strLog = m_dir.filePath("bytes.log");
        m_process.setProgram(QString(ZLV_BINARY_DIR) + "/tools/radiosim/zlv-radiosim");
        m_process.setArguments({"--model", strModel, "--pty", m_strLink, "--log", m_strLog});
        m_process.start();
        if (!m_process.waitForStarted(5000))
            return false;
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 10000) {
            if (!m_process.canReadLine())
                m_process.waitForReadyRead(200);
            while (m_process.canReadLine())
                if (m_process.readLine().startsWith("READY"))
                    return true;
        }
        return false;
    }
    ~CSimulator()
    {
        m_process.write("quit\n");
        if (!m_process.waitForFinished(3000)) {
            m_process.kill();
            m_process.waitForFinished(3000);
        }
    }
    QString Link() const { return m_strLink; }
    // Bytes in the log so far, both directions.
    qint64 LoggedBytes() const
    {
        QFile file(m_strLog);
        if (!file.open(QIODevice::ReadOnly))
            return 0;
        qint64 nBytes = 0;
        for (const QByteArray& abyLine : file.readAll().split('\n'))
            if (abyLine.startsWith("RX ") || abyLine.startsWith("TX "))
                nBytes += QByteArray::fromHex(abyLine.mid(3).replace(' ', "")).size();
        return nBytes;
    }

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    QString m_strLink;
    QString m_strLog;
};

// The requests of one full refresh of the model's panel.
std::vector<CRefreshData> RefreshRequests(const SRadio& radio, CConnection& connection)
{
    std::vector<CRefreshData> vecRequests;
    auto add = [&](int nType, int nValue1 = 0) {
        vecRequests.emplace_back(nType, nullptr, nValue1, 0, &connection, radio.pszModel, QString());
    };
    add(RequestReadFrequency);
    add(RequestReadDropdowns);
    add(RequestReadButtons);
    add(RequestReadVfoButtons);
    const auto sliders = SliderTable();
    for (size_t i = 0; i < sliders.size(); ++i)
        if (QStringView(sliders[i].model) == QLatin1String(radio.pszModel))
            add(RequestReadSlider, static_cast<int>(i));
    add(RequestReadSignalMeter);
    add(RequestReadMeters);
    add(RequestReadStatusLines);
    return vecRequests;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::printf("Full panel refreshes per second through the request dispatcher, pseudo-terminal at %d bit/s "
                "(best of %d slices of %d ms)\n",
                kBaud, kRounds, kMeasureMs);
    for (const SRadio& radio : kRadios) {
        CSimulator sim;
        if (!sim.Start(radio.pszModel)) {
            std::printf("%s: the simulator did not start\n", radio.pszModel);
            continue;
        }
        CConnection connection;
        connection.m_nFamily = radio.nFamily;
        connection.m_strModel = radio.pszModel;
        connection.m_strPort = sim.Link();
        connection.m_transport.m_strPortName = sim.Link();
        connection.m_nCivAddress = static_cast<uint8_t>(QString(radio.pszCivAddress).toUInt(nullptr, 16));
        QString strMessage;
        if (!connection.OpenSerialPort(radio.pszModel, sim.Link(), QString::number(kBaud), false, false, false,
                                       strMessage)) {
            std::printf("%s: open failed: %s\n", radio.pszModel, qPrintable(strMessage));
            continue;
        }
        const std::vector<CRefreshData> vecRequests = RefreshRequests(radio, connection);
        auto refresh = [&] {
            for (const CRefreshData& request : vecRequests)
                PerformRadioRequest(request);
        };
        // One refresh alone to learn its bytes, then the timed slices.
        refresh();
        const qint64 nBefore = sim.LoggedBytes();
        refresh();
        const qint64 nBytes = sim.LoggedBytes() - nBefore;
        double dBest = 0;
        for (int nRound = 0; nRound < kRounds; ++nRound) {
            int nRefreshes = 0;
            QElapsedTimer timer;
            timer.start();
            while (timer.elapsed() < kMeasureMs) {
                refresh();
                ++nRefreshes;
            }
            dBest = std::max(dBest, nRefreshes * 1000.0 / static_cast<double>(timer.elapsed()));
        }
        const double dLimit = nBytes > 0 ? kBaud / (static_cast<double>(nBytes) * 10.0) : 0;
        std::printf("%s: %zu requests, %lld bytes per refresh\n", radio.pszModel, vecRequests.size(),
                    static_cast<long long>(nBytes));
        std::printf("  dispatcher        %8.1f refreshes/s\n", dBest);
        std::printf("  byte-time limit   %8.1f refreshes/s  dispatcher/limit = %.2f\n", dLimit,
                    dLimit > 0 ? dBest / dLimit : 0.0);
    }
    return 0;
}
