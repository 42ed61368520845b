#pragma once

// "3rd-Party Serial Port": the settings of the emulated serial port, its path for the
// outside program and its live status.

#include "rig/controls/widgets/BaseDialog.h"

#include <QTimer>

class CEmulComPorts;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextBrowser;

class CVirtualSerialPort : public CBaseDialog {
    Q_OBJECT
public:
    static constexpr uint32_t kTemplateId = 512;

    CVirtualSerialPort(CEmulComPorts& ports, QWidget* pParent = nullptr);

    // "&Apply": writes the settings and replaces the port.
    void OnApply();
    void RefreshStatus();

    QCheckBox* m_pEnable = nullptr;
    QCheckBox* m_pReconnect = nullptr;
    QComboBox* m_pPort = nullptr;
    QComboBox* m_pMode = nullptr;
    QComboBox* m_pSpeed = nullptr;
    QComboBox* m_pAddress = nullptr;
    QLineEdit* m_pPath = nullptr;
    QLabel* m_pStatus = nullptr;
    QLabel* m_pReads = nullptr;
    QLabel* m_pWrites = nullptr;
    QPushButton* m_pOk = nullptr;
    QPushButton* m_pApply = nullptr;

private:
    void SetChanged(bool bChanged);
    void ShowPath();

    CEmulComPorts& m_ports;
    QTimer m_timer;
};
