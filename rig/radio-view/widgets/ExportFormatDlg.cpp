#include "rig/radio-view/widgets/ExportFormatDlg.h"

#include "rig/controls/RigOptionStore.h"
#include "rig/controls/widgets/ListExportView.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const char* const kFormatOption = "CExportFormat::m_nFormat";
const char* const kFilenameOption = "CExportFormat::m_strFilename";
const char* const kViewFileOption = "CExportFormat::m_bViewFile";

}  // namespace

CExportFormat::CExportFormat(bool bSelection, QWidget* pParent) : QDialog(pParent)
{
    setObjectName("ExportFormat");
    setWindowTitle("Export Format");
    m_nFormat = std::clamp(RigOptions::ReadInt(kFormatOption, 0), 0, 3);
    m_strFilename = RigOptions::ReadString(kFilenameOption);
    m_bViewFile = RigOptions::ReadInt(kViewFileOption, 0) == 1;
    m_nRange = bSelection ? 1 : 0;

    auto* pLayout = new QVBoxLayout(this);
    auto* pFormat = new QGroupBox("Format", this);
    auto* pFormatLayout = new QVBoxLayout(pFormat);
    const char* const apszFormats[4] = {"Text, border", "Text, no border", "Multi-column, tab spaced",
                                        "Multi-column, spreadsheet formatting"};
    for (int i = 0; i < 4; ++i) {
        m_apFormat[i] = new QRadioButton(apszFormats[i], pFormat);
        pFormatLayout->addWidget(m_apFormat[i]);
    }
    m_apFormat[m_nFormat]->setChecked(true);
    pLayout->addWidget(pFormat);

    auto* pRange = new QGroupBox("Export range", this);
    auto* pRangeLayout = new QHBoxLayout(pRange);
    m_pAll = new QRadioButton("&All", pRange);
    m_pSelected = new QRadioButton("&Selected", pRange);
    pRangeLayout->addWidget(m_pAll);
    pRangeLayout->addWidget(m_pSelected);
    m_pSelected->setEnabled(bSelection);
    (m_nRange == 1 ? m_pSelected : m_pAll)->setChecked(true);
    pLayout->addWidget(pRange);

    auto* pFileGroup = new QGroupBox("Filename", this);
    auto* pFileLayout = new QHBoxLayout(pFileGroup);
    m_pFile = new QLabel(pFileGroup);
    m_pFile->setObjectName("Filename");
    m_pFile->setMinimumWidth(280);
    m_pBrowse = new QPushButton("...", pFileGroup);
    m_pBrowse->setObjectName("Browse");
    pFileLayout->addWidget(m_pFile, 1);
    pFileLayout->addWidget(m_pBrowse);
    pLayout->addWidget(pFileGroup);

    m_pViewFile = new QCheckBox("&View file", this);
    m_pViewFile->setChecked(m_bViewFile);
    pLayout->addWidget(m_pViewFile);

    auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_pOk = pButtons->button(QDialogButtonBox::Ok);
    pLayout->addWidget(pButtons);
    connect(pButtons, &QDialogButtonBox::accepted, this, &CExportFormat::accept);
    connect(pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_pBrowse, &QPushButton::clicked, this, [this] {
        TakeControls();
        const QString strPath = QFileDialog::getSaveFileName(this, QString(), m_strFilename, "Text Files (*.TXT)");
        if (!strPath.isEmpty())
            ChooseFile(QFileInfo(strPath).suffix().isEmpty() ? strPath + ".txt" : strPath);
    });
    ChooseFile(m_strFilename);
}

void CExportFormat::ChooseFile(const QString& strPath)
{
    m_strFilename = strPath;
    m_pFile->setText(m_pFile->fontMetrics().elidedText(strPath, Qt::ElideMiddle, m_pFile->minimumWidth()));
    m_pFile->setToolTip(strPath);
    m_pOk->setEnabled(!strPath.isEmpty());
}

void CExportFormat::TakeControls()
{
    for (int i = 0; i < 4; ++i)
        if (m_apFormat[i]->isChecked())
            m_nFormat = i;
    m_nRange = m_pSelected->isChecked() ? 1 : 0;
    m_bViewFile = m_pViewFile->isChecked();
}

void CExportFormat::accept()
{
    if (m_strFilename.isEmpty())
        return;
    TakeControls();
    RigOptions::WriteInt(kFormatOption, m_nFormat);
    RigOptions::WriteInt(kViewFileOption, m_bViewFile ? 1 : 0);
    RigOptions::WriteString(kFilenameOption, m_strFilename);
    QDialog::accept();
}

bool CExportFormat::ExportList(QTreeWidget* pList, QWidget* pParent)
{
    CExportFormat dialog(!pList->selectedItems().isEmpty(), pParent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const CExportText text = FormatAlignedColumns(pList, dialog.m_nFormat, dialog.m_nRange == 0, dialog.m_strFilename);
    const QString strName = QFileInfo(dialog.m_strFilename).fileName();
    QString strError;
    const bool bWritten =
        dialog.m_bViewFile ? OpenInNotepad(text, strName, &strError) : SaveExportFile(text, strName, &strError);
    if (!bWritten)
        QMessageBox::critical(pParent, "Error", strError);
    return bWritten;
}
