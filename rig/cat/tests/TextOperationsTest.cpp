#include "rig/cat/RigOptions.h"
#include "rig/cat/tests/CatTestSupport.h"

#include <future>

TEST(TextOperations, VfoFrequencyReadsByModel)
{
    struct Case {
        const char* pszModel;
        int nSelector;
        QHash<QByteArray, QByteArray> mapReplies;
        uint32_t nExpected;
        QByteArray abyWire;
    };
    const Case aCases[] = {
        {"FT-2000", 0, {{"IF", "IF00114250000+000000000000000;"}}, 14250000, "IF;"},
        {"FT-891", 0, {{"IF", "IF001014250000+00000000000000;"}}, 14250000, "IF;"},
        {"TS-590", 0, {{"IF", "IF00007074000     +00000000002000000 ;"}}, 7074000, "IF;"},
        {"FT-450", 0, {{"FA", "FA14250000;"}}, 14250000, "FA;"},
        {"TS-2000", 1, {{"FR", "FR0;"}, {"FB", "FB00003573000;"}}, 3573000, "FR;FB;"},
        // A TS-2000 in memory mode: VFO B comes from the IF answer.
        {"TS-2000", 1, {{"FR", "FR2;"}, {"IF", "IF00144800000     +00000000002000000 ;"}}, 144800000, "FR;IF;"},
        {"TS-890", 2, {{"IF", "IF00050313000     +00000000002000000 ;"}}, 50313000, "IF;"},
        // A field that is not all digits is no frequency.
        {"FT-2000", 0, {{"IF", "IF001142x0000+000000000000000;"}}, 0, "IF;IF;IF;"},
    };
    for (const Case& c : aCases) {
        QHash<QByteArray, QByteArray> mapReplies = c.mapReplies;
        const bool bGarbled = c.nExpected == 0;
        CPtyPeer peer(CPtyPeer::Framing::Text, TextTableResponder(mapReplies));
        CConnection connection;
        OpenOnPeer(connection, peer, FamilyKenwood, c.pszModel);
        uint32_t nHz = 1;
        EXPECT_EQ(connection.ReadTextVfoFrequency(c.nSelector, nHz), !bGarbled) << c.pszModel;
        EXPECT_EQ(nHz, c.nExpected) << c.pszModel;
        if (!bGarbled) {
            EXPECT_EQ(peer.Received(), c.abyWire) << c.pszModel;
        }
    }
}

TEST(TextOperations, VfoFrequencySetsByModel)
{
    struct Case {
        const char* pszModel;
        int nSelector;
        bool bResult;
        QByteArray abyWire;
    };
    const Case aCases[] = {
        {"FTDX-10", 0, true, "FA007074000;"},
        {"TS-590", 0, true, "FA00007074000;"},
        {"FT-950", 1, true, "FB07074000;"},
        {"TS-990", 2, true, "FC00007074000;"},
        {"TS-2000", 2, false, ""},
    };
    for (const Case& c : aCases) {
        CPtyPeer peer(CPtyPeer::Framing::Text);
        CConnection connection;
        OpenOnPeer(connection, peer, FamilyKenwood, c.pszModel);
        EXPECT_EQ(connection.SetFrequency(c.nSelector, 7074000), c.bResult) << c.pszModel;
        if (c.bResult) {
            ASSERT_TRUE(peer.WaitForMessages(1)) << c.pszModel;
        }
        EXPECT_EQ(peer.Received(), c.abyWire) << c.pszModel;
    }
}

// The Yaesu text models that have a second receiver name the main one in their mode
// command ("MD0"); the others do not.
TEST(TextOperations, ModeCommandsByModel)
{
    struct Case {
        const char* pszModel;
        QByteArray abySet;    // set mode 2
        QByteArray abyQuery;  // read mode
        QByteArray abyAnswer;
    };
    const Case aCases[] = {
        {"FT-991A", "MD02;", "MD0;", "MD02;"},
        {"FT-991", "MD02;", "MD0;", "MD02;"},
        {"FT-891", "MD02;", "MD0;", "MD02;"},
        {"FTDX-10", "MD02;", "MD0;", "MD02;"},
        {"FTDX-101D-MP", "MD02;", "MD0;", "MD02;"},
        {"FT-2000", "MD02;", "MD0;", "MD02;"},
        {"TS-2000", "MD2;", "MD;", "MD2;"},
        {"TS-590", "MD2;", "MD;", "MD2;"},
        {"FT-950", "MD2;", "MD;", "MD2;"},
    };
    for (const Case& c : aCases) {
        CPtyPeer peer(CPtyPeer::Framing::Text, [&c](const QByteArray& abyMessage) {
            return abyMessage == c.abyQuery ? c.abyAnswer : QByteArray();
        });
        CConnection connection;
        OpenOnPeer(connection, peer, FamilyKenwood, c.pszModel);
        EXPECT_TRUE(connection.SetMode(2)) << c.pszModel;
        ASSERT_TRUE(peer.WaitForMessages(1)) << c.pszModel;
        EXPECT_EQ(peer.Received(), c.abySet) << c.pszModel;
        peer.ClearReceived();
        EXPECT_EQ(connection.ReadMode(), 2) << c.pszModel;
        EXPECT_EQ(peer.Received(), c.abyQuery) << c.pszModel;
    }
}

