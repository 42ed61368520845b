// The logbook view's requests from other windows and threads, its deletes, copy and
// paste, and the upload jobs that follow a write.

#include "logbook/db/DBException.h"
#include "logbook/db/LogbookRecordDefns.h"
#include "logbook/db/OdbcStatement.h"
#include "logbook/db/QsoColumns.h"
#include "logbook/exchange/AdxReader.h"
#include "logbook/exchange/AdxWriter.h"
#include "logbook/exchange/AdifImport.h"
#include "logbook/views/LogbookViewCore.h"
#include "logbook/views/QSOInterchange.h"
#include "station/core/AppServices.h"
#include "station/core/BackgroundProcessingThread.h"

#include <QDateTime>
#include <QFileInfo>
#include <algorithm>

namespace {

const QString kTableName = QString::fromUtf16(CLogbookViewCore::kTable);
constexpr int kTimeOn = 103;

void Log(int nLevel, const QString& strCategory, const QString& strText)
{
    AppServices::Log(nLevel, strCategory, strText);
}

QString DeleteStatement(int nKind, int nKey)
{
    if (nKind == 1 || nKind == 2)
        return QStringLiteral("DELETE FROM [%1] WHERE ([%2] = %3)").arg(kTableName, QStringLiteral("COL_PRIMARY_KEY")).arg(nKey);
    return QStringLiteral("DELETE FROM %1 WHERE (%2 = %3)").arg(kTableName, QStringLiteral("COL_PRIMARY_KEY")).arg(nKey);
}

// The key of a cached row (its first cell); 0 when it has none.
int RowKey(const QsoFieldTexts& row)
{
    return row.empty() ? 0 : ResolveSpecialText(row[0]).toInt();
}

}  // namespace

void CLogbookViewCore::SetSelectedRows(std::vector<int> anRows)
{
    std::sort(anRows.begin(), anRows.end());
    anRows.erase(std::unique(anRows.begin(), anRows.end()), anRows.end());
    m_anSelectedRows = std::move(anRows);
}

std::vector<QsoFieldTexts> CLogbookViewCore::CopyRows(const std::vector<int>& anRows)
{
    std::vector<QsoFieldTexts> aRows;
    aRows.reserve(anRows.size());
    for (int nRow : anRows)
        if (const QsoFieldTexts* pRow = GetRow(nRow))
            aRows.push_back(*pRow);
    return aRows;
}

