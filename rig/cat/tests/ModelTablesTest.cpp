#include "rig/cat/CIVStatusText.h"
#include "rig/cat/EnumMode.h"
#include "rig/cat/ICOMVFOInfo.h"
#include "rig/cat/KenwoodOnOffButton.h"
#include "rig/cat/RadioCaps.h"
#include "rig/cat/RadioModelTable.h"
#include "rig/cat/tests/CatTestSupport.h"
#include "protocol/CivFrame.h"
#include "testsupport/TestEnvironment.h"

#include <QFile>

// ---- model names and aliases -----------------------------------------------------------------

TEST(ModelTables, ModelTableFamiliesAndAliases)
{
    int nRows = 0;
    RadioModelTable(nRows);
    EXPECT_EQ(nRows, 145);
    ModelAliasTable(nRows);
    EXPECT_EQ(nRows, 39);
    EXPECT_EQ(GetRadioFamily("IC-7300"), FamilyIcom);
    EXPECT_EQ(GetRadioFamily("ic-7300"), FamilyUnknown);
    EXPECT_EQ(GetRadioFamily(""), FamilyUnknown);
    EXPECT_EQ(GetRadioFamily("TS-870: Demo"), FamilyUnknown);  // alias row only
    EXPECT_EQ(GetBaseModelName("IC-7851"), "IC-7800-V2");
    EXPECT_EQ(GetBaseModelName("K2: Demo"), "K2");
    EXPECT_EQ(GetBaseModelName("FTDX-9000: Demo"), "FTDX-9000");
    EXPECT_EQ(GetBaseModelName("TS-2000"), "TS-2000");
    EXPECT_EQ(GetConnectionFamily("FT-991"), FamilyKenwood);
    EXPECT_EQ(GetConnectionFamily("SMART SDR"), FamilyKenwood);
    EXPECT_EQ(GetConnectionFamily("SDR-RADIO"), FamilyKenwood);
    EXPECT_EQ(GetConnectionFamily("Perseus"), FamilyIcom);
    EXPECT_EQ(GetConnectionFamily("K3"), FamilyElecraft);
    EXPECT_EQ(GetModelsOfFamily(FamilyYaesuText).size(), 12);
    EXPECT_EQ(GetModelsOfFamily(FamilyDemo).size(), 13);
}

// Every family's whole model list, in table order, against the checked-in list
// (tests/data/ModelFamilies.txt): a model moved to another family, dropped or renamed shows.
TEST(ModelTables, EachFamilyHasExactlyItsModels)
{
    QFile file(zlvtest::SourceDir() + "/rig/cat/tests/data/ModelFamilies.txt");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << qPrintable(file.fileName());
    int nModels = 0;
    QList<int> lstFamilies;
    while (!file.atEnd()) {
        const QString strLine = QString::fromUtf8(file.readLine()).chopped(1);
        if (strLine.isEmpty() || strLine.startsWith('#'))
            continue;
        const int nFamily = strLine.section('\t', 0, 0).toInt();
        const QStringList lstExpected = strLine.section('\t', 1).split('|');
        EXPECT_EQ(GetModelsOfFamily(nFamily), lstExpected) << "family " << nFamily;
        for (const QString& strModel : lstExpected)
            EXPECT_EQ(GetRadioFamily(strModel), nFamily) << qPrintable(strModel);
        nModels += static_cast<int>(lstExpected.size());
        lstFamilies.append(nFamily);
    }
    EXPECT_EQ(nModels, 145);
    // No family outside the list has a model.
    for (int nFamily = 0; nFamily <= 16; ++nFamily) {
        if (!lstFamilies.contains(nFamily)) {
            EXPECT_TRUE(GetModelsOfFamily(nFamily).isEmpty()) << "family " << nFamily;
        }
    }
}

// ---- Kenwood-style on/off buttons ------------------------------------------------------------

