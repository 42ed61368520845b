// The Ten-Tec family against a radio stand-in on a pseudo-terminal (commands split at CR),
// and the demonstration TT-Orion without a port.
#include "rig/cat/RadioModelTable.h"
#include "rig/cat/tests/CatTestSupport.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <atomic>
#include <future>
#include <thread>

namespace {

bool ConnectOrionDemo(CConnection& connection, QString& strMessage)
{
    uint8_t nId = 0;
    QString strServer;
    return connection.Connect(nullptr, FamilyDemo, GetBaseModelName("Orion: Demo"), "None", "0", "", false, false, false,
                              false, nId, strServer, strMessage);
}

}  // namespace

TEST(TenTec, SettingsWriteTheExactBytes)
{
    struct Case {
        const char* pszModel;
        std::function<void(CConnection&)> fnAct;
        QByteArray abyExpected;
    };
    const Case aCases[] = {
        // Binary frequency: four bytes, most significant first.
        {"TT-Orion", [](CConnection& c) { c.SetFrequency(0, 14250000); }, Hex("2A 41 00 D9 70 10 0D")},
        {"TT-OMNI VII (Radio)", [](CConnection& c) { c.SetFrequency(1, 7074000); }, QByteArray("*B") + Hex("00 6B F0 D0 0D")},
        // The TT-Eagle takes the frequency in decimal.
        {"TT-Eagle", [](CConnection& c) { c.SetFrequency(0, 14250000); }, "*AF14250000\r"},
        // A send with binary data in the callers' notation, and a plain one.
        {"TT-Jupiter", [](CConnection& c) { c.SendTenTecCommand("*Wx0x1F"); }, QByteArray("*W") + Hex("1F 0D")},
        {"TT-Jupiter", [](CConnection& c) { c.SendTenTecCommand("*RMM3"); }, "*RMM3\r"},
        // Not hexadecimal, or a prefix longer than the notation allows: nothing is sent.
        {"TT-Jupiter", [](CConnection& c) { c.SendTenTecCommand("*WxZZ"); }, ""},
        {"TT-Jupiter", [](CConnection& c) { EXPECT_FALSE(c.SendTenTecBinary(QString(32, 'P'), "01")); }, ""},
    };
    for (const Case& c : aCases) {
        CPtyPeer peer(CPtyPeer::Framing::Cr);
        CConnection connection;
        OpenOnPeer(connection, peer, FamilyTenTec, c.pszModel);
        c.fnAct(connection);
        if (!c.abyExpected.isEmpty()) {
            ASSERT_TRUE(peer.WaitForMessages(1)) << c.pszModel;
        }
        EXPECT_EQ(peer.Received().toHex(' '), c.abyExpected.toHex(' ')) << c.pszModel;
    }

    // The mode command keeps the other VFO's mode from "?M".
    CPtyPeer peer(CPtyPeer::Framing::Cr, TableResponder({{"?M\r", "M12\r"}}));
    CConnection connection;
    OpenOnPeer(connection, peer, FamilyTenTec, "TT-Jupiter");
    connection.SetButtonStates({"VFO A"}, {1});
    EXPECT_TRUE(connection.SetMode(3));
    connection.SetButtonStates({"VFO A"}, {0});
    EXPECT_TRUE(connection.SetMode(4));
    ASSERT_TRUE(peer.WaitForMessages(4));
    EXPECT_EQ(peer.Received(), QByteArray("?M\r*M32\r?M\r*M14\r"));
}

TEST(TenTec, QueriesByReplyGroup)
{
    std::vector<std::future<void>> vecRuns;
    // Letter group: "A", four bytes, CR; an acknowledgement "G" is asked again.
    vecRuns.push_back(std::async(std::launch::async, [] {
        int nAsked = 0;
        CPtyPeer peer(CPtyPeer::Framing::Cr, [&nAsked](const QByteArray& aby) -> QByteArray {
            if (aby != "?A\r")
                return {};
            return ++nAsked == 1 ? QByteArray("G\r") : QByteArray("A") + Hex("00 D9 70 10 0D");
        });
        CConnection connection;
        OpenOnPeer(connection, peer, FamilyTenTec, "TT-Jupiter");
        EXPECT_EQ(connection.QueryTenTecCommand("?Ax4"), "00D97010");
        uint32_t nHz = 0;
        EXPECT_TRUE(connection.ReadFrequency(0, nHz));
        EXPECT_EQ(nHz, 14250000u);
    }));
    // Echo group: a frequency byte equal to CR ends the first read; the rest is read on.
    vecRuns.push_back(std::async(std::launch::async, [] {
        CPtyPeer peer(CPtyPeer::Framing::Cr, TableResponder({{"?A\r", QByteArray("A") + Hex("00 D9 0D 10 0D")},
                                                             {"?M\r", "M13\r"}}));
        CConnection connection;
        OpenOnPeer(connection, peer, FamilyTenTec, "TT-OMNI VII (Radio)");
        EXPECT_EQ(connection.QueryTenTecBinary("?A", 4), "00D90D10");
        EXPECT_EQ(connection.QueryText("?M"), "13");
    }));
    // At-sign group: "@" and the query's characters after "?".
    vecRuns.push_back(std::async(std::launch::async, [] {
        CPtyPeer peer(CPtyPeer::Framing::Cr, TableResponder({{"?AF\r", "@AF14250000\r"},
                                                             {"?S\r", "@SRM25S48\r"},
                                                             {"?RMF\r", "@RMF2400\r"},
                                                             {"?K\r", "@K" + Hex("04 01 00 0D")}}));
        CConnection connection;
        OpenOnPeer(connection, peer, FamilyTenTec, "TT-Orion");
        uint32_t nHz = 0;
        EXPECT_TRUE(connection.ReadFrequency(0, nHz));
        EXPECT_EQ(nHz, 14250000u);
        EXPECT_EQ(connection.ReadValue("?RMF"), 2400u);
        EXPECT_EQ(connection.QueryTenTecCommand("?Kx3"), "040100");
        // Main 25 / 8 = 3 and sub 48 / 8 = 6.
        EXPECT_EQ(connection.ReadSMeter(0), (6u << 16) | 3u);
    }));
    // S-meter forms of the OMNI VII and of the other models.
    vecRuns.push_back(std::async(std::launch::async, [] {
        QByteArray abyMeter = "S1520\r";
        std::mutex lock;
        CPtyPeer peer(CPtyPeer::Framing::Cr, [&](const QByteArray& aby) -> QByteArray {
            std::lock_guard<std::mutex> guard(lock);
            return aby == "?S\r" ? abyMeter : QByteArray();
        });
        CConnection connection;
        OpenOnPeer(connection, peer, FamilyTenTec, "TT-OMNI VII (Remote)");
        EXPECT_EQ(connection.ReadSMeter(0), 6u * 9u + 20u);
        {
            std::lock_guard<std::mutex> guard(lock);
            abyMeter = "S15A0\r";
        }
        EXPECT_EQ(connection.ReadSMeter(0), 0u);
        connection.m_strModel = "TT-Jupiter";
        {
            std::lock_guard<std::mutex> guard(lock);
            abyMeter = "S0A10\r";
        }
        EXPECT_EQ(connection.ReadSMeter(0), 11u);
    }));
    for (auto& run : vecRuns)
        run.get();
}

