// The request dispatcher's own work over simulated radios: the frequency requests, memory
// channels, raw commands, set requests overtaking a running poll, radios that fail, and the
// worker's stop while requests wait.
#include "rig/requests/DropdownTables.h"
#include "rig/requests/ModeTables.h"
#include "rig/requests/RequestRoutines.h"
#include "rig/requests/SignalMeter.h"
#include "rig/shell/tests/RequestWorkerSupport.h"
#include "testsupport/SimulatorFixture.h"

#include <QElapsedTimer>
#include <QThread>

namespace {

// The controller's bytes that reached the radio since block nFrom of its log.
QByteArray ReceivedSince(const CRadioSimProcess& sim, qsizetype nFrom)
{
    QByteArray aby;
    const auto lstBlocks = sim.LogBlocks();
    for (qsizetype i = nFrom; i < lstBlocks.size(); ++i)
        if (lstBlocks[i].first == "RX")
            aby += lstBlocks[i].second;
    return aby;
}

class Dispatcher : public testing::Test {
protected:
    void SetUp() override
    {
        ZLV_REQUIRE_RADIO_SIMULATOR();
        ASSERT_TRUE(m_worker.StartWorker());
    }
    void Open(const char* pszModel, int nFamily, const char* pszCiv = "")
    {
        ASSERT_TRUE(m_radio.Open(pszModel, pszModel, nFamily, "9600", pszCiv)) << qPrintable(m_radio.strError);
    }
    RadioDataResult* Request(int nType, const QString& strArgument = {}, int nValue1 = 0, int nValue2 = 0)
    {
        return m_window.Request(m_worker, m_radio.connection, nType, strArgument, nValue1, nValue2);
    }

    SimulatedRadio m_radio;
    CRigWorkerThread m_worker{"CommsThread"};
    CResultWindow m_window;
};

}  // namespace

TEST_F(Dispatcher, SetFrequencyPostsTheFrequencyWithoutReadingItBack)
{
    Open("TS-590", FamilyKenwood);
    const qsizetype nBefore = m_radio.sim.LogBlocks().size();
    RadioDataResult* pResult = Request(RequestSetFrequency, {}, 7074000, 0);
    ASSERT_NE(pResult, nullptr);
    EXPECT_EQ(pResult->m_nFrequency, 7074000u);
    EXPECT_EQ(pResult->m_strFrequency, "7.074.000");
    EXPECT_EQ(pResult->m_nMeterScale, 0u);
    EXPECT_EQ(m_radio.sim.Status("freqA"), "7074000");
    EXPECT_FALSE(ReceivedSince(m_radio.sim, nBefore).contains("FA;")) << "no read-back";

    // Both VFOs read back, VFO B current.
    pResult = Request(RequestSetFrequency, {}, 7010000, RadioDataResult::kBothVfosValid | (1 << 2));
    ASSERT_NE(pResult, nullptr);
    EXPECT_NE(pResult->m_nFlags & RadioDataResult::kBothVfosValid, 0);
    EXPECT_EQ(pResult->m_nFreqA, 7074000u);
    EXPECT_EQ(pResult->m_nFreqB, 7010000u);
    EXPECT_EQ(pResult->m_nFrequency, 7010000u);
    EXPECT_EQ(pResult->m_nVfo, 1u);

    // A step reads, sets and reads again.
    pResult = Request(RequestStepFrequency, {}, -74000, 0);
    ASSERT_NE(pResult, nullptr);
    EXPECT_EQ(pResult->m_nFrequency, 7000000u);
    EXPECT_EQ(m_radio.sim.Status("freqA"), "7000000");
}

TEST_F(Dispatcher, ReadFrequencyOfVfoBAndOfBothVfos)
{
    Open("IC-7300", FamilyIcom, "94");
    RadioDataResult* pResult = Request(RequestReadFrequency, {}, 1);
    ASSERT_NE(pResult, nullptr);
    EXPECT_EQ(QString::number(pResult->m_nFrequency), m_radio.sim.Status("freqB"));
    EXPECT_EQ(pResult->m_nFlags & RadioDataResult::kBothVfosValid, 0);
    EXPECT_EQ(pResult->m_nFreqA, 0u);

    pResult = Request(RequestReadFrequency, {}, static_cast<int>(0x80000001u));
    ASSERT_NE(pResult, nullptr);
    EXPECT_NE(pResult->m_nFlags & RadioDataResult::kBothVfosValid, 0);
    EXPECT_EQ(QString::number(pResult->m_nFreqA), m_radio.sim.Status("freqA"));
    EXPECT_EQ(QString::number(pResult->m_nFreqB), m_radio.sim.Status("freqB"));
    EXPECT_EQ(pResult->m_nFrequency, pResult->m_nFreqB);
}

