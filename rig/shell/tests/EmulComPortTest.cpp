// Emulated serial ports end to end: a pseudo-terminal that an outside program opens, the
// three modes over a real connection to the demonstration TS-2000 and to the TS-2000
// simulator, Hamlib's rigctl as a real client, and the bad input a client can send.
#include "rig/shell/EmulComPort.h"
#include "rig/shell/EmulDataHandler.h"
#include "rig/shell/tests/ConnectionRadioLink.h"
#include "rig/shell/tests/EmulPortSupport.h"

#include "rig/cat/ConnectionLock.h"
#include "rig/cat/RadioModelTable.h"
#include "rig/cat/RigOptions.h"
#include "rig/cat/tests/RadioSimProcess.h"
#include "rig/connect/EmulatedPortFolder.h"
#include "testsupport/SimulatorFixture.h"

#include <QElapsedTimer>
#include <QThread>

#include <atomic>
#include <thread>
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

TEST_F(EmulComPortTest, IcomModeSendsEveryMessageBackUnchanged)
{
    CConnection connection;
    ASSERT_TRUE(ConnectDemoTs2000(connection));
    CConnectionRadioLink radio(&connection);
    m_pActive = &radio;
    CPortClient client(StartPort(1));
    ASSERT_TRUE(client.IsOpen());
    // A CI-V frame has no ";": it comes back once the line has been quiet.
    const QByteArray abyFrame("\xFE\xFE\x94\xE0\x03\xFD", 6);
    client.Write(abyFrame);
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(client.Read(abyFrame.size()), abyFrame);
    EXPECT_GE(timer.elapsed(), m_ports.ReadTimeoutMs() - 50);
    EXPECT_EQ(client.Ask("FA;"), "FA;");
    EXPECT_TRUE(radio.m_lstMessages.isEmpty());
}

TEST_F(EmulComPortTest, BadInputLeavesThePortServing)
{
    CConnection connection;
    ASSERT_TRUE(ConnectDemoTs2000(connection));
    ASSERT_TRUE(connection.SetFrequency(0, 14074000));
    CConnectionRadioLink radio(&connection);
    m_pActive = &radio;
    CPortClient client(StartPort(0));
    ASSERT_TRUE(client.IsOpen());

    // Garbage with and without ";", bytes of every value.
    QByteArray abyGarbage;
    for (int i = 0; i < 256; ++i)
        abyGarbage.append(static_cast<char>(i == ';' ? 'x' : i));
    client.Write(abyGarbage + ";");
    EXPECT_EQ(client.Read(2), "?;");
    // 1024 bytes without ";" go over in one piece, 1500 in two; each is refused.
    client.Write(QByteArray(1500, 'Z'));
    EXPECT_EQ(client.Read(4, 5000, 3000), "?;?;");
    // The next message is a message of its own.
    EXPECT_EQ(client.Ask("FA;"), "FA00014074000;");
    // A client that sends nothing gets nothing, and the port serves afterwards.
    EXPECT_EQ(client.Read(1, 800), "");
    EXPECT_EQ(client.Ask("FA;"), "FA00014074000;");
    // A client that goes away and another that comes.
    {
        CPortClient gone(m_ports.Ports().at(0)->m_thread.LinkPath());
        gone.Write("FA");
    }
    // What it left ends once the line is quiet, and is taken as the query it is.
    EXPECT_EQ(client.Read(14), "FA00014074000;");
    EXPECT_EQ(client.Ask("FA;"), "FA00014074000;");
}

TEST_F(EmulComPortTest, StoppingAPortNeverWaitsForTheUserInterface)
{
    CConnection connection;
    ASSERT_TRUE(ConnectDemoTs2000(connection));
    CConnectionRadioLink radio(&connection);
    m_pActive = &radio;
    CPortClient client(StartPort(0));
    // The message reaches the port's thread, which then waits for this thread; stopping
    // from here (without running the event loop) must not wait for that answer.
    client.Write("FA;");
    QThread::msleep(200);
    QElapsedTimer timer;
    timer.start();
    m_ports.StopAll();
    EXPECT_LT(timer.elapsed(), 2000);
    // The stale request runs harmlessly when the event loop comes back.
    QCoreApplication::processEvents();
    EXPECT_EQ(client.Read(1, 300), "");
}

