// The remote server program's command line: the start-up values, the service verbs
// through a recording stand-in of the service manager, the single instance and the usage.
#include "servers/remote/tests/RemoteTestSupport.h"
#include "servers/remote/tests/ServiceFake.h"

#include <QElapsedTimer>
#include <csignal>

using namespace remotetest;

namespace {

struct SRun {
    int nExit = -1;
    QString strOutput;
};

SRun RunProgram(const QStringList& lstArgs, int nWaitMs = 20000)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("INVOCATION_ID");
    env.insert("ZLV_LISTEN_ADDRESS", "127.0.0.1");
    process.setProcessEnvironment(env);
    process.start(ZLV_PROGRAM_EXE, lstArgs);
    process.waitForFinished(nWaitMs);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -999,
            QString::fromLocal8Bit(process.readAll())};
}

uint32_t ServerDWord(const QString& strName)
{
    platform::CRegistryKey key;
    key.Open(platform::RegistryRoot::LocalMachine, servers::kRemoteServerKey);
    uint32_t n = 12345;
    key.QueryDWord(strName, n);
    return n;
}

}  // namespace

TEST(RemoteProgram, TestSwitchWritesTheStartValuesOnly)
{
    UsePrivateDataFolder();
    platform::CRegistryKey key;
    ASSERT_EQ(key.Create(platform::RegistryRoot::LocalMachine, servers::kRemoteServerKey), 0u);
    key.SetDWord("RestartService", 1);
    const SRun run = RunProgram({"-test"});
    EXPECT_EQ(run.nExit, 0);
    EXPECT_EQ(ServerDWord("RestartService"), 0u);
    QString strStartup;
    key.Flush();
    ASSERT_EQ(key.QueryString("ServiceStartup", strStartup), 0u);
    const QDateTime when = QDateTime::fromString(strStartup, "yyyy-MM-dd HH:mm:ss");
    ASSERT_TRUE(when.isValid()) << qPrintable(strStartup);
    EXPECT_LT(std::abs(when.secsTo(QDateTime::currentDateTime())), 60);
    EXPECT_TRUE(QDir(DataFolder()).entryList({"ZLV-RemoteSvr2-*"}).isEmpty());
}

TEST(RemoteProgram, InstallAndRemoveTheServiceUnit)
{
    UsePrivateDataFolder();
    CServiceManagerFake fake;
    // A slash and capitals act as the minus sign and small letters.
    SRun run = RunProgram({"/INSTALL"});
    EXPECT_EQ(run.nExit, 0);
    QFile unit(fake.UnitDir() + "/ZLV-RemoteSvr.service");
    ASSERT_TRUE(unit.open(QIODevice::ReadOnly));
    const QString strUnit = QString::fromUtf8(unit.readAll());
    EXPECT_TRUE(strUnit.contains("Description=ZLV Remote Server\n"));
    EXPECT_TRUE(strUnit.contains(QString("ExecStart=\"%1\"\n").arg(QFileInfo(ZLV_PROGRAM_EXE).absoluteFilePath())));
    EXPECT_FALSE(strUnit.contains("User="));
    EXPECT_EQ(fake.CallLines(), (QStringList{"daemon-reload", "enable ZLV-RemoteSvr.service"}));
    platform::CRegistryKey key;
    ASSERT_EQ(key.Open(platform::RegistryRoot::LocalMachine, "SOFTWARE\\Amateur Radio\\Zelvane"), 0u);
    EXPECT_TRUE(key.ValueExists("User"));

    run = RunProgram({"-remove"});
    EXPECT_EQ(run.nExit, 0);
    EXPECT_FALSE(QFile::exists(unit.fileName()));
    EXPECT_EQ(fake.CallLines().mid(2), (QStringList{"stop --no-block ZLV-RemoteSvr.service",
                                                    "is-active ZLV-RemoteSvr.service", "disable ZLV-RemoteSvr.service",
                                                    "daemon-reload"}));
}

TEST(RemoteProgram, UsageSecondInstanceAndServiceRunOutsideTheManager)
{
    UsePrivateDataFolder();
    SRun run = RunProgram({"-what"});
    EXPECT_EQ(run.nExit, 255);  // -1
    EXPECT_TRUE(run.strOutput.contains(" Usage:\n  ZLVRemoteSvr -win95 ")) << qPrintable(run.strOutput);

    // Without arguments outside the service manager: refused, nothing listens.
    const int nPort = FreePort();
    WriteServerValues(nPort, {});
    run = RunProgram({});
    EXPECT_EQ(run.nExit, 0);
    EXPECT_FALSE(CRawClient(nPort).Connected());

    // One console run at a time.
    QProcess first;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ZLV_LISTEN_ADDRESS", "127.0.0.1");
    first.setProcessEnvironment(env);
    first.start(ZLV_PROGRAM_EXE, {"-debug"});
    ASSERT_TRUE(first.waitForStarted());
    QElapsedTimer timer;
    timer.start();
    while (!CRawClient(nPort).Connected() && timer.elapsed() < 10000)
        QThread::msleep(20);
    run = RunProgram({"-win95"});
    EXPECT_EQ(run.nExit, 0);
    EXPECT_TRUE(run.strOutput.contains("Service is already loaded.  Exiting.")) << qPrintable(run.strOutput);
    // Ctrl+C ends the first within 3 seconds; -debug echoed its log lines.
    timer.restart();
    ::kill(static_cast<pid_t>(first.processId()), SIGINT);
    ASSERT_TRUE(first.waitForFinished(5000));
    EXPECT_LT(timer.elapsed(), 3000);
    EXPECT_EQ(first.exitCode(), 0);
    const QString strOutput = QString::fromLocal8Bit(first.readAll());
    EXPECT_TRUE(strOutput.contains("Service Started.")) << qPrintable(strOutput);
    EXPECT_TRUE(strOutput.contains("Polling...")) << qPrintable(strOutput);

    // The missing configuration file was written from the built-in template.
    QFile file(DataFolder() + "/ZLVRemoteSvr.cfg");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray aby = file.readAll();
    ASSERT_TRUE(aby.startsWith("\xFF\xFE"));
    const QString strTemplate = QString::fromUtf16(reinterpret_cast<const char16_t*>(aby.constData() + 2), (aby.size() - 2) / 2);
    EXPECT_TRUE(strTemplate.contains("\r\nPORT = 7805\r\n"));
    EXPECT_FALSE(strTemplate.contains("\nUSER"));
}
