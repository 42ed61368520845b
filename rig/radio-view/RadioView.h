#pragma once

// CRadioView: the logic of one radio window, without widgets (Qt Core only). It owns the
// radio's connection, polls the radio on timers by queueing request packets to the
// "CommsThread" worker, applies the results the worker posts back, and answers the other
// windows (frequency, mode, VFO, button and program-command calls) and the text commands
// that the program's interpreter routes to it. The radio window (widgets) implements
// IRadioViewWindow and registers its panel controls here; the main frame implements
// IRadioViewHost. See RadioViewSeams.h.
//
// Lifetime: the worker's packets carry the view's connection. A view is destroyed only
// after the close marker's result came back (RequestClose, then IRadioViewWindow::CloseFrame),
// or after the "CommsThread" worker has stopped; only then may the connection go.
//
// Timers (intervals in milliseconds):
//   100 poll step (preference m_nRefreshRadioInterval, default 300; 1 after a changed
//       frequency), re-armed only by a result that leaves the worker's queue empty
//   101 watchdog poll step, 2000, re-armed by every poll step and result
//   104 settle time after the first step of a read cycle (1000 local, 2000 remote)
//   200 / 201 speak frequency / mode (m_nVoiceModeIntervalMillitm)
//   203 enables the view 500 after the initial update
//   204 clears m_bKeepCycle 2000 after the last "set frequencies-hz"

#include "rig/radio-view/RadioViewSeams.h"
#include "rig/radio-view/UndoStack.h"
#include "rig/shell/TextCommandTarget.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>

class CConnection;
struct RadioDataResult;

// The preferences the view reads (the program's preference set fills them).
struct RadioViewPreferences {
    int m_nRefreshRadioInterval = 300;
    bool m_bTrackDualFast = false;
    bool m_bActiveOnly = false;
    bool m_bEnableVoice = false;
    int m_nVoiceModeIntervalMillitm = 1000;
    bool m_bSMeterAlways = false;
    bool m_bPowerOff = false;
    bool m_bPowerOffPrompt = false;
    QString m_strTxMainMeter;
    QString m_strTxSubMeter;
};

// One slider control of the strip as the view knows it.
struct RadioViewSlider {
    QString strName;       // slider name (definition table)
    int nDefinition = -1;  // slider definition index (row of the slider table)
    bool bVisible = true;
    int nPosition = 0;
    int nMin = 0;
    int nMax = 255;
    bool bUserChanged = false;  // the user has just moved it: ignore the next value read
    bool bDragging = false;
};

// A custom CAT command button or a macro of the radio's custom set.
struct RadioViewCustomEntry {
    QString strName;
    QString strCommand;  // CAT command text (custom buttons only)
};

class CRadioView : public QObject, public ITextCommandTarget {
    Q_OBJECT
public:
    // Request types the view queues (the worker's numbering).
    enum Request : int {
        ReqReadFrequency = 1000,
        ReqReadButtons = 1001,
        ReqReadDropdownButtons = 1002,
        ReqReadMode = 1003,
        ReqReadSMeter = 1004,
        ReqReadStatus = 1005,
        ReqReadSlider = 1006,
        ReqReadMeters = 1007,
        ReqCycleStart = 1008,
        ReqCycleEnd = 1009,
        ReqPressButton = 1010,
        ReqSetFrequency = 1011,
        ReqStepFrequency = 1013,
        ReqSetMode = 1014,
        ReqSetSlider = 1015,
        ReqSetDropdown = 1016,
        ReqMemoryChannel = 1017,
        ReqClose = 1018,
        ReqMacro = 1019,
        ReqRawCommands = 1020,
    };

    // Construction: instance number from "Settings\NextOwnerContext" (default 1; the next
    // one, (n + 1) modulo 999 plus 1, is written back), slider layout from the options.
    CRadioView(IRadioRequestQueue* pQueue, IRadioViewHost* pHost = nullptr, QObject* pParent = nullptr);
    ~CRadioView() override;

    // ---- set-up (before OnInitialUpdate) -------------------------------------------------
    // Takes the radio's connection over (the view deletes it unless it restarts).
    void TakeConnection(std::unique_ptr<CConnection> pConnection, const QString& strModel,
                        const QString& strPanelOptions = QString());
    // Hands the connection back (restart: the next view takes it over).
    std::unique_ptr<CConnection> ReleaseConnection();
    void SetWindow(IRadioViewWindow* pWindow) { m_pWindow = pWindow; }
    void SetPreferences(const RadioViewPreferences& prefs) { m_prefs = prefs; }
    const RadioViewPreferences& Preferences() const { return m_prefs; }
    void SetRemote(bool bRemote) { m_bRemote = bRemote; }
    // Remote connections: the remote status window's refresh interval (0 = none selected)
    // and its six "Regularly Read From Radio" boxes.
    void SetRemoteSteering(int nIntervalMs, bool bFrequency, bool bMeters, bool bButtons, bool bDropdowns,
                           bool bSliders, bool bStatus);

