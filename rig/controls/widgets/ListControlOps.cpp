#include "rig/controls/widgets/ListControlOps.h"

#include "rig/controls/ListSort.h"

#include <QFileDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QTreeWidget>

namespace {

bool ShowsCheckBoxes(const QTreeWidget* pList)
{
    for (int i = 0; i < pList->topLevelItemCount(); ++i) {
        // Rows of a list with check boxes carry a check state.
        if (pList->topLevelItem(i)->data(0, Qt::CheckStateRole).isValid())
            return true;
    }
    return false;
}

ListRow ReadRow(const QTreeWidget* pList, int nRow)
{
    const QTreeWidgetItem* p = pList->topLevelItem(nRow);
    ListRow row;
    for (int c = 0; c < pList->columnCount(); ++c)
        row.astrColumns.append(p->text(c));
    row.bChecked = p->checkState(0) == Qt::Checked;
    row.nData = p->data(0, ListRoles::Data).toUInt();
    row.nState = p->isSelected() ? ListRoles::Selected : 0;
    row.nImage = p->data(0, ListRoles::Image).toUInt();
    return row;
}

void WriteRow(QTreeWidget* pList, int nRow, const ListRow& row, bool bCheckBoxes)
{
    QTreeWidgetItem* p = pList->topLevelItem(nRow);
    for (int c = 0; c < pList->columnCount(); ++c)
        p->setText(c, row.astrColumns.value(c));
    if (bCheckBoxes)
        p->setCheckState(0, row.bChecked ? Qt::Checked : Qt::Unchecked);
    p->setData(0, ListRoles::Data, row.nData);
    p->setData(0, ListRoles::Image, row.nImage);
    p->setSelected((row.nState & ListRoles::Selected) != 0);
}

}  // namespace

bool MagicListAutoSizeColumn(QTreeWidget* pList, int nColumn, bool bGrowOnly, int nMaxRows)
{
    if (nColumn < 0 || nColumn >= pList->columnCount())
        return false;
    int nRows = pList->topLevelItemCount();
    if (nMaxRows != -1 && nMaxRows < nRows)
        nRows = nMaxRows;
    const QFontMetrics fm(pList->font());
    int nIndent = 0;
    if (nColumn == 0) {
        if (ShowsCheckBoxes(pList))
            nIndent += pList->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, pList);
        if (!pList->iconSize().isEmpty() && nRows > 0 && !pList->topLevelItem(0)->icon(0).isNull())
            nIndent += pList->iconSize().width();
    }
    const QString strHeader = pList->headerItem() ? pList->headerItem()->text(nColumn).left(4096) : QString();
    int nWidth = fm.horizontalAdvance(strHeader);
    for (int i = 0; i < nRows; ++i) {
        const int nText = fm.horizontalAdvance(pList->topLevelItem(i)->text(nColumn));
        if (nText + nIndent >= nWidth)
            nWidth = nText + nIndent;
    }
    nWidth += 16;
    const int nCurrent = pList->columnWidth(nColumn);
    if (bGrowOnly && nCurrent >= nWidth)
        return true;
    if (nWidth != nCurrent)
        pList->setColumnWidth(nColumn, nWidth);
    return true;
}

void MagicListSortItems(QTreeWidget* pList, int nColumn, bool bAscendingOnly)
{
    const bool bCheckBoxes = ShowsCheckBoxes(pList);
    const int nRows = pList->topLevelItemCount();
    if (nRows < 2)
        return;
    std::vector<ListRow> aRows;
    for (int i = 0; i < nRows; ++i)
        aRows.push_back(ReadRow(pList, i));
    const std::vector<ListRow> aSorted = SortListRows(aRows, pList->columnCount(), nColumn, bCheckBoxes, bAscendingOnly);
    for (int i = 0; i < nRows; ++i)
        WriteRow(pList, i, aSorted[static_cast<size_t>(i)], bCheckBoxes);
}

void MagicListDeleteSelectedItems(QTreeWidget* pList)
{
    pList->setUpdatesEnabled(false);
    for (;;) {
        QTreeWidgetItem* pFirst = nullptr;
        for (int i = 0; i < pList->topLevelItemCount() && !pFirst; ++i) {
            if (pList->topLevelItem(i)->isSelected())
                pFirst = pList->topLevelItem(i);
        }
        if (!pFirst)
            break;
        delete pFirst;
    }
    pList->setUpdatesEnabled(true);
    pList->viewport()->update();
}

void MagicListSwapItems(QTreeWidget* pList, int a, int b)
{
    const int nRows = pList->topLevelItemCount();
    if (a < 0 || b < 0 || a >= nRows || b >= nRows)
        return;
    const bool bCheckBoxes = ShowsCheckBoxes(pList);
    const ListRow rowA = ReadRow(pList, a);
    const ListRow rowB = ReadRow(pList, b);
    WriteRow(pList, a, rowB, bCheckBoxes);
    WriteRow(pList, b, rowA, bCheckBoxes);
    if (rowA.nState & ListRoles::Selected)
        pList->scrollToItem(pList->topLevelItem(b));
    else if (rowB.nState & ListRoles::Selected)
        pList->scrollToItem(pList->topLevelItem(a));
}

namespace {
bool RunFileDialog(bool bOpen, const QString& strDefExt, const QString& strFilter, QWidget* pParent, QString& strPath,
                   const QString& strTitle)
{
    QFileDialog dlg(pParent);
    dlg.setOption(QFileDialog::DontUseNativeDialog, true);
    dlg.setAcceptMode(bOpen ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dlg.setFileMode(bOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dlg.setOption(QFileDialog::DontConfirmOverwrite, false);
    dlg.setDefaultSuffix(strDefExt);
    dlg.setNameFilter(FileDialogFilter(strFilter));
    if (!strPath.isEmpty())
        dlg.selectFile(strPath);
    if (!strTitle.isNull())
        dlg.setWindowTitle(strTitle);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return false;
    strPath = dlg.selectedFiles().constFirst();
    return true;
}
}  // namespace

bool OpenFileDialog(const QString& strDefExt, const QString& strFilter, QWidget* pParent, QString& strPath,
                    const QString& strTitle)
{
    return RunFileDialog(true, strDefExt, strFilter, pParent, strPath, strTitle);
}

bool SaveFileDialog(const QString& strDefExt, const QString& strFilter, QWidget* pParent, QString& strPath,
                    const QString& strTitle)
{
    return RunFileDialog(false, strDefExt, strFilter, pParent, strPath, strTitle);
}
