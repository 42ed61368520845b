// The engine against the radio simulator program, over real pseudo-terminals.
#include "rig/cat/ICOMVFOInfo.h"
#include "rig/cat/KenwoodOnOffButton.h"
#include "rig/cat/RigMessages.h"
#include "rig/cat/tests/CatTestSupport.h"
#include "rig/cat/tests/RadioSimProcess.h"
#include "protocol/CivFrame.h"
#include "station/core/RegisteredMessage.h"
#include "testsupport/SimulatorFixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <future>

namespace {

struct SimRadio {
    const char* pszName;   // simulator model
    QStringList lstExtra;  // simulator options
    int nFamily;
    const char* pszAddress;
    uint32_t nSetHz;
    uint8_t nMode;
};

const SimRadio g_aRadios[] = {
    {"TS-2000", {}, FamilyKenwood, "", 7074000, 3},
    {"TS-590", {}, FamilyKenwood, "", 7074000, 3},
    {"TS-890", {}, FamilyKenwood, "", 7074000, 3},
    {"K3", {}, FamilyElecraft, "", 7074000, 3},
    {"K2", {}, FamilyElecraft, "", 7074000, 3},
    {"FT-991", {}, FamilyKenwood, "", 7074000, 3},
    {"IC-7300", {}, FamilyIcom, "94", 7074000, 0x03},
    {"IC-7300", {"--echo"}, FamilyIcom, "94", 7074000, 0x03},
    {"IC-9700", {"--announce-ms", "150"}, FamilyIcom, "A2", 145500000, 0x03},
};

struct RunResult {
    bool bConnected = false;
    QString strMessage;
    bool bSet = false;
    bool bRead = false;
    uint32_t nRead = 0;
    bool bModeSet = false;
    uint8_t nModeRead = 0;
};

RunResult RunRadio(const SimRadio& radio, const QString& strPort)
{
    RunResult result;
    CConnection connection;
    uint8_t nId = 0;
    QString strServer;
    result.bConnected = connection.Connect(nullptr, radio.nFamily, radio.pszName, strPort, "38400", radio.pszAddress,
                                           false, false, false, false, nId, strServer, result.strMessage);
    if (!result.bConnected)
        return result;
    result.bSet = connection.SetFrequency(0, radio.nSetHz);
    result.bRead = connection.ReadFrequency(0, result.nRead);
    result.bModeSet = connection.SetMode(radio.nMode);
    result.nModeRead = connection.ReadMode();
    return result;
}

// Starts the simulator as the model with the extra options and opens the connection on
// its port as that family and model, with the CI-V address (0: none): no connect sequence.
void StartAndOpen(CRadioSimProcess& sim, const QString& strModel, const QStringList& lstExtra, CConnection& connection,
                  int nFamily, const QString& strSpeed, uint8_t nCivAddress = 0)
{
    QString strError;
    ASSERT_TRUE(sim.Start(strModel, lstExtra, strError)) << qPrintable(strError);
    connection.m_nFamily = nFamily;
    connection.m_strModel = strModel;
    connection.m_nCivAddress = nCivAddress;
    QString strMessage;
    ASSERT_TRUE(connection.OpenSerialPort(strModel, sim.PortPath(), strSpeed, false, false, false, strMessage))
        << qPrintable(strMessage);
}

}  // namespace