TEST(TextOperations, ElecraftFrequencyModeAndVfo)
{
    CPtyPeer peer(CPtyPeer::Framing::Text, TextTableResponder({{"FB", "FB00010100000;"}, {"MD", "MD3;"}}));
    CConnection connection;
    OpenOnPeer(connection, peer, FamilyElecraft, "K3");
    EXPECT_TRUE(connection.SetFrequency(0, 14074000));
    uint32_t nHz = 0;
    EXPECT_TRUE(connection.ReadFrequency(1, nHz));
    EXPECT_EQ(nHz, 10100000u);
    EXPECT_EQ(connection.ReadMode(), 3);
    EXPECT_TRUE(connection.SetMode(2));
    EXPECT_TRUE(connection.SelectVfo(1, 0));
    EXPECT_FALSE(connection.SelectMemory(1, 0xFF));
    ASSERT_TRUE(peer.WaitForMessages(6));
    EXPECT_EQ(peer.Received(), QByteArray("FA00014074000;IF;FB;MD;MD2;FR1;"));
}

TEST(TextOperations, SMeterReadings)
{
    struct Case {
        int nFamily;
        const char* pszModel;
        QHash<QByteArray, QByteArray> mapReplies;
        uint32_t nExpected;
    };
    const Case aCases[] = {
        {FamilyKenwood, "PowerSDR", {{"ZZSM0", "ZZSM0120;"}}, 8},
        {FamilyKenwood, "PowerSDR", {{"ZZSM0", "ZZSM0240;"}}, 15},
        {FamilyKenwood, "PowerSDR", {{"ZZSM0", "ZZSM0020;"}}, 0},
        {FamilyElecraft, "K2", {{"BG", "BG17;"}}, 5},
        {FamilyElecraft, "K2", {{"BG", "BG07;"}}, 7},
        {FamilyElecraft, "K3", {{"SM", "SM0011;"}}, 11},
        {FamilyKenwood, "TS-2000", {{"SM0", "SM00012;"}, {"SM1", "SM10007;"}}, 12 | (7u << 16)},
        {FamilyKenwood, "TS-480", {{"SM0", "SM00009;"}}, 9},
        {FamilyKenwood, "TS-850", {{"SM", "SM0015;"}}, 15},
        {FamilyKenwood, "TS-440S", {}, 0},
    };
    for (const Case& c : aCases) {
        CPtyPeer peer(CPtyPeer::Framing::Text, TextTableResponder(c.mapReplies));
        CConnection connection;
        OpenOnPeer(connection, peer, c.nFamily, c.pszModel);
        EXPECT_EQ(connection.ReadSMeter(0), c.nExpected) << c.pszModel;
    }
}

TEST(TextOperations, PowerOnReportsWhatTheRadioSays)
{
    // The cases wait out the radio's silence, so they run side by side.
    std::vector<std::future<void>> vecRuns;
    // Already on: only the "PS" query.
    vecRuns.push_back(std::async(std::launch::async, [] {
        CPtyPeer peer(CPtyPeer::Framing::Text, TextTableResponder({{"PS", "PS1;"}}));
        CConnection connection;
        OpenOnPeer(connection, peer, FamilyKenwood, "TS-590");
        EXPECT_TRUE(connection.SwitchPower(nullptr, "TS-590", true));
        EXPECT_EQ(peer.Received(), QByteArray("PS;"));
    }));
    // Off, wakes up on the second "PS1" and answers the frequency.
    vecRuns.push_back(std::async(std::launch::async, [] {
        bool bOn = false;
        CPtyPeer peer(CPtyPeer::Framing::Text);
        peer.SetResponder([&bOn](const QByteArray& abyMessage) -> QByteArray {
            if (abyMessage == "PS1;")
                bOn = true;
            if (abyMessage == "PS;")
                return bOn ? "PS1;" : "";
            if (abyMessage == "FA;" && bOn)
                return "FA00014250000;";
            return {};
        });
        CConnection connection;
        OpenOnPeer(connection, peer, FamilyKenwood, "TS-2000");
        EXPECT_TRUE(connection.SwitchPower(nullptr, "TS-2000", true));
        EXPECT_TRUE(peer.Received().startsWith("PS;PS;PS;;;;;;PS1;PS;FA;"));
    }));
    // Never answers: power-on is not reported as done.
    vecRuns.push_back(std::async(std::launch::async, [] {
        CPtyPeer peer(CPtyPeer::Framing::Text);
        CConnection connection;
        OpenOnPeer(connection, peer, FamilyKenwood, "TS-2000");
        EXPECT_FALSE(connection.SwitchPower(nullptr, "TS-2000", true));
    }));
    // Off: "PS0" and a short pause; a model without power control is left alone.
    vecRuns.push_back(std::async(std::launch::async, [] {
        CPtyPeer peer(CPtyPeer::Framing::Text);
        CConnection connection;
        OpenOnPeer(connection, peer, FamilyKenwood, "TS-2000");
        EXPECT_TRUE(connection.SwitchPower(nullptr, "TS-2000", false));
        EXPECT_FALSE(connection.SwitchPower(nullptr, "TS-850", false));
        EXPECT_EQ(peer.Received(), QByteArray("PS0;"));
    }));
    for (auto& run : vecRuns)
        run.get();
}

