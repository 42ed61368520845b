#include "rig/app/ZelvaneApp.h"

#include "station/profile/SharedStationBlock.h"
#include "station/profile/StationLibrary.h"

#include "platform/StationBus.h"
#include "rig/app/MainFrame.h"
#include "rig/app/RadioFrame.h"
#include "rig/app/SplashWnd.h"
#include "platform/RegistryKey.h"
#include "rig/cat/RigMessages.h"
#include "rig/controls/FileFunctions.h"
#include "rig/controls/RigOptionStore.h"
#include "rig/controls/widgets/Closing.h"
#include "rig/shell/AdminVerbs.h"
#include "rig/shell/CLInfo.h"
#include "rig/shell/IpCommandServer.h"
#include "rig/shell/IpServerSettings.h"
#include "rig/shell/RadioDDEServer.h"
#include "rig/shell/RigRegisteredMessages.h"
#include "rig/shell/RigWorkerThread.h"
#include "rig/shell/ServiceManager.h"
#include "rig/shell/TextCommandInterpreter.h"
#include "station/core/AppServices.h"
#include "station/core/RegisteredMessage.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <cstdio>

CZelvaneApp::CZelvaneApp(const QStringList& lstArguments, const QString& strProgramFile, QObject* pParent)
    : QObject(pParent), m_lstArguments(lstArguments),
      m_strProgramFile(strProgramFile.isEmpty() ? QCoreApplication::applicationFilePath() : strProgramFile)
{
    m_pComms = std::make_unique<CRigWorkerThread>("CommsThread");
    m_pWeb = std::make_unique<CRigWorkerThread>("WebThread");
    m_pVoice = std::make_unique<CRigWorkerThread>("VoiceThread");
    m_pCommsQueue = std::make_unique<CCommsThreadQueue>(*m_pComms);
    m_pIpServer = std::make_unique<CIpCommandServer>();
    m_timerSinceInput.start();
}

CZelvaneApp::~CZelvaneApp()
{
    delete m_pSplash.data();
    SetMainFrameWindow(nullptr);
    qApp->removeEventFilter(this);
    // The workers end before the radio windows go: a packet being run uses the radio's
    // connection, which goes with its window.
    m_pIpServer->Stop();
    m_pComms->Stop();
    m_pWeb->Stop();
    m_pVoice->Stop();
    m_pMainFrame.reset();
    if (m_pDde)
        m_pDde->Close();
    ShutdownStationLibrary();
    ReleaseSharedStationBlock();
}

void CZelvaneApp::Trace(const QString& strText)
{
    std::fprintf(stderr, "Zelvane: %s\n", qPrintable(strText));
    std::fflush(stderr);
}