TEST_F(Dispatcher, StepOnASilentRadioPostsNoFrequencyAndSendsNoSet)
{
    Open("TS-590", FamilyKenwood);
    ASSERT_TRUE(m_radio.sim.Control("silence on").startsWith("OK"));
    const qsizetype nBefore = m_radio.sim.LogBlocks().size();
    RadioDataResult* pResult = Request(RequestStepFrequency, {}, 1000, 0);
    ASSERT_NE(pResult, nullptr);
    EXPECT_EQ(pResult->m_nFrequency, 0u);
    EXPECT_FALSE(ReceivedSince(m_radio.sim, nBefore).contains("FA000")) << "no set command";
    EXPECT_EQ(m_radio.sim.Status("freqA"), "14250000");
}

TEST_F(Dispatcher, MemoryChannelIsSentAsTwoBcdDigits)
{
    Open("IC-7300", FamilyIcom, "94");
    for (const auto& [nChannel, nBcd] : {std::pair{7, 0x07}, {42, 0x42}, {123, 0x23}}) {
        const qsizetype nBefore = m_radio.sim.LogBlocks().size();
        ASSERT_NE(Request(RequestSelectMemory, {}, nChannel), nullptr);
        const QByteArray abyFrame = QByteArray::fromHex("FEFE94E00800") + char(nBcd) + char(0xFD);
        EXPECT_TRUE(ReceivedSince(m_radio.sim, nBefore).contains(abyFrame)) << nChannel;
        EXPECT_EQ(m_radio.sim.Control("setting 08"), QStringLiteral("OK 00%1").arg(nBcd, 2, 16, QChar('0'))) << nChannel;
    }
}

TEST_F(Dispatcher, SetDropdownReportsTheDropdownsAsARead)
{
    Open("IC-7300", FamilyIcom, "94");
    QStringList lstOptions;
    GetDropdownOptions("IC-7300", "AGC", lstOptions);
    const int nFast = static_cast<int>(lstOptions.indexOf("Fast"));
    ASSERT_GE(nFast, 0);
    RadioDataResult* pResult = Request(RequestSetDropdown, "AGC", nFast);
    ASSERT_NE(pResult, nullptr);
    EXPECT_EQ(pResult->m_nType, RequestReadDropdowns);
    EXPECT_EQ(pResult->m_strName, "AGC");
    const qsizetype i = pResult->m_astrDropdownNames.indexOf("AGC");
    ASSERT_GE(i, 0);
    EXPECT_EQ(pResult->m_astrDropdownValues[i], "Fast");
}

TEST_F(Dispatcher, ARefusedQueryGivesAnEmptyLabelNotAValue)
{
    // The simulated TS-590 answers "?;" to the AGC query.
    Open("TS-590", FamilyKenwood);
    RadioDataResult* pResult = Request(RequestReadDropdowns);
    ASSERT_NE(pResult, nullptr);
    const qsizetype i = pResult->m_astrDropdownNames.indexOf("AGC");
    ASSERT_GE(i, 0);
    EXPECT_EQ(pResult->m_astrDropdownValues[i], "");
    EXPECT_EQ(pResult->m_astrDropdownValues[pResult->m_astrDropdownNames.indexOf("Mode")], "USB");
}

