#include "station/migrate/Migration.h"

#include "platform/DebugOutput.h"
#include "platform/RegistryKey.h"
#include "station/migrate/MigrationFolders.h"
#include "station/migrate/UserServices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

using platform::CRegistryKey;
using platform::RegistryRoot;

const QString kProfileKey = QStringLiteral("Software\\Amateur Radio\\ZLV User Profile");
const QString kDatabasesFile = QStringLiteral("ZLV Logbook/LogbookDatabases.xml");

bool KeyOpens(RegistryRoot eRoot, const QString& strPath)
{
    CRegistryKey key;
    return key.Open(eRoot, strPath, platform::RegAccess::Read) == 0;
}

// Resets the busy mark of a step when it ends.
struct CBusy {
    bool& b;
    explicit CBusy(bool& bFlag) : b(bFlag) { b = true; }
    ~CBusy() { b = false; }
};

}  // namespace

bool IsMigrationNeeded()
{
    const QString strFolder = WithoutTrailingSeparator(LocateDataFolder(false, true));
    return !(QFileInfo(strFolder).isDir() && QFile::exists(strFolder + "/" + kDatabasesFile) &&
             KeyOpens(RegistryRoot::CurrentUser, QStringLiteral("Software\\Amateur Radio")) &&
             KeyOpens(RegistryRoot::CurrentUser, kProfileKey));
}

void CMigration::SetTitle(const QString& strTitle, const QString& strAdvice)
{
    m_strTitle = strTitle;
    m_strAdvice = strAdvice;
    if (m_ui.fnRefresh)
        m_ui.fnRefresh();
}

bool CMigration::Confirm(const QString& strText)
{
    return m_ui.fnAsk && m_ui.fnAsk(QStringLiteral("Warning"), strText) == AskAnswer::Yes;
}

void CMigration::Open(int nInitial)
{
    MigrationState& s = m_state;
    s = MigrationState();
    s.strOld5x = WithoutTrailingSeparator(GetLegacyDataFolder());
    s.strOld60 = WithoutTrailingSeparator(LocateDataFolder(true, false));
    s.strCurrent = WithoutTrailingSeparator(LocateDataFolder(false, true));
    SetTitle(QStringLiteral("Please wait while checking for previous installations..."));
    s.bFilesPresent = QFileInfo(s.strCurrent).isDir() && QFile::exists(s.strCurrent + "/" + kDatabasesFile);
    s.bRegistryPresent = KeyOpens(RegistryRoot::CurrentUser, kProfileKey);
    s.bAutomatic = !s.bFilesPresent || !s.bRegistryPresent || nInitial == 1;
    if (!s.bFilesPresent) {
        SetTitle(QStringLiteral("New Installation.  Creating Folders..."));
        CreateDataFolders();
        s.bFilesPresent = true;
    }
    if (!s.bRegistryPresent) {
        SetTitle(QStringLiteral("New Installation.  Creating Registry..."));
        s.bRegistryPresent = true;
    }
    s.bCurrentDatabaseFile = QFile::exists(s.strCurrent + "/" + kDatabasesFile);
    {
        CRegistryKey key;
        uint32_t n = 0;
        s.bCurrentStationKey = key.Open(RegistryRoot::CurrentUser, kProfileKey) == 0 &&
                               key.QueryDWord(QStringLiteral("StationSelected"), n) == 0;
    }
    s.bFiles5x = QFileInfo(s.strOld5x).isDir();
    s.bFiles60 = QFileInfo(s.strOld60).isDir();
    s.bRegistry5x = KeyOpens(RegistryRoot::CurrentUser, QStringLiteral("Software\\Halvorsk"));
    s.bRegistry60 = KeyOpens(RegistryRoot::LocalMachine, QStringLiteral("Software\\Amateur Radio"));
    s.aDataSources = LoadDataSourceList();
    s.aDatabases = LoadRegisteredDatabases();
    EnsureAccessDataSource();
    ShowMigrationState();
}

MigrationSection CMigration::Files5x() const
{
    if (m_state.bFiles5x)
        return {QStringLiteral("ZLV 5.x File Migrate.\n\n%1\n * This will Migrate all the 5.x XML settings and databases to 6.3.")
                    .arg(m_state.strOld5x),
                true};
    return {QStringLiteral("No ZLV 5.x File Installation.\n\n%1").arg(m_state.strOld5x), false};
}