TEST(TextOperations, ValuesAndTextQueriesByFamily)
{
    CPtyPeer peer(CPtyPeer::Framing::Text, TextTableResponder({{"AG0", "AG0128;"}, {"ID", "ID019;"}}));
    CConnection connection;
    OpenOnPeer(connection, peer, FamilyKenwood, "TS-2000");
    EXPECT_EQ(connection.ReadValue("AG0"), 128u);
    EXPECT_EQ(connection.QueryText("ID"), "019");
    EXPECT_TRUE(connection.SetValue("AG0200"));
    EXPECT_TRUE(connection.SelectVfo(1, 0));
    ASSERT_TRUE(peer.WaitForMessages(4));
    EXPECT_EQ(peer.Received(), QByteArray("AG0;ID;AG0200;FR1;"));

    // Operations a family does not have answer as unsupported and send nothing.
    connection.m_nFamily = FamilyNrd535;
    EXPECT_FALSE(connection.SetMode(1));
    connection.m_nFamily = FamilyUnknown;
    uint32_t nHz = 0;
    EXPECT_FALSE(connection.ReadFrequency(0, nHz));
    connection.m_nFamily = FamilyAlinco;
    EXPECT_EQ(connection.QueryText("ID"), "");
    EXPECT_EQ(peer.Received(), QByteArray("AG0;ID;AG0200;FR1;"));
}

TEST(TextOperations, FrequencyTextGroupsDigits)
{
    EXPECT_EQ(FormatFrequencyText("7074000"), "7.074.000");
    EXPECT_EQ(FormatFrequencyText("500"), "500");
    EXPECT_EQ(FormatFrequencyText("1500"), "1.500");
    EXPECT_EQ(FormatFrequencyText("14250000"), "14.250.000");
    EXPECT_EQ(FormatFrequencyText("1296000000"), "1296.000.000");
    EXPECT_EQ(TextReplyNumber("00014250000"), 14250000u);
    EXPECT_EQ(TextReplyNumber(" 0600"), 600u);
    EXPECT_EQ(TextReplyNumber(""), 0u);
}

TEST(TextOperations, PowerOffAsksFirstAndRemembersTheAnswer)
{
    CPtyPeer peer(CPtyPeer::Framing::Text);
    CConnection connection;
    OpenOnPeer(connection, peer, FamilyKenwood, "TS-2000");
    QObject parent;
    QStringList lstAsked;
    bool bAnswer = false;
    bool bTick = false;
    int nSaved = 0;
    SetCommsSettingsSaver([&nSaved] { ++nSaved; });
    SetPowerOffPrompt([&](QObject*, const QString& strContent, bool& bDoNotAsk) {
        lstAsked.append(strContent);
        bDoNotAsk = bTick;
        return bAnswer;
    });
    CommsSettings() = CCommsSettings();

    EXPECT_FALSE(connection.SwitchPower(&parent, "TS-2000", false));  // "No"
    EXPECT_EQ(lstAsked, QStringList({"Switch off your TS-2000?"}));
    EXPECT_TRUE(connection.SwitchPower(nullptr, "TS-2000", false));   // no window: no question
    bAnswer = true;
    bTick = true;
    EXPECT_TRUE(connection.SwitchPower(&parent, "TS-2000", false));
    EXPECT_FALSE(CommsSettings().m_bPowerOffPrompt);
    EXPECT_TRUE(CommsSettings().m_bPowerOff);
    EXPECT_EQ(nSaved, 1);
    EXPECT_TRUE(connection.SwitchPower(&parent, "TS-2000", false));  // not asked again
    EXPECT_EQ(lstAsked.size(), 2);
    ASSERT_TRUE(peer.WaitForMessages(3));
    EXPECT_EQ(peer.Received(), QByteArray("PS0;PS0;PS0;"));

    // The FT-817 question carries the battery warning.
    CommsSettings() = CCommsSettings();
    bAnswer = false;
    bTick = false;
    connection.SwitchPower(&parent, "FT-817", false);
    EXPECT_TRUE(lstAsked.last().startsWith("Switch off your FT-817?\n\nNote:\nDo not use this command when using Alkaline"));
    SetPowerOffPrompt({});
    SetCommsSettingsSaver({});
    CommsSettings() = CCommsSettings();
}
