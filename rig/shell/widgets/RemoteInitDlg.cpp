#include "rig/shell/widgets/RemoteInitDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

std::function<void(const QString&, const QString&)> CRemoteInitDlg::s_fnErrorBox = [](const QString& strCaption,
                                                                                      const QString& strText) {
    QMessageBox::critical(nullptr, strCaption, strText);
};

namespace {

QString TrimEnd(QString str)
{
    while (!str.isEmpty() && str.back().isSpace())
        str.chop(1);
    return str;
}

}  // namespace

CRemoteInitDlg::CRemoteInitDlg(QWidget* pParent, CPortTransport& transport) : QDialog(pParent), m_transport(transport)
{
    setWindowTitle("Remote Connection");
    m_options.Load();
    m_list.Load();

    m_pAddress = new QLineEdit(this);
    m_pAddress->setMaxLength(64);
    m_pPort = new QLineEdit(this);
    m_pPort->setMaxLength(6);
    m_pUser = new QLineEdit(this);
    m_pUser->setMaxLength(32);
    m_pPassword = new QLineEdit(this);
    m_pPassword->setMaxLength(32);
    m_pPassword->setEchoMode(QLineEdit::Password);
    m_pSave = new QCheckBox("&Save settings", this);
    m_pUdp = new QCheckBox("&UDP", this);
    m_pConnect = new QPushButton("Connect", this);
    auto* pLoad = new QPushButton("&Load", this);
    auto* pSaveFile = new QPushButton("Sa&ve", this);
    m_pRestart = new QPushButton("&Restart", this);
    m_pPrevious = new QTreeWidget(this);
    m_pPrevious->setHeaderLabels({"Address", "User", "Port", "PTT Config", "Protocol"});
    m_pPrevious->setRootIsDecorated(false);
    auto* pRemove = new QPushButton("&Remove", this);
    m_pStatus = new QLabel("Select a previous connection or create a new one.", this);
    m_pStatus->setWordWrap(true);

    m_pPortGroup = new QWidget(this);
    m_pRadioPort = new QComboBox(m_pPortGroup);
    m_pEnable = new QCheckBox("Enable:", m_pPortGroup);
    m_pPttPort = new QComboBox(m_pPortGroup);
    const char* const apszLines[] = {"DTR", "RTS", "DTR + RTS"};
    auto* pPortLayout = new QFormLayout(m_pPortGroup);
    pPortLayout->addRow("Radio control:", m_pRadioPort);
    auto* pPtt = new QGroupBox("Optional PTT (TX) Configuration", m_pPortGroup);
    auto* pPttLayout = new QHBoxLayout(pPtt);
    pPttLayout->addWidget(m_pEnable);
    pPttLayout->addWidget(m_pPttPort);
    for (int i = 0; i < 3; ++i) {
        m_apEscape[i] = new QRadioButton(apszLines[i], pPtt);
        pPttLayout->addWidget(m_apEscape[i]);
    }
    pPortLayout->addRow(pPtt);

    auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_pOk = pButtons->button(QDialogButtonBox::Ok);

    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(new QLabel("Connect to a computer running the ZLV Remote Access Program", this));
    auto* pForm = new QFormLayout;
    pForm->addRow("Address:", m_pAddress);
    pForm->addRow("Port:", m_pPort);
    pForm->addRow("Username:", m_pUser);
    pForm->addRow("Password:", m_pPassword);
    pLayout->addLayout(pForm);
    auto* pRow = new QHBoxLayout;
    for (QWidget* p : std::initializer_list<QWidget*>{m_pSave, m_pUdp, m_pConnect, pLoad, pSaveFile, m_pRestart})
        pRow->addWidget(p);
    pLayout->addLayout(pRow);
    pLayout->addWidget(m_pPortGroup);
    pLayout->addWidget(new QLabel("Previous Connections", this));
    pLayout->addWidget(m_pPrevious);
    pLayout->addWidget(pRemove);
    pLayout->addWidget(m_pStatus);
    pLayout->addWidget(pButtons);

    connect(pButtons, &QDialogButtonBox::accepted, this, &CRemoteInitDlg::accept);
    connect(pButtons, &QDialogButtonBox::rejected, this, &CRemoteInitDlg::reject);
    connect(m_pConnect, &QPushButton::clicked, this, &CRemoteInitDlg::Connect);
    connect(pRemove, &QPushButton::clicked, this, &CRemoteInitDlg::RemoveRecord);
    for (QLineEdit* pEdit : {m_pAddress, m_pPort, m_pUser, m_pPassword})
        connect(pEdit, &QLineEdit::textEdited, this, &CRemoteInitDlg::OnFieldChanged);
    connect(m_pEnable, &QCheckBox::toggled, this, [this](bool bOn) {
        m_pPttPort->setEnabled(bOn);
        for (QRadioButton* p : m_apEscape)
            p->setEnabled(bOn);
    });
    connect(m_pPrevious, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* pItem) { SelectRecord(m_pPrevious->indexOfTopLevelItem(pItem)); });
    connect(pLoad, &QPushButton::clicked, this, [this] {
        const QString strPath = QFileDialog::getOpenFileName(this, "Select Remote Connection file", QString(),
                                                             "Remote Connection Files (*.REM *.rem)");
        if (!strPath.isEmpty())
            LoadFile(strPath);
    });
    connect(pSaveFile, &QPushButton::clicked, this, [this] {
        const QString strPath = QFileDialog::getSaveFileName(this, "Select Remote Connection file",
                                                             "Remote Connection.rem",
                                                             "Remote Connection Files (*.REM *.rem)");
        if (!strPath.isEmpty())
            SaveFile(strPath);
    });
    connect(m_pRestart, &QPushButton::clicked, this, [this] {
        if (QMessageBox::question(this, "Restart", "This option will restart the remote service, continue ?") !=
            QMessageBox::Yes)
            return;
        QString strMessage;
        m_transport.RestartRemoteService(strMessage);
        m_transport.CloseSocket();
        m_pStatus->setText("Connection closed, please wait 10 seconds while the service restarts.");
        m_pRestart->setEnabled(false);
        ShowPortGroup(false);
    });

    ShowFields();
    FillPrevious();
    ShowPortGroup(false);
    m_pRestart->setEnabled(false);
}

