// The bytes a button press or a slider setting puts on the wire, the values a slider read
// makes of the radio's replies, and what comes out when the radio gives no usable answer:
// against radio stand-ins on pseudo-terminals that answer from fixed tables.
#include "rig/cat/tests/CatTestSupport.h"
#include "rig/requests/RequestRoutines.h"
#include "rig/requests/SliderTables.h"

#include <functional>

namespace {

struct WireCase {
    const char* pszWhat;
    CPtyPeer::Framing eFraming;
    int nFamily;
    const char* pszModel;
    std::function<void(CConnection&)> fnAction;
    QList<QByteArray> lstExpected;  // the messages the radio receives, in order (empty: none)
    QHash<QByteArray, QByteArray> mapReplies;  // text radios: query without ";" -> reply
    bool bOnlyThese = false;                   // no further message may follow
};

int Row(const char* pszModel, const char* pszSlider)
{
    const int nRow = FindSliderDefinition(pszModel, pszSlider);
    EXPECT_GE(nRow, 0) << pszModel << " " << pszSlider;
    return nRow;
}

std::function<void(CConnection&)> Press(const char* pszModel, const char* pszButton, int nValue)
{
    return [=](CConnection& c) { PressButton(pszModel, pszButton, nValue, &c); };
}

std::function<void(CConnection&)> SetSlider(const char* pszModel, const char* pszSlider, int nValue)
{
    return [=](CConnection& c) { SetSliderValue(nValue, pszModel, Row(pszModel, pszSlider), &c); };
}

QByteArray Civ(const char* pszBody)
{
    return Hex(QByteArray("FE FE 94 E0 ") + pszBody + " FD");
}

}  // namespace

