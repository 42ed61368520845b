#include "rig/cat/ICOMVFOInfo.h"
#include "rig/cat/CIVStatusText.h"
#include "rig/cat/RigMessages.h"
#include "rig/cat/tests/CatTestSupport.h"
#include "protocol/CivFrame.h"
#include "station/core/RegisteredMessage.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <thread>
#include <atomic>

namespace {

// Frames the engine wrote, without the bytes of the peer's answers.
QByteArray Frame(const char* pszBody, uint8_t nRadio = 0x94)
{
    return civ::BuildFrame(nRadio, 0xE0, Hex(pszBody));
}

}  // namespace

TEST(CivProtocol, ReadsFrequencyThroughItsOwnEcho)
{
    CPtyPeer peer(CPtyPeer::Framing::Civ, CivResponder(0x94, true, [](const QByteArray& abyBody) {
                      return abyBody == Hex("03") ? Hex("03 00 00 25 14 00") : QByteArray();
                  }));
    CConnection connection;
    OpenOnPeer(connection, peer, FamilyIcom, "IC-7300");
    uint32_t nHz = 0;
    QString strText;
    ASSERT_TRUE(connection.ReadFrequencyText(0, nHz, strText));
    EXPECT_EQ(nHz, 14250000u);
    EXPECT_EQ(strText, "14.250.000");
    EXPECT_EQ(peer.Received(), Frame("03"));
}

TEST(CivProtocol, BroadcastWhileWaitingIsForwardedAndTheWaitGoesOn)
{
    CPtyPeer peer(CPtyPeer::Framing::Civ);
    // The radio announces a new frequency just before it answers the mode query.
    peer.SetResponder(CivResponder(0xA2, false, [](const QByteArray& abyBody) -> QByteArray {
        if (abyBody == Hex("04"))
            return Hex("04 05 01");
        if (abyBody.startsWith(Hex("06")))
            return Hex("FB");
        return {};
    }));
    CConnection connection;
    OpenOnPeer(connection, peer, FamilyIcom, "IC-9700", "19200", "A2");
    CRegisteredMessageReceiver receiver;
    QList<intptr_t> lstAnnounced;
    receiver.SetHandler(RigMessages::RadioData(), [&](const CRegisteredMessageEvent& event) {
        EXPECT_EQ(event.m_wParam, RigMessages::kAnnouncedFrequency);
        lstAnnounced.append(event.m_lParam);
        return intptr_t(0);
    });
    connection.m_hNotifyWnd = &receiver;

    peer.Send(civ::BuildFrequencyReply(0x00, 0xA2, 145500000, civ::kCmdTransceiveFrequency));
    EXPECT_EQ(connection.ReadMode(), 0x05);
    EXPECT_TRUE(connection.m_bCivBroadcastSeen);
    QCoreApplication::sendPostedEvents(&receiver);
    EXPECT_EQ(lstAnnounced, QList<intptr_t>{145500000});

    // Setting the mode keeps the filter read just before.
    peer.ClearReceived();
    EXPECT_TRUE(connection.SetMode(0x03));
    EXPECT_EQ(peer.Received(), Frame("04", 0xA2) + Frame("06 03 01", 0xA2));
}

TEST(CivProtocol, VfoFrequencyAnswerIsTwelveBytes)
{
    // An IC-7610 reads each VFO with command 25; the answer is FE FE E0 98 25 sub f1..f5 FD.
    CPtyPeer peer(CPtyPeer::Framing::Civ, CivResponder(0x98, true, [](const QByteArray& abyBody) -> QByteArray {
                      if (abyBody == Hex("25 01"))
                          return Hex("25 01 00 40 07 07 00");
                      if (abyBody == Hex("25 00"))
                          return Hex("25 00 00 00 25 14 00");
                      return {};
                  }));
    CConnection connection;
    OpenOnPeer(connection, peer, FamilyIcom, "IC-7610", "19200", "98");
    uint32_t nHz = 0;
    ASSERT_TRUE(connection.ReadFrequency(1, nHz));
    EXPECT_EQ(nHz, 7074000u);
    ASSERT_TRUE(connection.ReadFrequency(0, nHz));
    EXPECT_EQ(nHz, 14250000u);
    EXPECT_EQ(peer.Received(), Frame("25 01", 0x98) + Frame("25 00", 0x98));
}

