// The main frame's settings set, its option toggles, the "Tuning" and "Scanning" popups,
// the four toolbars with their captions, and the commands that open the program's
// existing dialogs (IP server, archive, DDE monitor, remote servers, layout sheet, global
// settings, toolbar customisation).

#include "rig/app/MainFrame.h"

#include "rig/app/RadioFrame.h"
#include "rig/app/ZelvaneApp.h"
#include "rig/controls/FileFunctions.h"
#include "rig/controls/widgets/ApplyTheme.h"
#include "rig/controls/widgets/CustomisePageHelp.h"
#include "rig/controls/widgets/LayoutSheet.h"
#include "rig/requests/RefreshData.h"
#include "rig/shell/IpCommandServer.h"
#include "rig/shell/RadioDDEServer.h"
#include "rig/shell/RigRegisteredMessages.h"
#include "rig/shell/RigWorkerThread.h"
#include "rig/shell/Settings.h"
#include "rig/shell/widgets/ArchiveDlg.h"
#include "rig/shell/widgets/DDESupport.h"
#include "rig/shell/widgets/IPServerDlg.h"
#include "rig/shell/widgets/ServiceWindow.h"
#include "station/profile/StationLibrary.h"

#include <QActionGroup>
#include <algorithm>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Captions of the toolbar buttons.
const std::map<int, const char*>& ToolbarCaptions()
{
    static const std::map<int, const char*> s_map{
        {57600, "Connect"},       {32771, "DX Cluster"},   {33078, "Selection"},   {33362, "Logbook"},
        {32776, "Favorite"},      {33268, "Satellites"},   {33074, "Quick Save"},  {33284, "SW Data"},
        {33081, "Full Screen"},   {33115, "Ruduri"},       {33255, "Sliders"},     {33406, "Synch"},
        {33290, "Customize"},     {33615, "Remote"},       {33079, "Options"},     {33674, "Serial"},
        {32909, "Forums"},        {33817, "GCX"},          {33872, "YouTube"},     {33589, "Bandscope"},
        {33091, "Undo"},          {33607, "Audio Grabber"}, {33092, "Redo"},       {33608, "Audio Browser"},
        {599, "Programs"},        {33779, "Main Tabs"},    {33364, "Logbook"}};
    return s_map;
}

// Commands the frame built before their numbers were its action names.
const std::map<int, const char*>& NamedCommands()
{
    static const std::map<int, const char*> s_map{
        {57600, "Connect"},         {33260, "Disconnect"},      {33078, "OpenPane155"},    {33081, "FullScreen"},
        {33284, "OpenPane152"},     {33589, "OpenPane150"},     {33607, "OpenPane153"},    {33658, "OpenPane154"},
        {33830, "OpenPane144"},     {33820, "OpenPane143"},     {33364, "Logbook"},        {33640, "Rotator"},
        {33817, "Glyphcast"},       {33268, "SatelliteTracker"}, {33115, "Ruduri"},        {33406, "Synchroniser"},
        {33674, "SerialPortClient"}, {33255, "SliderControls"}};
    return s_map;
}

QString CommandName(int nCommand)
{
    return QStringLiteral("cmd%1").arg(nCommand);
}

// The step texts of the Fine I and Fine II groups and of the scanning popups.
const char* const kFineSteps[] = {"1.0 KHz", "2.5 KHz", "5 KHz", "10 KHz", "25 KHz", "50 KHz", "100 KHz", "200 KHz"};
const char* const kScanSteps[] = {"5 KHz", "10 KHz", "25 KHz", "50 KHz", "100 KHz", "200 KHz", "500 KHz"};

}  // namespace

CSettings& CMainFrame::Settings()
{
    return m_app.Settings();
}

QAction* CMainFrame::Command(int nCommand) const
{
    if (auto* pAction = findChild<QAction*>(CommandName(nCommand)))
        return pAction;
    const auto it = NamedCommands().find(nCommand);
    return it == NamedCommands().end() ? nullptr : findChild<QAction*>(QString::fromLatin1(it->second));
}