TEST_F(Dispatcher, SetModeByCodeReportsWhetherAnythingWasSent)
{
    Open("TS-890", FamilyKenwood);
    // The TS-890's mode dropdown has no known commands: nothing goes to the radio.
    const qsizetype nBefore = m_radio.sim.LogBlocks().size();
    EXPECT_FALSE(SetModeByCode("TS-890", ModeCw, &m_radio.connection));
    EXPECT_TRUE(ReceivedSince(m_radio.sim, nBefore).isEmpty());

    SimulatedRadio ts590;
    ASSERT_TRUE(ts590.Open("TS-590", "TS-590", FamilyKenwood)) << qPrintable(ts590.strError);
    EXPECT_TRUE(SetModeByCode("TS-590", ModeCw, &ts590.connection));
    EXPECT_EQ(ts590.sim.Status("modeA"), "3");
    // PKT is not offered: USB stands in.
    EXPECT_TRUE(SetModeByCode("TS-590", ModePkt, &ts590.connection));
    EXPECT_EQ(ts590.sim.Status("modeA"), "2");
}

TEST_F(Dispatcher, RawCommandsInTheRadiosFraming)
{
    Open("IC-7300", FamilyIcom, "94");
    struct RawCase {
        const char* pszCommands;
        QByteArray abyExpected;  // the CI-V bodies sent, in order
        int nMinimumMs;
    };
    const RawCase aCases[] = {
        {"03,@x500,#comment", QByteArray::fromHex("FEFE94E003FD"), 500},
        {"0G-03", QByteArray(), 0},
        {"03, 04", QByteArray::fromHex("FEFE94E003FD"), 0},
        {"1C-00", QByteArray::fromHex("FEFE94E01C00FD"), 0},
    };
    for (const RawCase& c : aCases) {
        const qsizetype nBefore = m_radio.sim.LogBlocks().size();
        QElapsedTimer timer;
        timer.start();
        ASSERT_NE(Request(RequestRunRawCommands, c.pszCommands), nullptr) << c.pszCommands;
        EXPECT_GE(timer.elapsed(), c.nMinimumMs) << c.pszCommands;
        EXPECT_EQ(ReceivedSince(m_radio.sim, nBefore).toHex(' '), c.abyExpected.toHex(' ')) << c.pszCommands;
    }

    SimulatedRadio ts590;
    ASSERT_TRUE(ts590.Open("TS-590", "TS-590", FamilyKenwood)) << qPrintable(ts590.strError);
    const qsizetype nBefore = ts590.sim.LogBlocks().size();
    ASSERT_NE(m_window.Request(m_worker, ts590.connection, RequestRunRawCommands, "FA,MD3;"), nullptr);
    EXPECT_EQ(ReceivedSince(ts590.sim, nBefore), "FA;MD3;");
    EXPECT_EQ(ts590.sim.Status("modeA"), "3");
}

TEST_F(Dispatcher, MacroStepsRunInOrder)
{
    Open("TS-590", FamilyKenwood);
    const QString strMacro = "1@0@0@7.050.000\n"
                             "2@3@Mode@Mode : CW\n"
                             "3@5@@0\n"
                             "bad line\n"
                             "4@0@0@7.051.000";
    QElapsedTimer timer;
    timer.start();
    ASSERT_NE(Request(RequestRunMacro, strMacro), nullptr);
    EXPECT_GE(timer.elapsed(), 4 * 50);
    EXPECT_EQ(m_radio.sim.Status("freqA"), "7051000");
    EXPECT_EQ(m_radio.sim.Status("modeA"), "3");
}

