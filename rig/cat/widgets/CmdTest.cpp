#include "rig/cat/widgets/CmdTest.h"

#include "rig/cat/Connection.h"
#include "rig/connect/SerialPortEnum.h"
#include "rig/controls/FileFunctions.h"
#include "rig/controls/RigOptionStore.h"
#include "rig/controls/widgets/ListControlOps.h"
#include "rig/controls/widgets/MagicControls.h"
#include "station/gui/FontFactory.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr uint32_t kTemplateId = 227;
const QString kOpt = QStringLiteral("CCmdTest::");

struct CWaitCursor {
    CWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CWaitCursor() { QApplication::restoreOverrideCursor(); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};

QString ReadText(const QString& strName)
{
    return RigOptions::ReadString(kOpt + strName, QString());
}

void WriteText(const QString& strName, const QString& strValue)
{
    RigOptions::WriteString(kOpt + strName, strValue);
}

QLineEdit* MakeEdit(QWidget* pParent, int nId, int nMaxLength)
{
    auto* pEdit = new QLineEdit(pParent);
    pEdit->setMaxLength(nMaxLength);
    CBaseDialog::SetControlId(pEdit, nId);
    return pEdit;
}

QLabel* MakeLabel(const QString& strText, QWidget* pParent, int nId)
{
    auto* pLabel = new QLabel(strText, pParent);
    CBaseDialog::SetControlId(pLabel, nId);
    return pLabel;
}

void SelectText(QComboBox* pBox, const QString& strText)
{
    const int n = pBox->findText(strText);
    if (n >= 0)
        pBox->setCurrentIndex(n);
    else if (pBox->isEditable() && !strText.isEmpty())
        pBox->setEditText(strText);
}

}  // namespace

