#include "rig/shell/widgets/VirtualSerialPort.h"

#include "rig/cat/RigOptions.h"
#include "rig/connect/EmulatedPortFolder.h"
#include "rig/shell/EmulComPort.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

const char* const kExplanation =
    "<p>Programs that can only reach a radio over a serial port open the port shown under "
    "<b>Path</b> as if it were the radio.</p>"
    "<p><b>None</b>: Zelvane answers the Kenwood commands FA, FB, IF, MD, SM, TX and RX for the "
    "active radio, whatever its make. <b>Kenwood</b>: Kenwood commands go through to the active "
    "radio. <b>Icom</b>: every message comes back unchanged.</p>";

}  // namespace

CVirtualSerialPort::CVirtualSerialPort(CEmulComPorts& ports, QWidget* pParent) : CBaseDialog(kTemplateId, pParent), m_ports(ports)
{
    setWindowTitle(QStringLiteral("3rd-Party Serial Port"));
    auto* pLayout = new QVBoxLayout(this);
    auto* pText = new QTextBrowser(this);
    pText->setHtml(QString::fromLatin1(kExplanation));
    pText->setMaximumHeight(110);
    pLayout->addWidget(pText);

    m_pEnable = new QCheckBox(QStringLiteral("&Enable"), this);
    m_pReconnect = new QCheckBox(QStringLiteral("&Connect when Zelvane starts"), this);
    pLayout->addWidget(m_pEnable);
    pLayout->addWidget(m_pReconnect);

    auto* pForm = new QFormLayout;
    m_pPort = new QComboBox(this);
    for (int n = 1; n <= 32; ++n)
        m_pPort->addItem(QStringLiteral("COM%1").arg(n));
    m_pPath = new QLineEdit(this);
    m_pPath->setReadOnly(true);
    m_pMode = new QComboBox(this);
    m_pMode->addItem(QStringLiteral("None"), 0);
    m_pMode->addItem(QStringLiteral("Kenwood"), 3);
    m_pMode->addItem(QStringLiteral("Icom"), 1);
    m_pSpeed = new QComboBox(this);
    m_pSpeed->addItems(QStringLiteral("110,300,600,1200,2400,4800,9600,19200,38400,57600,115200,230400,460800,921600").split(QLatin1Char(',')));
    m_pAddress = new QComboBox(this);
    m_pAddress->addItem(QStringLiteral("0x00"));
    pForm->addRow(QStringLiteral("&Port:"), m_pPort);
    pForm->addRow(QStringLiteral("Path:"), m_pPath);
    pForm->addRow(QStringLiteral("&Mode:"), m_pMode);
    pForm->addRow(QStringLiteral("&Speed:"), m_pSpeed);
    pForm->addRow(QString(), new QLabel(QStringLiteral("Default is 57,600"), this));
    pForm->addRow(QStringLiteral("CI-V Add:"), m_pAddress);
    m_pStatus = new QLabel(this);
    m_pReads = new QLabel(this);
    m_pWrites = new QLabel(this);
    pForm->addRow(QStringLiteral("Status:"), m_pStatus);
    pForm->addRow(QStringLiteral("Reads:"), m_pReads);
    pForm->addRow(QStringLiteral("Writes:"), m_pWrites);
    pLayout->addLayout(pForm);

    auto* pButtons = new QHBoxLayout;
    m_pOk = new QPushButton(QStringLiteral("OK"), this);
    m_pApply = new QPushButton(QStringLiteral("&Apply"), this);
    auto* pCancel = new QPushButton(QStringLiteral("Cancel"), this);
    pButtons->addStretch();
    pButtons->addWidget(m_pOk);
    pButtons->addWidget(m_pApply);
    pButtons->addWidget(pCancel);
    pLayout->addLayout(pButtons);

    // The saved settings.
    m_pEnable->setChecked(ReadRigOptionInt(QStringLiteral("VirtualSerialPort::Enable"), 0) == 1);
    m_pReconnect->setChecked(ReadRigOptionInt(QStringLiteral("VirtualSerialPort::Reconnect"), 0) == 1);
    const QString strPort = ReadRigOptionString(QStringLiteral("VirtualSerialPort::Port"));
    if (!strPort.isEmpty()) {
        if (m_pPort->findText(strPort, Qt::MatchFixedString) < 0)
            m_pPort->addItem(strPort);
        m_pPort->setCurrentIndex(m_pPort->findText(strPort, Qt::MatchFixedString));
    }
    const int nModeIndex = m_pMode->findData(ReadRigOptionInt(QStringLiteral("VirtualSerialPort::Protocol"), 0));
    m_pMode->setCurrentIndex(nModeIndex < 0 ? 0 : nModeIndex);
    const int nSpeedIndex = m_pSpeed->findText(ReadRigOptionString(QStringLiteral("VirtualSerialPort::Speed"), QStringLiteral("57600")));
    m_pSpeed->setCurrentIndex(nSpeedIndex < 0 ? m_pSpeed->findText(QStringLiteral("57600")) : nSpeedIndex);
    ShowPath();
    SetChanged(false);

    for (QComboBox* pBox : {m_pPort, m_pMode, m_pSpeed})
        connect(pBox, &QComboBox::currentIndexChanged, this, [this] {
            SetChanged(true);
            ShowPath();
        });
    for (QCheckBox* pBox : {m_pEnable, m_pReconnect})
        connect(pBox, &QCheckBox::clicked, this, [this] { SetChanged(true); });
    connect(m_pApply, &QPushButton::clicked, this, &CVirtualSerialPort::OnApply);
    connect(m_pOk, &QPushButton::clicked, this, [this] {
        OnApply();
        accept();
    });
    connect(pCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(&m_ports, &CEmulComPorts::statusChanged, this, &CVirtualSerialPort::ShowPath);
    m_timer.setInterval(250);
    connect(&m_timer, &QTimer::timeout, this, &CVirtualSerialPort::RefreshStatus);
    m_timer.start();
    RefreshStatus();
}

void CVirtualSerialPort::SetChanged(bool bChanged)
{
    m_pOk->setEnabled(bChanged);
    m_pApply->setEnabled(bChanged);
}

void CVirtualSerialPort::ShowPath()
{
    // The running port's link and pseudo-terminal, or where the chosen port will be.
    for (const auto& pPort : m_ports.Ports()) {
        if (QStringLiteral("COM%1").arg(pPort->m_thread.Port()).compare(m_pPort->currentText(), Qt::CaseInsensitive) == 0 &&
            !pPort->m_thread.LinkPath().isEmpty()) {
            m_pPath->setText(pPort->m_thread.LinkPath() + QStringLiteral(" -> ") + pPort->m_thread.DevicePath());
            return;
        }
    }
    const uint32_t nPort = CEmulComPorts::PortNumber(m_pPort->currentText());
    m_pPath->setText(nPort == 0 ? QString() : EmulatedPortFolder() + QStringLiteral("/COM%1").arg(nPort));
}

void CVirtualSerialPort::RefreshStatus()
{
    const SerialPortStatusRecord status = m_ports.LastStatus();
    const QString strReads = QString::number(status.nReads);
    const QString strWrites = QString::number(status.nWrites);
    if (m_pStatus->text() != status.strStatus || m_pReads->text() != strReads || m_pWrites->text() != strWrites) {
        m_pStatus->setText(status.strStatus);
        m_pReads->setText(strReads);
        m_pWrites->setText(strWrites);
    }
}

void CVirtualSerialPort::OnApply()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int nMode = m_pMode->currentIndex() < 0 ? 0 : m_pMode->currentData().toInt();
    m_ports.ApplySettings(m_pEnable->isChecked(), m_pReconnect->isChecked(), m_pPort->currentText(), m_pSpeed->currentText(),
                          nMode, m_pAddress->currentText());
    ShowPath();
    SetChanged(false);
    QApplication::restoreOverrideCursor();
}
