#include "rig/favourites/widgets/BandsMgr.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>

namespace {
constexpr int kLockedRole = Qt::UserRole + 1;
}

CBandsMgr::CBandsMgr(BandPlan& plan, QWidget* pParent) : CBaseDialog(kTemplateId, pParent), m_plan(plan)
{
    setWindowTitle(QStringLiteral("Band Layouts"));
    m_pHeadline = new QLabel(
        QStringLiteral("Bands shown in the Selection window and on the tuning dial (locked bands are built in)"), this);
    m_pHeadline->setGeometry(8, 8, 464, 20);
    SetControlId(m_pHeadline, IdHeadline);

    m_pList = new QTableWidget(0, ColCount, this);
    m_pList->setObjectName(QStringLiteral("BandList"));
    m_pList->setGeometry(8, 32, 464, 300);
    m_pList->setHorizontalHeaderLabels(
        {QStringLiteral("Band"), QStringLiteral("From (Hz)"), QStringLiteral("To (Hz)"), QStringLiteral("Enabled")});
    m_pList->horizontalHeader()->setStretchLastSection(true);
    m_pList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pList->setContextMenuPolicy(Qt::ActionsContextMenu);
    SetControlId(m_pList, IdList);
    auto* pAdd = new QAction(QStringLiteral("&Add Band"), m_pList);
    pAdd->setShortcut(Qt::Key_Insert);
    pAdd->setShortcutContext(Qt::WidgetShortcut);
    connect(pAdd, &QAction::triggered, this, &CBandsMgr::AddBand);
    auto* pDelete = new QAction(QStringLiteral("&Delete Band"), m_pList);
    pDelete->setShortcut(Qt::Key_Delete);
    pDelete->setShortcutContext(Qt::WidgetShortcut);
    connect(pDelete, &QAction::triggered, this, &CBandsMgr::DeleteSelectedBand);
    m_pList->addActions({pAdd, pDelete});

    auto* pDefaults = new QPushButton(QStringLiteral("&Defaults"), this);
    pDefaults->setGeometry(8, 340, 90, 26);
    SetControlId(pDefaults, IdDefaults);
    connect(pDefaults, &QPushButton::clicked, this, &CBandsMgr::LoadDefaults);
    auto* pOk = new QPushButton(QStringLiteral("OK"), this);
    pOk->setGeometry(286, 340, 90, 26);
    pOk->setDefault(true);
    SetControlId(pOk, IdOk);
    connect(pOk, &QPushButton::clicked, this, &CBandsMgr::accept);
    auto* pCancel = new QPushButton(QStringLiteral("Cancel"), this);
    pCancel->setGeometry(382, 340, 90, 26);
    SetControlId(pCancel, IdCancel);
    connect(pCancel, &QPushButton::clicked, this, &CBandsMgr::reject);
    resize(480, 374);

    static const ControlAnchor aAnchors[] = {
        {IdHeadline, 2, 0, 0, 0}, {IdList, 2, 2, 0, 0}, {IdDefaults, 0, 0, 0, 2}, {IdOk, 0, 0, 0, 2},
        {IdCancel, 0, 0, 0, 2},
    };
    SetAnchors(aAnchors, 5);
    Fill(plan);
}

void CBandsMgr::Fill(const BandPlan& plan)
{
    m_pList->setRowCount(0);
    for (const CBandDefinition& band : plan.m_aBands)
        AddRow(band);
    m_pList->resizeColumnsToContents();
}

void CBandsMgr::AddRow(const CBandDefinition& band)
{
    const int nRow = m_pList->rowCount();
    m_pList->insertRow(nRow);
    const QStringList astrTexts{band.m_strTitle, QString::number(band.m_nLow), QString::number(band.m_nHigh)};
    for (int nCol = ColTitle; nCol <= ColHigh; ++nCol) {
        auto* pItem = new QTableWidgetItem(astrTexts[nCol]);
        if (band.m_bLocked)
            pItem->setFlags(pItem->flags() & ~Qt::ItemIsEditable);
        pItem->setData(kLockedRole, band.m_bLocked);
        m_pList->setItem(nRow, nCol, pItem);
    }
    auto* pEnabled = new QTableWidgetItem(band.m_bLocked ? QStringLiteral("locked") : QString());
    pEnabled->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    pEnabled->setCheckState(band.m_bEnabled ? Qt::Checked : Qt::Unchecked);
    pEnabled->setData(kLockedRole, band.m_bLocked);
    m_pList->setItem(nRow, ColEnabled, pEnabled);
}

void CBandsMgr::AddBand()
{
    AddRow(CBandDefinition{QStringLiteral("New band"), 0, 0, true, false});
    const int nRow = m_pList->rowCount() - 1;
    m_pList->setCurrentCell(nRow, ColTitle);
    m_pList->editItem(m_pList->item(nRow, ColTitle));
}

void CBandsMgr::DeleteSelectedBand()
{
    const int nRow = m_pList->currentRow();
    if (nRow < 0 || m_pList->item(nRow, ColTitle)->data(kLockedRole).toBool())
        return;  // built-in bands stay
    m_pList->removeRow(nRow);
}

void CBandsMgr::LoadDefaults()
{
    BandPlan defaults;
    defaults.LoadDefaults();
    Fill(defaults);
}

bool CBandsMgr::ReadRows(BandPlan& plan, QString& strError) const
{
    plan.m_aBands.clear();
    for (int nRow = 0; nRow < m_pList->rowCount(); ++nRow) {
        CBandDefinition band;
        band.m_strTitle = m_pList->item(nRow, ColTitle)->text().trimmed();
        band.m_bLocked = m_pList->item(nRow, ColTitle)->data(kLockedRole).toBool();
        band.m_bEnabled = m_pList->item(nRow, ColEnabled)->checkState() == Qt::Checked;
        bool bLow = false;
        bool bHigh = false;
        band.m_nLow = m_pList->item(nRow, ColLow)->text().trimmed().toUInt(&bLow);
        band.m_nHigh = m_pList->item(nRow, ColHigh)->text().trimmed().toUInt(&bHigh);
        if (band.m_strTitle.isEmpty() || band.m_strTitle.contains(u'\t')) {
            strError = QStringLiteral("Row %1: the band needs a name (without tab characters).").arg(nRow + 1);
            return false;
        }
        if (!bLow || !bHigh || band.m_nLow > band.m_nHigh) {
            strError = QStringLiteral("Row %1 (%2): the edges must be whole hertz, the lower one first.")
                           .arg(nRow + 1)
                           .arg(band.m_strTitle);
            return false;
        }
        plan.m_aBands << band;
    }
    return true;
}

void CBandsMgr::accept()
{
    BandPlan edited;
    QString strError;
    if (!ReadRows(edited, strError)) {
        QMessageBox::warning(this, windowTitle(), strError);
        return;
    }
    CopyBandDefinitions(m_plan, edited);
    CBaseDialog::accept();
}
