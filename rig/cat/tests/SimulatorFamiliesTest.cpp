// The binary and receiver families against the radio simulator program over pseudo-terminals:
// each connects, reads and sets the frequency and the mode the way the program does for it,
// and the simulator's own state shows the settings arrived.
#include "rig/cat/tests/CatTestSupport.h"
#include "rig/cat/tests/RadioSimProcess.h"
#include "testsupport/SimulatorFixture.h"

#include <future>

namespace {

struct FamilyRun {
    const char* pszSimModel;  // the simulator's model
    const char* pszModel;     // the engine's model name
    int nFamily;
    uint32_t nSetHz;
    // Sets a mode the way the program does for the family, and reads it back.
    std::function<bool(CConnection&)> fnMode;
};

struct RunResult {
    QString strError;
    bool bConnected = false;
    QString strMessage;
    bool bSet = false;
    bool bRead = false;
    uint32_t nRead = 0;
    bool bMode = false;
    QString strSimFrequency;
};

RunResult RunFamily(const FamilyRun& run)
{
    RunResult result;
    CRadioSimProcess sim;
    if (!sim.Start(run.pszSimModel, {}, result.strError))
        return result;
    CConnection connection;
    uint8_t nId = 0;
    QString strServer;
    result.bConnected = connection.Connect(nullptr, run.nFamily, run.pszModel, sim.PortPath(), "9600", "", false, false,
                                           false, false, nId, strServer, result.strMessage);
    if (!result.bConnected)
        return result;
    result.bSet = connection.SetFrequency(0, run.nSetHz);
    if (run.nFamily == FamilyYaesu)
        connection.ClearYaesuReplyCache();  // as the request worker does before a poll
    result.bRead = connection.ReadFrequency(0, result.nRead);
    result.bMode = run.fnMode(connection);
    result.strSimFrequency = sim.Status("freqA");
    if (result.strSimFrequency.isEmpty())
        result.strSimFrequency = sim.Status("freq");  // the receivers have one frequency
    return result;
}

// Sets the radio's mode code and reads the mode as the engine decodes it (the status
// record models report it in their own numbering).
bool YaesuMode(CConnection& connection, uint8_t nMode, uint8_t nExpected)
{
    if (!connection.SetMode(nMode))
        return false;
    connection.ClearYaesuReplyCache();
    uint32_t nHz = 0;
    connection.ReadFrequency(0, nHz);  // status models decode the mode from this read
    return connection.ReadMode() == nExpected;
}

}  // namespace

TEST(SimulatorFamilies, EachFamilyConnectsReadsAndSets)
{
    ZLV_REQUIRE_RADIO_SIMULATOR();
    const FamilyRun aRuns[] = {
        {"FT-817", "FT-817", FamilyYaesu, 7074000, [](CConnection& c) { return YaesuMode(c, 0x03, 0x03); }},
        {"FT-847", "FT-847", FamilyYaesu, 14074000, [](CConnection& c) { return YaesuMode(c, 0x01, 0x01); }},
        // CW on the lower side: mode 2 with the alternate bit.
        {"FT-1000MP MkV", "FT-1000MP MkV", FamilyYaesu, 7074000, [](CConnection& c) { return YaesuMode(c, 0x03, 5); }},
        {"FT-900", "FT-900", FamilyYaesu, 7074000, [](CConnection& c) { return YaesuMode(c, 0x01, 0x01); }},
        {"FT-767GX", "FT-767GX", FamilyYaesu, 7074000, [](CConnection&) { return true; }},
        {"TT-OMNI VII", "TT-OMNI VII (Radio)", FamilyTenTec, 7074000,
         [](CConnection& c) {
             c.SetButtonStates({"VFO A"}, {1});
             return c.SetMode(3) && c.QueryText("?M").startsWith("3");
         }},
        {"TT-Eagle", "TT-Eagle", FamilyTenTec, 7074000,
         [](CConnection& c) { return c.SetValue("*RMM3") && c.QueryText("?RMM") == "3"; }},
        {"PCR-1000", "PCR-1000", FamilyPcr1000, 145500000,
         [](CConnection& c) { return c.SetValue("mode05") && c.ReadMode() == 5; }},
        {"NRD-535", "NRD-535", FamilyNrd535, 7074000,
         [](CConnection& c) { return c.SetValue("D2") && c.GetNrdValue("freq") != "" && c.GetNrdValue("mode") == "2"; }},
    };
    std::vector<std::future<RunResult>> vecRuns;
    for (const FamilyRun& run : aRuns)
        vecRuns.push_back(std::async(std::launch::async, RunFamily, std::cref(run)));
    for (size_t i = 0; i < std::size(aRuns); ++i) {
        const FamilyRun& run = aRuns[i];
        const RunResult result = vecRuns[i].get();
        ASSERT_TRUE(result.strError.isEmpty()) << run.pszSimModel << ": " << qPrintable(result.strError);
        ASSERT_TRUE(result.bConnected) << run.pszModel << ": " << qPrintable(result.strMessage);
        EXPECT_TRUE(result.strMessage.startsWith("Frequency = ")) << run.pszModel;
        EXPECT_TRUE(result.bSet) << run.pszModel;
        EXPECT_TRUE(result.bRead) << run.pszModel;
        EXPECT_EQ(result.nRead, QByteArray(run.pszModel) == "FT-767GX" ? 0x00707400u : run.nSetHz) << run.pszModel;
        EXPECT_EQ(result.strSimFrequency, QString::number(run.nSetHz)) << run.pszModel;
        EXPECT_TRUE(result.bMode) << run.pszModel;
    }
}

