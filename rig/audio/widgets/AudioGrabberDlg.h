#pragma once

// The audio grabber pane: an inner tab control whose "Recorder" page records the chosen
// sound-card input into the recordings folder. "Record" starts a recording, the stop
// button (1136) ends it; "Browse..." opens the browser of recordings through the opener
// the main frame gives.

#include <QWidget>
#include <functional>

class CAudioRecorder;
class QLabel;
class QPushButton;
class QTabWidget;

class CAudioGrabberDlg : public QWidget {
    Q_OBJECT
public:
    static constexpr int kStopButton = 1136;

    explicit CAudioGrabberDlg(QWidget* pParent = nullptr);

    bool IsRecording() const;
    CAudioRecorder& Recorder() { return *m_pRecorder; }
    QPushButton* StopButton() const { return m_pStop; }
    QTabWidget* Tabs() const { return m_pTabs; }
    void SetBrowserOpener(std::function<void()> fnOpen) { m_fnOpenBrowser = std::move(fnOpen); }

    // "Record": starts recording the settings' input; an error shows in the pane.
    void StartRecording();

private:
    void UpdateState();

    CAudioRecorder* m_pRecorder = nullptr;
    QTabWidget* m_pTabs = nullptr;
    QPushButton* m_pRecord = nullptr;
    QPushButton* m_pStop = nullptr;
    QLabel* m_pState = nullptr;
    std::function<void()> m_fnOpenBrowser;
};
