// User CAT command definitions: the definition file as written and read back, the
// editor's text rules, and what a definition puts on a real socket (nothing at all when
// it still holds an unfilled part).
#include "rig/controls/CustomCommands.h"
#include "rig/controls/FileFunctions.h"

#include "rig/controls/tests/RigDataFolderTest.h"
#include "testsupport/FileBytes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

namespace {

class CustomCommands : public CRigDataFolderTest {};

TEST_F(CustomCommands, SavedListReadsBackAfterRestartInOrder)
{
    CCustomList list;
    list.AddCopy({QStringLiteral("Narrow"), QStringLiteral("1A-05-00-31-00,@ 250,06-03"), QStringLiteral("CW filter")});
    list.AddCopy({QStringLiteral("AGC off"), QStringLiteral("GT000"), QString()});
    list.AddCopy({QStringLiteral("Narrow"), QStringLiteral("06-00"), QStringLiteral("second of the name")});
    QString strError;
    ASSERT_TRUE(list.SaveCustomFile(CustomDefinitionsPath(QStringLiteral("IC-7300")), &strError)) << strError.toStdString();

    const QByteArray abyFile = zlvtest::ReadFileBytes(m_dir.filePath(QStringLiteral("ZLV Custom Defs - IC-7300.txt")));
    EXPECT_TRUE(abyFile.contains("\r\n#   Contents ..: Custom definitions\r\n"));
    EXPECT_FALSE(abyFile.contains("#@filetype"));
    EXPECT_TRUE(abyFile.contains("100 Narrow\r\n101 1A-05-00-31-00,@ 250,06-03\r\n102 CW filter\r\n-@-\r\n"));
    EXPECT_TRUE(abyFile.contains("100 AGC off\r\n101 GT000\r\n102 \r\n-@-\r\n"));

    CCustomList loaded;  // a fresh list, as after a restart
    LoadCustomDefinitionsForModel(loaded, QStringLiteral("IC-7300"));
    ASSERT_EQ(loaded.size(), 3);
    EXPECT_EQ(loaded.m_aItems, list.m_aItems);
    // Two definitions of one title: the first is the one that runs.
    ASSERT_NE(loaded.FindByName(QStringLiteral("Narrow")), nullptr);
    EXPECT_EQ(loaded.FindByName(QStringLiteral("Narrow"))->m_strCommand, QStringLiteral("1A-05-00-31-00,@ 250,06-03"));
    EXPECT_EQ(loaded.FindByName(QStringLiteral("narrow")), nullptr);
}

TEST_F(CustomCommands, ReadingRules)
{
    const QString strPath = m_dir.filePath(QStringLiteral("defs.txt"));
    zlvtest::WriteFileBytes(strPath,
             "# header line\n"
             "100 One\n101 FA;\n103 ignored code\n# 100 not a title\n102 first\n-@-\n"
             "101 AG0100\r\n100 Two\r\n-@-\r\n"
             "100 Lost\n101 MD1\n");  // no closing separator: dropped
    CCustomList list;
    list.AddCopy({QStringLiteral("old"), QString(), QString()});
    list.LoadCustomFile(strPath);
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list.at(0), (CCustom{QStringLiteral("One"), QStringLiteral("FA;"), QStringLiteral("first")}));
    EXPECT_EQ(list.at(1), (CCustom{QStringLiteral("Two"), QStringLiteral("AG0100"), QString()}));

    list.LoadCustomFile(m_dir.filePath(QStringLiteral("missing.txt")));
    EXPECT_EQ(list.size(), 0);
}

