// The DDE layer across two processes: a server in this test and a client in the peer
// program (and the other way round), over the service sockets of this user.
#include "platform/dde/DDEConv.h"
#include "platform/dde/DDEServer.h"
#include "platform/dde/tests/DdePeerProcess.h"
#include "protocol/DdeFrame.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalSocket>
#include <QThread>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace platform;
using ddetest::CDdePeer;
using ddetest::WaitUntil;

namespace {

// A server with one topic "ZLV_CAT" of three text items, registered as "TEST_SVC_nnn".
class CTopicWithExecute : public CDDETopic {
public:
    bool OnExecute(const QByteArray& abyCommand) override
    {
        m_lstCommands.append(abyCommand);
        return abyCommand.startsWith("good");
    }
    QList<QByteArray> m_lstCommands;
};

class DdeServerTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_server.Initialise());
        m_strService = m_server.RegisterInstanceService("TEST_SVC");
        ASSERT_EQ(m_strService, "TEST_SVC_000");
        m_topic.m_strName = "ZLV_CAT";
        m_topic.m_strServiceName = "TEST_SVC";
        m_server.AddTopic(&m_topic);
        for (CDDEStringItem* pItem : {&m_itemFreq, &m_itemMode, &m_itemEmpty})
            m_topic.AddItem(pItem);
        m_itemFreq.SetValue("14074000");
        m_itemMode.SetValue("USB");
    }

    CDDEServer m_server;
    QString m_strService;
    CTopicWithExecute m_topic;
    CDDEStringItem m_itemFreq{"ZLV_HERTZ"};
    CDDEStringItem m_itemMode{"ZLV_MODE"};
    CDDEStringItem m_itemEmpty{"ZLV_EMPTY"};
};

TEST_F(DdeServerTest, ClientInAnotherProcessRequestsPokesAndExecutes)
{
    CDdePeer peer(ZLV_DDE_PEER);
    ASSERT_TRUE(peer.Start());
    // The topic is found without regard to case.
    ASSERT_EQ(peer.Ask("connect TEST_SVC_000 zlv_cat"), "OK");
    EXPECT_EQ(m_server.ConversationCount(), 1);

    const struct {
        const char* pszCommand;
        const char* pszAnswer;
    } aCases[] = {
        {"request ZLV_HERTZ", "VALUE 14074000 [zero]"},
        {"request zlv_mode", "VALUE USB [zero]"},
        {"request ZLV_EMPTY", "VALUE  [zero]"},
        {"request NO_SUCH_ITEM", "FAIL 16393"},  // not processed (0x4009)
        {"poke ZLV_MODE CW", "OK"},
        {"request ZLV_MODE", "VALUE CW [zero]"},
        {"poke NO_SUCH_ITEM x", "FAIL 16393"},
        {"execute good command", "OK"},
        {"execute bad", "FAIL 16393"},
        {"advise NO_SUCH_ITEM", "FAIL 16393"},
        {"unadvise ZLV_HERTZ", "FAIL 16393"},  // no loop runs
    };
    for (const auto& c : aCases)
        EXPECT_EQ(peer.Ask(c.pszCommand), c.pszAnswer) << c.pszCommand;
    EXPECT_EQ(m_itemMode.GetValueWide(), "CW");
    ASSERT_EQ(m_topic.m_lstCommands.size(), 2);
    EXPECT_EQ(m_topic.m_lstCommands.at(0), QByteArray("good command\0", 13)) << "the text and its terminating zero";

    EXPECT_EQ(peer.Ask("disconnect"), "OK");
    EXPECT_TRUE(WaitUntil([&] { return m_server.ConversationCount() == 0; }));
}

TEST_F(DdeServerTest, SystemTopicListsTopicsItemsAndFormats)
{
    CDdePeer peer(ZLV_DDE_PEER);
    ASSERT_TRUE(peer.Start());
    ASSERT_EQ(peer.Ask("connect TEST_SVC_000 SYSTEM"), "OK");
    EXPECT_EQ(peer.Ask("request Topics"), "VALUE System\\tZLV_CAT [zero]");
    EXPECT_EQ(peer.Ask("request SysItems"), "VALUE TopicItemList\\tFormats\\tTopics\\tSysItems [zero]");
    // The shared item reports on the topic added last.
    EXPECT_EQ(peer.Ask("request TopicItemList"),
              "VALUE TopicItemList\\tFormats\\tZLV_HERTZ\\tZLV_MODE\\tZLV_EMPTY [zero]");
    EXPECT_EQ(peer.Ask("request Formats"), "VALUE TEXT [zero]");
    EXPECT_EQ(peer.Ask("execute anything"), "FAIL 16393") << "the System topic executes nothing";
}

