// What the button and slider readers keep and give up: a set request queued during a read
// ends it early, the Yaesu transmit status is read once per poll, states kept by the
// connection (a line-keyed transmitter, the satellite mode) are read without an exchange,
// a range of buttons is cut to the model's list, and the demonstration radios answer
// without a port.
#include "rig/cat/RadioModelTable.h"
#include "rig/cat/tests/CatTestSupport.h"
#include "rig/requests/ButtonTables.h"
#include "rig/requests/RequestRoutines.h"
#include "rig/requests/SliderTables.h"

#include <atomic>

namespace {

// A TS-2000 that answers every query with a plain "0" or "1" setting and, once the given
// number of queries has come, queues a set request for the radio (as the worker's queue does
// when the user changes something).
CPtyPeer::Responder RaisingPendingAfter(CConnection& connection, int nQueries, std::atomic<int>& nSeen)
{
    return [&connection, nQueries, &nSeen](const QByteArray& abyMessage) {
        if (++nSeen == nQueries)
            connection.m_bSetPending = true;
        QByteArray abyCode = abyMessage;
        abyCode.chop(1);
        if (abyCode == "IF")
            return QByteArray("IF00014250000     +000000000000000000;");
        return abyCode + "1;";
    };
}

}  // namespace

TEST(ButtonReadersGiveWay, ASetRequestQueuedDuringAReadEndsItAfterTheCurrentItem)
{
    struct Case {
        const char* pszWhat;
        bool bVfo;
    };
    for (const Case& c : {Case{"on/off buttons", false}, Case{"VFO buttons", true}}) {
        CConnection connection;
        std::atomic<int> nSeen{0};
        CPtyPeer peer(CPtyPeer::Framing::Text, RaisingPendingAfter(connection, 3, nSeen));
        OpenOnPeer(connection, peer, FamilyKenwood, "TS-2000");
        UseShortReadTimeouts(connection);
        connection.SetButtonStates({"NB", "VFO A"}, {0, 0});
        QStringList lstNames;
        QList<int> lstStates;
        if (c.bVfo)
            ReadVfoButtonStates("TS-2000", "", &connection, lstNames, lstStates);
        else
            ReadButtonStates("TS-2000", "", &connection, lstNames, lstStates);
        // The radio was asked three times (buttons without a query cost none); the read
        // stopped before the next button that would have asked.
        EXPECT_EQ(nSeen.load(), 3) << c.pszWhat;
        EXPECT_EQ(lstNames.size(), lstStates.size()) << c.pszWhat;
        EXPECT_GE(lstNames.size(), 3) << c.pszWhat;
        QStringList lstAll;
        if (c.bVfo)
            GetVfoButtonNames("TS-2000", lstAll);
        else
            ButtonTable::GetButtonNames(GetButtonTable(), "TS-2000", lstAll);
        EXPECT_LT(lstNames.size(), lstAll.size()) << c.pszWhat;
        EXPECT_EQ(lstNames, lstAll.mid(0, lstNames.size())) << c.pszWhat;
        EXPECT_FALSE(connection.m_bSetPending.load()) << c.pszWhat;
        // The button-state map is left as it was by the cut read.
        EXPECT_EQ(connection.GetButtonState("NB"), 0) << c.pszWhat;
        EXPECT_EQ(connection.GetButtonState("VFO A"), 0) << c.pszWhat;
    }
}

TEST(ButtonReadersGiveWay, ASliderReadWithASetRequestQueuedGivesUpOnce)
{
    CPtyPeer peer(CPtyPeer::Framing::Text, TextTableResponder({{"AG0", "AG0123;"}}));
    CConnection connection;
    OpenOnPeer(connection, peer, FamilyKenwood, "TS-590");
    const int nRow = FindSliderDefinition("TS-590", "AF gain");
    connection.m_bSetPending = true;
    EXPECT_EQ(ReadSliderValue("TS-590", nRow, &connection), -1);
    EXPECT_FALSE(connection.m_bSetPending.load());
    EXPECT_TRUE(peer.Messages().isEmpty());
    EXPECT_EQ(ReadSliderValue("TS-590", nRow, &connection), 123);
}

TEST(YaesuTransmitState, TheStatusByteIsReadOncePerPollAndFFReadsOff)
{
    struct Case {
        uint8_t nStatus;
        int nExpected;
    };
    for (const Case& c : {Case{0xFF, 0}, Case{0x08, 1}, Case{0x88, 0}}) {
        std::atomic<int> nReads{0};
        CPtyPeer peer(CPtyPeer::Framing::Yaesu, [&nReads, &c](const QByteArray& aby) {
            if (aby == Hex("00 00 00 00 F7")) {
                ++nReads;
                return QByteArray(1, static_cast<char>(c.nStatus));
            }
            return QByteArray();
        });
        CConnection connection;
        OpenOnPeer(connection, peer, FamilyYaesu, "FT-817", "4800");
        connection.m_nYaesuTxStatusOp = 0xF7;
        for (int nPoll = 0; nPoll < 2; ++nPoll) {
            QStringList lstNames;
            QList<int> lstStates;
            ReadButtonStates("FT-817", "TX", &connection, lstNames, lstStates);
            EXPECT_EQ(lstStates, QList<int>{c.nExpected}) << int(c.nStatus);
        }
        EXPECT_EQ(nReads.load(), 1) << "the held byte serves the second read";
        connection.ClearYaesuReplyCache();  // the dispatcher starts the next poll
        QStringList lstNames;
        QList<int> lstStates;
        ReadButtonStates("FT-817", "TX", &connection, lstNames, lstStates);
        EXPECT_EQ(nReads.load(), 2);
    }
}