CCmdTest::CCmdTest(QWidget* pParent) : CBaseDialog(kTemplateId, pParent), m_pConnection(std::make_unique<CConnection>())
{
    setWindowTitle("CAT Command Tester");
    m_bWarningShown = RigOptions::ReadInt(RigOptions::SettingsValueName("m_bCommandTesterWarning"), 1) == 0;
    m_font = CFontFactory(this).CreateSansSerifFont(10, false);

    m_strComment = ReadText("m_strComment");
    m_civ.strCmd = ReadText("m_strCIVCmd");
    m_civ.strSub = ReadText("m_strCIVSub");
    m_civ.strFrom = ReadText("m_strCIVFrom");
    m_civ.strTo = ReadText("m_strCIVTo");
    for (size_t i = 0; i < m_civ.astrData.size(); ++i)
        m_civ.astrData[i] = ReadText(QString("m_strData%1").arg(i + 1));
    for (size_t i = 0; i < m_yaesu.astrP.size(); ++i)
        m_yaesu.astrP[i] = ReadText(QString("m_strP%1").arg(i + 1));
    m_strText = ReadText("m_strText");
    m_bCTS = RigOptions::ReadInt(kOpt + "m_bCTS", 0) == 1;
    m_bDTR = RigOptions::ReadInt(kOpt + "m_bDTR", 0) == 1;
    m_bRTS = RigOptions::ReadInt(kOpt + "m_bRTS", 0) == 1;

    // Connection group.
    auto* pLayout = new QVBoxLayout(this);
    auto* pConnGroup = new QGroupBox("Connection", this);
    auto* pConnLayout = new QGridLayout(pConnGroup);
    m_pProtocol = new QComboBox(pConnGroup);
    SetControlId(m_pProtocol, 1190);
    // The computer's serial ports are listed; a device path (a pseudo-terminal, an adapter
    // by its stable link) can be typed as well.
    m_pPort = new QComboBox(pConnGroup);
    m_pPort->setEditable(true);
    m_pPort->setInsertPolicy(QComboBox::NoInsert);
    SetControlId(m_pPort, 1002);
    m_pSpeed = new QComboBox(pConnGroup);
    SetControlId(m_pSpeed, 1004);
    m_pCTS = new QCheckBox("CTS", pConnGroup);
    SetControlId(m_pCTS, 1531);
    m_pDTR = new QCheckBox("DTR", pConnGroup);
    SetControlId(m_pDTR, 1006);
    m_pRTS = new QCheckBox("RTS", pConnGroup);
    SetControlId(m_pRTS, 1005);
    m_pConnect = new QPushButton("&Connect", pConnGroup);
    SetControlId(m_pConnect, 1108);
    m_pDisconnect = new QPushButton("&Disconnect", pConnGroup);
    SetControlId(m_pDisconnect, 1110);
    m_pDisconnect->setEnabled(false);
    pConnLayout->addWidget(new QLabel("Protocol:", pConnGroup), 0, 0);
    pConnLayout->addWidget(m_pProtocol, 0, 1);
    pConnLayout->addWidget(new QLabel("Port:", pConnGroup), 0, 2);
    pConnLayout->addWidget(m_pPort, 0, 3);
    pConnLayout->addWidget(new QLabel("Speed:", pConnGroup), 0, 4);
    pConnLayout->addWidget(m_pSpeed, 0, 5);
    pConnLayout->addWidget(m_pCTS, 1, 1);
    pConnLayout->addWidget(m_pDTR, 1, 2);
    pConnLayout->addWidget(m_pRTS, 1, 3);
    pConnLayout->addWidget(m_pConnect, 1, 4);
    pConnLayout->addWidget(m_pDisconnect, 1, 5);
    pLayout->addWidget(pConnGroup);

    // Command group: the title and the fields of each format.
    m_pCommandGroup = new QGroupBox("Command", this);
    auto* pCmdLayout = new QVBoxLayout(m_pCommandGroup);
    auto* pTitleRow = new QHBoxLayout;
    pTitleRow->addWidget(MakeLabel("Title:", m_pCommandGroup, 1189));
    m_pComment = MakeEdit(m_pCommandGroup, 1187, 32);
    pTitleRow->addWidget(m_pComment, 1);
    pCmdLayout->addLayout(pTitleRow);

    m_pCivFields = new QWidget(m_pCommandGroup);
    auto* pCiv = new QGridLayout(m_pCivFields);
    pCiv->setContentsMargins(0, 0, 0, 0);
    m_pCivFrom = MakeEdit(m_pCivFields, 1155, 2);
    m_pCivTo = MakeEdit(m_pCivFields, 1156, 2);
    m_pCivCmd = MakeEdit(m_pCivFields, 1157, 2);
    m_pCivSub = MakeEdit(m_pCivFields, 1158, 2);
    pCiv->addWidget(MakeLabel("From:", m_pCivFields, 1176), 0, 0);
    pCiv->addWidget(m_pCivFrom, 0, 1);
    pCiv->addWidget(MakeLabel("To:", m_pCivFields, 1177), 0, 2);
    pCiv->addWidget(m_pCivTo, 0, 3);
    pCiv->addWidget(MakeLabel("Cmd:", m_pCivFields, 1178), 0, 4);
    pCiv->addWidget(m_pCivCmd, 0, 5);
    pCiv->addWidget(MakeLabel("Sub:", m_pCivFields, 1179), 0, 6);
    pCiv->addWidget(m_pCivSub, 0, 7);
    pCiv->addWidget(MakeLabel("Data:", m_pCivFields, 1188), 1, 0);
    for (int i = 0; i < 8; ++i) {
        m_apData[i] = MakeEdit(m_pCivFields, 1160 + i, 2);
        pCiv->addWidget(m_apData[i], 1, 1 + i);
    }
    pCmdLayout->addWidget(m_pCivFields);

    m_pYaesuFields = new QWidget(m_pCommandGroup);
    auto* pYaesu = new QHBoxLayout(m_pYaesuFields);
    pYaesu->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 5; ++i) {
        pYaesu->addWidget(MakeLabel(i < 4 ? QString("P%1:").arg(i + 1) : QString("Opcode:"), m_pYaesuFields, 1180 + i));
        m_apP[i] = MakeEdit(m_pYaesuFields, 1150 + i, 2);
        pYaesu->addWidget(m_apP[i]);
    }
    pCmdLayout->addWidget(m_pYaesuFields);

    m_pTextFields = new QWidget(m_pCommandGroup);
    auto* pText = new QHBoxLayout(m_pTextFields);
    pText->setContentsMargins(0, 0, 0, 0);
    pText->addWidget(MakeLabel("Cmd:", m_pTextFields, 1185));
    m_pText = MakeEdit(m_pTextFields, 1215, 256);
    pText->addWidget(m_pText, 1);
    pText->addWidget(MakeLabel("+", m_pTextFields, 1186));
    m_pAppended = new QComboBox(m_pTextFields);
    SetControlId(m_pAppended, 1170);
    pText->addWidget(m_pAppended);
    pText->addWidget(MakeLabel("Wait for rx terminator:", m_pTextFields, 1193));
    m_pAwaited = new QComboBox(m_pTextFields);
    SetControlId(m_pAwaited, 1171);
    pText->addWidget(m_pAwaited);
    m_pShowHex = new QCheckBox("Show hex output", m_pTextFields);
    SetControlId(m_pShowHex, 1530);
    pText->addWidget(m_pShowHex);
    pCmdLayout->addWidget(m_pTextFields);
    pLayout->addWidget(m_pCommandGroup);

    // Buttons.
    auto* pButtons = new QHBoxLayout;
    m_pSend = new QPushButton("&Send", this);
    SetControlId(m_pSend, 1109);
    m_pErase = new QPushButton("&Erase", this);
    SetControlId(m_pErase, 1192);
    m_pSave = new QPushButton("Sa&ve", this);
    SetControlId(m_pSave, 1119);
    m_pHelp = new QPushButton("&Help", this);
    SetControlId(m_pHelp, 1194);
    auto* pClose = new QPushButton("Close", this);
    SetControlId(pClose, 1);
    for (QPushButton* p : {m_pSend, m_pErase, m_pSave, m_pHelp, pClose}) {
        p->setAutoDefault(false);
        pButtons->addWidget(p);
    }
    pLayout->addLayout(pButtons);

    // The list follows the dialog's width and height, the help text its width.
    m_pList = new QTreeWidget(this);
    SetControlId(m_pList, 1007);
    m_pList->setRootIsDecorated(false);
    m_pList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pList->setAllColumnsShowFocus(true);
    pLayout->addWidget(m_pList, 1);
    m_pHelpText = new CMagicEdit(this);
    SetControlId(m_pHelpText, 1063);
    m_pHelpText->setReadOnly(true);
    m_pHelpText->setFixedHeight(120);
    pLayout->addWidget(m_pHelpText);

    connect(m_pProtocol, &QComboBox::activated, this, &CCmdTest::OnProtocolChanged);
    connect(m_pConnect, &QPushButton::clicked, this, &CCmdTest::OnConnect);
    connect(m_pDisconnect, &QPushButton::clicked, this, &CCmdTest::OnDisconnect);
    connect(m_pSend, &QPushButton::clicked, this, &CCmdTest::OnSend);
    connect(m_pErase, &QPushButton::clicked, this, &CCmdTest::OnErase);
    connect(m_pSave, &QPushButton::clicked, this, &CCmdTest::OnSave);
    connect(m_pHelp, &QPushButton::clicked, this, &CCmdTest::OnHelp);
    connect(pClose, &QPushButton::clicked, this, &CCmdTest::OnOK);
}

