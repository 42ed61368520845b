#include "rig/connect/widgets/ConnectNew.h"

#include "rig/connect/ConnectSettings.h"
#include "rig/controls/widgets/BaseDialog.h"
#include "rig/controls/widgets/MagicControls.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

void Fill(CMagicComboBox* pBox, const SComboState& state)
{
    const QSignalBlocker block(pBox);
    pBox->clear();
    for (int i = 0; i < state.astrItems.size(); ++i)
        pBox->addItem(state.astrItems[i], i < state.anData.size() ? state.anData[i] : i);
    pBox->setCurrentIndex(state.nSelected);
}

}  // namespace

CConnectNew::CConnectNew(const CConnectSettings& settings, const SerialPortSources& sources)
    : m_settings(settings), m_sources(sources)
{
    auto* pLayout = new QVBoxLayout(this);
    auto* pForm = new QFormLayout;
    m_pCompany = new CMagicComboBox(this);
    m_pRadio = new CMagicComboBox(this);
    m_pPort = new CMagicComboBox(this);
    // A device the enumeration does not list (a pseudo-terminal) can be typed in.
    m_pPort->setEditable(true);
    m_pPort->setInsertPolicy(QComboBox::NoInsert);
    m_pSpeed = new CMagicComboBox(this);
    m_pAddress = new QLineEdit(this);
    m_pAddress->setMaxLength(2);
    m_pPortLabel = new QLabel(QStringLiteral("COM Port:"), this);
    m_pSpeedLabel = new QLabel(QStringLiteral("Speed:"), this);
    m_pAddressLabel = new QLabel(QStringLiteral("CI-V Add:"), this);
    pForm->addRow(QStringLiteral("Company:"), m_pCompany);
    pForm->addRow(QStringLiteral("Radio:"), m_pRadio);
    pForm->addRow(m_pPortLabel, m_pPort);
    pForm->addRow(m_pSpeedLabel, m_pSpeed);
    pForm->addRow(m_pAddressLabel, m_pAddress);
    pLayout->addLayout(pForm);

    m_pLines = new QGroupBox(QStringLiteral("Flow control / Interface power"), this);
    auto* pLines = new QHBoxLayout(m_pLines);
    m_pCTS = new QCheckBox(QStringLiteral("&CTS"), m_pLines);
    m_pDTR = new QCheckBox(QStringLiteral("&DTR"), m_pLines);
    m_pRTS = new QCheckBox(QStringLiteral("&RTS"), m_pLines);
    pLines->addWidget(m_pCTS);
    pLines->addWidget(m_pDTR);
    pLines->addWidget(m_pRTS);
    pLayout->addWidget(m_pLines);

    m_pStatus = new QTreeWidget(this);
    m_pStatus->setRootIsDecorated(false);
    m_pStatus->setHeaderLabels({QString(), QStringLiteral("Status")});
    m_pStatus->setColumnWidth(0, 20);
    m_pStatus->setColumnWidth(1, 150);
    pLayout->addWidget(m_pStatus, 1);

    const std::pair<QWidget*, int> aIds[] = {
        {m_pCompany, IdCompany},   {m_pRadio, IdRadio},       {m_pPortLabel, IdPortLabel}, {m_pPort, IdPort},
        {m_pSpeedLabel, IdSpeedLabel}, {m_pSpeed, IdSpeed},   {m_pAddressLabel, IdAddressLabel},
        {m_pAddress, IdAddress},   {m_pLines, IdLines},       {m_pCTS, IdCTS},             {m_pDTR, IdDTR},
        {m_pRTS, IdRTS},           {m_pStatus, IdStatus},
    };
    for (const auto& [pWidget, nId] : aIds)
        CBaseDialog::SetControlId(pWidget, nId);
    for (QWidget* pWidget : {static_cast<QWidget*>(m_pAddress), static_cast<QWidget*>(m_pSpeed),
                             static_cast<QWidget*>(m_pStatus)}) {
        QFont font = pWidget->font();
        font.setPointSize(10);
        pWidget->setFont(font);
    }

    connect(m_pCompany, &QComboBox::activated, this, &CConnectNew::OnCompanyChanged);
    connect(m_pRadio, &QComboBox::activated, this, &CConnectNew::OnRadioChanged);
    connect(m_pPort, &QComboBox::activated, this, &CConnectNew::UpdateControls);
    for (QCheckBox* pBox : {m_pCTS, m_pDTR, m_pRTS})
        connect(pBox, &QCheckBox::clicked, this, &CConnectNew::UpdateControls);
}