    // Panel controls (the panel build registers them; RegisterPanelFromTables registers
    // every button and dropdown that the model's tables name).
    void AddPanelButton(const QString& strName);
    void AddDropdownButton(const QString& strName);
    int AddSlider(const RadioViewSlider& slider);
    void RegisterPanelFromTables();
    void SetMappedButton(const QString& strButton, const QString& strDropdown, const QString& strOption);
    void SetCustomSet(const QList<RadioViewCustomEntry>& lstCommands, const QList<RadioViewCustomEntry>& lstMacros);
    void SetDualVfo(bool bDual) { m_bDualVfo = bDual; }
    void SetSubMeter(bool bSub) { m_bSubMeter = bSub; }

    // ---- lifecycle ----------------------------------------------------------------------
    // Starts the timers and announces the view (Part of the window's initial update).
    void OnInitialUpdate();
    void OnActivateView(bool bActivate);
    // The frame's close: the connection's abort flag (the exchange in progress on the
    // worker gives up), the close marker (this view's waiting requests are discarded first;
    // other radio windows keep theirs), m_bClosing. The frame closes when the marker's
    // result comes back. A view that takes a connection over clears its abort flag.
    void RequestClose(bool bMainFrameClosing = false);
    // Restart: closes like RequestClose but keeps the connection for the next view.
    void Restart();

    // ---- results (the worker's post) ----------------------------------------------------
    // wParam = requests still waiting in the worker's queue (or -2); the view owns pResult.
    void OnRadioData(int nWaiting, std::unique_ptr<RadioDataResult> pResult);
    // wParam -1: a frequency that the connection itself reported.
    void OnReportedFrequency(uint32_t nHz);

    // ---- text commands ------------------------------------------------------------------
    // One "get ..." or "set ..." command; returns the reply (empty is a valid reply).
    QString OnListenerCommand(const QString& strCommand);
    // The interpreter's side (ITextCommandTarget).
    int RadioNumber() const override { return static_cast<int>(m_nOwnerContext); }
    QString RadioName() const override { return m_strModel; }
    void OnListenerCommand(TextCommandRequest& request) override { request.m_strReply = OnListenerCommand(request.m_strCommand); }
    void OnSetSplit(bool bSplitOn) override { SetSplit(bSplitOn ? 1 : 0); }

    // ---- frequency, mode and VFO messages ----------------------------------------------
    void OnSetFreq(uint32_t nFlags, int64_t nFrequency);
    void GetFreq(int* pnMode, uint32_t* pnHz) const;
    void GetFreqs(uint32_t anRecord[5]) const;
    uint32_t GetFreqStep() const;
    QString GetRadio(int* pnFamily) const;
    bool GetMode(int nWhich, QString& strMode) const;
    void GetModes(QString* pstrMode, QStringList* pastrOptions) const;
    void GetSMeter(int* pnRaw, int* pnInOut) const;
    void GetVfoCount(int* pnSpecial, int* pnCount) const;
    uint32_t GetVfoFreq(int nWhich) const;
    void SetFreqStep(uint32_t nHz);
    void RefreshAll(int nWhat);
    void SetSplit(int nOn);
    void SetMode(int nTarget, const QString& strMode);
    void SetModeEnum(int nCode);
    void TuneUp(const QString& strMode, int nTransmit);
    void Transmit(int nOn);
    int SetButtonAndWait(const QString& strName, int nValue);
    bool ReadTransmitState();
    void SetIncrFreq(uint32_t wParam, int nStep);
    void RefreshAdv(int nSliderIndex);
    void UpdateAdv(int nValue, int nSliderIndex);
    // The option menu of a dropdown button: option k is command 33544 + k, then "Select..."
    // and "Close" (the panel opens the menu and tells the view which dropdown it shows).
    void SetDropdownMenu(const QString& strDropdown, int nOptionCount);
    void DropdownMenuCommand(int nCommand);

