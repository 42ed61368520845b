#include "rig/cat/DemoReplySets.h"
#include "rig/cat/RadioModelTable.h"
#include "rig/cat/tests/CatTestSupport.h"

namespace {

// Connects a demonstration radio the way the connect road does: the demo family and the
// model name after the alias mapping.
bool ConnectDemo(CConnection& connection, const QString& strDemoModel, QString& strMessage)
{
    uint8_t nId = 0;
    QString strServer;
    return connection.Connect(nullptr, FamilyDemo, GetBaseModelName(strDemoModel), "None", "0", "", false, false, false,
                              false, nId, strServer, strMessage);
}

}  // namespace

TEST(DemoRadio, EveryTextDemoModelConnectsWithoutAPort)
{
    const char* const apszModels[] = {"K2: Demo",     "TS-480: Demo",       "TS-570: Demo",  "TS-590: Demo",
                                      "TS-2000: Demo", "FT-450: Demo",      "FT-950: Demo",  "FT-2000: Demo",
                                      "FTDX-101D-MP: Demo", "FTDX-10: Demo", "IC-705: Demo", "IC-9700: Demo",
                                      "FTDX-5000: Demo", "FTDX-9000: Demo", "TS-870: Demo"};
    for (const char* pszModel : apszModels) {
        CConnection connection;
        QString strMessage;
        ASSERT_TRUE(ConnectDemo(connection, pszModel, strMessage)) << pszModel << " " << qPrintable(strMessage);
        EXPECT_TRUE(connection.m_bDemo) << pszModel;
        EXPECT_FALSE(connection.IsPortOpen()) << pszModel;
        // The TS-590 reads VFO A from its IF answer, which the canned set holds at 21.230 MHz.
        EXPECT_EQ(strMessage, GetBaseModelName(pszModel) == "TS-590" ? "Frequency = 21.230.000" : "Frequency = 14.235.000")
            << pszModel;

        // Set and read back a frequency and a mode.
        EXPECT_TRUE(connection.SetFrequency(0, 7074000)) << pszModel;
        uint32_t nHz = 0;
        ASSERT_TRUE(connection.ReadFrequency(0, nHz)) << pszModel;
        const QString strBase = GetBaseModelName(pszModel);
        // The TS-480 demo takes a frequency command only into its IF answer and reads "FA".
        EXPECT_EQ(nHz, strBase == "TS-480" ? 14235000u : 7074000u) << pszModel;
        // Modes read back where the simulator stores the mode command under the key that the
        // mode query of the model asks for (the four Yaesu models whose mode query is "MD"
        // store "MD3" under "MD3", and the TS-480 and TS-590 demos ignore mode commands).
        if (strBase == "TS-480" || strBase == "TS-590" || strBase == "FT-450" || strBase == "FT-950" ||
            strBase == "FTDX-5000" || strBase == "FTDX-9000")
            continue;
        EXPECT_TRUE(connection.SetMode(3)) << pszModel;
        EXPECT_EQ(connection.ReadMode(), 3) << pszModel;
    }
}

TEST(DemoRadio, Ft2000FrequencyCommandRewritesTheIfAnswer)
{
    CConnection connection;
    QString strMessage;
    ASSERT_TRUE(ConnectDemo(connection, "FT-2000: Demo", strMessage));
    connection.SendTextCommand("FA14250000");
    EXPECT_EQ(connection.QueryTextCommand("IF"), "00014250000");
    const QString strMeterBefore = connection.DemoValue("SM0");
    EXPECT_EQ(connection.QueryTextCommand("FA"), "14250000");
    EXPECT_NE(connection.DemoValue("SM0"), strMeterBefore);
    EXPECT_EQ(connection.DemoValue("SM0").size(), 3);
    // Band-pass queries keyed by their first four characters, created when missing.
    EXPECT_EQ(connection.QueryTextCommand("BP0099"), connection.DemoValue("BP00"));
    EXPECT_EQ(connection.QueryTextCommand("BP17"), "");
}

