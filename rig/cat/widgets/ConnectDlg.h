#pragma once

// The "Connect" dialog: the user chooses a radio on the "New" page (company, radio, port,
// speed, CI-V address and serial lines, with the connection log below) or picks a saved
// connection on the "Preset" page, ticks the auto-start options and presses "&Connect".
// The connect road (rig/cat/ConnectRoad.h) does the work; the dialog ends with OK once a
// radio answered, and the connection is then the caller's.

#include "rig/cat/ConnectRoad.h"
#include "rig/cat/widgets/ConnectDlgSettings.h"

#include <QDialog>
#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTextBrowser;
class CConnectNew;
class CConnectPorts;
class CConnectPreset;

class CConnectDlg : public QDialog {
    Q_OBJECT
public:
    enum Tab { TabNew = 0, TabPreset = 1, TabSerialPorts = 2, TabHelp = 3 };

    // bAutoConnect: the creator allows connecting at once (the program's start-up, without
    // NOCONNECT).
    CConnectDlg(QWidget* pParent, CConnection& connection, IConnectDlgSettings& settings, bool bAutoConnect);

    // The result of the last successful connect.
    const ConnectOutcome& Outcome() const { return m_outcome; }
    // Arms the attempt notices of the road (the main frame's time-out tables).
    void SetCommsNotice(std::function<void(int, bool)> fn) { m_road.m_fnCommsNotice = std::move(fn); }
    // Shows failures; the default is a modal "Error" box.
    void SetErrorShower(std::function<void(const QString&)> fn) { m_road.m_fnShowError = std::move(fn); }

    QTabWidget* Tabs() const { return m_pTabs; }
    CConnectNew* NewPage() const { return m_pNew; }
    CConnectPreset* PresetPage() const { return m_pPreset; }
    CConnectPorts* PortsPage() const { return m_pPorts; }
    QPushButton* ConnectButton() const { return m_pConnect; }
    QCheckBox* AutoStartBox(int n) const { return m_apAutoStart[n]; }

    // "&Connect": on the Preset tab the selected preset goes to the New page first.
    void OnConnect();
    // The six auto-start options from the boxes, and written at once when one is ticked.
    AutoStartOptions AutoStartFromBoxes() const;
    // Which controls "&Connect" and the auto-start boxes enable on the current tab.
    void UpdateConnectEnabled();

signals:
    // The dialog has connected (posted to every top-level window).
    void Connected();

private:
    void BuildPages();
    void ConnectMessage(bool bSaveAutoStart);
    void OnAutoStartOption();
    int SelectedPresets() const;
    ConnectChoices ChoicesFromPage() const;

    CConnection& m_connection;
    IConnectDlgSettings& m_settings;
    bool m_bAutoConnect;
    CConnectRoad m_road;
    ConnectOutcome m_outcome;

    QTabWidget* m_pTabs = nullptr;
    CConnectNew* m_pNew = nullptr;
    CConnectPreset* m_pPreset = nullptr;
    CConnectPorts* m_pPorts = nullptr;
    QTextBrowser* m_pHelp = nullptr;
    QLabel* m_pCaption = nullptr;
    QPushButton* m_pConnect = nullptr;
    std::array<QCheckBox*, 6> m_apAutoStart{};
};
