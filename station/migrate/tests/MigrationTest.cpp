#include "platform/RegistryKey.h"
#include "station/migrate/DataSources.h"
#include "station/migrate/FolderCopy.h"
#include "station/migrate/Migration.h"
#include "station/migrate/MigrationFolders.h"
#include "testsupport/FileBytes.h"
#include "testsupport/TestEnvironment.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using platform::CRegistryKey;
using platform::RegistryRoot;

QByteArray Utf16File(const QString& s)
{
    return QByteArray("\xFF\xFE", 2) + QByteArray(reinterpret_cast<const char*>(s.utf16()), s.size() * 2);
}

void Write(const QString& strPath, const QByteArray& aby, const QDateTime& when = QDateTime())
{
    QDir().mkpath(QFileInfo(strPath).path());
    zlvtest::WriteFileBytes(strPath, aby);
    QFile f(strPath);
    if (when.isValid() && f.open(QIODevice::ReadWrite))
        f.setFileTime(when, QFileDevice::FileModificationTime);
}

// Every file below a folder: relative path -> (bytes, modification time).
QMap<QString, QPair<QByteArray, qint64>> Snapshot(const QString& strFolder)
{
    QMap<QString, QPair<QByteArray, qint64>> m;
    QDirIterator it(strFolder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        m[QDir(strFolder).relativeFilePath(p)] = {zlvtest::ReadFileBytes(p), QFileInfo(p).lastModified().toMSecsSinceEpoch()};
    }
    return m;
}

// An older installation: a 6.0 common folder and a 5.x folder whose XML settings name
// their own folders, the 5.x and 6.0 registry trees, and the user's data source of the
// 6.0 logbook; no current folder and no current profile key.
class MigrationFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_strRoot = zlvtest::TestRoot() + "/migration";
        QDir(m_strRoot).removeRecursively();
        MigrationFolderSet f;
        f.strLegacy5x = m_strRoot + "/roaming/Halvorsk, QX9ZZZ";
        f.strCommon60 = m_strRoot + "/machine/ZLVLLC/";
        f.strCurrent = m_strRoot + "/roaming/ZLVLLC/";
        f.strDocuments = m_strRoot + "/documents/ZLVLLC/";
        SetMigrationFolders(f);
        m_strOld60 = m_strRoot + "/machine/ZLVLLC";
        m_strOld5x = f.strLegacy5x;
        m_strCurrent = m_strRoot + "/roaming/ZLVLLC";

        const QDateTime old = QDateTime::currentDateTime().addDays(-400);
        Write(m_strOld60 + "/ZLV Logbook/LogbookDatabases.xml",
              ("<?xml version=\"1.0\"?>\n<ZLV>\n<Database Title=\"My Logbook\" DSN=\"My Logbook\" Path=\"" + m_strOld60 +
               "/ZLV Logbook/My Logbook.sqlite\"/>\n</ZLV>\n")
                  .toUtf8(),
              old);
        Write(m_strOld60 + "/ZLV Logbook/My Logbook.sqlite", QByteArray(5000, 'L'), old);
        // A path across the 8712-byte block boundary and twice on one line.
        QByteArray abyBig(8700, ' ');
        abyBig = "<?xml version=\"1.0\"?>\n<S A=\"" + abyBig + "\" F=\"" + (m_strOld60 + "/x\" G=\"" + m_strOld60).toUtf8() +
                 "/y\"/>\n";
        Write(m_strOld60 + "/Settings/Big.XML", abyBig, old);
        Write(m_strOld60 + "/Settings/Wide.xml",
              Utf16File("<?xml version=\"1.0\" encoding=\"UTF-16\"?><W P=\"" + m_strOld60 + "/Archive\"/>"), old);
        Write(m_strOld60 + "/Settings/notes.txt", (m_strOld60 + " stays in a text file").toUtf8(), old);
        Write(m_strOld5x + "/Old5.xml", ("<X P=\"" + m_strOld5x + "\"/>").toUtf8(), old);

        CRegistryKey root;
        if (root.Open(RegistryRoot::CurrentUser, "Software\\Amateur Radio", platform::RegAccess::AllAccess) == 0)
            root.DeleteKey("ZLV User Profile");
        CRegistryKey k5;
        ASSERT_EQ(k5.Create(RegistryRoot::CurrentUser, "Software\\Halvorsk\\ZLV\\Paths"), 0u);
        k5.SetString("Data", m_strOld5x + "/Data;" + m_strOld5x + "/Other");
        k5.SetDWord("Count", 3);
        CRegistryKey k60;
        ASSERT_EQ(k60.Create(RegistryRoot::LocalMachine, "Software\\Amateur Radio\\ZLV"), 0u);
        k60.SetString("Folder", m_strOld60);

        // The user's data sources and the installed drivers.
        QDir().mkpath(m_strRoot + "/odbc");
        Write(m_strRoot + "/odbc/odbcinst.ini", "[SQLite3]\nDescription=SQLite3 ODBC Driver\nDriver=libsqlite3odbc.so\n");
        Write(m_strRoot + "/odbc/odbc.ini", "");
        Write(m_strRoot + "/odbc/user-odbc.ini", ("[My Logbook]\nDriver=SQLite3\nDatabase=" + m_strOld60 +
                                                  "/ZLV Logbook/My Logbook.sqlite\nDescription=The 6.0 logbook\n")
                                                     .toUtf8());
        setenv("ODBCSYSINI", (m_strRoot + "/odbc").toLocal8Bit().constData(), 1);
        setenv("ODBCINI", (m_strRoot + "/odbc/user-odbc.ini").toLocal8Bit().constData(), 1);
    }
    void TearDown() override
    {
        CRegistryKey k;
        if (k.Open(RegistryRoot::CurrentUser, "Software", platform::RegAccess::AllAccess) == 0)
            k.DeleteKey("Halvorsk");
        if (k.Open(RegistryRoot::LocalMachine, "Software", platform::RegAccess::AllAccess) == 0)
            k.DeleteKey("Amateur Radio");
    }
    // Runs the assistant as the start-up does: automatic, no questions answered with Yes.
    CMigration RunAutomatic(QStringList* pastrAsked = nullptr)
    {
        CMigrationUi ui;
        ui.fnAsk = [pastrAsked](const QString&, const QString& strText) {
            if (pastrAsked)
                *pastrAsked << strText;
            return AskAnswer::No;
        };
        CMigration m(ui);
        m.Open(1);
        m.RunAutomatic();
        return m;
    }
    QString m_strRoot, m_strOld60, m_strOld5x, m_strCurrent;
};