// The connection goes with the dialog and closes its port.
CCmdTest::~CCmdTest() = default;

void CCmdTest::OnInitDialog()
{
    const QString strChar = ReadText("strChar");
    const QString strPort = ReadText("strPort");
    const QString strSpeed = ReadText("strSpeed");
    const QString strTerm = ReadText("strTerm");
    const int nFormat = RigOptions::ReadInt(kOpt + "nFormat", 1);

    for (const cmdtest::SProtocol& protocol : cmdtest::Protocols())
        m_pProtocol->addItem(protocol.pszText, cmdtest::ItemData(protocol));
    m_pProtocol->setCurrentIndex(nFormat >= 0 && nFormat < m_pProtocol->count() ? nFormat : -1);

    for (QWidget* p : std::initializer_list<QWidget*>{m_pCivFrom, m_pCivTo, m_pCivCmd, m_apP[0], m_apP[1], m_apP[2],
                                                      m_apP[3], m_apP[4], m_pText, m_pAppended, m_pList, m_pHelpText,
                                                      m_pAwaited})
        p->setFont(m_font);
    for (QLineEdit* p : m_apData)
        p->setFont(m_font);

    m_pSpeed->addItems(cmdtest::Speeds());
    SelectText(m_pSpeed, strSpeed);
    QStringList lstDescriptions, lstLocations, lstPorts, lstMakers;
    EnumerateSerialPorts(lstDescriptions, lstLocations, lstPorts, lstMakers, false);
    SortSerialPorts(lstDescriptions, lstLocations, lstPorts, lstMakers);
    m_pPort->addItems(lstPorts);
    m_pPort->addItem("Remote");
    SelectText(m_pPort, strPort);
    for (const cmdtest::STerminator& term : cmdtest::AppendedTerminators())
        m_pAppended->addItem(term.pszText, term.nData);
    for (const cmdtest::STerminator& term : cmdtest::AwaitedTerminators())
        m_pAwaited->addItem(term.pszText, term.nData);
    SelectText(m_pAppended, strChar);
    SelectText(m_pAwaited, strTerm);

    m_pList->setHeaderLabels({"Title", "Sent", "Received"});
    m_pHelpText->setPlainText(cmdtest::HelpLines().join("\r\n"));

    m_pCTS->setChecked(m_bCTS);
    m_pDTR->setChecked(m_bDTR);
    m_pRTS->setChecked(m_bRTS);
    m_pComment->setText(m_strComment);
    m_pCivFrom->setText(m_civ.strFrom);
    m_pCivTo->setText(m_civ.strTo);
    m_pCivCmd->setText(m_civ.strCmd);
    m_pCivSub->setText(m_civ.strSub);
    for (size_t i = 0; i < m_apData.size(); ++i)
        m_apData[i]->setText(m_civ.astrData[i]);
    for (size_t i = 0; i < m_apP.size(); ++i)
        m_apP[i]->setText(m_yaesu.astrP[i]);
    m_pText->setText(m_strText);

    CBaseDialog::OnInitDialog();
    OnProtocolChanged();
}

