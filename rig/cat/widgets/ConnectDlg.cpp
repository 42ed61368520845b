#include "rig/cat/widgets/ConnectDlg.h"

#include "platform/StationBus.h"
#include "rig/cat/RadioModelTable.h"
#include "rig/connect/widgets/ConnectNew.h"
#include "rig/connect/widgets/ConnectPorts.h"
#include "rig/connect/widgets/ConnectPreset.h"
#include "station/profile/SharedStationBlock.h"
#include "station/profile/StationProfile.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>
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

const char* kHelpText =
    "<h3>Connecting a radio</h3>"
    "<p><b>New</b>: choose the maker and the radio model, the serial port the radio's CAT cable "
    "is on and the speed set in the radio's menu. A port that is not in the list (for example a "
    "pseudo-terminal of another program) can be typed in as its device path. Icom radios also "
    "need their CI-V address. Tick CTS, DTR or RTS only when your interface cable needs those "
    "lines. <i>Auto-detect</i> tries every port or every speed in turn.</p>"
    "<p><b>Preset</b>: every radio that once connected is kept here; select one and press "
    "Connect, or double-click it. <i>Remove</i> deletes the selected one.</p>"
    "<p><b>Serial Ports</b>: the serial ports of this computer; double-click one to use it on "
    "the New page.</p>"
    "<p>The demonstration radios (\"...: Demo\") need no radio and no port.</p>"
    "<h3>When it does not connect</h3>"
    "<p>Check that the radio is switched on, that no other program holds the port, that the "
    "speed matches the radio's menu and, for Kenwood radios, that packet mode is off. The log "
    "on the New page shows every try.</p>";

// The connection log into the New page's status list, with the kind of each line as its
// icon (the road's images: success 0, failure 2, information 4, hint 6).
class CStatusLog : public CConnectionLog {
public:
    explicit CStatusLog(CConnectNew* pPage) : m_pPage(pPage) {}
    void AddLine(int nImage, const QString& strText) override
    {
        CConnectNew::StatusIcon eIcon = CConnectNew::IconInfo;
        if (nImage == 0)
            eIcon = CConnectNew::IconSuccess;
        else if (nImage == 2)
            eIcon = CConnectNew::IconFailure;
        else if (nImage == 6)
            eIcon = CConnectNew::IconAdvice;
        m_pPage->AddStatusRow(eIcon, strText);
    }
    void Refresh() override { m_pPage->m_pStatus->repaint(); }

private:
    CConnectNew* m_pPage;
};

// The dialog's title with the selected station profile: "<title>: <Operator> in <Country>",
// the country's "-" shown as blanks.
QString StationTitle(const QString& strTitle)
{
    StationProfile record;
    CopyStationRecord(GetSelectedStationIndex(), GetSelectedSubStationIndex(), record);
    QString strCountry = GetStationProfileField(record, QStringLiteral("Country"));
    strCountry.replace(QLatin1Char('-'), QLatin1Char(' '));
    return QStringLiteral("%1: %2 in %3").arg(strTitle, GetSelectedStationOperator(), strCountry);
}

}  // namespace

CConnectDlg::CConnectDlg(QWidget* pParent, CConnection& connection, IConnectDlgSettings& settings,
                         bool bAutoConnect)
    : QDialog(pParent), m_connection(connection), m_settings(settings), m_bAutoConnect(bAutoConnect)
{
    setObjectName("ConnectDlg");
    setWindowTitle("Connect");
    m_road.m_fnShowError = [this](const QString& strText) { QMessageBox::critical(this, "Error", strText); };
    BuildPages();

    // The Preset tab when there are presets, else New.
    m_pTabs->setCurrentIndex(m_pPreset->m_pList->topLevelItemCount() > 0 ? TabPreset : TabNew);
    setWindowTitle(StationTitle(windowTitle()));
    UpdateConnectEnabled();

    const AutoStartOptions options = AutoStartOptions::Read(m_settings);
    if (m_bAutoConnect && options.bAutoConnect && SelectedPresets() == 1)
        QTimer::singleShot(0, this, &CConnectDlg::OnConnect);
}

void CConnectDlg::BuildPages()
{
    auto* pLayout = new QVBoxLayout(this);
    m_pCaption = new QLabel("Select a Preset or New definition and press 'Connect'", this);
    pLayout->addWidget(m_pCaption);
    m_pTabs = new QTabWidget(this);
    pLayout->addWidget(m_pTabs, 1);

    m_pNew = new CConnectNew(m_settings.Settings());
    m_pNew->CreateInPlaceholder(this, 0);
    m_pTabs->addTab(m_pNew, "New");
    connect(m_pNew, &CConnectNew::connectRequested, this, [this] {
        setCursor(Qt::WaitCursor);
        QTimer::singleShot(0, this, [this] { ConnectMessage(false); });
    });

    m_pPreset = new CConnectPreset(m_settings.Settings(), m_pNew);
    m_pPreset->CreateInPlaceholder(this, 0);
    m_pTabs->addTab(m_pPreset, "Preset");
    connect(m_pPreset->m_pList, &QTreeWidget::itemSelectionChanged, this, &CConnectDlg::UpdateConnectEnabled);
    connect(m_pPreset, &CConnectPreset::connectRequested, this, &CConnectDlg::OnConnect);

    // Serial Ports: a double-clicked port goes to the New page.
    m_pPorts = new CConnectPorts;
    m_pPorts->CreateInPlaceholder(this, 0);
    connect(m_pPorts, &CConnectPorts::comPortChosen, this, [this](const QString& strPort, int) {
        m_pNew->ChoosePort(strPort);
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
    resize(640, 640);
}

int CConnectDlg::SelectedPresets() const
{
    return static_cast<int>(m_pPreset->m_pList->selectedItems().size());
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
        bEnable = SelectedPresets() == 1;
        break;
    default:
        break;
    }
    m_pConnect->setEnabled(bEnable);
    for (QCheckBox* pBox : m_apAutoStart)
        pBox->setEnabled(bEnable);
}

void CConnectDlg::OnConnect()
{
    if (!m_pConnect->isEnabled())
        return;
    if (m_pTabs->currentIndex() == TabPreset) {
        if (SelectedPresets() != 1)
            return;
        m_pPreset->ApplySelection();
    }
    // The New page stores its choices and asks the dialog to connect.
    m_pNew->OnConnect();
}

ConnectChoices CConnectDlg::ChoicesFromPage() const
{
    m_pNew->StoreControls();
    const CConnectNewState& state = m_pNew->State();
    ConnectChoices choices;
    choices.strModel = state.m_radio.Text();
    choices.strCompany = state.m_company.Text();
    if (GetRadioFamily(choices.strModel) == FamilyDemo) {
        // A demonstration radio has no port and no speed (the page disables both boxes).
        choices.strPort = "None";
        choices.strSpeed = "0";
    } else {
        choices.strPort = state.PortText();
        choices.strSpeed = state.m_speed.Text();
    }
    choices.strCivAddress = state.m_strAddress;
    choices.bCTS = state.m_bCTS;
    choices.bDTR = state.m_bDTR;
    choices.bRTS = state.m_bRTS;
    choices.lstPorts = state.m_port.astrItems;
    choices.lstSpeeds = state.m_speed.astrItems;
    return choices;
}

void CConnectDlg::ConnectMessage(bool bSaveAutoStart)
{
    m_pTabs->setCurrentIndex(TabNew);
    setEnabled(false);
    const QString strTitle = windowTitle();
    setWindowTitle("Connecting...");
    m_pNew->m_pStatus->clear();
    CStatusLog log(m_pNew);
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
