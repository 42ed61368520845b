#pragma once

// The rig program's main window: an MDI frame with one radio window per connected radio,
// the menu bar, the toolbars "Main", "Edit", "Program" and "Various" (only "Main" shown on a
// first start), a status bar and the tab strip of the radio windows. It opens the connect
// dialog, keeps its placement and layout between runs, routes text commands to the radio
// windows and is the program's shutdown: closing it stops every service in a fixed order
// behind the "Closing..." window and ends the program with exit code 0.

#include "rig/radio-view/RadioViewSeams.h"
#include "rig/shell/ProgramLauncher.h"
#include "rig/shell/TextCommandTarget.h"
#include "station/core/RegisteredMessage.h"

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class CAudioGrabberBrowser;
class CAudioGrabberDlg;
class CClosing;
class CDStarChat;
class CInputDialog;
class CVolumeDialog;
class CDDESupport;
class CSettings;
class QAction;
class CConnection;
class CRadioFrame;
class CTimeoutDlg;
class CSelectionDlg;
class CRadioSync;
class QDockWidget;
class CZelvaneApp;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTabBar;
class QToolBar;

class CMainFrame : public QMainWindow, public IRadioViewHost, public ITextCommandViews {
    Q_OBJECT
public:
    static const QString kTitle;  // "ZLV Rig Control"

    explicit CMainFrame(CZelvaneApp& app);
    ~CMainFrame() override;

    // The connect command: the connect dialog; on success a radio window for the radio.
    // The first call (the start-up) lets the dialog connect on its own.
    void OnConnect();
    CRadioFrame* OpenRadioWindow(std::unique_ptr<CConnection> pConnection, const QString& strModel,
                                 const QString& strTitle);
    // Closes the active radio window through its view (the "Disconnect" command).
    void OnDisconnect();
    // The active radio window, else the only one; none with two or more and none active.
    CRadioFrame* CurrentRadioFrame() const;
    QList<CRadioFrame*> RadioFrames() const;
    QMdiArea* MdiArea() const { return m_pMdi; }
    QToolBar* ToolBar(const QString& strTitle) const;
    // The menu-bar popup at that path ("Tools" or "Tools/Programs"), found by its caption
    // without "&" and in any case, or made when missing (the given caption, "&" kept).
    QMenu* MenuNamed(const QString& strPath);

    // Placement: "Main Frame Size rect" (top, bottom, left, right) and "Main Frame Zoomed".
    void RestorePlacement(bool& bZoomed);
    void SavePlacement();
    // The toolbar and tab layout ("NormalLayout"), restored once per run.
    void RestoreDockingLayout();
    void SaveDockingLayout();
    void DefaultLayout();
    void ToggleMainTabs();
    // "&Full Screen" (F4): the frame over the whole screen without its bars, and back.
    void ToggleFullScreen();
    bool IsFullScreen() const { return m_bFullScreen; }

    bool IsClosing() const { return m_bClosing; }
    // The shutdown (the close button, "E&xit"); the closing dialog shows each stage.
    void OnClose();

    // The outside message that carries a program command to the current radio window.
    static constexpr unsigned int kMsgProgCommand = 1090;  // WM_USER + 66

    // "RegisteredMessage::nMsgCommsTimeout": wParam the port number in the high 16 bits and
    // a flag in the low 16 bits; lParam -1 registers (flag 1) or releases (flag 0) the
    // port, 0 reports a good exchange, any other value that many failed ones.
    void OnCommsTimeout(uint64_t wParam, int64_t lParam);
    // "RegisteredMessage::nMsgCloseRadio": closes the radio window whose port has number n.
    void OnCloseRadioOnPort(int nPort);
    // The warning window of a port; none before its first warning.
    CTimeoutDlg* TimeoutWindow(int nPort) const;
    CProgramLauncher& Launcher() { return m_launcher; }
    // The object that receives the frame's registered messages.
    QObject* MessageWindow() const { return m_pMessages; }

