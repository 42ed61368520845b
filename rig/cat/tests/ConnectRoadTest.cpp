// The connect road: the choices saved, the tries logged with their advice, the preset and
// summary stored after success, the radio commands text, over the demonstration radio, the
// radio simulator on a pseudo-terminal and ports that cannot be opened.

#include "rig/cat/ConnectRoad.h"
#include "rig/cat/RigOptions.h"
#include "rig/cat/tests/CatTestSupport.h"
#include "rig/cat/tests/RadioSimProcess.h"
#include "testsupport/SimulatorFixture.h"

#include <QHash>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// The connection settings as a plain map; Save counts the writes.
class CMapSettings : public IConnectSettingsStore {
public:
    QString Value(const QString& strKey, const QString& strDefault) const override
    {
        return m_map.value(strKey, strDefault);
    }
    void SetValue(const QString& strKey, const QString& strValue) override { m_map.insert(strKey, strValue); }
    bool Save() override
    {
        ++m_nSaves;
        return true;
    }
    QHash<QString, QString> m_map;
    int m_nSaves = 0;
};

ConnectChoices Choices(const QString& strModel, const QString& strPort, const QString& strSpeed = "9600")
{
    ConnectChoices choices;
    choices.strCompany = "Kenwood";
    choices.strModel = strModel;
    choices.strPort = strPort;
    choices.strSpeed = strSpeed;
    choices.strCivAddress = "4";
    return choices;
}

}  // namespace

TEST(ConnectRoad, DemoRadioConnectsWithoutAPortAndStoresItsPreset)
{
    CConnection connection;
    CRecordingLog log;
    connection.m_pLogList = &log;
    CMapSettings settings;
    settings.m_map["Presets"] = "K2: Demo,None,0";
    CConnectRoad road;
    QStringList lstErrors;
    road.m_fnShowError = [&lstErrors](const QString& strText) { lstErrors << strText; };
    ConnectOutcome outcome;
    AutoStartOptions autoStart;
    autoStart.bAutoConnect = true;
    ASSERT_TRUE(road.ConnectRadio(connection, Choices("TS-2000: Demo", "None", "0"), settings, true, autoStart, outcome));
    EXPECT_TRUE(lstErrors.isEmpty());
    EXPECT_EQ(outcome.strMappedModel, "TS-2000");
    EXPECT_EQ(outcome.strPresetLine, "TS-2000: Demo,None,0");
    EXPECT_EQ(settings.m_map["Presets"], "K2: Demo,None,0\nTS-2000: Demo,None,0");
    EXPECT_EQ(settings.m_map["Radio"], "TS-2000: Demo");
    EXPECT_EQ(settings.m_map["Address"], "04");  // padded to two characters
    EXPECT_EQ(settings.m_map["AutoConnect"], "1");
    EXPECT_EQ(settings.m_map["FullScreen"], "0");
    EXPECT_EQ(outcome.strRadioCommands, "TS-2000: Demo");
    EXPECT_EQ(ReadRigOptionString("CZelvaneApp::m_strLastConnection"),
              "Rig = TS-2000: Demo, Port = None, Speed = 0, CI-V addr = n/a, CTS = Off, DTR = Off, RTS = Off");
    ASSERT_FALSE(log.m_lstLines.isEmpty());
    EXPECT_TRUE(log.m_lstLines.last().startsWith("TS-2000: Demo, None, 0, Frequency = ")) << qPrintable(log.m_lstLines.last());
    EXPECT_EQ(log.m_lstImages.last(), 0);

    // Connecting again adds no duplicate.
    CConnection again;
    ASSERT_TRUE(road.ConnectRadio(again, Choices("TS-2000: Demo", "None", "0"), settings, false, {}, outcome));
    EXPECT_EQ(settings.m_map["Presets"], "K2: Demo,None,0\nTS-2000: Demo,None,0");
}

