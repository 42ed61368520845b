#include "platform/ThreadName.h"

#include <QThread>
#include <gtest/gtest.h>

#include <pthread.h>
#include <thread>
#include <unistd.h>

TEST(ThreadName, NamesTheCallingThread)
{
    std::thread worker([] {
        EXPECT_TRUE(SetThreadName(gettid(), "Lookups worker thread"));
        char szName[32] = {};
        pthread_getname_np(pthread_self(), szName, sizeof szName);
        EXPECT_STREQ(szName, "Lookups worker ");
    });
    worker.join();
    QThread thread;
    SetWinThreadName(&thread, "Radio");
    EXPECT_EQ(thread.objectName(), "Radio");
}
