#include "rig/cat/widgets/ConnectDlg.h"

#include "platform/StationBus.h"
#include "rig/cat/RadioModelTable.h"
#include "rig/connect/SerialPortEnum.h"
#include "rig/connect/widgets/ConnectPorts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const char* const kAutoStartTexts[6] = {
    "&Always connect to this radio when starting ZLV Rig Control.",
    "ZLV &Glyphcast",
    "ZLV &Logbook",
    "ZLV &Rotator",
    "ZLV &Satellite Track",
    "Start ZLV Rig Control in &Full Screen mode",
};

const QStringList kSpeeds = {"Auto-detect", "1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"};

QString CompanyOfFamily(int nFamily)
{
    switch (nFamily) {
    case FamilyIcom:
        return "ICOM";
    case FamilyElecraft:
        return "Elecraft";
    case FamilyKenwood:
        return "Kenwood";
    case FamilyYaesu:
        return "Yaesu";
    case FamilyTenTec:
        return "Ten-Tec";
    case FamilyAlinco:
        return "Alinco";
    default:
        return "Other";
    }
}

const char* kHelpText =
    "<h3>Connecting a radio</h3>"
    "<p><b>New</b>: choose the radio model, the serial port the radio's CAT cable is on and the "
    "speed set in the radio's menu. Icom radios also need their CI-V address. Tick CTS, DTR or "
    "RTS only when your interface cable needs those lines. <i>Auto-detect</i> tries every port "
    "or every speed in turn.</p>"
    "<p><b>Preset</b>: every radio that once connected is kept here; select one and press "
    "Connect.</p>"
    "<p><b>Serial Ports</b>: the serial ports of this computer; double-click one to use it on "
    "the New page.</p>"
    "<p>The demonstration radios (\"...: Demo\") need no radio and no port.</p>"
    "<h3>When it does not connect</h3>"
    "<p>Check that the radio is switched on, that no other program holds the port, that the "
    "speed matches the radio's menu and, for Kenwood radios, that packet mode is off. The log "
    "on the New page shows every try.</p>";

}  // namespace

CConnectDlg::CConnectDlg(QWidget* pParent, CConnection& connection, IConnectSettingsStore& settings,
                         bool bAutoConnect)
    : QDialog(pParent), m_connection(connection), m_settings(settings), m_bAutoConnect(bAutoConnect)
{
    setObjectName("ConnectDlg");
    setWindowTitle("Connect");
    m_road.m_fnShowError = [this](const QString& strText) { QMessageBox::critical(this, "Error", strText); };
    BuildPages();

    // The Preset tab when there are presets, else New.
    m_pTabs->setCurrentIndex(m_pPresets->count() > 0 ? TabPreset : TabNew);
    UpdateConnectEnabled();

    const AutoStartOptions options = AutoStartOptions::Read(m_settings);
    if (m_bAutoConnect && options.bAutoConnect && m_pPresets->selectedItems().size() == 1)
        QTimer::singleShot(0, this, &CConnectDlg::OnConnect);
}