TEST(CivProtocol, FrequencyFallsBackToTheAskedVfoAndHonoursRefusal)
{
    // A radio that refuses 03 is read with 25 00 (VFO A); a refused 25 ends the read.
    CPtyPeer peer(CPtyPeer::Framing::Civ);
    std::atomic<bool> bRefuse25{false};
    peer.SetResponder(CivResponder(0x94, false, [&bRefuse25](const QByteArray& abyBody) -> QByteArray {
        if (abyBody == Hex("03"))
            return Hex("FA");
        if (abyBody == Hex("25 00"))
            return bRefuse25 ? Hex("FA") : Hex("25 00 00 00 07 07 00");
        return {};
    }));
    CConnection connection;
    OpenOnPeer(connection, peer, FamilyIcom, "IC-7300");
    uint32_t nHz = 0;
    ASSERT_TRUE(connection.ReadCivFrequency(0, nHz));
    EXPECT_EQ(nHz, 7070000u);
    EXPECT_EQ(peer.Received(), Frame("03") + Frame("03") + Frame("03") + Frame("03") + Frame("25 00"));

    bRefuse25 = true;
    peer.ClearReceived();
    EXPECT_FALSE(connection.ReadCivFrequency(0, nHz));
    EXPECT_EQ(nHz, 0u);
    EXPECT_EQ(peer.Received().count(Frame("25 00")), 1);
}

TEST(CivProtocol, SetFrequencyReportsTheAcknowledgement)
{
    struct Case {
        const char* pszModel;
        int nVfo;
        const char* pszAnswer;
        bool bExpected;
        QByteArray abyWire;
    };
    const Case aCases[] = {
        // Newer radios set VFO A with 25 00 and VFO B with 25 01.
        {"IC-7300", 0, "FB", true, Frame("25 00 00 40 07 07 00")},
        {"IC-7300", 1, "FB", true, Frame("25 01 00 40 07 07 00")},
        {"IC-7300", 0, "FA", false, Frame("25 00 00 40 07 07 00")},
        {"IC-7300", 0, "", false, Frame("25 00 00 40 07 07 00")},
        // Older radios: 05 with 5 bytes, or 4 bytes on the IC-735.
        {"IC-746", 0, "FB", true, Frame("05 00 40 07 07 00")},
        {"IC-735", 0, "FB", true, Frame("05 00 40 07 07")},
        // VFO B of an IC-9700: select sub, set, back to main.
        {"IC-9700", 1, "FB", true, Frame("07 D1") + Frame("05 00 40 07 07 00") + Frame("07 D0")},
    };
    for (const Case& c : aCases) {
        const QByteArray abyAnswer = Hex(c.pszAnswer);
        CPtyPeer peer(CPtyPeer::Framing::Civ,
                      CivResponder(0x94, true, [abyAnswer](const QByteArray&) { return abyAnswer; }));
        CConnection connection;
        OpenOnPeer(connection, peer, FamilyIcom, c.pszModel);
        EXPECT_EQ(connection.SetFrequency(c.nVfo, 7074000), c.bExpected) << c.pszModel << " " << c.pszAnswer;
        EXPECT_EQ(peer.Received(), c.abyWire) << c.pszModel << " " << c.pszAnswer;
    }
}

TEST(CivProtocol, PowerOnSendsTheWakeUpRunForTheLineSpeed)
{
    CPtyPeer peer(CPtyPeer::Framing::Civ, CivResponder(0x94, false, [](const QByteArray&) { return Hex("FB"); }));
    CConnection connection;
    OpenOnPeer(connection, peer, FamilyIcom, "IC-7300", "19200");
    EXPECT_TRUE(connection.SwitchPower(nullptr, "IC-7300", true));
    EXPECT_EQ(peer.Received(), QByteArray(25, '\xFE') + Frame("18 01"));
    peer.ClearReceived();
    EXPECT_TRUE(connection.SwitchPower(nullptr, "IC-7300", false));
    EXPECT_EQ(peer.Received(), Frame("18 00"));
}

TEST(CivProtocol, ValueReadsUseBcdAndFallBackToTheLastValue)
{
    std::atomic<bool> bSilent{false};
    CPtyPeer peer(CPtyPeer::Framing::Civ, CivResponder(0x94, true, [&bSilent](const QByteArray& abyBody) -> QByteArray {
                      if (bSilent)
                          return {};
                      if (abyBody == Hex("15 15"))
                          return Hex("15 15 02 41");
                      if (abyBody == Hex("04"))
                          return Hex("04 03 02");
                      if (abyBody == Hex("1A 05 00 71"))
                          return Hex("1A 05 00 71 01");
                      return {};
                  }));
    CConnection connection;
    OpenOnPeer(connection, peer, FamilyIcom, "IC-7300");
    EXPECT_EQ(connection.ReadCivValue(0x15, 0x15), 241u);
    EXPECT_EQ(connection.ReadValue("04"), 302u);        // mode 03, filter 02
    EXPECT_EQ(connection.ReadValue("0x1A-05-00-71"), 1u);  // four parts
    bSilent = true;
    EXPECT_EQ(connection.ReadCivValue(0x15, 0x15), 241u);  // the last good value
    EXPECT_EQ(connection.ReadCivValue(0x15, 0x16), 0u);    // never read: 0
    EXPECT_EQ(connection.ReadValue("zz"), 0u);             // not a command text
}