void CConnectNew::OnInitDialog()
{
    CBaseChildDialog::OnInitDialog();
    m_state.Open(m_settings, m_sources);
    ShowState();
}

void CConnectNew::StoreControls()
{
    m_state.m_company.nSelected = m_pCompany->currentIndex();
    m_state.m_radio.nSelected = m_pRadio->currentIndex();
    m_state.m_port.nSelected = m_pPort->currentIndex();
    if (m_pPort->currentText() != m_pPort->itemText(m_pPort->currentIndex()))
        m_state.TypePort(m_pPort->currentText());
    else
        m_state.m_strTypedPort.clear();
    m_state.m_speed.nSelected = m_pSpeed->currentIndex();
    m_state.m_strAddress = m_pAddress->text();
    m_state.m_bCTS = m_pCTS->isChecked();
    m_state.m_bDTR = m_pDTR->isChecked();
    m_state.m_bRTS = m_pRTS->isChecked();
}

void CConnectNew::ShowState()
{
    Fill(m_pCompany, m_state.m_company);
    Fill(m_pRadio, m_state.m_radio);
    Fill(m_pPort, m_state.m_port);
    if (!m_state.m_strTypedPort.isEmpty()) {
        const QSignalBlocker block(m_pPort);
        m_pPort->setEditText(m_state.m_strTypedPort);
    }
    Fill(m_pSpeed, m_state.m_speed);
    m_pAddress->setText(m_state.m_strAddress);
    m_pCTS->setChecked(m_state.m_bCTS);
    m_pDTR->setChecked(m_state.m_bDTR);
    m_pRTS->setChecked(m_state.m_bRTS);
    m_pCTS->setEnabled(m_state.m_bEnableCTS);
    m_pDTR->setEnabled(m_state.m_bEnableDTR);
    m_pRTS->setEnabled(m_state.m_bEnableRTS);
    m_pLines->setEnabled(m_state.GroupEnabled());
    m_pAddressLabel->setEnabled(m_state.m_bEnableAddress);
    m_pAddress->setEnabled(m_state.m_bEnableAddress);
    for (QWidget* pWidget : {static_cast<QWidget*>(m_pPortLabel), static_cast<QWidget*>(m_pPort),
                             static_cast<QWidget*>(m_pSpeedLabel), static_cast<QWidget*>(m_pSpeed)})
        pWidget->setEnabled(m_state.m_bEnablePortSpeed);
}

void CConnectNew::OnCompanyChanged()
{
    StoreControls();
    m_state.OnCompanyChanged();
    ShowState();
}

void CConnectNew::OnRadioChanged()
{
    StoreControls();
    m_state.OnRadioChanged();
    ShowState();
}

void CConnectNew::UpdateControls()
{
    StoreControls();
    m_state.UpdateControls();
    ShowState();
}

void CConnectNew::OnComPort(int nPort)
{
    StoreControls();
    m_state.OnComPort(nPort);
    ShowState();
}

void CConnectNew::ChoosePort(const QString& strPort)
{
    StoreControls();
    m_state.TypePort(strPort);
    ShowState();
}

void CConnectNew::OnConnect()
{
    StoreControls();
    emit connectRequested();
}

void CConnectNew::AddStatusRow(StatusIcon eIcon, const QString& strText)
{
    static const QStyle::StandardPixmap aIcons[] = {QStyle::SP_DialogApplyButton, QStyle::SP_MessageBoxCritical,
                                                    QStyle::SP_MessageBoxWarning, QStyle::SP_MessageBoxInformation};
    auto* pItem = new QTreeWidgetItem(m_pStatus, {QString(), strText});
    pItem->setIcon(0, style()->standardIcon(aIcons[eIcon]));
    m_pStatus->scrollToItem(pItem);
    m_pStatus->header()->resizeSections(QHeaderView::ResizeToContents);
}