TEST_F(MigrationFixture, OlderLayoutIsMigratedAsSpecified)
{
    EXPECT_TRUE(IsMigrationNeeded());
    CMigrationUi ui;
    CMigration m(ui);
    m.Open(0);
    // Nothing current: folders made, automatic run chosen, both generations seen.
    EXPECT_TRUE(m.State().bAutomatic);
    EXPECT_TRUE(QFileInfo(m_strCurrent).isDir());
    EXPECT_TRUE(QFileInfo(m_strRoot + "/documents/ZLVLLC").isDir());
    EXPECT_TRUE(m.State().bFiles5x && m.State().bFiles60 && m.State().bRegistry5x && m.State().bRegistry60);
    EXPECT_EQ(m.Title(), "Both Files and Registry need migrating.");
    ASSERT_EQ(m.State().aDataSources.size(), 1);
    EXPECT_EQ(m.Databases().strText,
              "ZLV Database Migrate.\n\n1 Database  Found.  0 registered with ZLV.\n * This will take all databases "
              "copied with File Migrate and Re-register them into ZLV.");
    EXPECT_TRUE(QFile::exists(DataSourceListPath()));
    m.RunAutomatic();

    // The 6.0 folder wins over the 5.x one; the folder paths inside XML files now name
    // the current folder, in 8-bit and UTF-16 files, across the block boundary.
    EXPECT_EQ(m.Title(), "Copied 6.0 Registry.");
    EXPECT_FALSE(QFile::exists(m_strCurrent + "/Old5.xml"));
    const QString strDb = QString::fromUtf8(zlvtest::ReadFileBytes(m_strCurrent + "/ZLV Logbook/LogbookDatabases.xml"));
    EXPECT_TRUE(strDb.contains(m_strCurrent + "/ZLV Logbook/My Logbook.sqlite")) << strDb.toStdString();
    EXPECT_FALSE(strDb.contains(m_strOld60));
    const QByteArray abyBig = zlvtest::ReadFileBytes(m_strCurrent + "/Settings/Big.XML");
    EXPECT_EQ(abyBig.count(m_strCurrent.toUtf8()), 2);
    EXPECT_EQ(abyBig.count(m_strOld60.toUtf8()), 0);
    const QByteArray abyWide = zlvtest::ReadFileBytes(m_strCurrent + "/Settings/Wide.xml");
    EXPECT_EQ(abyWide, Utf16File("<?xml version=\"1.0\" encoding=\"UTF-16\"?><W P=\"" + m_strCurrent + "/Archive\"/>"));
    EXPECT_EQ(zlvtest::ReadFileBytes(m_strCurrent + "/Settings/notes.txt"),
              zlvtest::ReadFileBytes(m_strOld60 + "/Settings/notes.txt"));
    EXPECT_EQ(zlvtest::ReadFileBytes(m_strCurrent + "/ZLV Logbook/My Logbook.sqlite"), QByteArray(5000, 'L'));
    // Copied files keep their times; the old folders stay as they were.
    EXPECT_EQ(QFileInfo(m_strCurrent + "/Settings/Big.XML").lastModified(),
              QFileInfo(m_strOld60 + "/Settings/Big.XML").lastModified());
    EXPECT_TRUE(QFile::exists(m_strOld60 + "/Settings/Big.XML"));
    // The 5.x registry step did not run (the 6.0 tree wins).
    CRegistryKey k5;
    ASSERT_EQ(k5.Open(RegistryRoot::CurrentUser, "Software\\Halvorsk\\ZLV\\Paths"), 0u);
    QString strData;
    k5.QueryString("Data", strData);
    EXPECT_TRUE(strData.startsWith(m_strOld5x));
    // No stray temporary copies.
    QDirIterator it(m_strCurrent, {"*.zlvcopy"}, QDir::Files, QDirIterator::Subdirectories);
    EXPECT_FALSE(it.hasNext());
}