TEST(YaesuTransmitState, ASilentRadioLeavesTheStateUnknownAndNothingHeld)
{
    CPtyPeer peer(CPtyPeer::Framing::Yaesu, [](const QByteArray&) { return QByteArray(); });
    CConnection connection;
    OpenOnPeer(connection, peer, FamilyYaesu, "FT-817", "4800");
    UseShortReadTimeouts(connection);
    connection.m_nYaesuTxStatusOp = 0xF7;
    QStringList lstNames;
    QList<int> lstStates;
    ReadButtonStates("FT-817", "TX", &connection, lstNames, lstStates);
    EXPECT_EQ(lstStates, QList<int>{-1});
    EXPECT_FALSE(connection.m_bYaesuTxStatusFresh);
}

TEST(KeptStates, StatesTheConnectionKeepsAreReadWithoutAnExchange)
{
    struct Case {
        int nFamily;
        const char* pszModel;
        CPtyPeer::Framing eFraming;
        const char* pszButton;
    };
    const Case aCases[] = {
        {FamilyIcom, "IC-706", CPtyPeer::Framing::Civ, "TX"},        // keyed by a line
        {FamilyYaesu, "FT-847", CPtyPeer::Framing::Yaesu, "SAT"},    // satellite mode as pressed
    };
    for (const Case& c : aCases) {
        CPtyPeer peer(c.eFraming, [](const QByteArray&) { return QByteArray(); });
        CConnection connection;
        OpenOnPeer(connection, peer, c.nFamily, c.pszModel, "9600", "48");
        UseShortReadTimeouts(connection);
        for (int nValue : {1, 0}) {
            PressButton(c.pszModel, c.pszButton, nValue, &connection);
            peer.ClearReceived();
            QStringList lstNames;
            QList<int> lstStates;
            ReadButtonStates(c.pszModel, c.pszButton, &connection, lstNames, lstStates);
            EXPECT_EQ(lstStates, QList<int>{nValue}) << c.pszModel;
            EXPECT_TRUE(peer.Received().isEmpty()) << c.pszModel;
        }
    }
    // The FT-920's transmit state is not read from its tables.
    CPtyPeer peer(CPtyPeer::Framing::Yaesu, [](const QByteArray&) { return QByteArray(1, '\0'); });
    CConnection connection;
    OpenOnPeer(connection, peer, FamilyYaesu, "FT-920", "4800");
    QStringList lstNames;
    QList<int> lstStates;
    ReadButtonStates("FT-920", "TX", &connection, lstNames, lstStates);
    EXPECT_EQ(lstStates, QList<int>{0});
}

TEST(ButtonRanges, ARangeIsCutToTheModelsListAndAnUnknownNameGivesNothing)
{
    QStringList lstAll;
    ButtonTable::GetButtonNames(GetButtonTable(), "IC-7300", lstAll);
    ASSERT_GT(lstAll.size(), 2);
    CPtyPeer peer(CPtyPeer::Framing::Civ, CivResponder(0x94, false, [](const QByteArray& abyBody) {
                      return abyBody + Hex("01");  // every setting on
                  }));
    CConnection connection;
    OpenOnPeer(connection, peer, FamilyIcom, "IC-7300");
    QStringList lstNames;
    QList<int> lstStates;
    const int nFirst = static_cast<int>(lstAll.size()) - 2;
    ReadButtonStatesInRange("IC-7300", "", nFirst, 5, &connection, lstNames, lstStates);
    EXPECT_EQ(lstNames, lstAll.mid(nFirst));
    EXPECT_EQ(lstStates.size(), 2);
    for (const bool bVfo : {false, true}) {
        lstNames = {"stale"};
        lstStates = {7};
        if (bVfo)
            ReadVfoButtonStates("IC-7300", "No such button", &connection, lstNames, lstStates);
        else
            ReadButtonStates("IC-7300", "No such button", &connection, lstNames, lstStates);
        EXPECT_TRUE(lstNames.isEmpty());
        EXPECT_TRUE(lstStates.isEmpty());
    }
    // Icom VFO buttons are not read back: each reads dark, without an exchange.
    peer.ClearReceived();
    ReadVfoButtonStates("IC-7300", "", &connection, lstNames, lstStates);
    QStringList lstVfo;
    GetVfoButtonNames("IC-7300", lstVfo);
    EXPECT_EQ(lstNames, lstVfo);
    EXPECT_EQ(lstStates, QList<int>(lstVfo.size(), 0));
    EXPECT_TRUE(peer.Received().isEmpty());
}

TEST(DemoRadios, ButtonsAndSlidersAnswerWithoutAPort)
{
    CConnection connection;
    uint8_t nId = 0;
    QString strServer, strMessage;
    ASSERT_TRUE(connection.Connect(nullptr, FamilyDemo, GetBaseModelName("TS-2000: Demo"), "None", "0", "", false, false,
                                   false, false, nId, strServer, strMessage))
        << qPrintable(strMessage);
    for (int nValue : {1, 0}) {
        PressButton("TS-2000", "NB", nValue, &connection);
        QStringList lstNames;
        QList<int> lstStates;
        ReadButtonStates("TS-2000", "NB", &connection, lstNames, lstStates);
        EXPECT_EQ(lstStates, QList<int>{nValue});
    }
    const int nRow = FindSliderDefinition("TS-2000", "AF gain (main)");
    SetSliderValue(77, "TS-2000", nRow, &connection);
    EXPECT_EQ(ReadSliderValue("TS-2000", nRow, &connection), 77);
}
