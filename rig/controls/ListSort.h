#pragma once

// Sorting the rows of a report list by one column, the way the rig program's lists sort:
// ordinal, case-sensitive text comparison ("10" before "9"), ties broken by the other
// columns in order, and at last by the row's old position as decimal text; sorting a
// column that is already in order reverses it, so that sorting again alternates.
//
// Sort row (C columns, length C + 5): 0 column 0's text ("A" before it for a checked row,
// "Z" for an unchecked one, when the list shows check boxes); 1 .. C-1 the other columns;
// C empty; C+1 the old position, C+2 the item data, C+3 the selected state bits, C+4 the
// image index, each "%u".

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

struct ListRow {
    QStringList astrColumns;
    bool bChecked = false;
    uint32_t nData = 0;
    uint32_t nState = 0;
    uint32_t nImage = 0;
    bool operator==(const ListRow&) const = default;
};

QStringList BuildSortRow(const ListRow& row, int nColumns, uint32_t nPosition, bool bCheckBoxes);
// Negative, 0 or positive as a sorts before, with or after b.
int CompareSortRows(const QStringList& a, const QStringList& b, int nColumn, bool bCheckBoxes);
// The rows in their new order (fewer than two rows come back unchanged).
std::vector<ListRow> SortListRows(const std::vector<ListRow>& aRows, int nColumns, int nColumn, bool bCheckBoxes,
                                  bool bAscendingOnly);

// A filter of the Windows form ("Text (*.txt)|*.txt|All (*.*)|*.*||") as the file
// dialogs take it ("Text (*.txt);;All (*)").
QString FileDialogFilter(const QString& strWindowsFilter);
