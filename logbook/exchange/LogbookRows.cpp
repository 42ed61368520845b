#include "logbook/exchange/LogbookRows.h"

#include "logbook/db/LogbookQSORecordset.h"
#include "logbook/db/OdbcDatabase.h"

std::vector<QsoFieldTexts> ReadLogbookRows(const QString& strConnect)
{
    COdbcDatabase db;
    db.SetLoginTimeout(30);
    db.SetQueryTimeout(120);
    db.OpenEx(strConnect);
    CLogbookQSORecordset rs(&db);
    const QString strSql = QStringLiteral("SELECT %1 FROM [%2] ORDER BY [COL_PRIMARY_KEY]")
                               .arg(CLogbookQSORecordset::GetSelectColumns(), QString::fromUtf16(kQsoTableName));
    std::vector<QsoFieldTexts> aRows;
    rs.Open(CRecordset::forwardOnly, strSql, CRecordset::readOnly);
    while (!rs.IsEOF()) {
        QsoFieldTexts row;
        rs.ToRecordFields(row);
        aRows.push_back(std::move(row));
        rs.MoveNext();
    }
    rs.Close();
    db.Close();
    return aRows;
}
