#include "logbook/views/LogbookViewCore.h"

#include "logbook/db/DBException.h"
#include "logbook/db/DSNSupport.h"
#include "logbook/db/LogbookQSORecordset.h"
#include "logbook/db/LogbookRecordDefns.h"
#include "logbook/db/LogbookServices.h"
#include "logbook/db/OdbcStatement.h"
#include "logbook/db/QsoColumns.h"
#include "logbook/db/SchemaMigration.h"
#include "logbook/db/SqlText.h"
#include "logbook/views/ContactListener.h"
#include "logbook/views/LogbookBackup.h"
#include "logbook/views/QSOInterchange.h"
#include "logbook/views/ViewThreadGate.h"
#include "station/core/AppServices.h"
#include "station/core/XMLMgr.h"
#include "station/country/CountryLookup.h"
#include "station/profile/StateTable.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLocale>
#include <QSet>
#include <QThread>
#include <algorithm>
#include <cmath>

namespace {

const QString kTableName = QString::fromUtf16(CLogbookViewCore::kTable);

void Log(int nLevel, const QString& strCategory, const QString& strText)
{
    AppServices::Log(nLevel, strCategory, strText);
}

QString ColumnName(int nId)
{
    if (nId < 0 || nId >= kQsoColumnCount)
        return {};
    return QString::fromUtf16(g_aQsoColumns[static_cast<size_t>(nId)].name);
}

int KindOfEngine(DatabaseEngine eEngine)
{
    switch (eEngine) {
    case Access: return 1;
    case SQLServer: return 2;
    case MySQL: return 3;
    case SQLite: return 4;
    default: return 0;
    }
}

// The band order of the list's sort: 1 to 30, 0 for a text that is no band.
int BandNumber(const QString& strBand)
{
    static const char* const kBands[] = {"2190m", "630m", "560m", "160m", "80m", "60m",   "40m",   "30m",
                                         "20m",   "17m",  "15m",  "12m",  "10m", "6m",    "4m",    "2m",
                                         "1.25m", "70cm", "33cm", "23cm", "13cm", "9cm",  "6cm",   "3cm",
                                         "1.25cm", "6mm", "4mm",  "2.5mm", "2mm", "1mm"};
    for (int i = 0; i < 30; ++i)
        if (strBand.compare(QLatin1String(kBands[i]), Qt::CaseInsensitive) == 0)
            return i + 1;
    return 0;
}

struct SortValues {
    QString astr[3];
    bool abNull[3] = {true, true, true};
    QString strStatus;  // the status of a QSL date key
};

// A QSL date with its status: dated when the status exists, does not begin with "N" and
// the date is one (not the zero date). The date's day, or an invalid date.
bool QslDated(const SortValues& v)
{
    return !v.strStatus.isEmpty() && !v.strStatus.startsWith(QLatin1Char('N'), Qt::CaseInsensitive) &&
           !v.abNull[0] && !v.astr[0].startsWith(QLatin1String("1899-12-30"));
}

QDate QslDate(const QString& strText)
{
    return QDate::fromString(strText.left(10), QStringLiteral("yyyy-MM-dd"));
}

// The text a computed column shows for its source column's text.
QString ComputedText(int nColumnId, const QString& strSource, const std::function<QString(const QString&)>& fnIotaName)
{
    switch (nColumnId) {
    case CLogbookViewCore::kColStateFull: return StateNameFromAbbrev(strSource).left(255);
    case CLogbookViewCore::kColCountryPrefix: {
        // DXCC number -> country name -> that country's prefix.
        if (strSource.isEmpty())
            return {};
        char16_t aszName[256] = {};
        CountryNameFromDXCC(static_cast<unsigned>(strSource.toInt()), aszName, 256);
        char16_t aszPrefix[256] = {};
        CountryPrefixFromName(QString::fromUtf16(aszName), aszPrefix, 256);
        return QString::fromUtf16(aszPrefix);
    }
    case CLogbookViewCore::kColIotaName: return (fnIotaName ? fnIotaName(strSource) : strSource).left(255);
    case CLogbookViewCore::kColContName: return CLogbookRecordDefns::GetContinentName(strSource).left(255);
    default: return strSource;
    }
}

}  // namespace

CLogbookViewCore::CLogbookViewCore() : m_pViewThread(std::make_unique<CViewThreadGate>())
{
    m_timeLastBackup = QDateTime::currentDateTime();
}

CLogbookViewCore::~CLogbookViewCore()
{
    StopContactListener(5);
    StopContactListener(9);
    try {
        if (m_database.IsOpen())
            m_database.Close();
    } catch (const CDBException&) {
        // Nothing more to do on the way out.
    }
}

QString CLogbookViewCore::LoggableConnect(const QString& strConnect)
{
    // The characters "%", "&", "*" and "^" removed, then the password value masked.
    QString str = strConnect;
    for (const QChar ch : {QLatin1Char('%'), QLatin1Char('&'), QLatin1Char('*'), QLatin1Char('^')})
        str.remove(ch);
    return MaskConnectString(str);
}

bool CLogbookViewCore::CheckFieldNames(const QStringList& astrNames, QString& strUnknown)
{
    static const QSet<QString> kNames = [] {
        QSet<QString> set;
        for (const QsoColumnDefinition& row : g_aQsoColumns)
            set.insert(QString::fromUtf16(row.name));
        for (const char* psz : {"COL_QSO_DATE", "COL_MY_ANTENNAS", "COL_ISLAND"})
            set.insert(QString::fromLatin1(psz));
        return set;
    }();
    for (const QString& strName : astrNames) {
        QString strFull = strName.trimmed().toUpper();
        if (!strFull.startsWith(QLatin1String("COL_")))
            strFull.prepend(QStringLiteral("COL_"));
        if (!kNames.contains(strFull)) {
            strUnknown = strName;
            return false;
        }
    }
    return true;
}

namespace {

// The names and values of a record to add or update: each name a known QSO column, each
// with a value. Otherwise strError says what is wrong; an unknown name is also logged
// under strCategory as strLogFormat (%1: the error).
bool CheckRecordFields(const QStringList& astrNames, const QStringList& astrValues, const QString& strCategory,
                       const QString& strLogFormat, QString& strError)
{
    QString strUnknown;
    if (!CLogbookViewCore::CheckFieldNames(astrNames, strUnknown)) {
        strError = QStringLiteral("Unknown field \"%1\"").arg(strUnknown);
        Log(0, strCategory, strLogFormat.arg(strError));
        return false;
    }
    if (astrValues.size() < astrNames.size()) {
        strError = QStringLiteral("Missing value of field \"%1\"").arg(astrNames.at(astrValues.size()));
        return false;
    }
    return true;
}

}  // namespace