QAction* CMainFrame::AddCommand(QMenu* pMenu, int nCommand, const QString& strText, std::function<void()> fnHandler)
{
    auto* pAction = new QAction(strText, this);
    pAction->setObjectName(CommandName(nCommand));
    if (fnHandler)
        connect(pAction, &QAction::triggered, this, [fnHandler = std::move(fnHandler)] { fnHandler(); });
    if (pMenu)
        pMenu->addAction(pAction);
    else
        addAction(pAction);
    return pAction;
}

void CMainFrame::BuildFrameCommands()
{
    m_pMessages->SetHandler(RigMessage::nMsgNewSettings, [this](const CRegisteredMessageEvent&) {
        OnNewSettings();
        return intptr_t(0);
    });

    // Option toggles: each inverts its member and shows a check mark while it is set.
    struct Toggle {
        int nCommand;
        const char* pszMenu;  // null: placed later ("Tuning") or no menu item (an accelerator)
        const char* pszText;
        int CSettings::*pMember;
        bool bSave;
        bool bTellWindows;
    };
    const Toggle aToggles[] = {
        {33063, "Favourites", "&Show Markers", &CSettings::m_bFaveMarkers, true, true},
        {33281, "Quick Save", "&Show Markers", &CSettings::m_bQuickMarkers, true, true},
        {33780, "Customize", "Toolbar Te&xt", &CSettings::m_bToolbarText, true, true},
        {33295, "Tools/Out Of Band Warnings", "&Enable", &CSettings::m_bOOB, true, false},
        {33361, "Tools/Voice", "Speak Tooltips", &CSettings::m_bSpeakTooltips, true, false},
        {33590, nullptr, "Auto-Center", &CSettings::m_bAutoCenterFine, false, false},
        {33864, nullptr, "Log IP entries", &CSettings::m_bEnableIPLog, true, false},
        {33082, "Tools/Voice", "&Enable", &CSettings::m_bEnableVoice, true, false},
    };
    for (const Toggle& toggle : aToggles) {
        QMenu* pMenu = toggle.pszMenu ? MenuNamed(QString::fromLatin1(toggle.pszMenu)) : nullptr;
        QAction* pAction = AddCommand(pMenu, toggle.nCommand, toggle.pszText, [this, toggle] {
            int& nMember = Settings().*toggle.pMember;
            nMember = nMember ? 0 : 1;
            if (toggle.bSave)
                Settings().Save();
            if (toggle.nCommand == 33082)
                SpeakVoiceState();
            if (toggle.bTellWindows)
                SendToAllWindows(RigMessage::nMsgNewSettings);
            UpdateToggleChecks();
        });
        pAction->setCheckable(true);
        if (toggle.nCommand == 33864) {
            pAction->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_F12));
            pAction->setShortcutContext(Qt::ApplicationShortcut);
        }
        m_lstToggles.push_back({pAction, toggle.pMember});
    }
    UpdateToggleChecks();

    // View.
    QMenu* pView = MenuNamed("&View");
    QAction* pTabs = AddCommand(pView, 33779, "&Main Tabs", [this] { ToggleMainTabs(); });
    pTabs->setCheckable(true);
    pTabs->setChecked(Settings().m_bTabsShowTabs != 0);
    QAction* pSchemes = AddCommand(pView, 33294, "Color Schemes", [this] { OpenLayoutSheet(0); });
    MenuNamed("&View/&Toolbars");

    // Customize.
    QMenu* pCustomize = MenuNamed("&Customize");
    QAction* pLayout = AddCommand(pCustomize, 33290, "&Radio Layout", [this] { OpenLayoutSheet(-1); });
    AddCommand(pCustomize, 33781, "&Toolbars", [this] { CustomiseToolbars(); });
    AddCommand(pCustomize, 33853, "&Default Layout", [this] { DefaultLayout(); });

    // Tools.
    QMenu* pTools = MenuNamed("&Tools");
    pTools->addSeparator();
    QAction* pToolsLayout = pTools->addAction("&Customize Layout", pLayout, &QAction::trigger);
    pToolsLayout->setObjectName("ToolsCustomizeLayout");
    // The layout sheet needs a radio window, as the radio's own commands do.
    m_lstRadioCommands << pLayout << pSchemes << pToolsLayout;
    UpdateRadioCommandStates();
    AddCommand(pTools, 33668, "DDE Monitor", [this] { OpenDdeMonitor(); });
    AddCommand(pTools, 33794, "IP Server", [this] { OpenIpServer(); });
    // The emulated port's settings need the program's emulated ports.
    AddCommand(pTools, 33630, "&3rd-Party Serial Port")->setEnabled(false);
    AddCommand(pTools, 33614, "Archi&ve", [this] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        CArchiveDlg dlg(this, RigDataFolder());
        QApplication::restoreOverrideCursor();
        dlg.exec();
    });
    AddCommand(pTools, 33866, "ZLV Global Settings", [] { ShowGlobalOptions(); });
    AddCommand(pTools, 33083, "Scheduler Manager")->setEnabled(false);
    AddCommand(nullptr, 33280, "Band Scope Window");

    // Programs: the Ruduri is reached from the toolbars, not from the menu.
    if (QAction* pRuduri = Command(33115)) {
        if (auto* pMenu = qobject_cast<QMenu*>(pRuduri->parent()))
            pMenu->removeAction(pRuduri);
    }
    AddCommand(MenuNamed("&Programs"), 33615, "Remo&te Servers", [this] {
        CServiceWindow dlg(this, QCoreApplication::applicationDirPath());
        dlg.exec();
    });

    // The tab strip's commands (its menu is built with the tabs).
    AddCommand(nullptr, 33788, "&Hide Tabs", [this] { ToggleMainTabs(); });
    AddCommand(nullptr, 33787, "&Close", [this] {
        // The frame's active MDI window, also while another program has the focus (the MDI
        // area then has no active window, only a current one); a radio window closes through
        // its view, as "Disconnect" closes it.
        QMdiSubWindow* pSub = m_pMdi->activeSubWindow();
        if (!pSub)
            pSub = m_pMdi->currentSubWindow();
        if (!pSub) {
            if (CRadioFrame* pRadio = CurrentRadioFrame())
                pRadio->RequestClose();
            return;
        }
        if (auto* pRadio = qobject_cast<CRadioFrame*>(pSub->widget()))
            pRadio->RequestClose();
        else
            pSub->close();
    });
}

