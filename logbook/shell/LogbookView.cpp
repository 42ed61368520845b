#include "logbook/shell/LogbookView.h"

#include "logbook/db/LogbookRecordDefns.h"

#include <QCloseEvent>
#include <QHeaderView>

CLogbookListModel::CLogbookListModel(CLogbookViewCore& core, QObject* pParent)
    : QAbstractTableModel(pParent), m_core(core)
{
    m_core.m_fnRowsReset = [this] {
        beginResetModel();
        endResetModel();
    };
    m_core.m_fnRowInsertedAtTop = [this] {
        beginInsertRows(QModelIndex(), 0, 0);
        endInsertRows();
    };
    m_core.m_fnRowChanged = [this](int nRow) {
        emit dataChanged(index(nRow, 0), index(nRow, columnCount() - 1));
    };
}

void CLogbookListModel::SetLayout(const CLogbookLayout& layout)
{
    CLogbookRecordDefns defns;
    defns.Initialise();
    beginResetModel();
    m_anIds.clear();
    m_astrTitles.clear();
    m_anAlignments.clear();
    for (const QString& strName : layout.m_astrFields) {
        const int nId = defns.FindColumn(strName);
        if (nId < 0)
            continue;
        m_anIds.append(nId);
        m_astrTitles.append(CLogbookRecordDefns::GetColumnTitleById(nId));
        m_anAlignments.append(CLogbookRecordDefns::GetColumnAlignment(nId));
    }
    endResetModel();
}

int CLogbookListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_core.GetRowCount();
}

int CLogbookListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_anIds.size());
}

QVariant CLogbookListModel::data(const QModelIndex& index, int nRole) const
{
    if (!index.isValid())
        return {};
    if (nRole == Qt::DisplayRole) {
        int nId = m_anIds.value(index.column(), -1);
        // "QSO date" shows the date part of the start time.
        if (nId == 115) {
            const QString strTime = m_core.GetCellText(index.row(), 103);
            return strTime.section(QLatin1Char('@'), 0, 0);
        }
        if (nId == 103)
            return m_core.GetCellText(index.row(), 103).section(QLatin1Char('@'), 1, 1);
        return m_core.GetCellText(index.row(), nId);
    }
    if (nRole == Qt::TextAlignmentRole)
        return m_anAlignments.value(index.column()) == 1 ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                                          : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

QVariant CLogbookListModel::headerData(int nSection, Qt::Orientation eOrientation, int nRole) const
{
    if (eOrientation == Qt::Horizontal && nRole == Qt::DisplayRole)
        return m_astrTitles.value(nSection);
    return QAbstractTableModel::headerData(nSection, eOrientation, nRole);
}

void CLogbookListModel::sort(int nColumn, Qt::SortOrder eOrder)
{
    const int nId = ColumnId(nColumn);
    if (nId >= 0)
        m_core.SortByColumn(nId, eOrder == Qt::AscendingOrder);
}

CZLVLogbookView::CZLVLogbookView(QWidget* pParent) : QTableView(pParent)
{
    m_pModel = new CLogbookListModel(m_core, this);
    setModel(m_pModel);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAlternatingRowColors(true);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setSortIndicatorShown(true);
    // A click sorts; the initial order is the query's (newest first), not a column's.
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    connect(horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
            [this](int nColumn, Qt::SortOrder eOrder) { m_pModel->sort(nColumn, eOrder); });
}

CZLVLogbookView::~CZLVLogbookView()
{
    m_core.m_fnRowsReset = nullptr;
    m_core.m_fnRowInsertedAtTop = nullptr;
    m_core.m_fnRowChanged = nullptr;
}

bool CZLVLogbookView::OpenDatabase(const CLogbookDatabase& database, const CLogbookLayout& layout, QString& strError)
{
    m_pModel->SetLayout(layout);
    if (!m_core.OpenDatabase(database, strError))
        return false;
    if (!m_core.Reload(false)) {
        strError = m_core.GetLastError();
        return false;
    }
    return true;
}

CZLVLogbookFrame::CZLVLogbookFrame(QWidget* pParent) : QMdiSubWindow(pParent)
{
    m_pView = new CZLVLogbookView(this);
    setWidget(m_pView);
    setAttribute(Qt::WA_DeleteOnClose);
}

void CZLVLogbookFrame::closeEvent(QCloseEvent* pEvent)
{
    m_pView->Core().CloseDatabase();
    QMdiSubWindow::closeEvent(pEvent);
}
