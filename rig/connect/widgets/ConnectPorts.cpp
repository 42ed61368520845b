#include "rig/connect/widgets/ConnectPorts.h"

#include "rig/connect/SerialPortRows.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

CConnectPorts::CConnectPorts(const SerialPortSources& sources) : m_sources(sources)
{
    auto* pLayout = new QVBoxLayout(this);
    m_pList = new QTreeWidget(this);
    m_pList->setRootIsDecorated(false);
    m_pList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pList->setHeaderLabels({QStringLiteral("Port"), QStringLiteral("Manufacturer"), QStringLiteral("Location"),
                              QStringLiteral("Description")});
    for (int i = 0; i < 4; ++i)
        m_pList->setColumnWidth(i, 150);
    QFont font = m_pList->font();
    font.setPointSize(10);
    m_pList->setFont(font);
    pLayout->addWidget(m_pList, 1);
    auto* pRow = new QHBoxLayout;
    auto* pRefresh = new QPushButton(QStringLiteral("&Refresh"), this);
    m_pAll = new QRadioButton(QStringLiteral("All ports"), this);
    m_pPresent = new QRadioButton(QStringLiteral("Only ports connected to PC"), this);
    m_pAll->setChecked(true);
    pRow->addWidget(pRefresh);
    pRow->addStretch();
    pRow->addWidget(new QLabel(QStringLiteral("Show:"), this));
    pRow->addWidget(m_pAll);
    pRow->addWidget(m_pPresent);
    pLayout->addLayout(pRow);

    connect(pRefresh, &QPushButton::clicked, this, &CConnectPorts::Refresh);
    connect(m_pAll, &QRadioButton::clicked, this, &CConnectPorts::Refresh);
    connect(m_pPresent, &QRadioButton::clicked, this, &CConnectPorts::Refresh);
    connect(m_pList, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* pItem) { OnDoubleClick(pItem); });
    // Filled right after the page is shown.
    QTimer::singleShot(0, this, &CConnectPorts::Refresh);
}

void CConnectPorts::Refresh()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_nShow = m_pPresent->isChecked() ? 1 : 0;
    m_pList->clear();
    const QIcon icon = style()->standardIcon(QStyle::SP_DriveNetIcon);
    for (const SerialPortRow& row : BuildSerialPortRows(m_nShow == 1, m_sources)) {
        auto* pItem = new QTreeWidgetItem(m_pList, {row.strPort, row.strManufacturer, row.strLocation, row.strDescription});
        if (row.bIcon)
            pItem->setIcon(0, icon);
        pItem->setData(0, Qt::UserRole, row.nItemData);
    }
    m_pList->header()->resizeSections(QHeaderView::ResizeToContents);
    QApplication::restoreOverrideCursor();
}

void CConnectPorts::OnDoubleClick(QTreeWidgetItem* pItem)
{
    const QList<QTreeWidgetItem*> lstSelected = m_pList->selectedItems();
    QTreeWidgetItem* pRow = lstSelected.isEmpty() ? pItem : lstSelected.first();
    if (!pRow)
        return;
    emit comPortChosen(pRow->text(0), pRow->data(0, Qt::UserRole).toInt());
}
