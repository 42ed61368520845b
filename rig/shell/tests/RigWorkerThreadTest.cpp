// The packet workers: posting rules, stopping, speech; the radio voice; the demonstration
// radios answering every request kind without a port.
#include "rig/cat/RadioModelTable.h"
#include "rig/shell/RadioVoice.h"
#include "rig/shell/tests/RequestWorkerSupport.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>
#include <mutex>

namespace {

std::unique_ptr<CRigPacket> Packet(int nType, CConnection* pConnection = nullptr, int nValue1 = 0,
                                   const QString& strText = {})
{
    return std::make_unique<CRigPacket>(nType, nullptr, strText, pConnection, QString(), nValue1, 0);
}

// A speech engine that notes what it was asked to say and takes a while to say it.
struct SpokenLog {
    std::mutex lock;
    QStringList lstSpoken;
    int nEngines = 0;
};

class CRecordingSpeech : public CSpeechEngine {
public:
    CRecordingSpeech(SpokenLog& log, int nMs) : m_log(log), m_nMs(nMs) {}
    void Speak(const QString& strText) override
    {
        QThread::msleep(static_cast<unsigned long>(m_nMs));
        std::lock_guard guard(m_log.lock);
        m_log.lstSpoken.append(strText);
    }

private:
    SpokenLog& m_log;
    int m_nMs;
};

SpeechEngineFactory RecordingFactory(SpokenLog& log, int nMs)
{
    return [&log, nMs]() -> std::unique_ptr<CSpeechEngine> {
        std::lock_guard guard(log.lock);
        ++log.nEngines;
        return std::make_unique<CRecordingSpeech>(log, nMs);
    };
}

QStringList Spoken(SpokenLog& log)
{
    std::lock_guard guard(log.lock);
    return log.lstSpoken;
}

bool WaitForSpoken(SpokenLog& log, qsizetype nCount)
{
    QDeadlineTimer deadline(5000);
    while (Spoken(log).size() < nCount && !deadline.hasExpired())
        QThread::msleep(10);
    return Spoken(log).size() >= nCount;
}

}  // namespace

TEST(RigWorkerPosting, PollsReplaceOlderOnesAndUserActionsGoFirst)
{
    // Not started: the queue shows the rules' result.
    CRigWorkerThread worker("CommsThread");
    CConnection connection;
    // Posting sequences and the queue they leave, head first.
    struct PostingCase {
        QList<int> lstPosted;
        QList<int> lstQueued;
    };
    const PostingCase aCases[] = {
        {{1000, 1003, 1005, 1003, 1003}, {1000, 1005, 1003}},
        {{1000, 1002, 1004, 1007, 1002, 1004, 1007}, {1000, 1002, 1004, 1007}},
        {{1000, 1011, 1011}, {1011, 1000}},
        {{1000, 1011, 1011, 1013, 1011}, {1011, 1013, 1011, 1000}},
        {{1000, 1013, 1013}, {1013, 1000}},
        {{1000, 1003, 1004, 1005, 1007, 1010}, {1010, 1000, 1003, 1004, 1005, 1007}},
        {{1000, 1003, 1016, 1014, 1017}, {1017, 1014, 1016, 1000, 1003}},
        {{1000, 1003, 1018, 12, 1001, 1001}, {1000, 1003, 1018, 12, 1001, 1001}},
    };
    for (const PostingCase& c : aCases) {
        CRigWorkerThread queue("CommsThread");
        for (int nType : c.lstPosted)
            queue.AddPacket(Packet(nType, &connection));
        EXPECT_EQ(queue.QueuedTypes(), c.lstQueued) << c.lstPosted.size();
        EXPECT_EQ(queue.QueueLength(), c.lstQueued.size());
    }

    // Sliders coalesce per slider index.
    worker.AddPacket(Packet(1015, &connection, 4));
    worker.AddPacket(Packet(1015, &connection, 7));
    EXPECT_EQ(worker.QueueLength(), 2);
    worker.AddPacket(Packet(1015, &connection, 4));
    EXPECT_EQ(worker.QueuedTypes(), (QList<int>{1015, 1015}));

    // A null packet is ignored; speech drops everything waiting.
    worker.AddPacket(nullptr);
    EXPECT_EQ(worker.QueueLength(), 2);
    worker.AddPacket(Packet(RequestSpeak, nullptr, 0, "hello"));
    EXPECT_EQ(worker.QueuedTypes(), (QList<int>{RequestSpeak}));
}

