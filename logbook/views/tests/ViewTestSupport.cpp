#include "logbook/views/tests/ViewTestSupport.h"

#include "logbook/db/OdbcDatabase.h"
#include "logbook/db/OdbcStatement.h"
#include "logbook/views/QSOInterchange.h"

#include <gtest/gtest.h>

namespace viewtest {

int AddFieldsByRequest(CLogbookViewCore& view, const QStringList& astrNames, const QStringList& astrValues,
                       QString* pstrError)
{
    CQSOInterchange interchange;
    QString strPath;
    EXPECT_TRUE(interchange.WriteRequest(astrNames, astrValues, strPath));
    const long nResult = view.OnInterchangeRequest(2, strPath);
    bool bStatus = false;
    QString strError;
    interchange.ReadResults(strPath, bStatus, strError);
    EXPECT_EQ(bStatus, nResult != 0) << strError.toStdString();
    if (pstrError)
        *pstrError = strError;
    interchange.DeleteRequest(strPath);
    return static_cast<int>(nResult);
}

int AddByRequest(CLogbookViewCore& view, const Qso& qso, QString* pstrError)
{
    return AddFieldsByRequest(view,
                              {QStringLiteral("CALL"), QStringLiteral("QSO_DATE"), QStringLiteral("TIME_ON"),
                               QStringLiteral("MODE"), QStringLiteral("BAND"), QStringLiteral("NAME")},
                              {QString::fromUtf8(qso.pszCall), QString::fromLatin1(qso.pszDate),
                               QString::fromLatin1(qso.pszTime), QString::fromLatin1(qso.pszMode),
                               QString::fromLatin1(qso.pszBand), QString::fromUtf8(qso.pszName)},
                              pstrError);
}

void FillLogbook(const QString& strConnect, DatabaseEngine eEngine, int nCount)
{
    COdbcDatabase db;
    db.OpenEx(strConnect);
    if (eEngine == MySQL)
        db.ExecuteSQL(QStringLiteral("SET SESSION max_recursive_iterations = 10000000"));
    const QString strCall = eEngine == SQLite ? QStringLiteral("'K' || x") : QStringLiteral("CONCAT('K', x)");
    const QString strTime = eEngine == SQLite ? QStringLiteral("strftime('%Y-%m-%d %H:%M:%f', '2020-01-01', '+' || x || ' minutes')")
                                              : QStringLiteral("DATE_ADD('2020-01-01', INTERVAL x MINUTE)");
    const QString strMode = QStringLiteral("CASE x % 3 WHEN 0 THEN 'CW' WHEN 1 THEN 'SSB' ELSE 'FT8' END");
    const QString strBand = QStringLiteral("CASE x % 4 WHEN 0 THEN '20m' WHEN 1 THEN '40m' WHEN 2 THEN '2m' ELSE '160m' END");
    const QString strWith =
        QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < %1)").arg(nCount);
    const QString strInsert = QStringLiteral("INSERT INTO TABLE_ZLV_CONTACTS_V01 (COL_CALL, COL_TIME_ON, COL_MODE, "
                                             "COL_BAND, COL_NAME, COL_QSL_SENT, COL_QSL_RCVD)");
    const QString strSelect =
        QStringLiteral("SELECT %1, %2, %3, %4, 'Op', 'N', 'N' FROM c").arg(strCall, strTime, strMode, strBand);
    db.ExecuteSQL(eEngine == SQLite ? strWith + QLatin1Char(' ') + strInsert + QLatin1Char(' ') + strSelect
                                    : strInsert + QLatin1Char(' ') + strWith + QLatin1Char(' ') + strSelect);
}

QStringList RowTexts(CLogbookViewCore& view, const QList<int>& anColumns)
{
    QStringList astrRows;
    for (int i = 0; i < view.GetRowCount(); ++i) {
        QStringList astrCells;
        for (int nColumn : anColumns)
            astrCells << view.GetCellText(i, nColumn);
        astrRows << astrCells.join(QLatin1Char('|'));
    }
    return astrRows;
}

int CountQsos(const QString& strConnect)
{
    COdbcDatabase db;
    db.OpenEx(strConnect);
    COdbcStatement st(db);
    st.ExecDirect(QStringLiteral("SELECT COUNT(*) FROM TABLE_ZLV_CONTACTS_V01"));
    return st.Fetch() ? static_cast<int>(st.GetValue(1, FieldKind::Int, 0).m_nValue) : -1;
}

}  // namespace viewtest