void CRemoteInitDlg::TakeFields()
{
    m_options.connection.strAddress = TrimEnd(m_pAddress->text());
    m_options.connection.strPort = TrimEnd(m_pPort->text());
    m_options.connection.strUser = TrimEnd(m_pUser->text());
    m_options.connection.strPassword = TrimEnd(m_pPassword->text());
    m_options.bSave = m_pSave->isChecked();
    m_options.bUdp = m_pUdp->isChecked();
    m_options.bEnable = m_pEnable->isChecked();
    for (int i = 0; i < 3; ++i)
        if (m_apEscape[i]->isChecked())
            m_options.nEscape = i;
}

void CRemoteInitDlg::ShowFields()
{
    m_pAddress->setText(m_options.connection.strAddress);
    m_pPort->setText(m_options.connection.strPort);
    m_pUser->setText(m_options.connection.strUser);
    m_pPassword->setText(m_options.connection.strPassword);
    m_pSave->setChecked(m_options.bSave);
    m_pUdp->setChecked(m_options.bUdp);
    m_pEnable->setChecked(m_options.bEnable);
    m_apEscape[std::clamp(m_options.nEscape, 0, 2)]->setChecked(true);
    m_pPttPort->setEnabled(m_options.bEnable);
    for (QRadioButton* p : m_apEscape)
        p->setEnabled(m_options.bEnable);
    OnFieldChanged();
}

void CRemoteInitDlg::OnFieldChanged()
{
    bool bAll = true;
    for (QLineEdit* pEdit : {m_pAddress, m_pPort, m_pUser, m_pPassword})
        bAll = bAll && !pEdit->text().trimmed().isEmpty();
    m_pConnect->setEnabled(bAll);
}

void CRemoteInitDlg::ShowPortGroup(bool bShow)
{
    m_pPortGroup->setVisible(bShow);
    m_pOk->setEnabled(bShow);
}

void CRemoteInitDlg::FillPrevious()
{
    m_pPrevious->clear();
    for (const SRemoteRecord& record : m_list.m_lstRecords)
        new QTreeWidgetItem(m_pPrevious, record.RowTexts());
}

