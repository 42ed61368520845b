// What both port servers share: the monthly log file, the stored passwords and the
// service units.
#include "servers/frame/ServerLog.h"
#include "servers/frame/ServerPassword.h"
#include "servers/frame/ServiceControl.h"
#include "testsupport/TestEnvironment.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

QString Utf16File(const QString& strPath)
{
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray aby = file.readAll();
    if (!aby.startsWith("\xFF\xFE"))
        return "no byte-order mark";
    QString str;
    for (qsizetype i = 2; i + 1 < aby.size(); i += 2)
        str.append(QChar(static_cast<char16_t>(static_cast<uint8_t>(aby[i]) | (static_cast<uint8_t>(aby[i + 1]) << 8))));
    return str;
}

void PrivateDataFolder()
{
    qputenv("ZLV_COMMON_DATA_DIR", (zlvtest::TestRoot() + "/common").toLocal8Bit());
}

}  // namespace

TEST(ServerLog, MonthlyFileLinesAndTheirLimit)
{
    PrivateDataFolder();
    servers::CServerLog log("ZLV-RemoteSvr2");
    EXPECT_EQ(log.FileNameFor(QDate(2024, 3, 5)), "ZLV-RemoteSvr2-2403-March-2024.txt");
    EXPECT_EQ(log.FileNameFor(QDate(2009, 12, 31)), "ZLV-RemoteSvr2-0912-December-2009.txt");

    log.Line("before the start line\r\n");  // no file yet
    EXPECT_FALSE(QFile::exists(log.CurrentPath()));
    log.StartFileLogging();
    log.Line("one\r\n");
    log.Line(QString(5000, 'x') + "\r\n");
    log.Line(QString::fromUtf8("Grüße\r\n"));
    const QString strText = Utf16File(log.CurrentPath());
    EXPECT_TRUE(strText.startsWith("ZLVLog: \r\n=Start Logging=="));
    EXPECT_FALSE(strText.contains("before the start line"));
    EXPECT_TRUE(strText.contains("one\r\n" + QString(3079, 'x') + QString::fromUtf8("Grüße\r\n")));
    EXPECT_EQ(QFileInfo(log.CurrentPath()).dir().dirName(), "ZLVLLC");
}

TEST(ServerLog, AnOversizedFileKeepsItsNewerPart)
{
    PrivateDataFolder();
    servers::CServerLog log("ZLV-Test");
    log.m_nMaxSize = 4000;
    log.m_nCutOffset = 1000;
    log.StartFileLogging();
    for (int i = 0; i < 200; ++i)
        log.Line(QString("line %1\r\n").arg(i, 3, 10, QChar('0')));
    const QString strText = Utf16File(log.CurrentPath());
    EXPECT_FALSE(strText.contains("line 000"));
    EXPECT_TRUE(strText.contains("line 199\r\n"));
    EXPECT_TRUE(strText.contains("Log: Concatenated the file.\r\n"));
    EXPECT_LT(QFileInfo(log.CurrentPath()).size(), 4200);
    // The lines kept are whole and in order after the cut.
    const qsizetype nAt = strText.indexOf("Log: Concatenated the file.\r\n");
    EXPECT_TRUE(strText.mid(nAt - 10, 10).endsWith("\r\n"));
}

TEST(ServerPassword, HashedAndClearEntries)
{
    const QString strHash = servers::HashServerPassword("Secret Pa55");
    ASSERT_TRUE(servers::IsHashedServerPassword(strHash));
    EXPECT_FALSE(strHash.contains(','));  // the user entry still splits at its commas
    EXPECT_FALSE(strHash.contains("Secret", Qt::CaseInsensitive));
    EXPECT_NE(strHash, servers::HashServerPassword("Secret Pa55"));  // salted
    struct Case {
        QString strStored;
        QString strSent;
        bool bMatch;
    };
    const Case aCases[] = {
        {strHash, "Secret Pa55", true},  {strHash, "SECRET pa55", true}, {strHash, "Secret Pa5", false},
        {strHash, "", false},            {"plain", "PLAIN", true},       {"plain", "plainer", false},
        {"", "", true},                  {"", "x", false},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(servers::CheckServerPassword(c.strStored, c.strSent), c.bMatch)
            << qPrintable(c.strStored.left(10)) << " / " << qPrintable(c.strSent);
}

TEST(ServiceControl, UnitText)
{
    servers::SServiceDefinition service;
    service.strName = "ZLV RemoteSvr";
    service.strDisplayName = "ZLV Remote Server";
    service.strProgram = "/opt/zelvane/bin/ZLVRemoteSvr";
    EXPECT_EQ(servers::UnitName(service.strName), "ZLV-RemoteSvr.service");
    EXPECT_EQ(servers::UnitText(service),
              "[Unit]\nDescription=ZLV Remote Server\nAfter=network-online.target\nWants=network-online.target\n\n"
              "[Service]\nType=simple\nExecStart=\"/opt/zelvane/bin/ZLVRemoteSvr\"\nRestart=no\n\n"
              "[Install]\nWantedBy=multi-user.target\n");
    service.strAccount = "hamop";
    EXPECT_TRUE(servers::UnitText(service).contains("\nUser=hamop\n"));
}