TEST_F(CustomCommands, FailedSaveKeepsThePreviousFile)
{
    CCustomList list;
    list.AddCopy({QStringLiteral("A"), QStringLiteral("FA;"), QString()});
    const QString strPath = CustomDefinitionsPath(QStringLiteral("TS-590"));
    ASSERT_TRUE(list.SaveCustomFile(strPath));
    const QByteArray abyBefore = zlvtest::ReadFileBytes(strPath);
    QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    list.AddCopy({QStringLiteral("B"), QStringLiteral("FB;"), QString()});
    QString strError;
    const bool bSaved = list.SaveCustomFile(strPath, &strError);
    QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (bSaved)
        GTEST_SKIP() << "the folder stays writable for this user (root)";
    EXPECT_EQ(strError, QStringLiteral("Error creating %1").arg(strPath));
    EXPECT_EQ(zlvtest::ReadFileBytes(strPath), abyBefore);
}

TEST_F(CustomCommands, UnwritableTargetIsReported)
{
    CCustomList list;
    list.AddCopy({QStringLiteral("A"), QStringLiteral("FA;"), QString()});
    // A folder stands where the file should be: it cannot be replaced.
    const QString strPath = m_dir.filePath(QStringLiteral("ZLV Custom Defs - X.txt"));
    ASSERT_TRUE(QDir().mkpath(strPath));
    QString strError;
    EXPECT_FALSE(list.SaveCustomFile(strPath, &strError));
    EXPECT_EQ(strError, QStringLiteral("Error creating %1").arg(strPath));
    EXPECT_TRUE(QFileInfo(strPath).isDir());
}

TEST(CustomCommandText, EditorLinesAndCommas)
{
    EXPECT_EQ(CustomCommandToEditText(QStringLiteral("06-00,14-01-00,@ 250")), QStringLiteral("06-00\r\n14-01-00\r\n@ 250"));
    QString strCommand;
    QString strError;
    ASSERT_TRUE(CustomEditTextToCommand(QStringLiteral("06-00\r\n14-01-00\n@ 250"), strCommand, strError));
    EXPECT_EQ(strCommand, QStringLiteral("06-00,14-01-00,@ 250"));
    strCommand = QStringLiteral("unchanged");
    EXPECT_FALSE(CustomEditTextToCommand(QStringLiteral("FA,FB"), strCommand, strError));
    EXPECT_EQ(strError, QStringLiteral("Commas can not be used anywhere in the macro definition"));
    EXPECT_EQ(strCommand, QStringLiteral("unchanged"));
    EXPECT_FALSE(CustomDefinitionComplete(QString(), QStringLiteral("FA;")));
    EXPECT_FALSE(CustomDefinitionComplete(QStringLiteral("T"), QString()));
    EXPECT_TRUE(CustomDefinitionComplete(QStringLiteral("T"), QStringLiteral("FA;")));
}

struct StepCase {
    int nFamily;
    const char* pszCommand;
    QByteArray abyExpected;  // all command bytes in order; pauses as "|<ms>|"
};

TEST(CustomCommandSteps, EncodesEachFamily)
{
    const StepCase cases[] = {
        {CustomFamily::Icom, "06-00, 14-01-00,# comment,1A-5-0-31-0", QByteArray("\x06\x00\x14\x01\x00\x1A\x05\x00\x31\x00", 10)},
        {CustomFamily::Icom, "06-03,@ 250,06-00", QByteArray("\x06\x03|250|\x06\x00", 9)},
        {CustomFamily::Kenwood, "MD1,AG0100;,FT1", QByteArray("MD1;AG0100;FT1;")},
        {CustomFamily::Elecraft, " MD1 ", QByteArray("MD1;")},
        {CustomFamily::Yaesu, "00-00-00-01-0C", QByteArray("\x00\x00\x00\x01\x0C", 5)},
        {CustomFamily::TenTec, "*M2,*Ox01", QByteArray("*M2\r*O\x01\r")},
    };
    for (const StepCase& c : cases) {
        std::vector<CustomStep> aSteps;
        QString strError;
        ASSERT_TRUE(BuildCustomSteps(c.nFamily, QString::fromLatin1(c.pszCommand), aSteps, strError))
            << c.pszCommand << ": " << strError.toStdString();
        QByteArray aby;
        for (const CustomStep& s : aSteps)
            aby += s.m_nPauseMs >= 0 ? "|" + QByteArray::number(s.m_nPauseMs) + "|" : s.m_abyData;
        EXPECT_EQ(aby.toHex(' '), c.abyExpected.toHex(' ')) << c.pszCommand;
    }
}