TEST(CivProtocol, ValueWritesEncodeBcdAndReportTheAcknowledgement)
{
    CPtyPeer peer(CPtyPeer::Framing::Civ, CivResponder(0x94, true, [](const QByteArray&) { return Hex("FB"); }));
    CConnection connection;
    OpenOnPeer(connection, peer, FamilyIcom, "IC-7300");
    EXPECT_TRUE(connection.SetCivValue(0x14, 0x01, 0, 255, "AF"));
    EXPECT_TRUE(connection.SetCivValue(0x14, 0x0A, 0, 5, "Power"));
    EXPECT_TRUE(connection.SetValue("1A-06-FF"));
    EXPECT_TRUE(connection.SetCivToggleState(0x16, 0x02, 12, false));
    EXPECT_EQ(peer.Received(), Frame("14 01 02 55") + Frame("14 0A 05") + Frame("1A 06") + Frame("16 02 12"));
    peer.SetResponder(CivResponder(0x94, true, [](const QByteArray&) { return Hex("FA"); }));
    EXPECT_FALSE(connection.SetValue("1A-06-01"));
    EXPECT_FALSE(connection.SetValue(""));
}

TEST(CivProtocol, VfoButtonsAndStatusTextsSpeakTheirFrames)
{
    CPtyPeer peer(CPtyPeer::Framing::Civ, CivResponder(0x94, false, [](const QByteArray& abyBody) -> QByteArray {
                      if (abyBody.startsWith(Hex("07")))
                          return Hex("FB");
                      if (abyBody == Hex("15 01"))
                          return Hex("15 01 00");
                      if (abyBody == Hex("15 15"))
                          return Hex("15 15 02 41");
                      if (abyBody == Hex("15 16"))
                          return Hex("15 16 00 97");
                      return {};
                  }));
    CConnection connection;
    OpenOnPeer(connection, peer, FamilyIcom, "IC-703");
    EXPECT_EQ(FindICOMVFOInfo("IC-703")->Find("VFO")->Press(connection), 1);
    EXPECT_EQ(FindICOMVFOInfo("IC-703")->Find("VFO A")->Press(connection), 1);
    connection.m_strModel = "IC-7600";
    EXPECT_EQ(FindICOMVFOInfo("IC-7600")->Find("VFO A")->Press(connection), 1);
    EXPECT_EQ(peer.Received(), Frame("07") + Frame("07 00") + Frame("07 D0"));
    EXPECT_EQ(Frame("07").size(), 6);

    QStringList lstTexts;
    QList<int> lstFlags;
    connection.m_strModel = "IC-7300";
    ASSERT_TRUE(EvaluateCIVStatusTexts(connection, "IC-7300", lstTexts, lstFlags));
    EXPECT_EQ(lstTexts, QStringList({"Squelch", "Vd: 16.0", "Id: 10.1"}));
    EXPECT_EQ(lstFlags, QList<int>({1, 1, 1}));
    EXPECT_FALSE(EvaluateCIVStatusTexts(connection, "IC-706", lstTexts, lstFlags));
}