TEST(KenwoodOnOffButtons, TableShapeAndLookups)
{
    EXPECT_EQ(g_mapKenwoodOnOffButtons.size(), 30u);
    EXPECT_EQ(g_mapKenwoodOnOffButtons.ItemCount(), 747u);
    ASSERT_NE(FindKenwoodOnOffModel("TS-2000"), nullptr);
    EXPECT_EQ(FindKenwoodOnOffModel("TS-2000")->size(), 42u);
    EXPECT_EQ(FindKenwoodOnOffModel("FTDX-10")->size(), 49u);
    EXPECT_EQ(FindKenwoodOnOffModel("IC-7300"), nullptr);
    EXPECT_NE(FindKenwoodOnOffButton("TS-2000", "NB"), nullptr);
    EXPECT_EQ(FindKenwoodOnOffButton("TS-2000", "nb"), nullptr);
    EXPECT_EQ(FindKenwoodOnOffButton("TS-2001", "NB"), nullptr);

    // The FTDX-10 has every row of the FTDX-101D-MP and two more.
    const auto* pBase = FindKenwoodOnOffModel("FTDX-101D-MP");
    for (const auto& pButton : pBase->Items()) {
        const auto pOther = FindKenwoodOnOffButton("FTDX-10", pButton->Name());
        ASSERT_NE(pOther, nullptr) << qPrintable(pButton->Name());
        EXPECT_EQ(pOther->Describe(""), pButton->Describe("")) << qPrintable(pButton->Name());
    }
    EXPECT_EQ(FindKenwoodOnOffButton("TS-2000", "Auto")->Describe("Tip"), "On = AM1,Off = AM0,Get = AM,On = 1,Tooltip = Tip");
}

TEST(KenwoodOnOffButtons, StateRules)
{
    struct Case {
        const char* pszModel;
        const char* pszButton;
        const char* pszAnswer;
        bool bOn;
    };
    const Case aCases[] = {
        {"TS-2000", "ATU", "100", false},        // second character
        {"TS-2000", "ATU", "110", true},
        {"TS-2000", "Pre", "1", true},           // position rule at 0
        {"TS-2000", "TX", "00014250000     +00000000012000000 ", true},  // position 26
        {"TS-890", "Fine", "11", true},          // whole answer of two characters
        {"TS-890", "Fine", "1", false},
        {"TS-890", "TX", "0", true},             // inverted, read through BY
        {"FTDX-3000", "TX", "2", true},          // alternatives
        {"FTDX-3000", "TX", "0", false},
        {"FTDX-3000", "TX", "", false},
        {"TS-590", "ATT", "01", true},           // position rule over two characters
        {"TS-590", "ATT", "1", false},
        {"TS-480", "RX", "", false},             // a position rule of length 0 never matches "0"
        {"TS-480", "RX", "00014250000     +00000000012000000 ", false},
        {"TS-990", "Ant 1", "1**", true},        // literal '*' compared like any character
        {"TS-990", "Ant 1", "100", false},
        {"TS-2000", "Pri", "", false},
        {"FT-450", "Pre", "0", true},            // inverted sense
    };
    for (const Case& c : aCases) {
        const auto pButton = FindKenwoodOnOffButton(c.pszModel, c.pszButton);
        ASSERT_NE(pButton, nullptr) << c.pszModel << " " << c.pszButton;
        EXPECT_EQ(pButton->IsOnState(c.pszAnswer, c.pszModel, nullptr), c.bOn)
            << c.pszModel << " " << c.pszButton << " '" << c.pszAnswer << "'";
    }
}

TEST(KenwoodOnOffButtons, ReceiverRuleFollowsTheRememberedMainAndSubStates)
{
    CConnection connection;
    const auto pAtt = FindKenwoodOnOffButton("TS-2000", "ATT");
    ASSERT_NE(pAtt, nullptr);
    EXPECT_FALSE(pAtt->IsOnState("0100", "TS-2000", &connection));  // neither was read: off
    connection.SetButtonStates({"Main", "Sub"}, {1, 0});
    EXPECT_TRUE(pAtt->IsOnState("0100", "TS-2000", &connection));
    connection.SetButtonStates({"Main", "Sub"}, {0, 1});
    EXPECT_FALSE(pAtt->IsOnState("0100", "TS-2000", &connection));
    EXPECT_TRUE(pAtt->IsOnState("0001", "TS-2000", &connection));
}

