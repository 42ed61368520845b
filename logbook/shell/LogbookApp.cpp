#include "logbook/shell/LogbookApp.h"

#include "logbook/db/DSNSupport.h"
#include "logbook/db/LogbookServices.h"
#include "logbook/shell/LogbookFolders.h"
#include "logbook/shell/LogbookView.h"
#include "logbook/shell/MainFrame.h"
#include "logbook/shell/SplashWnd.h"
#include "logbook/views/ContactListener.h"
#include "logbook/views/QSOInterchange.h"
#include "station/core/AppServices.h"
#include "station/profile/ZLVVersionInfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMessageBox>
#include <QSettings>

namespace {

const QString kMsgAleCallback = QStringLiteral("RegisteredMessage::nMsgAleCallback");
const QString kMsgDelete = QStringLiteral("RegisteredMessage::nMsgDelete");
const QString kDefaultName = QStringLiteral("My Logbook");
const QString kDefaultDSN = QStringLiteral("ZLV Logbook - SQLite");

}  // namespace

CZLVLogbookApp::CZLVLogbookApp() = default;

CZLVLogbookApp::~CZLVLogbookApp()
{
    ExitInstance();
}

QString CZLVLogbookApp::DefaultLogbookPath()
{
    return LogbookServices::GetLogbookDataFolder() + QStringLiteral("ZLV My Logbook.db");
}

bool CZLVLogbookApp::InitInstance(const QStringList& astrArguments)
{
    const QString strClass = QString::fromUtf16(kWindowClass);
    // One copy per user: a second start brings the first forward and ends.
    if (!m_bus.RegisterWindowClass(strClass)) {
        platform::CStationBus::BringToFront(strClass);
        return false;
    }
    connect(&m_bus, &platform::CStationBus::messageReceived, this, &CZLVLogbookApp::OnBusMessage);
    connect(&m_bus, &platform::CStationBus::activateRequested, this, [this] {
        if (m_pMainFrame) {
            m_pMainFrame->showNormal();
            m_pMainFrame->raise();
            m_pMainFrame->activateWindow();
        }
        emit activated();
    });

    AppServices::SetLogfile(&m_log);

    // The program's folders: the product folder holds every settings and definition file.
    if (ProgramVersionValues().value(QStringLiteral("ProductName")).isEmpty())
        SetProgramVersionValue(QStringLiteral("ProductName"), QStringLiteral("Logbook"));
    GetLogbookFolders().Initialise();
    LogbookServices::SetLogbookDataFolder(GetLogbookFolders().GetProductFolder());

    // The splash shows unless the program was started for automation.
    bool bShowSplash = true;
    for (const QString& strArgument : astrArguments.mid(1)) {
        const QString strSwitch = strArgument.mid(1);
        if ((strArgument.startsWith(u'/') || strArgument.startsWith(u'-')) &&
            (strSwitch.compare(QStringLiteral("Embedding"), Qt::CaseInsensitive) == 0 ||
             strSwitch.compare(QStringLiteral("Automation"), Qt::CaseInsensitive) == 0))
            bShowSplash = false;
    }
    CSplashWnd::EnableSplashScreen(bShowSplash);
    LogbookServices::SetIntSettingReader([this](const QString& strKey, int nDefault) {
        return m_settings.Contains(strKey) ? m_settings.GetInt(strKey) : nDefault;
    });

    // Settings: defaults, then the file. A new user's file is written with the defaults.
    const bool bFirstStart = !QFileInfo::exists(m_settings.GetFilePath());
    m_settings.SetDefaults();
    m_settings.LoadAndCache();
    m_backupSettings.SetDefaults();
    m_backupSettings.Load();
    m_recordDefns.Initialise();

    // Tidy up request files left by an earlier run.
    const QString strProduct = LogbookServices::GetLogbookDataFolder();
    for (const QFileInfo& info : QDir(strProduct).entryInfoList({QStringLiteral("ZLVLogbookRequest*.xml")}, QDir::Files)) {
        if (QFile::remove(info.absoluteFilePath()))
            m_log.AddLogEntry(0, QStringLiteral("Tidy Up"), QStringLiteral("Removed: %1").arg(info.absoluteFilePath()));
        else
            m_log.AddLogEntry(0, QStringLiteral("Tidy Up"),
                              QStringLiteral("Failed to remove file %1: %2")
                                  .arg(info.absoluteFilePath(), QStringLiteral("Error message unavailable")));
    }

    m_databases.Load();
    m_layouts.Load();
    m_queries.Load();
    if (m_layouts.GetSize() == 0)
        m_layouts.CreateDefaults();
    if (m_queries.GetSize() == 0)
        m_queries.CreateDefaults();
    if (m_databases.GetSize() == 0)
        CreateDefaultLogbook();

    if (m_settings.GetText(QStringLiteral("ListenerDatabase")).isEmpty() && m_databases.GetSize() > 0) {
        const int nIndex = m_databases.FindByName(kDefaultName);
        m_settings.SetString(QStringLiteral("ListenerDatabase"),
                             nIndex >= 0 ? kDefaultName : m_databases.GetAt(0)->Title);
        m_settings.SaveAndCache();
    } else if (bFirstStart) {
        m_settings.SaveAndCache();
    }
    if (bFirstStart)
        m_backupSettings.Save();

    m_pMainFrame = std::make_unique<CMainFrame>(*this);
    AppServices::SetMainWindow(m_pMainFrame.get());
    if (!m_workers.StartWorkers())
        m_log.AddLogEntry(0, QStringLiteral("Startup"), QStringLiteral("A worker thread could not be started"));
    const bool bRestored = m_pMainFrame->RestoreWindowPlacement();
    if (bRestored && m_pMainFrame->isMaximized())
        m_pMainFrame->showMaximized();
    else
        m_pMainFrame->show();
    m_log.AddLogEntry(0, QStringLiteral("Startup"), QStringLiteral("ZLVLogbook Started"));
    m_log.AddLogEntry(0, QStringLiteral("Startup"), QStringLiteral("ProductDir: %1").arg(strProduct));
    m_pMainFrame->ShowLogWindow();
    OpenListenerLogbook();
    // The logbooks the contact listeners deliver into: each view starts its own listener
    // when it opens its database.
    if (m_settings.GetInt(QStringLiteral("UDPReceiveEnable")) != 0)
        FindViewByDatabase(m_settings.GetText(QStringLiteral("UDPTargetDB5")));
    if (m_settings.GetInt(QStringLiteral("UDPReceiveSection9Enable")) != 0)
        FindViewByDatabase(m_settings.GetText(QStringLiteral("UDPTargetDB9")));
    m_bStarted = true;
    AppServices::SetRunning(true);
    return true;
}