uint32_t CCmdTest::ProtocolData() const
{
    return m_pProtocol->currentIndex() >= 0 ? m_pProtocol->currentData().toUInt() : 0;
}

void CCmdTest::OnProtocolChanged()
{
    const uint32_t nData = ProtocolData();
    const int nFormat = cmdtest::FormatOf(nData);
    m_pCivFields->setVisible(m_bConnected && nFormat == cmdtest::FormatCiv);
    m_pYaesuFields->setVisible(m_bConnected && nFormat == cmdtest::FormatYaesu);
    m_pTextFields->setVisible(m_bConnected && nFormat == cmdtest::FormatText);
    for (QWidget* p : std::initializer_list<QWidget*>{m_pList, m_pCommandGroup, m_pSend, m_pErase, m_pSave})
        p->setVisible(m_bConnected);
    if (cmdtest::RepliesEndWithSemicolon(cmdtest::FamilyOf(nData)))
        SelectText(m_pAwaited, ";");
}

void CCmdTest::TakeFields()
{
    m_strComment = m_pComment->text();
    m_civ.strFrom = m_pCivFrom->text();
    m_civ.strTo = m_pCivTo->text();
    m_civ.strCmd = m_pCivCmd->text();
    m_civ.strSub = m_pCivSub->text();
    for (size_t i = 0; i < m_apData.size(); ++i)
        m_civ.astrData[i] = m_apData[i]->text();
    for (size_t i = 0; i < m_apP.size(); ++i)
        m_yaesu.astrP[i] = m_apP[i]->text();
    m_strText = m_pText->text();
    m_bCTS = m_pCTS->isChecked();
    m_bDTR = m_pDTR->isChecked();
    m_bRTS = m_pRTS->isChecked();
}

