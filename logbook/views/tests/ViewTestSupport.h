#pragma once

// Helpers of the logbook view tests: QSOs handed to a view the way every writer hands
// them (a request file and the add request), and large fixture logbooks written
// directly by SQL.

#include "logbook/db/DatabaseEngine.h"
#include "logbook/views/LogbookViewCore.h"

#include <QString>
#include <QStringList>
#include <ostream>

// Readable lists in failure messages.
inline void PrintTo(const QStringList& astrList, std::ostream* pStream)
{
    *pStream << '[' << astrList.join(QStringLiteral(", ")).toStdString() << ']';
}

namespace viewtest {

struct Qso {
    const char* pszCall;
    const char* pszDate;  // YYYYMMDD
    const char* pszTime;  // HHMMSS
    const char* pszMode;
    const char* pszBand;
    const char* pszName = "";
};

// Writes a request file for the QSO and hands it to the view (request code 2); returns
// the view's result. The file is deleted afterwards unless bKeep.
int AddByRequest(CLogbookViewCore& view, const Qso& qso, QString* pstrError = nullptr);
int AddFieldsByRequest(CLogbookViewCore& view, const QStringList& astrNames, const QStringList& astrValues,
                       QString* pstrError = nullptr);

// Fills the QSO table with n QSOs (calls "K<i>", one minute apart from 2020-01-01,
// modes and bands in turn) by one INSERT ... SELECT.
void FillLogbook(const QString& strConnect, DatabaseEngine eEngine, int nCount);

// Every row of the view, column texts of the given ids joined by "|".
QStringList RowTexts(CLogbookViewCore& view, const QList<int>& anColumns);

// Count of QSOs in the table, straight from the database.
int CountQsos(const QString& strConnect);

}  // namespace viewtest