TEST(CustomCommandSteps, UnfilledOrInvalidPartsRefuseTheWholeDefinition)
{
    const std::pair<int, const char*> cases[] = {
        {CustomFamily::Icom, "06-00,14-01-??"},
        {CustomFamily::Icom, "06-00,1A-05-<n>"},
        {CustomFamily::Icom, "14-01-xx"},
        {CustomFamily::Icom, "141-00"},
        {CustomFamily::Yaesu, "00-00-00-07"},          // four bytes of five
        {CustomFamily::Kenwood, "FA;,AG0{volume}"},
        {CustomFamily::Kenwood, "MD1,PC***"},
        {CustomFamily::TenTec, "*Ox0"},
        {CustomFamily::Kenwood, "MD1,@ soon"},
        {0, "MD1"},
        {6, "MD1"},
    };
    for (const auto& [nFamily, pszCommand] : cases) {
        std::vector<CustomStep> aSteps{CustomStep{}};
        QString strError;
        EXPECT_FALSE(BuildCustomSteps(nFamily, QString::fromLatin1(pszCommand), aSteps, strError)) << pszCommand;
        EXPECT_TRUE(aSteps.empty()) << pszCommand;
        EXPECT_FALSE(strError.isEmpty()) << pszCommand;
    }
}

// The bytes that reach the far end of a real loopback connection.
QByteArray SendAndReceive(const CCustom& def, int nFamily, bool& bSent, QString& strError, QList<int>& anPauses)
{
    QTcpServer server;
    EXPECT_TRUE(server.listen(QHostAddress::LocalHost));
    QTcpSocket port;
    port.connectToHost(QHostAddress::LocalHost, server.serverPort());
    EXPECT_TRUE(port.waitForConnected(3000));
    EXPECT_TRUE(server.waitForNewConnection(3000));
    QTcpSocket* pFar = server.nextPendingConnection();
    bSent = SendCustomDefinition(def, nFamily, port, strError, [&](int ms) { anPauses << ms; });
    port.flush();
    port.waitForBytesWritten(1000);
    port.disconnectFromHost();
    QByteArray aby;
    while (pFar->waitForReadyRead(300))
        aby += pFar->readAll();
    aby += pFar->readAll();
    return aby;
}

TEST(CustomCommandSend, CompleteDefinitionReachesThePortInOrder)
{
    bool bSent = false;
    QString strError;
    QList<int> anPauses;
    const QByteArray aby = SendAndReceive({QStringLiteral("x"), QStringLiteral("MD3,@ 40,FA00014074000"), QString()},
                                          CustomFamily::Kenwood, bSent, strError, anPauses);
    EXPECT_TRUE(bSent) << strError.toStdString();
    EXPECT_EQ(aby, QByteArray("MD3;FA00014074000;"));
    EXPECT_EQ(anPauses, QList<int>{40});
}

TEST(CustomCommandSend, DefinitionWithAnUnfilledPartSendsNothing)
{
    bool bSent = true;
    QString strError;
    QList<int> anPauses;
    // The first two parts are fine; the placeholder in the third must stop all of them.
    const QByteArray aby = SendAndReceive({QStringLiteral("x"), QStringLiteral("06-03,@ 40,14-01-<level>"), QString()},
                                          CustomFamily::Icom, bSent, strError, anPauses);
    EXPECT_FALSE(bSent);
    EXPECT_TRUE(aby.isEmpty()) << aby.toHex().constData();
    EXPECT_TRUE(anPauses.isEmpty());
    EXPECT_TRUE(strError.contains(QStringLiteral("14-01-<level>")));
}

}  // namespace
