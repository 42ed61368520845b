#pragma once

// "CAT Command Tester": sends single hand-made commands to a radio on a port of its own
// and lists what went out and what came back, over cmdtest's exchanges (CmdTestExchange.h).
// The tester owns its connection; it never touches the program's radio connections, and
// its port must be free. The list can be saved to a text file.
//
// Controls carry their ids (CBaseDialog::GetDlgItem): protocol 1190, port 1002, speed
// 1004, CTS 1531, DTR 1006, RTS 1005, Connect 1108, Disconnect 1110, title 1187, show hex
// 1530, CI-V From/To/Cmd/Sub 1155-1158 and data 1160-1167, Yaesu P1-P4 and opcode
// 1150-1154, text command 1215, appended terminator 1170, awaited terminator 1171, Send
// 1109, Erase 1192, Save 1119, Help 1194, list 1007, help text 1063, Close 1.

#include "rig/cat/CmdTestExchange.h"
#include "rig/controls/widgets/BaseDialog.h"

#include <QFont>
#include <memory>

class CConnection;
class CMagicEdit;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class CCmdTest : public CBaseDialog {
    Q_OBJECT
public:
    explicit CCmdTest(QWidget* pParent = nullptr);
    ~CCmdTest() override;

    void OnProtocolChanged();
    void OnConnect();
    void OnDisconnect();
    void OnSend();
    void OnErase();
    void OnSave();
    void OnHelp();
    // "Close": offers to save a list that has rows, then closes (Cancel keeps it open).
    void OnOK();

    bool IsConnected() const { return m_bConnected; }
    QTreeWidget* List() const { return m_pList; }
    // The list's rows as they are shown.
    QList<cmdtest::SRow> Rows() const;

    void accept() override { OnOK(); }
    void reject() override { OnOK(); }

protected:
    void OnInitDialog() override;

private:
    void AddRow(const cmdtest::SRow& row);
    void TakeFields();
    void StoreFields();
    void SetConnectionControlsEnabled(bool bEnable);
    uint32_t ProtocolData() const;
    // The field check's message box; false when the message was shown.
    bool Check(const QString& strError);

    std::unique_ptr<CConnection> m_pConnection;
    bool m_bConnected = false;
    bool m_bWarningShown = false;
    QFont m_font;

    // Field texts (kept in the option store).
    QString m_strComment;
    cmdtest::SCivFields m_civ;
    cmdtest::SYaesuFields m_yaesu;
    QString m_strText;
    bool m_bCTS = false;
    bool m_bDTR = false;
    bool m_bRTS = false;

    QComboBox* m_pProtocol = nullptr;
    QComboBox* m_pPort = nullptr;
    QComboBox* m_pSpeed = nullptr;
    QCheckBox* m_pCTS = nullptr;
    QCheckBox* m_pDTR = nullptr;
    QCheckBox* m_pRTS = nullptr;
    QPushButton* m_pConnect = nullptr;
    QPushButton* m_pDisconnect = nullptr;
    QGroupBox* m_pCommandGroup = nullptr;
    QLineEdit* m_pComment = nullptr;
    QCheckBox* m_pShowHex = nullptr;
    QWidget* m_pCivFields = nullptr;
    QWidget* m_pYaesuFields = nullptr;
    QWidget* m_pTextFields = nullptr;
    QLineEdit* m_pCivFrom = nullptr;
    QLineEdit* m_pCivTo = nullptr;
    QLineEdit* m_pCivCmd = nullptr;
    QLineEdit* m_pCivSub = nullptr;
    std::array<QLineEdit*, 8> m_apData{};
    std::array<QLineEdit*, 5> m_apP{};
    QLineEdit* m_pText = nullptr;
    QComboBox* m_pAppended = nullptr;
    QComboBox* m_pAwaited = nullptr;
    QPushButton* m_pSend = nullptr;
    QPushButton* m_pErase = nullptr;
    QPushButton* m_pSave = nullptr;
    QPushButton* m_pHelp = nullptr;
    QTreeWidget* m_pList = nullptr;
    CMagicEdit* m_pHelpText = nullptr;
};