long CLogbookViewCore::HandleRequest(qint64 nWord, CViewRequest& request)
{
    const int nCode = CViewRequest::CodeOf(nWord);
    const int nNumber = CViewRequest::NumberOf(nWord);
    // The import writer knows SQLite under the kind it shares with MySQL/MariaDB.
    const int nImportKind = m_nDatabaseType == 4 ? 3 : m_nDatabaseType;
    switch (nCode) {
    case 0:
        // Close the child window of that id (the view's window keeps the list).
        if (m_fnCloseChildWindow)
            m_fnCloseChildWindow(nNumber);
        return 0;
    case 1:
    case 5:
        return 0;
    case 2:
    case 13:
        return OnInterchangeRequest(nCode, request.strPath);
    case 3:
        return OnInterchangeRequest(3, request.strPath, request.nKey, request.nRow);
    case 4:
        if (m_fnSearchRequest)
            m_fnSearchRequest(request.strPath);
        return 0;
    case 6: {
        QStringList astrNames, astrValues;
        CQSOInterchange().ReadRequest(request.strPath, astrNames, astrValues);
        if (astrValues.size() < 3) {
            const QString strError = QStringLiteral("Spot request with %1 values refused").arg(astrValues.size());
            Log(0, QStringLiteral("Request"), strError);
            if (m_fnReportError)
                m_fnReportError(strError);
            return 0;
        }
        if (m_fnSendSpot)
            m_fnSendSpot(astrValues.at(0), astrValues.at(1), astrValues.at(2));
        return 0;
    }
    case 7:
    case 8:
        request.nValue = m_fnRadioFrequency ? m_fnRadioFrequency(nCode == 8) : 0;
        return 0;
    case 9:
        request.strText = m_fnRadioMode ? m_fnRadioMode().left(255) : QString();
        return 0;
    case 10: {
        // The first listed row of the key is opened; a key not listed does nothing.
        const int nRow = FindRowByKey(request.nKey);
        if (nRow >= 0 && m_fnOpenRecord)
            m_fnOpenRecord(nRow);
        return 0;
    }
    case 11: {
        std::vector<int> anRows;
        EnsureAllKeys();
        for (size_t i = 0; i < m_aKeys.size(); ++i)
            if (std::find(request.anKeys.begin(), request.anKeys.end(), static_cast<uint32_t>(m_aKeys[i])) !=
                request.anKeys.end())
                anRows.push_back(static_cast<int>(i));
        SetSelectedRows(std::move(anRows));
        OnDeleteSelected();
        return 0;
    }
    case 12: {
        // The end time of the listed QSOs of the keys: now, read once per row.
        EnsureAllKeys();
        const std::vector<int32_t> aKeys = m_aKeys;
        for (size_t i = 0; i < aKeys.size(); ++i) {
            if (std::find(request.anKeys.begin(), request.anKeys.end(), static_cast<uint32_t>(aKeys[i])) ==
                request.anKeys.end())
                continue;
            const QString strNow = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
            QString strError;
            UpdateRecordByKey(aKeys[i], static_cast<int>(i), {QStringLiteral("TIME_OFF")}, {strNow}, strError);
        }
        return 0;
    }
    case 14:
        request.aRows = CopyRows(m_anSelectedRows);
        return 0;
    case 15:
        // A row outside the list hands out nothing.
        request.aRows = CopyRows({nNumber});
        return 0;
    case 16: {
        std::vector<int> anRows(static_cast<size_t>(GetRowCount()));
        for (size_t i = 0; i < anRows.size(); ++i)
            anRows[i] = static_cast<int>(i);
        request.aRows = CopyRows(anRows);
        return 0;
    }
    case 17: {
        // The listed rows whose call equals the text exactly, in list order.
        request.aRows.clear();
        std::vector<int> anRows;
        for (int nRow = 0; nRow < GetRowCount(); ++nRow) {
            const QsoFieldTexts* pRow = GetRow(nRow);
            if (pRow && pRow->size() > static_cast<size_t>(QsoCol::CALL) &&
                ResolveSpecialText((*pRow)[QsoCol::CALL]) == request.strCallsign)
                anRows.push_back(nRow);
        }
        request.aRows = CopyRows(anRows);
        return 0;
    }
    case 18:
        if (m_fnRetitleCustomColumns)
            m_fnRetitleCustomColumns();
        return 0;
    case 19: {
        if (!QFileInfo(request.strPath).isFile()) {
            Log(0, QStringLiteral("Import"), QStringLiteral("File %1 not found").arg(request.strPath));
            return 0;
        }
        if (request.strPath.endsWith(QLatin1String(".adx"), Qt::CaseInsensitive)) {
            ImportADXFile(request.strPath, m_strConnect, nImportKind,
                          [](int nLevel, const QString& strCategory, const QString& strText) {
                              Log(nLevel >= 6 ? 0 : 1, strCategory, strText);
                          });
        } else {
            CADIFImport import(m_strConnect, nImportKind);
            import.SetFilePath(request.strPath);
            import.RunImport(true);
        }
        ++m_nChanges;
        Reload(false);
        return 0;
    }
    case 20:
        Reload(true);
        return 0;
    default:
        Log(0, QStringLiteral("Request"), QStringLiteral("Unknown request code %1 ignored").arg(nCode));
        return 0;
    }
}

bool CLogbookViewCore::DeleteRowByKey(int nKey, QString& strError)
{
    const QString strSql = DeleteStatement(m_nDatabaseType, nKey);
    Log(0, QStringLiteral("Delete"), QStringLiteral("Primary key> %1, SQL> %2").arg(nKey).arg(strSql));
    try {
        m_database.ExecuteSQL(strSql);
        return true;
    } catch (const CDBException& e) {
        strError = e.GetMessageOneLine();
        return false;
    }
}

void CLogbookViewCore::OnDeleteSelected()
{
    const int nCount = static_cast<int>(m_anSelectedRows.size());
    if (m_fnConfirmDelete && !m_fnConfirmDelete(nCount))
        return;
    DeleteSelectedRecords();
}

void CLogbookViewCore::DeleteSelectedRecords()
{
    if (m_bAnalysisActive)
        return;
    const LogbookUploadSettings upload = m_fnUploadSettings ? m_fnUploadSettings() : LogbookUploadSettings();
    const int nItems = GetRowCount();
    const std::vector<int> anSelected = m_anSelectedRows;
    size_t nNext = 0;
    for (int nRow = 0; nRow < nItems; ++nRow) {
        if (nRow % 10 == 0 && m_fnProgress)
            m_fnProgress(nRow, nItems);
        if (nNext >= anSelected.size() || anSelected[nNext] != nRow)
            continue;
        ++nNext;
        const QsoFieldTexts* pRow = GetRow(nRow);
        if (!pRow)
            continue;
        const QsoFieldTexts row = *pRow;
        QString strError;
        if (!DeleteRowByKey(RowKey(row), strError)) {
            Log(0, QStringLiteral("Delete"), QStringLiteral("Error %1").arg(strError));
            continue;
        }
        ++m_nChanges;
        if (upload.bZLVLogUpload)
            QueueOnlineLogDelete(row);
    }
    CheckAutoBackup();
    m_anSelectedRows.clear();
    Reload(false);
    if (m_fnLogChanged)
        m_fnLogChanged(false);
}