bool CZelvaneApp::InitInstance()
{
    // The station bus: other programs find the rig program by its window class. A second
    // instance runs without it (the first one answers for the class).
    m_pBus = std::make_unique<platform::CStationBus>();
    if (!m_pBus->RegisterWindowClass("ZLV-Application"))
        Trace("another instance holds the window class ZLV-Application");

    // The shared station block: the selected station's operator and country, as the other
    // programs of the suite keep them.
    MapSharedStationBlock();
    // The station data of the stored stations into the block (the logbook offers the
    // My Station dialog on a fresh installation; the rig program does not).
    InitialiseStationLibrary();

    // Command line.
    CCLInfo info;
    info.ParseArguments(m_lstArguments.mid(1));
    m_bAutoConnect = !info.m_bNoConnect;
    if (info.m_bAdminExec) {
        CSystemdServiceManager services;
        SAdminVerbHost host;
        host.pServices = &services;
        host.fnMessageBox = [](const QString& strCaption, const QString& strText) {
            QMessageBox::critical(nullptr, strCaption, strText);
        };
        host.fnStoreInstallUser = [](const QString& strUser) { return StoreInstallUser(strUser); };
        RunAdminVerb(AdminVerbArguments(m_lstArguments), host);
        return false;
    }

    // The remote link is not ready at start.
    RigOptions::WriteInt("CRemoteStatus::m_bReady", 0);

    // The user settings set; the IP log starts off at every start.
    m_settings.Load();
    m_settings.m_bEnableIPLog = 0;

    // Connection settings: a first start gets the demonstration radio.
    m_pConnectSettings = std::make_unique<CConnectSettingsFile>(RigDataFolder());
    if (!m_pConnectSettings->Exists()) {
        m_pConnectSettings->SeedFirstRun();
    } else if (!m_pConnectSettings->Load()) {
        // The damaged file stays as it is; the program starts without a radio.
        QMessageBox::warning(nullptr, "Connection settings",
                             "The connection settings cannot be read; they are not changed.\n\n" +
                                 m_pConnectSettings->LoadError());
    }

    // First-run defaults beside the program.
    CopyDefaults();

    // The splash, until the user's first key or button press.
    m_pSplash = new CSplashWnd;
    m_pSplash->setAttribute(Qt::WA_DeleteOnClose);
    m_pSplash->show();

    // The main frame; theme and layout; the start-up connect while it is still hidden.
    m_pMainFrame = std::make_unique<CMainFrame>(*this);
    AppServices::SetMainWindow(m_pMainFrame.get());
    m_pMainFrame->ApplyTheme();
    m_pMainFrame->RestoreDockingLayout();
    SetMainFrameWindow(m_pMainFrame->MessageWindow());

    // Messages of other programs reach the frame as posted window messages: a registered
    // message by its name, a plain window message by its decimal number ("1090").
    connect(m_pBus.get(), &platform::CStationBus::messageReceived, this,
            [this](const QString& strMessage, quint64 wParam, qint64 lParam) {
                if (!m_pMainFrame)
                    return;
                bool bNumber = false;
                const uint nPlain = strMessage.toUInt(&bNumber);
                const unsigned int nMsg = bNumber ? nPlain : RegisteredMessage::Register(strMessage);
                PostRegisteredMessage(m_pMainFrame->MessageWindow(), nMsg, static_cast<uintptr_t>(wParam),
                                      static_cast<intptr_t>(lParam));
            });
    connect(m_pBus.get(), &platform::CStationBus::activateRequested, this, [this] {
        if (!m_pMainFrame)
            return;
        if (m_pMainFrame->isMinimized())
            m_pMainFrame->showNormal();
        m_pMainFrame->raise();
        m_pMainFrame->activateWindow();
    });

    // Keyboard and mouse activity of this program's windows.
    qApp->installEventFilter(this);

    m_pMainFrame->OnConnect();

    bool bZoomed = true;
    m_pMainFrame->RestorePlacement(bZoomed);
    if (bZoomed)
        m_pMainFrame->showMaximized();
    else
        m_pMainFrame->show();
    m_pMainFrame->RestoreDockingLayout();

    // Workers, in order.
    m_pComms->StartWorker();
    m_pWeb->StartWorker();
    m_pVoice->StartWorker();
    Trace("workers started");

    // The text-command server, when its setting says so.
    CIpServerSettings settings;
    settings.Load();
    m_pInterpreter = std::make_unique<CTextCommandInterpreter>(*m_pMainFrame);
    m_pInterpreter->SetProductInfo("Zelvane", QApplication::applicationVersion());
    if (settings.m_bListenerStart) {
        m_pIpServer->SetSettings(settings);
        m_pIpServer->SetMainFrame(m_pInterpreter.get());
        if (m_pIpServer->Start())
            Trace(QString("text-command server on port %1").arg(m_pIpServer->BoundPort()));
        else
            Trace("text-command server not started: " + m_pIpServer->LastError());
    }
    // DDE service with the first free instance number, and the radio topic.
    m_pDde = std::make_unique<CRadioDDEServer>();
    m_pDde->SetProductInfo("Zelvane", QApplication::applicationVersion(), QString());
    if (m_pDde->Initialise()) {
        m_strDdeService = m_pDde->RegisterInstanceService();
        if (!m_strDdeService.isEmpty()) {
            m_pDde->InitRadioTopic();
            // The DDE topic acts on the first radio window.
            m_pDde->SetRadioProvider([this]() -> IRadioLink* {
                if (!m_pMainFrame || m_pMainFrame->IsClosing())
                    return nullptr;
                const QList<CRadioFrame*> lstFrames = m_pMainFrame->RadioFrames();
                return lstFrames.isEmpty() ? nullptr : &lstFrames.first()->Link();
            });
            m_pDde->SetBringToFront([this] {
                m_pMainFrame->showNormal();
                m_pMainFrame->raise();
                m_pMainFrame->activateWindow();
            });
            m_pDde->SetDdeActivity([this] {
                PostRegisteredMessage(m_pMainFrame->MessageWindow(), RigMessage::nMsgDDE);
            });
            m_pMainFrame->setWindowTitle(QString("%1 [%2]").arg(CMainFrame::kTitle, m_strDdeService.right(3)));
            Trace("DDE service " + m_strDdeService);
        }
    }

    return true;
}