TEST(RigWorkerPosting, SetRequestsRaiseTheRadiosSetPendingFlag)
{
    const int aSets[] = {1010, 1011, 1013, 1014, 1015, 1016, 1017, 1019, 1020};
    const int aReads[] = {1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1018, 12};
    for (int nType : aSets) {
        CRigWorkerThread worker("CommsThread");
        CConnection connection;
        worker.AddPacket(Packet(nType, &connection));
        EXPECT_TRUE(connection.m_bSetPending) << nType;
    }
    for (int nType : aReads) {
        CRigWorkerThread worker("CommsThread");
        CConnection connection;
        worker.AddPacket(Packet(nType, &connection));
        EXPECT_FALSE(connection.m_bSetPending) << nType;
    }
}

// A closing radio window takes its own waiting requests out of the shared queue; the
// requests of the other radio windows keep their places.
TEST(RigWorkerPosting, DiscardTakesOnlyTheClosingWindowsRequests)
{
    CRigWorkerThread worker("CommsThread");
    QObject windowA;
    QObject windowB;
    CConnection connectionA;
    CConnection connectionB;
    const auto Post = [&](int nType, QObject& window, CConnection& connection) {
        worker.AddPacket(std::make_unique<CRigPacket>(nType, &window, QString(), &connection, QString(), 0, 0));
    };
    Post(1000, windowA, connectionA);
    Post(1000, windowB, connectionB);  // replaces A's frequency read: the rules know no windows
    Post(1003, windowA, connectionA);
    Post(1001, windowB, connectionB);
    Post(1001, windowA, connectionA);
    Post(1005, windowB, connectionB);
    EXPECT_EQ(worker.QueuedTypes(), (QList<int>{1000, 1003, 1001, 1001, 1005}));

    EXPECT_EQ(worker.DiscardWaiting(&windowA), 2);
    EXPECT_EQ(worker.QueuedTypes(), (QList<int>{1000, 1001, 1005}));
    EXPECT_EQ(worker.QueueLength(), 3);
    EXPECT_EQ(worker.DiscardWaiting(&windowA), 0);
    EXPECT_EQ(worker.DiscardWaiting(nullptr), 0);
    EXPECT_EQ(worker.QueueLength(), 3);
    EXPECT_EQ(worker.DiscardWaiting(&windowB), 3);
    EXPECT_EQ(worker.QueueLength(), 0);
}

TEST(RigWorkerSpeech, NewAnnouncementDropsTheWaitingOneAndStopWaitsForTheSpokenOne)
{
    SpokenLog log;
    CRigWorkerThread voice("VoiceThread");
    voice.SetSpeechEngineFactory(RecordingFactory(log, 300));
    ASSERT_TRUE(voice.StartWorker());
    voice.AddPacket(Packet(RequestSpeak, nullptr, 0, "first"));
    QThread::msleep(50);  // "first" is being spoken
    voice.AddPacket(Packet(RequestSpeak, nullptr, 0, "second"));
    voice.AddPacket(Packet(RequestSpeak, nullptr, 0, "third"));
    ASSERT_TRUE(WaitForSpoken(log, 2));
    QThread::msleep(100);
    EXPECT_EQ(Spoken(log), (QStringList{"first", "third"}));
    EXPECT_EQ(log.nEngines, 1);

    // Stopping while an announcement is spoken waits for its end.
    voice.AddPacket(Packet(RequestSpeak, nullptr, 0, "last words"));
    QThread::msleep(50);
    QElapsedTimer timer;
    timer.start();
    EXPECT_TRUE(voice.Stop());
    EXPECT_GE(timer.elapsed(), 150);
    EXPECT_LT(timer.elapsed(), CRigWorkerThread::kStopWaitMs);
    EXPECT_EQ(Spoken(log).back(), "last words");

    // An idle worker stops at once.
    CRigWorkerThread idle("WebThread");
    ASSERT_TRUE(idle.StartWorker());
    timer.restart();
    EXPECT_TRUE(idle.Stop());
    EXPECT_LT(timer.elapsed(), 500);
}