void CMainFrame::BuildTuningMenus()
{
    // Built after every other command exists, so that a command someone else answers
    // keeps its action and only takes its place here.
    const auto RadioCommand = [this](QMenu* pMenu, int nCommand, const QString& strText) {
        QAction* pAction = Command(nCommand);
        if (!pAction) {
            // Handled by the radio window; usable while there is one.
            pAction = AddCommand(nullptr, nCommand, strText);
            m_lstRadioCommands << pAction;
        }
        pMenu->addAction(pAction);
        return pAction;
    };
    const auto FrameCommand = [this](QMenu* pMenu, int nCommand, const QString& strText) {
        QAction* pAction = Command(nCommand);
        if (!pAction) {
            // Nobody answers it yet.
            pAction = AddCommand(nullptr, nCommand, strText);
            pAction->setEnabled(false);
        }
        pMenu->addAction(pAction);
    };
    QMenu* pTuning = MenuNamed("&Tuning");
    // The popup is laid out afresh; commands others put in it live on in the frame and
    // take their place below (clearing the menu would delete the ones it owns).
    for (QAction* pAction : pTuning->actions()) {
        pTuning->removeAction(pAction);
        if (pAction->parent() != pTuning)
            continue;
        if (pAction->objectName().isEmpty())
            delete pAction;
        else
            pAction->setParent(this);
    }
    RadioCommand(pTuning, 123, "Enter Frequency");
    RadioCommand(pTuning, 130, "Tuning Hints");
    pTuning->addSeparator();
    RadioCommand(pTuning, 33297, "Fixed Steps");
    FrameCommand(pTuning, 33590, "Auto-Center");
    FrameCommand(pTuning, 33119, "Mouse Wheel");
    RadioCommand(pTuning, 33204, "Show Fine II");
    FrameCommand(pTuning, 33820, "Synchronisation");
    for (int nGroup = 0; nGroup < 2; ++nGroup) {
        pTuning->addSeparator();
        auto* pGroup = new QActionGroup(this);
        pGroup->setExclusive(true);
        for (int i = 0; i < 8; ++i) {
            const int nCommand = (nGroup == 0 ? 33064 : 33194) + i;
            QAction* pAction = RadioCommand(pTuning, nCommand,
                                            QString(nGroup == 0 ? "Fine I - " : "Fine II - ") + kFineSteps[i]);
            pAction->setCheckable(true);
            pGroup->addAction(pAction);
        }
    }

    // "Scanning": the three direction popups, seven steps each, numbered on from 33146.
    int nCommand = 33146;
    for (const char* pszDirection : {"-->", "<--", "<->"}) {
        QMenu* pDirection = MenuNamed(QStringLiteral("&Scanning/") + pszDirection);
        pDirection->clear();
        for (const char* pszStep : kScanSteps)
            RadioCommand(pDirection, nCommand++, pszStep);
    }
    UpdateRadioCommandStates();
}

