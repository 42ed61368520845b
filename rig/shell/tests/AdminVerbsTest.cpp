// The administrative verbs: service verbs reach the service manager step by step with the
// quotes of the dialog's command lines removed, failures are shown under each step's
// label, and the file verbs act only inside the suite's folders.
#include "rig/shell/AdminVerbs.h"
#include "rig/shell/CLInfo.h"
#include "rig/shell/tests/RecordingServiceManager.h"

#include "platform/RegistryKey.h"
#include "testsupport/TestEnvironment.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

class AdminVerbsTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_strSuite = m_dir.path() + "/suite";
        QDir().mkpath(m_strSuite);
        m_host.pServices = &m_services;
        m_host.fnMessageBox = [this](const QString& strCaption, const QString& strText) {
            m_astrBoxes << strCaption + "|" + strText;
        };
        m_host.fnRemoteServerEditor = [this] { ++m_nEditorOpened; };
        m_host.fnStoreInstallUser = [this](const QString& strUser) {
            m_astrUsers << strUser;
            return true;
        };
        m_host.astrAllowedFolders = {m_strSuite};
    }
    // Runs the verb of a command line as the service window builds it.
    void Run(const QString& strCommandLine)
    {
        RunAdminVerb(AdminVerbArguments(SplitRawCommandLine("zelvane " + strCommandLine)), m_host);
    }

    QTemporaryDir m_dir;
    QString m_strSuite;
    CRecordingServiceManager m_services;
    SAdminVerbHost m_host;
    QStringList m_astrBoxes;
    QStringList m_astrUsers;
    int m_nEditorOpened = 0;
};

TEST_F(AdminVerbsTest, ServiceVerbsReachTheManagerWithoutQuotes)
{
    struct {
        QString strLine;
        QStringList astrCalls;
    } const aCases[] = {
        {"/adminexec service \"ZLV RemoteSvr\" start", {"OpenManager", "Open|ZLV RemoteSvr", "Start|ZLV RemoteSvr"}},
        {"/adminexec service \"ZLV RemoteSvr\" stop", {"OpenManager", "Open|ZLV RemoteSvr", "Stop|ZLV RemoteSvr"}},
        {"/adminexec service \"ZLV RemoteSvr\" remove",
         {"OpenManager", "Open|ZLV RemoteSvr", "Stop|ZLV RemoteSvr", "Delete|ZLV RemoteSvr"}},
        {"/adminexec service \"ZLV RemoteSvr\" install \"Implements remote access.\" \"/opt/zlv/ZLVRemoteSvr\" "
         "\"ZLV Remote Server\" ",
         {"OpenManager", "Create|ZLV RemoteSvr|ZLV Remote Server|/opt/zlv/ZLVRemoteSvr",
          "Describe|ZLV RemoteSvr|Implements remote access.", "FailureActions|ZLV RemoteSvr|60|1000|5000|5000"}},
        // An empty display name registers the service under its name.
        {"/adminexec service Svc install \"Text\" /opt/svc \"\" ",
         {"OpenManager", "Create|Svc|Svc|/opt/svc", "Describe|Svc|Text", "FailureActions|Svc|60|1000|5000|5000"}},
        // Actions are compared with case; empty names and unknown actions do nothing.
        {"/adminexec service Svc Start", {}},
        {"/adminexec service Svc pause", {}},
        {"/adminexec service \"\" start", {}},
        {"/adminexec service Svc", {}},
        {"/adminexec Service Svc start", {}},
    };
    for (const auto& c : aCases) {
        m_services.m_astrCalls.clear();
        Run(c.strLine);
        EXPECT_EQ(m_services.m_astrCalls, c.astrCalls) << c.strLine.toStdString();
    }
    EXPECT_TRUE(m_astrBoxes.isEmpty()) << m_astrBoxes.join('\n').toStdString();
    ASSERT_EQ(m_astrUsers.size(), 2);
    EXPECT_EQ(m_astrUsers[0], AdminVerbUserName());
    EXPECT_FALSE(m_astrUsers[0].isEmpty());
}

