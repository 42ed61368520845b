// Two threads on one radio: the communications worker polling and the user-interface thread
// making settings. The connection's lock pair must keep every request and its answer
// together on the wire.
#include "rig/cat/KenwoodOnOffButton.h"
#include "rig/cat/RadioCaps.h"
#include "rig/cat/tests/CatTestSupport.h"
#include "rig/cat/tests/RadioSimProcess.h"
#include "protocol/CivFrame.h"
#include "protocol/TextCatFrame.h"
#include "testsupport/SimulatorFixture.h"

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>

namespace {

bool Connect(CConnection& connection, int nFamily, const char* pszModel, const QString& strPort, const char* pszAddress)
{
    uint8_t nId = 0;
    QString strServer, strMessage;
    return connection.Connect(nullptr, nFamily, pszModel, strPort, "38400", pszAddress, false, false, false, true, nId,
                              strServer, strMessage);
}

// Runs fnWorker(i) for nRounds rounds on a second thread, the communications worker,
// while this thread runs fnMain(i) for as many; returns how many worker rounds failed.
int RunBesideWorker(int nRounds, const std::function<bool(int)>& fnWorker, const std::function<void(int)>& fnMain)
{
    std::atomic<int> nWorkerErrors{0};
    std::thread worker([&] {
        for (int i = 0; i < nRounds; ++i)
            if (!fnWorker(i))
                ++nWorkerErrors;
    });
    for (int i = 0; i < nRounds; ++i)
        fnMain(i);
    worker.join();
    return nWorkerErrors.load();
}

// Two threads that wait on each other's locks never finish: after the time the test
// binary ends with a failure instead of hanging the run. The watch polls a flag rather
// than waiting on a condition with a time-out, which ThreadSanitizer's runtime of this
// compiler cannot follow (its timed wait is not intercepted).
class CDeadlockWatch {
public:
    explicit CDeadlockWatch(int nSeconds)
        : m_thread([this, nSeconds] {
              const auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(nSeconds);
              while (!m_bDone.load()) {
                  if (std::chrono::steady_clock::now() >= tEnd) {
                      std::fprintf(stderr, "Deadlock: the threads did not finish within %d s\n", nSeconds);
                      std::_Exit(1);
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(20));
              }
          })
    {
    }
    ~CDeadlockWatch()
    {
        m_bDone.store(true);
        m_thread.join();
    }

private:
    std::atomic<bool> m_bDone{false};
    std::thread m_thread;
};

}  // namespace

TEST(ExchangeLock, IcomRequestsAndAnswersNeverInterleave)
{
    ZLV_REQUIRE_RADIO_SIMULATOR();
    CRadioSimProcess sim;
    QString strError;
    ASSERT_TRUE(sim.Start("IC-7300", {"--echo"}, strError)) << qPrintable(strError);
    CConnection connection;
    ASSERT_TRUE(Connect(connection, FamilyIcom, "IC-7300", sim.PortPath(), "94"));

    constexpr int kRounds = 60;
    int nModeErrors = 0;
    const uint8_t anModes[] = {0x00, 0x01, 0x03, 0x02};
    const int nFrequencyErrors = RunBesideWorker(
        kRounds,
        [&](int i) {
            // The worker sets and reads the frequency; nobody else changes it.
            const uint32_t nHz = 7000000 + static_cast<uint32_t>(i) * 1000;
            uint32_t nRead = 0;
            return connection.SetFrequency(0, nHz) && connection.ReadFrequency(0, nRead) && nRead == nHz;
        },
        [&](int i) {
            // The user-interface thread sets and reads the mode.
            const uint8_t nMode = anModes[i % 4];
            if (!connection.SetMode(nMode) || connection.ReadMode() != nMode)
                ++nModeErrors;
        });
    EXPECT_EQ(nFrequencyErrors, 0);
    EXPECT_EQ(nModeErrors, 0);

    // On the wire every request of the controller is answered before the next one starts.
    CCivFrameAssembler rx;
    CCivFrameAssembler tx;
    int nOpenRequests = 0;
    int nRequests = 0;
    int nViolations = 0;
    for (const auto& block : sim.LogBlocks()) {
        if (block.first == "RX") {
            const qsizetype nFrames = rx.Push(block.second).size();
            for (qsizetype i = 0; i < nFrames; ++i) {
                ++nRequests;
                if (++nOpenRequests > 1)
                    ++nViolations;
            }
        } else {
            for (const QByteArray& abyFrame : tx.Push(block.second)) {
                if (!civ::IsFrom(abyFrame, 0xE0))  // the answer, not the echo
                    nOpenRequests = 0;
            }
        }
    }
    EXPECT_GT(nRequests, 4 * kRounds);
    EXPECT_EQ(nViolations, 0);
}