void CMainFrame::UpdateRadioCommandStates()
{
    const bool bRadio = !m_bClosing && CurrentRadioFrame();
    for (QAction* pAction : m_lstRadioCommands)
        pAction->setEnabled(bRadio);
}

void CMainFrame::UpdateToggleChecks()
{
    for (const auto& [pAction, pMember] : m_lstToggles)
        pAction->setChecked(Settings().*pMember != 0);
    if (QAction* pTabs = Command(33779))
        pTabs->setChecked(Settings().m_bTabsShowTabs != 0);
}

void CMainFrame::SpeakVoiceState()
{
    m_app.VoiceThread().AddPacket(std::make_unique<CRigPacket>(
        RequestSpeak, m_pMessages,
        Settings().m_bEnableVoice ? QStringLiteral("Voice synthesizer on") : QStringLiteral("Voice synthesizer off"),
        nullptr, QString(), 0, 0));
}

void CMainFrame::SendToAllWindows(unsigned int nMsg)
{
    // Guarded: a window may go while an earlier one handles the message.
    QList<QPointer<QObject>> lstTargets;
    for (QObject* pChild : findChildren<QObject*>())
        lstTargets << pChild;
    SendRegisteredMessage(this, nMsg);
    for (const QPointer<QObject>& pTarget : lstTargets) {
        if (pTarget)
            SendRegisteredMessage(pTarget.data(), nMsg);
    }
}

void CMainFrame::AddNewSettingsStep(int nStep, std::function<void()> fnStep)
{
    m_mapNewSettingsSteps.emplace(nStep, std::move(fnStep));
}

void CMainFrame::OnNewSettings()
{
    // Whoever changed settings saved them; the running set takes the stored values, except
    // the one member the frame changes without saving.
    const int nAutoCenter = Settings().m_bAutoCenterFine;
    Settings().Load();
    Settings().m_bAutoCenterFine = nAutoCenter;
    UpdateToggleChecks();
    const auto RunSteps = [this](int nFirst, int nLast) {
        for (auto it = m_mapNewSettingsSteps.lower_bound(nFirst); it != m_mapNewSettingsSteps.end() && it->first <= nLast; ++it)
            it->second();
    };
    // Level windows and bandscope.
    RunSteps(1, 3);
    // Toolbar captions.
    ApplyToolbarText();
    // Theme.
    ApplyTheme();
    // Audio grabber.
    RunSteps(6, 6);
    // Layout.
    if (layout())
        layout()->activate();
    updateGeometry();
}

