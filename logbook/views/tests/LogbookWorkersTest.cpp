// The logbook program's six workers: started in order, each running queued jobs; at
// close all but "Lookups" stop, "Lookups" with the workers themselves.

#include "logbook/views/LogbookWorkers.h"

#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>
#include <mutex>

TEST(LogbookWorkers, StartRunJobsAndStopInTheirOrder)
{
    std::mutex mutex;
    QStringList astrRan;
    CBackgroundProcessingThread::SetJobHandler(CBackgroundProcessingThread::PacketQSOForward,
                                               [&](const CBkgPacket& packet) {
                                                   std::lock_guard lock(mutex);
                                                   astrRan << packet.m_strText1;
                                               });
    {
        CLogbookWorkers workers;
        QElapsedTimer timer;
        timer.start();
        ASSERT_TRUE(workers.StartWorkers());
        EXPECT_GE(timer.elapsed(), 500 + 4 * 50);
        for (int i = 0; i < CLogbookWorkers::Count; ++i) {
            const auto eWorker = static_cast<CLogbookWorkers::Worker>(i);
            EXPECT_TRUE(workers.Get(eWorker).IsRunning()) << i;
            EXPECT_EQ(workers.Get(eWorker).m_strName, CLogbookWorkers::Name(eWorker));
        }
        EXPECT_EQ(CLogbookWorkers::Name(CLogbookWorkers::Internet), QStringLiteral("Internet"));
        // Every worker runs what is queued on it.
        for (int i = 0; i < CLogbookWorkers::Count; ++i)
            workers.Get(static_cast<CLogbookWorkers::Worker>(i)).QueueQSOForward(nullptr, QString::number(i));
        timer.restart();
        while (timer.elapsed() < 5000) {
            std::lock_guard lock(mutex);
            if (astrRan.size() == CLogbookWorkers::Count)
                break;
        }
        {
            std::lock_guard lock(mutex);
            astrRan.sort();
            EXPECT_EQ(astrRan, QStringList({"0", "1", "2", "3", "4", "5"}));
        }

        workers.StopWorkers();
        for (int i = 0; i < CLogbookWorkers::Count; ++i)
            EXPECT_EQ(workers.Get(static_cast<CLogbookWorkers::Worker>(i)).IsRunning(), i == CLogbookWorkers::Lookups)
                << i;
        // "Lookups" still takes jobs after the others stopped.
        workers.Get(CLogbookWorkers::Lookups).QueueQSOForward(nullptr, QStringLiteral("late"));
        timer.restart();
        while (timer.elapsed() < 5000) {
            std::lock_guard lock(mutex);
            if (astrRan.contains(QStringLiteral("late")))
                break;
        }
        std::lock_guard lock(mutex);
        EXPECT_TRUE(astrRan.contains(QStringLiteral("late")));
    }
    CBackgroundProcessingThread::SetJobHandler(CBackgroundProcessingThread::PacketQSOForward, {});
}
