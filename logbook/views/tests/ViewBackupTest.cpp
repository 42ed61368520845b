// Backups, table maintenance and files that are no logbook.

#include "logbook/db/LogbookServices.h"
#include "logbook/db/OdbcDatabase.h"
#include "logbook/db/tests/DbTestSupport.h"
#include "logbook/exchange/LogbookRows.h"
#include "logbook/views/LogbookBackup.h"
#include "logbook/views/tests/ViewTestSupport.h"
#include "station/core/XMLMgr.h"
#include "testsupport/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace viewtest;

namespace {

const Qso kQsos[] = {
    {"G4ABC", "20240501", "143000", "CW", "20m", "Bob"},
    {"DL1XYZ", "20230101", "080000", "SSB", "40m", "Jörg"},
    {"JA1AAA", "20220606", "235959", "FT8", "2m", "Taro"},
};

// Every QSO's cell texts, the key column left out, sorted.
QStringList Snapshot(const QString& strConnect)
{
    QStringList astrRows;
    for (const QsoFieldTexts& row : ReadLogbookRows(strConnect)) {
        QStringList astrCells;
        for (size_t i = 1; i < 122; ++i)
            astrCells << ResolveSpecialText(row[i]);
        astrRows << astrCells.join(QLatin1Char('|'));
    }
    astrRows.sort();
    return astrRows;
}

class ViewBackup : public testing::TestWithParam<DatabaseEngine> {};

}  // namespace

TEST_P(ViewBackup, TheBackupWrittenOnCloseRestoresToTheSameQsos)
{
    dbtest::TestDatabase source(GetParam());
    ZLV_REQUIRE_ENGINE(source);
    const QString strFolder = zlvtest::TestRoot() + QStringLiteral("/backups");
    QDir().mkpath(strFolder);
    {
        CLogbookViewCore view;
        LogbookBackupSettings settings;
        settings.strFolder = strFolder + QStringLiteral("//");
        settings.nDoClose = 1;
        view.m_fnBackupSettings = [&] { return settings; };
        QString strError;
        ASSERT_TRUE(view.OpenConnectString(QStringLiteral("My Logbook"), source.ConnectString(), strError));
        for (const Qso& qso : kQsos)
            ASSERT_EQ(AddByRequest(view, qso), 1);
        QString strUpdateError;
        ASSERT_EQ(view.UpdateRecordByKey(view.GetRowKey(0), 0, {QStringLiteral("QSL_RCVD"), QStringLiteral("FREQ")},
                                         {QStringLiteral("Y"), QStringLiteral("14195000")}, strUpdateError),
                  1);
        view.CloseDatabase();
        EXPECT_EQ(view.m_nChanges, 0);
    }
    const QStringList astrFiles = QDir(strFolder).entryList({QStringLiteral("My Logbook backup *.xml")}, QDir::Files);
    ASSERT_EQ(astrFiles.size(), 1) << astrFiles.join(QLatin1Char(',')).toStdString();

    dbtest::TestDatabase target(GetParam());
    ZLV_REQUIRE_ENGINE(target);
    CLogbookViewCore view;
    QString strError;
    ASSERT_TRUE(view.OpenConnectString(QStringLiteral("Restored"), target.ConnectString(), strError));
    EXPECT_EQ(RestoreBackup(strFolder + QLatin1Char('/') + astrFiles.at(0), target.ConnectString(),
                            view.GetDatabaseType(), strError),
              3)
        << strError.toStdString();
    const QStringList astrBefore = Snapshot(source.ConnectString());
    ASSERT_EQ(astrBefore.size(), 3);
    EXPECT_EQ(Snapshot(target.ConnectString()), astrBefore);
}

TEST_P(ViewBackup, AutomaticBackupAfterTheNumberOfChanges)
{
    dbtest::TestDatabase db(GetParam());
    ZLV_REQUIRE_ENGINE(db);
    std::vector<QString> aJobs;
    CLogbookViewCore view;
    LogbookBackupSettings settings;
    settings.nDoChanges = 1;
    settings.nChanges = 2;
    view.m_fnBackupSettings = [&] { return settings; };
    view.m_fnRunBackup = [&](const QString& strJob, bool) { aJobs.push_back(strJob); };
    QString strError;
    ASSERT_TRUE(view.OpenConnectString(QStringLiteral("My Logbook"), db.ConnectString(), strError));
    ASSERT_EQ(AddByRequest(view, kQsos[0]), 1);
    EXPECT_TRUE(aJobs.empty());
    ASSERT_EQ(AddByRequest(view, kQsos[1]), 1);
    ASSERT_EQ(aJobs.size(), 1u);
    EXPECT_EQ(view.m_nChanges, 0);
    CXMLMgr xml;
    xml.Initialize(false);
    ASSERT_TRUE(xml.LoadFromString(aJobs[0]));
    XmlNode pExport = xml.GetChildNode(xml.m_pRoot, QStringLiteral("Export"));
    ASSERT_TRUE(pExport);
    EXPECT_EQ(xml.GetNamedItem(pExport, QStringLiteral("Database")), QStringLiteral("My Logbook"));
    EXPECT_EQ(xml.GetNamedItem(pExport, QStringLiteral("DatabaseType")), QString::number(view.GetDatabaseType()));
}

