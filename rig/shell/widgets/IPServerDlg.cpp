#include "rig/shell/widgets/IPServerDlg.h"

#include "rig/shell/HostInformation.h"
#include "rig/shell/IpCommandServer.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

namespace {

class CWaitCursor {
public:
    CWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CWaitCursor() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

CIPServer::CIPServer(CIpCommandServer& server, CIpServerSettings& settings, QWidget* pParent)
    : QDialog(pParent), m_server(server), m_settings(settings)
{
    setWindowTitle(QStringLiteral("IP Server"));
    auto* pCaption = new QLabel(QStringLiteral("Configure the optional IP server"), this);
    QFont font = pCaption->font();
    font.setBold(true);
    pCaption->setFont(font);
    m_pPort = new QLineEdit(QString::number(m_settings.m_wListenerPort), this);
    m_pPort->setMaxLength(5);
    m_pDefault = new QLabel(QStringLiteral("Default = %1").arg(CIpServerSettings::kDefaultPort), this);
    m_pStartWithProgram = new QCheckBox(QStringLiteral("&Start server when ZLV starts"), this);
    m_pStartWithProgram->setChecked(m_settings.m_bListenerStart);
    m_pSamePcOnly = new QCheckBox(QStringLiteral("Same PC connections only"), this);
    m_pSamePcOnly->setChecked(!m_settings.m_bListenerAny);
    m_pPassword = new QLineEdit(m_settings.m_strListenerPassword, this);
    m_pPassword->setEchoMode(QLineEdit::Password);
    m_pStatus = new QLabel(this);
    m_pError = new QLabel(this);
    m_pError->setWordWrap(true);
    m_pStart = new QPushButton(QStringLiteral("Start"), this);
    m_pStop = new QPushButton(QStringLiteral("Stop"), this);
    m_pHostInfo = new QPlainTextEdit(this);
    m_pHostInfo->setReadOnly(true);
    m_pOK = new QPushButton(QStringLiteral("OK"), this);
    auto* pCancel = new QPushButton(QStringLiteral("Cancel"), this);

    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(pCaption);
    auto* pPortRow = new QHBoxLayout;
    pPortRow->addWidget(new QLabel(QStringLiteral("Port:"), this));
    pPortRow->addWidget(m_pPort);
    pPortRow->addWidget(m_pDefault);
    pLayout->addLayout(pPortRow);
    pLayout->addWidget(m_pStartWithProgram);
    pLayout->addWidget(m_pSamePcOnly);
    auto* pPasswordRow = new QFormLayout;
    pPasswordRow->addRow(QStringLiteral("Access password:"), m_pPassword);
    pLayout->addLayout(pPasswordRow);
    pLayout->addWidget(m_pStatus);
    pLayout->addWidget(m_pError);
    auto* pServerButtons = new QHBoxLayout;
    pServerButtons->addWidget(m_pStart);
    pServerButtons->addWidget(m_pStop);
    pLayout->addLayout(pServerButtons);
    pLayout->addWidget(m_pHostInfo);
    auto* pButtons = new QHBoxLayout;
    pButtons->addStretch();
    pButtons->addWidget(m_pOK);
    pButtons->addWidget(pCancel);
    pLayout->addLayout(pButtons);

    connect(m_pPort, &QLineEdit::textChanged, this, &CIPServer::UpdateOK);
    connect(m_pStart, &QPushButton::clicked, this, &CIPServer::OnStart);
    connect(m_pStop, &QPushButton::clicked, this, &CIPServer::OnStop);
    connect(m_pSamePcOnly, &QCheckBox::clicked, this, &CIPServer::OnSamePcClicked);
    connect(m_pOK, &QPushButton::clicked, this, &CIPServer::OnOK);
    connect(pCancel, &QPushButton::clicked, this, &QDialog::reject);

    m_pHostInfo->setPlainText(HostInformationText());
    UpdateOK();
    OnTimer();
    m_pTimer = new QTimer(this);
    connect(m_pTimer, &QTimer::timeout, this, &CIPServer::OnTimer);
    m_pTimer->start(250);
}

void CIPServer::UpdateOK()
{
    bool bOk = false;
    const uint nPort = m_pPort->text().toUInt(&bOk);
    m_pOK->setEnabled(bOk && nPort > 0 && nPort <= 65535);
}

void CIPServer::OnTimer()
{
    const int nState = m_server.IsRunning() ? 1 : 0;
    if (nState != m_nShownState) {
        m_nShownState = nState;
        m_pStatus->setText(QStringLiteral("Listener status: %1").arg(nState ? QStringLiteral("Started") : QStringLiteral("Stopped")));
    }
    m_pStart->setEnabled(nState == 0);
    m_pStop->setEnabled(nState == 1);
}

void CIPServer::ShowServerError()
{
    m_pError->setText(m_server.IsRunning() ? QString() : m_server.LastError());
}

void CIPServer::OnStart()
{
    CWaitCursor wait;
    m_server.Start();
    ShowServerError();
    OnTimer();
}

void CIPServer::OnStop()
{
    CWaitCursor wait;
    m_server.Stop();
    m_pError->clear();
    OnTimer();
}

void CIPServer::OnSamePcClicked()
{
    m_settings.m_bListenerAny = !m_pSamePcOnly->isChecked();
    CIpServerSettings applied = m_settings;
    applied.m_strListenerPassword = m_pPassword->text();
    m_server.SetSettings(applied);
    if (!m_server.IsRunning())
        return;
    setEnabled(false);
    m_server.Stop();
    QCoreApplication::processEvents();
    QThread::msleep(1000);
    m_server.Start();
    ShowServerError();
    setEnabled(true);
    OnTimer();
}

void CIPServer::OnOK()
{
    m_settings.m_wListenerPort = static_cast<uint16_t>(m_pPort->text().toUInt());
    m_settings.m_bListenerStart = m_pStartWithProgram->isChecked();
    m_settings.m_bListenerAny = !m_pSamePcOnly->isChecked();
    m_settings.m_strListenerPassword = m_pPassword->text();
    if (!m_settings.Save()) {
        m_pError->setText(QStringLiteral("The access password could not be stored protected and was not saved."));
        return;
    }
    // The port and the address restriction apply at the next start; the password at once.
    CIpServerSettings applied = m_settings;
    m_server.SetSettings(applied);
    accept();
}