    // ---- buttons, menus and program commands -------------------------------------------
    void Favourite(uint32_t nFlags, uint32_t nHz, uint32_t nModeCode);
    int64_t ProgCommand(int nCode, int64_t nArgument);
    uint32_t ProgStatusWord() const;
    // "RegisteredMessage::nMsgSetButton": value-less press when bPress.
    void SetButton(bool bPress, const QString& strName, int nValue, const QString& strCat);
    // "RegisteredMessage::nMsgGetButton" by name: present and state.
    void GetButtonByName(const QString& strName, bool bRefreshTx, bool& bPresent, int& nState);
    void MemChannel(int nChannel);
    void MenuButton(const QString& strDropdown, int nIndex);
    // "RegisteredMessage::nMsgSetTone" (1 transmit or 0 receive, index in the model's tone
    // list): the model's tone command is sent at once on this thread; a model without one
    // sends nothing.
    void SetTone(int nTransmit, int nIndex);
    void NewSettings(const RadioViewPreferences& prefs);
    bool IsButtonOn(const QString& strName) const;
    // Press by name: with a panel attached the panel's own button handler runs (mapped
    // targets, feature windows, the press itself); without one the press is queued.
    bool SetButtonState(const QString& strName, int nWanted);
    void ClickButtonByName(const QString& strName);
    // The panel's button handler, called with the button's name (the panel sets it).
    void SetPanelButtonHandler(std::function<void(const QString&)> fnHandler) { m_fnPanelButton = std::move(fnHandler); }

    // Display-size commands ("Small" 0, "Medium" 1, "Large" 2, "X Large" 3): the size is
    // stored as the settings-set member "m_nDisplaySize" (its settings value name in the
    // option store) and the radio window restarts
    // (also when the size does not change), so the new window uses the new size.
    void SetDisplaySize(int nSize);
    static int DisplaySize();
    bool IsRestarting() const { return m_bRestart; }

    // ---- queuers ------------------------------------------------------------------------
    void QueueRequest(int nType, const QString& strText, int nValue);
    void QueueRequestValue(int nType, int nValue);
    void QueueRequestValues(int nType, int nValue, int nValue2);
    void QueueCycleStart() { QueueFixed(ReqCycleStart); }
    void QueueCycleEnd() { QueueFixed(ReqCycleEnd); }
    void QueueStatusRead() { QueueFixed(ReqReadStatus); }
    void QueueModeRead() { QueueFixed(ReqReadMode); }
    void QueueSMeterRead() { QueueFixed(ReqReadSMeter); }
    void QueueMeterRead() { QueueFixed(ReqReadMeters); }
    void ReadFrequencies(bool bBoth);
    void QueueSetFrequency(uint32_t nHz, int nFlag, int nVfoSelector, bool bQuiet);
    void RefreshSliderWindows();

    // Polling hold ("RegisteredMessage::nMsgBlock"): sets m_bBlocked, sleeps, then waits,
    // dispatching events, until the worker's queue is empty.
    void BlockPolling(int nPauseMs = 10);
    void UnblockPolling() { m_bBlocked = false; }

    // ---- state (read by the window and by tests) ----------------------------------------
    CConnection* Connection() const { return m_pConnection.get(); }
    const QString& Model() const { return m_strModel; }
    unsigned OwnerContext() const { return m_nOwnerContext; }
    uint32_t Frequency() const { return m_nFrequency; }
    uint32_t FrequencyA() const { return m_nFrequencyA; }
    uint32_t FrequencyB() const { return m_nFrequencyB; }
    int ModeCode() const { return m_nMode; }
    const QString& ModeText() const { return m_strMode; }
    bool IsClosing() const { return m_bClosing; }
    bool IsBlocked() const { return m_bBlocked; }
    bool IsTransmitting() const { return m_bTransmitting; }
    int SMeterValue() const { return m_nSMeterValue; }
    int SMeterMax() const { return m_nSMeterMax; }
    bool TwoVfosShown() const;
    int ButtonState(const QString& strName) const { return m_mapButtonState.value(strName, 0); }
    QString DropdownValue(const QString& strName) const { return m_mapDropdownValue.value(strName); }
    QString DisplayText(bool bMain) const { return bMain ? m_strDispMain : m_strDispSub; }
    const QList<RadioViewSlider>& Sliders() const { return m_apSliderWindows; }
    const CUndoStack& UndoStack() const { return m_undoStack; }
    const CUndoStack& RedoStack() const { return m_redoStack; }
    int PollInterval() const { return m_timerPoll.isActive() ? m_timerPoll.interval() : -1; }
    // The user has moved or is dragging a slider.
    void SetSliderUserChanged(int nSlider, bool bChanged);
    void SetSliderDragging(int nSlider, bool bDragging);

protected:
    // "RegisteredMessage::nMsgRadioData" from the worker (a CRadioDataEvent) or from the
    // connection (a frequency the radio announced).
    bool event(QEvent* pEvent) override;

signals:
    // The view was enabled, or the frequency/mode changed (for windows that follow it).
    void RadioChanged();
    // "RegisteredMessage::nMsgNewSettings": the panel re-reads colours and font.
    void SettingsChanged();

private:
    // Poll steps (timers 100 and 101).
    void OnPollTimer(bool bWatchdog);
    void PollStep();
    void PollStepRemote(bool bWatchdog);
    void QueueFixed(int nType);
    void Queue(int nType, const QString& strText, int nValue, int nValue2, bool bEvenWhenClosing = false);
    void OnSpeechTimer();