TEST(ConnectRoad, SimulatorOnAPseudoTerminalConnectsAndKeepsPortAndSpeed)
{
    ZLV_REQUIRE_RADIO_SIMULATOR();
    CRadioSimProcess sim;
    QString strError;
    ASSERT_TRUE(sim.Start("TS-2000", {}, strError)) << qPrintable(strError);
    CConnection connection;
    CMapSettings settings;
    CConnectRoad road;
    QList<QPair<int, bool>> lstNotices;
    road.m_fnCommsNotice = [&lstNotices](int nPort, bool bDone) { lstNotices.append({nPort, bDone}); };
    ConnectOutcome outcome;
    ConnectChoices choices = Choices("TS-2000", sim.PortPath(), "9600");
    choices.bDTR = true;  // the Kenwood family never uses DTR
    choices.bRTS = true;
    ASSERT_TRUE(road.ConnectRadio(connection, choices, settings, false, {}, outcome));
    EXPECT_TRUE(connection.IsPortOpen());
    EXPECT_EQ(outcome.strPresetLine, "TS-2000," + sim.PortPath() + ",9600,RTS");
    EXPECT_EQ(settings.m_map["EnableDTR"], "0");
    EXPECT_EQ(settings.m_map["EnableRTS"], "1");
    EXPECT_FALSE(settings.m_map.contains("AutoConnect"));  // auto-start options not saved
    ASSERT_EQ(lstNotices.size(), 2);
    EXPECT_FALSE(lstNotices[0].second);
    EXPECT_TRUE(lstNotices[1].second);
    EXPECT_TRUE(sim.Received().contains("FA;"));
}

TEST(ConnectRoad, FailuresAreLoggedWithAdviceAndShownInTheErrorBox)
{
    struct Case {
        const char* pszModel;
        const char* pszPort;
        bool bKenwoodAdvice;
    };
    const Case aCases[] = {
        {"TS-2000", "/nonexistent/ttyZLV9", true},
        {"IC-7300", "/nonexistent/ttyZLV9", false},
        {"No Such Radio", "/nonexistent/ttyZLV9", false},
    };
    for (const Case& c : aCases) {
        CConnection connection;
        CRecordingLog log;
        connection.m_pLogList = &log;
        CMapSettings settings;
        settings.m_map["Presets"] = "IC-705,/dev/ttyUSB0,19200,Addr:A4";
        settings.m_map["Radio"] = "IC-705";
        settings.m_map["Port"] = "/dev/ttyUSB0";
        CConnectRoad road;
        QStringList lstErrors;
        road.m_fnShowError = [&lstErrors](const QString& strText) { lstErrors << strText; };
        ConnectOutcome outcome;
        EXPECT_FALSE(road.ConnectRadio(connection, Choices(c.pszModel, c.pszPort), settings, false, {}, outcome))
            << c.pszModel;
        EXPECT_FALSE(connection.IsPortOpen());
        ASSERT_EQ(lstErrors.size(), 1) << c.pszModel;
        // The connection logs its own steps first; then the road's line of the try.
        const QStringList lstTries = log.m_lstLines.filter(QString("%1, %2, 9600, ").arg(c.pszModel, c.pszPort));
        ASSERT_EQ(lstTries.size(), 1) << qPrintable(log.m_lstLines.join('\n'));
        const QString strLine = lstTries[0];
        const int nLine = static_cast<int>(log.m_lstLines.indexOf(strLine));
        EXPECT_EQ(log.m_lstImages.value(nLine), 2);
        EXPECT_TRUE(lstErrors[0].startsWith(strLine + "\n\nMake sure your radio is switched on and not in memory mode."))
            << qPrintable(lstErrors[0]);
        EXPECT_EQ(lstErrors[0].contains("Kenwood: Make sure Packet communication mode is OFF (if supported)."),
                  c.bKenwoodAdvice);
        EXPECT_TRUE(log.m_lstLines.contains(
            "If you are using a homemade/non-standard cable you may need to select RTS and/or DTR."));
        EXPECT_EQ(log.m_lstLines.value(nLine + 1), "Make sure your radio is switched on and not in memory mode.");
        EXPECT_EQ(log.m_lstImages.value(nLine + 1), 6);
        // The settings of the last working radio stay as they were; nothing is written.
        EXPECT_EQ(settings.m_map["Presets"], "IC-705,/dev/ttyUSB0,19200,Addr:A4");
        EXPECT_EQ(settings.m_map["Radio"], "IC-705");
        EXPECT_EQ(settings.m_map["Port"], "/dev/ttyUSB0");
        EXPECT_EQ(settings.m_nSaves, 0);
    }
}