TEST(KenwoodOnOffButtons, PressesSendTheExactCommands)
{
    const auto Radio = [](QByteArray abyAc) {
        return [abyAc](const QByteArray& abyMessage) -> QByteArray {
            if (abyMessage == "AC;")
                return abyAc;
            if (abyMessage == "AN;")
                return "AN1;";
            return {};
        };
    };
    CPtyPeer peer(CPtyPeer::Framing::Text, Radio("AC100;"));
    CConnection connection;
    OpenOnPeer(connection, peer, FamilyKenwood, "TS-2000");

    EXPECT_TRUE(FindKenwoodOnOffButton("TS-2000", "ATU")->Press(connection, true));
    EXPECT_TRUE(FindKenwoodOnOffButton("TS-2000", "ATU")->Press(connection, false));
    EXPECT_TRUE(FindKenwoodOnOffButton("TS-2000", "Tune")->Press(connection, true));
    EXPECT_TRUE(FindKenwoodOnOffButton("TS-2000", "Call")->Press(connection, false));  // momentary
    EXPECT_EQ(FindKenwoodOnOffButton("TS-2000", "Call")->ReadState(connection, "TS-2000"), 0);  // no query
    ASSERT_TRUE(peer.WaitForMessages(7));
    EXPECT_EQ(peer.Received(), QByteArray("AC;AC110;AC;AC100;AC;AC101;CI;"));

    // The answer is shorter than the command: later placeholders stay.
    peer.ClearReceived();
    connection.m_strModel = "TS-890";
    EXPECT_TRUE(FindKenwoodOnOffButton("TS-890", "RX Ant")->Press(connection, false));
    ASSERT_TRUE(peer.WaitForMessages(2));
    EXPECT_EQ(peer.Received(), QByteArray("AN;AN10**;"));

    // A failed query leaves the placeholders in the command.
    peer.SetResponder(Radio(""));
    peer.ClearReceived();
    connection.m_strModel = "TS-2000";
    EXPECT_TRUE(FindKenwoodOnOffButton("TS-2000", "ATU")->Press(connection, true));
    ASSERT_TRUE(peer.WaitForMessages(4));
    EXPECT_EQ(peer.Received(), QByteArray("AC;AC;AC;AC*1*;"));

    peer.SetResponder(Radio("AC010;"));
    EXPECT_EQ(FindKenwoodOnOffButton("TS-2000", "ATU")->ReadState(connection, "TS-2000"), 1);
    EXPECT_EQ(FindKenwoodOnOffButton("TS-2000", "Tune")->ReadState(connection, "TS-2000"), 0);
}

TEST(KenwoodOnOffButtons, PlaceholdersKeepTheAnswersCharacters)
{
    EXPECT_EQ(CKenwoodOnOffButton::FillPlaceholders("AC*1*", "100"), "AC110");
    EXPECT_EQ(CKenwoodOnOffButton::FillPlaceholders("AC**1", "100"), "AC101");
    EXPECT_EQ(CKenwoodOnOffButton::FillPlaceholders("AN*0**", "1"), "AN10**");
    EXPECT_EQ(CKenwoodOnOffButton::FillPlaceholders("SA***1***", "0000000"), "SA0001000");
}

// ---- Icom VFO buttons and status texts -------------------------------------------------------

TEST(IcomTables, VfoButtons)
{
    EXPECT_EQ(g_mapICOMVFOInfo.size(), 42u);
    EXPECT_EQ(g_mapICOMVFOInfo.ItemCount(), 193u);
    QStringList lstNames;
    ASSERT_TRUE(GetICOMVfoButtonNames("IC-7300", lstNames));
    EXPECT_EQ(lstNames, QStringList({"VFO A", "VFO B", "A / B", "A = B"}));
    lstNames.clear();
    ASSERT_TRUE(GetICOMVfoButtonNames("IC-781", lstNames));
    EXPECT_EQ(lstNames, QStringList({"Dw Off", "Dw On"}));
    EXPECT_FALSE(GetICOMVfoButtonNames("IC-706MkII", lstNames));
    EXPECT_EQ(FindICOMVFOInfo("IC-9100")->Find("A <> B")->CommandWord(), FindICOMVFOInfo("IC-9100")->Find("M / S")->CommandWord());
    EXPECT_EQ(FindICOMVFOInfo("IC-R8500")->Find("MCL")->Describe(""), "Set = 0B-FF,Tooltip = ");
    EXPECT_EQ(FindICOMVFOInfo("IC-R8500")->Find("MW")->m_nCmd, 0x09);
    EXPECT_EQ(FindICOMVFOInfo("IC-7600")->Find("VFO A")->m_nSubCmd, 0xD0);
    EXPECT_EQ(FindICOMVFOInfo("IC-703")->Find("VFO")->CommandWord(), 0xFF07);
}