    // The docking pane of that number (the pane table) with its window.
    QDockWidget* Pane(int nPane) const;
    // The pane's command: a closed pane opens with its window, an open one closes.
    void TogglePane(int nPane);
    // Shows the Selection window's pane on that page.
    void ShowSelectionPage(int nPage);
    CSelectionDlg* Selection() const { return m_pSelection; }
    CRadioSync* RadioSync() const { return m_pRadioSync; }

    // ITextCommandViews
    std::vector<ITextCommandTarget*> RadioViews() const override;
    ITextCommandTarget* ActiveRadioView() const override;

    // IRadioViewHost
    bool IsActiveRadio(unsigned nOwnerContext) override;
    void SetDdeItem(int nItem, const QString& strText) override;
    bool UserActiveWithin(int nMilliseconds) override;
    bool IsLeftButtonDown() override;
    bool IsApplicationActive() override;

    // Pane and tab menus, focused-pane command routing, the status-bar frequency field,
    // toolbar tooltips and the DDE activity icon (MainFramePanes.cpp).
    // Hands a command to the window of the docking pane that holds the focus, then to the
    // active radio window; true when one of them took it.
    bool RouteCommand(int nCommand);
    // The pane menu (right click on a pane's title bar) and the tab strip's menu.
    void ShowPaneContextMenu(QDockWidget* pDock, const QPoint& ptGlobal);
    void ShowTabContextMenu(QTabBar* pTabs, const QPoint& pt);

    // --- Bands, favourites, quick saves and preferences (MainFrameFavourites.cpp) ---
    // The band manager on a copy of the band definitions; OK saves them and tells the
    // Selection window and every window of the frame.
    void OpenBandManager();
    // "Add to Favourites" with the given frequency (Hz) and mode; OK adds and saves it.
    void AddFavourite(uint32_t nFrequency, int nMode);
    void OpenFavouritesOrganiser();
    void EraseQuickSaves();
    void EraseAllQuickSaves();
    // The preferences sheet on a page (-1 its default page, 1, 7, 8, 10).
    void OpenPreferences(int nPage);
    // Sends the registered message to every descendant window of the frame.
    void SendToDescendants(unsigned int nMsg, uintptr_t wParam = 0, intptr_t lParam = 0);
    const QString& LastFavouritesFolder() const { return m_strAddFaveFolder; }
    // Audio: the level and volume windows, the sound-card choice, the audio grabber pane
    // with its browser, and the keyer, calendar and shortwave panes (MainFrameAudio.cpp).
    // The browser the audio grabber opens: shown, and refreshed when it already existed.
    void OpenAudioBrowser();
    CInputDialog* LevelWindow(int nKind) const;  // 0 line-in, 1 microphone
    CVolumeDialog* VolumeWindow() const;
    CAudioGrabberDlg* AudioGrabber() const { return m_pAudioGrabber; }
    CAudioGrabberBrowser* AudioBrowser() const;
    // The settings changed: level and volume windows of another device are made again.
    void OnAudioNewSettings();
    // ---- Settings set, option toggles, toolbars and the dialogs they open
    // (MainFrameCommands.cpp).
    // The program's settings set (loaded once by the application).
    CSettings& Settings();
    // The frame's action of a command number ("cmd<number>", or the name it had before).
    QAction* Command(int nCommand) const;
    // "RegisteredMessage::nMsgNewSettings": the running set takes the stored values, then
    // steps 1 to 3 added here (level windows, bandscope), the toolbar captions, the theme,
    // step 6 added here (audio grabber), the layout.
    void OnNewSettings();
    void AddNewSettingsStep(int nStep, std::function<void()> fnStep);
    void ApplyTheme();
    // The current radio's layout sheet on that page (-1: its default page).
    void OpenLayoutSheet(int nPage);
    void OpenIpServer();
    void OpenDdeMonitor();
    void CustomiseToolbars();

signals:
    void RadioWindowOpened(CRadioFrame* pFrame);

protected:
    void closeEvent(QCloseEvent* pEvent) override;
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

public:
    // Tester and feature windows (MainFrameTools.cpp): "&Lock Program" (modal lock window),
    // "Command Tester" (modal CAT command tester) and "DStar Chat" (the D-STAR text window,
    // made once, then restored and brought forward).
    void OnLockProgram();
    void OnCommandTester();
    void OnDStarChat();
    CDStarChat* DStarChat() const;

private:
    void BuildTesterCommands();
    QPointer<QWidget> m_pDStarChat;  // the CDStarChat