TEST(TenTecDemo, OrionDemoRunsWithoutAPort)
{
    CConnection connection;
    QString strMessage;
    ASSERT_TRUE(ConnectOrionDemo(connection, strMessage)) << qPrintable(strMessage);
    EXPECT_EQ(strMessage, "Frequency = 14.235.000");
    EXPECT_EQ(connection.m_nFamily, FamilyTenTec);
    EXPECT_EQ(connection.m_strModel, "TT-Orion");
    EXPECT_TRUE(connection.m_bDemo);
    EXPECT_FALSE(connection.IsPortOpen());

    // Frequency set and read back through the binary notation.
    EXPECT_TRUE(connection.SetFrequency(0, 7000000));
    EXPECT_EQ(connection.DemoValue("?A"), "006ACFC0");
    uint32_t nHz = 0;
    ASSERT_TRUE(connection.ReadFrequency(0, nHz));
    EXPECT_EQ(nHz, 7000000u);

    // Settings are stored under their query's key.
    connection.SendTenTecText("*RMF14070000");
    EXPECT_EQ(connection.QueryText("?RMF"), "14070000");
    connection.SendTenTecText("*XY5");
    EXPECT_EQ(connection.QueryText("?X"), "Y5");
    connection.SendTenTecText("*RMNA7");
    EXPECT_EQ(connection.QueryText("?RMNA"), "7");
    EXPECT_EQ(connection.QueryText("?G"), "");
    EXPECT_EQ(connection.QueryTenTecCommand("?Kx3"), "040100");
    EXPECT_EQ(connection.QueryText("?P"), "0");  // the later canned line wins

    // The S-meter moves with the clock while receiving and stays while transmitting.
    const QRegularExpression reReceive("^RM(45|50|55|60|65|70)S(5|10|15|20|25|30|35|40)$");
    connection.ReadFrequency(0, nHz);
    EXPECT_TRUE(reReceive.match(connection.QueryText("?S")).hasMatch()) << qPrintable(connection.QueryText("?S"));
    connection.SendTenTecText("*TK");
    EXPECT_EQ(connection.QueryText("?S"), "TF80R20S600");
    connection.ReadFrequency(0, nHz);
    EXPECT_EQ(connection.QueryText("?S"), "TF80R20S600");
    connection.SendTenTecText("*TU");
    EXPECT_EQ(connection.QueryText("?S"), "RM10S5");
    EXPECT_EQ(connection.ReadSMeter(0), 1u);  // 10 / 8 main, 5 / 8 sub
    connection.ReadFrequency(0, nHz);
    EXPECT_TRUE(reReceive.match(connection.QueryText("?S")).hasMatch());

    // A query sent as a command stores an empty value.
    connection.SendTenTecText("?S");
    EXPECT_EQ(connection.QueryText("?S"), "");

    // The mode command keeps the other VFO's mode.
    connection.SetButtonStates({"VFO A"}, {1});
    EXPECT_TRUE(connection.SetMode(3));
    EXPECT_EQ(connection.QueryText("?M"), "34");
}

TEST(TenTecDemo, ReplyMapSurvivesTwoThreads)
{
    CConnection connection;
    QString strMessage;
    ASSERT_TRUE(ConnectOrionDemo(connection, strMessage));
    std::atomic<bool> bStop{false};
    std::atomic<int> nBad{0};
    // The user-interface thread sets while the communications worker polls.
    std::thread worker([&] {
        while (!bStop) {
            uint32_t nHz = 0;
            if (!connection.ReadFrequency(0, nHz))
                ++nBad;
            connection.ReadSMeter(0);
        }
    });
    for (int i = 0; i < 2000; ++i) {
        connection.SendTenTecText(QString("*RMF%1").arg(i));
        connection.SetFrequency(0, 7000000 + static_cast<uint32_t>(i));
        connection.SendTenTecText(QString("*K%1").arg(i));
    }
    bStop = true;
    worker.join();
    EXPECT_EQ(nBad, 0);
    EXPECT_EQ(connection.QueryText("?RMF"), "1999");
}
