#include "rig/favourites/widgets/QuickSaveErase.h"

#include "rig/controls/FrequencyText.h"
#include "rig/requests/ModeTables.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

CQuickSaveErase::CQuickSaveErase(CQuickSave& quickSave, QWidget* pParent) : QDialog(pParent), m_quickSave(quickSave)
{
    setWindowTitle(QStringLiteral("Erase Quick Saves"));
    m_pList = new QListWidget(this);
    m_pList->setObjectName(QStringLiteral("QuickSaves"));
    for (int i = 0; i < quickSave.Count(); ++i) {
        const QString strText = GroupFrequencyWithDots(static_cast<uint32_t>(quickSave.m_anFreq[i])) +
                                QStringLiteral("  ") + GetModeName(quickSave.m_anMode[i]);
        auto* pItem = new QListWidgetItem(strText, m_pList);
        pItem->setFlags(pItem->flags() | Qt::ItemIsUserCheckable);
        pItem->setCheckState(Qt::Unchecked);
    }
    auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(pButtons, &QDialogButtonBox::accepted, this, &CQuickSaveErase::accept);
    connect(pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(new QLabel(QStringLiteral("Tick the entries to erase:"), this));
    pLayout->addWidget(m_pList);
    pLayout->addWidget(pButtons);
}

void CQuickSaveErase::accept()
{
    QList<int> anChosen;
    for (int i = 0; i < m_pList->count(); ++i) {
        if (m_pList->item(i)->checkState() == Qt::Checked)
            anChosen << i;
    }
    if (!anChosen.isEmpty()) {
        m_quickSave.Erase(anChosen);
        m_quickSave.Save();
    }
    QDialog::accept();
}