TEST_F(Dispatcher, SetRequestWaitsAtMostOneExchangeBehindADropdownPoll)
{
    // Every reply of the radio takes 150 ms, so reading the IC-7300's nine dropdowns takes
    // well over a second; a mode set queued 400 ms into it must be next on the wire.
    Open("IC-7300", FamilyIcom, "94");
    ASSERT_TRUE(m_radio.sim.Control("delay 150").startsWith("OK"));
    const qsizetype nStart = m_radio.sim.LogBlocks().size();
    m_worker.AddPacket(std::make_unique<CRigPacket>(RequestReadDropdowns, &m_window, "IC-7300", &m_radio.connection,
                                                    QString(), 0, 0));
    QThread::msleep(400);
    const QByteArray abyBeforeSet = ReceivedSince(m_radio.sim, nStart);
    m_worker.AddPacket(std::make_unique<CRigPacket>(RequestSetModeByCode, &m_window, "IC-7300", &m_radio.connection,
                                                    QString(), ModeCw, 0));
    EXPECT_TRUE(m_radio.connection.m_bSetPending);
    ASSERT_TRUE(m_window.WaitFor(2));
    const QByteArray abyAll = ReceivedSince(m_radio.sim, nStart);
    const qsizetype nSet = abyAll.indexOf(QByteArray::fromHex("FEFE94E00603"));
    ASSERT_GE(nSet, 0) << abyAll.toHex(' ').constData();
    // Frames between the moment of queueing and the set: at most the one in flight.
    const QByteArray abyBetween = abyAll.mid(abyBeforeSet.size(), nSet - abyBeforeSet.size());
    EXPECT_LE(abyBetween.count('\xFD'), 1) << abyAll.toHex(' ').constData();
    EXPECT_GE(abyBeforeSet.count('\xFD'), 1);
    // The poll stopped early with what it had read, names and labels still paired.
    const RadioDataResult& poll = *m_window.m_vecReceived[0].pResult;
    EXPECT_EQ(poll.m_nType, RequestReadDropdowns);
    EXPECT_EQ(poll.m_astrDropdownNames.size(), poll.m_astrDropdownValues.size());
    EXPECT_GE(poll.m_astrDropdownNames.size(), 1);
    EXPECT_LT(poll.m_astrDropdownNames.size(), 9);
    EXPECT_EQ(m_window.m_vecReceived[1].pResult->m_nType, RequestSetModeByCode);
    EXPECT_FALSE(m_radio.connection.m_bSetPending);
}

TEST_F(Dispatcher, FailingRadiosGiveNoWrongValueAndTheWorkerGoesOn)
{
    struct FaultCase {
        const char* pszModel;
        int nFamily;
        const char* pszCiv;
        const char* pszFault;
    };
    const FaultCase aCases[] = {
        {"TS-590", FamilyKenwood, "", "silence on"},  {"TS-590", FamilyKenwood, "", "garbage 41 42 3B"},
        {"IC-7300", FamilyIcom, "94", "silence on"},   {"IC-7300", FamilyIcom, "94", "garbage 00 11 22"},
        {"FT-817", FamilyYaesu, "", "silence on"},
        {"K3", FamilyElecraft, "", "garbage 3F 3B"},
    };
    for (const FaultCase& c : aCases) {
        SCOPED_TRACE(std::string(c.pszModel) + " " + c.pszFault);
        SimulatedRadio radio;
        ASSERT_TRUE(radio.Open(c.pszModel, c.pszModel, c.nFamily, "9600", c.pszCiv)) << qPrintable(radio.strError);
        const QString strTrue = radio.sim.Status("freqA");
        ASSERT_TRUE(radio.sim.Control(c.pszFault).startsWith("OK"));
        RadioDataResult* pResult = m_window.Request(m_worker, radio.connection, RequestReadFrequency, {}, 0, 0, 20000);
        ASSERT_NE(pResult, nullptr);
        EXPECT_TRUE(pResult->m_nFrequency == 0 || QString::number(pResult->m_nFrequency) == strTrue)
            << pResult->m_nFrequency;
        if (pResult->m_nFrequency == 0) {
            EXPECT_TRUE(pResult->m_strFrequency.isEmpty());
        }
        pResult = m_window.Request(m_worker, radio.connection, RequestReadSignalMeter, {}, 0, 0, 20000);
        ASSERT_NE(pResult, nullptr);
        EXPECT_LE(pResult->m_nMeterAux, pResult->m_nMeterScale);

        // The radio recovers, and so does the reading.
        ASSERT_TRUE(radio.sim.Control("faults off").startsWith("OK"));
        if (c.nFamily == FamilyYaesu)
            radio.connection.ClearYaesuReplyCache();
        pResult = m_window.Request(m_worker, radio.connection, RequestReadFrequency, {}, 0, 0, 20000);
        ASSERT_NE(pResult, nullptr);
        EXPECT_EQ(QString::number(pResult->m_nFrequency), strTrue);
    }
}

