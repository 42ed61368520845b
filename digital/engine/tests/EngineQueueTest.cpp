// The engine worker's queue: posting order, batches, cancelling, purging, stopping.
#include <gtest/gtest.h>

#include <thread>

#include "EngineTestSupport.h"
#include "digital/modems/testkit/ModemLoopback.h"

using namespace glyphcast;
using namespace enginetest;

namespace {

class CBatchWindow : public CRegisteredMessageReceiver {
public:
    CBatchWindow()
    {
        SetHandler(EngineMsg::BatchOn(), [this](const CRegisteredMessageEvent& e) {
            m_seen.push_back(static_cast<int>(e.m_lParam));
            return intptr_t(0);
        });
    }
    std::vector<int> m_seen;
};

TEST(EngineQueue, CommandsRunInPostingOrderFromSeveralPosters)
{
    CBackgroundProcessingThread worker;
    worker.m_strName = QStringLiteral("QSO Window Decoder 1");
    CBatchWindow windowA, windowB;
    ASSERT_NE(worker.StartThread(), 0u);
    // Two posting threads, each with its own window and its own on/off pattern.
    auto post = [&](CBatchWindow* pWnd, int nSeed) {
        for (int i = 0; i < 200; ++i)
            worker.PostCommand(((i * nSeed) % 3) ? CmdBatchOn : CmdBatchOff, pWnd);
    };
    std::thread a(post, &windowA, 7), b(post, &windowB, 5);
    a.join();
    b.join();
    ASSERT_TRUE(PumpUntil([&] { return windowA.m_seen.size() == 200 && windowB.m_seen.size() == 200; }));
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(windowA.m_seen[static_cast<size_t>(i)], ((i * 7) % 3) ? 1 : 0) << i;
        EXPECT_EQ(windowB.m_seen[static_cast<size_t>(i)], ((i * 5) % 3) ? 1 : 0) << i;
    }
    worker.StopThread();
}

TEST(EngineQueue, ChannelBlocksDecodeInOrderOnTheChannelsThread)
{
    CTextWindow window;
    const QString strText = QStringLiteral("ORDER MATTERS 123");
    const auto tx = ModemLoopback::Transmit(0, 1200, strText);
    std::vector<MultiModeChannel> channels;
    for (int i = 0; i < 3; ++i) {
        const MultiModeChannel h = MultiModeAlloc(0);
        MultiModeModemInit(h, 8000, 2048, &window, h);
        channels.push_back(h);
    }
    CBackgroundProcessingThread worker;
    worker.m_strName = QStringLiteral("QSO Window Decoder 2");
    ASSERT_NE(worker.StartThread(), 0u);
    for (MultiModeChannel h : channels) {
        worker.PostCommand(CmdSetMode, nullptr, static_cast<int>(h), 0, QStringLiteral("0"));
        worker.PostCommand(CmdSetFrequency, nullptr, static_cast<int>(h), 1200, QStringLiteral("0"));
    }
    std::vector<double> block(2048);
    for (size_t i = 0; i < tx.samples.size(); i += 2048) {
        std::fill(block.begin(), block.end(), 0.0);
        std::copy(tx.samples.begin() + static_cast<std::ptrdiff_t>(i),
                  tx.samples.begin() + static_cast<std::ptrdiff_t>(std::min(tx.samples.size(), i + 2048)), block.begin());
        worker.QueueChannelsData(channels, block.data());
    }
    worker.ResetSyncEvent();
    worker.PostCommand(CmdSync);
    ASSERT_TRUE(worker.WaitSyncEvent(30000));
    QCoreApplication::sendPostedEvents(&window);
    for (MultiModeChannel h : channels)
        EXPECT_EQ(window.m_text[h].trimmed().toStdString(), strText.toStdString()) << h;
    worker.StopThread();
    for (MultiModeChannel h : channels)
        MultiModeFree(h);
}