TEST_F(MigrationFixture, SecondRunChangesNothing)
{
    RunAutomatic();
    const auto before = Snapshot(m_strCurrent);
    ASSERT_GE(before.size(), 5);
    const QByteArray abyOdbc = zlvtest::ReadFileBytes(m_strRoot + "/odbc/user-odbc.ini");
    CMigration second = RunAutomatic();
    EXPECT_TRUE(second.LastCopy().astrCopied.isEmpty()) << second.LastCopy().astrCopied.join(", ").toStdString();
    EXPECT_EQ(second.LastCopy().astrUnchanged.size(), before.size());
    EXPECT_EQ(Snapshot(m_strCurrent), before);
    EXPECT_EQ(zlvtest::ReadFileBytes(m_strRoot + "/odbc/user-odbc.ini"), abyOdbc);
}

TEST_F(MigrationFixture, NewerFileOfTheUserIsNotOverwrittenWithoutAsking)
{
    RunAutomatic();
    const QString strMine = m_strCurrent + "/Settings/notes.txt";
    Write(strMine, "my own newer notes", QDateTime::currentDateTime());
    // An older current file (left from an earlier copy) is brought up to date.
    const QString strStale = m_strCurrent + "/ZLV Logbook/My Logbook.sqlite";
    Write(strStale, "stale", QDateTime::currentDateTime().addDays(-500));

    QStringList astrAsked;
    CMigration m = RunAutomatic(&astrAsked);
    EXPECT_EQ(zlvtest::ReadFileBytes(strMine), "my own newer notes");
    EXPECT_EQ(m.LastCopy().astrKept, QStringList{strMine});
    ASSERT_EQ(astrAsked.size(), 1);
    EXPECT_TRUE(astrAsked[0].contains("notes.txt is newer")) << astrAsked[0].toStdString();
    EXPECT_EQ(zlvtest::ReadFileBytes(strStale), QByteArray(5000, 'L'));

    // Asked and answered Yes: replaced.
    CRegistryKey profile;
    ASSERT_EQ(profile.Create(RegistryRoot::CurrentUser, "Software\\Amateur Radio\\ZLV User Profile"), 0u);
    CMigrationUi ui;
    ui.fnAsk = [](const QString&, const QString&) { return AskAnswer::Yes; };
    CMigration yes(ui);
    yes.Open(0);
    EXPECT_FALSE(yes.State().bAutomatic);
    yes.MigrateFolder60();
    EXPECT_EQ(yes.Title(), "Copied 6.0 Folder.");
    EXPECT_EQ(zlvtest::ReadFileBytes(strMine), zlvtest::ReadFileBytes(m_strOld60 + "/Settings/notes.txt"));
}