void CZLVLogbookApp::ExitInstance()
{
    if (!m_bStarted)
        return;
    m_bStarted = false;
    AppServices::SetRunning(false);
    if (m_pMainFrame) {
        m_pMainFrame->close();
        m_pMainFrame.reset();
    }
    m_workers.StopWorkers();
    AppServices::SetMainWindow(nullptr);
    AppServices::SetLogfile(nullptr);
    LogbookServices::SetIntSettingReader(nullptr);
    m_bus.UnregisterWindowClass();
}

void CZLVLogbookApp::CreateDefaultLogbook()
{
    const QString strPath = DefaultLogbookPath();
    m_log.AddLogEntry(0, QStringLiteral("Database"), QStringLiteral("Creating default SQLite database %1").arg(strPath));
    CDSNSupport support(true);
    if (!support.CreateSQLiteDatabase(strPath))
        return;
    if (!support.DefineSQLiteDSN(false, kDefaultDSN, QStringLiteral("Default ZLV Logbook"), strPath, false)) {
        m_log.AddLogEntry(0, QStringLiteral("Database"), QStringLiteral("DSN %1 could not be defined").arg(kDefaultDSN));
        return;
    }
    m_databases.Add(kDefaultName, kDefaultDSN, QString(), QString(),
                    QStringLiteral("Default ZLV Logbook using an SQLite database"), true, 1);
    m_databases.Save();
}

CZLVLogbookView* CZLVLogbookApp::FindOpenLogbookView(const QString& strName) const
{
    if (strName.isEmpty() || !m_pMainFrame)
        return nullptr;
    for (QMdiSubWindow* pWindow : m_pMainFrame->MdiArea()->subWindowList()) {
        auto* pFrame = qobject_cast<CZLVLogbookFrame*>(pWindow);
        if (pFrame && pFrame->GetView()->GetDatabaseName() == strName)
            return pFrame->GetView();
    }
    return nullptr;
}

CZLVLogbookView* CZLVLogbookApp::FindViewByDatabase(const QString& strName)
{
    if (!m_pMainFrame)
        return nullptr;
    if (CZLVLogbookView* pView = FindOpenLogbookView(strName))
        return pView;
    m_databases.Load();
    const int nIndex = m_databases.FindByName(strName);
    return nIndex >= 0 ? OpenLogbookWindow(nIndex) : nullptr;
}