void CZelvaneApp::StopBackgroundServices(CClosing& closing)
{
    // From here on the engine reports to no window.
    SetMainFrameWindow(nullptr);
    closing.SetStage(6);  // "Emulated Ports": none are started by this program yet
    Trace("closing: Emulated Ports");
    closing.SetStage(7);
    Trace("closing: IP Server");
    m_pIpServer->SetClosing(true);
    m_pIpServer->Stop();
    closing.SetStage(8);
    Trace("closing: COM Port");
    m_pComms->Stop();
    closing.SetStage(9);
    Trace("closing: Web page updates");
    m_pWeb->Stop();
    closing.SetStage(10);
    Trace("closing: Voice");
    m_pVoice->Stop();
}

QWidget* CZelvaneApp::Splash() const
{
    return m_pSplash.data();
}

void CZelvaneApp::CopyDefaults()
{
    const QString kLastBuild = QStringLiteral("CZelvaneApp::nLastBuild");
    constexpr int kThisBuild = 340;
    if (RigOptions::ReadInt(kLastBuild, 0) >= kThisBuild)
        return;
    // Files only, never over one the user already has.
    const QDir defaults(QFileInfo(m_strProgramFile).absolutePath() + "/Defaults");
    const QString strData = RigDataFolder();
    QDir().mkpath(strData);
    for (const QFileInfo& file : defaults.entryInfoList(QDir::Files | QDir::Hidden)) {
        const QString strTarget = strData + "/" + file.fileName();
        if (!QFileInfo::exists(strTarget) && !QFile::copy(file.absoluteFilePath(), strTarget))
            Trace("default file not copied: " + file.fileName());
    }
    RigOptions::WriteInt(kLastBuild, kThisBuild);
}

void CZelvaneApp::RequestRestart(int nMode)
{
    m_bRestart = true;
    m_nRestartMode = nMode;
    if (m_pMainFrame)
        QMetaObject::invokeMethod(m_pMainFrame.get(), &QWidget::close, Qt::QueuedConnection);
}

void CZelvaneApp::RestartProgram()
{
    if (!m_bRestart)
        return;
    m_bRestart = false;
    if (m_nRestartMode == 1) {
        // Every setting of the program goes with its key.
        platform::CRegistryKey parent;
        uint32_t nError = parent.Open(platform::RegistryRoot::CurrentUser, "Software\\Amateur Radio",
                                      platform::RegAccess::AllAccess);
        if (nError == 0)
            nError = parent.DeleteKey("ZelvaneRig");
        if (nError != 0 && nError != 2)
            QMessageBox::critical(nullptr, "Error", QString("Error deleting registry keys: error %1").arg(nError));
    } else if (m_nRestartMode == 2 && m_pMainFrame) {
        SendRegisteredMessage(m_pMainFrame->MessageWindow(), RigMessage::nMsgResetTable);
    }
    qint64 nPid = 0;
    if (QProcess::startDetached(m_strProgramFile, {"-m", "-quiet"}, QString(), &nPid))
        Trace(QString("restarted as process %1").arg(nPid));
    else
        Trace("restart failed: " + m_strProgramFile);
}

bool CZelvaneApp::UserActiveWithin(int nMilliseconds) const
{
    return m_timerSinceInput.elapsed() <= nMilliseconds;
}

bool CZelvaneApp::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    switch (pEvent->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        m_timerSinceInput.restart();
        break;
    default:
        break;
    }
    // A key or button press while the splash is up only takes the splash away. Once closed
    // it no longer counts, though its deletion may still be pending: the user's next keys
    // go where they are typed.
    if (m_pSplash && m_pSplash->isVisible()) {
        switch (pEvent->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::NonClientAreaMouseButtonPress:
            m_pSplash->close();
            if (m_pMainFrame)
                m_pMainFrame->update();
            return true;
        default:
            break;
        }
    }
    switch (pEvent->type()) {
    case QEvent::MouseMove: {
        const QPoint ptGlobal = static_cast<QMouseEvent*>(pEvent)->globalPosition().toPoint();
        if (ptGlobal != m_ptLastMouse) {
            m_ptLastMouse = ptGlobal;
            m_timerSinceInput.restart();
        }
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(pWatched, pEvent);
}
