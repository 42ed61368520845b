// The hub's side of the remote link and the servers: ".rem" files, the remote server's
// settings as the editor writes them (read by the real server at the next login), the
// link status figures, the services, and the settings archive.
#include "rig/shell/RemoteConnectionFile.h"
#include "rig/shell/RemoteLinkStatus.h"
#include "rig/shell/RemoteServerSettings.h"
#include "rig/shell/ServerServiceControl.h"
#include "rig/shell/SettingsArchive.h"
#include "servers/remote/RemoteListener.h"
#include "servers/remote/RemoteServerContext.h"
#include "servers/remote/tests/RemoteTestSupport.h"
#include "servers/remote/tests/ServiceFake.h"

#include "station/core/MyDateTime.h"

#include <QDirIterator>
#include <QTimeZone>
#include <QTemporaryDir>

using namespace remotetest;

TEST(RemoteConnectionFile, SavedAndLoadedBackWithTheProtectedPassword)
{
    QTemporaryDir dir;
    const QString strPath = dir.filePath("Remote Connection.rem");
    const SRemoteConnection saved{"shack.example.net", "7815", "K1ABC", "pass with blanks ", "COM3"};
    QString strError;
    ASSERT_TRUE(SaveRemoteConnection(strPath, saved, strError)) << qPrintable(strError);
    QFile file(strPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray abyText = file.readAll();
    EXPECT_FALSE(abyText.contains("pass with blanks"));
    EXPECT_TRUE(abyText.contains("#   Contents ..: Remote connection\r\n"));
    EXPECT_TRUE(abyText.contains("\r\n100 shack.example.net\r\n101 7815\r\n102 K1ABC\r\n103 "));
    EXPECT_TRUE(abyText.endsWith("#\r\n" + QByteArray(60, '#')));

    SRemoteConnection loaded;
    ASSERT_TRUE(LoadRemoteConnection(strPath, loaded, strError));
    EXPECT_EQ(loaded, saved);

    // An older file: a password in clear, other lines mixed in, lone CR line ends.
    file.close();
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("# old\r105 ignored\r100 10.0.0.7\r\n103 plainpw\r104 COM9\r999 x\r102 me");
    file.close();
    SRemoteConnection old;
    ASSERT_TRUE(LoadRemoteConnection(strPath, old, strError));
    EXPECT_EQ(old, (SRemoteConnection{"10.0.0.7", "7805", "me", "plainpw", "COM9"}));
    EXPECT_FALSE(LoadRemoteConnection(dir.filePath("missing.rem"), old, strError));
    EXPECT_FALSE(strError.isEmpty());
}

TEST(RemoteServerSettings, UserEntries)
{
    struct Case {
        const char* pszEntry;
        bool bListed;
        const char* pszName;
        const char* pszPassword;
        bool bTx;
        bool bMacros;
    };
    const Case aCases[] = {
        {"op,pw", true, "op", "pw", true, true},
        {"op ,pw  ,NO_TX", true, "op", "pw", false, true},
        {"op,pw,no_tx NO_MACROS", true, "op", "pw", true, false},
        {"nocomma", false, "", "", true, true},
        {",pw", false, "", "", true, true},
    };
    for (const Case& c : aCases) {
        CRemoteServerSettings::User user;
        EXPECT_EQ(CRemoteServerSettings::ParseUserEntry(c.pszEntry, user), c.bListed) << c.pszEntry;
        if (!c.bListed)
            continue;
        EXPECT_EQ(user.strName, c.pszName) << c.pszEntry;
        EXPECT_EQ(user.strPassword, c.pszPassword) << c.pszEntry;
        EXPECT_EQ(user.bTx, c.bTx) << c.pszEntry;
        EXPECT_EQ(user.bMacros, c.bMacros) << c.pszEntry;
    }
    EXPECT_EQ(CRemoteServerSettings::FormatUserEntry({"op", "h", false, false}), "op,h,NO_TX NO_MACROS ");
    EXPECT_EQ(CRemoteServerSettings::FormatUserEntry({"op", "h", true, true}), "op,h");
    EXPECT_EQ(CRemoteServerSettings::SharedFromTicks({"COM1", "COM2"}, {true, true}), QStringList());
    EXPECT_EQ(CRemoteServerSettings::SharedFromTicks({"COM1", "COM2"}, {false, true}), QStringList{"COM2"});
    EXPECT_EQ(CRemoteServerSettings::SharedFromTicks({}, {}), QStringList());
}

TEST(RemoteServerSettings, TheServerReadsWhatTheEditorWroteAtTheNextLogin)
{
    UsePrivateDataFolder();
    CPty pty;
    WriteConfigFile({"com5 = " + pty.Path()});
    CRemoteServerSettings settings;
    settings.Load();
    EXPECT_EQ(settings.m_nTcpPort, 7805u);
    EXPECT_EQ(settings.m_strWelcome, "Welcome to ZLV!");
    settings.m_nTcpPort = 0;  // any free port for the test
    settings.m_lstSharedPorts = {"COM5", "COM2"};
    settings.m_strWelcome = "First\nSecond";
    settings.AddOrUpdateUser("Op", "Typed Pass", true, true);
    QString strError;
    ASSERT_TRUE(settings.Save(strError)) << qPrintable(strError);

    servers::CRemoteServerContext context;
    servers::CRemoteListener listener(context);
    ASSERT_TRUE(listener.Start("127.0.0.1"));
    CRawClient client(listener.BoundPort());
    QByteArray abyReply;
    ASSERT_TRUE(client.Login("op", "typed pass", &abyReply));
    EXPECT_EQ(remote::GetText(abyReply, remote::login::kText, remote::kLoginTextField), "First\nSecond");
    const QByteArray aby = client.Exchange(QByteArray(remote::kPortListRecordLength, '\0'), remote::kListPorts);
    EXPECT_EQ(remote::GetText(aby, remote::portlist::kPorts, remote::kPortListField), "COM5,COM2");

    // A changed password and a withdrawn right take effect at the next login, no restart.
    settings.Load();
    ASSERT_EQ(settings.m_lstUsers.size(), 1);
    EXPECT_TRUE(settings.m_lstUsers[0].strPassword.startsWith("$argon2"));
    settings.AddOrUpdateUser("Op", "New Pass", false, true);
    ASSERT_TRUE(settings.Save(strError));
    CRawClient second(listener.BoundPort());
    EXPECT_FALSE(second.Login("op", "typed pass"));
    ASSERT_TRUE(second.Login("op", "new pass", &abyReply));
    EXPECT_EQ(remote::GetText(abyReply, remote::login::kServerInfo, remote::kServerInfoField), "NO_TX");

    // What the key holds: no password in clear.
    platform::CRegistryKey key;
    ASSERT_EQ(key.Open(platform::RegistryRoot::LocalMachine, servers::kRemoteServerKey), 0u);
    QByteArray abyUsers;
    key.QueryValue("Users", nullptr, &abyUsers);
    EXPECT_FALSE(QString::fromUtf16(reinterpret_cast<const char16_t*>(abyUsers.constData()), abyUsers.size() / 2)
                     .contains("New Pass", Qt::CaseInsensitive));
}

TEST(RemoteServerSettings, ImportOfTheOlderFile)
{
    QTemporaryDir dir;
    const QString strPath = dir.filePath("ZLVRemoteSvr.cfg");
    QFile file(strPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("# comment\r\nCOM = COM1, ,COM4\r\n\tPORT = 70000\r\nUSER1 = a,pw,NO_TX\r\n#USER2 = b,x\r\n"
               "USER3 = nocomma\r\nWELCOME = Hi\\nthere\r\nstray line\r\n");
    file.close();
    CRemoteServerSettings settings;
    settings.m_nTcpPort = 7999;
    settings.m_lstUsers.append({"old", "x", true, true});
    QString strError;
    ASSERT_TRUE(settings.ImportLegacy(strPath, strError));
    EXPECT_EQ(settings.m_lstSharedPorts, (QStringList{"COM1", "COM4"}));
    EXPECT_EQ(settings.m_nTcpPort, 7999u);  // 70000 is no port
    ASSERT_EQ(settings.m_lstUsers.size(), 1);
    EXPECT_EQ(settings.m_lstUsers[0], (CRemoteServerSettings::User{"a", "pw", false, true}));
    EXPECT_EQ(settings.m_strWelcome, "Hi\nthere");
    EXPECT_FALSE(settings.ImportLegacy(dir.filePath("none.cfg"), strError));
}

// An 8-bit file whose first letter is the byte FE or FF is read as 8-bit text, as the
// remote server reads it: only the whole byte-order mark makes it UTF-16.
TEST(RemoteServerSettings, ImportReadsAnEightBitFileStartingWithALetterAboveFD)
{
    QTemporaryDir dir;
    const QString strPath = dir.filePath("ZLVRemoteSvr.cfg");
    QFile file(strPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\xFE note\r\nCOM = COM3\r\nPORT = 7810\r\n");
    file.close();
    CRemoteServerSettings settings;
    QString strError;
    ASSERT_TRUE(settings.ImportLegacy(strPath, strError));
    EXPECT_EQ(settings.m_lstSharedPorts, (QStringList{"COM3"}));
    EXPECT_EQ(settings.m_nTcpPort, 7810u);
}

TEST(RemoteLinkStatus, RatesBarsAndRoundTrip)
{
    struct Case {
        RemoteStatusRecord record;
        const char* pszSend;
        const char* pszReceive;
        int nSendBar;
        int nRateRange;
        const char* pszRoundTrip;
        int nRoundTripRange;
    };
    const Case aCases[] = {
        // Half a second counts as one.
        {{2048, 1024, 10, 0, 800, 500}, "1.00 KB/s", "2.00 KB/s", 40, 100, "80 ms", 500},
        {{60000, 30000, 5, 0, 0, 1000}, "29.30 KB/s", "58.59 KB/s", 1200, 1000, "", 1},
        {{100, 100, 1, 0, 30, 4000}, "0.02 KB/s", "0.02 KB/s", 1, 5, "30 ms", 500},
    };
    for (const Case& c : aCases) {
        CRemoteLinkStatus status;
        EXPECT_TRUE(status.Apply(c.record));
        EXPECT_EQ(status.m_strSend, c.pszSend);
        EXPECT_EQ(status.m_strReceive, c.pszReceive);
        EXPECT_EQ(status.m_nSendBar, c.nSendBar);
        EXPECT_EQ(status.m_nRateRange, c.nRateRange);
        EXPECT_EQ(status.m_strRoundTrip, c.pszRoundTrip);
        EXPECT_EQ(status.m_nRoundTripRange, c.nRoundTripRange);
    }
    CRemoteLinkStatus idle;
    EXPECT_FALSE(idle.Apply({10, 10, 0, 0, 5, 1000}));
    EXPECT_EQ(idle.m_strSend, "Initialising...");
    for (const auto& [nValue, nBound] : std::initializer_list<std::pair<int, int>>{
             {0, 1}, {1, 5}, {4, 5}, {5, 10}, {99, 100}, {100, 500}, {999, 1000}, {1000, 1000}, {5000, 1000}})
        EXPECT_EQ(CRemoteLinkStatus::BarUpperBound(nValue), nBound) << nValue;

    // The same time zone: this computer's own time.
    const QDateTime now = QDateTime::currentDateTime();
    const int nBias = -QTimeZone::systemTimeZone().standardTimeOffset(now) / 60;
    EXPECT_EQ(CRemoteLinkStatus::RemoteTimeText(nBias, now), FormatDateLocal(now) + " " + FormatTimeLocal(now));
    EXPECT_EQ(CRemoteLinkStatus::RemoteTimeText(nBias - 60, now),
              FormatDateLocal(now.addSecs(3600)) + " " + FormatTimeLocal(now.addSecs(3600)));
}

TEST(ServerServiceControl, TemplatesAndTheServiceStates)
{
    UsePrivateDataFolder();
    const QString strFolder = DataFolder();
    QDir(strFolder).removeRecursively();
    // A file where the folder belongs is replaced by the folder.
    QFile stray(strFolder);
    ASSERT_TRUE(stray.open(QIODevice::WriteOnly));
    stray.close();
    QString strError;
    ASSERT_TRUE(CServerServiceControl::PrepareFolder(strError)) << qPrintable(strError);
    // The templates define no user, and the servers read them.
    servers::ConfigMap map;
    servers::LoadRemoteConfiguration(map);
    EXPECT_EQ(servers::Lookup(map, "user1"), "");
    ASSERT_TRUE(QFile::exists(strFolder + "/ZLVSerialPortSvr.cfg"));
    // An existing file is never overwritten.
    WriteConfigFile({"WELCOME = mine"});
    ASSERT_TRUE(CServerServiceControl::PrepareFolder(strError));
    QFile file(strFolder + "/ZLVRemoteSvr.cfg");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "WELCOME = mine\r\n");

    CServiceManagerFake fake;
    const SServerDescription& server = CServerServiceControl::Remote();
    CServerServiceControl::SState state = CServerServiceControl::QueryState(server);
    EXPECT_FALSE(state.bInstalled);
    EXPECT_TRUE(state.bInstall);
    EXPECT_FALSE(state.bRemove);
    ASSERT_EQ(CServerServiceControl::Install(server, "/opt/zelvane/bin"), "");
    QFile unit(fake.UnitDir() + "/ZLV-RemoteSvr.service");
    ASSERT_TRUE(unit.open(QIODevice::ReadOnly));
    EXPECT_TRUE(unit.readAll().contains("ExecStart=\"/opt/zelvane/bin/ZLVRemoteSvr\"\n"));
    struct Case {
        const char* pszActive;
        const char* pszText;
        bool bStart, bStop, bRemove;
    };
    const Case aCases[] = {
        {"inactive", "Stopped", true, false, true},
        {"active", "Running", false, true, false},
        {"deactivating", "Disabled Pending Stop", false, false, false},
        {"activating", "Start Pending", false, false, false},
    };
    for (const Case& c : aCases) {
        QFile stateFile(zlvtest::TestRoot() + "/servicefake/state");
        ASSERT_TRUE(stateFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
        stateFile.write(QByteArray(c.pszActive) + "\n");
        stateFile.close();
        state = CServerServiceControl::QueryState(server);
        EXPECT_EQ(state.strText, c.pszText);
        EXPECT_EQ(state.bStart, c.bStart) << c.pszActive;
        EXPECT_EQ(state.bStop, c.bStop) << c.pszActive;
        EXPECT_EQ(state.bRemove, c.bRemove) << c.pszActive;
        EXPECT_FALSE(state.bInstall);
    }
    EXPECT_EQ(CServerServiceControl::Start(server), "");
    EXPECT_EQ(CServerServiceControl::Stop(server), "");
    EXPECT_EQ(CServerServiceControl::Remove(server), "");
    EXPECT_FALSE(QFile::exists(unit.fileName()));
    EXPECT_TRUE(fake.CallLines().contains("start --no-block ZLV-RemoteSvr.service"));
}

TEST(SettingsArchive, ExportsWithOwnCodeAndCopiesTheSettings)
{
    // Settings of the rig program, including names a shell would trip over.
    platform::CRegistryKey key;
    ASSERT_EQ(key.Create(platform::RegistryRoot::CurrentUser, "Software\\Amateur Radio\\ZelvaneRig\\Options"), 0u);
    key.SetString("Quote \"and\" back\\slash", "C:\\Radio \"$(rm -rf x)\"");
    key.SetDWord("Count", 42);
    key.SetBinary("Blob", QByteArray("\x01\x02\xFF", 3));
    platform::CRegistryKey sub;
    ASSERT_EQ(sub.Create(key, "Sub"), 0u);
    sub.SetString("Deep", "value");

    QTemporaryDir dir;
    const QString strSettings = dir.filePath("AppData/ZelvaneRig");
    QDir().mkpath(strSettings + "/Layouts");
    QFile(strSettings + "/Layouts/one.txt").open(QIODevice::WriteOnly);
    QFile other(dir.filePath("AppData/Logbook.sqlite"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("log");
    other.close();
    const QString strTarget = dir.filePath("Archive");
    QStringList lstRows;
    const QDate date(2026, 5, 7);
    EXPECT_EQ(CSettingsArchive::Copy(strSettings, strTarget, date, [&lstRows](const QString& str) { lstRows.append(str); }),
              0);
    ASSERT_EQ(lstRows.size(), 8);
    EXPECT_EQ(lstRows[0], "Exporting registry...");
    EXPECT_EQ(lstRows[1], "File ..: Registry Values ZelvaneRig 2026-05-07.reg");
    EXPECT_EQ(lstRows[4], "");
    EXPECT_EQ(lstRows[5], "Copying files...");
    EXPECT_EQ(lstRows[6], "From ..: " + dir.filePath("AppData") + "/*.*");
    EXPECT_EQ(lstRows[7], "To ....: " + strTarget);

    // The export, in the registry editor's text form.
    QFile reg(dir.filePath("AppData/Registry Values ZelvaneRig 2026-05-07.reg"));
    ASSERT_TRUE(reg.open(QIODevice::ReadOnly));
    const QByteArray aby = reg.readAll();
    ASSERT_TRUE(aby.startsWith("\xFF\xFE"));
    const QString strReg = QString::fromUtf16(reinterpret_cast<const char16_t*>(aby.constData() + 2), (aby.size() - 2) / 2);
    EXPECT_TRUE(strReg.startsWith("Windows Registry Editor Version 5.00\r\n\r\n"));
    EXPECT_TRUE(strReg.contains("[HKEY_CURRENT_USER\\Software\\Amateur Radio\\ZelvaneRig\\Options]\r\n"));
    EXPECT_TRUE(strReg.contains("\"Quote \\\"and\\\" back\\\\slash\"=\"C:\\\\Radio \\\"$(rm -rf x)\\\"\"\r\n"));
    EXPECT_TRUE(strReg.contains("\"Count\"=dword:0000002a\r\n"));
    EXPECT_TRUE(strReg.contains("\"Blob\"=hex:01,02,ff\r\n"));
    EXPECT_TRUE(strReg.contains("[HKEY_CURRENT_USER\\Software\\Amateur Radio\\ZelvaneRig\\Options\\Sub]\r\n\"Deep\"=\"value\""));
    // Keys that do not exist give no file.
    EXPECT_FALSE(QFile::exists(dir.filePath("AppData/Registry Values Ruduri 2026-05-07.reg")));

    // Everything next to the settings folder was copied, the export files included.
    EXPECT_TRUE(QFile::exists(strTarget + "/ZelvaneRig/Layouts/one.txt"));
    EXPECT_TRUE(QFile::exists(strTarget + "/Logbook.sqlite"));
    EXPECT_TRUE(QFile::exists(strTarget + "/Registry Values ZelvaneRig 2026-05-07.reg"));
}
