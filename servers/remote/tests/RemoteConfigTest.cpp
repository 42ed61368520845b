// The remote server's configuration: its file merged with the server key's values.
#include "servers/remote/RemoteConfig.h"
#include "servers/remote/tests/RemoteTestSupport.h"

#include <QStringEncoder>

using namespace remotetest;

namespace {

servers::ConfigMap Loaded()
{
    servers::ConfigMap map;
    servers::LoadRemoteConfiguration(map);
    return map;
}

}  // namespace

TEST(RemoteConfig, FileAndServerKeyMerge)
{
    UsePrivateDataFolder();
    const QStringList lstFile = {"# comment = ignored",  "PORT = 9999",       "USER25 = Late,pw,opts",
                                 "USER3 = fromfile,pw",  "a=b",               "\tWELCOME\t=\tfile welcome",
                                 "com = COM7",           "Key With Blanks = value with = signs  "};
    WriteConfigFile(lstFile);

    // Without server key values: the defaults replace port, users 1 to 20 and welcome.
    platform::CRegistryKey key;
    key.Create(platform::RegistryRoot::LocalMachine, servers::kRemoteServerKey);
    for (const char* pszName : {"TCPPort", "Users", "COMPorts", "Welcome"})
        key.DeleteValue(pszName);
    servers::ConfigMap map = Loaded();
    EXPECT_EQ(servers::Lookup(map, "PORT"), "7805");  // the file's port never takes effect
    EXPECT_EQ(servers::Lookup(map, "USER3"), "");
    EXPECT_EQ(servers::Lookup(map, "user25"), "Late,pw,opts");
    EXPECT_EQ(servers::Lookup(map, "welcome"), "Welcome to ZLV!");
    EXPECT_EQ(servers::Lookup(map, "COM"), "COM7");
    EXPECT_FALSE(map.contains("a=b"));
    EXPECT_FALSE(map.contains("a"));
    EXPECT_EQ(servers::Lookup(map, "key with blanks"), "value with = signs");

    // With them: each replaces what the file gave.
    WriteServerValues(7810, {"one,1", "two,2,restart"}, {"COM4", "COM2"}, "Key welcome");
    map = Loaded();
    EXPECT_EQ(servers::Lookup(map, "port"), "7810");
    EXPECT_EQ(servers::Lookup(map, "user1"), "one,1");
    EXPECT_EQ(servers::Lookup(map, "user2"), "two,2,restart");
    EXPECT_EQ(servers::Lookup(map, "user3"), "");
    EXPECT_EQ(servers::Lookup(map, "user25"), "Late,pw,opts");
    EXPECT_EQ(servers::Lookup(map, "com"), "COM4,COM2");
    EXPECT_EQ(servers::Lookup(map, "welcome"), "Key welcome");

    // A reload adds and replaces but never removes.
    map.insert("extra", "kept");
    servers::LoadRemoteConfiguration(map);
    EXPECT_EQ(servers::Lookup(map, "extra"), "kept");
}

TEST(RemoteConfig, Utf16FileReadsAsTheSameText)
{
    UsePrivateDataFolder();
    const QString strText = "USER30 = Jürgen,pw\r\nWELCOME = x\r\n";
    QStringEncoder toUtf16(QStringEncoder::Utf16LE);
    const QByteArray aForms[] = {QByteArray("\xFF\xFE") + QByteArray(toUtf16(strText)), strText.toLatin1()};
    for (const QByteArray& aby : aForms) {
        QFile file(DataFolder() + "/ZLVRemoteSvr.cfg");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(aby);
        file.close();
        EXPECT_EQ(servers::Lookup(Loaded(), "user30"), QString::fromUtf8("Jürgen,pw"));
    }
}
