#include "rig/app/ResetDlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

CResetDlg::CResetDlg(QWidget* pParent) : QDialog(pParent)
{
    setObjectName("ResetDlg");
    setWindowTitle("Reset");
    auto* pText = new QLabel("Zelvane closes, resets what you choose and starts again.", this);
    pText->setWordWrap(true);
    m_pLayout = new QRadioButton("Reset the window layout", this);
    m_pLayout->setChecked(true);
    m_pAll = new QRadioButton("Reset all program settings", this);
    auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(pText);
    pLayout->addWidget(m_pLayout);
    pLayout->addWidget(m_pAll);
    pLayout->addWidget(pButtons);
}

int CResetDlg::Mode() const
{
    return m_pAll->isChecked() ? 1 : 2;
}
