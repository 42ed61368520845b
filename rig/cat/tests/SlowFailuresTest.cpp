// Radios and links that answer late, wrongly or not at all: every operation gives up within
// its retries and time-outs, and nothing it received is taken for a value. These cases wait
// out real time-outs, so they run side by side.
#include "rig/cat/tests/CatTestSupport.h"
#include "rig/cat/tests/RadioSimProcess.h"

#include <QElapsedTimer>
#include <future>

TEST(SlowFailures, SilentLateAndGarbledRepliesFailWithinTheirTimeOuts)
{
    std::vector<std::future<void>> vecRuns;

    // A silent PCR-1000 never says it is on: the connect fails and closes the port.
    vecRuns.push_back(std::async(std::launch::async, [] {
        CPtyPeer peer(CPtyPeer::Framing::Lf);
        CConnection connection;
        QString strMessage;
        QElapsedTimer timer;
        timer.start();
        EXPECT_FALSE(ConnectOnce(connection, FamilyPcr1000, "PCR-1000", peer.Path(), strMessage));
        EXPECT_EQ(strMessage, "Failed to connect to radio.");
        EXPECT_FALSE(connection.IsPortOpen());
        EXPECT_LT(timer.elapsed(), 30000);
        // Four rounds of switching on, each asking whether it worked (closing the port may
        // add its own bytes after them).
        const QByteArray abyRounds = QByteArray("H101\nG300\nH1?\n").repeated(4);
        EXPECT_EQ(peer.Received().left(abyRounds.size()), abyRounds);
        EXPECT_FALSE(peer.Received().contains("G105"));
    }));

    // A silent NRD-535: no status line, no frequency, no connection.
    vecRuns.push_back(std::async(std::launch::async, [] {
        CPtyPeer peer(CPtyPeer::Framing::Cr);
        CConnection connection;
        QString strMessage;
        QElapsedTimer timer;
        timer.start();
        EXPECT_FALSE(ConnectOnce(connection, FamilyNrd535, "NRD-535", peer.Path(), strMessage));
        EXPECT_EQ(strMessage, "Failed to read frequency");
        EXPECT_FALSE(connection.IsPortOpen());
        EXPECT_LT(timer.elapsed(), 30000);
    }));

    // A remote reply that comes after its request gave up is not the answer to the next one.
    if (!CRadioSimProcess::Program().isEmpty()) {
        vecRuns.push_back(std::async(std::launch::async, [] {
            const QString strUser = "operator";
            const QString strPassword = "s3cret-Pa55";
            CRadioSimProcess sim;
            QString strError;
            ASSERT_TRUE(sim.StartRemoteServer("TS-2000", strUser, strPassword, {}, strError)) << qPrintable(strError);
            CPortTransport transport;
            QString strMessage;
            QString strInfo;
            ASSERT_TRUE(transport.ConnectSocket("127.0.0.1", QString::number(sim.RemotePort()), false, strMessage));
            ASSERT_TRUE(transport.Login("Remote", strUser, strPassword, strInfo, strMessage)) << qPrintable(strMessage);
            ASSERT_TRUE(sim.Control("remote-delay 10600").startsWith("OK"));
            QElapsedTimer timer;
            timer.start();
            EXPECT_FALSE(transport.Login("Remote", strUser, "wrong", strInfo, strMessage));  // refused, but late
            EXPECT_EQ(strMessage, "Failed to read reply");
            EXPECT_GE(timer.elapsed(), 9500);
            ASSERT_TRUE(sim.Control("remote-delay 0").startsWith("OK"));
            // The late refusal arrives first and is skipped.
            EXPECT_TRUE(transport.Login("Remote", strUser, strPassword, strInfo, strMessage)) << qPrintable(strMessage);
            QStringList lstPorts;
            EXPECT_TRUE(transport.GetRemotePorts(lstPorts, strMessage)) << qPrintable(strMessage);
            EXPECT_FALSE(lstPorts.isEmpty());
        }));
    }

    // Ten-Tec: silence, error replies, cut-off, short and garbled replies.
    struct TenTecCase {
        const char* pszName;
        const char* pszModel;
        CPtyPeer::Responder fnResponder;
    };
    static const TenTecCase aTenTec[] = {
        {"silence", "TT-Jupiter", {}},
        {"error reply", "TT-Jupiter", [](const QByteArray& aby) { return "Z" + aby; }},
        {"partial", "TT-Jupiter", [](const QByteArray&) { return QByteArray("A") + Hex("00 D9"); }},
        {"short", "TT-Jupiter", [](const QByteArray&) { return QByteArray("A") + Hex("00 D9 0D"); }},
        {"garbled", "TT-Orion", [](const QByteArray&) { return QByteArray("#AF1425\r"); }},
    };
    for (const TenTecCase& c : aTenTec) {
        vecRuns.push_back(std::async(std::launch::async, [&c] {
            CPtyPeer peer(CPtyPeer::Framing::Cr, c.fnResponder);
            CConnection connection;
            OpenOnPeer(connection, peer, FamilyTenTec, c.pszModel);
            UseShortReadTimeouts(connection);
            QElapsedTimer timer;
            timer.start();
            uint32_t nHz = 1;
            EXPECT_FALSE(connection.ReadFrequency(0, nHz)) << c.pszName;
            EXPECT_EQ(nHz, 0u) << c.pszName;
            EXPECT_EQ(connection.QueryText("?RMF"), "") << c.pszName;
            // Five attempts each, with pauses before the last three.
            EXPECT_GE(timer.elapsed(), 2 * 600) << c.pszName;
            EXPECT_LT(timer.elapsed(), 20000) << c.pszName;
        }));
    }

    // Alinco: a letter other than "V" is retried five times, 200 ms apart (an error mark then
    // clears the port); a line that is not a number, or not a whole line, is no value.
    static const std::pair<const char*, bool> aAlinco[] = {
        {"\nXERR\r\n", true}, {"\nEE\r\n", true}, {"\n1425X000\r\n", false}, {"\n14250000", true}};
    for (const auto& [pszAnswer, bRetried] : aAlinco) {
        vecRuns.push_back(std::async(std::launch::async, [pszAnswer, bRetried] {
            const QByteArray abyAnswer(pszAnswer);
            CPtyPeer peer(CPtyPeer::Framing::Cr, [abyAnswer](const QByteArray&) { return abyAnswer; });
            CConnection connection;
            OpenOnPeer(connection, peer, FamilyAlinco, "DXS-R8");
            UseShortReadTimeouts(connection);
            QElapsedTimer timer;
            timer.start();
            uint32_t nHz = 1;
            EXPECT_FALSE(connection.ReadFrequency(0, nHz)) << pszAnswer;
            EXPECT_EQ(nHz, 0u) << pszAnswer;
            if (bRetried) {
                EXPECT_GE(timer.elapsed(), 1000) << pszAnswer;
            }
            EXPECT_LT(timer.elapsed(), 10000) << pszAnswer;
        }));
    }

    for (auto& run : vecRuns)
        run.get();
}
