#include "rig/shell/widgets/RemoteConfigureDlg.h"

#include "servers/frame/SerialDevice.h"
#include "servers/frame/ServerPaths.h"

#include <QCoreApplication>
#include <QFile>
#include <QInputDialog>
#include <QMessageBox>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QStringList PresentPorts()
{
    QStringList lst;
    for (int n = 1; n <= 32; ++n)
        if (servers::CSerialDevice::Exists(QString("/dev/ttyS%1").arg(n - 1)))
            lst.append(QString("COM%1").arg(n));
    return lst;
}

}  // namespace

CRemoteConfigureDlg::CRemoteConfigureDlg(QWidget* pParent, std::function<QStringList()> fnPorts) : QDialog(pParent)
{
    setWindowTitle("Remote Server Configure");
    m_settings.Load();
    m_lstPorts = fnPorts ? fnPorts() : PresentPorts();

    m_pShareAll = new QCheckBox("Share all local COM Serial Ports", this);
    m_pPorts = new QListWidget(this);
    m_pTcpPort = new QLineEdit(this);
    m_pWelcome = new QPlainTextEdit(this);
    m_pUsers = new QTreeWidget(this);
    m_pUsers->setHeaderLabels({"User", "Password", "TX", "Macros"});
    m_pUsers->setRootIsDecorated(false);
    m_pName = new QLineEdit(this);
    m_pPassword = new QLineEdit(this);
    m_pPassword->setEchoMode(QLineEdit::Password);
    m_pAllowTx = new QCheckBox("Allow Remote TX", this);
    m_pAllowMacros = new QCheckBox("Allow Remote Macros", this);
    auto* pAdd = new QPushButton("&Add/Update User", this);
    auto* pRemove = new QPushButton("&Remove User", this);
    auto* pImport = new QPushButton("Import Legacy Config File", this);
    auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);

    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(m_pShareAll);
    pLayout->addWidget(new QLabel("COM Serial Ports to share: ", this));
    pLayout->addWidget(m_pPorts);
    auto* pForm = new QFormLayout;
    pForm->addRow("TCP Port for sharing: ", m_pTcpPort);
    pLayout->addLayout(pForm);
    pLayout->addWidget(new QLabel("Welcome Message:   (blank for no message)", this));
    pLayout->addWidget(m_pWelcome);
    pLayout->addWidget(new QLabel("Allowed Users:", this));
    pLayout->addWidget(m_pUsers);
    auto* pUserForm = new QFormLayout;
    pUserForm->addRow("Name: ", m_pName);
    pUserForm->addRow("Password:", m_pPassword);
    pLayout->addLayout(pUserForm);
    auto* pRow = new QHBoxLayout;
    for (QWidget* p : std::initializer_list<QWidget*>{m_pAllowTx, m_pAllowMacros, pAdd, pRemove})
        pRow->addWidget(p);
    pLayout->addLayout(pRow);
    pLayout->addWidget(new QLabel("Passwords are stored as salted hashes; the server checks the password a client "
                                  "sends against them.",
                                  this));
    pLayout->addWidget(pImport);
    pLayout->addWidget(pButtons);

    connect(pImport, &QPushButton::clicked, this, [this] {
        // The older file: beside the program, or in the server data folder.
        const QStringList lstCandidates = {QCoreApplication::applicationDirPath() + "/ZLVRemoteSvr.cfg",
                                           servers::CommonDataFolder() + "/ZLVLLC/ZLVRemoteSvr.cfg"};
        QStringList lstFound;
        for (const QString& strPath : lstCandidates)
            if (QFile::exists(strPath))
                lstFound.append(strPath);
        if (lstFound.isEmpty())
            return;
        QString strPath = lstFound.last();
        if (lstFound.size() > 1) {
            bool bOk = false;
            strPath = QInputDialog::getItem(this, "Warning", "Multiple Configuration files have been found.\n"
                                                             "Please select the Configuration file to import.",
                                            lstFound, static_cast<int>(lstFound.size() - 1), false, &bOk);
            if (!bOk)
                return;
        }
        if (!ImportLegacy(strPath))
            QMessageBox::critical(this, "Error", m_strError);
    });
    connect(pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(pAdd, &QPushButton::clicked, this, &CRemoteConfigureDlg::AddOrUpdateUser);
    connect(pRemove, &QPushButton::clicked, this, &CRemoteConfigureDlg::RemoveUser);
    connect(m_pUsers, &QTreeWidget::itemSelectionChanged, this, &CRemoteConfigureDlg::OnUserSelected);
    connect(m_pShareAll, &QCheckBox::clicked, this, [this](bool bChecked) {
        if (m_bGuard)
            return;
        m_bGuard = true;
        for (int i = 0; i < m_pPorts->count(); ++i)
            m_pPorts->item(i)->setCheckState(bChecked ? Qt::Checked : Qt::Unchecked);
        m_bGuard = false;
    });
    connect(m_pPorts, &QListWidget::itemChanged, this, [this] {
        if (m_bGuard)
            return;
        m_bGuard = true;
        bool bAll = true;
        for (int i = 0; i < m_pPorts->count(); ++i)
            bAll = bAll && m_pPorts->item(i)->checkState() == Qt::Checked;
        m_pShareAll->setChecked(bAll);
        m_bGuard = false;
    });
    Fill();
}

