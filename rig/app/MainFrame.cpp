#include "rig/app/MainFrame.h"

#include "platform/StationBus.h"
#include "rig/app/AboutDlg.h"
#include "rig/app/MDIClientWnd.h"
#include "rig/app/PaneWindows.h"
#include "rig/app/RadioFrame.h"
#include "rig/app/ResetDlg.h"
#include "rig/app/TimeoutDlg.h"
#include "rig/app/ZelvaneApp.h"
#include "rig/cat/Connection.h"
#include "rig/cat/PortTransport.h"
#include "rig/cat/widgets/ConnectDlg.h"
#include "rig/controls/OptionArrays.h"
#include "rig/controls/RigOptionStore.h"
#include "rig/controls/widgets/Closing.h"
#include "rig/shell/RadioDDEServer.h"
#include "rig/shell/RigRegisteredMessages.h"
#include "rig/shell/WinKeyState.h"
#include "rig/shell/Settings.h"
#include "station/core/RegisteredMessage.h"
#include "station/core/AppServices.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QStatusBar>
#include <QThread>
#include <QToolBar>

const QString CMainFrame::kTitle = QStringLiteral("ZLV Rig Control");

namespace {

const QString kPlacementKey = QStringLiteral("Main Frame Size rect");
const QString kZoomedKey = QStringLiteral("Main Frame Zoomed");
const QString kLayoutKey = QStringLiteral("NormalLayout");

}  // namespace

CMainFrame::CMainFrame(CZelvaneApp& app) : m_app(app)
{
    setObjectName("MainFrame");
    setWindowTitle(kTitle);
    m_pMdi = new CMDIClientWnd(this);
    m_pMdi->setObjectName("MdiClient");
    m_pMdi->setViewMode(QMdiArea::TabbedView);
    m_pMdi->setTabsClosable(true);
    setCentralWidget(m_pMdi);
    m_launcher.SetMessageBox([this](const QString& strCaption, const QString& strText) {
        QMessageBox::critical(isVisible() ? this : nullptr, strCaption, strText);
    });
    // Registered messages to the frame: from connections, workers, its own windows and,
    // over the station bus, from other programs.
    m_pMessages = new CRegisteredMessageReceiver(this);
    m_pMessages->setObjectName("MainFrameMessages");
    m_pMessages->SetHandler(RigMessage::nMsgCommsTimeout, [this](const CRegisteredMessageEvent& msg) {
        OnCommsTimeout(msg.m_wParam, msg.m_lParam);
        return intptr_t(0);
    });
    m_pMessages->SetHandler(RigMessage::nMsgCloseRadio, [this](const CRegisteredMessageEvent& msg) {
        OnCloseRadioOnPort(static_cast<int>(msg.m_lParam));
        return intptr_t(0);
    });
    m_pMessages->SetHandler(RigMessage::nMsgStart, [this](const CRegisteredMessageEvent& msg) {
        return intptr_t(m_launcher.OnStartProgram(msg.m_wParam, msg.m_lParam));
    });
    m_pMessages->SetHandler(RigMessage::nMsgRestartApp, [this](const CRegisteredMessageEvent&) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_app.RequestRestart(0);
        QApplication::restoreOverrideCursor();
        return intptr_t(0);
    });
    m_pMessages->SetHandler(RigMessage::nMsgResetTable, [](const CRegisteredMessageEvent&) {
        // The next start restores no panes.
        RigOptions::WriteBytes(kLayoutKey, QByteArray());
        return intptr_t(0);
    });
    m_pMessages->SetHandler(kMsgProgCommand, [this](const CRegisteredMessageEvent& msg) {
        return OnProgCommand(msg.m_wParam, msg.m_lParam);
    });
    BuildPanes();
    BuildMenus();
    BuildToolBars();
    statusBar()->showMessage("Ready");
    resize(1100, 720);
    // The built layout, for "&Default Layout".
    m_abyDefaultLayout = saveState();
    m_pMdi->setViewMode(Settings().m_bTabsShowTabs ? QMdiArea::TabbedView : QMdiArea::SubWindowView);
    BuildPaneFeatures();
}