void CLogbookViewCore::OnDeleteAll()
{
    if (m_fnConfirmDeleteAll && !m_fnConfirmDeleteAll())
        return;
    const QString strCategory = QStringLiteral("Delete All");
    const QString strSql = QStringLiteral("DROP TABLE %1").arg(kTableName);
    Log(0, strCategory, strSql);
    try {
        m_database.ExecuteSQL(strSql);
        Log(0, strCategory, QStringLiteral("OK"));
    } catch (const CDBException& e) {
        Log(0, strCategory, QStringLiteral("Execute SQL Error"));
        Log(0, strCategory, QStringLiteral("SQL .....: %1").arg(strSql));
        if (!e.GetMessageOneLine().isEmpty())
            Log(0, strCategory, QStringLiteral("Error ...: %1").arg(e.GetMessageOneLine()));
    }
    try {
        m_database.Close();
    } catch (const CDBException&) {
    }
    ++m_nChanges;
    CheckAutoBackup();
    // Opening again makes the empty table.
    QString strError;
    const QString strName = m_strName;
    const QString strConnect = m_strConnect;
    if (!OpenConnectString(strName, strConnect, strError))
        Log(0, strCategory, strError);
    m_anSelectedRows.clear();
    Reload(false);
    if (m_fnLogChanged)
        m_fnLogChanged(false);
}

QString CLogbookViewCore::CopySelectedRows()
{
    if (m_anSelectedRows.empty())
        return {};
    const std::vector<QsoFieldTexts> aRows = CopyRows(m_anSelectedRows);
    const std::vector<unsigned> anAll(aRows.size(), 1u);  // a selection flag per row
    CADXExport writer(aRows, anAll, 1);
    writer.WriteFile(false);
    return writer.GetWrittenCount() > 0 ? writer.GetOutput() : QString();
}

int CLogbookViewCore::PasteRows(const QString& strAdx)
{
    CADXReader reader;
    reader.SetText(strAdx);
    reader.Parse();
    if (reader.GetCount() == 0) {
        Log(0, QStringLiteral("Paste"), QStringLiteral("The pasted text holds no QSO"));
        return 0;
    }
    int nNextKey = GetMaxPrimaryKey() + 1;
    int nAdded = 0;
    for (int k = 0; k < reader.GetCount(); ++k) {
        QStringList astrNames, astrValues;
        const QStringList& astrRecordNames = reader.GetNames(k);
        const QStringList& astrRecordValues = reader.GetValues(k);
        for (qsizetype i = 0; i < astrRecordNames.size(); ++i) {
            QString strName = astrRecordNames.at(i);
            if (!strName.startsWith(QLatin1String("COL_")))
                strName.prepend(QStringLiteral("COL_"));
            QString strUnknown;
            if (strName == QLatin1String("COL_PRIMARY_KEY") || !CheckFieldNames({strName}, strUnknown))
                continue;
            astrNames << strName;
            astrValues << astrRecordValues.value(i);
        }
        astrNames << QStringLiteral("COL_PRIMARY_KEY");
        astrValues << QString::number(nNextKey++);
        QString strError;
        nAdded += AddRecord(astrNames, astrValues, strError);
    }
    return nAdded;
}

void CLogbookViewCore::BuildOnlineLogDeletePayload(const QsoFieldTexts& row, QStringList& astrNames,
                                                   QStringList& astrValues)
{
    astrNames.clear();
    astrValues.clear();
    for (int i = 0; i < kQsoColumnCount && static_cast<size_t>(i) < row.size(); ++i) {
        QString strValue;
        if (CLogbookRecordDefns::IsColumnDateType(i)) {
            const size_t nShadow = static_cast<size_t>(i + kQsoColumnCount);
            strValue = nShadow < row.size() && row[nShadow].HasText() ? row[nShadow].m_strText : QString();
        } else if (!row[static_cast<size_t>(i)].IsMarker()) {
            strValue = ResolveSpecialText(row[static_cast<size_t>(i)]);
            if (i == QsoCol::FREQ || i == QsoCol::FREQ_RX)
                strValue.remove(QLatin1Char('.'));
        }
        astrNames << CLogbookRecordDefns::GetAdifFieldName(i);
        if (i == kTimeOn) {
            // "%Y-%m-%d-%H%M%S": the time alone, then the date as eight digits.
            astrValues << strValue.mid(11, 6);
            astrNames << QStringLiteral("QSO_DATE");
            astrValues << strValue.left(10).remove(QLatin1Char('-'));
        } else {
            astrValues << strValue;
        }
    }
}