TEST_F(AdminVerbsTest, EachFailingStepIsShownUnderItsLabelAndEndsTheVerb)
{
    struct {
        QString strLine;
        QString strFailing;
        QString strBox;
        QStringList astrCalls;
    } const aCases[] = {
        {"/adminexec service Svc start", "OpenManager", "Error|Service Manager\nAccess is denied.", {"OpenManager"}},
        {"/adminexec service Svc start", "Open", "Error|Service Open\nno such service", {"OpenManager", "Open|Svc"}},
        {"/adminexec service Svc start", "Start", "Error|Service Start\nfailed", {"OpenManager", "Open|Svc", "Start|Svc"}},
        {"/adminexec service Svc stop", "Stop", "Error|Service Stop\nnot started", {"OpenManager", "Open|Svc", "Stop|Svc"}},
        {"/adminexec service Svc install D /p N", "Create", "Error|Service Create\nexists",
         {"OpenManager", "Create|Svc|N|/p"}},
        {"/adminexec service Svc install D /p N", "FailureActions", "Error|Service Install\nrefused",
         {"OpenManager", "Create|Svc|N|/p", "Describe|Svc|D", "FailureActions|Svc|60|1000|5000|5000"}},
        // Removing a service that is not running shows the stop failure and still deletes it.
        {"/adminexec service Svc remove", "Stop", "Error|Service Stop\nThe service has not been started.",
         {"OpenManager", "Open|Svc", "Stop|Svc", "Delete|Svc"}},
        {"/adminexec service Svc remove", "Delete", "Error|Service Delete\nbusy",
         {"OpenManager", "Open|Svc", "Stop|Svc", "Delete|Svc"}},
    };
    for (const auto& c : aCases) {
        m_services.m_astrCalls.clear();
        m_services.m_mapFailures.clear();
        m_astrBoxes.clear();
        m_services.m_mapFailures.insert(c.strFailing, c.strBox.section('\n', 1));
        Run(c.strLine);
        SCOPED_TRACE(c.strLine.toStdString() + " failing " + c.strFailing.toStdString());
        EXPECT_EQ(m_astrBoxes, QStringList{c.strBox});
        EXPECT_EQ(m_services.m_astrCalls, c.astrCalls);
    }
}

TEST_F(AdminVerbsTest, ConfigVerbOpensTheEditorOnlyForRemoteSvr)
{
    Run("/adminexec config RemoteSvr");
    Run("/adminexec config remotesvr");
    Run("/adminexec config \"REMOTESVR\"");
    EXPECT_EQ(m_nEditorOpened, 3);
    Run("/adminexec config SerialPortSvr");
    Run("/adminexec config");
    Run("/adminexec Config RemoteSvr");
    EXPECT_EQ(m_nEditorOpened, 3);
}

TEST_F(AdminVerbsTest, FileCreateMakesTheFolderAndEmptiesAnExistingFile)
{
    const QString strNew = m_strSuite + "/ZLVLLC/new folder/ZLVRemoteSvr.cfg";
    Run("/adminexec file \"" + strNew + "\" create");
    EXPECT_TRUE(QFileInfo(strNew).isFile());
    EXPECT_EQ(QFileInfo(strNew).size(), 0);

    const QString strOld = m_strSuite + "/existing.cfg";
    QFile file(strOld);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("old contents");
    file.close();
    Run("/adminexec file \"" + strOld + "\" create");
    EXPECT_EQ(QFileInfo(strOld).size(), 0);
    EXPECT_TRUE(m_astrBoxes.isEmpty()) << m_astrBoxes.join('\n').toStdString();

    // "Create" with a capital letter is no action.
    const QString strOther = m_strSuite + "/other.cfg";
    Run("/adminexec file \"" + strOther + "\" Create");
    EXPECT_FALSE(QFileInfo::exists(strOther));
}

TEST_F(AdminVerbsTest, FileVerbsRefusePathsOutsideTheSuiteFolders)
{
    // Files a caller could hand an elevated run: outside, a "../" escape, a link inside
    // the folder that leads out, and a link placed at the file's own name.
    const QString strOutside = m_dir.path() + "/outside";
    QDir().mkpath(strOutside);
    const QString strVictim = strOutside + "/precious.txt";
    QFile victim(strVictim);
    ASSERT_TRUE(victim.open(QIODevice::WriteOnly));
    victim.write("keep me");
    victim.close();
    ASSERT_TRUE(QFile::link(strOutside, m_strSuite + "/escape"));
    ASSERT_TRUE(QFile::link(strVictim, m_strSuite + "/victim.cfg"));
    ASSERT_TRUE(QFile::link(strOutside + "/made-by-link.txt", m_strSuite + "/dangling.cfg"));

    const QString astrPaths[] = {
        strVictim,
        m_strSuite + "/../outside/precious.txt",
        m_strSuite + "/sub/../../outside/precious.txt",
        m_strSuite + "/escape/precious.txt",
        m_strSuite + "/victim.cfg",
        m_strSuite,
        strOutside + "/new.txt",
    };
    for (const QString& strPath : astrPaths) {
        for (const QString strAction : {"create", "edit"}) {
            m_astrBoxes.clear();
            Run("/adminexec file \"" + strPath + "\" " + strAction);
            SCOPED_TRACE(strPath.toStdString() + " " + strAction.toStdString());
            EXPECT_EQ(m_astrBoxes, QStringList{"Error|CreateFile(" + strPath + ")\nAccess is denied. "});
        }
    }
    // A dangling link inside the folder is inside by name, but is never followed.
    m_astrBoxes.clear();
    Run("/adminexec file \"" + m_strSuite + "/dangling.cfg\" create");
    EXPECT_FALSE(QFileInfo::exists(strOutside + "/made-by-link.txt"));
    EXPECT_EQ(m_astrBoxes.size(), 1);

    QFile check(strVictim);
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), "keep me");
    EXPECT_FALSE(QFileInfo::exists(strOutside + "/new.txt"));
}

