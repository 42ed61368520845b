// Starting a child process while another thread runs: the child runs and reports back, and
// (in a ThreadSanitizer build) the starting thread's later hand-overs through a lock still
// order its work before the other thread's, so correct locking draws no report.
#include <QProcess>
#include <condition_variable>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>

TEST(ProcessStart, LockHandOverAfterAChildStartOrdersTheStartersWork)
{
    std::mutex mxHandOver;
    std::condition_variable cvHandOver;
    bool bHandedOver = false;
    std::string* pText = nullptr;  // made by the starting thread after the child started
    int nFile = -1;                // opened by the starting thread after the child started
    ssize_t nWritten = 0;

    std::thread worker([&] {
        std::unique_lock lock(mxHandOver);
        cvHandOver.wait(lock, [&] { return bHandedOver; });
        pText->append(" and back");
        nWritten = write(nFile, pText->data(), pText->size());
    });

    QProcess child;
    child.start("/bin/sh", {"-c", "exit 3"});
    ASSERT_TRUE(child.waitForFinished(10000)) << child.errorString().toStdString();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 3);

    auto text = std::make_unique<std::string>("there");
    const int nOpened = open("/dev/null", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(nOpened, 0);
    {
        std::lock_guard guard(mxHandOver);
        pText = text.get();
        nFile = nOpened;
        bHandedOver = true;
    }
    cvHandOver.notify_one();
    worker.join();
    close(nOpened);
    EXPECT_EQ(*text, "there and back");
    EXPECT_EQ(nWritten, static_cast<ssize_t>(text->size()));
}