void CCmdTest::StoreFields()
{
    WriteText("strChar", m_pAppended->currentText());
    WriteText("strTerm", m_pAwaited->currentText());
    WriteText("m_strComment", m_strComment);
    WriteText("m_strCIVCmd", m_civ.strCmd);
    WriteText("m_strCIVSub", m_civ.strSub);
    WriteText("m_strCIVFrom", m_civ.strFrom);
    WriteText("m_strCIVTo", m_civ.strTo);
    for (size_t i = 0; i < m_civ.astrData.size(); ++i)
        WriteText(QString("m_strData%1").arg(i + 1), m_civ.astrData[i]);
    for (size_t i = 0; i < m_yaesu.astrP.size(); ++i)
        WriteText(QString("m_strP%1").arg(i + 1), m_yaesu.astrP[i]);
    WriteText("m_strText", m_strText);
}

void CCmdTest::SetConnectionControlsEnabled(bool bEnable)
{
    for (QWidget* p : std::initializer_list<QWidget*>{m_pConnect, m_pCTS, m_pDTR, m_pRTS, m_pProtocol, m_pPort, m_pSpeed})
        p->setEnabled(bEnable);
    m_pDisconnect->setEnabled(!bEnable);
}

void CCmdTest::OnConnect()
{
    CWaitCursor wait;
    TakeFields();
    RigOptions::WriteInt(kOpt + "nFormat", m_pProtocol->currentIndex());
    RigOptions::WriteInt(kOpt + "m_bCTS", m_bCTS ? 1 : 0);
    RigOptions::WriteInt(kOpt + "m_bDTR", m_bDTR ? 1 : 0);
    RigOptions::WriteInt(kOpt + "m_bRTS", m_bRTS ? 1 : 0);
    QString strPort = m_pPort->currentText().trimmed();
    WriteText("strPort", strPort);
    WriteText("strSpeed", m_pSpeed->currentText());

    m_pConnection->ClosePort();
    m_bConnected = false;
    OnProtocolChanged();
    m_pConnection->m_nFamily = cmdtest::FamilyOf(ProtocolData());

    if (strPort.compare("Remote", Qt::CaseInsensitive) == 0) {
        if (!m_pConnection->m_transport.ChooseRemote(this))
            return;
        strPort = m_pConnection->m_transport.m_strPortName;
    } else {
        m_pConnection->m_transport.m_bUseRemote = false;
    }

    QString strMessage;
    m_bConnected = m_pConnection->OpenSerialPort("CmdTest", strPort, m_pSpeed->currentText(), m_bCTS, m_bDTR, m_bRTS,
                                                 strMessage);
    if (!m_bConnected) {
        QMessageBox::critical(this, "Connect", strMessage + "\n\n" + "Check that the COM port is not in use.");
        return;
    }

    if (!m_bWarningShown) {
        QMessageBox box(QMessageBox::Warning, "Zelvane", "Warning", QMessageBox::Yes | QMessageBox::No, this);
        box.setInformativeText("Sending invalid commands can result in loss of stored data and / or require you to "
                               "reset your radio. Use this display at your own risk, ZLV is not liable for any damage "
                               "caused.\n\nContinue ?");
        QPushButton* pDoNotShow = box.addButton("&Do not show again", QMessageBox::AcceptRole);
        box.setDefaultButton(QMessageBox::No);
        box.exec();
        if (box.clickedButton() == pDoNotShow) {
            RigOptions::WriteInt(RigOptions::SettingsValueName("m_bCommandTesterWarning"), 0);
        } else if (box.clickedButton() != box.button(QMessageBox::Yes)) {
            m_pConnection->ClosePort();
            m_bConnected = false;
            return;
        }
    }
    m_bWarningShown = true;
    AddRow({"Connected", QString(), QString()});
    OnProtocolChanged();
    SetConnectionControlsEnabled(false);
}