void CLogbookViewCore::QueueOnlineLogDelete(const QsoFieldTexts& row)
{
    if (!m_pInternetWorker)
        return;
    QStringList astrNames, astrValues;
    BuildOnlineLogDeletePayload(row, astrNames, astrValues);
    QString strText;
    CQSOInterchange().WriteFieldsText(astrNames, astrValues, strText);
    m_pInternetWorker->QueueWebLogDelete(nullptr, strText);
}

void CLogbookViewCore::QueueUploads(const QStringList& astrNames, const QStringList& astrValues)
{
    const LogbookUploadSettings upload = m_fnUploadSettings ? m_fnUploadSettings() : LogbookUploadSettings();
    if (!upload.AnyOn() || !m_pInternetWorker)
        return;
    QString strText;
    CQSOInterchange().WriteFieldsText(astrNames, astrValues, strText);
    if (upload.bEQSLUploadAlways)
        m_pInternetWorker->QueueEQSLUpload(nullptr, strText);
    if (upload.bZLVLogUpload)
        m_pInternetWorker->QueueWebLogNewEntry(nullptr, strText);
    if (upload.bUDPForwardEnable)
        m_pInternetWorker->QueueQSOForward(nullptr, strText);
    if (upload.bQRZUploadAlways)
        m_pInternetWorker->QueueQRZUpload(nullptr, strText);
    if (upload.bClubLogUploadAlways)
        m_pInternetWorker->QueueClubLogUpload(nullptr, strText);
}

bool CLogbookViewCore::GetRecordCount(const QString& strMode, int& nCount)
{
    try {
        COdbcStatement statement(m_database);
        QString strSql = QStringLiteral("SELECT COUNT(COL_PRIMARY_KEY) FROM %1").arg(kTableName);
        std::vector<CFieldValue> aParams;
        if (!strMode.isEmpty()) {
            strSql += QStringLiteral(" WHERE (COL_MODE = ?)");
            aParams.push_back(CFieldValue::FromText(strMode));
        }
        statement.Prepare(strSql);
        statement.BindParameters(aParams);
        statement.Execute();
        if (!statement.Fetch())
            return false;
        nCount = static_cast<int>(statement.GetValue(1, FieldKind::Int, 0).m_nValue);
        return true;
    } catch (const CDBException& e) {
        Log(0, QStringLiteral("RecordCount"), QStringLiteral("Error: Getting record count -"));
        Log(0, QStringLiteral("RecordCount"), QStringLiteral("Error: %1").arg(e.GetMessageOneLine()));
        return false;
    }
}

std::vector<QsoFieldTexts> CLogbookViewCore::FilterRows(const QString& strValue, const QString& strColumn, bool bExact)
{
    QString strName = strColumn.trimmed().toUpper();
    if (!strName.startsWith(QLatin1String("COL_")))
        strName.prepend(QStringLiteral("COL_"));
    int nColumn = -1;
    for (const QsoColumnDefinition& row : g_aQsoColumns)
        if (QString::fromUtf16(row.name) == strName)
            nColumn = row.id;
    std::vector<QsoFieldTexts> aRows;
    if (nColumn < 0)
        return aRows;
    for (int nRow = 0; nRow < GetRowCount(); ++nRow) {
        const QsoFieldTexts* pRow = GetRow(nRow);
        if (!pRow || static_cast<size_t>(nColumn) >= pRow->size())
            continue;
        const QString strText = ResolveSpecialText((*pRow)[static_cast<size_t>(nColumn)]);
        const bool bMatch = strText == strValue ||
                            (!bExact && (strValue.startsWith(strText) ||
                                         strText.compare(strValue, Qt::CaseInsensitive) == 0));
        if (bMatch)
            aRows.push_back(*pRow);
    }
    return aRows;
}

void CLogbookViewCore::OnMode(const QString& strRadioMode)
{
    if (strRadioMode != m_strRadioMode) {
        m_strRadioMode = strRadioMode;
        m_strLogbookMode = CLogbookRecordDefns::LogModeFromRadioMode(strRadioMode);
    }
    if (m_fnRelayMode)
        m_fnRelayMode(false, m_strLogbookMode);
}

void CLogbookViewCore::OnSubMode(const QString& strRadioSubMode)
{
    if (strRadioSubMode != m_strRadioSubMode) {
        m_strRadioSubMode = strRadioSubMode;
        m_strLogbookSubMode = CLogbookRecordDefns::LogModeFromRadioMode(strRadioSubMode);
    }
    if (m_fnRelayMode)
        m_fnRelayMode(true, m_strLogbookSubMode);
}
