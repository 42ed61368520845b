#pragma once

// The connect dialog's "Serial Ports" page: every serial port with its manufacturer,
// location and description; a double-clicked port goes to the New page.

#include "rig/connect/SerialPortEnum.h"
#include "rig/controls/widgets/BaseChildDialog.h"

class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

class CConnectPorts : public CBaseChildDialog {
    Q_OBJECT
public:
    static constexpr unsigned kTemplateId = 662;
    enum ControlIds { IdList = 1007, IdRefresh = 105, IdShow = 1150, IdAllPorts = 1034, IdPresentPorts = 1035 };

    explicit CConnectPorts(const SerialPortSources& sources = DefaultSerialPortSources());
    unsigned GetTemplateId() const override { return kTemplateId; }

    void Refresh();
    QTreeWidget* List() const { return m_pList; }
    // 0 all ports (the start), 1 only ports connected to the computer.
    int m_nShow = 0;

signals:
    // "RegisteredMessage::nMsgComPort" to the connect dialog: the port of the double-clicked
    // row, and its item data (n for "COM<n>", else 0).
    void comPortChosen(const QString& strPort, int nItemData);

private:
    void OnDoubleClick(QTreeWidgetItem* pItem);

    SerialPortSources m_sources;
    QTreeWidget* m_pList = nullptr;
    QRadioButton* m_pAll = nullptr;
    QRadioButton* m_pPresent = nullptr;
};