bool CLogbookViewCore::OpenConnection(COdbcDatabase& db, const QString& strCategory, QString& strError) const
{
    for (int nAttempt = 0; nAttempt < 2; ++nAttempt) {
        Log(0, strCategory, QStringLiteral("Opening database %1").arg(LoggableConnect(m_strConnect)));
        try {
            db.SetLoginTimeout(30);
            db.SetQueryTimeout(120);
            db.OpenEx(m_strConnect);
            Log(0, strCategory, QStringLiteral("Open status %1").arg(1));
            return true;
        } catch (const CDBException& e) {
            strError = e.GetMessageOneLine();
            Log(0, strCategory, QStringLiteral("Error: %1").arg(strError));
        }
    }
    return false;
}

bool CLogbookViewCore::EnsureContactsTable(const QString& strConnect, const QString& strName, int nEngine,
                                           QString& strError)
{
    CDSNSupport support(true);
    support.ReadTables(strConnect);
    if (!support.LastError.isEmpty()) {
        strError = QStringLiteral("The table %1 cannot be created\n%2").arg(kTableName, support.LastError);
        return false;
    }
    QString strDetail;
    if (support.HasTable(kTableName)) {
        if (!CLogbookRecordDefns::AddMissingColumns(strConnect, kTableName, nEngine, strDetail)) {
            strError = QStringLiteral("The table %1 cannot be created\n%2").arg(kTableName, strDetail);
            return false;
        }
        CSchemaMigration migration(strConnect, static_cast<DatabaseEngine>(nEngine), strName);
        if (!migration.Check(nullptr)) {
            strError = migration.GetLastError();
            return false;
        }
        return true;
    }
    if (!CLogbookRecordDefns::CreateTable(strConnect, kTableName, nEngine, strDetail)) {
        strError = QStringLiteral("The table %1 cannot be created\n%2").arg(kTableName, strDetail);
        return false;
    }
    if (!CLogbookRecordDefns::CreateIndexes(strConnect, kTableName, nEngine, strDetail)) {
        strError = QStringLiteral("The indices cannot be created on %1\n%2").arg(strName, strDetail);
        return false;
    }
    return true;
}

bool CLogbookViewCore::OpenDatabase(const CLogbookDatabase& database, QString& strError)
{
    CLogbookDatabase copy;
    copy.CopyFrom(database);
    return OpenConnectString(copy.Title, copy.GetConnectString(), strError);
}

bool CLogbookViewCore::OpenConnectString(const QString& strName, const QString& strConnect, QString& strError)
{
    const QString strCategory = QStringLiteral("Database");
    strError.clear();
    Log(0, strCategory, QStringLiteral("Opening '%1'").arg(LoggableConnect(strConnect)));
    DatabaseEngine eEngine = Unrecognised;
    QString strDBMS;
    try {
        COdbcDatabase test;
        test.SetLoginTimeout(30);
        test.SetQueryTimeout(120);
        test.OpenEx(strConnect);
        eEngine = test.GetEngine();
        strDBMS = test.GetDBMSName();
        test.Close();
    } catch (const CDBException& e) {
        Log(0, strCategory, QStringLiteral("Error %1").arg(e.GetMessageOneLine()));
        strError = QStringLiteral("Error opening data source \"%1\":\n%2")
                       .arg(LoggableConnect(strConnect), e.GetMessageOneLine());
        return false;
    }
    const int nKind = KindOfEngine(eEngine);
    if (!EnsureContactsTable(strConnect, strName, eEngine, strError)) {
        Log(0, strCategory,
            QStringLiteral("failed to open '%1', migration returned failure").arg(LoggableConnect(strConnect)));
        return false;
    }
    try {
        if (m_database.IsOpen())
            m_database.Close();
    } catch (const CDBException& e) {
        Log(0, strCategory, QStringLiteral("Error %1").arg(e.GetMessageOneLine()));
    }
    m_strName = strName;
    m_strConnect = strConnect;
    m_strDBMSName = strDBMS;
    m_nDatabaseType = nKind;
    m_aKeys.clear();
    m_abBlockLoaded.clear();
    m_bAllKeys = true;
    m_cache.clear();
    try {
        m_database.SetLoginTimeout(30);
        m_database.SetQueryTimeout(120);
        Log(0, strCategory, QStringLiteral("Timeout ..: %1 seconds").arg(120));
        m_database.OpenEx(m_strConnect);
        Log(0, strCategory, QStringLiteral("Open status %1").arg(1));
    } catch (const CDBException& e) {
        Log(0, strCategory, QStringLiteral("Error %1").arg(e.GetMessageOneLine()));
        strError = QStringLiteral("Error opening data source '%1'\n%2")
                       .arg(LoggableConnect(strConnect), e.GetMessageOneLine());
        return false;
    }
    // A SQLite logbook made before the index of the sort on the call gets it now. Without
    // it the sort still works, only slower; a failure is logged.
    if (const QString strIndex = CLogbookRecordDefns::BuildCallSortIndexStatement(kTableName, eEngine);
        !strIndex.isEmpty()) {
        try {
            m_database.ExecuteSQL(strIndex);
        } catch (const CDBException& e) {
            Log(0, strCategory, QStringLiteral("Error %1").arg(e.GetMessageOneLine()));
        }
    }
    if (m_fnBackupSettings && m_fnBackupSettings().nDoOpen)
        Backup(false, false);
    UpdateContactListener(5);
    UpdateContactListener(9);
    return true;
}

void CLogbookViewCore::RunOnViewThread(const std::function<void()>& fn)
{
    m_pViewThread->Run(fn);
}

CUDPListenerBase* CLogbookViewCore::GetContactListener(int nListener)
{
    std::unique_ptr<CUDPListenerBase>& pListener = nListener == 5 ? m_pUdpListener5 : m_pUdpListener9;
    if (!pListener) {
        if (nListener == 5)
            pListener = std::make_unique<CUDPN1MM5Listener>();
        else
            pListener = std::make_unique<CUDPN1MM9Listener>();
        pListener->m_fnSettings = [this, nListener] {
            return m_fnListenerSettings ? m_fnListenerSettings(nListener) : ContactListenerSettings();
        };
        pListener->m_fnRunOnOwner = [this](const std::function<void()>& fn) { RunOnViewThread(fn); };
    }
    return pListener.get();
}

bool CLogbookViewCore::IsContactListenerRunning(int nListener)
{
    const std::unique_ptr<CUDPListenerBase>& pListener = nListener == 5 ? m_pUdpListener5 : m_pUdpListener9;
    return pListener && pListener->IsRunning();
}

void CLogbookViewCore::UpdateContactListener(int nListener)
{
    const ContactListenerConfig config = m_fnListenerConfig ? m_fnListenerConfig(nListener) : ContactListenerConfig();
    const bool bMatch = config.bEnable && config.strTargetDB.compare(m_strName, Qt::CaseInsensitive) == 0;
    if (!bMatch) {
        StopContactListener(nListener);
        return;
    }
    CUDPListenerBase* pListener = GetContactListener(nListener);
    if (pListener->IsRunning())
        return;
    pListener->Start(
        [this](qint64 nWord, const QString& strPath) {
            long nResult = 0;
            RunOnViewThread([&] {
                CViewRequest request;
                request.strPath = strPath;
                nResult = HandleRequest(nWord, request);
            });
            return nResult;
        },
        static_cast<uint16_t>(config.nPort & 0xFFFF));
}

