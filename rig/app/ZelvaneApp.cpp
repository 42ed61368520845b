#include "rig/app/ZelvaneApp.h"

#include "platform/StationBus.h"
#include "rig/app/MainFrame.h"
#include "rig/app/RadioFrame.h"
#include "rig/controls/FileFunctions.h"
#include "rig/controls/RigOptionStore.h"
#include "rig/controls/widgets/Closing.h"
#include "rig/shell/AdminVerbs.h"
#include "rig/shell/CLInfo.h"
#include "rig/shell/IpCommandServer.h"
#include "rig/shell/IpServerSettings.h"
#include "rig/shell/RadioDDEServer.h"
#include "rig/shell/RigWorkerThread.h"
#include "rig/shell/ServiceManager.h"
#include "rig/shell/TextCommandInterpreter.h"
#include "station/core/AppServices.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <cstdio>

CZelvaneApp::CZelvaneApp(const QStringList& lstArguments, QObject* pParent)
    : QObject(pParent), m_lstArguments(lstArguments)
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

    // The main frame; theme and layout; the start-up connect while it is still hidden.
    m_pMainFrame = std::make_unique<CMainFrame>(*this);
    AppServices::SetMainWindow(m_pMainFrame.get());
    m_pMainFrame->RestoreDockingLayout();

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
            m_pMainFrame->setWindowTitle(QString("%1 [%2]").arg(CMainFrame::kTitle, m_strDdeService.right(3)));
            Trace("DDE service " + m_strDdeService);
        }
    }

    return true;
}

void CZelvaneApp::StopBackgroundServices(CClosing& closing)
{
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