TEST(ButtonAndSliderWire, EachPressAndSettingSendsTheRadiosCommand)
{
    using F = CPtyPeer::Framing;
    const WireCase aCases[] = {
        {"FT-100 split on", F::Yaesu, FamilyYaesu, "FT-100", Press("FT-100", "Split", 1), {Hex("00 00 00 01 01")}, {}},
        {"FT-100 split off", F::Yaesu, FamilyYaesu, "FT-100", Press("FT-100", "Split", 0), {Hex("00 00 00 00 01")}, {}},
        {"FT-817 TX on", F::Yaesu, FamilyYaesu, "FT-817", Press("FT-817", "TX", 1), {Hex("00 00 00 00 08")}, {}},
        {"FT-817 TX off", F::Yaesu, FamilyYaesu, "FT-817", Press("FT-817", "TX", 0), {Hex("00 00 00 00 88")}, {}},
        {"IC-7300 V-frq", F::Civ, FamilyIcom, "IC-7300", Press("IC-7300", "V-frq", 1), {Civ("13 00 01")}, {}},
        {"IC-7300 TX on", F::Civ, FamilyIcom, "IC-7300", Press("IC-7300", "TX", 1), {Civ("1C 00 01")}, {}},
        {"IC-7300 TX off", F::Civ, FamilyIcom, "IC-7300", Press("IC-7300", "TX", 0), {Civ("1C 00 00")}, {}},
        {"IC-703 ATT on, BCD", F::Civ, FamilyIcom, "IC-703", Press("IC-703", "ATT", 1), {Civ("11 20")}, {}},
        {"IC-7300 A = B", F::Civ, FamilyIcom, "IC-7300",
         [](CConnection& c) { EXPECT_TRUE(PressVfoButton("IC-7300", "A = B", &c)); }, {Civ("07 A0")}, {}},
        {"IC-7300 MEM", F::Civ, FamilyIcom, "IC-7300",
         [](CConnection& c) { EXPECT_TRUE(PressIcomMemoryButton("IC-7300", "MEM", &c)); }, {Civ("08")}, {}},
        {"K3 Menu sends nothing", F::Text, FamilyElecraft, "K3", Press("K3", "Menu", 1), {}, {}},
        {"TS-480 IF shift 109", F::Text, FamilyKenwood, "TS-480", SetSlider("TS-480", "IF shift", 109), {"IS-0010;"}, {}},
        {"TS-480 IF shift 110", F::Text, FamilyKenwood, "TS-480", SetSlider("TS-480", "IF shift", 110), {"IS+0000;"}, {}},
        {"TS-480 IF shift 111", F::Text, FamilyKenwood, "TS-480", SetSlider("TS-480", "IF shift", 111), {"IS+0010;"}, {}},
        {"TS-890 IF shift 3", F::Text, FamilyKenwood, "TS-890", SetSlider("TS-890", "IF shift", 3), {"IS 0150;"}, {}},
        {"TS-480 VOX delay 4", F::Text, FamilyKenwood, "TS-480", SetSlider("TS-480", "VOX delay", 4), {"VD0600;"}, {}},
        {"TS-480 break-in 4", F::Text, FamilyKenwood, "TS-480", SetSlider("TS-480", "Break-in delay", 4), {"SD0200;"}, {}},
        {"FT-450 IF shift 700", F::Text, FamilyKenwood, "FT-450", SetSlider("FT-450", "IF shift", 700), {"IS0-0300;"}, {}},
        {"FT-450 IF shift 1000", F::Text, FamilyKenwood, "FT-450", SetSlider("FT-450", "IF shift", 1000), {"IS0+0000;"}, {}},
        {"FTDX-9000 IF shift 40", F::Text, FamilyKenwood, "FTDX-9000", SetSlider("FTDX-9000", "IF shift (main)", 40),
         {"IS0-0200;"}, {}},
        {"FTDX-101D-MP IF shift -100", F::Text, FamilyKenwood, "FTDX-101D-MP",
         SetSlider("FTDX-101D-MP", "IF Shift", -100), {"IS00-0100;"}, {}},
        {"K3 power low 57", F::Text, FamilyElecraft, "K3", SetSlider("K3", "RF power (Low)", 57), {"PC0570;"}, {}},
        {"K3 power high 57", F::Text, FamilyElecraft, "K3", SetSlider("K3", "RF power (High)", 57), {"PC0571;"}, {}},
        {"K3 RIT offset -120", F::Text, FamilyElecraft, "K3", SetSlider("K3", "RIT/XIT Offset", -120), {"RO-0120;"}, {}},
        // A field rule on a reply too short for the field: the read goes out, no setting.
        {"TS-890 RX Eq, short reply", F::Text, FamilyKenwood, "TS-890", SetSlider("TS-890", "RX Eq 0 Hz", 12), {"UR;"},
         {{"UR", "UR0;"}}},
        {"TS-590 processor out keeps the input field", F::Text, FamilyKenwood, "TS-590",
         SetSlider("TS-590", "Speech proc. out", 45), {"PL;", "PL050045;"}, {{"PL", "PL050070;"}}},
        {"FT-1000MP MkV audio filter 128", F::Yaesu, FamilyYaesu, "FT-1000MP MkV",
         SetSlider("FT-1000MP MkV", "Audio Filter Low", 128), {Hex("00 00 80 42 75")}, {}},
        {"NRD-535 bandwidth 50", F::Cr, FamilyNrd535, "NRD-535", SetSlider("NRD-535", "Bandwidth", 50), {"W0500\r"}, {}},
        // A command with place holders for the radio's other settings: filled from the
        // state query, or not sent at all when the radio does not answer it.
        {"TS-2000 ATU on", F::Text, FamilyKenwood, "TS-2000", Press("TS-2000", "ATU", 1), {"AC;", "AC110;"},
         {{"AC", "AC100;"}}, true},
        {"TS-2000 ATU on, radio silent", F::Text, FamilyKenwood, "TS-2000", Press("TS-2000", "ATU", 1),
         {"AC;", "AC;", "AC;"}, {}, true},
    };
    for (const WireCase& c : aCases) {
        const QHash<QByteArray, QByteArray> mapReplies = c.mapReplies;
        // Text radios answer from the table, CI-V radios acknowledge every command, the
        // others stay silent.
        CPtyPeer::Responder fnResponder = [](const QByteArray&) { return QByteArray(); };
        if (c.eFraming == CPtyPeer::Framing::Text)
            fnResponder = TextTableResponder(mapReplies);
        else if (c.eFraming == CPtyPeer::Framing::Civ)
            fnResponder = CivResponder(0x94, false, [](const QByteArray&) { return Hex("FB"); });
        CPtyPeer peer(c.eFraming, fnResponder);
        CConnection connection;
        OpenOnPeer(connection, peer, c.nFamily, c.pszModel);
        UseShortReadTimeouts(connection);
        c.fnAction(connection);
        if (c.lstExpected.isEmpty()) {
            EXPECT_FALSE(peer.WaitForMessages(1, 300)) << c.pszWhat;
            continue;
        }
        peer.WaitForMessages(static_cast<int>(c.lstExpected.size()) + (c.bOnlyThese ? 1 : 0), c.bOnlyThese ? 500 : 2000);
        const QList<QByteArray> lstMessages = c.bOnlyThese ? peer.Messages() : peer.Messages().mid(0, c.lstExpected.size());
        EXPECT_EQ(lstMessages, c.lstExpected) << c.pszWhat << ": " << peer.Received().toHex(' ').constData();
    }
}

