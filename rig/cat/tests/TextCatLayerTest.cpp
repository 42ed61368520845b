#include "platform/DebugOutput.h"
#include "rig/cat/tests/CatTestSupport.h"

#include <QElapsedTimer>
#include <future>

namespace {

class CRecordingListener : public CScopeDataListener {
public:
    void OnCivScopeFrame(const QByteArray& abyFrame) override { m_lstCiv.append(abyFrame); }
    void OnTextScopeData(const char* pData, int nCount) override { m_lstText.append(QByteArray(pData, nCount)); }
    QList<QByteArray> m_lstCiv;
    QList<QByteArray> m_lstText;
};

}  // namespace

TEST(TextCatLayer, QueryReturnsParametersAfterTheEcho)
{
    CPtyPeer peer(CPtyPeer::Framing::Text, TextTableResponder({{"FA", "FA00014250000;"}}));
    CConnection connection;
    OpenOnPeer(connection, peer, FamilyKenwood, "TS-2000");

    EXPECT_EQ(connection.QueryTextCommand("FA"), "00014250000");
    EXPECT_EQ(connection.QueryTextCommand("FA;"), "00014250000");  // the caller's ";" is not doubled
    EXPECT_EQ(connection.QueryTextNumber("FA"), 14250000u);
    EXPECT_EQ(peer.Received(), QByteArray("FA;FA;FA;"));
}

TEST(TextCatLayer, KenwoodPathReadsPastErrorRepliesAndScopeData)
{
    CPtyPeer peer(CPtyPeer::Framing::Text);
    CConnection connection;
    OpenOnPeer(connection, peer, FamilyKenwood, "TS-890");
    CRecordingListener listener;
    connection.AddScopeListener(&listener);

    // "E;" first, then the answer: one attempt.
    peer.SetResponder([](const QByteArray&) { return QByteArray("E;FA00007074000;"); });
    EXPECT_EQ(connection.QueryTextCommand("FA"), "00007074000");
    EXPECT_EQ(peer.Received(), QByteArray("FA;"));

    // Five scope messages do not use up the five reads.
    peer.ClearReceived();
    peer.SetResponder([](const QByteArray&) {
        return QByteArray("DD4aa;DD4bb;DD4cc;DD4dd;DD4ee;O;MD3;?;MD2;");
    });
    EXPECT_EQ(connection.QueryTextCommand("MD"), "3");
    EXPECT_EQ(listener.m_lstText.size(), 5);
    EXPECT_EQ(listener.m_lstText.first(), QByteArray("DD4aa;"));
    connection.RemoveScopeListener(&listener);
}

TEST(TextCatLayer, RefusalEndsTheQueryExceptForFrequencyQueries)
{
    CPtyPeer peer(CPtyPeer::Framing::Text);
    CConnection connection;
    OpenOnPeer(connection, peer, FamilyKenwood, "TS-2000");

    peer.SetResponder([](const QByteArray&) { return QByteArray("?;"); });
    EXPECT_EQ(connection.QueryTextCommand("MD"), "");
    EXPECT_EQ(peer.Received(), QByteArray("MD;"));  // no second attempt

    // A radio busy with a band change refuses, then gives the answer to the same request:
    // the frequency and status queries read on past the refusal, with one request.
    struct Case {
        const char* pszQuery;
        QByteArray abyAnswer;
        const char* pszExpected;
    };
    const Case aCases[] = {
        {"FA", "?;FA00014250000;", "00014250000"},
        {"FB", "?;FB00007074000;", "00007074000"},
        {"IF", "?;IF00014250000     +00000000002000000 ;", "00014250000     +00000000002000000 "},
        {"IF", "IF?;IF00007074000     +00000000001000000 ;", "00007074000     +00000000001000000 "},
    };
    for (const Case& c : aCases) {
        peer.ClearReceived();
        peer.SetResponder([&c](const QByteArray&) { return c.abyAnswer; });
        EXPECT_EQ(connection.QueryTextCommand(c.pszQuery), c.pszExpected) << c.abyAnswer.constData();
        EXPECT_EQ(peer.Received(), QByteArray(c.pszQuery) + ";") << c.abyAnswer.constData();
    }
}