TEST(Simulator, EveryModelConnectsAndReadsAndSetsFrequencyAndMode)
{
    ZLV_REQUIRE_RADIO_SIMULATOR();
    std::vector<std::unique_ptr<CRadioSimProcess>> vecSims;
    for (const SimRadio& radio : g_aRadios) {
        auto pSim = std::make_unique<CRadioSimProcess>();
        QString strError;
        ASSERT_TRUE(pSim->Start(radio.pszName, radio.lstExtra, strError)) << radio.pszName << ": " << qPrintable(strError);
        vecSims.push_back(std::move(pSim));
    }
    // The radios are independent: talk to all of them at once.
    std::vector<std::future<RunResult>> vecRuns;
    for (size_t i = 0; i < std::size(g_aRadios); ++i)
        vecRuns.push_back(std::async(std::launch::async, RunRadio, std::cref(g_aRadios[i]), vecSims[i]->PortPath()));
    for (size_t i = 0; i < std::size(g_aRadios); ++i) {
        const SimRadio& radio = g_aRadios[i];
        const RunResult result = vecRuns[i].get();
        const QString strWhat = QString("%1 %2").arg(radio.pszName, radio.lstExtra.join(' '));
        ASSERT_TRUE(result.bConnected) << qPrintable(strWhat) << ": " << qPrintable(result.strMessage);
        EXPECT_TRUE(result.strMessage.startsWith("Frequency = ")) << qPrintable(strWhat);
        EXPECT_TRUE(result.bSet) << qPrintable(strWhat);
        EXPECT_TRUE(result.bRead) << qPrintable(strWhat);
        EXPECT_EQ(result.nRead, radio.nSetHz) << qPrintable(strWhat);
        EXPECT_EQ(vecSims[i]->Status("freqA"), QString::number(radio.nSetHz)) << qPrintable(strWhat);
        EXPECT_TRUE(result.bModeSet) << qPrintable(strWhat);
        EXPECT_EQ(result.nModeRead, radio.nMode) << qPrintable(strWhat);
    }
}

TEST(Simulator, ButtonAndVfoOperationsWriteTheExactBytes)
{
    ZLV_REQUIRE_RADIO_SIMULATOR();
    // Kenwood text on/off buttons, with and without placeholders.
    {
        CRadioSimProcess sim;
        CConnection connection;
        ASSERT_NO_FATAL_FAILURE(StartAndOpen(sim, "TS-2000", {}, connection, FamilyKenwood, "9600"));
        const int nBefore = static_cast<int>(sim.Received().size());
        EXPECT_TRUE(FindKenwoodOnOffButton("TS-2000", "NB")->Press(connection, true));
        EXPECT_EQ(FindKenwoodOnOffButton("TS-2000", "NB")->ReadState(connection, "TS-2000"), 1);
        EXPECT_TRUE(FindKenwoodOnOffButton("TS-2000", "VOX")->Press(connection, false));
        EXPECT_EQ(FindKenwoodOnOffButton("TS-2000", "VOX")->ReadState(connection, "TS-2000"), 0);
        EXPECT_TRUE(connection.SelectVfo(1, 0));
        EXPECT_TRUE(connection.SendTextNumber("FB", 11, 3573000));
        uint32_t nHz = 0;
        EXPECT_TRUE(connection.ReadFrequency(1, nHz));  // FR reads back "1": VFO B from "FB"
        EXPECT_EQ(nHz, 3573000u);
        EXPECT_EQ(sim.Received().mid(nBefore), QByteArray("NB1;NB;VX0;VX;FR1;FB00003573000;FR;FB;"));
    }
    // Icom VFO buttons and the VFO B set of an IC-9700.
    {
        CRadioSimProcess sim;
        CConnection connection;
        ASSERT_NO_FATAL_FAILURE(StartAndOpen(sim, "IC-9700", {"--echo"}, connection, FamilyIcom, "19200", 0xA2));
        EXPECT_EQ(FindICOMVFOInfo("IC-9700")->Find("VFO")->Press(connection), 1);
        EXPECT_EQ(FindICOMVFOInfo("IC-9700")->Find("A = B")->Press(connection), 1);
        EXPECT_TRUE(connection.SetFrequency(1, 435100000));
        const QByteArray abyExpected = civ::BuildFrame(0xA2, 0xE0, Hex("07")) + civ::BuildFrame(0xA2, 0xE0, Hex("07 A0")) +
                                       civ::BuildFrame(0xA2, 0xE0, Hex("07 D1")) +
                                       civ::BuildFrame(0xA2, 0xE0, Hex("05 00 00 10 35 04")) +
                                       civ::BuildFrame(0xA2, 0xE0, Hex("07 D0"));
        EXPECT_EQ(sim.Received(), abyExpected);
        EXPECT_EQ(sim.Status("receiver"), "main");
    }
}