void CLogbookViewCore::StopContactListener(int nListener)
{
    std::unique_ptr<CUDPListenerBase>& pListener = nListener == 5 ? m_pUdpListener5 : m_pUdpListener9;
    if (pListener && pListener->IsRunning())
        pListener->StopSendThread();
}

void CLogbookViewCore::CloseDatabase()
{
    if (m_database.IsOpen() && m_fnBackupSettings && m_fnBackupSettings().nDoClose && m_nChanges > 0)
        Backup(false, false);
    try {
        if (m_database.IsOpen())
            m_database.Close();
    } catch (const CDBException&) {
    }
    m_aKeys.clear();
    m_abBlockLoaded.clear();
    m_bAllKeys = true;
    m_cache.clear();
    Notify(m_fnRowsReset);
}

void CLogbookViewCore::ApplyFilterQuery(const CLogbookQuery& query)
{
    m_filterQuery.Copy(query);
    Reload(false);
}

QString CLogbookViewCore::BuildSelectStatement(int nKind, const QString& strColumns, const QString& strWhere,
                                               const QString& strTop)
{
    const QString strWhereWord = strWhere.isEmpty() ? QString() : QStringLiteral(" WHERE ");
    if (nKind == 1 || nKind == 2)
        return QStringLiteral("SELECT %1 %2 FROM %3 %4%5 ORDER BY %6 DESC, %7 DESC")
            .arg(strTop, strColumns, QStringLiteral("[%1]").arg(kTableName), strWhereWord, strWhere,
                 QStringLiteral("COL_TIME_ON"), QStringLiteral("COL_CALL"));
    if (nKind == 3 || nKind == 4) {
        QString strLimit = strTop;
        strLimit.replace(QStringLiteral("TOP"), QStringLiteral("LIMIT"));
        return QStringLiteral("SELECT %1 FROM %2 %3%4 ORDER BY %5 DESC, %6 DESC %7")
            .arg(strColumns, kTableName, strWhereWord, strWhere, QStringLiteral("COL_TIME_ON"),
                 QStringLiteral("COL_CALL"), strLimit);
    }
    return {};
}

QString CLogbookViewCore::QslStatusCondition(const CLogbookQuery& query, int nKind)
{
    // Texts compared with case: MariaDB's columns compare without it unless BINARY.
    const QString strBinary = nKind == 3 ? QStringLiteral("BINARY ") : QString();
    const QString strSubstr = nKind == 1 ? QStringLiteral("MID") : nKind == 2 ? QStringLiteral("SUBSTRING")
                                                                               : QStringLiteral("SUBSTR");
    auto firstIsV = [&](const char* pszColumn) {
        return QStringLiteral("%1%2(LTRIM(COALESCE(%3, '')), 1, 1) = 'V'")
            .arg(strBinary, strSubstr, QLatin1String(pszColumn));
    };
    // The character at the award index of the combined credit text: the credit column
    // (63 characters), then its overflow in COL_USER_DEFINED_6 (submitted from its first
    // character, granted from its 33rd).
    auto creditIsOne = [&](bool bGranted) {
        const int nIndex = query.QslAwardIndex;
        if (nIndex < 0 || nIndex >= 63 + 31)
            return QStringLiteral("(1 = 0)");
        if (nIndex < 63)
            return QStringLiteral("(%1(COALESCE(%2, ''), %3, 1) = '1')")
                .arg(strSubstr, bGranted ? QStringLiteral("COL_CREDIT_GRANTED") : QStringLiteral("COL_CREDIT_SUBMITTED"))
                .arg(nIndex + 1);
        return QStringLiteral("(%1(COALESCE(COL_USER_DEFINED_6, ''), %2, 1) = '1')")
            .arg(strSubstr)
            .arg((bGranted ? 33 : 1) + nIndex - 63);
    };
    QStringList astrTerms;
    if (query.QslVerifiedOnly)
        astrTerms << QStringLiteral("(%1 OR %2)").arg(firstIsV("COL_QSL_RCVD"), firstIsV("COL_LOTW_QSL_RCVD"));
    switch (query.QslCreditKind) {
    case 1: astrTerms << QStringLiteral("(%1 AND NOT %2)").arg(creditIsOne(false), creditIsOne(true)); break;
    case 2: astrTerms << QStringLiteral("(NOT %1)").arg(creditIsOne(false)); break;
    case 3: astrTerms << creditIsOne(true); break;
    case 4: astrTerms << QStringLiteral("(NOT %1)").arg(creditIsOne(true)); break;
    default: break;
    }
    return astrTerms.isEmpty() ? QString() : QStringLiteral("(%1)").arg(astrTerms.join(QStringLiteral(" AND ")));
}