TEST(TextCatLayer, SilencePartialAndGarbledRepliesGiveNoAnswer)
{
    struct Case {
        const char* pszName;
        QByteArray abyReply;
    };
    const Case aCases[] = {
        {"silence", QByteArray()},
        {"partial", QByteArray("FA000142")},
        {"garbled", QByteArray("XZ99;")},
        {"other command", QByteArray("FB00014250000;")},
    };
    // The cases wait out the time-outs, so they run side by side, one radio each.
    std::vector<std::future<void>> vecRuns;
    for (const Case& c : aCases) {
        vecRuns.push_back(std::async(std::launch::async, [&c] {
            CPtyPeer peer(CPtyPeer::Framing::Text);
            const QByteArray abyReply = c.abyReply;
            peer.SetResponder([abyReply](const QByteArray&) { return abyReply; });
            CConnection connection;
            OpenOnPeer(connection, peer, FamilyKenwood, "TS-2000");
            QElapsedTimer timer;
            timer.start();
            uint32_t nHz = 12345;
            EXPECT_FALSE(connection.ReadFrequency(0, nHz)) << c.pszName;
            EXPECT_EQ(nHz, 0u) << c.pszName;
            EXPECT_LT(timer.elapsed(), 20000) << c.pszName;
            EXPECT_EQ(peer.Received(), QByteArray("FA;FA;FA;")) << c.pszName;
        }));
    }
    for (auto& run : vecRuns)
        run.get();
}

TEST(TextCatLayer, YaesuAgcRuleAndNumberFormat)
{
    CPtyPeer peer(CPtyPeer::Framing::Text);
    CConnection connection;
    OpenOnPeer(connection, peer, FamilyKenwood, "FT-991");
    EXPECT_TRUE(connection.SendTextCommand("GT06"));
    EXPECT_TRUE(connection.SendTextNumber("FB", 8, 7100000));
    connection.m_strModel = "FTDX-5000";
    EXPECT_TRUE(connection.SendTextCommand("GT06;"));
    ASSERT_TRUE(peer.WaitForMessages(3));
    EXPECT_EQ(peer.Received(), QByteArray("GT04;FB07100000;GT06;"));
}

TEST(TextCatLayer, ElecraftPathRetriesRefusalsWithPauses)
{
    CPtyPeer peer(CPtyPeer::Framing::Text, [](const QByteArray&) { return QByteArray("?;"); });
    CConnection connection;
    OpenOnPeer(connection, peer, FamilyElecraft, "K3");
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(connection.QueryElecraftCommand("FA"), "");
    EXPECT_GE(timer.elapsed(), 1450);
    EXPECT_EQ(peer.Received(), QByteArray("FA;FA;FA;FA;FA;"));

    peer.ClearReceived();
    peer.SetResponder([](const QByteArray&) { return QByteArray("FA00014060000;"); });
    EXPECT_EQ(connection.QueryElecraftCommand("FA"), "00014060000");
    EXPECT_EQ(peer.Received(), QByteArray("FA;"));
}

TEST(TextCatLayer, ClosedPortWarnsAndFails)
{
    QStringList lstDebug;
    platform::SetDebugOutputSink([&lstDebug](const QString& str) { lstDebug.append(str); });
    CConnection connection;
    connection.m_nFamily = FamilyKenwood;
    EXPECT_FALSE(connection.SendTextCommand("FA"));
    char ab[8];
    int nCount = 5;
    EXPECT_FALSE(connection.ReadPortUntil(ab, sizeof(ab), nCount, ';'));
    EXPECT_EQ(nCount, 0);
    platform::SetDebugOutputSink({});
    EXPECT_TRUE(lstDebug.contains("Write Warning.  Port is NOT open!\r\n"));
    EXPECT_TRUE(lstDebug.contains("Read Warning.  Port is NOT open!\r\n"));
}