TEST(IcomTables, StatusTexts)
{
    EXPECT_EQ(g_mapCIVStatusTexts.size(), 17u);
    EXPECT_EQ(g_mapCIVStatusTexts.ItemCount(), 41u);
    EXPECT_EQ(FindCIVStatusTexts("IC-706"), nullptr);
    const auto Computed = [](const char* pszModel, const char* pszName) {
        return std::dynamic_pointer_cast<const CCIVStatusTextComputed>(FindCIVStatusTexts(pszModel)->Find(pszName));
    };
    const auto Indicator = [](const char* pszModel, const char* pszName) {
        return std::dynamic_pointer_cast<const CCIVStatusTextIndicator>(FindCIVStatusTexts(pszModel)->Find(pszName));
    };
    EXPECT_EQ(Computed("IC-7300", "Vd")->TextFor(241), "Vd: 16.0");
    EXPECT_EQ(Computed("IC-7300", "Id")->TextFor(97), "Id: 10.1");
    EXPECT_EQ(Computed("IC-7700", "Vd")->TextFor(151), "Vd: 44.0");
    EXPECT_EQ(Computed("IC-7700", "Vd")->TextFor(152), "Vd: 51.5");
    EXPECT_EQ(Computed("IC-7410", "Vd")->TextFor(138), "Vd: 13.8");
    EXPECT_EQ(Computed("IC-7600", "Vd")->TextFor(0), "Vd: -5.2");
    EXPECT_EQ(Indicator("IC-7300", "Squelch")->FlagFor(0), 1);
    EXPECT_EQ(Indicator("IC-7300", "Squelch")->FlagFor(1), 0);
    EXPECT_EQ(Indicator("IC-7610", "Squelch")->FlagFor(1), 1);
    EXPECT_EQ(Indicator("IC-7610", "OVF")->FlagFor(1), 1);
    EXPECT_EQ(Computed("IC-7300", "Vd")->Describe(), "Cmd = 15-15,result = 10.0 + (n - 13.0) / 38.0");
    EXPECT_EQ(Indicator("IC-7300", "Squelch")->Describe(), "Cmd = 15-01,On = 00,Off = 01");
    EXPECT_EQ(FindCIVStatusTexts("IC-703")->size(), 1u);
}

// ---- scope capabilities ----------------------------------------------------------------------

TEST(ScopeCaps, ObjectsByModel)
{
    EXPECT_EQ(FindRadioCaps("IC-705", true), &g_capsIC7300);
    EXPECT_EQ(FindRadioCaps("IC-705", false), nullptr);
    EXPECT_EQ(FindRadioCaps("IC-7300", false), nullptr);
    EXPECT_EQ(FindRadioCaps("IC-7850", true), &g_capsIC7851);
    EXPECT_EQ(FindRadioCaps("IC-7610", true), FindRadioCaps("IC-7610", false));
    EXPECT_EQ(FindRadioCaps("IC-9700", false), &g_capsIC9700);
    EXPECT_EQ(FindRadioCaps("TS-890", true), &g_capsTS890);
    EXPECT_EQ(FindRadioCaps("ic-7300", true), nullptr);
    EXPECT_EQ(FindRadioCaps("TS-990", true), nullptr);
    EXPECT_EQ(g_capsIC7300.GetFamily(), 1);
    EXPECT_EQ(g_capsTS890.GetFamily(), 3);
    EXPECT_EQ(g_capsIC7610.GetPointCount(), 689);
    EXPECT_EQ(g_capsIC7851.GetAmplitudeMax(), 136);
    EXPECT_EQ(g_capsIC7610.GetReferenceLevelMin(), -30);
    EXPECT_FALSE(g_capsIC9700.HasRbw());
    EXPECT_TRUE(g_capsIC7300.HasRbw());

    EXPECT_EQ(g_capsIC7300.GetSpanValue("10 khz"), 10000);
    EXPECT_EQ(g_capsIC7300.GetSpanValue("200 KHz"), 0);
    EXPECT_EQ(g_capsIC7300.GetSpanLabel(250000), "250 KHz");
    EXPECT_EQ(g_capsTS890.GetSpanLabel(250000), "");
    EXPECT_EQ(g_capsTS890.GetSpanCode("200 KHz"), 5);
    EXPECT_EQ(g_capsTS890.GetSpanCode("2500 Hz"), -1);
    QStringList lstSpans;
    g_capsIC7300.GetSpans(lstSpans);
    EXPECT_EQ(lstSpans.size(), 8);
    EXPECT_EQ(g_capsIC7300.GetRangeCode(7100000), 4);
    EXPECT_EQ(g_capsIC7300.GetRangeCode(60000000), 0);
    EXPECT_EQ(g_capsIC7300.GetRangeCode(500000), 1);
}

