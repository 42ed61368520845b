#pragma once
// The tracker's main window: MDI area with the tracking windows and the program log, the
// satellite box, and the commands that load element files and open windows.

#include <QMainWindow>
#include <QString>

class QComboBox;
class QMdiArea;
class QMdiSubWindow;
class QTableView;
class COrbitraceView;
class COrbitraceApp;

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit CMainFrame(COrbitraceApp& app);
    ~CMainFrame() override;

    // Opens a tracking window on the satellite.
    COrbitraceView* OpenTrackingWindow(const QString& strSatellite);
    // Opens (or shows) the program log window.
    QTableView* OpenLogWindow();
    // Imports an element file into the catalogue, adds its satellites to the tracking
    // list, saves both and reloads the orbit engine of the open tracking windows.
    int ImportElementFile(const QString& strPath);
    // The satellite box's choice for the active tracking window.
    void SelectSatellite(const QString& strName);
    void RefillSatelliteBox();
    COrbitraceView* ActiveView() const;
    QComboBox* SatelliteBox() const { return m_pSatBox; }

    bool m_bReady = false;

protected:
    void closeEvent(QCloseEvent* pEvent) override;

private:
    void OnOpenElementFile();

    COrbitraceApp& m_app;
    QMdiArea* m_pMdi = nullptr;
    QComboBox* m_pSatBox = nullptr;
    QMdiSubWindow* m_pLogWindow = nullptr;
};
