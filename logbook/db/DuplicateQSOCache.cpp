#include "logbook/db/DuplicateQSOCache.h"

#include "logbook/db/DBException.h"
#include "logbook/db/GenericRecordsets.h"
#include "logbook/db/LogbookQSORecordset.h"
#include "logbook/db/OdbcDatabase.h"
#include "logbook/db/QsoColumns.h"
#include "logbook/db/SqlText.h"

namespace {

const QString kSource = QStringLiteral("Dupe Cache");

}  // namespace

QString CDuplicateQSOCache::CleanConnectString(const QString& strConnect)
{
    QString strClean = MaskConnectString(strConnect);
    for (const QChar ch : {QLatin1Char('%'), QLatin1Char('&'), QLatin1Char('^')})
        strClean.remove(ch);
    // The mask's asterisks stand; the connect string's own "*" characters are removed.
    QString strResult;
    qsizetype nPos = 0;
    const QString strMask = QStringLiteral("********");
    while (nPos < strClean.size()) {
        const qsizetype nMask = strClean.indexOf(strMask, nPos);
        const qsizetype nEnd = nMask < 0 ? strClean.size() : nMask;
        strResult += strClean.mid(nPos, nEnd - nPos).remove(QLatin1Char('*'));
        if (nMask < 0)
            break;
        strResult += strMask;
        nPos = nMask + strMask.size();
    }
    return strResult;
}

int CDuplicateQSOCache::Build(const QString& strConnect, LogbookServices::IProgressControl* pProgress)
{
    const QString strClean = CleanConnectString(strConnect);
    COdbcDatabase db;
    try {
        db.SetLoginTimeout(30);
        db.SetQueryTimeout(120);
        db.OpenEx(strConnect);
    } catch (const CDBException& e) {
        const QString strMessage = e.GetMessageOneLine();
        LogbookServices::Log(kSource, QStringLiteral("Error %1").arg(strMessage));
        LogbookServices::ShowErrorDetails(kSource, strMessage,
                                          QStringLiteral("Error opening data source  '%1'").arg(strClean));
        return 0;
    }
    LogbookServices::Log(kSource, QStringLiteral("Open ConnectionString: %1 status = %2").arg(strClean).arg(1));

    int nCount = 0;
    try {
        CRecordsetCount count(&db, QStringLiteral("COL_PRIMARY_KEY"), QString::fromUtf16(kQsoTableName), QString());
        count.Open(CRecordset::snapshot);
        nCount = count.IsEOF() ? 0 : static_cast<int>(count.m_dResult);
        count.Close();
    } catch (const CDBException&) {
        return 0;
    }

    int nLower = 0, nUpper = 0, nPos = 0;
    if (pProgress) {
        pProgress->GetRange(nLower, nUpper);
        nPos = pProgress->GetPos();
        pProgress->SetRange(0, nCount);
        pProgress->SetPos(0);
    }

    CLogbookQSORecordset qso(&db);
    const QString strSql =
        QStringLiteral("SELECT %1 FROM %2").arg(CLogbookQSORecordset::GetSelectColumns(), qso.GetDefaultSQL());
    int nRead = 0;
    try {
        qso.Open(CRecordset::forwardOnly, strSql, CRecordset::readOnly);
        while (!qso.IsEOF() && nRead < nCount) {
            ++nRead;
            if (nRead % 100 == 0) {
                if (pProgress)
                    pProgress->SetPos(nRead + 1);
                LogbookServices::PumpPendingMessages();
            }
            const CDateTimeValue& dtDate = qso.m_COL_TIME_ON.m_dt >= 1.0 ? qso.m_COL_TIME_ON : qso.m_QSO_DATE;
            const QString strKey = QStringLiteral("%1-%2-%3-%4")
                                       .arg(dtDate.Format(QStringLiteral("%Y%m%d")),
                                            qso.m_COL_TIME_ON.Format(QStringLiteral("%H%M%S")), qso.m_COL_CALL,
                                            qso.m_COL_BAND)
                                       .toUpper();
            m_mapKeys.insert(strKey, qso.m_COL_PRIMARY_KEY);
            qso.MoveNext();
        }
        qso.Close();
    } catch (const CDBException& e) {
        LogbookServices::Log(kSource, QStringLiteral("Error: Getting %1 records -").arg(nCount));
        LogbookServices::Log(kSource, QStringLiteral("Error: %1").arg(strSql));
        LogbookServices::Log(kSource, QStringLiteral("Error: %1").arg(e.GetMessageOneLine()));
        qso.Close();
    }
    db.Close();
    if (pProgress) {
        pProgress->SetRange(nLower, nUpper);
        pProgress->SetPos(nPos);
    }
    LogbookServices::PumpPendingMessages();
    LogbookServices::Log(kSource, QStringLiteral("Cache size: %1").arg(m_mapKeys.size()));
    return static_cast<int>(m_mapKeys.size());
}

bool CDuplicateQSOCache::MakeKey(const QString& strDate, const QString& strTime, const QString& strCall,
                                 const QString& strBand, int32_t& nKey) const
{
    const QString strTime6 = strTime.leftJustified(6, QLatin1Char('0'), true);
    const QString strKey = QStringLiteral("%1-%2-%3-%4").arg(strDate, strTime6, strCall, strBand).toUpper();
    const auto it = m_mapKeys.constFind(strKey);
    if (it == m_mapKeys.constEnd())
        return false;
    nKey = it.value();
    return true;
}