TEST(CivProtocol, NoiseJamsAndOtherDevicesDoNotPassForTheReply)
{
    CPtyPeer peer(CPtyPeer::Framing::Civ);
    CConnection connection;
    OpenOnPeer(connection, peer, FamilyIcom, "IC-7300");
    struct CScopeListener : CScopeDataListener {
        void OnCivScopeFrame(const QByteArray& abyFrame) override { m_lstFrames.append(abyFrame); }
        void OnTextScopeData(const char*, int) override {}
        QList<QByteArray> m_lstFrames;
    } listener;
    connection.AddScopeListener(&listener);
    peer.SetResponder([](const QByteArray& abyFrame) -> QByteArray {
        if (abyFrame != Frame("03"))
            return {};
        // Garbage, a collision, a frame from another device to another device, scope data,
        // then the reply.
        return Hex("13 37") + Hex("FE FE 94 E0 FC FC FC FD") + Hex("FE FE 70 E0 03 00 00 00 01 00 FD") +
               Hex("FE FE E0 94 27 00 00 01 11 22 33 FD") + civ::BuildFrequencyReply(0xE0, 0x94, 3573000);
    });
    uint32_t nHz = 0;
    ASSERT_TRUE(connection.ReadFrequency(0, nHz));
    EXPECT_EQ(nHz, 3573000u);
    EXPECT_EQ(listener.m_lstFrames, QList<QByteArray>{Hex("FE FE E0 94 27 00 00 01 11 22 33 FD")});
    connection.RemoveScopeListener(&listener);

    // A broadcast frequency while the frequency itself is awaited ends that attempt.
    peer.SetResponder([](const QByteArray& abyFrame) -> QByteArray {
        static int s_nCall = 0;
        if (abyFrame != Frame("03"))
            return {};
        return ++s_nCall == 1 ? civ::BuildFrequencyReply(0x00, 0x94, 7000000, civ::kCmdTransceiveFrequency)
                              : civ::BuildFrequencyReply(0xE0, 0x94, 7010000);
    });
    peer.ClearReceived();
    ASSERT_TRUE(connection.ReadFrequency(0, nHz));
    EXPECT_EQ(nHz, 7010000u);
    EXPECT_EQ(peer.Received(), Frame("03") + Frame("03"));
}

TEST(CivProtocol, TextsDataBlocksMemoriesAndMeter)
{
    CPtyPeer peer(CPtyPeer::Framing::Civ, CivResponder(0x94, true, [](const QByteArray& abyBody) -> QByteArray {
                      if (abyBody == Hex("1A 02 03"))
                          return Hex("1A 02 03") + QByteArray("CQ TEST");
                      if (abyBody == Hex("1A 05 01 12"))
                          return Hex("1A 05 01 12 01 02 03");
                      if (abyBody == Hex("1A 00 00 05"))
                          return Hex("1A 00 00 05 00 00 25 14 00");
                      if (abyBody == Hex("15 02"))
                          return Hex("15 02 01 20");
                      if (abyBody == Hex("04"))
                          return Hex("04 01 02");
                      if (abyBody.startsWith(Hex("08")) || abyBody.startsWith(Hex("06")))
                          return Hex("FB");
                      return {};
                  }));
    CConnection connection;
    OpenOnPeer(connection, peer, FamilyIcom, "IC-7300");
    QString strText;
    ASSERT_TRUE(connection.ReadCivText(0x03, strText));
    EXPECT_EQ(strText, "CQ TEST");
    QByteArray abyData;
    const uint8_t anCmd[4] = {0x1A, 0x05, 0x01, 0x12};
    EXPECT_EQ(connection.ReadCivData(anCmd, abyData), 3);
    EXPECT_EQ(abyData, Hex("01 02 03"));
    QByteArray abyBlock;
    EXPECT_EQ(connection.ReadCivBlock(0x00, 0x05, abyBlock), 1024);
    EXPECT_EQ(abyBlock.size(), 1024);
    EXPECT_TRUE(abyBlock.startsWith(Hex("FE FE E0 94 1A 00 00 05")));
    EXPECT_EQ(connection.ReadSMeter(0), 120u);  // hundreds digit from the low nibble of byte 6
    peer.ClearReceived();
    EXPECT_TRUE(connection.SelectMemory(0x08, 0x01));
    EXPECT_TRUE(connection.SelectMemory(0x08, 0xFF));
    EXPECT_TRUE(connection.SetCivFilter(0x03));
    EXPECT_EQ(peer.Received(), Frame("08 01") + Frame("08") + Frame("04") + Frame("06 01 03"));
}

TEST(CivProtocol, EndlessBroadcastsDoNotKeepAWaitOpen)
{
    // A radio that announces its frequency every 100 ms and never answers: each
    // announcement restarts the reply window, but the wait still ends.
    CPtyPeer peer(CPtyPeer::Framing::Civ);
    CConnection connection;
    OpenOnPeer(connection, peer, FamilyIcom, "IC-9700", "19200", "A2");
    std::atomic<bool> bStop{false};
    std::thread broadcaster([&] {
        while (!bStop) {
            peer.Send(civ::BuildFrequencyReply(0x00, 0xA2, 144300000, civ::kCmdTransceiveFrequency));
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    QElapsedTimer timer;
    timer.start();
    const uint32_t nValue = connection.ReadCivValue(0x14, 0x01);
    const qint64 nElapsed = timer.elapsed();
    bStop = true;
    broadcaster.join();
    EXPECT_EQ(nValue, 0u);
    EXPECT_TRUE(connection.m_bCivBroadcastSeen);
    EXPECT_GE(nElapsed, 2500);
    EXPECT_LT(nElapsed, 15000);
}