CMainFrame::~CMainFrame()
{
    // Radio windows go before the frame's other children: their views still talk to it.
    for (CRadioFrame* pFrame : RadioFrames())
        RemoveRadioWindow(pFrame);
}

void CMainFrame::BuildMenus()
{
    QMenu* pFile = menuBar()->addMenu("&File");
    QAction* pConnect = pFile->addAction("&Connect...", this, &CMainFrame::OnConnect);
    pConnect->setObjectName("Connect");
    QAction* pDisconnect = pFile->addAction("&Disconnect", this, &CMainFrame::OnDisconnect);
    pDisconnect->setObjectName("Disconnect");
    pDisconnect->setEnabled(false);
    connect(m_pMdi, &QMdiArea::subWindowActivated, this, &CMainFrame::UpdateDisconnect);
    pFile->addSeparator();
    pFile->addAction("Rest&art", this, [this] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_app.RequestRestart(0);
        QApplication::restoreOverrideCursor();
    })->setObjectName("Restart");
    pFile->addAction("R&eset...", this, [this] {
        CResetDlg dlg(this);
        if (dlg.exec() == QDialog::Accepted)
            m_app.RequestRestart(dlg.Mode());
    })->setObjectName("Reset");
    pFile->addSeparator();
    pFile->addAction("E&xit", this, &QWidget::close)->setObjectName("Exit");

    QMenu* pView = menuBar()->addMenu("&View");
    QAction* pFullScreen = pView->addAction("&Full Screen", this, &CMainFrame::ToggleFullScreen);
    pFullScreen->setObjectName("FullScreen");
    pFullScreen->setShortcut(Qt::Key_F4);
    pFullScreen->setShortcutContext(Qt::ApplicationShortcut);

    QMenu* pRadio = menuBar()->addMenu("&Radio");
    pRadio->addAction("Slider &Controls", this, [this] {
        if (CRadioFrame* pFrame = CurrentRadioFrame())
            pFrame->ToggleSliders();
    })->setObjectName("SliderControls");
    pRadio->addAction("&Next Slider Layout", this, [this] {
        if (CRadioFrame* pFrame = CurrentRadioFrame())
            pFrame->NextSliderLayout();
    })->setObjectName("NextSliderLayout");

    BuildPaneCommands();
    BuildFavouriteCommands();
    BuildAudioCommands();
    BuildProgramsMenu();
    BuildRadioViewCommands();
    BuildTesterCommands();

    QMenu* pWindow = menuBar()->addMenu("&Window");
    pWindow->addAction("&Cascade", m_pMdi, &QMdiArea::cascadeSubWindows);
    pWindow->addAction("&Tile", m_pMdi, &QMdiArea::tileSubWindows);

    QMenu* pHelp = menuBar()->addMenu("&Help");
    pHelp->addAction("&About Zelvane", this, [this] {
        CAboutDlg dlg(this);
        dlg.exec();
    })->setObjectName("About");

    BuildRoutedCommands();
    BuildFrameCommands();
}

QToolBar* CMainFrame::ToolBar(const QString& strTitle) const
{
    return findChild<QToolBar*>("ToolBar" + strTitle);
}

QMenu* CMainFrame::MenuNamed(const QString& strPath)
{
    const auto Plain = [](QString strCaption) { return strCaption.remove(u'&').trimmed().toLower(); };
    QMenu* pParent = nullptr;
    for (const QString& strCaption : strPath.split(u'/', Qt::SkipEmptyParts)) {
        const QList<QAction*> lstActions = pParent ? pParent->actions() : menuBar()->actions();
        QMenu* pFound = nullptr;
        for (QAction* pAction : lstActions) {
            if (pAction->menu() && Plain(pAction->text()) == Plain(strCaption)) {
                pFound = pAction->menu();
                break;
            }
        }
        if (!pFound) {
            if (pParent) {
                pFound = pParent->addMenu(strCaption);
            } else {
                // New top-level popups go before "&Window" and "&Help", which stay last.
                pFound = new QMenu(strCaption, menuBar());
                QAction* pBefore = nullptr;
                for (QAction* pAction : lstActions) {
                    const QString strPlain = Plain(pAction->text());
                    if (strPlain == QLatin1String("window") || strPlain == QLatin1String("help")) {
                        pBefore = pAction;
                        break;
                    }
                }
                menuBar()->insertMenu(pBefore, pFound);
            }
        }
        pParent = pFound;
    }
    return pParent;
}

