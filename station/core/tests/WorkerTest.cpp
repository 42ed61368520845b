#include "station/core/AppServices.h"
#include "station/core/BackgroundProcessingThread.h"
#include "station/core/RegisteredMessage.h"
#include "station/core/RegisteredMessageList.h"
#include "station/core/ThinThread.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMutex>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

namespace {

// Runs the event loop until the condition holds or 20 s have passed.
template <typename Pred>
bool WaitFor(Pred pred)
{
    QElapsedTimer timer;
    timer.start();
    while (!pred()) {
        if (timer.elapsed() > 20000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

class CRecordingLog : public ILogfile {
public:
    void LogLevel1(const QString& c, const QString& t) override { Add(1, c, t); }
    void LogLevel0(const QString& c, const QString& t) override { Add(0, c, t); }
    void LogLevel2(const QString& c, const QString& t) override { Add(2, c, t); }
    void LogLevel3(const QString& c, const QString& t) override { Add(3, c, t); }
    QStringList Lines()
    {
        QMutexLocker guard(&m_lock);
        return m_aLines;
    }

private:
    void Add(int nLevel, const QString& c, const QString& t)
    {
        QMutexLocker guard(&m_lock);
        m_aLines << QStringLiteral("%1|%2|%3").arg(nLevel).arg(c, t);
    }
    QMutex m_lock;
    QStringList m_aLines;
};

// A job that blocks the worker until released, so packets can be queued behind it.
class CGate {
public:
    void Wait() { m_future.wait(); }
    void Open() { m_promise.set_value(); }

private:
    std::promise<void> m_promise;
    std::shared_future<void> m_future = m_promise.get_future().share();
};

constexpr int kTypeGate = 1001;
constexpr int kTypeRecord = 1002;
constexpr int kTypeThrow = 1003;

class WorkerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppServices::SetLogfile(&m_log);
        AppServices::SetMainWindow(&m_mainWindow);
        AppServices::SetClosing(false);
        AppServices::SetRunning(true);
        m_mainWindow.SetHandler(RegisteredMessage::nMsgQueueSize, [this](const CRegisteredMessageEvent& e) {
            m_aQueueSizes << static_cast<int>(e.m_lParam);
            return 0;
        });
        m_mainWindow.SetHandler(RegisteredMessage::nMsgAddLogfile, [this](const CRegisteredMessageEvent& e) {
            m_aPostedLog << e.m_varPayload.toStringList().join('|');
            return 0;
        });
        CBackgroundProcessingThread::SetJobHandler(kTypeGate, [](const CBkgPacket& p) {
            reinterpret_cast<CGate*>(p.m_pData1)->Wait();
        });
        CBackgroundProcessingThread::SetJobHandler(kTypeRecord, [this](const CBkgPacket& p) {
            QMutexLocker guard(&m_lockRun);
            m_aRun << p.m_strText1;
        });
        CBackgroundProcessingThread::SetJobHandler(kTypeThrow, [](const CBkgPacket&) {
            throw std::runtime_error("job failed");
        });
        AppServices::SetRigCommandSender([this](const QString& strCommand) -> std::optional<QString> {
            QMutexLocker guard(&m_lockRun);
            m_aRun << strCommand;
            return QStringLiteral("OK");
        });
        m_worker.m_strName = "General";
    }

    void TearDown() override
    {
        m_worker.Stop();
        AppServices::SetRigCommandSender({});
        AppServices::SetMainWindow(nullptr);
        AppServices::SetLogfile(nullptr);
        AppServices::SetClosing(false);
        AppServices::SetRunning(false);
    }

    QStringList Run()
    {
        QMutexLocker guard(&m_lockRun);
        return m_aRun;
    }

    CRecordingLog m_log;
    CRegisteredMessageReceiver m_mainWindow;
    QList<int> m_aQueueSizes;
    QStringList m_aPostedLog;
    QMutex m_lockRun;
    QStringList m_aRun;
    CBackgroundProcessingThread m_worker;
};

}  // namespace

TEST_F(WorkerTest, PacketsRunInQueueOrderAndQueueLengthIsReported)
{
    CGate gate;
    ASSERT_NE(m_worker.StartThread(), 0u);
    m_worker.QueuePacket(kTypeGate, nullptr, reinterpret_cast<uintptr_t>(&gate));
    ASSERT_TRUE(WaitFor([&] { return m_worker.GetQueueCount() == 0; }));  // the gate job runs
    for (int i = 0; i < 5; ++i)
        m_worker.QueuePacket(kTypeRecord, nullptr, 0, 0, 0, 0, QString::number(i));
    m_worker.QueuePacket(4242, nullptr);  // a type without a job: dropped without effect
    EXPECT_EQ(m_worker.GetQueueCount(), 6);
    gate.Open();
    ASSERT_TRUE(WaitFor([&] { return Run().size() == 5 && m_worker.GetQueueCount() == 0; }));
    EXPECT_EQ(Run(), (QStringList{"0", "1", "2", "3", "4"}));
    // Every change is reported: the gate's queueing (1) and its removal (0), then 1..6 queued
    // behind the running gate, then the six removals down to 0.
    ASSERT_TRUE(WaitFor([&] { return !m_aQueueSizes.isEmpty() && m_aQueueSizes.last() == 0 && m_aQueueSizes.size() >= 14; }));
    EXPECT_EQ(m_aQueueSizes.size(), 14);
    EXPECT_EQ(m_aQueueSizes.count(0), 2);
    EXPECT_EQ(*std::max_element(m_aQueueSizes.begin(), m_aQueueSizes.end()), 6);
}

TEST_F(WorkerTest, PacketsFromSeveralThreadsKeepEachThreadsOrder)
{
    ASSERT_NE(m_worker.StartThread(), 0u);
    std::vector<std::thread> aThreads;
    for (int t = 0; t < 4; ++t) {
        aThreads.emplace_back([this, t] {
            for (int i = 0; i < 200; ++i)
                m_worker.QueuePacket(kTypeRecord, nullptr, 0, 0, 0, 0, QStringLiteral("%1:%2").arg(t).arg(i));
        });
    }
    for (auto& thread : aThreads)
        thread.join();
    ASSERT_TRUE(WaitFor([&] { return Run().size() == 800; }));
    int aNext[4] = {0, 0, 0, 0};
    for (const QString& s : Run()) {
        const int t = s.section(':', 0, 0).toInt();
        EXPECT_EQ(s.section(':', 1).toInt(), aNext[t]++);
    }
}

TEST_F(WorkerTest, NewerRigCommandSupersedesExactlyTheNamedOlderOnes)
{
    struct Case {
        QStringList aQueued;
        QStringList aExpected;
    } const aCases[] = {
        {{"[1] set frequency-hz 7000000", "[1] set frequency-hz 7010000"}, {"[1] set frequency-hz 7010000"}},
        {{"[1] set frequency-hz 7000000", "[2] set frequency-hz 7010000"},
         {"[1] set frequency-hz 7000000", "[2] set frequency-hz 7010000"}},
        {{"[1] set frequencies-hz 7000000 0", "[1] set frequencies-hz 7010000 0"}, {"[1] set frequencies-hz 7010000 0"}},
        {{"set frequency-hz 7000000", "set frequency-hz 7010000"}, {"set frequency-hz 7000000", "set frequency-hz 7010000"}},
        {{"set frequency-hz 7000000", "set frequency-hz 7000000"}, {"set frequency-hz 7000000"}},
        {{"[1] set mode USB", "[1] set frequency-hz 7000000", "[1] set mode USB"},
         {"[1] set frequency-hz 7000000", "[1] set mode USB"}},
        {{"[1] set mode USB", "[1] set mode LSB"}, {"[1] set mode USB", "[1] set mode LSB"}},
        {{"[1] set frequency-hz 7000000", "[1] set frequencies-hz 7010000 0"},
         {"[1] set frequency-hz 7000000", "[1] set frequencies-hz 7010000 0"}},
    };
    ASSERT_NE(m_worker.StartThread(), 0u);
    for (const Case& c : aCases) {
        {
            QMutexLocker guard(&m_lockRun);
            m_aRun.clear();
        }
        CGate gate;
        m_worker.QueuePacket(kTypeGate, nullptr, reinterpret_cast<uintptr_t>(&gate));
        for (const QString& s : c.aQueued)
            m_worker.QueueRigCommand(nullptr, s);
        gate.Open();
        ASSERT_TRUE(WaitFor([&] { return m_worker.GetQueueCount() == 0; }));
        m_worker.QueuePacket(kTypeRecord, nullptr, 0, 0, 0, 0, "end");
        ASSERT_TRUE(WaitFor([&] { return Run().contains("end"); }));
        QStringList aRun = Run();
        aRun.removeAll("end");
        EXPECT_EQ(aRun, c.aExpected) << c.aQueued.join(" / ").toStdString();
    }
}

TEST_F(WorkerTest, RigCommandReplyIsPostedToTheQueueingWindow)
{
    CRegisteredMessageReceiver pane;
    QStringList aReceived;
    pane.SetHandler(RegisteredMessage::nMsgZLVMessage, [&](const CRegisteredMessageEvent& e) {
        aReceived = e.m_varPayload.toStringList();
        return 0;
    });
    AppServices::SetFullDiagnostics(true);
    ASSERT_NE(m_worker.StartThread(), 0u);
    m_worker.QueueRigCommand(&pane, "[1]\tget frequency");
    ASSERT_TRUE(WaitFor([&] { return !aReceived.isEmpty(); }));
    AppServices::SetFullDiagnostics(false);
    EXPECT_EQ(aReceived, (QStringList{"[1]\tget frequency", "OK"}));
    EXPECT_TRUE(m_log.Lines().contains("1|ZLV Interface|Message >> [1] get frequency"));
    EXPECT_TRUE(m_log.Lines().contains("1|ZLV Interface|Message << OK"));
}

TEST_F(WorkerTest, NothingIsQueuedOrPostedWhileTheProgramCloses)
{
    CGate gate;
    ASSERT_NE(m_worker.StartThread(), 0u);
    m_worker.QueuePacket(kTypeGate, nullptr, reinterpret_cast<uintptr_t>(&gate));
    ASSERT_TRUE(WaitFor([&] { return m_worker.GetQueueCount() == 0; }));
    m_worker.QueueRigCommand(nullptr, "[1] set frequency-hz 1");
    AppServices::SetClosing(true);
    m_worker.QueuePacket(kTypeRecord, nullptr, 0, 0, 0, 0, "refused");
    m_worker.QueueBackup(nullptr, "refused");
    m_worker.PostLogMessage("General", "refused");
    // The newer command is refused, but the older one it supersedes stays cancelled.
    m_worker.QueueRigCommand(nullptr, "[1] set frequency-hz 2");
    EXPECT_EQ(m_worker.GetQueueCount(), 1);
    gate.Open();
    ASSERT_TRUE(WaitFor([&] { return m_worker.GetQueueCount() == 0; }));
    EXPECT_TRUE(m_worker.Stop());
    QCoreApplication::processEvents();
    EXPECT_TRUE(Run().isEmpty());
    EXPECT_TRUE(m_aPostedLog.isEmpty());
}

TEST_F(WorkerTest, PostLogMessageReachesTheMainWindow)
{
    m_worker.PostLogMessage("General", QStringLiteral("Uploaded %1 QSOs").arg(3));
    ASSERT_TRUE(WaitFor([&] { return !m_aPostedLog.isEmpty(); }));
    EXPECT_EQ(m_aPostedLog, QStringList{"General|Uploaded 3 QSOs"});
}

TEST_F(WorkerTest, StopPurgesTheQueueWithoutRunningIt)
{
    CGate gate;
    ASSERT_NE(m_worker.StartThread(), 0u);
    m_worker.QueuePacket(kTypeGate, nullptr, reinterpret_cast<uintptr_t>(&gate));
    ASSERT_TRUE(WaitFor([&] { return m_worker.GetQueueCount() == 0; }));  // the gate job runs
    for (int i = 0; i < 3; ++i)
        m_worker.QueuePacket(kTypeRecord, nullptr, 0, 0, 0, 0, QString::number(i));
    auto stopped = std::async(std::launch::async, [&] { return m_worker.Stop(); });
    // Stop discards the queue at once, before the running job ends.
    ASSERT_TRUE(WaitFor([&] { return m_worker.GetQueueCount() == 0; }));
    gate.Open();
    EXPECT_TRUE(stopped.get());
    EXPECT_TRUE(Run().isEmpty());
    EXPECT_FALSE(m_worker.IsRunning());
    ASSERT_TRUE(WaitFor([&] { return m_aQueueSizes.size() >= 2 && m_aQueueSizes.last() == 0; }));
}

// A job that does not return holds its worker; Stop gives up after 5000 ms and reports
// that the thread did not end, so a closing program is never held longer than that.
TEST_F(WorkerTest, StopGivesUpOnAJobThatDoesNotReturnAfterFiveSeconds)
{
    CGate gate;
    ASSERT_NE(m_worker.StartThread(), 0u);
    m_worker.QueuePacket(kTypeGate, nullptr, reinterpret_cast<uintptr_t>(&gate));
    ASSERT_TRUE(WaitFor([&] { return m_worker.GetQueueCount() == 0; }));  // the job runs
    QElapsedTimer timer;
    timer.start();
    auto stopped = std::async(std::launch::async, [&] { return m_worker.Stop(); });
    const bool bReturned = stopped.wait_for(std::chrono::milliseconds(8000)) == std::future_status::ready;
    const qint64 nElapsed = timer.elapsed();
    gate.Open();  // the job ends now, so the worker can be cleaned up whatever happened
    EXPECT_TRUE(bReturned) << "Stop still waited after 8 s";
    EXPECT_FALSE(stopped.get()) << "the thread cannot have ended while its job ran";
    if (bReturned) {
        EXPECT_GE(nElapsed, 4900);
        EXPECT_LE(nElapsed, 6500);
    }
    ASSERT_TRUE(WaitFor([&] { return !m_worker.IsRunning(); }));
}

TEST_F(WorkerTest, StopAfterAJobThrewReturnsAtOnceAndPurges)
{
    ASSERT_NE(m_worker.StartThread(), 0u);
    CGate gate;
    m_worker.QueuePacket(kTypeGate, nullptr, reinterpret_cast<uintptr_t>(&gate));
    m_worker.QueuePacket(kTypeThrow, nullptr);
    m_worker.QueuePacket(kTypeRecord, nullptr, 0, 0, 0, 0, "never");
    gate.Open();
    ASSERT_TRUE(WaitFor([&] { return !m_worker.IsRunning(); }));
    EXPECT_EQ(m_worker.GetQueueCount(), 1);
    QElapsedTimer timer;
    timer.start();
    EXPECT_TRUE(m_worker.Stop());
    EXPECT_LT(timer.elapsed(), 2500);
    EXPECT_EQ(m_worker.GetQueueCount(), 0);
    EXPECT_TRUE(Run().isEmpty());
    bool bLogged = false;
    for (const QString& s : m_log.Lines())
        bLogged |= s.contains("General: Thread ended by an exception: job failed");
    EXPECT_TRUE(bLogged);
    // The worker can be started again and runs new packets.
    ASSERT_NE(m_worker.StartThread(), 0u);
    m_worker.QueuePacket(kTypeRecord, nullptr, 0, 0, 0, 0, "again");
    ASSERT_TRUE(WaitFor([&] { return Run() == QStringList{"again"}; }));
}

namespace {
class CCountingThread : public CThinThread {
public:
    ~CCountingThread() override
    {
        SignalStop();
        if (GetThreadHandle() != 0)
            WaitStopped(5000);
    }
    std::atomic<int> m_nStarts{0}, m_nProcess{0}, m_nExits{0};

protected:
    void OnStart() override { ++m_nStarts; }
    void Process() override { ++m_nProcess; }
    void OnExit() override { ++m_nExits; }
};
}  // namespace

TEST(ThinThread, LifecycleAndWaitTimes)
{
    CCountingThread idle;
    EXPECT_TRUE(idle.WaitStopped(0));  // never started: already stopped

    // Infinite wait: Process only runs when woken.
    idle.SignalStop();  // before Start: no lasting effect
    ASSERT_NE(idle.Start("Idle", 0, CThinThread::INFINITE), 0u);
    EXPECT_FALSE(idle.WaitStopped(200));
    EXPECT_EQ(idle.m_nProcess, 0);
    idle.SignalWake();
    ASSERT_TRUE(WaitFor([&] { return idle.m_nProcess == 1; }));
    idle.SignalStop();
    EXPECT_TRUE(idle.WaitStopped(5000));
    EXPECT_EQ(idle.m_nStarts, 1);
    EXPECT_EQ(idle.m_nExits, 1);
    EXPECT_FALSE(idle.IsRunning());

    // A finite wait time runs Process once per time-out without any signal.
    CCountingThread ticking;
    ASSERT_NE(ticking.Start("Ticking", 0, 5), 0u);
    ASSERT_TRUE(WaitFor([&] { return ticking.m_nProcess >= 3; }));
    ticking.SignalStop();
    EXPECT_TRUE(ticking.WaitStopped(5000));
    EXPECT_EQ(ticking.m_nExits, 1);
}

TEST(ThinThread, CreationFailureGivesZeroAfterTenLoggedAttempts)
{
    CRecordingLog log;
    AppServices::SetLogfile(&log);
    CCountingThread thread;
    // No system can give a thread a stack of 2^60 bytes.
    EXPECT_EQ(thread.Start("Huge", size_t(1) << 60, CThinThread::INFINITE), 0u);
    AppServices::SetLogfile(nullptr);
    const QStringList aLines = log.Lines();
    EXPECT_EQ(aLines.filter("0|Thread|Huge: Creating thread").size(), 10);
    EXPECT_EQ(aLines.filter(QRegularExpression("^0\\|Thread\\|Huge: Error, loop 9, errno = \\d+$")).size(), 1);
    EXPECT_EQ(aLines.filter("Huge: Error, loop ").size(), 20);
    EXPECT_EQ(thread.m_nStarts, 0);
    EXPECT_FALSE(thread.WaitStopped(50));  // the running flag stays set and nothing ever stops
}
