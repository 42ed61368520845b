#include "rig/connect/widgets/ConnectPreset.h"

#include "rig/connect/ConnectSettings.h"
#include "rig/connect/widgets/ConnectNew.h"
#include "rig/controls/widgets/BaseDialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
constexpr int kLineRole = Qt::UserRole + 1;
}

CConnectPreset::CConnectPreset(CConnectSettings& settings, CConnectNew* pNewPage)
    : m_settings(settings), m_pNewPage(pNewPage)
{
    auto* pLayout = new QVBoxLayout(this);
    m_pList = new QTreeWidget(this);
    m_pList->setRootIsDecorated(false);
    m_pList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pList->setHeaderLabels({QStringLiteral("Company"), QStringLiteral("Radio"), QStringLiteral("Port"),
                              QStringLiteral("Speed"), QStringLiteral("CI-V Address"), QStringLiteral("CTS"),
                              QStringLiteral("DTR"), QStringLiteral("RTS")});
    for (int i = 0; i < 8; ++i)
        m_pList->setColumnWidth(i, 150);
    QFont font = m_pList->font();
    font.setPointSize(10);
    m_pList->setFont(font);
    pLayout->addWidget(m_pList, 1);
    auto* pRow = new QHBoxLayout;
    m_pRemove = new QPushButton(QStringLiteral("Remo&ve"), this);
    pRow->addStretch();
    pRow->addWidget(m_pRemove);
    pLayout->addLayout(pRow);
    CBaseDialog::SetControlId(m_pList, 1007);

    connect(m_pList, &QTreeWidget::itemSelectionChanged, this, [this] {
        ApplySelection();
        UpdateRemove();
    });
    connect(m_pList, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (m_pList->selectedItems().size() != 1)
            return;
        ApplySelection();
        emit connectRequested();
    });
    connect(m_pRemove, &QPushButton::clicked, this, &CConnectPreset::OnRemove);
}

void CConnectPreset::OnInitDialog()
{
    CBaseChildDialog::OnInitDialog();
    {
        const QSignalBlocker block(m_pList);
        FillList();
        // The remembered preset, or the first row.
        const QString strPreset = m_settings.GetString(QStringLiteral("Preset"));
        QTreeWidgetItem* pSelect = m_pList->topLevelItemCount() > 0 ? m_pList->topLevelItem(0) : nullptr;
        for (int i = 0; i < m_pList->topLevelItemCount(); ++i) {
            if (m_pList->topLevelItem(i)->data(0, kLineRole).toString() == strPreset)
                pSelect = m_pList->topLevelItem(i);
        }
        if (pSelect) {
            pSelect->setSelected(true);
            m_pList->scrollToItem(pSelect);
        }
    }
    UpdateRemove();
}

void CConnectPreset::FillList()
{
    const QSignalBlocker block(m_pList);
    m_pList->setUpdatesEnabled(false);
    m_pList->clear();
    m_astrPresets = m_settings.GetPresets();
    SortStringItems(m_astrPresets);
    for (const QString& strLine : m_astrPresets) {
        SPresetRow row;
        if (!ParsePresetLine(strLine, row))
            continue;
        auto* pItem = new QTreeWidgetItem(m_pList, {row.strCompany, row.strRadio, row.strPort, row.strSpeed,
                                                    row.strAddress, row.strCTS, row.strDTR, row.strRTS});
        pItem->setData(0, kLineRole, strLine);
        pItem->setTextAlignment(ColSpeed, Qt::AlignRight | Qt::AlignVCenter);
        for (int nCol : {ColAddress, ColCTS, ColDTR, ColRTS})
            pItem->setTextAlignment(nCol, Qt::AlignCenter);
    }
    m_pList->header()->resizeSections(QHeaderView::ResizeToContents);
    m_pList->setUpdatesEnabled(true);
}

void CConnectPreset::ApplySelection()
{
    const QList<QTreeWidgetItem*> lstSelected = m_pList->selectedItems();
    if (lstSelected.isEmpty())
        return;
    const QTreeWidgetItem* pItem = lstSelected.first();
    SPresetRow row;
    row.strCompany = pItem->text(ColCompany);
    row.strRadio = pItem->text(ColRadio);
    row.strPort = pItem->text(ColPort);
    row.strSpeed = pItem->text(ColSpeed);
    row.strAddress = pItem->text(ColAddress);
    row.strCTS = pItem->text(ColCTS);
    row.strDTR = pItem->text(ColDTR);
    row.strRTS = pItem->text(ColRTS);
    if (m_pNewPage) {
        m_pNewPage->StoreControls();
        m_pNewPage->State().ApplyPreset(row);
        m_pNewPage->ShowState();
    }
    // Only the choice of preset is remembered: the last good connection stays.
    m_settings.SetString(QStringLiteral("Preset"), pItem->data(0, kLineRole).toString());
    m_settings.Save();
}

void CConnectPreset::OnRemove()
{
    const QList<QTreeWidgetItem*> lstSelected = m_pList->selectedItems();
    if (lstSelected.isEmpty())
        return;
    if (QMessageBox::question(this, QStringLiteral("Delete"), QStringLiteral("Really delete the selected entry?"),
                              QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    m_astrPresets.removeOne(lstSelected.first()->data(0, kLineRole).toString());
    m_settings.SetPresets(m_astrPresets);
    m_settings.Save();
    FillList();
    m_pList->sortItems(ColCompany, Qt::AscendingOrder);
    UpdateRemove();
}

void CConnectPreset::UpdateRemove()
{
    m_pRemove->setEnabled(!m_pList->selectedItems().isEmpty());
}