TEST_F(MigrationFixture, ManualStepsAskBeforeOverwriting)
{
    RunAutomatic();
    CRegistryKey profile;
    ASSERT_EQ(profile.Create(RegistryRoot::CurrentUser, "Software\\Amateur Radio\\ZLV User Profile"), 0u);
    profile.SetDWord("StationSelected", 0);
    EXPECT_FALSE(IsMigrationNeeded());

    QStringList astrAsked;
    CMigrationUi ui;
    ui.fnAsk = [&astrAsked](const QString& strCaption, const QString& strText) {
        astrAsked << strCaption + ": " + strText;
        return AskAnswer::Cancel;
    };
    CMigration m(ui);
    m.Open(0);
    EXPECT_FALSE(m.State().bAutomatic);
    EXPECT_EQ(m.Title(), "No Migration Needed.");
    EXPECT_EQ(m.Advice(), "All of the Files and Registry Settings are present.");
    m.MigrateFolder5x();
    EXPECT_EQ(m.Title(), "5.x Folder Copy Canceled...");
    m.MigrateRegistry5x();
    EXPECT_EQ(m.Title(), "5.x Registry Copy Canceled...");
    ASSERT_EQ(astrAsked.size(), 2);
    EXPECT_EQ(astrAsked[0], "Warning: 6.3 Files already exist.  If you copy the 5.x files, the 6.3 files will be "
                            "overwritten.\nAre you sure?");
    EXPECT_FALSE(QFile::exists(m_strCurrent + "/Old5.xml"));

    // Yes: the 5.x folder is copied and its registry paths rewritten (first occurrence only).
    CMigrationUi yesUi;
    yesUi.fnAsk = [](const QString&, const QString&) { return AskAnswer::Yes; };
    CMigration yes(yesUi);
    yes.Open(0);
    yes.MigrateFolder5x();
    EXPECT_EQ(zlvtest::ReadFileBytes(m_strCurrent + "/Old5.xml"), ("<X P=\"" + m_strCurrent + "\"/>").toUtf8());
    yes.MigrateRegistry5x();
    EXPECT_EQ(yes.Title(), "Copied 5.x Registry.");
    CRegistryKey k5;
    ASSERT_EQ(k5.Open(RegistryRoot::CurrentUser, "Software\\Halvorsk\\ZLV\\Paths"), 0u);
    QString strData;
    k5.QueryString("Data", strData);
    EXPECT_EQ(strData, m_strCurrent + "/Data;" + m_strOld5x + "/Other");
    uint32_t nCount = 0;
    k5.QueryDWord("Count", nCount);
    EXPECT_EQ(nCount, 3u);
}

TEST_F(MigrationFixture, DataSourcesAreRegisteredAgain)
{
    RunAutomatic();
    // The copied LogbookDatabases.xml registers "My Logbook"; its data source is gone on
    // this machine (a new user's odbc.ini): the database step writes it again.
    Write(m_strRoot + "/odbc/user-odbc.ini", "");
    CMigration m;
    m.Open(0);
    ASSERT_EQ(m.State().aDataSources.size(), 1);  // from the saved ODBCDSNs.xml
    EXPECT_EQ(m.State().aDatabases.size(), 1);
    EXPECT_EQ(m.ReRegister(), QStringList{"My Logbook"});
    EXPECT_EQ(UserDataSourceFile("My Logbook"), m_strOld60 + "/ZLV Logbook/My Logbook.sqlite");
    EXPECT_TRUE(m.ReRegister().isEmpty());
    // A data-source list whose file is gone drops the record.
    QFile::remove(m_strOld60 + "/ZLV Logbook/My Logbook.sqlite");
    EXPECT_TRUE(LoadDataSourceList().isEmpty());
    EXPECT_EQ(FindAccessDriverName(), "SQLite3");
}

TEST_F(MigrationFixture, NewInstallationEndsByItself)
{
    QDir(m_strRoot + "/machine").removeRecursively();
    QDir(m_strOld5x).removeRecursively();
    TearDown();
    Write(m_strRoot + "/odbc/user-odbc.ini", "");
    CMigration m;
    m.Open(0);
    EXPECT_EQ(m.Title(), "New Installation.");
    EXPECT_EQ(m.Advice(), "ZLV has determined that this is a new installation.  Please exit this window and proceed to "
                          "use the default settings.");
    EXPECT_FALSE(m.Files60().bEnabled);
    EXPECT_EQ(m.Files60().strText, "No ZLV 6.0 File Installation.\n\n" + m_strOld60);
    EXPECT_FALSE(m.Databases().bEnabled);
    // The user had no data sources: the file-database one is made.
    EXPECT_EQ(UserDataSourceNames(), QStringList{"MS Access Database"});
    m.RunAutomatic();
    EXPECT_EQ(Snapshot(m_strCurrent).size(), 0);
}