CZLVLogbookView* CZLVLogbookApp::OpenLogbookWindow(int nIndex)
{
    if (!m_pMainFrame || nIndex < 0 || nIndex >= m_databases.GetSize())
        return nullptr;
    const CLogbookDatabase& database = *m_databases.GetAt(nIndex);
    auto* pFrame = new CZLVLogbookFrame();
    pFrame->setWindowTitle(database.Title);
    CZLVLogbookView* pView = pFrame->GetView();
    ConnectView(*pView);
    const int nLayout = m_layouts.FindByTitle(QStringLiteral("Default"));
    CLogbookLayout layout;
    if (nLayout >= 0) {
        layout.CopyFrom(*m_layouts.GetAt(nLayout));
    } else {
        layout.m_strTitle = QStringLiteral("Default");
        layout.m_astrFields = DefaultColumnLayout();
    }
    const int nAll = m_queries.FindByTitle(QStringLiteral("All"));
    if (nAll >= 0)
        pView->Core().SetQuery(*m_queries.GetAt(nAll));
    QString strError;
    if (!pView->OpenDatabase(database, layout, strError)) {
        m_log.AddLogEntry(0, QStringLiteral("Database"), strError);
        delete pFrame;
        if (m_pMainFrame->isVisible() && qEnvironmentVariable("QT_QPA_PLATFORM") != QLatin1String("offscreen"))
            QMessageBox::critical(m_pMainFrame.get(), database.Title, strError);
        return nullptr;
    }
    m_pMainFrame->MdiArea()->addSubWindow(pFrame);
    pFrame->showMaximized();
    pView->Core().QueueDefaultFileDownloads(pView, QDate::currentDate());
    m_pMainFrame->SetStatusTexts(pView->Core().GetDBMSName(), pView->Core().GetQueryTitle());
    return pView;
}

void CZLVLogbookApp::ConnectView(CZLVLogbookView& view)
{
    CLogbookViewCore& core = view.Core();
    core.m_fnBackupSettings = [this] {
        LogbookBackupSettings s;
        CBackupSettings& b = m_backupSettings;
        s.strFolder = b.GetText(QStringLiteral("Folder"));
        s.strZipFolder1 = b.GetText(QStringLiteral("ZipFolder1"));
        s.strZipFolder2 = b.GetText(QStringLiteral("ZipFolder2"));
        s.strZipArchive1 = b.GetText(QStringLiteral("ZipArchive1"));
        s.strZipArchive2 = b.GetText(QStringLiteral("ZipArchive2"));
        s.nDoDelete = b.GetInt(QStringLiteral("DoDelete"));
        s.nDoArchive1 = b.GetInt(QStringLiteral("DoArchive1"));
        s.nDoArchive2 = b.GetInt(QStringLiteral("DoArchive2"));
        s.nDoCompress1 = b.GetInt(QStringLiteral("DoCompress1"));
        s.nDoCompress2 = b.GetInt(QStringLiteral("DoCompress2"));
        s.nDoChanges = b.GetInt(QStringLiteral("DoChanges"));
        s.nChanges = b.GetInt(QStringLiteral("Changes"));
        s.nDoMinutes = b.GetInt(QStringLiteral("DoMinutes"));
        s.nMinutes = b.GetInt(QStringLiteral("Minutes"));
        s.nDoOpen = b.GetInt(QStringLiteral("DoOpen"));
        s.nDoClose = b.GetInt(QStringLiteral("DoClose"));
        return s;
    };
    core.m_fnUploadSettings = [this] {
        LogbookUploadSettings s;
        s.bEQSLUploadAlways = m_settings.GetInt(QStringLiteral("EQSLUploadAlways")) != 0;
        s.bZLVLogUpload = m_settings.GetInt(QStringLiteral("ZLVLogUpload")) != 0;
        s.bUDPForwardEnable = m_settings.GetInt(QStringLiteral("UDPForwardEnable")) != 0;
        s.bQRZUploadAlways = m_settings.GetInt(QStringLiteral("QRZUploadAlways")) != 0;
        s.bClubLogUploadAlways = m_settings.GetInt(QStringLiteral("ClubLogUploadAlways")) != 0;
        return s;
    };
    core.m_pInternetWorker = &m_workers.Get(CLogbookWorkers::Internet);
    core.m_fnListenerConfig = [this](int nListener) {
        ContactListenerConfig config;
        const bool b5 = nListener == 5;
        config.bEnable = m_settings.GetInt(b5 ? QStringLiteral("UDPReceiveEnable") : QStringLiteral("UDPReceiveSection9Enable")) != 0;
        config.strTargetDB = m_settings.GetText(b5 ? QStringLiteral("UDPTargetDB5") : QStringLiteral("UDPTargetDB9"));
        config.nPort = m_settings.GetInt(b5 ? QStringLiteral("UDPReceivePort") : QStringLiteral("UDPReceivePortSection9"));
        return config;
    };
    core.m_fnListenerSettings = [this](int nListener) {
        ContactListenerSettings settings;
        settings.bFill = m_settings.GetInt(QStringLiteral("UDPReceiveFill")) != 0;
        settings.bLookup = m_settings.GetInt(QStringLiteral("UDPReceiveLookup")) != 0;
        settings.nMyStation = m_settings.GetInt(nListener == 5 ? QStringLiteral("UDPMyStation5") : QStringLiteral("UDPMyStation9"));
        settings.bMulticastCheck = m_settings.GetInt(QStringLiteral("ZLVAlertAddressCheck")) != 0;
        if (m_settings.Contains(QStringLiteral("ZLVAlertAddress")))
            settings.strMulticastAddress = m_settings.GetText(QStringLiteral("ZLVAlertAddress"));
        return settings;
    };
    // The radio's values as the main frame keeps them (none while no radio is connected).
    core.m_fnRadioFrequency = [this](bool bSecond) {
        return m_pMainFrame ? m_pMainFrame->GetRadioFrequency(bSecond) : 0u;
    };
    core.m_fnRadioMode = [this] { return m_pMainFrame ? m_pMainFrame->GetRadioMode() : QString(); };
    // Default files: kept in the product folder, their dates in the profile's "Settings".
    core.m_strProductFolder = LogbookServices::GetLogbookDataFolder();
    core.m_strDownloadServer = m_settings.GetText(QStringLiteral("DefaultFilesServer"));
    if (core.m_strDownloadServer.isEmpty())
        core.m_strDownloadServer = QStringLiteral("https://download.zelvane.org/logbook/");
    core.m_fnReadProfile = [](const QString& strKey) {
        QSettings profile(QStringLiteral("Amateur Radio"), QStringLiteral("ZLV Logbook"));
        return profile.value(QStringLiteral("Settings/") + strKey).toString();
    };
    core.m_fnWriteProfile = [](const QString& strKey, const QString& strValue) {
        QSettings profile(QStringLiteral("Amateur Radio"), QStringLiteral("ZLV Logbook"));
        profile.setValue(QStringLiteral("Settings/") + strKey, strValue);
    };
    view.m_pApp = this;
}