TEST(Simulator, TransceiveFrequencyReachesTheNotificationWindow)
{
    ZLV_REQUIRE_RADIO_SIMULATOR();
    CRadioSimProcess sim;
    QString strError;
    ASSERT_TRUE(sim.Start("IC-9700", {}, strError)) << qPrintable(strError);
    CConnection connection;
    CRegisteredMessageReceiver receiver;
    QList<intptr_t> lstAnnounced;
    receiver.SetHandler(RigMessages::RadioData(), [&](const CRegisteredMessageEvent& event) {
        if (event.m_wParam == RigMessages::kAnnouncedFrequency)
            lstAnnounced.append(event.m_lParam);
        return intptr_t(0);
    });
    connection.m_hNotifyWnd = &receiver;
    uint8_t nId = 0;
    QString strServer, strMessage;
    ASSERT_TRUE(connection.Connect(nullptr, FamilyIcom, "IC-9700", sim.PortPath(), "19200", "A2", false, false, false,
                                   false, nId, strServer, strMessage))
        << qPrintable(strMessage);
    EXPECT_EQ(nId, 0xA2);
    ASSERT_TRUE(sim.Control("tune 145612500").startsWith("OK"));
    // The next exchange meets the announcement on the bus and passes it on.
    QElapsedTimer timer;
    timer.start();
    uint32_t nHz = 0;
    while (timer.elapsed() < 10000) {
        connection.ReadFrequency(0, nHz);
        QCoreApplication::sendPostedEvents(&receiver);
        if (!lstAnnounced.isEmpty())
            break;
    }
    ASSERT_FALSE(lstAnnounced.isEmpty());
    EXPECT_EQ(lstAnnounced.last(), 145612500);
    ASSERT_TRUE(connection.ReadFrequency(0, nHz));
    EXPECT_EQ(nHz, 145612500u);
}

TEST(Simulator, BadRepliesFailWithoutWrongValues)
{
    ZLV_REQUIRE_RADIO_SIMULATOR();
    struct Case {
        const char* pszModel;
        int nFamily;
        const char* pszAddress;
        QStringList lstFault;
        bool bExpectRead;  // noise before an intact CI-V frame is no reason to fail
    };
    const Case aCases[] = {
        {"TS-2000", FamilyKenwood, "", {"--silence"}, false},
        {"TS-2000", FamilyKenwood, "", {"--partial", "6"}, false},
        {"TS-2000", FamilyKenwood, "", {"--garbage", "46 41 39"}, false},
        {"TS-2000", FamilyKenwood, "", {"--delay", "4000"}, false},
        {"K3", FamilyElecraft, "", {"--partial", "3"}, false},
        {"IC-7300", FamilyIcom, "94", {"--silence"}, false},
        {"IC-7300", FamilyIcom, "94", {"--partial", "8"}, false},
        {"IC-7300", FamilyIcom, "94", {"--garbage", "00 13 FE"}, true},
    };
    std::vector<std::unique_ptr<CRadioSimProcess>> vecSims;
    for (const Case& c : aCases) {
        auto pSim = std::make_unique<CRadioSimProcess>();
        QString strError;
        ASSERT_TRUE(pSim->Start(c.pszModel, c.lstFault, strError)) << c.pszModel << " " << qPrintable(strError);
        vecSims.push_back(std::move(pSim));
    }
    struct Outcome {
        bool bRead = false;
        uint32_t nHz = 0;
        qint64 nMs = 0;
    };
    std::vector<std::future<Outcome>> vecRuns;
    for (size_t i = 0; i < std::size(aCases); ++i) {
        vecRuns.push_back(std::async(std::launch::async, [&c = aCases[i], strPort = vecSims[i]->PortPath()] {
            Outcome outcome;
            CConnection connection;
            connection.m_nFamily = c.nFamily;
            connection.m_strModel = c.pszModel;
            connection.m_nCivAddress = static_cast<uint8_t>(QString(c.pszAddress).toUInt(nullptr, 16));
            QString strMessage;
            if (!connection.OpenSerialPort(c.pszModel, strPort, "9600", false, false, false, strMessage))
                return outcome;
            QElapsedTimer timer;
            timer.start();
            outcome.bRead = connection.ReadFrequency(0, outcome.nHz);
            outcome.nMs = timer.elapsed();
            return outcome;
        }));
    }
    for (size_t i = 0; i < std::size(aCases); ++i) {
        const Case& c = aCases[i];
        const Outcome outcome = vecRuns[i].get();
        const QString strWhat = QString("%1 %2").arg(c.pszModel, c.lstFault.join(' '));
        EXPECT_EQ(outcome.bRead, c.bExpectRead) << qPrintable(strWhat);
        EXPECT_EQ(outcome.nHz, c.bExpectRead ? 14250000u : 0u) << qPrintable(strWhat);
        EXPECT_LT(outcome.nMs, 20000) << qPrintable(strWhat);
    }
}

