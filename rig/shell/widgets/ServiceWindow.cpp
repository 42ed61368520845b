#include "rig/shell/widgets/ServiceWindow.h"

#include "rig/shell/widgets/RemoteConfigureDlg.h"
#include "servers/frame/ServerPaths.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

CServiceWindow::CServiceWindow(QWidget* pParent, QString strProgramFolder)
    : QDialog(pParent), m_strProgramFolder(std::move(strProgramFolder))
{
    setWindowTitle("Remote Server Configuration");
    m_pRemote = new QRadioButton(CServerServiceControl::Remote().strRadioText, this);
    m_pSerial = new QRadioButton(CServerServiceControl::SerialPort().strRadioText, this);
    m_pRemote->setChecked(true);
    m_pHeading = new QLabel(this);
    m_pServiceName = new QLabel(this);
    m_pDisplayName = new QLabel(this);
    m_pConfigFile = new QLabel(this);
    m_pLogFile = new QLabel(this);
    m_pStarted = new QLabel(this);
    m_pStatus = new QLabel(this);
    m_pStart = new QPushButton("&Start", this);
    m_pStop = new QPushButton("Sto&p", this);
    m_pInstall = new QPushButton("&Install", this);
    m_pRemove = new QPushButton("&Remove", this);
    m_pConfigure = new QPushButton("&Configure", this);

    auto* pLayout = new QVBoxLayout(this);
    auto* pChoice = new QHBoxLayout;
    pChoice->addWidget(m_pRemote);
    pChoice->addWidget(m_pSerial);
    pLayout->addLayout(pChoice);
    pLayout->addWidget(m_pHeading);
    auto* pForm = new QFormLayout;
    pForm->addRow("Service name:", m_pServiceName);
    pForm->addRow("Display name:", m_pDisplayName);
    pForm->addRow("Configuration file:", m_pConfigFile);
    pForm->addRow("Log file:", m_pLogFile);
    pForm->addRow("Last started:", m_pStarted);
    pForm->addRow("Status:", m_pStatus);
    pLayout->addLayout(pForm);
    auto* pButtons = new QHBoxLayout;
    for (QPushButton* p : {m_pStart, m_pStop, m_pInstall, m_pRemove, m_pConfigure})
        pButtons->addWidget(p);
    pLayout->addLayout(pButtons);

    connect(m_pRemote, &QRadioButton::toggled, this, &CServiceWindow::Refresh);
    connect(m_pStart, &QPushButton::clicked, this,
            [this] { Run("Start Service", CServerServiceControl::Start(Selected())); });
    connect(m_pStop, &QPushButton::clicked, this, [this] { Run("Stop Service", CServerServiceControl::Stop(Selected())); });
    connect(m_pInstall, &QPushButton::clicked, this,
            [this] { Run("Install Service", CServerServiceControl::Install(Selected(), m_strProgramFolder)); });
    connect(m_pRemove, &QPushButton::clicked, this,
            [this] { Run("Remove Service", CServerServiceControl::Remove(Selected())); });
    connect(m_pConfigure, &QPushButton::clicked, this, [this] {
        if (Selected().bRemote) {
            CRemoteConfigureDlg editor(this);
            editor.exec();
        }
    });

    QString strError;
    if (!CServerServiceControl::PrepareFolder(strError)) {
        m_strLastError = strError;
        QTimer::singleShot(0, this, [this] {
            QMessageBox::critical(this, "Error", m_strLastError);
            reject();
        });
    }
    m_pTimer = new QTimer(this);
    connect(m_pTimer, &QTimer::timeout, this, &CServiceWindow::Refresh);
    m_pTimer->start(250);
    Refresh();
    m_pStart->setEnabled(true);
}

const SServerDescription& CServiceWindow::Selected() const
{
    return m_pRemote->isChecked() ? CServerServiceControl::Remote() : CServerServiceControl::SerialPort();
}

void CServiceWindow::Refresh()
{
    const SServerDescription& server = Selected();
    m_pHeading->setText(server.strHeading);
    m_pServiceName->setText(server.strServiceName);
    m_pDisplayName->setText(server.strDisplayName);
    m_pConfigFile->setText(servers::CommonDataFolder() + "/ZLVLLC/" + server.strConfigFile);
    m_pLogFile->setText(CServerServiceControl::LogFile(server));
    m_pStarted->setText(CServerServiceControl::StartupTime(server));
    const CServerServiceControl::SState state = CServerServiceControl::QueryState(server);
    m_pStatus->setText(state.strText);
    m_pStart->setEnabled(state.bStart);
    m_pStop->setEnabled(state.bStop);
    m_pInstall->setEnabled(state.bInstall);
    m_pRemove->setEnabled(state.bRemove);
}

void CServiceWindow::Run(const QString& strCaption, const QString& strError)
{
    m_strLastError = strError;
    if (!strError.isEmpty() && isVisible())
        QMessageBox::critical(this, strCaption, strError);
    Refresh();
}