TEST(EngineQueue, CancelledChannelDataAndUnknownCodesDoNothing)
{
    CTextWindow window;
    const auto tx = ModemLoopback::Transmit(0, 1000, QStringLiteral("CANCEL ME"));
    const MultiModeChannel h = MultiModeAlloc(0);
    MultiModeModemInit(h, 8000, 2048, &window, h);
    MultiModeSetMode(h, 0);
    MultiModeSetFreq(h, 1000);
    CBackgroundProcessingThread worker;
    worker.m_strName = QStringLiteral("Cancel test");
    // Queued before the thread runs, then cancelled: none of it may reach the modem.
    for (size_t i = 0; i + 2048 <= tx.samples.size(); i += 2048)
        worker.QueueChannelsData({h}, tx.samples.data() + i);
    for (int nCode : {8, 18, 29, 37, 50, 56, 58, 99, -5})
        worker.PostCommand(nCode, &window, static_cast<int>(h));
    worker.CancelChannelData(h);
    ASSERT_NE(worker.StartThread(), 0u);
    EXPECT_TRUE(worker.WaitUntilQueueEmpty());
    QCoreApplication::sendPostedEvents(&window);
    EXPECT_TRUE(window.m_text[h].isEmpty()) << window.m_text[h].toStdString();
    EXPECT_TRUE(window.m_events.empty());
    worker.StopThread();
    MultiModeFree(h);
}

TEST(EngineQueue, PurgeKeepsTheNewestAndStopDropsTheQueue)
{
    CMainFrame frame;
    std::vector<intptr_t> lengths;
    frame.SetHandler(EngineMsg::QueueSize(), [&](const CRegisteredMessageEvent& e) {
        lengths.push_back(e.m_lParam);
        return intptr_t(0);
    });
    CBatchWindow window;
    CBackgroundProcessingThread worker;
    worker.m_strName = QStringLiteral("Purge test");
    for (int i = 0; i < 100; ++i)
        worker.PostCommand(i < 36 ? CmdBatchOff : CmdBatchOn, &window);
    worker.PurgeCommands(64);
    EXPECT_EQ(worker.QueueLength(), 64);
    QCoreApplication::sendPostedEvents(&frame);
    ASSERT_EQ(lengths.size(), 101u);  // one per append, one after the purge
    EXPECT_EQ(lengths[99], 100);
    EXPECT_EQ(lengths[100], 64);
    EXPECT_EQ(worker.PoolCount(), 36);  // purged records wait for reuse
    ASSERT_NE(worker.StartThread(), 0u);
    ASSERT_TRUE(worker.WaitUntilQueueEmpty());
    ASSERT_TRUE(PumpUntil([&] { return window.m_seen.size() == 64; }));
    EXPECT_EQ(std::count(window.m_seen.begin(), window.m_seen.end(), 0), 0);  // the 36 oldest are gone
    worker.StopThread();

    CBatchWindow other;
    CBackgroundProcessingThread stopped;
    stopped.m_strName = QStringLiteral("Stop test");
    for (int i = 0; i < 10; ++i)
        stopped.PostCommand(CmdBatchOn, &other);
    stopped.StopThread();
    QCoreApplication::processEvents();
    EXPECT_EQ(stopped.QueueLength(), 0);
    EXPECT_TRUE(other.m_seen.empty());
}

TEST(EngineQueue, PriorityIsAppliedAndLogged)
{
    CCollectingLog log;
    AppServices::SetLogfile(&log);
    CBackgroundProcessingThread worker;
    worker.m_strName = QStringLiteral("Alarms");
    ASSERT_NE(worker.StartThread(), 0u);
    worker.SetPriority(-2);
    worker.SetPriority(7);
    ASSERT_TRUE(worker.WaitUntilQueueEmpty());
    worker.StopThread();
    AppServices::SetLogfile(nullptr);
    EXPECT_TRUE(log.Contains(QStringLiteral("Alarms: Set priority to -2 (Lowest priority)")));
    EXPECT_TRUE(log.Contains(QStringLiteral("Alarms: Set priority to 7 (Other)")));
    EXPECT_EQ(worker.m_strPriorityText, QStringLiteral("Other"));
}

}  // namespace