TEST(ButtonAndSliderWire, SliderReadsScaleTheRadiosReply)
{
    struct ReadCase {
        int nFamily;
        const char* pszModel;
        const char* pszSlider;
        QHash<QByteArray, QByteArray> mapReplies;
        int nExpected;
    };
    const ReadCase aCases[] = {
        {FamilyKenwood, "TS-480", "IF shift", {{"IS", "IS-0500;"}}, 60},
        {FamilyKenwood, "TS-480", "IF shift", {{"IS", "IS+0500;"}}, 160},
        {FamilyKenwood, "TS-480", "IF shift", {{"IS", "IS 0000;"}}, 110},
        {FamilyKenwood, "FT-450", "IF shift", {{"IS0", "IS0-0300;"}}, 700},
        {FamilyKenwood, "FTDX-9000", "IF shift (main)", {{"IS0", "IS0-0200;"}}, 40},
        {FamilyKenwood, "PowerSDR", "IF shift", {{"ZZIT", "ZZIT-0500;"}}, 50},
        {FamilyKenwood, "TS-590", "Speech proc. out", {{"PL", "PL050070;"}}, 70},
        {FamilyElecraft, "K3", "RF power (Low)", {{"PC", "PC0570;"}}, 57},
        {FamilyElecraft, "K3", "RF power (Low)", {{"PC", "PC0501;"}}, 500},
        {FamilyElecraft, "K3", "RF power (High)", {{"PC", "PC0570;"}}, 5},
        {FamilyElecraft, "K3", "RF power (High)", {{"PC", "PC0501;"}}, 50},
        {FamilyElecraft, "K3", "RIT/XIT Offset", {{"RO", "RO-0120;"}}, -120},
        // No usable answer: unknown, never a value.
        {FamilyKenwood, "TS-480", "IF shift", {}, -1},
        {FamilyKenwood, "TS-480", "IF shift", {{"IS", "?;"}}, -1},
        {FamilyKenwood, "TS-590", "AF gain", {{"AG0", "AG0ZZZ;"}}, -1},
        {FamilyElecraft, "K3", "AF Gain", {{"AG", "?;"}}, -1},
        {FamilyElecraft, "K3", "AF Gain", {}, -1},
    };
    for (const ReadCase& c : aCases) {
        CPtyPeer peer(CPtyPeer::Framing::Text, TextTableResponder(c.mapReplies));
        CConnection connection;
        OpenOnPeer(connection, peer, c.nFamily, c.pszModel);
        UseShortReadTimeouts(connection);
        EXPECT_EQ(ReadSliderValue(c.pszModel, Row(c.pszModel, c.pszSlider), &connection), c.nExpected)
            << c.pszModel << " " << c.pszSlider << " " << c.mapReplies.values().value(0).constData();
    }
}

