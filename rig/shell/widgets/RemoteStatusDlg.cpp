#include "rig/shell/widgets/RemoteStatusDlg.h"

#include "rig/cat/RigMessages.h"
#include "rig/cat/RigOptions.h"
#include "station/core/RegisteredMessage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

unsigned int CRemoteStatusDlg::RefreshAllMessage()
{
    static const unsigned int nMsg = RegisteredMessage::Register("RegisteredMessage::nMsgRefreshAll");
    return nMsg;
}

CRemoteStatusDlg::CRemoteStatusDlg(QObject* pOwner, QWidget* pParent)
    : QDialog(pParent), m_pOwner(pOwner), m_pReceiver(new CRegisteredMessageReceiver)
{
    m_pReceiver->setParent(this);
    setWindowTitle("Remote Connection");
    m_options.Load();
    auto* pGrid = new QGridLayout(this);
    m_pRoundTripBar = new QProgressBar(this);
    m_pSendBar = new QProgressBar(this);
    m_pReceiveBar = new QProgressBar(this);
    m_pRoundTrip = new QLabel(this);
    m_pSend = new QLabel(this);
    m_pReceive = new QLabel(this);
    m_pIndicator = new QLabel("<==>", this);
    int nRow = 0;
    for (auto [pszLabel, pBar, pText] : {std::tuple{"Round trip:", m_pRoundTripBar, m_pRoundTrip},
                                         std::tuple{"Send:", m_pSendBar, m_pSend},
                                         std::tuple{"Recv:", m_pReceiveBar, m_pReceive}}) {
        pBar->setTextVisible(false);
        pGrid->addWidget(new QLabel(pszLabel, this), nRow, 0);
        pGrid->addWidget(pBar, nRow, 1);
        pGrid->addWidget(pText, nRow, 2);
        ++nRow;
    }
    pGrid->addWidget(m_pIndicator, 0, 3);
    m_pRoundTripBar->setRange(0, 1);
    m_pSendBar->setRange(0, 100);
    m_pReceiveBar->setRange(0, 100);

    m_pInterval = new QComboBox(this);
    for (int nMs : SRemotePollOptions::Intervals())
        m_pInterval->addItem(nMs == 1000 ? QString("1,000 ms") : QString("%1 ms").arg(nMs), nMs);
    m_pInterval->setCurrentIndex(m_pInterval->findData(m_options.nIntervalMs));
    pGrid->addWidget(new QLabel("Refresh interval:", this), nRow, 0);
    pGrid->addWidget(m_pInterval, nRow++, 1);
    m_pAsync = new QRadioButton("Async", this);
    m_pSync = new QRadioButton("Sync", this);
    (m_options.nSend == 1 ? m_pSync : m_pAsync)->setChecked(true);
    pGrid->addWidget(new QLabel("Send frequency:", this), nRow, 0);
    pGrid->addWidget(m_pAsync, nRow, 1);
    pGrid->addWidget(m_pSync, nRow++, 2);
    pGrid->addWidget(new QLabel("Regularly Read From Radio", this), nRow++, 0, 1, 3);
    const char* const apszNames[] = {"Frequency", "Meters", "Buttons", "Dropdowns", "Sliders", "Status texts"};
    for (int i = 0; i < 6; ++i) {
        m_apRead[i] = new QCheckBox(apszNames[i], this);
        m_apRead[i]->setChecked(m_options.abRead[i]);
        auto* pRefresh = new QPushButton("R", this);
        pGrid->addWidget(m_apRead[i], nRow, 0, 1, 2);
        pGrid->addWidget(pRefresh, nRow++, 2);
        connect(m_apRead[i], &QCheckBox::clicked, this, &CRemoteStatusDlg::SaveOptions);
        connect(pRefresh, &QPushButton::clicked, this,
                [this, i] { PostRegisteredMessage(m_pOwner.data(), RefreshAllMessage(), 0, i + 1); });
    }
    auto* pAll = new QPushButton("Refresh All", this);
    pGrid->addWidget(pAll, nRow++, 0, 1, 3);
    connect(pAll, &QPushButton::clicked, this, [this] { PostRegisteredMessage(m_pOwner.data(), RefreshAllMessage(), 0, 0); });
    connect(m_pAsync, &QRadioButton::clicked, this, &CRemoteStatusDlg::SaveOptions);
    connect(m_pSync, &QRadioButton::clicked, this, &CRemoteStatusDlg::SaveOptions);
    connect(m_pInterval, &QComboBox::activated, this, &CRemoteStatusDlg::SaveOptions);

    // A silent link is refreshed after 5 seconds.
    m_pSilence = new QTimer(this);
    m_pSilence->setSingleShot(true);
    connect(m_pSilence, &QTimer::timeout, this, [this] { PostRegisteredMessage(m_pOwner.data(), RefreshAllMessage(), 0, 1); });
    m_pReceiver->SetHandler(RigMessages::RemoteStatus(), [this](const CRegisteredMessageEvent& event) {
        m_pSilence->start(5000);
        if (event.m_wParam == 1 || event.m_wParam == 3) {
            m_pIndicator->setEnabled(true);
            QTimer::singleShot(100, m_pIndicator, [this] { m_pIndicator->setEnabled(false); });
        }
        if (event.m_wParam == 0 && m_status.Apply(event.m_varPayload.value<RemoteStatusRecord>()))
            Show();
        return intptr_t(0);
    });
    m_pReceiver->SetHandler(RigMessages::SetTime(), [this](const CRegisteredMessageEvent& event) {
        const QString strCaption = CRemoteLinkStatus::RemoteTimeText(static_cast<int16_t>(event.m_lParam & 0xFFFF));
        if (windowTitle() != strCaption)
            setWindowTitle(strCaption);
        return intptr_t(0);
    });
    Show();
    WriteRigOptionInt("CRemoteStatus::m_bReady", 1);
}

QObject* CRemoteStatusDlg::Receiver() const
{
    return m_pReceiver;
}

void CRemoteStatusDlg::Show()
{
    m_pSend->setText(m_status.m_strSend);
    m_pReceive->setText(m_status.m_strReceive);
    m_pRoundTrip->setText(m_status.m_strRoundTrip);
    for (QProgressBar* pBar : {m_pSendBar, m_pReceiveBar})
        if (pBar->maximum() != m_status.m_nRateRange)
            pBar->setRange(0, m_status.m_nRateRange);
    m_pSendBar->setValue(std::min(m_status.m_nSendBar, m_status.m_nRateRange));
    m_pReceiveBar->setValue(std::min(m_status.m_nReceiveBar, m_status.m_nRateRange));
    if (m_pRoundTripBar->maximum() != m_status.m_nRoundTripRange)
        m_pRoundTripBar->setRange(0, m_status.m_nRoundTripRange);
    m_pRoundTripBar->setValue(std::min(m_status.m_nRoundTripBar, m_status.m_nRoundTripRange));
}

void CRemoteStatusDlg::SaveOptions()
{
    for (int i = 0; i < 6; ++i)
        m_options.abRead[i] = m_apRead[i]->isChecked();
    m_options.nSend = m_pSync->isChecked() ? 1 : 0;
    m_options.nIntervalMs = m_pInterval->currentData().toInt();
    m_options.Save();
}
