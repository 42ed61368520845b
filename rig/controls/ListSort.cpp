#include "rig/controls/ListSort.h"

#include <algorithm>

QStringList BuildSortRow(const ListRow& row, int nColumns, uint32_t nPosition, bool bCheckBoxes)
{
    QStringList astr;
    for (int c = 0; c < nColumns; ++c)
        astr.append(c < row.astrColumns.size() ? row.astrColumns[c] : QString());
    if (bCheckBoxes && nColumns > 0)
        astr[0].prepend(row.bChecked ? QLatin1Char('A') : QLatin1Char('Z'));
    astr.append(QString());
    astr.append(QString::number(nPosition));
    astr.append(QString::number(row.nData));
    astr.append(QString::number(row.nState));
    astr.append(QString::number(row.nImage));
    return astr;
}

int CompareSortRows(const QStringList& a, const QStringList& b, int nColumn, bool bCheckBoxes)
{
    auto text = [&](const QStringList& r, int i) -> QString {
        const QString& str = r.value(i);
        return (i == 0 && bCheckBoxes) ? str.mid(1) : str;
    };
    // The sort column first: at column 0 the check prefix takes part, so checked rows
    // ("A") sort before unchecked ones ("Z").
    int n = a.value(nColumn).compare(b.value(nColumn), Qt::CaseSensitive);
    for (int i = 0; n == 0 && i < std::max(a.size(), b.size()); ++i) {
        if (i == nColumn)
            continue;
        n = text(a, i).compare(text(b, i), Qt::CaseSensitive);
    }
    return n;
}

std::vector<ListRow> SortListRows(const std::vector<ListRow>& aRows, int nColumns, int nColumn, bool bCheckBoxes,
                                  bool bAscendingOnly)
{
    if (aRows.size() < 2)
        return aRows;
    std::vector<QStringList> aSort;
    for (size_t i = 0; i < aRows.size(); ++i)
        aSort.push_back(BuildSortRow(aRows[i], nColumns, static_cast<uint32_t>(i), bCheckBoxes));
    std::sort(aSort.begin(), aSort.end(), [&](const QStringList& a, const QStringList& b) {
        return CompareSortRows(a, b, nColumn, bCheckBoxes) < 0;
    });
    if (!bAscendingOnly) {
        bool bUnchanged = true;
        for (size_t k = 0; k < aSort.size() && bUnchanged; ++k)
            bUnchanged = aSort[k][nColumns + 1] == QString::number(k);
        if (bUnchanged)
            std::reverse(aSort.begin(), aSort.end());
    }
    std::vector<ListRow> aResult;
    for (const QStringList& astr : aSort) {
        // Every value goes back exactly as it was: the original row is found by position.
        aResult.push_back(aRows[astr[nColumns + 1].toUInt()]);
    }
    return aResult;
}

QString FileDialogFilter(const QString& strWindowsFilter)
{
    const QStringList astrParts = strWindowsFilter.split(QLatin1Char('|'));
    QStringList astrFilters;
    for (qsizetype i = 0; i + 1 < astrParts.size(); i += 2) {
        const QString& strName = astrParts[i];
        if (strName.isEmpty())
            break;
        QStringList astrPatterns = astrParts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& str : astrPatterns) {
            str = str.trimmed();
            if (str == QLatin1String("*.*"))
                str = QStringLiteral("*");
        }
        QString strLabel = strName;
        const qsizetype nOpen = strLabel.indexOf(QLatin1Char('('));
        if (nOpen >= 0)
            strLabel = strLabel.left(nOpen).trimmed();
        astrFilters.append(QStringLiteral("%1 (%2)").arg(strLabel, astrPatterns.join(QLatin1Char(' '))));
    }
    return astrFilters.join(QStringLiteral(";;"));
}