bool CLogbookViewCore::Reload(bool bReopen)
{
    const QString strCategory = QStringLiteral("Reload");
    QElapsedTimer timer;
    timer.start();
    m_nReloadErrors = 0;
    m_strLastError.clear();

    const CQueryCondition filter = m_filterQuery.BuildCondition(m_nDatabaseType);
    const bool bFilter = !filter.strSql.isEmpty() || !filter.bValid;
    const CLogbookQuery& source = bFilter ? m_filterQuery : m_query;
    CQueryCondition condition = bFilter ? filter : m_query.BuildCondition(m_nDatabaseType);
    m_bFilterActive = bFilter;
    m_strQueryTitle = bFilter ? QStringLiteral("Filter")
                              : (m_query.Title.isEmpty() ? QStringLiteral("All") : m_query.Title);
    if (!condition.bValid) {
        m_strLastError = condition.strError;
        ++m_nReloadErrors;
        Log(0, strCategory, QStringLiteral("Error: %1").arg(condition.strError));
        return false;
    }
    Log(1, QStringLiteral("Query"), condition.strText);

    int nDistinct = -1;
    if (source.DistinctEnable) {
        CLogbookRecordDefns defns;
        defns.Initialise();
        nDistinct = defns.FindColumn(source.Distinct);
    }
    // The QSL-status choices of the filter query keep only the rows they ask for (not
    // with a distinct column, whose rows are the first of each value).
    if (m_filterQuery.QslFilterOn && nDistinct < 0) {
        const QString strQsl = QslStatusCondition(m_filterQuery, m_nDatabaseType);
        if (!strQsl.isEmpty())
            condition.strSql = condition.strSql.isEmpty() ? strQsl
                                                          : QStringLiteral("(%1) AND %2").arg(condition.strSql, strQsl);
    }
    QString strColumns = QStringLiteral("COL_PRIMARY_KEY");
    if (nDistinct >= 0)
        strColumns += QStringLiteral(", ") + ColumnName(nDistinct);
    const QString strSql = BuildSelectStatement(m_nDatabaseType, strColumns, condition.strSql, source.GetTopClause());
    Log(1, strCategory, QStringLiteral("SQL: %1").arg(strSql));
    Log(1, strCategory, QStringLiteral("WHERE: %1").arg(condition.strText));

    bool bRead = false;
    std::vector<int32_t> aKeys;
    int nTotal = 0;
    m_strOrderBy = QStringLiteral("COL_TIME_ON DESC, COL_CALL DESC");
    const bool bBlocks = nDistinct < 0 && (m_nDatabaseType == 3 || m_nDatabaseType == 4);
    for (int nAttempt = 0; nAttempt < 2 && !bRead; ++nAttempt) {
        if (bReopen || !m_database.IsOpen() || nAttempt > 0) {
            try {
                if (m_database.IsOpen())
                    m_database.Close();
                m_database.SetLoginTimeout(30);
                m_database.SetQueryTimeout(120);
                m_database.OpenEx(m_strConnect);
            } catch (const CDBException& e) {
                m_strLastError = e.GetMessageOneLine();
                ++m_nReloadErrors;
                Log(0, strCategory, QStringLiteral("Database %1 not open").arg(LoggableConnect(m_strConnect)));
                continue;
            }
            bReopen = false;
        }
        try {
            aKeys.clear();
            if (bBlocks) {
                // The count now, the keys block by block as the list reaches them.
                COdbcStatement count(m_database);
                QString strCount = QStringLiteral("SELECT COUNT(*) FROM %1").arg(kTableName);
                if (!condition.strSql.isEmpty())
                    strCount += QStringLiteral(" WHERE ") + condition.strSql;
                count.Prepare(strCount);
                count.BindParameters(condition.aParams);
                count.Execute();
                nTotal = count.Fetch() ? static_cast<int>(count.GetValue(1, FieldKind::Int, 0).m_nValue) : 0;
                if (source.Maximum && static_cast<uint32_t>(nTotal) > source.Maximum)
                    nTotal = static_cast<int>(source.Maximum);
                bRead = true;
                break;
            }
            QSet<QString> seen;
            COdbcStatement statement(m_database);
            statement.Prepare(strSql);
            statement.BindParameters(condition.aParams);
            statement.Execute();
            std::vector<COdbcStatement::ColumnKind> aKinds{{FieldKind::Int, 0}};
            if (nDistinct >= 0)
                aKinds.push_back({FieldKind::Text, 255});
            statement.BindColumns(aKinds);
            while (statement.Fetch()) {
                const auto nKey = static_cast<int32_t>(statement.GetValue(1, FieldKind::Int, 0).m_nValue);
                if (nDistinct >= 0) {
                    const CFieldValue value = statement.GetValue(2, FieldKind::Text, 255);
                    const QString strText = value.m_bNull ? QString() : value.m_strValue;
                    if ((source.DistinctIgnore && strText.isEmpty()) || seen.contains(strText))
                        continue;
                    seen.insert(strText);
                }
                aKeys.push_back(nKey);
            }
            nTotal = static_cast<int>(aKeys.size());
            bRead = true;
        } catch (const CDBException& e) {
            m_strLastError = e.GetMessageOneLine();
            ++m_nReloadErrors;
            Log(0, strCategory, QStringLiteral("Error: Getting records #%1 -").arg(aKeys.size()));
            Log(0, strCategory, QStringLiteral("Error: %1").arg(strSql));
            Log(0, strCategory, QStringLiteral("Error: %1").arg(condition.strText));
            Log(0, strCategory, QStringLiteral("Error: %1").arg(m_strLastError));
        }
    }
    if (!bRead)
        return false;
    m_condition = condition;
    m_nMaximum = source.Maximum;
    m_bDistinct = nDistinct >= 0;
    if (bBlocks) {
        m_aKeys.assign(static_cast<size_t>(nTotal), 0);
        m_abBlockLoaded.assign(static_cast<size_t>((nTotal + kKeyBlock - 1) / kKeyBlock), false);
        m_bAllKeys = nTotal == 0;
    } else {
        m_aKeys = std::move(aKeys);
        m_abBlockLoaded.assign(static_cast<size_t>((nTotal + kKeyBlock - 1) / kKeyBlock), true);
        m_bAllKeys = true;
    }
    m_cache.clear();
    Log(2, strCategory, QStringLiteral("Counted %1 records in %2 milliseconds").arg(nTotal).arg(timer.elapsed()));
    Notify(m_fnRowsReset);
    m_nLastMaxKey = GetMaxPrimaryKey();
    return true;
}

QString CLogbookViewCore::KeyStatement(int nOffset, int nCount) const
{
    QString strSql = QStringLiteral("SELECT COL_PRIMARY_KEY FROM %1").arg(kTableName);
    if (!m_condition.strSql.isEmpty())
        strSql += QStringLiteral(" WHERE ") + m_condition.strSql;
    strSql += QStringLiteral(" ORDER BY ") + m_strOrderBy;
    if (nCount >= 0)
        strSql += QStringLiteral(" LIMIT %1 OFFSET %2").arg(nCount).arg(nOffset);
    return strSql;
}

bool CLogbookViewCore::ReadKeys(int nOffset, int nCount, std::vector<int32_t>& aKeys)
{
    try {
        COdbcStatement statement(m_database);
        statement.Prepare(KeyStatement(nOffset, nCount));
        statement.BindParameters(m_condition.aParams);
        statement.Execute();
        statement.BindColumns({{FieldKind::Int, 0}});
        while (statement.Fetch())
            aKeys.push_back(static_cast<int32_t>(statement.GetValue(1, FieldKind::Int, 0).m_nValue));
        return true;
    } catch (const CDBException& e) {
        m_strLastError = e.GetMessageOneLine();
        Log(0, QStringLiteral("Reload"), QStringLiteral("Error: %1").arg(m_strLastError));
        return false;
    }
}

bool CLogbookViewCore::EnsureKeyBlock(int nBlock)
{
    if (m_bAllKeys || nBlock < 0 || static_cast<size_t>(nBlock) >= m_abBlockLoaded.size() ||
        m_abBlockLoaded[static_cast<size_t>(nBlock)])
        return true;
    const int nOffset = nBlock * kKeyBlock;
    const int nCount = std::min(kKeyBlock, GetRowCount() - nOffset);
    std::vector<int32_t> aKeys;
    if (!ReadKeys(nOffset, nCount, aKeys))
        return false;
    for (int i = 0; i < nCount; ++i)
        m_aKeys[static_cast<size_t>(nOffset + i)] = i < static_cast<int>(aKeys.size()) ? aKeys[static_cast<size_t>(i)] : 0;
    m_abBlockLoaded[static_cast<size_t>(nBlock)] = true;
    m_bAllKeys = std::all_of(m_abBlockLoaded.begin(), m_abBlockLoaded.end(), [](bool b) { return b; });
    return true;
}

bool CLogbookViewCore::EnsureAllKeys()
{
    if (m_bAllKeys)
        return true;
    std::vector<int32_t> aKeys;
    if (!ReadKeys(0, GetRowCount(), aKeys))
        return false;
    aKeys.resize(m_aKeys.size(), 0);
    m_aKeys = std::move(aKeys);
    std::fill(m_abBlockLoaded.begin(), m_abBlockLoaded.end(), true);
    m_bAllKeys = true;
    return true;
}