void CMainFrame::ApplyToolbarText()
{
    const Qt::ToolButtonStyle eStyle = Settings().m_bToolbarText ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly;
    for (QToolBar* pBar : findChildren<QToolBar*>()) {
        if (pBar->toolButtonStyle() != eStyle)
            pBar->setToolButtonStyle(eStyle);
    }
}

void CMainFrame::ApplyTheme()
{
    CApplyTheme theme(Settings().m_nPaintTheme, Settings().m_nSystemTheme);
    theme.m_bPaintManager = true;
    for (QToolBar* pBar : findChildren<QToolBar*>())
        theme.m_apCommandBars << pBar;
    theme.m_pStatus = statusBar();
    theme.Apply();
}

void CMainFrame::BuildToolBars()
{
    BuildTuningMenus();
    struct Bar {
        const char* pszTitle;
        std::vector<int> anButtons;  // 0: a separator
        std::vector<int> anHidden;   // present but hidden until the user adds them back
    };
    const Bar aBars[] = {
        {"Main", {57600, 33078, 32776, 33074, 0, 33268, 33364, 33817, 33640, 33115, 0, 33081, 33284, 0, 33255, 33290, 33079, 32909}, {}},
        {"Various", {33589, 0, 33607, 33608, 33779}, {}},
        {"Program", {33268, 33364, 33115, 33640, 33817, 33116, 33406, 33615, 33674, 599}, {33116, 33115, 33406, 33615, 33674, 599}},
        {"Edit", {33091, 33092}, {}},
    };
    const QIcon icon = style()->standardIcon(QStyle::SP_FileDialogDetailedView);
    for (const Bar& bar : aBars) {
        QToolBar* pBar = addToolBar(bar.pszTitle);
        pBar->setObjectName(QString("ToolBar%1").arg(bar.pszTitle));
        pBar->setIconSize(QSize(16, 16));
        // Only "Main" is shown on a first start; "Various" and then "Program" follow it in
        // its row.
        pBar->setVisible(QString(bar.pszTitle) == "Main");
        for (int nCommand : bar.anButtons) {
            if (nCommand == 0) {
                pBar->addSeparator();
                continue;
            }
            const auto itCaption = ToolbarCaptions().find(nCommand);
            const QString strCaption = itCaption == ToolbarCaptions().end() ? QString() : QString(itCaption->second);
            QAction* pCommand = Command(nCommand);
            const bool bHidden = std::find(bar.anHidden.begin(), bar.anHidden.end(), nCommand) != bar.anHidden.end();
            QAction* pButton = pCommand;
            if (!pCommand || bHidden) {
                // A command nobody answers yet is there but disabled; a hidden button is
                // its own action that follows the command.
                pButton = new QAction(strCaption, pBar);
                pButton->setObjectName(QStringLiteral("%1Button%2").arg(bar.pszTitle).arg(nCommand));
                pButton->setEnabled(pCommand && pCommand->isEnabled());
                pButton->setVisible(!bHidden);
                if (pCommand) {
                    connect(pButton, &QAction::triggered, pCommand, &QAction::trigger);
                    connect(pCommand, &QAction::changed, pButton,
                            [pButton, pCommand] { pButton->setEnabled(pCommand->isEnabled()); });
                }
            }
            if (!strCaption.isEmpty())
                pButton->setIconText(strCaption);
            if (pButton->icon().isNull()) {
                pButton->setIcon(icon);
                pButton->setIconVisibleInMenu(false);
            }
            pBar->addAction(pButton);
        }
        MenuNamed("&View/&Toolbars")->addAction(pBar->toggleViewAction());
    }
    ApplyToolbarText();
}