void CCmdTest::OnDisconnect()
{
    m_bConnected = false;
    m_pConnection->ClosePort();
    OnProtocolChanged();
    SetConnectionControlsEnabled(true);
}

bool CCmdTest::Check(const QString& strError)
{
    if (strError.isEmpty())
        return true;
    QMessageBox::critical(this, "Error", strError);
    return false;
}

void CCmdTest::OnSend()
{
    CWaitCursor wait;
    TakeFields();
    const QString strTitle = m_pComment->text();
    switch (cmdtest::FormatOf(ProtocolData())) {
    case cmdtest::FormatYaesu: {
        const QString strError = cmdtest::PrepareYaesuFields(m_yaesu);
        for (size_t i = 0; i < m_apP.size(); ++i)
            m_apP[i]->setText(m_yaesu.astrP[i]);
        if (Check(strError))
            AddRow(cmdtest::SendYaesu(*m_pConnection, strTitle, m_yaesu));
        break;
    }
    case cmdtest::FormatText: {
        cmdtest::STextCommand command;
        command.strText = m_strText;
        command.nAppended = m_pAppended->currentData().toUInt();
        command.strAppendedText = m_pAppended->currentText();
        command.nAwaited = m_pAwaited->currentData().toUInt();
        command.bHexRow = m_pShowHex->isChecked();
        for (const cmdtest::SRow& row : cmdtest::SendText(*m_pConnection, strTitle, command))
            AddRow(row);
        break;
    }
    default: {
        const QString strError = cmdtest::PrepareCivFields(m_civ);
        m_pCivFrom->setText(m_civ.strFrom);
        m_pCivTo->setText(m_civ.strTo);
        m_pCivCmd->setText(m_civ.strCmd);
        m_pCivSub->setText(m_civ.strSub);
        for (size_t i = 0; i < m_apData.size(); ++i)
            m_apData[i]->setText(m_civ.astrData[i]);
        if (Check(strError))
            AddRow(cmdtest::SendCiv(*m_pConnection, strTitle, m_civ));
        break;
    }
    }
    StoreFields();
}

void CCmdTest::AddRow(const cmdtest::SRow& row)
{
    auto* pItem = new QTreeWidgetItem(m_pList, QStringList{row.strTitle, row.strSent, row.strReceived});
    for (int i = 0; i < 3; ++i)
        MagicListAutoSizeColumn(m_pList, i, false, -1);
    m_pList->scrollToItem(pItem);
}

QList<cmdtest::SRow> CCmdTest::Rows() const
{
    QList<cmdtest::SRow> lstRows;
    for (int i = 0; i < m_pList->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* pItem = m_pList->topLevelItem(i);
        lstRows.append({pItem->text(0), pItem->text(1), pItem->text(2)});
    }
    return lstRows;
}

void CCmdTest::OnErase()
{
    m_pList->clear();
    for (int i = 0; i < 3; ++i)
        MagicListAutoSizeColumn(m_pList, i, false, -1);
}

void CCmdTest::OnSave()
{
    QStringList lstLines;
    {
        CWaitCursor wait;
        const QTreeWidgetItem* pHeader = m_pList->headerItem();
        lstLines = cmdtest::SavedLines({pHeader->text(0), pHeader->text(1), pHeader->text(2)}, Rows());
    }
    QString strPath = "Commands.txt";
    if (!SaveFileDialog(".txt", "Text Files (*.TXT)|*.TXT||", parentWidget(), strPath, "Save Output"))
        return;
    CFileFunctions file(strPath, false);
    file.WriteLines(lstLines);
}

void CCmdTest::OnHelp()
{
    m_pHelpText->OpenInNotepad(RigDataFolder());
}

void CCmdTest::OnOK()
{
    if (m_pList->topLevelItemCount() > 0) {
        const auto nAnswer = QMessageBox::question(this, "Close", "Save list contents?",
                                                   QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        if (nAnswer == QMessageBox::Cancel)
            return;
        if (nAnswer == QMessageBox::Yes)
            OnSave();
    }
    QDialog::accept();
}