int CLogbookViewCore::GetRowKey(int nRow)
{
    if (nRow < 0 || nRow >= GetRowCount())
        return 0;
    EnsureKeyBlock(nRow / kKeyBlock);
    return m_aKeys[static_cast<size_t>(nRow)];
}

int CLogbookViewCore::FindLoadedRowByKey(int nKey) const
{
    if (nKey <= 0)
        return -1;
    const auto it = std::find(m_aKeys.begin(), m_aKeys.end(), nKey);
    return it == m_aKeys.end() ? -1 : static_cast<int>(it - m_aKeys.begin());
}

int CLogbookViewCore::FindRowByKey(int nKey)
{
    EnsureAllKeys();
    return FindLoadedRowByKey(nKey);
}

bool CLogbookViewCore::LoadPage(int nRow)
{
    const int nFirst = (nRow / kPageRows) * kPageRows;
    const int nEnd = std::min(nFirst + kPageRows, GetRowCount());
    EnsureKeyBlock(nFirst / kKeyBlock);
    EnsureKeyBlock((nEnd - 1) / kKeyBlock);
    if (m_cache.size() + kPageRows > kCacheRowLimit)
        m_cache.clear();
    QStringList astrKeys;
    for (int i = nFirst; i < nEnd; ++i) {
        const int32_t nKey = m_aKeys[static_cast<size_t>(i)];
        if (nKey > 0 && !m_cache.contains(nKey))
            astrKeys.append(QString::number(nKey));
    }
    if (astrKeys.isEmpty())
        return true;
    try {
        CLogbookQSORecordset rs(&m_database);
        rs.Open(CRecordset::forwardOnly,
                QStringLiteral("SELECT %1 FROM [%2] WHERE COL_PRIMARY_KEY IN (%3)")
                    .arg(CLogbookQSORecordset::GetSelectColumns(), kTableName, astrKeys.join(QLatin1Char(','))),
                CRecordset::readOnly | CRecordset::executeDirect);
        while (!rs.IsEOF()) {
            QsoFieldTexts texts;
            rs.ToRecordFields(texts);
            m_cache.insert(rs.m_COL_PRIMARY_KEY, std::move(texts));
            rs.MoveNext();
        }
        rs.Close();
    } catch (const CDBException& e) {
        m_strLastError = e.GetMessageOneLine();
        Log(0, QStringLiteral("Reload"), QStringLiteral("Error: %1").arg(m_strLastError));
        return false;
    }
    return true;
}

const QsoFieldTexts* CLogbookViewCore::GetRow(int nRow)
{
    if (nRow < 0 || nRow >= GetRowCount())
        return nullptr;
    const int32_t nKey = GetRowKey(nRow);
    auto it = m_cache.constFind(nKey);
    if (it == m_cache.constEnd()) {
        LoadPage(nRow);
        it = m_cache.constFind(nKey);
        if (it == m_cache.constEnd())
            return nullptr;
    }
    return &it.value();
}

QString CLogbookViewCore::GetCellText(int nRow, int nColumnId)
{
    const QsoFieldTexts* pRow = GetRow(nRow);
    if (!pRow || nColumnId < 0 || static_cast<size_t>(nColumnId) >= pRow->size())
        return {};
    const QString str = ResolveSpecialText((*pRow)[static_cast<size_t>(nColumnId)]);
    return str.isNull() ? QString() : str;
}

bool CLogbookViewCore::SortByColumn(int nColumnId, bool bAscending)
{
    if (nColumnId == QsoCol::USER_DEFINED_9)
        nColumnId = 103;  // COL_TIME_ON
    const bool bComputed = ComputedSource(nColumnId) >= 0;
    if (!bComputed && (nColumnId < 0 || nColumnId >= kQsoColumnCount))
        return false;
    // Computed columns and QSL dates (ordered with their status) sort the listed rows
    // here; the others as the ORDER BY of the key blocks where the database can.
    if (bComputed || QslStatusPartner(nColumnId) >= 0 || m_nMaximum != 0 || m_bDistinct ||
        (m_nDatabaseType != 3 && m_nDatabaseType != 4))
        return SortLoadedRows(nColumnId, bAscending);
    // The comparison of the list as an ORDER BY: key column, call, start time.
    const int anIds[3] = {nColumnId, QsoCol::CALL, 103};
    const QString strText = m_nDatabaseType == 4 ? QStringLiteral(" COLLATE NOCASE") : QString();
    QStringList astrTerms;
    for (int nId : anIds) {
        const QString strColumn = ColumnName(nId);
        const int nType = CLogbookRecordDefns::GetColumnType(nId);
        if (nId == 8 || nId == 9) {
            // Bands in band order: with the ascending flag texts that are no band first,
            // then the highest band.
            QString strCase = QStringLiteral("CASE LOWER(%1)").arg(strColumn);
            static const char* const kBands[] = {"2190m", "630m", "560m", "160m", "80m", "60m", "40m", "30m",
                                                 "20m", "17m", "15m", "12m", "10m", "6m", "4m", "2m",
                                                 "1.25m", "70cm", "33cm", "23cm", "13cm", "9cm", "6cm", "3cm",
                                                 "1.25cm", "6mm", "4mm", "2.5mm", "2mm", "1mm"};
            for (int i = 0; i < 30; ++i)
                strCase += QStringLiteral(" WHEN '%1' THEN %2").arg(QLatin1String(kBands[i])).arg(i + 1);
            strCase += QStringLiteral(" ELSE 0 END");
            const QString strDir = bAscending ? QStringLiteral("DESC") : QStringLiteral("ASC");
            astrTerms << QStringLiteral("(%1 = 0) %2").arg(strCase, strDir) << QStringLiteral("%1 %2").arg(strCase, strDir);
        } else if (nType == 0 || nType == 3 || nType == 9 || nType == 11 || nId == QsoCol::DXCC ||
                   nId == QsoCol::FREQ || nId == QsoCol::FREQ_RX) {
            // Numbers; empty values after the others with the ascending flag.
            const QString strDir = bAscending ? QStringLiteral("ASC") : QStringLiteral("DESC");
            astrTerms << QStringLiteral("(%1 IS NULL) %2").arg(strColumn, strDir)
                      << QStringLiteral("%1 %2").arg(strColumn, strDir);
        } else {
            // Texts without regard to case; an empty value is the empty text.
            astrTerms << QStringLiteral("COALESCE(%1, '')%2 %3")
                             .arg(strColumn, strText, bAscending ? QStringLiteral("ASC") : QStringLiteral("DESC"));
        }
    }
    // Sorting on the call names it once (the second key repeats the first), so that the
    // ORDER BY is the SQLite sort index's own.
    astrTerms.removeDuplicates();
    m_strOrderBy = astrTerms.join(QStringLiteral(", "));
    m_aKeys.assign(m_aKeys.size(), 0);
    std::fill(m_abBlockLoaded.begin(), m_abBlockLoaded.end(), false);
    m_bAllKeys = m_aKeys.empty();
    if (!EnsureKeyBlock(0))
        return false;
    Notify(m_fnRowsReset);
    return true;
}

