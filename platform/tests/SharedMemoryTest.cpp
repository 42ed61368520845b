#include "platform/LastError.h"
#include "platform/SharedMemory.h"
#include "platform/tests/PeerProcess.h"

#include <QFile>

#include <algorithm>
#include <future>
#include <gtest/gtest.h>
#include <sys/stat.h>

using platform::CSharedMemory;
using platform::CSharedMemoryLock;
using platformtest::CPeerProcess;

namespace {

// The size of the shared station block.
constexpr size_t kStationBlockSize = 2187348;

QString OpenLine(int nCreated, int nRecovered, int nUsers)
{
    return QStringLiteral("OPEN 0 created=%1 recovered=%2 users=%3").arg(nCreated).arg(nRecovered).arg(nUsers);
}

bool ObjectExists(const QString& strName, struct stat* pst = nullptr)
{
    struct stat st {};
    const bool bExists = ::stat(QFile::encodeName(QStringLiteral("/dev/shm") + CSharedMemory::SystemName(strName)).constData(),
                                &st) == 0;
    if (pst)
        *pst = st;
    return bExists;
}

unsigned char* Bytes(const CSharedMemory& memory)
{
    return static_cast<unsigned char*>(memory.Data());
}

TEST(SharedMemory, FirstUserCreatesAPrivateZeroedBlockThatGoesWithTheLastUser)
{
    const QString strName = QStringLiteral("_Shared_Test_Create");
    {
        CSharedMemory memory;
        ASSERT_EQ(memory.Open(strName, kStationBlockSize), platform::WinError::Success);
        EXPECT_TRUE(memory.IsCreator());
        EXPECT_FALSE(memory.WasRecovered());
        ASSERT_EQ(memory.Size(), kStationBlockSize);
        EXPECT_TRUE(std::all_of(Bytes(memory), Bytes(memory) + kStationBlockSize, [](unsigned char b) { return b == 0; }));
        EXPECT_EQ(memory.UserCount(), 1);

        struct stat st {};
        ASSERT_TRUE(ObjectExists(strName, &st));
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        EXPECT_EQ(static_cast<size_t>(st.st_size), kStationBlockSize);
        EXPECT_TRUE(CSharedMemory::SystemName(strName).endsWith(QStringLiteral(".") + strName));

        CSharedMemory second;
        ASSERT_EQ(second.Open(strName, kStationBlockSize), platform::WinError::Success);
        EXPECT_FALSE(second.IsCreator());
        EXPECT_EQ(memory.UserCount(), 2);
        Bytes(memory)[kStationBlockSize - 1] = 0x5A;
        EXPECT_EQ(Bytes(second)[kStationBlockSize - 1], 0x5A);

        CSharedMemory otherSize;
        EXPECT_EQ(otherSize.Open(strName, 1052), platform::WinError::InvalidParameter);
    }
    EXPECT_FALSE(ObjectExists(strName)) << "the block disappears with its last user";
}

TEST(SharedMemory, BadNamesAndSizesAreRefused)
{
    CSharedMemory memory;
    for (const QString& strName : {QString(), QStringLiteral("a/b"), QStringLiteral("Global\\x")})
        EXPECT_EQ(memory.Open(strName, 16), platform::WinError::InvalidParameter) << strName.toStdString();
    EXPECT_EQ(memory.Open(QStringLiteral("_Shared_Test_Zero"), 0), platform::WinError::InvalidParameter);
    EXPECT_FALSE(memory.IsOpen());
}

TEST(SharedMemory, TwoProcessesShareTheBytes)
{
    const QString strName = QStringLiteral("_Shared_Test_Two");
    CSharedMemory memory;
    ASSERT_EQ(memory.Open(strName, kStationBlockSize), platform::WinError::Success);
    ASSERT_TRUE(memory.IsCreator());
    Bytes(memory)[kStationBlockSize - 1] = 90;

    CPeerProcess peer({QStringLiteral("shm"), strName, QString::number(kStationBlockSize)});
    ASSERT_TRUE(peer.Start());
    EXPECT_EQ(peer.ReadLine(), OpenLine(0, 0, 2));
    peer.Send(QStringLiteral("read %1").arg(kStationBlockSize - 1));
    EXPECT_EQ(peer.ReadLine(), QStringLiteral("VALUE 90"));
    peer.Send(QStringLiteral("write 100 7"));
    EXPECT_EQ(peer.ReadLine(), QStringLiteral("OK"));
    EXPECT_EQ(Bytes(memory)[100], 7);

    peer.Send(QStringLiteral("quit"));
    EXPECT_EQ(peer.WaitForExit(), 0);
    EXPECT_EQ(memory.UserCount(), 1);
    EXPECT_EQ(Bytes(memory)[100], 7) << "a user leaving does not clear the block";
}

TEST(SharedMemory, BlockLeftByACrashedSoleUserIsResetForTheNext)
{
    const QString strName = QStringLiteral("_Shared_Test_Crash");
    {
        CPeerProcess peer({QStringLiteral("shm"), strName, QStringLiteral("4096")});
        ASSERT_TRUE(peer.Start());
        ASSERT_EQ(peer.ReadLine(), OpenLine(1, 0, 1));
        peer.Send(QStringLiteral("write 10 5"));
        ASSERT_EQ(peer.ReadLine(), QStringLiteral("OK"));
        peer.Send(QStringLiteral("lock"));
        ASSERT_EQ(peer.ReadLine(), QStringLiteral("LOCKED 0"));
        peer.Kill();
    }
    ASSERT_TRUE(ObjectExists(strName)) << "a killed process leaves its block behind";

    CSharedMemory memory;
    ASSERT_EQ(memory.Open(strName, 4096), platform::WinError::Success);
    EXPECT_TRUE(memory.IsCreator());
    EXPECT_TRUE(memory.WasRecovered());
    EXPECT_EQ(memory.DeadUsersRemoved(), 1);
    EXPECT_EQ(memory.UserCount(), 1);
    EXPECT_EQ(Bytes(memory)[10], 0) << "stale contents are not trusted";
    CSharedMemoryLock lock(memory, 0);
    EXPECT_TRUE(lock.IsLocked()) << "the dead holder's lock does not survive";
}

TEST(SharedMemory, CrashedUserAmongLiveOnesIsDroppedAndItsLockRecovered)
{
    const QString strName = QStringLiteral("_Shared_Test_Lock");
    CSharedMemory memory;
    ASSERT_EQ(memory.Open(strName, kStationBlockSize), platform::WinError::Success);
    Bytes(memory)[0] = 1;

    CPeerProcess peer({QStringLiteral("shm"), strName, QString::number(kStationBlockSize)});
    ASSERT_TRUE(peer.Start());
    ASSERT_EQ(peer.ReadLine(), OpenLine(0, 0, 2));
    peer.Send(QStringLiteral("lock"));
    ASSERT_EQ(peer.ReadLine(), QStringLiteral("LOCKED 0"));
    {
        CSharedMemoryLock lock(memory, 0);
        EXPECT_FALSE(lock.IsLocked()) << "the other process holds the lock";
    }
    peer.Kill();

    EXPECT_EQ(memory.UserCount(), 1);
    CSharedMemoryLock lock(memory, platformtest::kPeerTimeoutMs);
    ASSERT_TRUE(lock.IsLocked());
    EXPECT_TRUE(lock.PreviousOwnerDied());
    EXPECT_EQ(Bytes(memory)[0], 1) << "live users keep the block";

    // The next process attaches normally and finds the lock usable.
    lock.Unlock();
    CPeerProcess next({QStringLiteral("shm"), strName, QString::number(kStationBlockSize)});
    ASSERT_TRUE(next.Start());
    EXPECT_EQ(next.ReadLine(), OpenLine(0, 0, 2));
    next.Send(QStringLiteral("lock"));
    EXPECT_EQ(next.ReadLine(), QStringLiteral("LOCKED 0"));
    next.Send(QStringLiteral("quit"));
    EXPECT_EQ(next.WaitForExit(), 0);
}

TEST(SharedMemory, LockIsRecursiveInAThreadAndExcludesOtherThreads)
{
    CSharedMemory memory;
    ASSERT_EQ(memory.Open(QStringLiteral("_Shared_Test_Threads"), 64), platform::WinError::Success);
    CSharedMemoryLock outer(memory);
    ASSERT_TRUE(outer.IsLocked());
    {
        CSharedMemoryLock inner(memory, 0);
        EXPECT_TRUE(inner.IsLocked());
    }
    const bool bOtherThreadGotIt =
        std::async(std::launch::async, [&memory] { return CSharedMemoryLock(memory, 0).IsLocked(); }).get();
    EXPECT_FALSE(bOtherThreadGotIt);
    outer.Unlock();
    const bool bAfterUnlock =
        std::async(std::launch::async, [&memory] { return CSharedMemoryLock(memory, 0).IsLocked(); }).get();
    EXPECT_TRUE(bAfterUnlock);
}

}  // namespace