TEST(FolderCopyText, ReplaceTextInXmlBytes)
{
    struct Case {
        QByteArray abyIn;
        QByteArray abyOut;
    };
    const Case aCases[] = {
        {"<a p=\"/old/x\" q=\"/old/y\"/>", "<a p=\"/new/folder/x\" q=\"/new/folder/y\"/>"},
        {"/ol", "/ol"},                    // shorter than the old text
        {"<a>/old</a>/old", "<a>/new/folder</a>/new/folder"},  // at the very end
        {"/oldold/old", "/new/folderold/new/folder"},          // not overlapping
        {Utf16File("<a p=\"/old\"/>"), Utf16File("<a p=\"/new/folder\"/>")},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(ReplaceTextInXmlBytes(c.abyIn, "/old", "/new/folder"), c.abyOut) << c.abyIn.toStdString();
    EXPECT_TRUE(IsXmlFileName("a.xml"));
    EXPECT_TRUE(IsXmlFileName("a.XMLX"));
    EXPECT_FALSE(IsXmlFileName("a.Xml"));
    EXPECT_FALSE(IsXmlFileName("xml"));
}

TEST(FolderCopyText, DeleteFolderContentsKeepsTheFolder)
{
    const QString strFolder = zlvtest::TestRoot() + "/delete-me";
    Write(strFolder + "/a.txt", "a");
    Write(strFolder + "/sub/b.txt", "b");
    EXPECT_EQ(GetFolderSize(strFolder), 2u);
    DeleteFolderContents(strFolder);
    EXPECT_TRUE(QFileInfo(strFolder).isDir());
    EXPECT_TRUE(QDir(strFolder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

}  // namespace

#include "station/migrate/DatabaseVersion.h"

namespace {

TEST_F(MigrationFixture, DatabaseVersionListsDatabasesByGeneration)
{
    Write(m_strOld60 + "/ZLV Logbook/Log.MDB", QByteArray(1023, 'x'));
    Write(m_strRoot + "/odbc/user-odbc.ini", ("[My Logbook]\nDriver=SQLite3\nDatabase=" + m_strOld60 +
                                              "/ZLV Logbook/My Logbook.sqlite\n[Log]\nDriver=SQLite3\nDatabase=" +
                                              m_strOld60 + "/ZLV Logbook/Log.MDB\n")
                                                 .toUtf8());
    const QList<DatabaseEntry> a = RefreshDatabaseList();
    ASSERT_EQ(a.size(), 2);
    EXPECT_EQ(a[0].strName, "Log");
    EXPECT_EQ(a[0].TypeText(), "Access");
    EXPECT_EQ(a[0].SizeText(), "0K");
    EXPECT_TRUE(a[0].b60);
    EXPECT_FALSE(a[0].b63);
    EXPECT_EQ(a[1].strName, "My Logbook");
    EXPECT_EQ(a[1].strDataSource, "My Logbook");
    EXPECT_EQ(a[1].SizeText(), "4K");
    EXPECT_EQ(VersionNotice(), QString());  // both old folders exist
}

TEST_F(MigrationFixture, Cleanup60RemovesOnlyTheFilesItNames)
{
    // Files other programs keep in the common data folder stay.
    Write(m_strOld60 + "/ZLVRemoteSvr.cfg", "remote server settings");
    Write(m_strOld60 + "/ODBCDSNs.xml", "<DSNs/>");
    const QStringList astrFiles = Cleanup60Files();
    ASSERT_EQ(astrFiles.size(), 2);
    const QString strQuestion = Cleanup60Question();
    EXPECT_TRUE(strQuestion.startsWith("This will erase the old 6.0 settings.  This is irreversible.\nAre You Sure?"));
    for (const QString& f : astrFiles)
        EXPECT_TRUE(strQuestion.contains(f));
    // A file outside the common data folder is never removed, even when named.
    const QString strOutside = m_strRoot + "/elsewhere.txt";
    Write(strOutside, "keep");
    EXPECT_EQ(Cleanup60(astrFiles + QStringList{strOutside, m_strOld60 + "/../ZLVLLC/../x"}), astrFiles);
    EXPECT_TRUE(QFile::exists(strOutside));
    EXPECT_TRUE(QFileInfo(m_strOld60).isDir());
    EXPECT_EQ(zlvtest::ReadFileBytes(m_strOld60 + "/ZLVRemoteSvr.cfg"), "remote server settings");
    EXPECT_TRUE(QFile::exists(m_strOld60 + "/ODBCDSNs.xml"));
    EXPECT_TRUE(QFile::exists(m_strOld60 + "/Settings/Big.XML"));
    EXPECT_FALSE(QFile::exists(m_strOld60 + "/ZLV Logbook/LogbookDatabases.xml"));

    Cleanup5x();
    EXPECT_FALSE(QFileInfo(m_strOld5x).exists());
    EXPECT_EQ(VersionNotice(), "No 5.x databases available.\n");
}

}  // namespace