int CLogbookViewCore::ComputedSource(int nColumnId)
{
    switch (nColumnId) {
    case kColStateFull: return 96;                 // COL_STATE
    case kColCountryPrefix: return QsoCol::DXCC;
    case kColIotaName: return 35;                  // COL_IOTA
    case kColContName: return 16;                  // COL_CONT
    default: return -1;
    }
}

int CLogbookViewCore::QslStatusPartner(int nColumnId)
{
    // (date, status): eQSL received and sent, LoTW received and sent, paper received and sent.
    static const std::pair<int, const char*> kPairs[] = {
        {25, "COL_EQSL_QSL_RCVD"}, {26, "COL_EQSL_QSL_SENT"}, {40, "COL_LOTW_QSL_RCVD"},
        {41, "COL_LOTW_QSL_SENT"}, {75, "COL_QSL_RCVD"},      {76, "COL_QSL_SENT"}};
    for (const auto& [nDate, pszStatus] : kPairs) {
        if (nDate != nColumnId)
            continue;
        for (const QsoColumnDefinition& row : g_aQsoColumns)
            if (QString::fromUtf16(row.name) == QLatin1String(pszStatus))
                return row.id;
    }
    return -1;
}

bool CLogbookViewCore::SortLoadedRows(int nColumnId, bool bAscending)
{
    if (!EnsureAllKeys())
        return false;
    const int anIds[3] = {nColumnId, QsoCol::CALL, 103};
    int anTypes[3];
    for (int k = 0; k < 3; ++k)
        anTypes[k] = CLogbookRecordDefns::GetColumnType(anIds[k]);
    const int nSource = ComputedSource(nColumnId);
    const int nStatus = QslStatusPartner(nColumnId);
    if (nSource >= 0)
        anTypes[0] = 7;  // computed columns compare as texts
    QHash<int32_t, SortValues> values;
    try {
        COdbcStatement statement(m_database);
        QString strSql = QStringLiteral("SELECT COL_PRIMARY_KEY, %1, COL_CALL, COL_TIME_ON, %2 FROM %3")
                             .arg(ColumnName(nSource >= 0 ? nSource : nColumnId),
                                  ColumnName(nStatus >= 0 ? nStatus : QsoCol::CALL), kTableName);
        if (!m_condition.strSql.isEmpty())
            strSql += QStringLiteral(" WHERE ") + m_condition.strSql;
        statement.Prepare(strSql);
        statement.BindParameters(m_condition.aParams);
        statement.Execute();
        statement.BindColumns({{FieldKind::Int, 0}, {FieldKind::Text, 255}, {FieldKind::Text, 255},
                               {FieldKind::Text, 255}, {FieldKind::Text, 255}});
        values.reserve(static_cast<qsizetype>(m_aKeys.size()));
        while (statement.Fetch()) {
            SortValues v;
            for (int k = 0; k < 3; ++k) {
                const CFieldValue value = statement.GetValue(k + 2, FieldKind::Text, 255);
                v.abNull[k] = value.m_bNull || value.m_strValue.isEmpty();
                v.astr[k] = value.m_strValue;
            }
            if (nStatus >= 0) {
                const CFieldValue status = statement.GetValue(5, FieldKind::Text, 255);
                v.strStatus = status.m_bNull ? QString() : status.m_strValue;
            }
            if (nSource >= 0) {
                v.astr[0] = ComputedText(nColumnId, v.abNull[0] ? QString() : v.astr[0], m_fnIotaName);
                v.abNull[0] = v.astr[0].isEmpty();
            }
            values.insert(static_cast<int32_t>(statement.GetValue(1, FieldKind::Int, 0).m_nValue), std::move(v));
        }
    } catch (const CDBException& e) {
        m_strLastError = e.GetMessageOneLine();
        Log(0, QStringLiteral("Sort"), QStringLiteral("Error: %1").arg(m_strLastError));
        return false;
    }
    const SortValues empty;
    auto compareKey = [&](int k, const SortValues& a, const SortValues& b) -> int {
        const int nId = anIds[k];
        const int nType = anTypes[k];
        if (k == 0 && nStatus >= 0) {
            // QSL dates: with the ascending flag dated rows first, the latest first.
            const bool bA = QslDated(a);
            const bool bB = QslDated(b);
            int f = 0;
            if (bA != bB) {
                f = bA ? 1 : -1;
            } else if (bA) {
                const QDate dA = QslDate(a.astr[0]);
                const QDate dB = QslDate(b.astr[0]);
                if (dA.isValid() && dB.isValid())
                    f = dA > dB ? 1 : dA < dB ? -1 : 0;
            }
            return bAscending ? -f : f;
        }
        if (nId == 8 || nId == 9) {  // bands, in band order
            const int na = a.abNull[k] ? 0 : BandNumber(a.astr[k]);
            const int nb = b.abNull[k] ? 0 : BandNumber(b.astr[k]);
            int t = na == 0 ? 1 : nb == 0 ? -1 : na - nb;
            if (na == 0 && nb == 0)
                t = 0;
            return bAscending ? -t : t;
        }
        if (a.abNull[k] && b.abNull[k])
            return 0;
        if (nType == 0 || nType == 3 || nType == 9 || nType == 11 || nId == QsoCol::DXCC || nId == QsoCol::FREQ ||
            nId == QsoCol::FREQ_RX) {
            int g = 0;
            if (a.abNull[k])
                g = 1;
            else if (b.abNull[k])
                g = -1;
            else {
                const double d = a.astr[k].toDouble() - b.astr[k].toDouble();
                g = d < 0 ? -1 : d > 0 ? 1 : 0;
            }
            return bAscending ? g : -g;
        }
        const int t = b.astr[k].compare(a.astr[k], Qt::CaseInsensitive);
        return bAscending ? -t : t;
    };
    std::sort(m_aKeys.begin(), m_aKeys.end(), [&](int32_t nA, int32_t nB) {
        const auto ia = values.constFind(nA);
        const auto ib = values.constFind(nB);
        const SortValues& a = ia == values.constEnd() ? empty : ia.value();
        const SortValues& b = ib == values.constEnd() ? empty : ib.value();
        for (int k = 0; k < 3; ++k) {
            const int t = compareKey(k, a, b);
            if (t != 0)
                return t < 0;
        }
        return false;
    });
    Notify(m_fnRowsReset);
    return true;
}

