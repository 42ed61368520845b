#pragma once

// The logbook's main window: the MDI area of the logbook and log windows, the menus and
// the status bar; it saves and restores its placement.

#include <QMainWindow>
#include <cstdint>

class CZLVLogbookApp;
class QLabel;
class QMdiArea;
class QMenu;
class QProgressBar;
class QPoint;
class CZLVLogbookView;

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
    // The view of the active logbook window; null when another window is active.
    CZLVLogbookView* GetActiveLogbookView() const;
    // The Logbook menu as a context menu at the screen point (the list's right click).
    void ShowLogbookContextMenu(const QPoint& ptScreen);
    // The progress of a long list command in the status bar (shown while it runs).
    QProgressBar* Progress() const { return m_pProgress; }
    // The radio's frequencies (hertz) and mode as the frame last heard them; 0 and empty
    // while no radio is connected.
    void SetRadioValues(uint32_t nMain, uint32_t nSub, const QString& strMode);
    uint32_t GetRadioFrequency(bool bSecond) const { return bSecond ? m_nSubFrequency : m_nMainFrequency; }
    QString GetRadioMode() const { return m_strRadioMode; }

protected:
    void closeEvent(QCloseEvent* pEvent) override;

private:
    void FillLogbookMenu(QMenu* pMenu);

    CZLVLogbookApp& m_app;
    uint32_t m_nMainFrequency = 0;
    uint32_t m_nSubFrequency = 0;
    QString m_strRadioMode;
    QMdiArea* m_pMdi = nullptr;
    QLabel* m_pServer = nullptr;
    QLabel* m_pSelection = nullptr;
    QProgressBar* m_pProgress = nullptr;
};