TEST_F(EmulComPortTest, KenwoodModePassesThroughOrEchoesWithoutAnOpenConnection)
{
    ZLV_REQUIRE_RADIO_SIMULATOR();
    CRadioSimProcess sim;
    QString strError;
    ASSERT_TRUE(sim.Start("TS-2000", {}, strError)) << qPrintable(strError);
    CConnection connection;
    ASSERT_TRUE(ConnectSimulator(connection, sim.PortPath()));
    ASSERT_TRUE(connection.SetFrequency(0, 21074000));
    ASSERT_TRUE(connection.SetFrequency(1, 10136000));
    CConnectionRadioLink radio(&connection);
    m_pActive = &radio;
    CPortClient client(StartPort(3));

    EXPECT_EQ(client.Ask("fa;"), "FA00021074000;");
    EXPECT_EQ(radio.m_lstMessages.join('|'), "Block 1|Block 0") << "the window holds its polling meanwhile";
    EXPECT_EQ(client.Ask("FA00018100000;MD3;", 600), "");
    EXPECT_TRUE(WaitUntil([&] { return sim.Status("freqA") == "18100000"; }, 5000));
    EXPECT_EQ(sim.Status("modeA"), "3");
    // The exchange waits for the radio's locks: while another thread holds them (the
    // radio's worker in the middle of a poll), the query is not made.
    {
        std::atomic<bool> bHeld{false};
        QElapsedTimer held;
        std::thread worker([&] {
            CConnection::CExchangeLock lock(connection);
            held.start();
            bHeld = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(600));
        });
        ASSERT_TRUE(WaitUntil([&] { return bHeld.load(); }, 5000));
        EXPECT_EQ(client.Ask("FB;"), "FB00010136000;");
        EXPECT_GE(held.elapsed(), 550) << "answered while the locks were held";
        worker.join();
    }
    // ";" before the third character: nothing is sent and nothing is answered.
    EXPECT_EQ(client.Ask("F;", 600), "");
    EXPECT_EQ(client.Ask("IF;").size(), 38);

    // The connection closed (the radio window's link went): the message comes back.
    connection.ClosePort();
    EXPECT_EQ(client.Ask("FA;"), "FA;");
    // No radio at all: the same.
    m_pActive = nullptr;
    EXPECT_EQ(client.Ask("MD;"), "MD;");
}

TEST_F(EmulComPortTest, SettingsStartThePortAndApplyReplacesIt)
{
    WriteRigOptionInt("VirtualSerialPort::Reconnect", 1);
    WriteRigOptionString("VirtualSerialPort::Port", "com12");
    WriteRigOptionInt("VirtualSerialPort::Protocol", 1);
    m_ports.StartFromSettings();
    ASSERT_EQ(m_ports.Ports().size(), 1u);
    EXPECT_EQ(m_ports.Ports().at(0)->m_thread.Port(), 12u);
    EXPECT_EQ(m_ports.Ports().at(0)->m_thread.Mode(), 1u);

    m_ports.ApplySettings(true, false, "COM5", "9600", 0, "0x00");
    ASSERT_EQ(m_ports.Ports().size(), 1u);
    EXPECT_EQ(m_ports.Ports().at(0)->m_thread.Port(), 5u);
    EXPECT_EQ(ReadRigOptionString("VirtualSerialPort::Port"), "COM5");
    EXPECT_EQ(ReadRigOptionInt("VirtualSerialPort::Reconnect", -1), 0);
    EXPECT_TRUE(WaitUntil([&] { return QFileInfo::exists(EmulatedPortFolder() + "/COM5"); }, 10000));
    EXPECT_FALSE(QFileInfo::exists(EmulatedPortFolder() + "/COM12"));

    // Not enabled, or not a COM name: no port.
    for (const auto& [bEnable, pszPort] : {std::pair{false, "COM5"}, std::pair{true, "LPT1"}, std::pair{true, "COM"}}) {
        m_ports.ApplySettings(bEnable, false, pszPort, "57600", 0, "0x00");
        EXPECT_TRUE(m_ports.Ports().empty()) << pszPort;
    }
}

TEST_F(EmulComPortTest, APortNameHeldByAnotherInstanceReportsTheError)
{
    CEmulComPorts other([](EmulatedCatRecord&) {});
    other.AddPort(9, 0);
    other.StartAll();
    ASSERT_TRUE(WaitUntil([&] { return other.LastStatus().strStatus.endsWith("Connected"); }, 10000));
    m_ports.AddPort(9, 0);
    m_ports.StartAll();
    ASSERT_TRUE(WaitUntil([&] { return m_ports.LastStatus().strStatus.contains("Error opening"); }, 10000));
    EXPECT_TRUE(m_ports.LastStatus().strStatus.contains("[COM9] Error opening " + EmulatedPortFolder() + "/COM9 - "))
        << qPrintable(m_ports.LastStatus().strStatus);
    m_ports.DeleteAll();
    EXPECT_TRUE(QFileInfo::exists(EmulatedPortFolder() + "/COM9")) << "the holder's link stays";
}

}  // namespace