TEST(ButtonAndSliderWire, AnIcomRadioThatRefusesOrIsSilentReadsUnknown)
{
    for (const bool bRefuse : {true, false}) {
        CPtyPeer peer(CPtyPeer::Framing::Civ, CivResponder(0x94, false, [bRefuse](const QByteArray&) {
                          return bRefuse ? Hex("FA") : QByteArray();
                      }));
        CConnection connection;
        OpenOnPeer(connection, peer, FamilyIcom, "IC-7300");
        UseShortReadTimeouts(connection);
        EXPECT_EQ(ReadSliderValue("IC-7300", Row("IC-7300", "AF gain"), &connection), -1) << bRefuse;
        EXPECT_EQ(ReadSliderValue("IC-7300", Row("IC-7300", "IF shift"), &connection), -1) << bRefuse;
        // Buttons read from the radio (tables B and C) are unknown, the "V-frq" button of
        // table A is not readable and reads off without an exchange.
        QStringList lstNames = {"NB", "V-frq", "Split"};
        QList<int> lstStates;
        ReadOnOffButtonStates("IC-7300", &connection, lstNames, lstStates);
        EXPECT_EQ(lstStates, (QList<int>{-1, 0, -1}));
        // An unknown state leaves the connection's button-state map as it was.
        EXPECT_EQ(connection.GetButtonState("NB"), 0);
    }
}

TEST(ButtonAndSliderWire, TextButtonsWithoutAUsableAnswerReadUnknown)
{
    struct Case {
        int nFamily;
        const char* pszModel;
        const char* pszButton;
        QHash<QByteArray, QByteArray> mapReplies;
        int nExpected;
    };
    const Case aCases[] = {
        {FamilyKenwood, "TS-2000", "NB", {{"NB", "NB1;"}}, 1},
        {FamilyKenwood, "TS-2000", "NB", {{"NB", "NB0;"}}, 0},
        {FamilyKenwood, "TS-2000", "NB", {{"NB", "?;"}}, -1},
        {FamilyKenwood, "TS-2000", "NB", {}, -1},
        {FamilyElecraft, "K2", "ATT", {{"RA", "RA01;"}}, 1},
        {FamilyElecraft, "K2", "ATT", {{"RA", "RA00;"}}, 0},
        {FamilyElecraft, "K2", "TX", {{"IF", "IF0001425000000000000000000010000;"}}, 1},
        {FamilyElecraft, "K3", "NB", {{"NB", "?;"}}, -1},
        {FamilyElecraft, "K3", "NB", {}, -1},
    };
    for (const Case& c : aCases) {
        CPtyPeer peer(CPtyPeer::Framing::Text, TextTableResponder(c.mapReplies));
        CConnection connection;
        OpenOnPeer(connection, peer, c.nFamily, c.pszModel);
        UseShortReadTimeouts(connection);
        QStringList lstNames;
        QList<int> lstStates;
        ReadButtonStates(c.pszModel, c.pszButton, &connection, lstNames, lstStates);
        ASSERT_EQ(lstNames, QStringList{c.pszButton}) << c.pszModel;
        EXPECT_EQ(lstStates.value(0), c.nExpected) << c.pszModel << " " << c.pszButton << " "
                                                   << c.mapReplies.values().value(0).constData();
    }
}

TEST(ButtonAndSliderWire, ATs2000ReceiverButtonFollowsTheLitReceiver)
{
    struct Case {
        int nMain;
        int nSub;
        const char* pszReply;
        int nExpected;
    };
    const Case aCases[] = {
        {1, 0, "RA0100;", 1},  // main receiver's attenuator on
        {0, 1, "RA0100;", 0},  // only the sub receiver lit: its part reads off
        {0, 1, "RA0001;", 1},
        {0, 0, "RA0101;", 0},  // neither lit
    };
    for (const Case& c : aCases) {
        CPtyPeer peer(CPtyPeer::Framing::Text, TextTableResponder({{"RA", c.pszReply}}));
        CConnection connection;
        OpenOnPeer(connection, peer, FamilyKenwood, "TS-2000");
        connection.SetButtonStates({"Main", "Sub"}, {c.nMain, c.nSub});
        QStringList lstNames;
        QList<int> lstStates;
        ReadButtonStates("TS-2000", "ATT", &connection, lstNames, lstStates);
        EXPECT_EQ(lstStates, QList<int>{c.nExpected}) << c.nMain << c.nSub << " " << c.pszReply;
    }
}