    void BuildMenus();
    void BuildFavouriteCommands();
    void UpdateQuickSaveCommands();
    void BuildToolBars();
    void RemoveRadioWindow(CRadioFrame* pFrame);
    void UpdateDisconnect();
    void BuildProgramsMenu();
    void BuildPanes();
    void BuildPaneCommands();
    void RefreshRadioSync();
    void BuildPaneFeatures();
    // Undo, Redo and Copy, routed to the focused pane first (made before the toolbars).
    void BuildRoutedCommands();
    QMenu* FillToolbarsMenu();
    intptr_t OnProgCommand(uintptr_t wParam, intptr_t lParam);
    // Audio (MainFrameAudio.cpp).
    void BuildAudioCommands();
    QWidget* CreateAudioPaneWindow(int nPane, QWidget* pParent);
    void ToggleMixerWindow(int nCommand);
    void StopAudioRecording(CClosing& closing);
    void SaveMixerWindows();

    // Radio window commands (MainFrameRadioView.cpp): "Layout Size" with its check marks,
    // "&Elecraft" of the extended menus, and the reopening of a radio window that closed
    // to restart (a new display size), with the same connection, model and title.
    void BuildRadioViewCommands();
    void UpdateRadioViewCommands();
    void OnRadioFrameClosed(CRadioFrame* pFrame);

    // Settings set, option toggles, toolbars (MainFrameCommands.cpp).
    void BuildFrameCommands();
    void BuildTuningMenus();
    QAction* AddCommand(QMenu* pMenu, int nCommand, const QString& strText, std::function<void()> fnHandler = {});
    void UpdateToggleChecks();
    // Commands answered by the radio window are usable while there is a current one.
    void UpdateRadioCommandStates();
    void SpeakVoiceState();
    void SendToAllWindows(unsigned int nMsg);
    void ApplyToolbarText();
    std::vector<std::pair<QAction*, int CSettings::*>> m_lstToggles;
    QList<QAction*> m_lstRadioCommands;
    std::multimap<int, std::function<void()>> m_mapNewSettingsSteps;
    QPointer<CDDESupport> m_pDdeMonitor;

    // One port of the timeout tables.
    struct STimeoutPort {
        QPointer<CTimeoutDlg> pWindow;
        QString strRadio;
        bool bArmed = false;
        uint32_t nFailures = 0;
    };

    CZelvaneApp& m_app;
    QMdiArea* m_pMdi = nullptr;
    QByteArray m_abyDefaultLayout;
    bool m_bFirstConnect = true;
    bool m_bDockingRestored = false;
    bool m_bClosing = false;
    bool m_bClosed = false;
    bool m_bFullScreen = false;
    QByteArray m_abyOtherModeLayout;
    QRect m_rcBeforeFullScreen;
    Qt::WindowStates m_eStateBeforeFullScreen;
    CProgramLauncher m_launcher;
    CSelectionDlg* m_pSelection = nullptr;
    CRadioSync* m_pRadioSync = nullptr;
    CRegisteredMessageReceiver* m_pMessages = nullptr;
    std::map<int, STimeoutPort> m_mapTimeouts;
    QString m_strAddFaveFolder;  // "CMainFrame::m_strAddFaveFolder"
    // Audio windows.
    QPointer<CInputDialog> m_pMixerInput;
    QPointer<CInputDialog> m_pMixerMicrophone;
    QPointer<CVolumeDialog> m_pMixerOutput;
    QPointer<CAudioGrabberBrowser> m_pAudioBrowser;
    CAudioGrabberDlg* m_pAudioGrabber = nullptr;
    bool m_bAudioGrabberOpened = false;  // its pane has been shown (the grabber is "open")
};
