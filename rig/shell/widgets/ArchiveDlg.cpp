#include "rig/shell/widgets/ArchiveDlg.h"

#include "rig/cat/RigOptions.h"
#include "rig/shell/SettingsArchive.h"

#include <QDate>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

CArchiveDlg::CArchiveDlg(QWidget* pParent, QString strSettingsFolder)
    : QDialog(pParent), m_strSettingsFolder(std::move(strSettingsFolder))
{
    setWindowTitle("Archive");
    m_pSource = new QLabel(CSettingsArchive::SourceFolder(m_strSettingsFolder), this);
    m_pTarget = new QLabel(this);
    m_pProgress = new QListWidget(this);
    m_pCopy = new QPushButton("&Copy", this);
    auto* pBrowse = new QPushButton("...", this);
    auto* pCancel = new QPushButton("Cancel", this);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(new QLabel("Copy all ZLV settings to the folder of your choice", this));
    auto* pFrom = new QGroupBox("From: ZLV Settings Folder", this);
    (new QVBoxLayout(pFrom))->addWidget(m_pSource);
    pLayout->addWidget(pFrom);
    auto* pTo = new QGroupBox("To: Archive Folder", this);
    auto* pToLayout = new QHBoxLayout(pTo);
    // The folder takes the window's growth; "..." keeps to the right edge, and the buttons
    // to the bottom left, each at its size.
    pToLayout->addWidget(m_pTarget, 1);
    pToLayout->addWidget(pBrowse);
    pLayout->addWidget(pTo);
    pLayout->addWidget(m_pProgress);
    auto* pButtons = new QHBoxLayout;
    pButtons->addWidget(m_pCopy);
    pButtons->addWidget(pCancel);
    pButtons->addStretch(1);
    pLayout->addLayout(pButtons);
    connect(m_pCopy, &QPushButton::clicked, this, &CArchiveDlg::Copy);
    connect(pCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(pBrowse, &QPushButton::clicked, this, [this] {
        const QString strFolder = QFileDialog::getExistingDirectory(this, "Select the Archive folder", m_strTarget);
        if (!strFolder.isEmpty())
            SetTarget(strFolder);
    });
    SetTarget(ReadRigOptionString("CArchiveNow::m_strFilename"));
}

void CArchiveDlg::SetTarget(const QString& strTarget)
{
    m_strTarget = strTarget;
    m_pTarget->setText(strTarget);
    m_pCopy->setEnabled(!strTarget.isEmpty());
}

void CArchiveDlg::Copy()
{
    if (m_strTarget.isEmpty())
        return;
    m_pProgress->clear();
    CSettingsArchive::Copy(m_strSettingsFolder, m_strTarget, QDate::currentDate(),
                           [this](const QString& strRow) { m_pProgress->addItem(strRow); });
    WriteRigOptionString("CArchiveNow::m_strFilename", m_strTarget);
}
