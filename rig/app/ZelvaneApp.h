#pragma once

// The application object of the rig program Zelvane: the three workers ("CommsThread",
// "WebThread", "VoiceThread"), the connection settings, the TCP text-command server, the
// DDE service with its instance number and the record of the user's last input. It runs
// the start-up in order (InitInstance) and stops the background services at shutdown.

#include "rig/app/ConnectSettingsFile.h"
#include "rig/radio-view/RadioViewSeams.h"
#include "rig/shell/Settings.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <QStringList>
#include <memory>

class CClosing;
class CIpCommandServer;
class CMainFrame;
class CRadioDDEServer;
class CRigWorkerThread;
class CTextCommandInterpreter;
namespace platform {
class CStationBus;
}

class CZelvaneApp : public QObject {
    Q_OBJECT
public:
    // strProgramFile: this program's executable, which a restart starts again and beside
    // which the "Defaults" folder lies; empty: the running executable.
    explicit CZelvaneApp(const QStringList& lstArguments, const QString& strProgramFile = {},
                         QObject* pParent = nullptr);
    ~CZelvaneApp() override;

    // The start-up; false ends the program without an event loop.
    bool InitInstance();
    // Stages 6 to 10 of the shutdown, each announced in the closing window.
    void StopBackgroundServices(CClosing& closing);

    // "Rest&art" (mode 0) and the confirmed reset (1 all settings, 2 the window layout):
    // the program closes and RestartProgram, at the end of the close, does the rest.
    void RequestRestart(int nMode);
    bool RestartRequested() const { return m_bRestart; }
    // Carries out a requested reset and starts the program again ("-m -quiet").
    void RestartProgram();
    // The splash window while it is shown.
    QWidget* Splash() const;

    // Keyboard or mouse activity of the user within that many milliseconds.
    bool UserActiveWithin(int nMilliseconds) const;

    CMainFrame* MainFrame() const { return m_pMainFrame.get(); }
    CConnectSettingsFile& ConnectSettings() { return *m_pConnectSettings; }
    CRigWorkerThread& CommsThread() { return *m_pComms; }
    CRigWorkerThread& VoiceThread() { return *m_pVoice; }
    // The user settings set, loaded once at start.
    CSettings& Settings() { return m_settings; }
    IRadioRequestQueue& CommsQueue() { return *m_pCommsQueue; }
    CRadioDDEServer* DdeServer() { return m_pDde.get(); }
    CIpCommandServer& IpServer() { return *m_pIpServer; }
    bool AutoConnect() const { return m_bAutoConnect; }
    QString DdeServiceName() const { return m_strDdeService; }

    // Writes one line of the program's progress to the standard error ("Zelvane: ...").
    static void Trace(const QString& strText);

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    void CopyDefaults();

    QStringList m_lstArguments;
    CSettings m_settings;
    QString m_strProgramFile;
    bool m_bRestart = false;
    int m_nRestartMode = 0;
    QPointer<QWidget> m_pSplash;
    bool m_bAutoConnect = true;
    std::unique_ptr<CConnectSettingsFile> m_pConnectSettings;
    std::unique_ptr<CRigWorkerThread> m_pComms;
    std::unique_ptr<CRigWorkerThread> m_pWeb;
    std::unique_ptr<CRigWorkerThread> m_pVoice;
    std::unique_ptr<IRadioRequestQueue> m_pCommsQueue;
    std::unique_ptr<CIpCommandServer> m_pIpServer;
    std::unique_ptr<CRadioDDEServer> m_pDde;
    std::unique_ptr<platform::CStationBus> m_pBus;
    std::unique_ptr<CMainFrame> m_pMainFrame;
    std::unique_ptr<CTextCommandInterpreter> m_pInterpreter;
    QString m_strDdeService;
    QElapsedTimer m_timerSinceInput;
    QPoint m_ptLastMouse{-1, -1};
};
