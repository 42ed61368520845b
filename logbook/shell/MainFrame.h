#pragma once

// The logbook's main window: the MDI area of the logbook and log windows, the menus and
// the status bar; it saves and restores its placement.

#include <QMainWindow>

class CZLVLogbookApp;
class QLabel;
class QMdiArea;

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit CMainFrame(CZLVLogbookApp& app);

    QMdiArea* MdiArea() const { return m_pMdi; }
    // Placement in the program's settings ("MainFrame/Placement"); false when none was
    // saved.
    bool RestoreWindowPlacement();
    void SaveWindowPlacement();
    void ShowLogWindow();
    void SetStatusTexts(const QString& strServer, const QString& strSelection);

protected:
    void closeEvent(QCloseEvent* pEvent) override;

private:
    CZLVLogbookApp& m_app;
    QMdiArea* m_pMdi = nullptr;
    QLabel* m_pServer = nullptr;
    QLabel* m_pSelection = nullptr;
};