void CMainFrame::OnConnect()
{
    if (m_bClosing)
        return;
    const bool bAuto = m_bFirstConnect && m_app.AutoConnect();
    m_bFirstConnect = false;
    auto pConnection = std::make_unique<CConnection>();
    CConnectDlg dlg(isVisible() ? this : nullptr, *pConnection, m_app.ConnectSettings(), bAuto);
    if (dlg.exec() != QDialog::Accepted)
        return;
    const ConnectOutcome& outcome = dlg.Outcome();
    // The port's timeout count starts afresh under the new radio's name.
    STimeoutPort& port = m_mapTimeouts[PortNumberOf(outcome.strPort)];
    port.strRadio = outcome.strModel;
    port.bArmed = true;
    port.nFailures = 0;
    CZelvaneApp::Trace(QString("connected %1 on %2").arg(outcome.strModel, outcome.strPort));
    OpenRadioWindow(std::move(pConnection), outcome.strMappedModel, outcome.strRadioCommands);
}

CRadioFrame* CMainFrame::OpenRadioWindow(std::unique_ptr<CConnection> pConnection, const QString& strModel,
                                         const QString& strTitle)
{
    auto* pFrame = new CRadioFrame(std::move(pConnection), strModel, strTitle, &m_app.CommsQueue(), this);
    QMdiSubWindow* pSub = m_pMdi->addSubWindow(pFrame);
    pSub->setAttribute(Qt::WA_DeleteOnClose, false);
    pSub->setWindowTitle(strTitle);
    // The window's close goes through its view; the result of the close request removes it.
    pSub->installEventFilter(this);
    // Queued: the close result arrives inside the view's own event handling.
    connect(pFrame, &CRadioFrame::Closed, this, [this](CRadioFrame* p) { OnRadioFrameClosed(p); },
            Qt::QueuedConnection);
    pSub->showMaximized();
    UpdateDisconnect();
    RefreshRadioSync();
    emit RadioWindowOpened(pFrame);
    return pFrame;
}