TEST(RigWorkerSpeech, WebPagesGoToTheUpdater)
{
    CRigWorkerThread web("WebThread");
    std::mutex lock;
    QStringList lstPages;
    web.SetWebPageHandler([&](const QString& strPage) {
        std::lock_guard guard(lock);
        lstPages.append(strPage);
    });
    ASSERT_TRUE(web.StartWorker());
    web.AddPacket(Packet(RequestWebPage, nullptr, 0, "<html>14.074</html>"));
    QDeadlineTimer deadline(3000);
    while (!deadline.hasExpired()) {
        std::lock_guard guard(lock);
        if (!lstPages.isEmpty())
            break;
    }
    std::lock_guard guard(lock);
    EXPECT_EQ(lstPages, QStringList{"<html>14.074</html>"});
}

TEST(RadioVoice, SpokenFrequencies)
{
    const std::pair<uint32_t, const char*> aCases[] = {
        {0, "No frequency"},
        {14074000, "14 point 0 7 4  megahertz"},
        {14000000, "14 megahertz"},
        {1000000, "1 megahertz"},
        {7100500, "7 point 1 0 0 5  megahertz"},
        {3500000, "3 point 5  megahertz"},
        {475000, "475 kilohertz"},
        {475500, "475 point 5  kilohertz"},
        {7000, "7 kilohertz"},
        {7500, "7 point 5  kilohertz"},
        {500, "0 point 5  kilohertz"},
        {50, "0 point 0 5  kilohertz"},
    };
    for (const auto& [nHz, pszWords] : aCases)
        EXPECT_EQ(SpokenFrequency(nHz), pszWords) << nHz;
}

TEST(RadioVoice, RepeatsAreDroppedAndSpeechOffRemembersTheText)
{
    SpokenLog log;
    CRigWorkerThread voice("VoiceThread");
    voice.SetSpeechEngineFactory(RecordingFactory(log, 0));
    ASSERT_TRUE(voice.StartWorker());
    bool bEnabled = true;
    CRadioVoice radioVoice(voice, [&bEnabled] { return bEnabled; });

    const QStringList lstSaid = {"A", "A", "B", "A"};
    for (const QString& str : lstSaid) {
        radioVoice.Speak(str);
        ASSERT_TRUE(WaitForSpoken(log, 1));  // one at a time, so none is dropped as stale
        QThread::msleep(20);
    }
    EXPECT_EQ(Spoken(log), (QStringList{"A", "B", "A"}));

    bEnabled = false;
    radioVoice.SpeakFrequencyAndMode(14074000, 3);
    bEnabled = true;
    radioVoice.SpeakFrequencyAndMode(14074000, 3);  // remembered while off: not spoken
    radioVoice.SpeakFrequencyAndMode(7074000, 3);
    ASSERT_TRUE(WaitForSpoken(log, 4));
    QThread::msleep(50);
    const QStringList lstSpoken = Spoken(log);
    ASSERT_EQ(lstSpoken.size(), 4);
    EXPECT_TRUE(lstSpoken.back().startsWith("7 point 0 7 4  megahertz, ")) << qPrintable(lstSpoken.back());
}

TEST(DemoRadios, EveryRequestKindIsAnsweredWithoutAPort)
{
    const char* const apszDemos[] = {"TS-590: Demo", "TS-2000: Demo", "IC-9700: Demo", "K2: Demo", "FT-950: Demo"};
    CRigWorkerThread worker("CommsThread");
    ASSERT_TRUE(worker.StartWorker());
    for (const char* pszDemo : apszDemos) {
        CConnection connection;
        uint8_t nId = 0;
        QString strServer, strMessage;
        ASSERT_TRUE(connection.Connect(nullptr, FamilyDemo, GetBaseModelName(pszDemo), "None", "0", "", false, false,
                                       false, false, nId, strServer, strMessage))
            << pszDemo << " " << qPrintable(strMessage);
        CResultWindow window;
        for (int nType = RequestReadFrequency; nType <= RequestRunRawCommands; ++nType) {
            if (nType == 1012)
                continue;
            RadioDataResult* pResult = window.Request(worker, connection, nType, {}, 0, 0, 5000);
            ASSERT_NE(pResult, nullptr) << pszDemo << " " << nType;
            EXPECT_EQ(pResult->m_nType, nType == RequestSetDropdown ? RequestReadDropdowns : nType);
            if (nType == RequestReadFrequency) {
                EXPECT_NE(pResult->m_nFrequency, 0u) << pszDemo;
            }
            if (nType == RequestReadDropdowns) {
                EXPECT_FALSE(pResult->m_astrDropdownNames.isEmpty()) << pszDemo;
            }
        }
    }
}
