#include "station/core/PipeQueue.h"
#include "station/core/RegisteredMessage.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

TEST(PipeQueue, ReadPeekDiscardAndNotify)
{
    CPipeQueue queue;
    queue.Create();
    char aby[64] = {};
    EXPECT_EQ(queue.Read(aby, sizeof aby), 0);  // empty: at once
    EXPECT_EQ(queue.Write(nullptr, 5), 0);
    EXPECT_EQ(queue.Write("x", 0), 0);

    CRegisteredMessageReceiver window;
    const unsigned int nMsg = RegisteredMessage::Register("PipeQueueTest::nMsgData");
    QList<QPair<uintptr_t, intptr_t>> aPosted;
    window.SetHandler(nMsg, [&](const CRegisteredMessageEvent& e) {
        aPosted << qMakePair(e.m_wParam, e.m_lParam);
        return 0;
    });
    queue.m_pNotifyWindow = &window;
    queue.m_nNotifyMessage = nMsg;
    queue.m_nUserValue = 77;
    int nCallbackBytes = 0;
    queue.m_fnNotify = [&](int n, uintptr_t nUser) { nCallbackBytes = n + static_cast<int>(nUser) * 1000; };

    EXPECT_EQ(queue.Write("0123456789", 10), 10);
    QCoreApplication::processEvents();
    ASSERT_EQ(aPosted.size(), 1);
    EXPECT_EQ(aPosted[0], qMakePair(uintptr_t(10), intptr_t(77)));
    EXPECT_EQ(nCallbackBytes, 77010);

    EXPECT_EQ(queue.Available(), 10);
    EXPECT_EQ(queue.Peek(aby, 4), 4);
    EXPECT_EQ(QByteArray(aby, 4), "0123");
    EXPECT_EQ(queue.Read(aby, 4), 4);
    EXPECT_EQ(QByteArray(aby, 4), "0123");
    EXPECT_EQ(queue.Read(aby, sizeof aby), 6);
    EXPECT_EQ(QByteArray(aby, 6), "456789");

    QByteArray abyThousand(1000, 'q');
    queue.m_pNotifyWindow = nullptr;
    queue.m_fnNotify = nullptr;
    queue.Write(abyThousand.constData(), 1000);
    queue.Discard();
    EXPECT_EQ(queue.Available(), 0);
    queue.Destroy();
    EXPECT_EQ(queue.Available(), 0);
    EXPECT_EQ(queue.Write("x", 1), 0);
}

TEST(PipeQueue, HoldsItsFullCapacityInOrderAcrossThreads)
{
    CPipeQueue queue;
    queue.Create();
    // The whole capacity goes in without a reader.
    std::vector<char> aby(CPipeQueue::kCapacity);
    for (size_t i = 0; i < aby.size(); ++i)
        aby[i] = static_cast<char>(i * 7 % 251);
    ASSERT_EQ(queue.Write(aby.data(), static_cast<int>(aby.size())), CPipeQueue::kCapacity);
    EXPECT_EQ(queue.Available(), CPipeQueue::kCapacity);

    // A writer that goes on (and waits for room) while another thread reads in small pieces.
    std::thread writer([&] {
        for (int nRound = 0; nRound < 2; ++nRound)
            queue.Write(aby.data(), static_cast<int>(aby.size()));
    });
    std::vector<char> abyRead;
    abyRead.reserve(aby.size() * 3);
    char abyChunk[7777];
    QElapsedTimer timer;
    timer.start();
    while (abyRead.size() < aby.size() * 3 && timer.elapsed() < 60000) {
        const int n = queue.Read(abyChunk, sizeof abyChunk);
        abyRead.insert(abyRead.end(), abyChunk, abyChunk + n);
        if (n == 0)
            std::this_thread::yield();
    }
    writer.join();
    ASSERT_EQ(abyRead.size(), aby.size() * 3);
    for (size_t i = 0; i < abyRead.size(); ++i) {
        if (abyRead[i] != aby[i % aby.size()]) {
            ADD_FAILURE() << "byte " << i << " out of order";
            break;
        }
    }
}