TEST(ExchangeLock, TextQueriesAndSettingsKeepTheirValues)
{
    ZLV_REQUIRE_RADIO_SIMULATOR();
    CRadioSimProcess sim;
    QString strError;
    ASSERT_TRUE(sim.Start("TS-2000", {}, strError)) << qPrintable(strError);
    CConnection connection;
    ASSERT_TRUE(Connect(connection, FamilyKenwood, "TS-2000", sim.PortPath(), ""));

    constexpr int kRounds = 60;
    int nModeErrors = 0;
    const int nFrequencyErrors = RunBesideWorker(
        kRounds,
        [&](int i) {
            const uint32_t nHz = 14000000 + static_cast<uint32_t>(i) * 100;
            uint32_t nRead = 0;
            return connection.SetFrequency(0, nHz) && connection.ReadFrequency(0, nRead) && nRead == nHz;
        },
        [&](int i) {
            const uint8_t nMode = static_cast<uint8_t>(1 + i % 5);
            if (!connection.SetMode(nMode) || connection.ReadMode() != nMode)
                ++nModeErrors;
        });
    EXPECT_EQ(nFrequencyErrors, 0);
    EXPECT_EQ(nModeErrors, 0);

    // Every message arrived whole: the received stream splits into known commands only.
    CTextCatSplitter splitter;
    const QList<QByteArray> lstMessages = splitter.Push(sim.Received());
    EXPECT_EQ(splitter.PendingBytes(), 0);
    for (const QByteArray& abyMessage : lstMessages) {
        const QByteArray abyCode = abyMessage.left(2);
        EXPECT_TRUE(abyCode == "FA" || abyCode == "MD" || abyCode == "AI" || abyCode == "PS")
            << abyMessage.constData();
    }
}

// An FT-817 answers every command with bytes of its own and no framing: a mode set that
// slips between another thread's frequency request and its 5-byte reply takes bytes of
// that reply (or leaves its own acknowledgement in it). Each set keeps the lock pair.
TEST(ExchangeLock, Ft817ModeSetsNeverTakeAFrequencyReply)
{
    ZLV_REQUIRE_RADIO_SIMULATOR();
    CRadioSimProcess sim;
    QString strError;
    ASSERT_TRUE(sim.Start("FT-817", {}, strError)) << qPrintable(strError);
    CConnection connection;
    ASSERT_TRUE(Connect(connection, FamilyYaesu, "FT-817", sim.PortPath(), ""));

    // Both threads run their whole share (the locks need not be fair).
    constexpr int kRounds = 80;
    CDeadlockWatch watch(20);
    int nModeErrors = 0;
    const int nFrequencyErrors = RunBesideWorker(
        kRounds,
        [&](int) {
            // The worker polls the frequency; nobody changes it.
            uint32_t nHz = 0;
            connection.ClearYaesuReplyCache();
            return connection.ReadFrequency(0, nHz) && nHz == 14250000u;
        },
        [&](int i) {
            if (!connection.SetMode(i % 2 == 0 ? 0x00 : 0x01))
                ++nModeErrors;
        });
    EXPECT_EQ(nFrequencyErrors, 0);
    EXPECT_EQ(nModeErrors, 0);
    EXPECT_EQ(sim.Status("modeA"), "01");
}

// The panel's button and scope code calls the text layer straight from the user-interface
// thread while the worker polls: each of its requests keeps the lock pair, so neither side
// ever reads the other's answer.
TEST(ExchangeLock, KenwoodButtonAndScopeCallsBesideThePoll)
{
    ZLV_REQUIRE_RADIO_SIMULATOR();
    CRadioSimProcess sim;
    QString strError;
    ASSERT_TRUE(sim.Start("TS-890", {}, strError)) << qPrintable(strError);
    CConnection connection;
    ASSERT_TRUE(Connect(connection, FamilyKenwood, "TS-890", sim.PortPath(), ""));
    const std::shared_ptr<const CKenwoodOnOffButton> pLock = FindKenwoodOnOffButton("TS-890", "Lock");
    ASSERT_TRUE(pLock);
    const auto* pCaps = dynamic_cast<const CRadioCapsKenwood*>(FindRadioCaps("TS-890", true));
    ASSERT_TRUE(pCaps);
    ASSERT_TRUE(pLock->Press(connection, true));

    // Both threads run their whole share (the locks need not be fair).
    constexpr int kRounds = 150;
    CDeadlockWatch watch(20);
    int nButtonErrors = 0;
    int nScopeErrors = 0;
    const int nPollErrors = RunBesideWorker(
        kRounds,
        [&](int) {
            uint32_t nHz = 0;
            return connection.ReadFrequency(0, nHz) && nHz == 14250000u;
        },
        [&](int i) {
            if (pLock->ReadState(connection, "TS-890") != 1)
                ++nButtonErrors;
            pCaps->SetAttenuator(1 + i % 3, connection);
            if (pCaps->GetAttenuator(connection) != 1 + i % 3)
                ++nScopeErrors;
        });
    EXPECT_EQ(nPollErrors, 0);
    EXPECT_EQ(nButtonErrors, 0);
    EXPECT_EQ(nScopeErrors, 0);
}
