#pragma once
// The satellite tracker's application object: owns the shared model (settings, satellite
// and observer definitions, world image, track cache, display selection, program log)
// and runs the start-up.

#include "satellite/satdata/ObserverDefns.h"
#include "satellite/satdata/SatelliteDefns.h"
#include "satellite/shell/LogfileModel.h"
#include "satellite/tracking/TrackImage.h"
#include "satellite/tracking/UserSettings.h"
#include "satellite/tracking/ZLVSatsGetTrack.h"

#include <QMutex>
#include <QObject>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>

namespace platform {
class CStationBus;
}
class CMainFrame;

class COrbitraceApp : public QObject {
    Q_OBJECT
public:
    COrbitraceApp();
    ~COrbitraceApp() override;

    static COrbitraceApp* Instance();

    // Start-up; false ends the program. The command line is the program's arguments
    // joined with blanks (" -MultiOK" allows a second instance).
    bool InitInstance(const QString& strCommandLine);
    // Asked when another instance runs: true to start one more. Default: a message box.
    std::function<bool()> m_fnAskStartAnother;

    // The program log: callable from any thread; lines before the log window exists are
    // kept with their time and shown when it opens.
    void WriteLog(const QString& strSource, const QString& strText);
    // The log window's rows (created when the log window opens).
    CLogfileModel* LogModel() { return m_pLogModel; }
    void AttachLogModel(CLogfileModel* pModel);

    CMainFrame* MainFrame() const { return m_pMainFrame.get(); }
    // Copies the program folder's settings files that the data folder does not have yet.
    void CopyFirstRunFiles();

    std::atomic<bool> m_bClosing{false};
    std::atomic<bool> m_bRunning{false};
    bool m_bInitialised = false;
    CUserSettings m_Settings;
    CSatelliteDefns m_SatelliteDefns;
    CObserverDefns m_ObserverDefns;
    CTrackImage m_TrackImage;
    CZLVSatsGetTrack m_GetTrack;
    QStringList m_astrTrackingSatellites;
    QStringList m_astrDisplaySelection;
    std::atomic<int64_t> m_nLastInputMs{0};
    // Exchanges with the rig-control program still to be traced in the log (0: off).
    std::atomic<int> m_nTraceComms{0};
    int m_nTraceWidth = 48;

protected:
    bool eventFilter(QObject* pObject, QEvent* pEvent) override;

private:
    std::unique_ptr<platform::CStationBus> m_pBus;
    std::unique_ptr<CMainFrame> m_pMainFrame;
    CLogfileModel* m_pLogModel = nullptr;
    QMutex m_csLog;
    QStringList m_astrLogTime, m_astrLogClass, m_astrLogText;
};
