#pragma once

// The connect dialog's "New" page: the radio's maker and model, the port, the speed, the
// CI-V address and the serial lines, with the list in which the connect dialog reports
// each attempt. The page shows the choices of CConnectNewState and hands it every user
// action; connecting is the connect dialog's business.

#include "rig/connect/ConnectNewLogic.h"
#include "rig/controls/widgets/BaseChildDialog.h"

class CConnectSettings;
class CMagicComboBox;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTreeWidget;

class CConnectNew : public CBaseChildDialog {
    Q_OBJECT
public:
    static constexpr unsigned kTemplateId = 659;
    enum ControlIds {
        IdCompany = 1013,
        IdRadio = 1012,
        IdPortLabel = 1153,
        IdPort = 1002,
        IdSpeedLabel = 1605,
        IdSpeed = 1004,
        IdAddressLabel = 1010,
        IdAddress = 1011,
        IdLines = 1150,
        IdCTS = 1531,
        IdDTR = 1006,
        IdRTS = 1005,
        IdStatus = 1007,
        IdConnect = 1108,
    };
    // Icons of the status rows.
    enum StatusIcon { IconSuccess = 0, IconFailure = 1, IconAdvice = 2, IconInfo = 3 };

    CConnectNew(const CConnectSettings& settings, const SerialPortSources& sources = DefaultSerialPortSources());
    unsigned GetTemplateId() const override { return kTemplateId; }

    // Controls into the state, and the state into the controls.
    void StoreControls();
    void ShowState();

    void OnCompanyChanged();
    void OnRadioChanged();
    void UpdateControls();
    // "RegisteredMessage::nMsgComPort": the Serial Ports page chose "COM<n>".
    void OnComPort(int nPort);
    // A port chosen by its name (a double-clicked row of the Serial Ports page): its entry,
    // or the typed port when the box has no such entry.
    void ChoosePort(const QString& strPort);
    // "&Connect": the choices are stored and the connect dialog asked to connect.
    void OnConnect();
    // A row of the status list, added by the connect dialog for each attempt.
    void AddStatusRow(StatusIcon eIcon, const QString& strText);

    CConnectNewState& State() { return m_state; }

    CMagicComboBox* m_pCompany = nullptr;
    CMagicComboBox* m_pRadio = nullptr;
    CMagicComboBox* m_pPort = nullptr;
    CMagicComboBox* m_pSpeed = nullptr;
    QLineEdit* m_pAddress = nullptr;
    QCheckBox* m_pCTS = nullptr;
    QCheckBox* m_pDTR = nullptr;
    QCheckBox* m_pRTS = nullptr;
    QGroupBox* m_pLines = nullptr;
    QTreeWidget* m_pStatus = nullptr;

signals:
    // "RegisteredMessage::nMsgConnect" to the connect dialog.
    void connectRequested();

protected:
    void OnInitDialog() override;

private:
    const CConnectSettings& m_settings;
    SerialPortSources m_sources;
    CConnectNewState m_state;
    QLabel* m_pPortLabel = nullptr;
    QLabel* m_pSpeedLabel = nullptr;
    QLabel* m_pAddressLabel = nullptr;
};
