// The serial-port server program's command line: help, the service verbs through a
// recording stand-in of the service manager, and the restart after a Restart service
// command.
#include "servers/remote/tests/RemoteTestSupport.h"
#include "servers/remote/tests/ServiceFake.h"

#include <QElapsedTimer>
#include <csignal>

using namespace remotetest;

namespace {

constexpr const char* kKey = "SOFTWARE\\Amateur Radio\\Zelvane\\SerialPortSvr";

struct SRun {
    int nExit = -1;
    QString strOutput;
};

QProcessEnvironment Environment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("INVOCATION_ID");
    env.insert("ZLV_LISTEN_ADDRESS", "127.0.0.1");
    env.insert("ZLV_RESTART_WAIT_MS", "100");
    return env;
}

SRun RunProgram(const QStringList& lstArgs)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setProcessEnvironment(Environment());
    process.start(ZLV_PROGRAM_EXE, lstArgs);
    process.waitForFinished(20000);
    return {process.exitCode(), QString::fromLocal8Bit(process.readAll())};
}

QString LogText()
{
    QString str;
    for (const QString& strName : QDir(DataFolder()).entryList({"ZLV-SerialPortSvr-*.txt"})) {
        QFile file(DataFolder() + "/" + strName);
        file.open(QIODevice::ReadOnly);
        str += QString::fromLatin1(file.readAll());
    }
    return str;
}

void WriteConfig(const QStringList& lstLines)
{
    QFile file(DataFolder() + "/ZLVSerialPortSvr.cfg");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(lstLines.join("\n").toUtf8() + "\n");
}

}  // namespace

TEST(SerialProgram, InstallVariantsAndRemove)
{
    UsePrivateDataFolder();
    CServiceManagerFake fake;
    struct Case {
        QStringList lstArgs;
        bool bAuto;
        QString strUser;
    };
    const Case aCases[] = {
        {{"-install", "Auto", "hamop", "Secr3tWord"}, true, "hamop"},
        {{"/Install", "Manual"}, false, ""},
    };
    for (const Case& c : aCases) {
        QFile::remove(fake.Calls());
        const SRun run = RunProgram(c.lstArgs);
        EXPECT_EQ(run.nExit, 0);
        QFile unit(fake.UnitDir() + "/ZLV-SerialPortSvr.service");
        ASSERT_TRUE(unit.open(QIODevice::ReadOnly));
        const QString strUnit = QString::fromUtf8(unit.readAll());
        EXPECT_TRUE(strUnit.contains("Description=ZLV Serial Port Server\n"));
        EXPECT_EQ(strUnit.contains("\nUser=hamop\n"), !c.strUser.isEmpty());
        EXPECT_EQ(fake.CallLines().contains("enable ZLV-SerialPortSvr.service"), c.bAuto);
        const QString strLog = LogText();
        EXPECT_TRUE(strLog.contains(QString("  Start mode   = %1\r\n").arg(c.bAuto ? "Auto" : "Demand")));
        EXPECT_TRUE(strLog.contains(QString("  Username     = %1\r\n").arg(c.strUser)));
        EXPECT_FALSE(strLog.contains("Secr3tWord"));
    }
    QFile::remove(fake.Calls());
    EXPECT_EQ(RunProgram({"-remove"}).nExit, 0);
    EXPECT_FALSE(QFile::exists(fake.UnitDir() + "/ZLV-SerialPortSvr.service"));
    EXPECT_TRUE(fake.CallLines().contains("stop --no-block ZLV-SerialPortSvr.service"));
    EXPECT_TRUE(fake.CallLines().contains("disable ZLV-SerialPortSvr.service"));
}

TEST(SerialProgram, HelpWinsAndTheStartValues)
{
    UsePrivateDataFolder();
    CServiceManagerFake fake;
    const SRun run = RunProgram({"-?", "-install"});
    EXPECT_EQ(run.nExit, 0);
    EXPECT_TRUE(run.strOutput.contains("-install <Auto/Manual> <username> <password> to install the service"));
    EXPECT_TRUE(run.strOutput.contains("Log output goes to "));
    EXPECT_TRUE(fake.CallLines().isEmpty());
    EXPECT_FALSE(QFile::exists(fake.UnitDir() + "/ZLV-SerialPortSvr.service"));
    platform::CRegistryKey key;
    ASSERT_EQ(key.Open(platform::RegistryRoot::LocalMachine, kKey), 0u);
    QString strLog;
    ASSERT_EQ(key.QueryString("ServiceLogfile2", strLog), 0u);
    EXPECT_TRUE(strLog.startsWith(DataFolder() + "/ZLV-SerialPortSvr-"));
    EXPECT_TRUE(key.ValueExists("ServiceStartup"));
}

TEST(SerialProgram, RestartCommandStopsAndTheExitStepStartsAgain)
{
    UsePrivateDataFolder();
    CServiceManagerFake fake;
    const int nPort = FreePort();
    WriteConfig({QString("PORT = %1").arg(nPort), "USER1 = " + HashedUser("op", "pw", "restart")});
    QProcess server;
    server.setProcessChannelMode(QProcess::MergedChannels);
    server.setProcessEnvironment(Environment());
    server.start(ZLV_PROGRAM_EXE, {"debug"});
    ASSERT_TRUE(server.waitForStarted());
    QElapsedTimer timer;
    timer.start();
    while (!CRawClient(nPort).Connected() && timer.elapsed() < 10000)
        QThread::msleep(20);

    CRawClient client(nPort);
    QByteArray abyLogin(remote::serialsvr::kLoginRecordLength, '\0');
    remote::PutU32(abyLogin, remote::serialsvr::login::kTxRole, 1);
    remote::PutText(abyLogin, remote::serialsvr::login::kUser, remote::kUserField, "op");
    remote::PutText(abyLogin, remote::serialsvr::login::kPassword, remote::kPasswordField, "pw");
    ASSERT_EQ(remote::GetU32(client.Exchange(abyLogin, remote::serialsvr::kLogin, 10000), 12), 1u);
    client.Send(QByteArray(12, '\0'), remote::serialsvr::kRestart);
    EXPECT_TRUE(client.ClosedByServer());
    EXPECT_TRUE(fake.CallLines().contains("stop --no-block ZLV-SerialPortSvr.service"));

    // The service manager's stop ends the process; its exit step starts the service again.
    ::kill(static_cast<pid_t>(server.processId()), SIGTERM);
    ASSERT_TRUE(server.waitForFinished(5000));
    EXPECT_EQ(server.exitCode(), 0) << qPrintable(QString::fromLocal8Bit(server.readAll()));
    EXPECT_EQ(fake.CallLines().last(), "start --no-block ZLV-SerialPortSvr.service");
    const QString strLog = LogText();
    EXPECT_TRUE(strLog.contains("    Restarting command: \"start ZLV-SerialPortSvr.service\"\r\n"
                                "    Closing logfile, good-bye\r\n"))
        << qPrintable(strLog.right(1500));
    platform::CRegistryKey key;
    ASSERT_EQ(key.Open(platform::RegistryRoot::LocalMachine, kKey), 0u);
    uint32_t nRestart = 9;
    key.QueryDWord("RestartService", nRestart);
    EXPECT_EQ(nRestart, 0u);
}