    // Results.
    void ApplyFrequency(const RadioDataResult& result, bool& bChanged);
    void ApplySMeter(const RadioDataResult& result);
    void ApplyButtonStates(const RadioDataResult& result);
    void ApplyStates(const RadioDataResult& result);
    void ApplyDropdownValues(const RadioDataResult& result);
    void ApplySlider(const RadioDataResult& result);
    void ApplyMeters(const RadioDataResult& result);
    void ShowSilentRadio();
    void UpdateDropdownButton(const QString& strName, const QString& strValue);
    void SetButtonPainted(const QString& strName, bool bOn);

    // Text commands.
    QString HandleTextGet(const QString& strCommand, const QStringList& astrLower, const QStringList& astrExact);
    QString HandleTextSet(const QString& strCommand, const QStringList& astrLower, const QStringList& astrExact);
    QString KeyCw(const QString& strCommand);
    QString SliderPosText(const QString& strModel, const QString& strSlider);

    void SetXitOffset(uint32_t nFlags, uint32_t nHz);
    void WaitForRequestQueue();
    bool PressAndConfirm(const QString& strName, int nValue, int& nLastState);
    bool ModelIsTextFamily() const;

    IRadioRequestQueue* m_pQueue;
    IRadioViewHost* m_pHost;
    IRadioViewHost m_hostNone;
    IRadioViewWindow m_windowNone;
    IRadioViewWindow* m_pWindow = &m_windowNone;
    RadioViewPreferences m_prefs;

    std::unique_ptr<CConnection> m_pConnection;
    QString m_strModel;
    unsigned m_nOwnerContext = 1;
    QString m_strPanelOptions;
    QString m_strTitle;

    uint32_t m_nFrequency = 0;
    uint32_t m_nFrequencyA = 0;
    uint32_t m_nFrequencyB = 0;
    int m_nMode = 0;
    QString m_strMode;
    int m_nSMeterValue = 0;
    int m_nSMeterMax = 0;
    int m_nSMeterRaw = 0;
    QString m_strSMeter;
    QString m_strSMeterScale;
    int m_nZeroFreqCount = 0;
    bool m_bTransmitting = false;
    bool m_bReadSMeter = true;
    QString m_strDispMain;
    QString m_strDispSub;

    int m_nPollCount = 0;
    bool m_bFirstCycleDone = false;
    bool m_bSettled = false;
    bool m_bBlocked = false;
    bool m_bClosing = false;
    bool m_bRemote = false;
    bool m_bKeepCycle = false;
    bool m_bRestart = false;
    int m_nSliderLayout = 0;

    // Remote steering.
    int m_nRemoteInterval = 0;
    bool m_abRemoteRead[6] = {true, true, true, true, true, true};

    bool m_bDualVfo = true;
    bool m_bSubMeter = true;
    bool m_bVfoBSelects = true;

    QMap<QString, int> m_mapButtonCtrl;          // panel buttons by name
    QMap<QString, QString> m_mapLowerNames;      // lower-case name -> name
    QMap<QString, int> m_mapButtonState;         // name -> 0 or 1
    QMap<QString, QString> m_mapDropdownButton;  // dropdown name -> caption
    QMap<QString, QString> m_mapDropdownValue;   // dropdown name -> current value
    QMap<QString, int> m_mapMeterMax;
    QMap<QString, int> m_mapMeterValue;
    QStringList m_astrMappedButtons;
    QMap<QString, QString> m_mapMappedDropdown;
    QMap<QString, QString> m_mapMappedOption;
    QList<RadioViewSlider> m_apSliderWindows;
    QList<RadioViewCustomEntry> m_customCommands;
    QList<RadioViewCustomEntry> m_customMacros;
    QString m_strMenuText;
    int m_nMenuCommandCount = 0;
    std::function<void(const QString&)> m_fnPanelButton;

    CUndoStack m_undoStack;
    CUndoStack m_redoStack;
    uint32_t m_nLastSetFreqFlags = 0;
    uint32_t m_nLastSetFreq = 0;
    QString m_strLastSpoken;

    QTimer m_timerPoll;       // 100
    QTimer m_timerWatchdog;   // 101
    QTimer m_timerSettle;     // 104
    QTimer m_timerVoiceFreq;  // 200
    QTimer m_timerVoiceMode;  // 201
    QTimer m_timerEnable;     // 203
    QTimer m_timerKeepCycle;  // 204
    bool m_bNextPollFast = false;
};