TEST(ConnectRoad, AutoDetectTriesEveryPortAndSpeedSilently)
{
    ConnectChoices choices = Choices("TS-2000", "Auto-detect", "Auto-detect");
    choices.lstPorts = {"Auto-detect", "/nonexistent/a", "Remote", CConnection::kRemoteStationPortEntry,
                        "/nonexistent/b"};
    choices.lstSpeeds = {"Auto-detect", "4800", "9600", "38400"};
    EXPECT_EQ(CConnectRoad::PortsToTry(choices), QStringList({"/nonexistent/a", "/nonexistent/b"}));
    EXPECT_EQ(CConnectRoad::SpeedsToTry(choices), QStringList({"38400", "9600", "4800"}));

    CConnection connection;
    CRecordingLog log;
    connection.m_pLogList = &log;
    CMapSettings settings;
    CConnectRoad road;
    int nErrors = 0;
    road.m_fnShowError = [&nErrors](const QString&) { ++nErrors; };
    ConnectOutcome outcome;
    EXPECT_FALSE(road.ConnectRadio(connection, choices, settings, false, {}, outcome));
    EXPECT_EQ(nErrors, 0);
    EXPECT_EQ(log.m_lstLines.filter(QRegularExpression("^TS-2000, /nonexistent/")).size(), 6);
    EXPECT_EQ(log.m_lstLines.filter(QRegularExpression("^TS-2000, /nonexistent/")).value(0).section(", ", 1, 2),
              "/nonexistent/a, 38400");
}

TEST(ConnectRoad, PresetLinesSummariesAndRadioCommandTexts)
{
    EXPECT_EQ(CConnectRoad::PresetLine("IC-7300", 1, "/dev/ttyUSB0", "19200", "94", true, true, false),
              "IC-7300,/dev/ttyUSB0,19200,Addr:94,CTS,DTR");
    EXPECT_EQ(CConnectRoad::Summary("IC-7300", 1, "/dev/ttyUSB0", "19200", "94", false, true, false),
              "Rig = IC-7300, Port = /dev/ttyUSB0, Speed = 19200, CI-V addr = 94, CTS = Off, DTR = On, RTS = Off");
    EXPECT_EQ(CConnectRoad::RadioCommandsText(0x94, "IC-7100", "IC-7100"), "IC-7300 (IC-7100 commands)");
    EXPECT_EQ(CConnectRoad::RadioCommandsText(0x94, "IC-7300", "IC-7300"), "IC-7300");
    EXPECT_EQ(CConnectRoad::RadioCommandsText(0x66, "IC-7400", "IC-7400"), "IC-746Pro (IC-7400 commands)");
    EXPECT_EQ(CConnectRoad::RadioCommandsText(0x01, "IC-7300", "IC-7300 (mine)"), "IC-7300 (mine)");
    EXPECT_EQ(CConnectRoad::PadCivAddress("4"), "04");
    EXPECT_EQ(CConnectRoad::PadCivAddress("A4"), "A4");
    EXPECT_EQ(CConnectRoad::AdviceLines("Access is denied. ", "COM3", 1).value(0),
              "Check that port COM3 is not in use by another program, for example a personal organiser or mobile phone.");
}