void CConnectDlg::BuildPages()
{
    auto* pLayout = new QVBoxLayout(this);
    m_pCaption = new QLabel("Select a Preset or New definition and press 'Connect'", this);
    pLayout->addWidget(m_pCaption);
    m_pTabs = new QTabWidget(this);
    pLayout->addWidget(m_pTabs, 1);

    // New.
    auto* pNew = new QWidget;
    auto* pForm = new QFormLayout;
    m_pCompany = new QComboBox;
    m_pCompany->setEnabled(false);
    m_pRadio = new QComboBox;
    m_pRadio->setObjectName("Radio");
    m_pPort = new QComboBox;
    m_pPort->setObjectName("Port");
    m_pPort->setEditable(true);
    m_pSpeed = new QComboBox;
    m_pSpeed->setObjectName("Speed");
    m_pSpeed->addItems(kSpeeds);
    m_pSpeed->setEditable(true);
    m_pAddress = new QLineEdit;
    m_pAddress->setObjectName("Address");
    m_pAddress->setMaxLength(2);
    auto* pLines = new QHBoxLayout;
    const char* const apszLines[3] = {"CTS", "DTR", "RTS"};
    for (int i = 0; i < 3; ++i) {
        m_apLines[i] = new QCheckBox(apszLines[i]);
        pLines->addWidget(m_apLines[i]);
    }
    pForm->addRow("Company", m_pCompany);
    pForm->addRow("Radio", m_pRadio);
    pForm->addRow("Port", m_pPort);
    pForm->addRow("Speed", m_pSpeed);
    pForm->addRow("CI-V address", m_pAddress);
    pForm->addRow("Handshake", pLines);
    m_pLog = new QListWidget;
    m_pLog->setObjectName("ConnectionLog");
    auto* pNewLayout = new QVBoxLayout(pNew);
    pNewLayout->addLayout(pForm);
    pNewLayout->addWidget(m_pLog, 1);
    m_pTabs->addTab(pNew, "New");
    FillRadios();
    FillPorts();
    connect(m_pRadio, &QComboBox::currentTextChanged, this, [this](const QString& strModel) {
        m_pCompany->clear();
        m_pCompany->addItem(CompanyOfFamily(GetRadioFamily(GetBaseModelName(strModel))));
    });

    m_pRadio->setCurrentText(m_settings.Value("Radio"));
    m_pPort->setCurrentText(m_settings.Value("Port"));
    m_pSpeed->setCurrentText(m_settings.Value("Speed", "9600"));
    m_pAddress->setText(m_settings.Value("Address"));
    m_apLines[0]->setChecked(m_settings.Value("EnableCTS") == "1");
    m_apLines[1]->setChecked(m_settings.Value("EnableDTR") == "1");
    m_apLines[2]->setChecked(m_settings.Value("EnableRTS") == "1");

    // Preset: the stored lines; the one of the last radio is selected.
    m_pPresets = new QListWidget;
    m_pPresets->setObjectName("Presets");
    const QStringList lstPresets = m_settings.Value("Presets").split('\n', Qt::SkipEmptyParts);
    m_pPresets->addItems(lstPresets);
    // The preset chosen last, else the first one of the last radio.
    const QString strPreset = m_settings.Value("Preset");
    const QString strLast = m_settings.Value("Radio");
    for (int i = 0; i < m_pPresets->count() && m_pPresets->currentRow() < 0; ++i) {
        if (!strPreset.isEmpty() && m_pPresets->item(i)->text() == strPreset)
            m_pPresets->setCurrentRow(i);
    }
    for (int i = 0; i < m_pPresets->count() && m_pPresets->currentRow() < 0; ++i) {
        if (m_pPresets->item(i)->text().section(',', 0, 0) == strLast)
            m_pPresets->setCurrentRow(i);
    }
    if (m_pPresets->currentRow() < 0 && m_pPresets->count() == 1)
        m_pPresets->setCurrentRow(0);
    connect(m_pPresets, &QListWidget::itemSelectionChanged, this, &CConnectDlg::UpdateConnectEnabled);
    connect(m_pPresets, &QListWidget::itemDoubleClicked, this, &CConnectDlg::OnConnect);
    m_pTabs->addTab(m_pPresets, "Preset");

    // Serial Ports: a double-clicked port goes to the New page.
    m_pPorts = new CConnectPorts;
    connect(m_pPorts, &CConnectPorts::comPortChosen, this, [this](const QString& strPort, int) {
        m_pPort->setCurrentText(strPort);
        m_pTabs->setCurrentIndex(TabNew);
    });
    m_pTabs->addTab(m_pPorts, "Serial Ports");

    m_pHelp = new QTextBrowser;
    m_pHelp->setHtml(kHelpText);
    m_pTabs->addTab(m_pHelp, "Help");
    connect(m_pTabs, &QTabWidget::currentChanged, this, &CConnectDlg::UpdateConnectEnabled);

    // Auto start.
    auto* pGroup = new QGroupBox("Auto Start", this);
    auto* pGroupLayout = new QVBoxLayout(pGroup);
    const AutoStartOptions options = AutoStartOptions::Read(m_settings);
    const bool abValues[6] = {options.bAutoConnect, options.bAutoDigital,   options.bAutoLogbook,
                              options.bAutoRotator, options.bAutoSatellite, options.bFullScreen};
    for (int i = 0; i < 6; ++i) {
        m_apAutoStart[i] = new QCheckBox(kAutoStartTexts[i], pGroup);
        m_apAutoStart[i]->setChecked(abValues[i]);
        connect(m_apAutoStart[i], &QCheckBox::clicked, this, &CConnectDlg::OnAutoStartOption);
        pGroupLayout->addWidget(m_apAutoStart[i]);
    }
    pLayout->addWidget(pGroup);

    auto* pButtons = new QHBoxLayout;
    pButtons->addStretch();
    m_pConnect = new QPushButton("&Connect", this);
    m_pConnect->setObjectName("Connect");
    m_pConnect->setDefault(true);
    auto* pCancel = new QPushButton("Cancel", this);
    pButtons->addWidget(m_pConnect);
    pButtons->addWidget(pCancel);
    pLayout->addLayout(pButtons);
    connect(m_pConnect, &QPushButton::clicked, this, &CConnectDlg::OnConnect);
    connect(pCancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(560, 620);
}

void CConnectDlg::FillRadios()
{
    QStringList lstModels;
    int nRows = 0;
    const RadioModelRow* pRows = RadioModelTable(nRows);
    for (int i = 0; i < nRows; ++i)
        lstModels << QString::fromUtf16(pRows[i].pszName);
    const ModelAliasRow* pAliases = ModelAliasTable(nRows);
    for (int i = 0; i < nRows; ++i) {
        const QString strAlias = QString::fromUtf16(pAliases[i].pszAlias);
        if (!lstModels.contains(strAlias))
            lstModels << strAlias;
    }
    lstModels.sort(Qt::CaseInsensitive);
    m_pRadio->addItems(lstModels);
}

void CConnectDlg::FillPorts()
{
    QStringList lstDescriptions, lstLocations, lstPorts, lstManufacturers;
    EnumerateSerialPorts(lstDescriptions, lstLocations, lstPorts, lstManufacturers, false);
    SortSerialPorts(lstDescriptions, lstLocations, lstPorts, lstManufacturers);
    m_pPort->addItem("Auto-detect");
    m_pPort->addItems(lstPorts);
    m_pPort->addItem("Remote");
    m_pPort->addItem(CConnection::kRemoteStationPortEntry);
}

AutoStartOptions CConnectDlg::AutoStartFromBoxes() const
{
    AutoStartOptions options;
    options.bAutoConnect = m_apAutoStart[0]->isChecked();
    options.bAutoDigital = m_apAutoStart[1]->isChecked();
    options.bAutoLogbook = m_apAutoStart[2]->isChecked();
    options.bAutoRotator = m_apAutoStart[3]->isChecked();
    options.bAutoSatellite = m_apAutoStart[4]->isChecked();
    options.bFullScreen = m_apAutoStart[5]->isChecked();
    return options;
}

void CConnectDlg::OnAutoStartOption()
{
    AutoStartFromBoxes().Write(m_settings);
    m_settings.Save();
}

void CConnectDlg::UpdateConnectEnabled()
{
    bool bEnable = false;
    switch (m_pTabs->currentIndex()) {
    case TabNew:
        bEnable = true;
        break;
    case TabPreset:
        bEnable = m_pPresets->selectedItems().size() == 1;
        break;
    default:
        break;
    }
    m_pConnect->setEnabled(bEnable);
    for (QCheckBox* pBox : m_apAutoStart)
        pBox->setEnabled(bEnable);
}

void CConnectDlg::LoadPreset(const QString& strLine)
{
    const QStringList lstParts = strLine.split(',');
    m_pRadio->setCurrentText(lstParts.value(0));
    m_pPort->setCurrentText(lstParts.value(1));
    m_pSpeed->setCurrentText(lstParts.value(2));
    m_pAddress->clear();
    for (QCheckBox* pBox : m_apLines)
        pBox->setChecked(false);
    for (const QString& strPart : lstParts.mid(3)) {
        if (strPart.startsWith("Addr:"))
            m_pAddress->setText(strPart.mid(5));
        else if (strPart == "CTS")
            m_apLines[0]->setChecked(true);
        else if (strPart == "DTR")
            m_apLines[1]->setChecked(true);
        else if (strPart == "RTS")
            m_apLines[2]->setChecked(true);
    }
}

void CConnectDlg::OnConnect()
{
    if (!m_pConnect->isEnabled())
        return;
    if (m_pTabs->currentIndex() == TabPreset) {
        const QList<QListWidgetItem*> lstSelected = m_pPresets->selectedItems();
        if (lstSelected.size() != 1)
            return;
        LoadPreset(lstSelected.first()->text());
    }
    setCursor(Qt::WaitCursor);
    QTimer::singleShot(0, this, [this] { ConnectMessage(false); });
}

ConnectChoices CConnectDlg::ChoicesFromPage() const
{
    ConnectChoices choices;
    choices.strModel = m_pRadio->currentText();
    choices.strCompany = CompanyOfFamily(GetRadioFamily(GetBaseModelName(choices.strModel)));
    choices.strPort = m_pPort->currentText();
    choices.strSpeed = m_pSpeed->currentText();
    choices.strCivAddress = m_pAddress->text();
    choices.bCTS = m_apLines[0]->isChecked();
    choices.bDTR = m_apLines[1]->isChecked();
    choices.bRTS = m_apLines[2]->isChecked();
    for (int i = 0; i < m_pPort->count(); ++i)
        choices.lstPorts << m_pPort->itemText(i);
    choices.lstSpeeds = kSpeeds;
    return choices;
}

namespace {

// The connection log into the New page's list, with the kind of each line as its icon.
class CListLog : public CConnectionLog {
public:
    explicit CListLog(QListWidget* pList) : m_pList(pList) {}
    void AddLine(int nImage, const QString& strText) override
    {
        QStyle* pStyle = m_pList->style();
        QStyle::StandardPixmap eIcon = QStyle::SP_MessageBoxInformation;
        if (nImage == 0)
            eIcon = QStyle::SP_DialogApplyButton;
        else if (nImage == 2)
            eIcon = QStyle::SP_MessageBoxCritical;
        else if (nImage == 6)
            eIcon = QStyle::SP_MessageBoxQuestion;
        auto* pItem = new QListWidgetItem(pStyle->standardIcon(eIcon), strText, m_pList);
        pItem->setData(Qt::UserRole, nImage);
        m_pList->scrollToBottom();
    }
    void Refresh() override { m_pList->repaint(); }

private:
    QListWidget* m_pList;
};

}  // namespace

void CConnectDlg::ConnectMessage(bool bSaveAutoStart)
{
    m_pTabs->setCurrentIndex(TabNew);
    setEnabled(false);
    const QString strTitle = windowTitle();
    setWindowTitle("Connecting...");
    m_pLog->clear();
    CListLog log(m_pLog);
    CConnectionLog* pOldLog = m_connection.m_pLogList;
    m_connection.m_pLogList = &log;
    const bool bConnected =
        m_road.ConnectRadio(m_connection, ChoicesFromPage(), m_settings, bSaveAutoStart, AutoStartFromBoxes(), m_outcome);
    m_connection.m_pLogList = pOldLog;
    setWindowTitle(strTitle);
    setEnabled(true);
    unsetCursor();
    if (bConnected) {
        // Every program of the suite learns that a radio is connected.
        platform::CStationBus::Broadcast("RegisteredMessage::nMsgZLVConnected");
        emit Connected();
        accept();
    }
}
