// Emulated serial ports end to end: a pseudo-terminal that an outside program opens, the
// three modes over a real connection to the demonstration TS-2000 and to the TS-2000
// simulator, Hamlib's rigctl as a real client, and the bad input a client can send.
#include "rig/shell/EmulComPort.h"
#include "rig/shell/EmulDataHandler.h"
#include "rig/shell/tests/ConnectionRadioLink.h"
#include "rig/shell/tests/EmulPortSupport.h"

#include "rig/cat/RadioModelTable.h"
#include "rig/cat/RigOptions.h"
#include "rig/cat/tests/RadioSimProcess.h"
#include "rig/connect/EmulatedPortFolder.h"
#include "testsupport/SimulatorFixture.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <sys/stat.h>

using ddetest::WaitUntil;

namespace {

bool ConnectDemoTs2000(CConnection& connection)
{
    uint8_t nId = 0;
    QString strServer, strMessage;
    return connection.Connect(nullptr, FamilyDemo, GetBaseModelName("TS-2000: Demo"), "None", "0", "", false, false,
                              false, false, nId, strServer, strMessage);
}

bool ConnectSimulator(CConnection& connection, const QString& strPort)
{
    uint8_t nId = 0;
    QString strServer, strMessage;
    return connection.Connect(nullptr, GetConnectionFamily("TS-2000"), "TS-2000", strPort, "9600", "", false, false,
                              false, true, nId, strServer, strMessage);
}

class EmulComPortTest : public testing::Test {
protected:
    void SetUp() override { m_ports.SetReadTimeoutMs(300); }

    // Starts COM<n> in the mode and waits for its link.
    QString StartPort(uint32_t nMode, uint32_t nPort = 7)
    {
        m_ports.AddPort(nPort, nMode);
        m_ports.StartAll();
        const QString strLink = EmulatedPortFolder() + QString("/COM%1").arg(nPort);
        WaitUntil([&] { return m_ports.LastStatus().strStatus.endsWith("Connected") && QFileInfo::exists(strLink); }, 10000);
        return strLink;
    }