TEST(BackupJob, FileNamesAndDocument)
{
    const QString strFolder = zlvtest::TestRoot() + QStringLiteral("/bk");
    QDir().mkpath(strFolder);
    LogbookBackupSettings settings;
    settings.strFolder = strFolder + QStringLiteral("//");
    settings.strZipFolder1 = QStringLiteral("/zips/one/");
    settings.strZipFolder2 = QStringLiteral("/zips/two");
    settings.strZipArchive1 = QStringLiteral("/a1.zip");
    settings.nDoCompress1 = 5;
    const QDateTime dt(QDate(2024, 5, 1), QTime(14, 5));
    const BackupFileNames names = MakeBackupFileNames(settings, QStringLiteral("My Logbook"), dt);
    EXPECT_EQ(names.strXml, strFolder + QStringLiteral("/My Logbook backup 2024-05-01 1405.xml"));
    EXPECT_EQ(names.strZip1, QStringLiteral("/zips/one/My Logbook backup 2024-05-01 1405.zip"));
    EXPECT_EQ(names.strZip2, QStringLiteral("/zips/two/My Logbook backup 2024-05-01 1405.zip"));
    // A folder that does not exist: the logbook data folder.
    settings.strFolder = strFolder + QStringLiteral("/missing");
    EXPECT_EQ(QFileInfo(MakeBackupFileNames(settings, QStringLiteral("L"), dt).strXml).absolutePath(),
              QDir::cleanPath(LogbookServices::GetLogbookDataFolder()));

    CXMLMgr xml;
    xml.Initialize(false);
    ASSERT_TRUE(xml.LoadFromString(BuildBackupJob(settings, QStringLiteral("L"), QStringLiteral("DSN=x"), 4, dt)));
    EXPECT_EQ(xml.GetNamedItem(xml.m_pRoot, QStringLiteral("Description")), QStringLiteral("XML export data"));
    XmlNode p = xml.GetChildNode(xml.m_pRoot, QStringLiteral("Export"));
    ASSERT_TRUE(p);
    QStringList astrNames, astrValues;
    xml.GetAllNamedItems(p, astrNames, astrValues);
    EXPECT_EQ(astrNames, QStringList({"Archive1", "Archive2", "Compress1", "Compress2", "ConnectString", "Database",
                                      "Filename", "DoDelete", "DoArchive1", "DoArchive2", "DoCompress1", "DoCompress2",
                                      "DatabaseType"}));
    EXPECT_EQ(astrValues.at(10), QStringLiteral("1"));
    EXPECT_EQ(astrValues.at(12), QStringLiteral("4"));
}

TEST(ViewMaintenance, SQLiteRunsVacuumAndAnIntegrityCheck)
{
    dbtest::TestDatabase db(SQLite);
    CLogbookViewCore view;
    QString strError;
    ASSERT_TRUE(view.OpenConnectString(QStringLiteral("L"), db.ConnectString(), strError));
    for (const Qso& qso : kQsos)
        ASSERT_EQ(AddByRequest(view, qso), 1);
    dbtest::LogCapture log;
    ASSERT_TRUE(view.RunTableMaintenance(strError)) << strError.toStdString();
    EXPECT_TRUE(log.Contains(QStringLiteral("VACUUM")));
    EXPECT_TRUE(log.Contains(QStringLiteral("PRAGMA integrity_check")));
    EXPECT_TRUE(log.Contains(QStringLiteral("REINDEX")));
    EXPECT_EQ(CountQsos(db.ConnectString()), 3);
    ASSERT_TRUE(view.Reload(true));
    EXPECT_EQ(view.GetRowCount(), 3);
}

// A logbook file that is no database: the open fails with the error, the file is left as
// it was, and the view keeps the logbook it had open.
TEST(ViewOpen, AFileThatIsNoDatabaseIsRefusedAndLeftAlone)
{
    dbtest::TestDatabase good(SQLite);
    CLogbookViewCore view;
    QString strError;
    ASSERT_TRUE(view.OpenConnectString(QStringLiteral("Good"), good.ConnectString(), strError));
    ASSERT_EQ(AddByRequest(view, kQsos[0]), 1);

    const QString strPath = zlvtest::TestRoot() + QStringLiteral("/notes.db");
    const QByteArray abyText("These are my notes, not a logbook.\n", 35);
    QByteArray abyContent;
    for (int i = 0; i < 200; ++i)
        abyContent += abyText;
    {
        QFile file(strPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(abyContent);
    }
    QString strConnect = good.ConnectString();
    strConnect.replace(good.FilePath(), strPath);
    EXPECT_FALSE(view.OpenConnectString(QStringLiteral("Notes"), strConnect, strError));
    EXPECT_TRUE(strError.contains(QStringLiteral("not a database"))) << strError.toStdString();
    EXPECT_TRUE(strError.startsWith(QStringLiteral("The table TABLE_ZLV_CONTACTS_V01 cannot be created")) ||
                strError.startsWith(QStringLiteral("Error opening data source")))
        << strError.toStdString();
    QFile file(strPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), abyContent);
    EXPECT_FALSE(QFileInfo::exists(strPath + QStringLiteral("-wal")) &&
                 QFileInfo(strPath + QStringLiteral("-wal")).size() > 0);
    // Still the good logbook.
    EXPECT_EQ(view.GetDatabaseName(), QStringLiteral("Good"));
    ASSERT_TRUE(view.Reload(true));
    EXPECT_EQ(view.GetRowCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, ViewBackup, testing::Values(SQLite, MySQL), dbtest::EngineParamName());