void CZLVLogbookApp::OpenListenerLogbook()
{
    const QString strName = m_settings.GetText(QStringLiteral("ListenerDatabase"));
    if (!strName.isEmpty())
        FindViewByDatabase(strName);
}

bool CZLVLogbookApp::RenameDatabase(const QString& strOld, const QString& strNew)
{
    const int nIndex = m_databases.FindByName(strOld);
    if (nIndex < 0 || strNew.isEmpty() || m_databases.FindByName(strNew) >= 0)
        return false;
    m_databases.GetAt(nIndex)->Title = strNew;
    m_databases.Save();
    m_settings.RenameDatabase(strOld, strNew);
    m_settings.SaveAndCache();
    return true;
}

void CZLVLogbookApp::OnBusMessage(const QString& strMessage, quint64 wParam, qint64 lParam)
{
    if (strMessage == kMsgAleCallback) {
        const int nCode = static_cast<int>(lParam & 0xFF);
        CViewRequest request;
        request.strPath = CQSOInterchange::RequestPath(static_cast<quint32>(wParam >> 32),
                                                       static_cast<quint32>(wParam & 0xFFFFFFFFu));
        CZLVLogbookView* pView = FindViewByDatabase(m_settings.GetText(QStringLiteral("ListenerDatabase")));
        if (!pView) {
            m_log.AddLogEntry(0, QStringLiteral("Request"), QStringLiteral("No logbook for request %1").arg(request.strPath));
            return;
        }
        // Another program hands over request files (add, search, spot, modify) or asks
        // for a refresh; the codes that carry addresses of this process's memory cannot
        // arrive from outside.
        switch (nCode) {
        case 2:
        case 4:
        case 6:
        case 13:
        case 20:
            pView->Core().HandleRequest(lParam, request);
            break;
        default:
            m_log.AddLogEntry(0, QStringLiteral("Request"),
                              QStringLiteral("Request code %1 from another program ignored").arg(nCode));
            break;
        }
    } else if (strMessage == kMsgDelete) {
        if (CZLVLogbookView* pView = FindViewByDatabase(m_settings.GetText(QStringLiteral("ListenerDatabase"))))
            pView->Core().DeleteByKeys({static_cast<uint32_t>(wParam)});
    }
}