void CMainFrame::OpenIpServer()
{
    // Filled from the settings set; the password comes from its own protected value.
    CIpServerSettings ipSettings;
    ipSettings.Load();
    ipSettings.m_wListenerPort = Settings().m_wListenerPort;
    ipSettings.m_bListenerStart = Settings().m_bListenerStart != 0;
    ipSettings.m_bListenerAny = Settings().m_bListenerAny != 0;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    CIPServer dlg(m_app.IpServer(), ipSettings, this);
    dlg.m_pPort->setText(QString::number(Settings().m_wListenerPort));
    dlg.m_pDefault->setText(QStringLiteral("Default = %1").arg(CSettings::kDefaultListenerPort));
    dlg.m_pStartWithProgram->setChecked(Settings().m_bListenerStart != 0);
    dlg.m_pSamePcOnly->setChecked(Settings().m_bListenerAny == 0);
    QApplication::restoreOverrideCursor();
    const bool bOk = dlg.exec() == QDialog::Accepted;
    // A restriction clicked in the dialog is in force for the running program even after
    // "Cancel"; the rest is stored only with "OK".
    Settings().m_bListenerAny = ipSettings.m_bListenerAny ? 1 : 0;
    if (!bOk)
        return;
    Settings().m_wListenerPort = ipSettings.m_wListenerPort;
    Settings().m_bListenerStart = ipSettings.m_bListenerStart ? 1 : 0;
    Settings().Save();
}

void CMainFrame::OpenDdeMonitor()
{
    CRadioDDEServer* pServer = m_app.DdeServer();
    if (!pServer)
        return;
    if (!m_pDdeMonitor) {
        // A dialog of the program's base: centred over the frame when first shown.
        m_pDdeMonitor = new CDDESupport(*pServer, this);
        m_pDdeMonitor->setWindowFlag(Qt::Window);
    }
    m_pDdeMonitor->showNormal();
    m_pDdeMonitor->raise();
    m_pDdeMonitor->activateWindow();
}

void CMainFrame::OpenLayoutSheet(int nPage)
{
    // The model of the radio windows, the last one in order winning.
    QString strModel;
    CRadioFrame* pRadio = nullptr;
    for (CRadioFrame* pFrame : RadioFrames()) {
        strModel = pFrame->Model();
        pRadio = pFrame;
    }
    if (!pRadio)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    CLayoutSheet sheet(this, nPage, strModel);
    sheet.SetTargets(m_pMessages, &pRadio->View());
    QApplication::restoreOverrideCursor();
    sheet.exec();
}

void CMainFrame::CustomiseToolbars()
{
    QDialog dlg(this);
    dlg.setObjectName("CustomiseToolbars");
    dlg.setWindowTitle("Customize");
    auto* pTabs = new QTabWidget(&dlg);
    auto* pBarsPage = new QWidget(pTabs);
    auto* pBarsLayout = new QVBoxLayout(pBarsPage);
    for (QToolBar* pBar : findChildren<QToolBar*>()) {
        auto* pCheck = new QCheckBox(pBar->windowTitle(), pBarsPage);
        pCheck->setObjectName("Show" + pBar->objectName());
        pCheck->setChecked(pBar->isVisibleTo(this));
        connect(pCheck, &QCheckBox::toggled, pBar, &QToolBar::setVisible);
        pBarsLayout->addWidget(pCheck);
    }
    pBarsLayout->addStretch();
    pTabs->addTab(pBarsPage, "Toolbars");
    pTabs->addTab(new CCustomisePageHelp(pTabs), "Help");
    auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Close, &dlg);
    connect(pButtons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    auto* pLayout = new QVBoxLayout(&dlg);
    pLayout->addWidget(pTabs);
    pLayout->addWidget(pButtons);
    dlg.exec();
    // The user's layout is kept at once.
    SaveDockingLayout();
}