void CRemoteInitDlg::Connect()
{
    TakeFields();
    const SRemoteConnection& c = m_options.connection;
    QString strMessage;
    const bool bConnected = m_transport.ConnectSocket(c.strAddress, c.strPort, m_options.bUdp, strMessage);
    m_pStatus->setText(bConnected ? QString("Connected to %1:%2").arg(c.strAddress, c.strPort) : strMessage);
    if (bConnected)
        m_options.SaveConnection();
    ShowPortGroup(false);
    m_pRestart->setEnabled(false);
    if (!bConnected)
        return;
    if (!m_transport.Login(c.strAddress, c.strUser, c.strPassword, m_strServerInfo, strMessage)) {
        m_pStatus->setText(strMessage);
        return;
    }
    m_pStatus->setText(QString("Connected to %1:%2, username/password authenticated.\r\n\r\nSelect a remote Port, then "
                               "press 'OK'.")
                           .arg(c.strAddress, c.strPort));
    m_pRestart->setEnabled(m_strServerInfo.contains("restart"));
    QStringList lstPorts;
    if (!m_transport.GetRemotePorts(lstPorts, strMessage) || lstPorts.isEmpty())
        return;
    for (QComboBox* pCombo : {m_pRadioPort, m_pPttPort}) {
        pCombo->clear();
        pCombo->addItems(lstPorts);
    }
    for (auto [pCombo, strStored] : {std::pair{m_pRadioPort, m_options.strComPort}, std::pair{m_pPttPort, m_options.strComPortPtt}}) {
        for (int i = 0; i < pCombo->count(); ++i) {
            if (!strStored.isEmpty() && pCombo->itemText(i).startsWith(strStored)) {
                pCombo->setCurrentIndex(i);
                break;
            }
        }
    }
    ShowPortGroup(true);
}

void CRemoteInitDlg::accept()
{
    TakeFields();
    m_options.strComPort = m_pRadioPort->currentText();
    m_options.strComPortPtt = m_pPttPort->currentText();
    if (m_options.bEnable && m_options.strComPortPtt == m_options.strComPort) {
        s_fnErrorBox("COM Port",
                     "You cannot use the same COM port for the Radio control and Optional PTT (TX) Configuration.");
        return;
    }
    m_options.SavePorts();
    if (m_options.bSave) {
        const SRemoteConnection& c = m_options.connection;
        m_list.Add({c.strAddress, c.strPort, c.strUser, c.strPassword, m_options.strComPort,
                    m_options.bEnable ? m_options.strComPortPtt : QString(), m_options.nEscape, m_options.bUdp ? 1 : 0});
        m_list.Save();
    }
    QDialog::accept();
}

void CRemoteInitDlg::reject()
{
    if (m_transport.HasSocket())
        m_transport.CloseSocket();
    QDialog::reject();
}

bool CRemoteInitDlg::LoadFile(const QString& strPath)
{
    QString strError;
    SRemoteConnection connection = m_options.connection;
    connection.strRadioPort = m_options.strComPort;
    if (!LoadRemoteConnection(strPath, connection, strError)) {
        m_pStatus->setText(strPath + "\n" + strError);
        return false;
    }
    m_options.connection = connection;
    m_options.strComPort = connection.strRadioPort;
    ShowFields();
    return true;
}

bool CRemoteInitDlg::SaveFile(const QString& strPath)
{
    TakeFields();
    SRemoteConnection connection = m_options.connection;
    connection.strRadioPort = m_pRadioPort->currentText().isEmpty() ? m_options.strComPort : m_pRadioPort->currentText();
    QString strError;
    if (!SaveRemoteConnection(strPath, connection, strError)) {
        m_pStatus->setText(strPath + "\n" + strError);
        return false;
    }
    return true;
}

void CRemoteInitDlg::SelectRecord(int nRow)
{
    if (nRow < 0 || nRow >= m_list.m_lstRecords.size())
        return;
    const SRemoteRecord& record = m_list.m_lstRecords[nRow];
    m_options.connection = {record.strAddress, record.strPort, record.strUser, record.strPassword, record.strRadioPort};
    m_options.strComPort = record.strRadioPort;
    m_options.strComPortPtt = record.strPttPort;
    m_options.nEscape = record.nEscape;
    m_options.bUdp = record.nUdp != 0;
    m_options.bEnable = !record.strPttPort.isEmpty();
    ShowFields();
}

void CRemoteInitDlg::RemoveRecord()
{
    QTreeWidgetItem* pItem = m_pPrevious->currentItem();
    if (!pItem)
        return;
    m_list.Remove(m_pPrevious->indexOfTopLevelItem(pItem));
    m_list.Save();
    FillPrevious();
}

CRemoteChoice CRemoteInitDlg::Choice() const
{
    CRemoteChoice choice;
    choice.strServerInfo = m_strServerInfo;
    choice.strRadioPort = m_options.strComPort;
    choice.bPtt = m_options.bEnable;
    choice.strPttPort = m_options.bEnable ? m_options.strComPortPtt : QString();
    choice.nPttLine = m_options.nEscape;
    return choice;
}

void InstallRemoteConnectionDialog()
{
    SetRemoteConnectionDialog([](QObject* pParent, CPortTransport& transport, CRemoteChoice& choice) {
        CRemoteInitDlg dialog(qobject_cast<QWidget*>(pParent), transport);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        choice = dialog.Choice();
        return true;
    });
}