    IRadioLink* m_pActive = nullptr;
    CEmulDataHandler m_handler{[this] { return m_pActive; }};
    CEmulComPorts m_ports{[this](EmulatedCatRecord& record) { m_handler.OnEmulData(record); }};
};

TEST_F(EmulComPortTest, PortIsAPseudoTerminalOfThisUserAloneUnderItsLink)
{
    const QString strLink = StartPort(0);
    ASSERT_TRUE(QFileInfo(strLink).isSymLink());
    const QString strDevice = m_ports.Ports().at(0)->m_thread.DevicePath();
    EXPECT_EQ(QFileInfo(strLink).symLinkTarget(), strDevice);
    EXPECT_TRUE(strDevice.startsWith("/dev/pts/")) << qPrintable(strDevice);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(strDevice).constData(), &st), 0);
    EXPECT_EQ(st.st_uid, ::geteuid());
    EXPECT_EQ(st.st_mode & 0077, 0u) << "no other user may open the port";
    ASSERT_EQ(::stat(QFile::encodeName(EmulatedPortFolder()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_TRUE(m_ports.LastStatus().strStatus.contains("[COM7] Connected")) << qPrintable(m_ports.LastStatus().strStatus);

    m_ports.DeleteAll();
    EXPECT_FALSE(QFileInfo::exists(strLink)) << "the link goes with the port";
}

TEST_F(EmulComPortTest, NoneModeAnswersTheKenwoodSetForTheActiveRadio)
{
    CConnection connection;
    ASSERT_TRUE(ConnectDemoTs2000(connection));
    ASSERT_TRUE(connection.SetFrequency(0, 50100000));
    ASSERT_TRUE(connection.SetFrequency(1, 7074000));
    ASSERT_TRUE(connection.SetMode(2));
    CConnectionRadioLink radio(&connection);
    m_pActive = &radio;
    CPortClient client(StartPort(0));
    ASSERT_TRUE(client.IsOpen());

    const struct {
        const char* pszSend;
        const char* pszReply;
        const char* pszMessages;  // what the radio window received
    } aCases[] = {
        {"FA;", "FA00050100000;", ""},
        {"FB;", "FB00007074000;", ""},
        {"fa00014074000;", "", "SetFreq 16 14074000"},
        {"FA;", "FA00014074000;", ""},
        {"FB00003573000;", "", "SetFreq 32 3573000"},
        {"IF;", "IF0001407400000000+000000000020000000;", ""},
        {"MD;", "MD2;", ""},
        {"MD4;", "", "SetModeEnum 7"},
        {"MD;", "MD4;", ""},
        {"md7;", "", "SetModeEnum 4"},
        {"MD8;", "?;", ""},
        {"MD0;", "?;", ""},
        {"MDX;", "?;", ""},
        {"SM;", "SM0014;", ""},
        {"TX1;", "?;", "ProgCommand 16|ProgCommand 3|Button tx on"},
        {"IF;", "IF0001407400000000+000000000170000000;", ""},
        {"RX;", "?;", "ProgCommand 4|Button tx off"},
        {"TX2;", "?;", "ProgCommand 17|ProgCommand 3|Button tx on"},
        {"TX;", "?;", "ProgCommand 3|Button tx on"},
        {"ID;", "?;", ""},
        {"FA123;", "?;", ""},
    };
    for (const auto& c : aCases) {
        radio.m_lstMessages.clear();
        // A set is answered with nothing at all.
        const bool bSet = *c.pszReply == 0;
        EXPECT_EQ(client.Ask(c.pszSend, bSet ? 500 : 5000), QByteArray(c.pszReply)) << c.pszSend;
        EXPECT_EQ(radio.m_lstMessages.join('|'), c.pszMessages) << c.pszSend;
    }
    EXPECT_EQ(client.Ask("IF;").size(), 38);
    radio.m_nSMeter = -1;
    EXPECT_EQ(client.Ask("SM;"), "?;");

    // Without a radio window everything is answered "?;".
    m_pActive = nullptr;
    for (const char* psz : {"FA;", "IF;", "MD2;", "FA00014074000;"})
        EXPECT_EQ(client.Ask(psz), "?;") << psz;
    EXPECT_GT(m_ports.Ports().at(0)->m_thread.Reads(), 0u);
    EXPECT_GT(m_ports.Ports().at(0)->m_thread.Writes(), 0u);
}

// Hamlib's rigctl as the outside program, TS-2000 model, on the port in mode "None".
class EmulComPortHamlibTest : public EmulComPortTest {
protected:
    QString Rigctl(const QString& strLink, const QStringList& lstCommands, QString* pstrError = nullptr)
    {
        return RunProgram(QStandardPaths::findExecutable("rigctl"),
                          QStringList{"-m", "2014", "-r", strLink, "-s", "57600"} + lstCommands, 60000, pstrError);
    }
};

TEST_F(EmulComPortHamlibTest, RigctlReadsAndSetsFrequencyAndModeOfTheDemoRadio)
{
    ZLV_REQUIRE_PROGRAM("rigctl");
    CConnection connection;
    ASSERT_TRUE(ConnectDemoTs2000(connection));
    CConnectionRadioLink radio(&connection);
    m_pActive = &radio;
    const QString strLink = StartPort(0);
    QString strError;
    const QString strOut = Rigctl(strLink, {"F", "7074000", "f", "M", "USB", "2400", "m"}, &strError);
    EXPECT_TRUE(strOut.startsWith("7074000\nUSB\n")) << qPrintable(strOut) << qPrintable(strError);
    EXPECT_FALSE(strError.contains("error", Qt::CaseInsensitive)) << qPrintable(strError);
    uint32_t nHz = 0;
    ASSERT_TRUE(connection.ReadFrequency(0, nHz));
    EXPECT_EQ(nHz, 7074000u);
    EXPECT_EQ(connection.ReadMode(), 2);
}

TEST_F(EmulComPortHamlibTest, RigctlThroughNoneAndKenwoodModesReachesTheSimulator)
{
    ZLV_REQUIRE_PROGRAM("rigctl");
    ZLV_REQUIRE_RADIO_SIMULATOR();
    CRadioSimProcess sim;
    QString strError;
    ASSERT_TRUE(sim.Start("TS-2000", {}, strError)) << qPrintable(strError);
    CConnection connection;
    ASSERT_TRUE(ConnectSimulator(connection, sim.PortPath()));
    CConnectionRadioLink radio(&connection);
    m_pActive = &radio;

    const struct {
        uint32_t nMode;
        const char* pszHz;
        const char* pszMode;
        const char* pszSimMode;
    } aCases[] = {{0, "7074000", "USB", "2"}, {3, "14074000", "CW", "3"}};
    for (const auto& c : aCases) {
        const QString strLink = StartPort(c.nMode, 10 + c.nMode);
        const QString strOut = Rigctl(strLink, {"F", c.pszHz, "f", "M", c.pszMode, "0", "m"}, &strError);
        EXPECT_TRUE(strOut.startsWith(QString("%1\n%2\n").arg(c.pszHz, c.pszMode))) << c.nMode << ": " << qPrintable(strOut) << qPrintable(strError);
        EXPECT_EQ(sim.Status("freqA"), c.pszHz) << c.nMode;
        EXPECT_EQ(sim.Status("modeA"), c.pszSimMode) << c.nMode;
        m_ports.DeleteAll();
    }
}

}  // namespace