TEST_F(DdeServerTest, ConnectsThatFindNothingFail)
{
    CDdePeer peer(ZLV_DDE_PEER);
    ASSERT_TRUE(peer.Start());
    const char* const apszConnects[] = {
        "connect TEST_SVC_000 NO_TOPIC",  // topic not served
        "connect TEST_SVC_001 ZLV_CAT",   // service not registered
        "connect ../TEST_SVC_000 ZLV_CAT",
    };
    for (const char* pszConnect : apszConnects)
        EXPECT_EQ(peer.Ask(pszConnect), "FAIL 16394") << pszConnect;  // no conversation (0x400A)
    EXPECT_EQ(peer.Ask("request ZLV_HERTZ"), "FAIL 16394");
    EXPECT_EQ(m_server.ConversationCount(), 0);
    // The server still serves.
    EXPECT_EQ(peer.Ask("connect TEST_SVC_000 ZLV_CAT"), "OK");
    EXPECT_EQ(peer.Ask("request ZLV_HERTZ"), "VALUE 14074000 [zero]");
}

TEST_F(DdeServerTest, AdviseLoopsArePushedOnChangeAndPokeButNotAfterStop)
{
    CDdePeer peer(ZLV_DDE_PEER);
    ASSERT_TRUE(peer.Start());
    ASSERT_EQ(peer.Ask("connect TEST_SVC_000 ZLV_CAT"), "OK");
    ASSERT_EQ(peer.Ask("advise zlv_hertz"), "OK");

    m_itemFreq.SetValue("7074000");
    EXPECT_EQ(peer.NextAdvise(), "ADVISE ZLV_HERTZ 7074000 [zero] thread=main");
    m_itemMode.SetValue("LSB");  // no loop on this item
    EXPECT_EQ(peer.Ask("poke ZLV_HERTZ 3573000"), "OK");
    // The poked value comes back to the loop, and nothing came for the mode.
    EXPECT_EQ(peer.NextAdvise(), "ADVISE ZLV_HERTZ 3573000 [zero] thread=main");
    EXPECT_TRUE(peer.Advised().isEmpty());

    ASSERT_EQ(peer.Ask("unadvise ZLV_HERTZ"), "OK");
    m_itemFreq.SetValue("1840000");
    EXPECT_EQ(peer.Ask("request ZLV_HERTZ"), "VALUE 1840000 [zero]");
    EXPECT_TRUE(peer.Advised().isEmpty());
}

TEST_F(DdeServerTest, ClientKilledMidAdviseLeavesTheServerServing)
{
    {
        CDdePeer doomed(ZLV_DDE_PEER);
        ASSERT_TRUE(doomed.Start());
        ASSERT_EQ(doomed.Ask("connect TEST_SVC_000 ZLV_CAT"), "OK");
        ASSERT_EQ(doomed.Ask("advise ZLV_HERTZ"), "OK");
        doomed.Kill();
        // Pushes to the dead client must not stall or break the server.
        for (int i = 0; i < 200; ++i)
            m_itemFreq.SetValue(QString::number(14000000 + i));
    }
    EXPECT_TRUE(WaitUntil([&] { return m_server.ConversationCount() == 0; }));

    CDdePeer peer(ZLV_DDE_PEER);
    ASSERT_TRUE(peer.Start());
    ASSERT_EQ(peer.Ask("connect TEST_SVC_000 ZLV_CAT"), "OK");
    EXPECT_EQ(peer.Ask("request ZLV_HERTZ"), "VALUE 14000199 [zero]");
}

TEST_F(DdeServerTest, GarbageAndSilentClientsAreDroppedWhileOthersAreServed)
{
    const QString strSocket = CDDEServer::ServiceFolder() + "/TEST_SVC_000";
    QLocalSocket garbage;
    garbage.connectToServer(strSocket);
    ASSERT_TRUE(garbage.waitForConnected(5000));
    garbage.write(QByteArray(64, 'x'));
    garbage.flush();
    QLocalSocket silent;
    silent.connectToServer(strSocket);
    ASSERT_TRUE(silent.waitForConnected(5000));
    // A request before any connect is not understood either.
    QLocalSocket early;
    early.connectToServer(strSocket);
    ASSERT_TRUE(early.waitForConnected(5000));
    protocol::DdeFrame request;
    request.nType = protocol::DdeFrame::Request;
    request.strName = "ZLV_HERTZ";
    early.write(request.Encode());
    early.flush();

    CDdePeer peer(ZLV_DDE_PEER);
    ASSERT_TRUE(peer.Start());
    ASSERT_EQ(peer.Ask("connect TEST_SVC_000 ZLV_CAT"), "OK");
    EXPECT_EQ(peer.Ask("request ZLV_HERTZ"), "VALUE 14074000 [zero]");

    EXPECT_TRUE(WaitUntil([&] { return garbage.state() == QLocalSocket::UnconnectedState; }, 3000));
    EXPECT_TRUE(WaitUntil([&] { return early.state() == QLocalSocket::UnconnectedState; }, 3000));
    EXPECT_TRUE(early.readAll().isEmpty()) << "nothing is answered before a connect";
    // The silent one is dropped once it has had its time to name a topic.
    QElapsedTimer timer;
    timer.start();
    EXPECT_TRUE(WaitUntil([&] { return silent.state() == QLocalSocket::UnconnectedState; }, 15000));
    EXPECT_GE(timer.elapsed(), 1000);
    EXPECT_EQ(peer.Ask("request ZLV_MODE"), "VALUE USB [zero]");
}