TEST_F(Dispatcher, IcomReadingBelowTheCalibratedZeroIsS0)
{
    Open("IC-7300", FamilyIcom, "94");
    SetSMeterCalibrationLoader([](const QString&) { return SMeterCalibration{10, 12}; });
    struct MeterCase {
        const char* pszReading;  // BCD reading of the radio
        uint32_t nValue;
        uint32_t nPosition;
        const char* pszLabel;
    };
    const MeterCase aCases[] = {
        {"0005", 0, 0, "S"},
        {"0130", 120, 9, "S9"},
        {"0010", 0, 0, "S"},
    };
    for (const MeterCase& c : aCases) {
        ASSERT_TRUE(m_radio.sim.Control(QStringLiteral("setting 15-02 %1").arg(c.pszReading)).startsWith("OK"));
        RadioDataResult* pResult = Request(RequestReadSignalMeter);
        ASSERT_NE(pResult, nullptr);
        EXPECT_EQ(pResult->m_nMeterValue, c.nValue) << c.pszReading;
        EXPECT_EQ(pResult->m_nMeterAux, c.nPosition) << c.pszReading;
        EXPECT_EQ(pResult->m_strMeterLabel, c.pszLabel) << c.pszReading;
    }
    SetSMeterCalibrationLoader({});
}

TEST_F(Dispatcher, ResultOfAClosedWindowIsDroppedAndRemainingCountsArePosted)
{
    Open("TS-590", FamilyKenwood);
    {
        CResultWindow gone;
        m_worker.AddPacket(std::make_unique<CRigPacket>(RequestReadFrequency, &gone, "TS-590", &m_radio.connection,
                                                        QString(), 0, 0));
    }
    // Three polls queued behind a slow one: the first result says three wait behind it.
    ASSERT_TRUE(m_radio.sim.Control("delay 100").startsWith("OK"));
    for (int nType : {RequestReadStatusLines, RequestReadFrequency, RequestReadDropdowns, RequestReadMeters})
        m_worker.AddPacket(std::make_unique<CRigPacket>(nType, &m_window, "TS-590", &m_radio.connection, QString(), 0, 0));
    ASSERT_TRUE(m_window.WaitFor(4, 20000));
    ASSERT_EQ(m_window.m_vecReceived.size(), 4u);
    EXPECT_EQ(m_window.m_vecReceived.back().nRemaining, 0u);
    EXPECT_EQ(m_window.m_vecReceived.back().pResult->m_nType, RequestReadMeters);
}

TEST_F(Dispatcher, StopWithRequestsQueuedEndsWithinTheLimit)
{
    Open("TS-2000", FamilyKenwood);
    ASSERT_TRUE(m_radio.sim.Control("silence on").startsWith("OK"));
    for (int nType : {RequestReadStatusLines, RequestReadDropdowns, RequestReadMeters, RequestReadSignalMeter})
        m_worker.AddPacket(std::make_unique<CRigPacket>(nType, &m_window, "TS-2000", &m_radio.connection, QString(), 0, 0));
    QThread::msleep(200);
    QElapsedTimer timer;
    timer.start();
    EXPECT_TRUE(m_worker.Stop());
    EXPECT_LT(timer.elapsed(), CRigWorkerThread::kStopWaitMs);
    EXPECT_EQ(m_worker.QueueLength(), 0);
}

TEST_F(Dispatcher, KenwoodMeterIsNamedByTheMeterNumberOfItsReading)
{
    Open("TS-2000", FamilyKenwood);
    struct MeterCase {
        const char* pszReading;  // meter number and reading, as the radio answers "RM"
        const char* pszName;
        uint32_t nValue;
    };
    const MeterCase aCases[] = {{"20005", "Comp", 5}, {"10012", "SWR", 12}, {"70005", "? 7", 5}, {"00003", "", 3}};
    for (const MeterCase& c : aCases) {
        ASSERT_TRUE(m_radio.sim.Control(QStringLiteral("setting RM %1").arg(c.pszReading)).startsWith("OK"));
        RadioDataResult* pResult = Request(RequestReadMeters);
        ASSERT_NE(pResult, nullptr);
        ASSERT_EQ(pResult->m_astrMeterNames.size(), 1) << c.pszReading;
        EXPECT_EQ(pResult->m_astrMeterNames[0], c.pszName) << c.pszReading;
        EXPECT_EQ(pResult->m_anMeterValues[0], c.nValue) << c.pszReading;
        EXPECT_EQ(pResult->m_anMeterScales[0], 30u) << c.pszReading;
    }
}