MigrationSection CMigration::Registry5x() const
{
    if (m_state.bRegistry5x)
        return {QStringLiteral("ZLV 5.x Registry Migrate.\n\nHKCU\\SOFTWARE\\Halvorsk\n * This will Migrate all the 5.x "
                               "Registry settings to 6.3."),
                true};
    return {QStringLiteral("No ZLV 5.x Registry Installation.\n\nHKCU\\SOFTWARE\\Halvorsk"), false};
}

MigrationSection CMigration::Files60() const
{
    if (m_state.bFiles60)
        return {QStringLiteral("ZLV 6.0 File Migrate.\n\n%1\n * This will Migrate all the 6.0 XML settings and databases to 6.3.")
                    .arg(m_state.strOld60),
                true};
    return {QStringLiteral("No ZLV 6.0 File Installation.\n\n%1").arg(m_state.strOld60), false};
}

MigrationSection CMigration::Registry60() const
{
    if (m_state.bRegistry60)
        return {QStringLiteral("ZLV 6.0 Registry Migrate.\n\nHKLM\\SOFTWARE\\Amateur Radio\n * This will Migrate all the 6.0 "
                               "Registry settings to 6.3."),
                true};
    return {QStringLiteral("No ZLV 6.0 Registry Installation.\n\nHKLM\\SOFTWARE\\Amateur Radio"), false};
}

MigrationSection CMigration::Databases() const
{
    const int n = static_cast<int>(m_state.aDataSources.size());
    if (n > 0)
        return {QStringLiteral("ZLV Database Migrate.\n\n%1 Database%2 Found.  %3 registered with ZLV.\n * This will take "
                               "all databases copied with File Migrate and Re-register them into ZLV.")
                    .arg(n)
                    .arg(n > 1 ? QChar('s') : QChar(' '))
                    .arg(m_state.aDatabases.size()),
                true};
    return {QStringLiteral("No ZLV Databases To Migrate.\n\n * No database files are in the ZLV folder."), false};
}

void CMigration::ShowMigrationState()
{
    const MigrationState& s = m_state;
    const bool bOldFiles = s.bFiles5x || s.bFiles60;
    const bool bOldRegistry = s.bRegistry5x || s.bRegistry60;
    QString t, a;
    if (s.bCurrentDatabaseFile && s.bCurrentStationKey) {
        t = QStringLiteral("No Migration Needed.");
        a = QStringLiteral("All of the Files and Registry Settings are present.");
    } else if (s.bCurrentDatabaseFile && bOldRegistry) {
        t = QStringLiteral("Registry needs migrating");
        a = QStringLiteral("Registry needs migrating.  Please select the available old version of ZLV to migrate.");
    } else if (s.bCurrentDatabaseFile) {
        t = QStringLiteral("New Installation.");
        a = QStringLiteral("Registry need migrating, but there is no previous installation of ZLV to copy the registry "
                           "from.  Please exit this window to use the registry defaults.");
    } else if (s.bCurrentStationKey && bOldFiles) {
        t = QStringLiteral("Files need migrating.");
        a = QStringLiteral("Files need migrating.  Please select the available old version of ZLV to migrate.");
    } else if (s.bCurrentStationKey) {
        t = QStringLiteral("New Installation.");
        a = QStringLiteral("Files need migrating, but there is no previous installation of ZLV to copy the files from.  "
                           "Please exit this window to use the file defaults.");
    } else if (bOldFiles || bOldRegistry) {
        t = QStringLiteral("Both Files and Registry need migrating.");
        a = QStringLiteral("ZLV has determined that all the settings have not been migrated.  Please select the "
                           "available old version of ZLV to migrate.");
    } else {
        t = QStringLiteral("New Installation.");
        a = QStringLiteral("ZLV has determined that this is a new installation.  Please exit this window and proceed to "
                           "use the default settings.");
    }
    SetTitle(t, a);
}