TEST_F(DdeServerTest, ClientThatReadsNoAnswersIsDroppedWhileOthersAreServed)
{
    m_itemEmpty.SetValue(QString(60000, 'v'));
    QLocalSocket greedy;
    greedy.connectToServer(CDDEServer::ServiceFolder() + "/TEST_SVC_000");
    ASSERT_TRUE(greedy.waitForConnected(5000));
    protocol::DdeFrame frame;
    frame.nType = protocol::DdeFrame::Connect;
    frame.strName = "ZLV_CAT";
    QByteArray aby = frame.Encode();
    frame.nType = protocol::DdeFrame::Request;
    frame.strName = "ZLV_EMPTY";
    for (uint32_t n = 1; n <= 200; ++n) {
        frame.nTransaction = n;
        aby += frame.Encode();
    }
    greedy.write(aby);
    // This side never reads: the server must not keep 12 MB of answers for it.
    EXPECT_TRUE(WaitUntil([&] { return greedy.state() == QLocalSocket::UnconnectedState; }, 15000));
    CDdePeer peer(ZLV_DDE_PEER);
    ASSERT_TRUE(peer.Start());
    ASSERT_EQ(peer.Ask("connect TEST_SVC_000 ZLV_CAT"), "OK");
    EXPECT_EQ(peer.Ask("request ZLV_HERTZ"), "VALUE 14074000 [zero]");
}

TEST_F(DdeServerTest, TextItemAskedInAnotherFormatAnswersItsTextLabelledSo)
{
    QLocalSocket client;
    client.connectToServer(CDDEServer::ServiceFolder() + "/TEST_SVC_000");
    ASSERT_TRUE(client.waitForConnected(5000));
    protocol::DdeFrame frame;
    frame.nType = protocol::DdeFrame::Connect;
    frame.strName = "ZLV_CAT";
    frame.nTransaction = 1;
    QByteArray aby = frame.Encode();
    frame.nType = protocol::DdeFrame::Request;
    frame.strName = "ZLV_MODE";
    frame.nFormat = 13;  // CF_UNICODETEXT
    frame.nTransaction = 2;
    aby += frame.Encode();
    client.write(aby);
    QByteArray abyIn;
    protocol::DdeFrame connectReply, reply;
    ASSERT_TRUE(WaitUntil([&] {
        abyIn += client.readAll();
        const qsizetype n = protocol::DdeFrame::Decode(abyIn, connectReply);
        return n > 0 && protocol::DdeFrame::Decode(abyIn.mid(n), reply) > 0;
    }, 5000));
    EXPECT_EQ(connectReply.nStatus, protocol::DdeFrame::kConnectAccepted);
    EXPECT_EQ(reply.nTransaction, 2u);
    EXPECT_EQ(reply.nStatus, protocol::DdeFrame::kAck);
    EXPECT_EQ(reply.nFormat, 13);
    EXPECT_EQ(reply.abyData, QByteArray("USB\0", 4));
}