TEST(DemoRadio, Ts2000MemoryWriteAndVfoCopy)
{
    CConnection connection;
    QString strMessage;
    ASSERT_TRUE(ConnectDemo(connection, "TS-2000: Demo", strMessage));
    connection.SendTextCommand("MW0001000145500000402090900000000000000020");
    EXPECT_EQ(connection.QueryTextCommand("MR0001"), "0001000145500000402090900000000000000020");

    // IF position 28 is "0": VV copies A to B.
    EXPECT_EQ(connection.DemoValue("IF").at(28), '0');
    connection.SendTextCommand("FA00021074000");
    connection.SendTextCommand("VV");
    EXPECT_EQ(connection.QueryTextCommand("FB"), "00021074000");
    // FR and MD land in the IF answer; the gain is stored per receiver.
    connection.SendTextCommand("FR1");
    connection.SendTextCommand("MD4");
    connection.SendTextCommand("AG0100");
    EXPECT_EQ(connection.DemoValue("IF").mid(27, 2), "41");
    EXPECT_EQ(connection.QueryTextCommand("AG0"), "100");
    EXPECT_EQ(connection.QueryTextCommand("RM"), "20000");
    EXPECT_EQ(connection.QueryTextCommand("PC"), "00000");  // nothing stored: meters read zero
}

TEST(DemoRadio, Ts480IgnoresModeAndTakesFrequencyIntoIf)
{
    CConnection connection;
    QString strMessage;
    ASSERT_TRUE(ConnectDemo(connection, "TS-480: Demo", strMessage));
    const QString strIf = connection.DemoValue("IF");
    connection.SendTextCommand("MD3");
    EXPECT_EQ(connection.DemoValue("MD"), "1");
    connection.SendTextCommand("FA00003573000");
    EXPECT_EQ(connection.DemoValue("IF"), "00003573000" + strIf.mid(11));
    EXPECT_EQ(connection.DemoValue("FA"), "00014235000");
}

TEST(DemoRadio, K2BarGraphAdvancesOnEachFrequencyQuery)
{
    CConnection connection;
    QString strMessage;
    ASSERT_TRUE(ConnectDemo(connection, "K2: Demo", strMessage));
    EXPECT_EQ(connection.m_nFamily, FamilyElecraft);
    // The connect read the frequency once already: 21 became 0009.
    QStringList lstSeen;
    lstSeen << connection.DemoValue("BG");
    for (int i = 0; i < 4; ++i) {
        connection.QueryElecraftCommand("FA");
        lstSeen << connection.DemoValue("BG");
    }
    EXPECT_EQ(lstSeen, QStringList({"0009", "0010", "0011", "0012", "0000"}));

    connection.SendElecraftCommand("TX");
    EXPECT_EQ(connection.DemoValue("IF").at(26), '1');
    connection.SendElecraftCommand("SW09;");
    EXPECT_EQ(connection.QueryElecraftCommand("FA"), "00003780000");
    connection.SendElecraftCommand("FW0500");
    EXPECT_EQ(connection.QueryElecraftCommand("FW"), "05001");
}

TEST(DemoRadio, CannedSetsAndTheirLoading)
{
    EXPECT_EQ(DemoElecraftReplies().size(), 12);
    EXPECT_EQ(DemoFtdxReplies().size(), 52);
    EXPECT_EQ(DemoFt2000Replies().size(), 208);
    EXPECT_EQ(DemoFt450Replies().size(), 212);
    EXPECT_EQ(DemoKenwoodReplies().size(), 52);

    CConnection connection;
    connection.LoadDemoReplies({"# comment=1", "", "FA=1", "FA=2", "XX=a=b"});
    EXPECT_EQ(connection.DemoValue("FA"), "2");
    EXPECT_EQ(connection.DemoValue("XX"), "a=b");
    EXPECT_EQ(connection.DemoValue("# comment"), "");
    connection.LoadDemoReplies(DemoKenwoodReplies());
    EXPECT_EQ(connection.DemoValue("FW"), "0000");
    EXPECT_EQ(connection.DemoValue("IS"), " 0600");
}

TEST(DemoRadio, NoPowerSwitchingOnADemo)
{
    CConnection connection;
    QString strMessage;
    ASSERT_TRUE(ConnectDemo(connection, "TS-2000: Demo", strMessage));
    EXPECT_FALSE(connection.SwitchPower(nullptr, "TS-2000", false));
}