int CLogbookViewCore::AddRecord(const QStringList& astrNames, const QStringList& astrValues, QString& strError)
{
    const QString strCategory = QStringLiteral("Add");
    strError.clear();
    if (m_bAnalysisActive) {
        strError = QStringLiteral("Awards frame is visible, can't Add");
        return 0;
    }
    if (!CheckRecordFields(astrNames, astrValues, strCategory, QStringLiteral("Error: %1"), strError))
        return 0;
    // The listed keys are read before the new QSO is stored: read afterwards, they would
    // already hold it (and drop the last listed row to make room for it).
    EnsureAllKeys();
    COdbcDatabase db;
    if (!OpenConnection(db, strCategory, strError))
        return 0;
    const QString strColumns = CLogbookQSORecordset::GetSelectColumns();
    int32_t nKey = 0;
    {
        CLogbookQSORecordset rs(&db);
        try {
            rs.LoadColumnWidths();
            Log(0, strCategory, QStringLiteral("Opening table %1").arg(kTableName));
            bool bOpen = false;
            if (m_nDatabaseType == 1 || m_nDatabaseType == 2)
                bOpen = rs.Open(CRecordset::dynaset, rs.GetDefaultSQL());
            else if (m_nDatabaseType == 3 || m_nDatabaseType == 4)
                bOpen = rs.Open(CRecordset::snapshot,
                                QStringLiteral("SELECT %1 FROM %2 WHERE 1=0").arg(strColumns, kTableName));
            if (!bOpen)
                return 0;
        } catch (const CDBException& e) {
            strError = e.GetMessageOneLine();
            Log(0, strCategory, QStringLiteral("Error: %1").arg(strError));
            return 0;
        }
        const char* pszStep = "#1A";
        try {
            rs.AddNew();
            pszStep = "#1B";
            rs.SetFieldsFromLists(astrNames, astrValues, true, true, true);
            pszStep = "#1D";
            rs.Update();
            nKey = rs.m_COL_PRIMARY_KEY ? rs.m_COL_PRIMARY_KEY : static_cast<int32_t>(rs.GetLastInsertedKey());
        } catch (const CDBException& e) {
            strError = e.GetMessageOneLine();
            Log(0, strCategory, QStringLiteral("Error adding Rcd %1 -").arg(QLatin1String(pszStep)));
            Log(0, strCategory, strError);
            return 0;
        }
    }
    ++m_nChanges;
    CheckAutoBackup();
    // The QSO is stored: the application hears of it and the enabled upload jobs get it
    // as given, with its new key, whether or not it can be read back for the list.
    if (m_fnLogChanged)
        m_fnLogChanged(true);
    {
        QStringList astrUploadNames = astrNames;
        QStringList astrUploadValues = astrValues;
        astrUploadNames << QStringLiteral("PRIMARY_KEY");
        astrUploadValues << QString::number(nKey);
        QueueUploads(astrUploadNames, astrUploadValues);
    }

    // The QSO is stored from here on: the result is 1 whatever the reading back gives.
    QElapsedTimer timer;
    timer.start();
    try {
        CLogbookQSORecordset rs(&db);
        rs.Open(CRecordset::snapshot,
                QStringLiteral("SELECT %1 FROM %2 WHERE %3 = %4")
                    .arg(strColumns, kTableName, QStringLiteral("COL_PRIMARY_KEY"))
                    .arg(nKey),
                CRecordset::readOnly);
        if (rs.IsEOF()) {
            Log(0, strCategory, QStringLiteral("Failed to select newest record"));
            Reload(false);
            return 1;
        }
        QsoFieldTexts texts;
        rs.ToRecordFields(texts);
        rs.Close();
        EnsureAllKeys();
        m_aKeys.insert(m_aKeys.begin(), nKey);
        m_abBlockLoaded.assign(static_cast<size_t>((m_aKeys.size() + kKeyBlock - 1) / kKeyBlock), true);
        m_cache.insert(nKey, std::move(texts));
        Log(2, strCategory, QStringLiteral("Memory insert took %1 milliseconds").arg(timer.elapsed()));
    } catch (const CDBException& e) {
        Log(0, strCategory, QStringLiteral("Error adding Rcd #2 -"));
        Log(0, strCategory, e.GetMessageOneLine());
        Reload(false);
        return 1;
    }
    Notify(m_fnRowInsertedAtTop);
    return 1;
}

int CLogbookViewCore::UpdateRecordByKey(int nKey, int nRow, const QStringList& astrNames,
                                        const QStringList& astrValues, QString& strError)
{
    const QString strCategory = QStringLiteral("Update");
    Log(0, strCategory, QStringLiteral("Updating record %1").arg(nKey));
    if (!CheckRecordFields(astrNames, astrValues, strCategory, QStringLiteral("Error %1"), strError))
        return 0;
    COdbcDatabase db;
    if (!OpenConnection(db, strCategory, strError))
        return 0;
    const QString strSql = QStringLiteral("SELECT %1 FROM [%2] WHERE %3 = %4")
                               .arg(CLogbookQSORecordset::GetSelectColumns(), kTableName,
                                    QStringLiteral("COL_PRIMARY_KEY"))
                               .arg(nKey);
    QsoFieldTexts texts;
    try {
        CLogbookQSORecordset rs(&db);
        Log(0, strCategory, QStringLiteral("Opening table %1").arg(kTableName));
        if (m_nDatabaseType == 1 || m_nDatabaseType == 2)
            rs.Open(CRecordset::dynaset, strSql);
        else if (m_nDatabaseType == 3 || m_nDatabaseType == 4)
            rs.Open(CRecordset::snapshot, strSql);
        else
            return 0;
        if (rs.IsEOF()) {
            rs.Close();
            return 0;
        }
        rs.LoadColumnWidths();
        rs.Edit();
        rs.SetFieldsFromLists(astrNames, astrValues, false, false, false);
        rs.Update();
        rs.ToRecordFields(texts);
        rs.Close();
        Log(0, strCategory, QStringLiteral("OK"));
    } catch (const CDBException& e) {
        strError = e.GetMessageOneLine();
        Log(0, strCategory, QStringLiteral("Error updating record %1 -").arg(nKey));
        Log(0, strCategory, strSql);
        Log(0, strCategory, strError);
        return 0;
    }
    ++m_nChanges;
    CheckAutoBackup();
    const int nLoadedRow = FindLoadedRowByKey(nKey);
    if (m_cache.contains(nKey) || nLoadedRow >= 0) {
        m_cache.insert(nKey, std::move(texts));
        const int nListRow = nRow >= 0 && nRow < GetRowCount() && m_aKeys[static_cast<size_t>(nRow)] == nKey
                                 ? nRow
                                 : nLoadedRow;
        if (m_fnRowChanged && nListRow >= 0)
            m_fnRowChanged(nListRow);
    }
    return 1;
}

void CLogbookViewCore::DeleteByKeys(const std::vector<uint32_t>& anKeys)
{
    const QString strCategory = QStringLiteral("Delete");
    const LogbookUploadSettings upload = m_fnUploadSettings ? m_fnUploadSettings() : LogbookUploadSettings();
    for (uint32_t nKey : anKeys) {
        // The online log hears of the deletes of listed rows only.
        QsoFieldTexts row;
        if (upload.bZLVLogUpload) {
            const int nRow = FindRowByKey(static_cast<int>(nKey));
            if (const QsoFieldTexts* pRow = nRow >= 0 ? GetRow(nRow) : nullptr)
                row = *pRow;
        }
        const QString strKey = QString::number(nKey);
        const QString strSql =
            (m_nDatabaseType == 1 || m_nDatabaseType == 2)
                ? QStringLiteral("DELETE FROM [%1] WHERE ([%2] = %3)").arg(kTableName, QStringLiteral("COL_PRIMARY_KEY"), strKey)
                : QStringLiteral("DELETE FROM %1 WHERE (%2 = %3)").arg(kTableName, QStringLiteral("COL_PRIMARY_KEY"), strKey);
        Log(0, strCategory, QStringLiteral("Primary key> %1, SQL> %2").arg(strKey, strSql));
        try {
            m_database.ExecuteSQL(strSql);
            if (!row.empty())
                QueueOnlineLogDelete(row);
        } catch (const CDBException& e) {
            // The keys after a failing one are not deleted.
            Log(0, strCategory, QStringLiteral("Error %1").arg(e.GetMessageOneLine()));
            m_strLastError = e.GetMessageOneLine();
            break;
        }
    }
    Reload(true);
    if (m_fnLogChanged)
        m_fnLogChanged(false);
}

