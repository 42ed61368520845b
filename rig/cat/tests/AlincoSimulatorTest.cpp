// The Alinco DX-SR8 / DX-SR9 against the radio simulator program over a pseudo-terminal: the
// engine connects, reads and sets the frequency and the mode, and the simulator's own state
// shows what the radio took. The radio echoes each command with CR LF and then answers one
// line ("14250000", "00", "OK" or "NG"); it acts on a command only once its CR came.
#include "rig/cat/tests/CatTestSupport.h"
#include "rig/cat/tests/RadioSimProcess.h"
#include "testsupport/SimulatorFixture.h"

#include <QElapsedTimer>
#include <QThread>

namespace {

// Bytes with CR and LF shown, for failure messages.
std::string Printable(const QByteArray& aby)
{
    QByteArray abyText = aby;
    abyText.replace("\r", "\\r").replace("\n", "\\n");
    return abyText.toStdString();
}

// The last bytes the simulator received and sent, for failure messages.
std::string LastExchange(const CRadioSimProcess& sim)
{
    const QList<QPair<QString, QByteArray>> lstBlocks = sim.LogBlocks();
    std::string str;
    for (qsizetype i = std::max<qsizetype>(0, lstBlocks.size() - 6); i < lstBlocks.size(); ++i)
        str += "\n  " + lstBlocks.at(i).first.toStdString() + " " + Printable(lstBlocks.at(i).second);
    return str;
}

// Waits until a field of the simulator's status has the value: the engine's sets are not
// answered through it, so the radio may take them a moment after the write returned.
bool WaitForStatus(CRadioSimProcess& sim, const QString& strField, const QString& strValue, int nTimeoutMs = 3000)
{
    QElapsedTimer timer;
    timer.start();
    while (sim.Status(strField) != strValue) {
        if (timer.elapsed() > nTimeoutMs)
            return false;
        QThread::msleep(20);
    }
    return true;
}

struct SAlincoRun {
    const char* pszSimModel;  // the simulator's model
    const char* pszModel;     // the engine's model name
};

std::ostream& operator<<(std::ostream& os, const SAlincoRun& run)
{
    return os << run.pszModel;
}

// Starts the simulator and connects the engine to it the way the connect dialog does.
void StartAndConnect(CRadioSimProcess& sim, CConnection& connection, const SAlincoRun& run, QString& strMessage)
{
    QString strError;
    ASSERT_TRUE(sim.Start(run.pszSimModel, {}, strError)) << qPrintable(strError);
    uint8_t nId = 0;
    QString strServer;
    ASSERT_TRUE(connection.Connect(nullptr, FamilyAlinco, run.pszModel, sim.PortPath(), "9600", "", false, false, false,
                                   false, nId, strServer, strMessage))
        << qPrintable(strMessage) << LastExchange(sim);
}

constexpr SAlincoRun kDxSr8 {"DXS-R8", "DXS-R8"};

class AlincoSimulatorTest : public testing::TestWithParam<SAlincoRun> {
protected:
    void SetUp() override
    {
        ZLV_REQUIRE_RADIO_SIMULATOR();
    }
};

TEST_P(AlincoSimulatorTest, ConnectsReadsAndSetsTheFrequency)
{
    CRadioSimProcess sim;
    CConnection connection;
    QString strMessage;
    ASSERT_NO_FATAL_FAILURE(StartAndConnect(sim, connection, GetParam(), strMessage));
    EXPECT_EQ(strMessage, "Frequency = 14.250.000");

    uint32_t nHz = 0;
    EXPECT_TRUE(connection.ReadFrequency(0, nHz));
    EXPECT_EQ(nHz, 14250000u);

    EXPECT_TRUE(connection.SetFrequency(0, 21074000));
    EXPECT_TRUE(WaitForStatus(sim, "freq", "21074000")) << "the radio received:" << LastExchange(sim);
    nHz = 0;
    QString strText;
    EXPECT_TRUE(connection.ReadFrequencyText(0, nHz, strText));
    EXPECT_EQ(nHz, 21074000u);
    EXPECT_EQ(strText, "21.074.000");
    EXPECT_EQ(connection.m_nAlincoQuery.load(), 0);
    // A read by command text goes out with CR LF and takes the whole answer line.
    EXPECT_EQ(connection.ReadValue("AL~RR_TXF"), 14250000u);
}

INSTANTIATE_TEST_SUITE_P(Models, AlincoSimulatorTest,
                         testing::Values(kDxSr8, SAlincoRun {"DXS-R9", "DXS-R8 or R9"}));

TEST_F(AlincoSimulatorTest, SetsAFrequencyBelowTenMegahertz)
{
    // The radio takes the frequency as eight digits, leading zeros included
    // ("AL~RW_RXF07074000"); a blank in their place is refused with "NG".
    CRadioSimProcess sim;
    CConnection connection;
    QString strMessage;
    ASSERT_NO_FATAL_FAILURE(StartAndConnect(sim, connection, kDxSr8, strMessage));
    EXPECT_TRUE(connection.SetFrequency(0, 7074000));
    EXPECT_TRUE(WaitForStatus(sim, "freq", "7074000")) << "the radio's frequency did not change; last exchange:"
                                                       << LastExchange(sim);
    uint32_t nHz = 0;
    EXPECT_TRUE(connection.ReadFrequency(0, nHz));
    EXPECT_EQ(nHz, 7074000u);
}

TEST_F(AlincoSimulatorTest, ReadsAndSetsTheMode)
{
    CRadioSimProcess sim;
    CConnection connection;
    QString strMessage;
    ASSERT_NO_FATAL_FAILURE(StartAndConnect(sim, connection, kDxSr8, strMessage));

    // Reading: the radio is put in AM (04) by its own command, then the engine reads it.
    ASSERT_TRUE(connection.SendAlincoCommand("AL~RW_RFM04\r\n"));
    ASSERT_TRUE(WaitForStatus(sim, "rfm", "04")) << LastExchange(sim);
    EXPECT_EQ(connection.ReadMode(), 4);
    EXPECT_EQ(connection.ReadValue("AL~RR_RFM"), 4u);
    EXPECT_EQ(connection.m_nAlincoQuery.load(), 0);

    // Setting FM (05): the radio takes a mode as "AL~RW_RFM" and two digits, ended by CR LF.
    EXPECT_TRUE(connection.SetMode(5));
    EXPECT_TRUE(WaitForStatus(sim, "rfm", "05"))
        << "the radio's mode did not change; it received: " << Printable(sim.Received().right(60))
        << "\n  (status: " << qPrintable(sim.Control("status")) << ")";
    EXPECT_EQ(connection.ReadMode(), 5) << "last exchange:" << LastExchange(sim);
    // Whatever the mode set sent must not have moved another setting of the radio.
    EXPECT_EQ(sim.Status("rfg"), "01");
}

TEST_F(AlincoSimulatorTest, SilentRadioFailsTheReadWithinTheTimeouts)
{
    CRadioSimProcess sim;
    CConnection connection;
    QString strMessage;
    ASSERT_NO_FATAL_FAILURE(StartAndConnect(sim, connection, kDxSr8, strMessage));
    ASSERT_TRUE(sim.Control("silence on").startsWith("OK"));
    const qsizetype nSentBefore = sim.Received().count("AL~RR_RXF\r\n");

    // Five attempts, each a 200 ms pause and a read that gives up after the port's total
    // time-out (1 s for the first byte), after a 100 ms pause: about 6.1 s in all.
    QElapsedTimer timer;
    timer.start();
    uint32_t nHz = 1;
    EXPECT_FALSE(connection.ReadFrequency(0, nHz));
    const qint64 nElapsedMs = timer.elapsed();
    EXPECT_EQ(nHz, 0u);
    EXPECT_GE(nElapsedMs, 5 * 200);
    EXPECT_LT(nElapsedMs, 20000);
    EXPECT_EQ(connection.m_nAlincoQuery.load(), 0);
    // The query went out five times, each with its CR LF.
    EXPECT_EQ(sim.Received().count("AL~RR_RXF\r\n") - nSentBefore, 5) << Printable(sim.Received());

    // Once the radio answers again, so does the engine.
    ASSERT_TRUE(sim.Control("silence off").startsWith("OK"));
    EXPECT_TRUE(connection.ReadFrequency(0, nHz));
    EXPECT_EQ(nHz, 14250000u);
}

}  // namespace
