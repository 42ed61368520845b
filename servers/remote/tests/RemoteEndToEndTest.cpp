// The remote server program on loopback with radio simulators on pseudo-terminals behind
// its serial ports, and the rig engine's remote client driving the radios through it.
#include "rig/cat/Connection.h"
#include "rig/cat/PortTransport.h"
#include "rig/cat/tests/RadioSimProcess.h"
#include "servers/remote/tests/RemoteTestSupport.h"
#include "testsupport/SimulatorFixture.h"

#include <QElapsedTimer>
#include <QProcess>
#include <csignal>

using namespace remotetest;

namespace {

const QString kUser = "Remote-Op";
const QString kPassword = "Corr3ct horse";

// The server program as a console run (-win95 or -debug) on 127.0.0.1.
class CServerProgram {
public:
    bool Start(int nPort, const QString& strArg = "-win95")
    {
        m_nPort = nPort;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("ZLV_LISTEN_ADDRESS", "127.0.0.1");
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(ZLV_PROGRAM_EXE, {strArg});
        if (!m_process.waitForStarted(5000))
            return false;
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 10000) {
            CRawClient probe(nPort);
            if (probe.Connected())
                return true;
            QThread::msleep(20);
        }
        return false;
    }
    // Ctrl+C, as the console's break would.
    int Stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return m_process.exitCode();
        ::kill(static_cast<pid_t>(m_process.processId()), SIGINT);
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(2000);
            return -999;
        }
        return m_process.exitCode();
    }
    QString Output() { return QString::fromLocal8Bit(m_process.readAll()); }
    ~CServerProgram() { Stop(); }

private:
    QProcess m_process;
    int m_nPort = 0;
};

struct SRadio {
    const char* pszModel;
    int nFamily;
    const char* pszAddress;
    uint8_t nMode;
};

class RemoteEndToEnd : public zlvtest::CRadioSimulatorTest {
protected:
    void SetUp() override
    {
        zlvtest::CRadioSimulatorTest::SetUp();
        UsePrivateDataFolder();
    }
};

}  // namespace

TEST_F(RemoteEndToEnd, TheEngineDrivesRadiosThroughTheServerProgram)
{
    const SRadio aRadios[] = {
        {"TS-2000", FamilyKenwood, "", 3},
        {"IC-7300", FamilyIcom, "94", 3},
    };
    CRadioSimProcess sims[2];
    QString strError;
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(sims[i].Start(aRadios[i].pszModel, {}, strError)) << qPrintable(strError);

    const int nPort = FreePort();
    WriteServerValues(nPort, {HashedUser(kUser, kPassword, "restart")}, {"COM3", "COM4"}, "Welcome\\nto the shack");
    WriteConfigFile({"# the radios' pseudo-terminals", "com3 = " + sims[0].PortPath(), "com4 = " + sims[1].PortPath()});
    CServerProgram server;
    ASSERT_TRUE(server.Start(nPort));

    for (int i = 0; i < 2; ++i) {
        const SRadio& radio = aRadios[i];
        QStringList lstPorts;
        QStringList lstLog;
        QString strLoginMessage;
        SetRemoteConnectionDialog([&](QObject*, CPortTransport& transport, CRemoteChoice& choice) {
            QString strInfo;
            if (!transport.ConnectSocket("127.0.0.1", QString::number(nPort), false, strLoginMessage) ||
                !transport.Login("Remote", kUser, kPassword, strInfo, strLoginMessage) ||
                !transport.GetRemotePorts(lstPorts, strLoginMessage))
                return false;
            transport.GetServerLog(lstLog, strLoginMessage);
            choice.strRadioPort = lstPorts.value(i);
            choice.strServerInfo = strInfo;
            return true;
        });
        CConnection connection;
        uint8_t nId = 0;
        QString strServer, strMessage;
        ASSERT_TRUE(connection.Connect(nullptr, radio.nFamily, radio.pszModel, "Remote", "9600", radio.pszAddress, false,
                                       false, false, false, nId, strServer, strMessage))
            << radio.pszModel << ": " << qPrintable(strMessage) << " / " << qPrintable(strLoginMessage);
        SetRemoteConnectionDialog({});
        EXPECT_EQ(lstPorts, (QStringList{"COM3", "COM4"}));
        EXPECT_EQ(strServer, "restart");  // the user's options text
        EXPECT_TRUE(connection.m_bRemote);
        EXPECT_FALSE(lstLog.isEmpty());

        EXPECT_TRUE(connection.SetFrequency(0, 14074000)) << radio.pszModel;
        uint32_t nHz = 0;
        EXPECT_TRUE(connection.ReadFrequency(0, nHz)) << radio.pszModel;
        EXPECT_EQ(nHz, 14074000u) << radio.pszModel;
        EXPECT_TRUE(connection.SetMode(radio.nMode)) << radio.pszModel;
        EXPECT_EQ(connection.ReadMode(), radio.nMode) << radio.pszModel;
        EXPECT_EQ(sims[i].Status("freqA"), "14074000") << radio.pszModel;
        connection.ClosePort();
    }

    // Ctrl+C ends the console run; the month's log holds the session.
    EXPECT_EQ(server.Stop(), 0);
    QDir dir(DataFolder());
    const QStringList lstLogs = dir.entryList({"ZLV-RemoteSvr2-*.txt"});
    ASSERT_EQ(lstLogs.size(), 1);
    const QString strLog = ReadLogFile(DataFolder() + "/" + lstLogs[0]);
    EXPECT_TRUE(strLog.contains("=Start Logging=="));
    EXPECT_TRUE(strLog.contains("[") && strLog.contains("] Opening main port \\\\.\\COM3, "));
    EXPECT_TRUE(strLog.contains("] Opening main port \\\\.\\COM4, "));
    EXPECT_TRUE(strLog.contains("Cleanup...\r\n"));
    EXPECT_FALSE(strLog.contains(kPassword, Qt::CaseInsensitive));
}