int CLogbookViewCore::GetMaxPrimaryKey()
{
    if (!m_database.IsOpen())
        return 0;
    try {
        COdbcStatement statement(m_database);
        statement.ExecDirect(QStringLiteral("SELECT MAX(COL_PRIMARY_KEY) FROM %1").arg(kTableName));
        if (!statement.Fetch())
            return 0;
        const CFieldValue value = statement.GetValue(1, FieldKind::Int, 0);
        return value.m_bNull ? 0 : static_cast<int>(value.m_nValue);
    } catch (const CDBException& e) {
        Log(0, QStringLiteral("RecordMax"), QStringLiteral("Error: Maximum Key -"));
        Log(0, QStringLiteral("RecordMax"), QStringLiteral("Error: %1").arg(e.GetMessageOneLine()));
        return 0;
    }
}

long CLogbookViewCore::OnInterchangeRequest(int nCode, const QString& strPath, int nKey, int nRow)
{
    CQSOInterchange interchange;
    if (nCode != 2 && nCode != 3 && nCode != 13)
        return 0;
    QStringList astrNames;
    QStringList astrValues;
    interchange.ReadRequest(strPath, astrNames, astrValues);
    if (nCode == 13) {
        const QString strCategory = QStringLiteral("ZLV_CMD_UPDATE_QSO");
        Log(0, strCategory, QStringLiteral("Fields %1").arg(astrNames.size()));
        for (qsizetype i = 0; i < astrNames.size(); ++i)
            Log(0, strCategory, QStringLiteral("%1 = %2").arg(astrNames.at(i), astrValues.value(i)));
        Log(0, strCategory, QString());
    }
    if (astrNames.isEmpty()) {
        // Unreadable, truncated or without fields: not performed and not answered, so
        // the sender finds no results.
        Log(0, QStringLiteral("Request"),
            QStringLiteral("Request file %1 holds no QSO fields; request %2 not performed").arg(strPath).arg(nCode));
        return 0;
    }
    if (interchange.HasResults(strPath))
        return 0;  // answered before: a request is performed once
    QString strError;
    switch (nCode) {
    case 2: {
        const int nResult = AddRecord(astrNames, astrValues, strError);
        interchange.WriteResults(strPath, nResult != 0, strError);
        return nResult;
    }
    case 3: {
        const int nResult = UpdateRecordByKey(nKey, nRow, astrNames, astrValues, strError);
        interchange.WriteResults(strPath, nResult != 0, strError);
        return 0;
    }
    case 13: {
        int nRequestKey = 0;
        const qsizetype nIndex = astrNames.indexOf(QStringLiteral("COL_PRIMARY_KEY"));
        if (nIndex >= 0) {
            nRequestKey = astrValues.value(nIndex).trimmed().toInt();
            astrNames.removeAt(nIndex);
            astrValues.removeAt(nIndex);
        }
        Log(0, QStringLiteral("ZLV_CMD_UPDATE_QSO"), QStringLiteral("Primary key %1").arg(nRequestKey));
        int nResult = 0;
        if (nRequestKey == 0)
            strError = QStringLiteral("Primary Key %1 not found").arg(QStringLiteral("COL_PRIMARY_KEY"));
        else
            nResult = UpdateRecordByKey(nRequestKey, FindLoadedRowByKey(nRequestKey), astrNames, astrValues, strError);
        interchange.WriteResults(strPath, nResult != 0, strError);
        return 0;
    }
    default:
        return 0;
    }
}

void CLogbookViewCore::Backup(bool bInteractive, bool bSecond)
{
    StartBackup(bInteractive, bSecond);
}

QString CLogbookViewCore::StartBackup(bool bInteractive, bool bSecond, const QDateTime& dtNow)
{
    Q_UNUSED(bSecond);
    m_nChanges = 0;
    m_timeLastBackup = dtNow;
    const LogbookBackupSettings settings = m_fnBackupSettings ? m_fnBackupSettings() : LogbookBackupSettings();
    const QString strJob = BuildBackupJob(settings, m_strName, m_strConnect, m_nDatabaseType, dtNow);
    if (m_fnRunBackup) {
        m_fnRunBackup(strJob, bInteractive);
    } else {
        QString strError;
        if (!RunBackupJob(strJob, strError))
            Log(0, QStringLiteral("Backup"), strError);
    }
    return strJob;
}

void CLogbookViewCore::CheckAutoBackup()
{
    if (!m_fnBackupSettings)
        return;
    const LogbookBackupSettings settings = m_fnBackupSettings();
    if (settings.nDoChanges && m_nChanges >= settings.nChanges) {
        Backup(false, false);
        return;
    }
    if (settings.nDoMinutes && m_nChanges > 0 &&
        m_timeLastBackup.secsTo(QDateTime::currentDateTime()) / 60 >= settings.nMinutes)
        Backup(false, false);
}

bool CLogbookViewCore::RunTableMaintenance(QString& strError)
{
    const QString strCategory = QStringLiteral("Tuning");
    if (m_nDatabaseType != 4)
        return CLogbookRecordDefns::CreateIndexes(m_strConnect, kTableName, m_nDatabaseType, strError);
    try {
        Log(0, strCategory, QStringLiteral("VACUUM"));
        m_database.ExecuteSQL(QStringLiteral("VACUUM"));
        Log(0, strCategory, QStringLiteral("PRAGMA integrity_check"));
        QStringList astrProblems;
        {
            COdbcStatement statement(m_database);
            statement.ExecDirect(QStringLiteral("PRAGMA integrity_check"));
            while (statement.Fetch()) {
                const QString strLine = statement.GetValue(1, FieldKind::Text, 4000).m_strValue;
                if (strLine != QLatin1String("ok"))
                    astrProblems.append(strLine);
            }
        }
        if (!astrProblems.isEmpty()) {
            strError = astrProblems.join(QLatin1Char('\n'));
            Log(0, strCategory, strError);
            return false;
        }
        Log(0, strCategory, QStringLiteral("REINDEX"));
        m_database.ExecuteSQL(QStringLiteral("REINDEX"));
        Log(0, strCategory, QStringLiteral("OK"));
        return true;
    } catch (const CDBException& e) {
        strError = e.GetMessageOneLine();
        Log(0, strCategory, QStringLiteral("Error %1").arg(strError));
        return false;
    }
}