TEST(ScopeCaps, IcomScopeFrames)
{
    CPtyPeer peer(CPtyPeer::Framing::Civ, CivResponder(0x94, false, [](const QByteArray& abyBody) -> QByteArray {
                      if (abyBody == Hex("27 19 00"))
                          return Hex("27 19 00 12 50 01");
                      if (abyBody == Hex("27 1A 01"))
                          return Hex("27 1A 01 02");
                      if (abyBody == Hex("27 1E 04 01"))
                          return Hex("27 1E 04 01 00 00 00 07 00 00 00 20 07 00");
                      if (abyBody.startsWith(Hex("27 11")))
                          return Hex("FB");
                      return {};
                  }));
    CConnection connection;
    OpenOnPeer(connection, peer, FamilyIcom, "IC-7300");
    g_capsIC7300.SetReferenceLevel(true, -12.5, connection);
    g_capsIC7300.SetSpan(25000, false, connection);
    g_capsIC7300.SetSweepSpeed(true, 3, connection);  // out of range: nothing sent
    g_capsIC7300.SetScopeOutput(true, connection);
    EXPECT_DOUBLE_EQ(g_capsIC7300.GetReferenceLevel(true, connection), -12.5);
    EXPECT_EQ(g_capsIC7300.GetSweepSpeed(false, connection), 2);
    ScopeEdgeMap mapEdges;
    g_capsIC7300.ReadEdges(mapEdges, 4, connection);
    ASSERT_EQ(mapEdges.size(), 1u);
    EXPECT_EQ(mapEdges[1].m_nLowerHz, 7000000);
    EXPECT_EQ(mapEdges[1].m_nUpperHz, 7200000);
    const QByteArray abyExpected = civ::BuildFrame(0x94, 0xE0, Hex("27 19 00 12 50 01")) +
                                   civ::BuildFrame(0x94, 0xE0, Hex("27 15 01 00 50 02 00 00")) +
                                   civ::BuildFrame(0x94, 0xE0, Hex("27 11 01")) +
                                   civ::BuildFrame(0x94, 0xE0, Hex("27 19 00")) +
                                   civ::BuildFrame(0x94, 0xE0, Hex("27 1A 01"));
    EXPECT_TRUE(peer.Received().startsWith(abyExpected));
}

TEST(ScopeCaps, KenwoodScopeTexts)
{
    CPtyPeer peer(CPtyPeer::Framing::Text,
                  TextTableResponder({{"BSC", "BSC060;"},
                                      {"BSM1", "BSM10700000007200000;"},
                                      {"BSM2", "BSM2123;"},
                                      {"BS8", "BS82;"}}));
    CConnection connection;
    OpenOnPeer(connection, peer, FamilyKenwood, "TS-890");
    g_capsTS890.SetReferenceLevel(true, 10, connection);
    g_capsTS890.SetReferenceLevel(true, -20, connection);
    g_capsTS890.SetScopeOutput(true, connection);
    g_capsTS890.SetSpanCode(g_capsTS890.GetSpanCode("200 KHz"), connection);
    g_capsTS890.SetEdge(2, connection);
    EXPECT_DOUBLE_EQ(g_capsTS890.GetReferenceLevel(true, connection), 10.0);
    EXPECT_EQ(g_capsTS890.GetAttenuator(connection), 2);
    ScopeEdgeMap mapEdges;
    g_capsTS890.ReadEdges(mapEdges, connection);
    ASSERT_EQ(mapEdges.size(), 1u);
    EXPECT_EQ(mapEdges[1].m_nLowerHz, 7000000);
    EXPECT_EQ(mapEdges[1].m_nUpperHz, 7200000);
    EXPECT_TRUE(peer.Received().startsWith("BSC060;BSC000;DD05;BS45;BS52;BSC;BS8;BSM1;BSM2;"));
}

// ---- mode names and the capability listing ---------------------------------------------------

TEST(ModelTables, EnumModeTexts)
{
    struct Case {
        unsigned int nMode;
        const char* pszText;
        bool bValid;
    };
    const Case aCases[] = {{0, "NONE", false}, {1, "LSB", true},          {4, "CWR", true},
                           {12, "NONE", false}, {13, "FSK", true},        {17, "Unknown Mode", false},
                           {21, "PSKR", true},  {22, "Unknown Mode", false}, {1000, "Unknown Mode", false}};
    for (const Case& c : aCases) {
        const CEnumMode mode(c.nMode);
        EXPECT_EQ(mode.Text(), c.pszText) << c.nMode;
        EXPECT_EQ(mode.IsValid(), c.bValid) << c.nMode;
    }
}