TEST_F(AdminVerbsTest, FileEditStartsTheUsersEditorWithThePath)
{
    // The editor is a stand-in program that records its arguments.
    const QString strRecord = m_dir.path() + "/editor.args";
    const QString strEditor = m_dir.path() + "/editor";
    QFile script(strEditor);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QString("#!/usr/bin/python3\nimport sys\nopen('%1', 'w').write('\\n'.join(sys.argv[1:]))\n")
                     .arg(strRecord)
                     .toUtf8());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray abyOldVisual = qgetenv("VISUAL");
    qunsetenv("VISUAL");
    qputenv("EDITOR", (strEditor + " --wait").toLocal8Bit());

    const QString strFile = m_strSuite + "/ZLV config file.cfg";
    Run("/adminexec file \"" + strFile + "\" edit");
    QElapsedTimer timer;
    timer.start();
    while (!QFileInfo::exists(strRecord) && timer.elapsed() < 10000)
        QThread::msleep(20);
    QFile record(strRecord);
    ASSERT_TRUE(record.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(record.readAll()), "--wait\n" + strFile);
    EXPECT_TRUE(m_astrBoxes.isEmpty());
    qunsetenv("EDITOR");
    if (!abyOldVisual.isEmpty())
        qputenv("VISUAL", abyOldVisual);
}

TEST_F(AdminVerbsTest, InstallStoresTheUserInTheMachineKey)
{
    ASSERT_TRUE(StoreInstallUser("operator1"));
    platform::CRegistryKey key;
    ASSERT_EQ(key.Open(platform::RegistryRoot::LocalMachine, "SOFTWARE\\Amateur Radio\\ZLVLLC"), 0u);
    QString strUser;
    EXPECT_EQ(key.QueryString("User", strUser), 0u);
    EXPECT_EQ(strUser, "operator1");
}

TEST(SuiteFoldersTest, DefaultFoldersAreTheSuitesDataFolders)
{
    const QStringList astrFolders = SuiteFolders();
    ASSERT_EQ(astrFolders.size(), 2);
    EXPECT_TRUE(IsPathInsideFolders(astrFolders[0] + "Zelvane/ZLV Bands 01.txt", astrFolders));
    EXPECT_TRUE(IsPathInsideFolders(astrFolders[1] + "/ZLVRemoteSvr.cfg", astrFolders));
    EXPECT_FALSE(IsPathInsideFolders("/etc/passwd", astrFolders));
    EXPECT_FALSE(IsPathInsideFolders(astrFolders[0] + "../x", astrFolders));
    EXPECT_FALSE(IsPathInsideFolders("", astrFolders));
}

}  // namespace

namespace {

// The whole administrative run as the program's start hands it over: the command line
// goes to the systemd backend (a recording stand-in "systemctl") and a refused step
// reaches the user's message.
TEST(AdminExecTest, CommandLineReachesTheSystemdBackend)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString strUnits = dir.filePath("units");
    QDir().mkpath(strUnits);
    const QString strCalls = dir.filePath("calls");
    const QString strScript = dir.filePath("systemctl");
    QFile script(strScript);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QString("#!/usr/bin/python3\nimport sys\nopen('%1', 'a').write('|'.join(sys.argv[1:]) + '\\n')\n")
                     .arg(strCalls)
                     .toUtf8());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray abyCtl = qgetenv("ZLV_SYSTEMCTL"), abyDir = qgetenv("ZLV_SYSTEMD_UNIT_DIR");
    qputenv("ZLV_SYSTEMCTL", strScript.toLocal8Bit());
    qputenv("ZLV_SYSTEMD_UNIT_DIR", strUnits.toLocal8Bit());

    QStringList astrBoxes;
    SAdminVerbHost host;
    host.fnMessageBox = [&](const QString& c, const QString& t) { astrBoxes << c + "|" + t; };
    RunAdminExec({"zelvane", "/adminexec", "service", "ZLV SerialPortSvr", "install", "Serial port server",
                  "/opt/zelvane/bin/ZLVSerialPortSvr", "ZLV Serial Port Server"},
                 host);
    RunAdminExec({"zelvane", "/adminexec", "service", "ZLV SerialPortSvr", "start"}, host);
    RunAdminExec({"zelvane", "/adminexec", "service", "Other", "start"}, host);
    qputenv("ZLV_SYSTEMCTL", abyCtl);
    qputenv("ZLV_SYSTEMD_UNIT_DIR", abyDir);

    EXPECT_TRUE(QFileInfo::exists(strUnits + "/ZLV-SerialPortSvr.service"));
    QFile calls(strCalls);
    ASSERT_TRUE(calls.open(QIODevice::ReadOnly));
    const QStringList astrCalls = QString::fromUtf8(calls.readAll()).split('\n', Qt::SkipEmptyParts);
    EXPECT_TRUE(astrCalls.contains("enable|ZLV-SerialPortSvr.service"));
    EXPECT_EQ(astrCalls.last(), "start|--no-block|ZLV-SerialPortSvr.service");
    EXPECT_EQ(astrBoxes,
              QStringList{"Error|Service Open\nThe specified service does not exist as an installed service."});
}

}  // namespace