TEST_F(DdeServerTest, ServiceSocketBelongsToThisUserAlone)
{
    const QString strFolder = CDDEServer::ServiceFolder();
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(strFolder).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat(QFile::encodeName(strFolder + "/TEST_SVC_000").constData(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    EXPECT_EQ(st.st_mode & 0077, 0u);
    EXPECT_EQ(st.st_uid, ::geteuid());
}

TEST(DdeServer, OneServerPerProcessAndItsNamesAreFreedOnClose)
{
    CDDEServer first;
    ASSERT_TRUE(first.Initialise());
    CDDEServer second;
    EXPECT_FALSE(second.Initialise());
    EXPECT_EQ(CDDEServer::Current(), &first);
    ASSERT_TRUE(first.RegisterService("SOLO"));
    first.Close();
    EXPECT_EQ(CDDEServer::Current(), nullptr);
    ASSERT_TRUE(second.Initialise());
    EXPECT_TRUE(second.RegisterService("SOLO"));
}

TEST(DdeServer, InstanceNumbersAreTakenInOrderAndFreedWhenTheHolderDies)
{
    CDdePeer holder0(ZLV_DDE_PEER);
    ASSERT_TRUE(holder0.Start());
    EXPECT_EQ(holder0.Ask("serve ZLV_RADIO ZLV_CAT ZLV_HERTZ"), "SERVICE ZLV_RADIO_000");
    CDdePeer holder1(ZLV_DDE_PEER);
    ASSERT_TRUE(holder1.Start());
    EXPECT_EQ(holder1.Ask("serve ZLV_RADIO ZLV_CAT ZLV_HERTZ"), "SERVICE ZLV_RADIO_001");

    CDDEServer server;
    EXPECT_EQ(server.RegisterInstanceService("ZLV_RADIO"), "ZLV_RADIO_002");
    server.Close();

    holder0.Kill();  // as a crash would: the lock goes with the process
    CDDEServer again;
    EXPECT_EQ(again.RegisterInstanceService("ZLV_RADIO"), "ZLV_RADIO_000");
    EXPECT_EQ(again.ServiceNames(), QStringList{"ZLV_RADIO_000"});
}

// A client of this test talks to a server in the peer.
class CRecordingConv : public CDDEConv {
public:
    bool OnAdviseData(uint16_t nFormat, const QString& strTopic, const QString& strItem, const QByteArray& abyData) override
    {
        m_lstSeen.append(QStringLiteral("%1|%2|%3|%4").arg(nFormat).arg(strTopic, strItem, QString::fromLatin1(abyData)));
        m_bOwnerThread = m_bOwnerThread && QThread::currentThread() == thread();
        return true;
    }
    QStringList m_lstSeen;
    bool m_bOwnerThread = true;
};

TEST(DdeClient, AdvisedValuesArriveOnTheOwnersThreadInOrder)
{
    CDdePeer server(ZLV_DDE_PEER);
    ASSERT_TRUE(server.Start());
    ASSERT_EQ(server.Ask("serve PEER PEERTOPIC Position"), "SERVICE PEER_000");
    CRecordingConv conv;
    ASSERT_TRUE(conv.Connect("PEER_000", "PEERTOPIC"));
    ASSERT_TRUE(conv.StartAdvise("Position"));
    // Values pushed while this thread waits in a transaction are kept and delivered later.
    server.Send("set Position 90");
    server.Send("set Position 180");
    EXPECT_EQ(server.Answer(), "OK");
    EXPECT_EQ(server.Answer(), "OK");
    QByteArray aby;
    ASSERT_TRUE(conv.Request("position", aby));
    EXPECT_EQ(aby, QByteArray("180\0", 4));
    ASSERT_TRUE(WaitUntil([&] { return conv.m_lstSeen.size() == 2; }));
    EXPECT_EQ(conv.m_lstSeen, (QStringList{QString("1|PEERTOPIC|Position|90") + QChar(0),
                                            QString("1|PEERTOPIC|Position|180") + QChar(0)}));
    EXPECT_TRUE(conv.m_bOwnerThread);
}

TEST(DdeClient, HungServerTimesOutAndEndedServerIsNoticed)
{
    CDdePeer server(ZLV_DDE_PEER);
    ASSERT_TRUE(server.Start());
    ASSERT_EQ(server.Ask("serve PEER PEERTOPIC Position"), "SERVICE PEER_000");
    CDDEConv conv;
    ASSERT_TRUE(conv.Connect("PEER_000", "PEERTOPIC"));
    conv.SetTimeoutMs(500);
    server.Send("freeze 3000");
    QByteArray aby;
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(conv.Request("Position", aby));
    EXPECT_LT(timer.elapsed(), 2500);
    EXPECT_EQ(conv.LastError(), DdeError::DataAckTimeout);
    EXPECT_EQ(server.Answer(), "OK");
    // The late answer of the timed-out request is not taken for the next one.
    conv.SetTimeoutMs(CDDEConv::kTimeoutMs);
    ASSERT_EQ(server.Ask("set Position 45"), "OK");
    ASSERT_TRUE(conv.Request("Position", aby));
    EXPECT_EQ(aby, QByteArray("45\0", 3));

    bool bEnded = false;
    QObject::connect(&conv, &CDDEConv::disconnected, [&] { bEnded = true; });
    server.Kill();
    EXPECT_TRUE(WaitUntil([&] { return bEnded; }));
    EXPECT_FALSE(conv.IsConnected());
    EXPECT_FALSE(conv.Execute("anything"));
    EXPECT_EQ(conv.LastError(), DdeError::NoConversation);
}

}  // namespace