TEST(Simulator, PortThatDisappearsIsReportedAndLaterCallsFailAtOnce)
{
    ZLV_REQUIRE_RADIO_SIMULATOR();
    for (const char* pszModel : {"TS-2000", "IC-7300"}) {
        CRadioSimProcess sim;
        CConnection connection;
        ASSERT_NO_FATAL_FAILURE(StartAndOpen(sim, pszModel, {"--drop-after", "2"}, connection,
                                             QString(pszModel).startsWith("IC") ? FamilyIcom : FamilyKenwood, "9600", 0x94));
        uint32_t nHz = 0;
        EXPECT_TRUE(connection.ReadFrequency(0, nHz)) << pszModel;
        // The second command makes the simulator drop its port in the middle of the exchange.
        connection.ReadFrequency(0, nHz);
        EXPECT_FALSE(connection.ReadFrequency(0, nHz)) << pszModel;
        EXPECT_TRUE(connection.IsPortLost()) << pszModel;
        QElapsedTimer timer;
        timer.start();
        EXPECT_FALSE(connection.ReadFrequency(0, nHz)) << pszModel;
        EXPECT_EQ(connection.ReadMode(), connection.m_nFamily == FamilyIcom ? connection.m_nCivMode : 0) << pszModel;
        EXPECT_LT(timer.elapsed(), 2000) << pszModel;
    }
}

// An Icom radio may take its time: a reply that comes 300 or 450 ms after the request is
// inside the reply window and is read, for frequency and mode alike.
TEST(Simulator, IcomReplyLateWithinTheWindowIsRead)
{
    ZLV_REQUIRE_RADIO_SIMULATOR();
    for (const char* pszDelay : {"300", "450"}) {
        CRadioSimProcess sim;
        CConnection connection;
        ASSERT_NO_FATAL_FAILURE(StartAndOpen(sim, "IC-7300", {"--delay", pszDelay}, connection, FamilyIcom, "19200", 0x94));
        uint32_t nHz = 0;
        EXPECT_TRUE(connection.ReadFrequency(0, nHz)) << pszDelay;
        EXPECT_EQ(nHz, 14250000u) << pszDelay;
        EXPECT_EQ(connection.ReadMode(), 1) << pszDelay;  // USB
        // Exactly one frequency request went out: the first reply was awaited, not re-asked.
        EXPECT_EQ(sim.Received().count(Hex("FE FE 94 E0 03 FD")), 1) << pszDelay;
    }
}

// Once the port is gone nothing can reach the radio: every setting reports failure.
TEST(Simulator, IcomSettingsFailOnceThePortIsLost)
{
    ZLV_REQUIRE_RADIO_SIMULATOR();
    CRadioSimProcess sim;
    CConnection connection;
    ASSERT_NO_FATAL_FAILURE(StartAndOpen(sim, "IC-7300", {}, connection, FamilyIcom, "19200", 0x94));
    EXPECT_TRUE(connection.SetMode(0x03));
    EXPECT_TRUE(connection.SelectVfo(0x07, 0x00));
    ASSERT_TRUE(sim.Control("drop").startsWith("OK"));
    uint32_t nHz = 0;
    EXPECT_FALSE(connection.ReadFrequency(0, nHz));
    EXPECT_TRUE(connection.IsPortLost());
    EXPECT_FALSE(connection.SetMode(0x01));
    EXPECT_FALSE(connection.SelectVfo(0x07, 0x01));
    EXPECT_FALSE(connection.SelectMemory(0x08, 0xFF));
    EXPECT_FALSE(connection.SetFrequency(0, 7074000));
}