bool CMainFrame::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pEvent->type() == QEvent::Close && !m_bClosing) {
        if (auto* pSub = qobject_cast<QMdiSubWindow*>(pWatched)) {
            if (auto* pFrame = qobject_cast<CRadioFrame*>(pSub->widget()); pFrame && !pFrame->IsClosed()) {
                pFrame->RequestClose();
                pEvent->ignore();
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(pWatched, pEvent);
}

void CMainFrame::RemoveRadioWindow(CRadioFrame* pFrame)
{
    for (QMdiSubWindow* pSub : m_pMdi->subWindowList()) {
        if (pSub->widget() == pFrame) {
            m_pMdi->removeSubWindow(pSub);
            delete pSub;  // the frame and its view with it
            UpdateDisconnect();
            RefreshRadioSync();
            return;
        }
    }
}

CRadioFrame* CMainFrame::CurrentRadioFrame() const
{
    if (QMdiSubWindow* pSub = m_pMdi->activeSubWindow()) {
        if (auto* pFrame = qobject_cast<CRadioFrame*>(pSub->widget()))
            return pFrame;
    }
    const QList<CRadioFrame*> lstFrames = RadioFrames();
    return lstFrames.size() == 1 ? lstFrames.first() : nullptr;
}

void CMainFrame::UpdateDisconnect()
{
    if (auto* pDisconnect = findChild<QAction*>("Disconnect"))
        pDisconnect->setEnabled(!m_bClosing && CurrentRadioFrame());
    UpdateRadioCommandStates();
}

void CMainFrame::OnDisconnect()
{
    if (CRadioFrame* pFrame = CurrentRadioFrame(); pFrame && !m_bClosing)
        pFrame->RequestClose();
}

QList<CRadioFrame*> CMainFrame::RadioFrames() const
{
    QList<CRadioFrame*> lstFrames;
    for (QMdiSubWindow* pSub : m_pMdi->subWindowList(QMdiArea::CreationOrder)) {
        if (auto* pFrame = qobject_cast<CRadioFrame*>(pSub->widget()))
            lstFrames << pFrame;
    }
    return lstFrames;
}

void CMainFrame::RestorePlacement(bool& bZoomed)
{
    QList<int> anRect;
    ReadOptionIntArray(kPlacementKey, anRect);
    QRect rcSaved;
    if (anRect.size() == 4)
        rcSaved = QRect(QPoint(anRect[2], anRect[0]), QPoint(anRect[3] - 1, anRect[1] - 1));
    bZoomed = RigOptions::ReadInt(kZoomedKey, bZoomed ? 1 : 0) != 0;
    if (rcSaved.isEmpty())
        return;
    for (QScreen* pScreen : QGuiApplication::screens()) {
        const QRect rcMeet = pScreen->geometry().intersected(rcSaved);
        if (rcMeet.width() > 0 && rcMeet.height() > 0) {
            setGeometry(rcSaved);
            return;
        }
    }
}

void CMainFrame::SavePlacement()
{
    const QRect rc = isMaximized() || isMinimized() ? normalGeometry() : geometry();
    WriteOptionIntArray(kPlacementKey, {rc.top(), rc.bottom() + 1, rc.left(), rc.right() + 1});
    RigOptions::WriteInt(kZoomedKey, isMaximized() ? 1 : 0);
}

void CMainFrame::RestoreDockingLayout()
{
    if (m_bDockingRestored)
        return;
    m_bDockingRestored = true;
    if (const auto abyLayout = RigOptions::ReadBytes(kLayoutKey); abyLayout && !abyLayout->isEmpty())
        restoreState(*abyLayout);
}

void CMainFrame::SaveDockingLayout()
{
    RigOptions::WriteBytes(kLayoutKey, saveState());
}

void CMainFrame::DefaultLayout()
{
    restoreState(m_abyDefaultLayout);
}

void CMainFrame::ToggleMainTabs()
{
    const bool bTabs = m_pMdi->viewMode() != QMdiArea::TabbedView;
    m_pMdi->setViewMode(bTabs ? QMdiArea::TabbedView : QMdiArea::SubWindowView);
    Settings().m_bTabsShowTabs = bTabs ? 1 : 0;
    Settings().Save();
    UpdateToggleChecks();
}

void CMainFrame::ToggleFullScreen()
{
    // The toolbars of the other mode come back; the first time in full screen, none.
    const QByteArray abyThisMode = saveState();
    if (!m_abyOtherModeLayout.isEmpty()) {
        restoreState(m_abyOtherModeLayout);
    } else {
        for (QToolBar* pBar : findChildren<QToolBar*>())
            pBar->hide();
        for (QDockWidget* pDock : findChildren<QDockWidget*>())
            pDock->close();
    }
    m_abyOtherModeLayout = abyThisMode;
    if (m_bFullScreen) {
        setWindowState(m_eStateBeforeFullScreen);
        if (!(m_eStateBeforeFullScreen & Qt::WindowMaximized))
            setGeometry(m_rcBeforeFullScreen);
        statusBar()->show();
        menuBar()->show();
    } else {
        m_rcBeforeFullScreen = geometry();
        m_eStateBeforeFullScreen = windowState() & ~Qt::WindowFullScreen;
        statusBar()->hide();
        showFullScreen();
    }
    m_bFullScreen = !m_bFullScreen;
}

void CMainFrame::closeEvent(QCloseEvent* pEvent)
{
    if (!m_bClosed)
        OnClose();
    pEvent->accept();
}

void CMainFrame::OnClose()
{
    if (m_bClosing)
        return;
    m_bClosing = true;
    AppServices::SetClosing(true);
    CZelvaneApp::Trace("closing");
    CClosing closing(this);
    closing.show();
    closing.raise();

    closing.SetStage(0);
    CZelvaneApp::Trace("closing: DDE Server");
    if (CRadioDDEServer* pDde = m_app.DdeServer())
        pDde->Close();
    closing.SetStage(1);
    CZelvaneApp::Trace("closing: LDG Electronics");
    SavePlacement();
    SaveDockingLayout();
    StopAudioRecording(closing);
    closing.SetStage(4);
    CZelvaneApp::Trace("closing: WinKey");
    GetWinKeyState().Close();
    closing.SetStage(5);
    CZelvaneApp::Trace("closing: Quick Save");
    m_app.StopBackgroundServices(closing);
    closing.SetStage(11);
    CZelvaneApp::Trace("closing: Radio Display");
    for (CRadioFrame* pFrame : RadioFrames())
        RemoveRadioWindow(pFrame);
    UpdateDisconnect();
    SaveMixerWindows();
    QThread::msleep(500);
    closing.hide();
    m_app.RestartProgram();
    platform::CStationBus::Broadcast("RegisteredMessage::nMsgZLVDisconnected");
    CZelvaneApp::Trace("disconnected");
    m_bClosed = true;
    showMinimized();
    QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

std::vector<ITextCommandTarget*> CMainFrame::RadioViews() const
{
    std::vector<ITextCommandTarget*> vecViews;
    if (m_bClosing)
        return vecViews;
    for (CRadioFrame* pFrame : RadioFrames())
        vecViews.push_back(pFrame);
    return vecViews;
}

ITextCommandTarget* CMainFrame::ActiveRadioView() const
{
    if (m_bClosing)
        return nullptr;
    QMdiSubWindow* pSub = m_pMdi->activeSubWindow();
    return pSub ? qobject_cast<CRadioFrame*>(pSub->widget()) : nullptr;
}

bool CMainFrame::IsActiveRadio(unsigned nOwnerContext)
{
    QMdiSubWindow* pSub = m_pMdi->currentSubWindow();
    auto* pFrame = pSub ? qobject_cast<CRadioFrame*>(pSub->widget()) : nullptr;
    return pFrame && pFrame->View().OwnerContext() == nOwnerContext;
}

void CMainFrame::SetDdeItem(int nItem, const QString& strText)
{
    if (CRadioDDEServer* pDde = m_app.DdeServer(); pDde && !m_bClosing)
        pDde->SetItemValue(nItem, strText);
}

bool CMainFrame::UserActiveWithin(int nMilliseconds)
{
    return m_app.UserActiveWithin(nMilliseconds);
}

bool CMainFrame::IsLeftButtonDown()
{
    return QGuiApplication::mouseButtons() & Qt::LeftButton;
}

bool CMainFrame::IsApplicationActive()
{
    return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

void CMainFrame::BuildProgramsMenu()
{
    // The suite's programs: found on the station bus and brought forward, else started.
    QMenu* pPrograms = menuBar()->addMenu("&Programs");
    struct Entry {
        const char* pszText;
        const char* pszName;
        int nKey;  // index into the suite's programs
    };
    for (const Entry& entry : {Entry{"Logbook &Display", "Logbook", 0}, Entry{"&Rotator", "Rotator", 1},
                               Entry{"&Glyphcast X", "Glyphcast", 2}, Entry{"Satellite Trac&ker", "SatelliteTracker", 3}}) {
        const CProgramLauncher::SSuiteProgram& program = CProgramLauncher::kSuitePrograms[entry.nKey];
        pPrograms->addAction(entry.pszText, this, [this, &program] {
            m_launcher.LaunchOrActivate(QString::fromLatin1(program.pszWindowClass),
                                        QString::fromLatin1(program.pszExecutable), true);
        })->setObjectName(entry.pszName);
    }
    pPrograms->addSeparator();
    pPrograms->addAction("&Ruduri", this, [this] { m_launcher.FindOrStart(CProgramLauncher::Tool::Ruduri); })
        ->setObjectName("Ruduri");
    pPrograms->addAction("&Synchroniser", this, [this] { m_launcher.FindOrStart(CProgramLauncher::Tool::Synchroniser); })
        ->setObjectName("Synchroniser");
    pPrograms->addAction("3rd-Party &Serial Port Client", this,
                         [this] { m_launcher.FindOrStart(CProgramLauncher::Tool::SerialPortClient); })
        ->setObjectName("SerialPortClient");
}

intptr_t CMainFrame::OnProgCommand(uintptr_t wParam, intptr_t lParam)
{
    if (m_bClosing)
        return 0;
    CRadioFrame* pFrame = CurrentRadioFrame();
    if (!pFrame || pFrame->IsClosed())
        return 0;
    // The radio view's "RegisteredMessage::nMsgProgCommand".
    return static_cast<intptr_t>(pFrame->View().ProgCommand(static_cast<int>(wParam), lParam));
}

void CMainFrame::OnCommsTimeout(uint64_t wParam, int64_t lParam)
{
    if (!Settings().m_bCommsTimeoutMsg)
        return;
    const int nPort = static_cast<int>((wParam >> 16) & 0xFFFF);
    const bool bFlag = (wParam & 0xFFFF) != 0;
    if (lParam == -1) {
        STimeoutPort& port = m_mapTimeouts[nPort];
        port.bArmed = bFlag;
        if (!bFlag)
            port.nFailures = 0;
        return;
    }
    auto it = m_mapTimeouts.find(nPort);
    if (it == m_mapTimeouts.end() || !it->second.bArmed)
        return;
    STimeoutPort& port = it->second;
    if (lParam != 0) {
        port.nFailures += static_cast<uint32_t>(lParam);
    } else {
        port.nFailures = 0;
        if (port.pWindow && port.pWindow->isVisible())
            port.pWindow->hide();
    }
    if (port.nFailures < 10)
        return;
    if (!port.pWindow)
        port.pWindow = new CTimeoutDlg(this, m_pMessages);
    if (port.pWindow->isVisible())
        return;
    if (isMinimized())
        showNormal();
    // Serial ports are named "COM" with their number; other devices by their path.
    const QString strPortName = PortNameOfNumber(nPort);
    const QString strWhere = strPortName.startsWith("COM") || strPortName.isEmpty() ? QString("COM%1").arg(nPort)
                                                                                    : strPortName;
    port.pWindow->SetPort(nPort, QString("The connection with %1 on %2 has stopped working.\n\n"
                                         "(To disable this message select the Comms page in the Program Options "
                                         "and uncheck 'Display timeout warnings'.)")
                                     .arg(port.strRadio, strWhere));
    port.pWindow->adjustSize();
    port.pWindow->move(geometry().center() - port.pWindow->rect().center());
    port.pWindow->show();
}

CTimeoutDlg* CMainFrame::TimeoutWindow(int nPort) const
{
    const auto it = m_mapTimeouts.find(nPort);
    return it == m_mapTimeouts.end() ? nullptr : it->second.pWindow.data();
}

void CMainFrame::OnCloseRadioOnPort(int nPort)
{
    for (CRadioFrame* pFrame : RadioFrames()) {
        if (!pFrame->IsClosed() && pFrame->View().Connection() && PortNumberOf(pFrame->View().Connection()->m_strPort) == nPort) {
            pFrame->RequestClose();
            return;
        }
    }
}

void CMainFrame::BuildPanes()
{
    // Every pane exists, closed, before a stored layout is restored, so that the layout
    // brings back the panes it had open.
    setDockNestingEnabled(true);
    for (const PaneInfo& info : PaneTable()) {
        auto* pDock = new QDockWidget(info.pszTitle, this);
        pDock->setObjectName(QString("Pane%1").arg(info.nPane));
        pDock->setAllowedAreas(info.eAllowedSides);
        QWidget* pWindow = nullptr;
        if (info.nPane == 155)
            pWindow = m_pSelection = new CSelectionDlg(pDock);
        else if (info.nPane == 143)
            pWindow = m_pRadioSync = new CRadioSync(pDock);
        else if (!(pWindow = CreateAudioPaneWindow(info.nPane, pDock)))
            pWindow = new CPaneWindow(info.nPane, info.pszTitle, pDock);
        pDock->setWidget(pWindow);
        addDockWidget(info.eInitialSide, pDock);
        pDock->hide();
    }
    connect(m_pMdi, &QMdiArea::subWindowActivated, this, &CMainFrame::RefreshRadioSync);
    connect(Pane(143), &QDockWidget::visibilityChanged, this, [this](bool bVisible) {
        if (bVisible)
            RefreshRadioSync();
    });
}

void CMainFrame::BuildPaneCommands()
{
    // Each pane command shows a check mark while its window is visible.
    const auto AddPaneCommand = [this](QMenu* pMenu, const char* pszText, int nPane) {
        QAction* pAction = pMenu->addAction(pszText, this, [this, nPane] { TogglePane(nPane); });
        pAction->setObjectName(QString("OpenPane%1").arg(nPane));
        pAction->setCheckable(true);
        connect(Pane(nPane), &QDockWidget::visibilityChanged, pAction, &QAction::setChecked);
    };
    const auto AddPageCommand = [this](QMenu* pMenu, const char* pszText, int nPage, const char* pszName) {
        pMenu->addAction(pszText, this, [this, nPage] { ShowSelectionPage(nPage); })->setObjectName(pszName);
    };
    QMenu* pBands = menuBar()->addMenu("&Bands");
    AddPageCommand(pBands, "Displa&y", CSelectionDlg::kBands, "BandsDisplay");
    QMenu* pFavourites = menuBar()->addMenu("Fa&vourites");
    AddPageCommand(pFavourites, "Displa&y", CSelectionDlg::kFavourites, "FavouritesDisplay");
    QMenu* pQuick = menuBar()->addMenu("&Quick Save");
    AddPageCommand(pQuick, "&Display", CSelectionDlg::kQuickSave, "QuickSaveDisplay");
    QMenu* pPanes = menuBar()->addMenu("&Tools");
    AddPaneCommand(pPanes, "Selection &Window", 155);
    AddPageCommand(pPanes, "&Advanced", CSelectionDlg::kAdvanced, "AdvancedDisplay");
    pPanes->addSeparator();
    AddPaneCommand(pPanes, "Short&wave Database", 152);
    AddPaneCommand(pPanes, "&Bandscope", 150);
    AddPaneCommand(pPanes, "Cale&ndar", 154);
    AddPaneCommand(pPanes, "Audio Grabber", 153);
    AddPaneCommand(pPanes, "LDG Electronics ATUs", 144);
    AddPaneCommand(pPanes, "Synchronisation", 143);
}

QDockWidget* CMainFrame::Pane(int nPane) const
{
    return findChild<QDockWidget*>(QString("Pane%1").arg(nPane));
}

void CMainFrame::TogglePane(int nPane)
{
    QDockWidget* pDock = Pane(nPane);
    if (!pDock)
        return;
    if (pDock->isHidden()) {
        pDock->show();
        pDock->raise();
    } else {
        pDock->close();
    }
}

void CMainFrame::ShowSelectionPage(int nPage)
{
    m_pSelection->SetPage(nPage);
    QDockWidget* pDock = Pane(155);
    pDock->show();
    pDock->raise();
}

void CMainFrame::RefreshRadioSync()
{
    if (m_bClosing || !m_pRadioSync || Pane(143)->isHidden())
        return;
    QStringList lstRadios;
    const QList<CRadioFrame*> lstFrames = RadioFrames();
    for (CRadioFrame* pFrame : lstFrames)
        lstRadios << pFrame->Title();
    QMdiSubWindow* pActive = m_pMdi->activeSubWindow();
    const int nActive = pActive ? static_cast<int>(lstFrames.indexOf(qobject_cast<CRadioFrame*>(pActive->widget()))) : -1;
    m_pRadioSync->Refresh(lstRadios, nActive);
}