void CRemoteConfigureDlg::Fill()
{
    m_bGuard = true;
    m_pShareAll->setChecked(m_settings.m_lstSharedPorts.isEmpty());
    m_pPorts->clear();
    for (const QString& strPort : m_lstPorts) {
        auto* pItem = new QListWidgetItem(strPort, m_pPorts);
        pItem->setFlags(pItem->flags() | Qt::ItemIsUserCheckable);
        pItem->setCheckState(m_settings.IsShared(strPort) ? Qt::Checked : Qt::Unchecked);
    }
    m_bGuard = false;
    m_pTcpPort->setText(QString::number(m_settings.m_nTcpPort));
    m_pWelcome->setPlainText(m_settings.m_strWelcome);
    FillUsers();
}

void CRemoteConfigureDlg::FillUsers()
{
    m_pUsers->clear();
    for (const CRemoteServerSettings::User& user : m_settings.m_lstUsers)
        new QTreeWidgetItem(m_pUsers, {user.strName, "********", user.bTx ? "Yes" : "No", user.bMacros ? "Yes" : "No"});
}

void CRemoteConfigureDlg::OnUserSelected()
{
    const int nRow = m_pUsers->currentItem() ? m_pUsers->indexOfTopLevelItem(m_pUsers->currentItem()) : -1;
    if (nRow < 0 || nRow >= m_settings.m_lstUsers.size()) {
        m_pName->clear();
        m_pPassword->clear();
        m_pAllowTx->setChecked(false);
        m_pAllowMacros->setChecked(false);
        return;
    }
    const CRemoteServerSettings::User& user = m_settings.m_lstUsers[nRow];
    m_pName->setText(user.strName);
    // The stored hash is never shown; an empty field keeps the password.
    m_pPassword->clear();
    m_pAllowTx->setChecked(user.bTx);
    m_pAllowMacros->setChecked(user.bMacros);
}

void CRemoteConfigureDlg::AddOrUpdateUser()
{
    const QString strName = m_pName->text();
    if (strName.trimmed().isEmpty())
        return;
    for (CRemoteServerSettings::User& user : m_settings.m_lstUsers) {
        if (user.strName == strName && m_pPassword->text().isEmpty()) {
            user.bTx = m_pAllowTx->isChecked();
            user.bMacros = m_pAllowMacros->isChecked();
            FillUsers();
            return;
        }
    }
    m_settings.AddOrUpdateUser(strName, m_pPassword->text(), m_pAllowTx->isChecked(), m_pAllowMacros->isChecked());
    m_pPassword->clear();
    FillUsers();
}

void CRemoteConfigureDlg::RemoveUser()
{
    const QList<QTreeWidgetItem*> lstSelected = m_pUsers->selectedItems();
    if (lstSelected.isEmpty())
        return;
    m_settings.RemoveUser(m_pUsers->indexOfTopLevelItem(lstSelected.first()));
    FillUsers();
}

bool CRemoteConfigureDlg::ImportLegacy(const QString& strPath)
{
    if (!m_settings.ImportLegacy(strPath, m_strError))
        return false;
    Fill();
    return true;
}

void CRemoteConfigureDlg::accept()
{
    QList<bool> lstTicked;
    for (int i = 0; i < m_pPorts->count(); ++i)
        lstTicked.append(m_pPorts->item(i)->checkState() == Qt::Checked);
    m_settings.m_lstSharedPorts = CRemoteServerSettings::SharedFromTicks(m_lstPorts, lstTicked);
    bool bOk = false;
    const uint nPort = m_pTcpPort->text().trimmed().toUInt(&bOk);
    m_settings.m_nTcpPort = bOk ? nPort : 0;
    m_settings.m_strWelcome = m_pWelcome->toPlainText().replace("\r\n", "\n").left(511);
    if (!m_settings.Save(m_strError))
        return;
    QDialog::accept();
}