void CMigration::MigrateFolder(const QString& strSource, const QString& strVersion)
{
    if (m_bBusy)
        return;
    CBusy busy(m_bBusy);
    SetTitle(QStringLiteral("Copying %1 Folder...").arg(strVersion));
    if (m_state.bFilesPresent && !m_state.bAutomatic &&
        !Confirm(QStringLiteral("6.3 Files already exist.  If you copy the %1 files, the 6.3 files will be "
                                "overwritten.\nAre you sure?")
                     .arg(strVersion))) {
        SetTitle(QStringLiteral("%1 Folder Copy Canceled...").arg(strVersion));
        return;
    }
    FolderCopyOptions options;
    options.strOldText = strSource;
    options.strNewText = m_state.strCurrent;
    const uint32_t nRange = GetFolderSize(strSource) + 1;
    options.fnProgress = [this, nRange](const QString& strPath, uint32_t nTotal) {
        if (m_ui.fnProgress)
            m_ui.fnProgress(strPath, nTotal, nRange);
    };
    options.fnAskOverwriteNewer = [this](const QString& strTarget) {
        return m_ui.fnAsk && m_ui.fnAsk(QStringLiteral("Warning"),
                                        QStringLiteral("%1 is newer than the file of the older version.\nReplace it?")
                                            .arg(QDir::toNativeSeparators(strTarget))) == AskAnswer::Yes;
    };
    m_lastCopy = MyCopyFolder(strSource, m_state.strCurrent, 0, options);
    ReplaceTextInXmlFiles(m_state.strCurrent, strSource, m_state.strCurrent);
    m_state.bFilesPresent = true;
    SetTitle(QStringLiteral("Copied %1 Folder.").arg(strVersion));
}

void CMigration::MigrateFolder60()
{
    MigrateFolder(m_state.strOld60, QStringLiteral("6.0"));
}

void CMigration::MigrateFolder5x()
{
    MigrateFolder(m_state.strOld5x, QStringLiteral("5.x"));
}

void CMigration::MigrateRegistry(bool b60)
{
    if (m_bBusy)
        return;
    CBusy busy(m_bBusy);
    const QString strVersion = b60 ? QStringLiteral("6.0") : QStringLiteral("5.x");
    SetTitle(QStringLiteral("Copying %1 Registry...").arg(strVersion));
    if (m_state.bRegistryPresent && !m_state.bAutomatic &&
        !Confirm(QStringLiteral("6.3 Registry Entries already exist.  If you copy the %1 registry, the 6.3 registry "
                                "will be overwritten.\nAre you sure?")
                     .arg(strVersion))) {
        SetTitle(QStringLiteral("%1 Registry Copy Canceled...").arg(strVersion));
        return;
    }
    CRegistryKey key;
    if (b60) {
        const uint32_t nError = key.Open(RegistryRoot::LocalMachine, QStringLiteral("Software\\Amateur Radio"));
        if (nError != 0) {
            platform::OutputDebugText(QStringLiteral("RegOpenKeyEx\n%1\n%2\n")
                                          .arg(QStringLiteral("HKLM\\Software\\Amateur Radio"), WinHttpErrorText(nError)));
            SetTitle(QStringLiteral("6.0 Registry Copy Error: %1").arg(WinHttpErrorText(nError)));
        } else {
            SetTitle(QStringLiteral("Copied 6.0 Registry."));
        }
    } else {
        const uint32_t nError = OpenUserRegistryKey(RegistryRoot::CurrentUser, QStringLiteral("Software\\Halvorsk"),
                                                    platform::RegAccess::AllAccess, key);
        if (nError != 0) {
            SetTitle(QStringLiteral("5.x Registry Copy Error: %1").arg(WinHttpErrorText(nError)));
        } else {
            ReplacePathInRegistry(key, m_state.strOld5x, m_state.strCurrent);
            SetTitle(QStringLiteral("Copied 5.x Registry."));
        }
    }
    m_state.bRegistryPresent = true;
}

void CMigration::MigrateRegistry60()
{
    MigrateRegistry(true);
}

void CMigration::MigrateRegistry5x()
{
    MigrateRegistry(false);
}

QStringList CMigration::ReRegister()
{
    // The databases registered now: the copied LogbookDatabases.xml may have brought them.
    m_state.aDatabases = LoadRegisteredDatabases();
    return ReRegisterDatabases(m_state.aDataSources, m_state.aDatabases);
}

void CMigration::RunAutomatic()
{
    const MigrationState& s = m_state;
    if (s.bFiles60)
        MigrateFolder60();
    else if (s.bFiles5x)
        MigrateFolder5x();
    else if (!s.bRegistry5x && !s.bRegistry60)
        return;
    if (s.bRegistry60)
        MigrateRegistry60();
    else if (s.bRegistry5x)
        MigrateRegistry5x();
    ReRegister();
}