TEST(SimulatorFamilies, OrionReadsItsFrequencyAndTakesTheBinaryFrequencyFrame)
{
    ZLV_REQUIRE_RADIO_SIMULATOR();
    CRadioSimProcess sim;
    QString strError;
    ASSERT_TRUE(sim.Start("TT-Orion", {}, strError)) << qPrintable(strError);
    CConnection connection;
    uint8_t nId = 0;
    QString strServer, strMessage;
    ASSERT_TRUE(connection.Connect(nullptr, FamilyTenTec, "TT-Orion", sim.PortPath(), "57600", "", false, false, false,
                                   false, nId, strServer, strMessage))
        << qPrintable(strMessage);
    EXPECT_EQ(strMessage, "Frequency = " + FormatFrequencyText(sim.Status("freqA")));
    EXPECT_TRUE(connection.SetValue("*RMM3"));
    EXPECT_EQ(connection.QueryText("?RMM"), "3");
    EXPECT_EQ(connection.ReadSMeter(0), (15u / 8u << 16) | (45u / 8u));
    // The frequency goes out as "*A", four bytes and CR.
    EXPECT_TRUE(connection.SetFrequency(0, 7074000));
    connection.QueryText("?V");  // one more exchange: the frame has surely arrived
    EXPECT_TRUE(sim.Received().contains(QByteArray("*A") + Hex("00 6B F0 D0 0D")));
    EXPECT_TRUE(sim.Received().startsWith("*Q@\r?AF\r"));
}

TEST(SimulatorFamilies, Ft817MemoryHoldsTheOtherVfoAndTheAntennaChoice)
{
    ZLV_REQUIRE_RADIO_SIMULATOR();
    CRadioSimProcess sim;
    QString strError;
    ASSERT_TRUE(sim.Start("FT-817", {}, strError)) << qPrintable(strError);
    CConnection connection;
    uint8_t nId = 0;
    QString strServer, strMessage;
    ASSERT_TRUE(connection.Connect(nullptr, FamilyYaesu, "FT-817", sim.PortPath(), "9600", "", false, false, false,
                                   false, nId, strServer, strMessage))
        << qPrintable(strMessage);
    // VFO B lives in the radio memory.
    uint32_t nHz = 0;
    ASSERT_TRUE(connection.ReadFrequency(1, nHz));
    EXPECT_EQ(QString::number(nHz), sim.Status("freqB"));

    // The antenna socket of the operating band, switched over and back.
    const bool bRear = connection.IsFT817AntennaSelected(2);
    EXPECT_NE(bRear, connection.IsFT817AntennaSelected(1));
    ASSERT_TRUE(connection.ToggleFT817Antenna());
    EXPECT_EQ(connection.IsFT817AntennaSelected(2), !bRear);
    ASSERT_TRUE(connection.ToggleFT817Antenna());
    EXPECT_EQ(connection.IsFT817AntennaSelected(2), bRear);
    // Every memory write went to the antenna byte, after reads of it.
    const QByteArray abyReceived = sim.Received();
    for (qsizetype i = 0; i + 5 <= abyReceived.size(); i += 5) {
        if (static_cast<uint8_t>(abyReceived.at(i + 4)) == 0xBC) {
            EXPECT_EQ(abyReceived.mid(i, 2), Hex("00 7A"));
        }
    }
    EXPECT_TRUE(abyReceived.contains(Hex("00 7A 00 00 BB")));
}
