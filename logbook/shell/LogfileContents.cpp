#include "logbook/shell/LogfileContents.h"

#include "station/core/TextFile.h"

#include <algorithm>

QStringList FormatLogfileLines(const std::vector<CLogfileRow>& aRows)
{
    qsizetype nTimeWidth = 0;
    qsizetype nCategoryWidth = 0;
    for (const CLogfileRow& row : aRows) {
        nTimeWidth = std::max(nTimeWidth, row.strTime.size());
        nCategoryWidth = std::max(nCategoryWidth, row.strCategory.size());
    }
    QStringList astrLines;
    astrLines.reserve(static_cast<qsizetype>(aRows.size()));
    for (const CLogfileRow& row : aRows) {
        astrLines.append(row.strTime.left(nTimeWidth).leftJustified(nTimeWidth) + QStringLiteral("  ") +
                         row.strCategory.left(nCategoryWidth).leftJustified(nCategoryWidth) +
                         QStringLiteral("  ") + row.strText);
    }
    return astrLines;
}

bool WriteLogfileContents(const QString& strPath, const std::vector<CLogfileRow>& aRows)
{
    return CTextFile(strPath).WriteLines(FormatLogfileLines(aRows));
}

QString DefaultLogfileName(const QString& strFolder, const QDateTime& dtLocal)
{
    return QStringLiteral("%1/ZLV Logbook Logfile %2.txt")
        .arg(strFolder, dtLocal.toString(QStringLiteral("yyyy-MM-dd HHmmss")));
}
