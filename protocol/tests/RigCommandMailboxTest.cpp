#include "protocol/RigCommandMailbox.h"

#include <QCoreApplication>
#include <QtEndian>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A name of this test process's own, so parallel test processes never share a block.
QString UniqueName(const char* pszCase)
{
    return QStringLiteral("zlv-mailbox-test-%1-%2").arg(getpid()).arg(QString::fromLatin1(pszCase));
}

bool ShmExists(const QString& strName)
{
    const int fd = shm_open(("/" + strName).toLocal8Bit().constData(), O_RDONLY, 0);
    if (fd < 0)
        return false;
    close(fd);
    return true;
}

}  // namespace

TEST(RigCommandMailbox, RequestAndReplyTravelBetweenTwoMappings)
{
    const QString strName = UniqueName("travel");
    CRigCommandMailbox server;
    ASSERT_TRUE(server.Open(strName)) << server.LastError().toStdString();
    CRigCommandMailbox requester;
    ASSERT_TRUE(requester.Open(strName));
    EXPECT_EQ(server.UserCount(), 1);

    struct stat st {};
    const int fd = shm_open(("/" + strName).toLocal8Bit().constData(), O_RDONLY, 0);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(fstat(fd, &st), 0);
    close(fd);
    EXPECT_EQ(st.st_size, 1052);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    QString strText;
    EXPECT_FALSE(server.TakeRequest(strText));
    ASSERT_TRUE(requester.PostRequest(QStringLiteral("[1] get frequency")));
    ASSERT_TRUE(server.TakeRequest(strText));
    EXPECT_EQ(strText, QStringLiteral("[1] get frequency"));
    // The same request is taken once.
    EXPECT_FALSE(server.TakeRequest(strText));

    QString strReply;
    EXPECT_FALSE(requester.TakeReply(strReply));
    server.AppendReply(QStringLiteral("14074000"));
    ASSERT_TRUE(requester.TakeReply(strReply));
    EXPECT_EQ(strReply, QStringLiteral("14074000"));
    EXPECT_FALSE(requester.TakeReply(strReply));

    requester.Close();
    EXPECT_EQ(server.UserCount(), 0);
    server.Close();
    EXPECT_FALSE(ShmExists(strName));
}

TEST(RigCommandMailbox, SecondReplyBeforeCollectionIsAppendedAndCountedOnce)
{
    const QString strName = UniqueName("append");
    CRigCommandMailbox server;
    ASSERT_TRUE(server.Open(strName));
    CRigCommandMailbox requester;
    ASSERT_TRUE(requester.Open(strName));

    server.AppendReply(QStringLiteral("OK"));
    server.AppendReply(QStringLiteral("Zelvane"));
    // Too long for what is left of the 255 units: cut where the area ends.
    server.AppendReply(QString(300, QLatin1Char('z')));
    QString strReply;
    ASSERT_TRUE(requester.TakeReply(strReply));
    EXPECT_EQ(strReply, QStringLiteral("OKZelvane") + QString(255 - 9, QLatin1Char('z')));
    EXPECT_FALSE(requester.TakeReply(strReply));
    // The area was emptied: the next reply stands alone.
    server.AppendReply(QStringLiteral("0"));
    ASSERT_TRUE(requester.TakeReply(strReply));
    EXPECT_EQ(strReply, QStringLiteral("0"));
}

TEST(RigCommandMailbox, RequestIsCutTo255UnitsAndTerminated)
{
    const QString strName = UniqueName("long");
    CRigCommandMailbox server;
    ASSERT_TRUE(server.Open(strName));
    CRigCommandMailbox requester;
    ASSERT_TRUE(requester.Open(strName));
    ASSERT_TRUE(requester.PostRequest(QString(400, QLatin1Char('a'))));
    QString strText;
    ASSERT_TRUE(server.TakeRequest(strText));
    EXPECT_EQ(strText, QString(255, QLatin1Char('a')));
    ASSERT_TRUE(requester.PostRequest(QStringLiteral("get id")));
    ASSERT_TRUE(server.TakeRequest(strText));
    EXPECT_EQ(strText, QStringLiteral("get id"));
}

TEST(RigCommandMailbox, RequestFlagLeftHeldByADeadProgramIsTakenOver)
{
    const QString strName = UniqueName("stuck");
    CRigCommandMailbox server;
    ASSERT_TRUE(server.Open(strName));
    // A requester that died between taking the flag and releasing it.
    const int fd = shm_open(("/" + strName).toLocal8Bit().constData(), O_RDWR, 0);
    ASSERT_GE(fd, 0);
    auto* p = static_cast<unsigned char*>(mmap(nullptr, 1052, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0));
    close(fd);
    ASSERT_NE(p, MAP_FAILED);
    qToLittleEndian<uint16_t>(u'x', p + 16);
    qToLittleEndian<uint32_t>(1, p + 4);
    qToLittleEndian<int32_t>(1, p + 12);
    QString strText;
    EXPECT_TRUE(server.TakeRequest(strText));
    EXPECT_EQ(strText, QStringLiteral("x"));
    EXPECT_EQ(qFromLittleEndian<int32_t>(p + 12), 0);
    munmap(p, 1052);
}

TEST(RigCommandMailbox, RefusesABlockOfAnotherSize)
{
    const QString strName = UniqueName("size");
    const QByteArray name = ("/" + strName).toLocal8Bit();
    const int fd = shm_open(name.constData(), O_RDWR | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ftruncate(fd, 4096), 0);
    close(fd);
    CRigCommandMailbox mailbox;
    EXPECT_FALSE(mailbox.Open(strName));
    EXPECT_FALSE(mailbox.LastError().isEmpty());
    shm_unlink(name.constData());
}
