#include "logbook/db/SchemaMigration.h"

#include "logbook/db/DBException.h"
#include "logbook/db/LogbookServices.h"
#include "logbook/db/OdbcStatement.h"
#include "logbook/db/QsoColumns.h"
#include "logbook/db/SqlText.h"
#include "station/core/StaticTables.h"

#include <QMutex>
#include <sqlext.h>

namespace {

const QString kSource = QStringLiteral("Database Migration");
const QString kTable = QString::fromUtf16(kQsoTableName);

// One step of the rule for each column the migration converts.
template <typename Rule>
MigrationSteps MakeSteps()
{
    MigrationSteps steps;
    for (const CMigrationRuleColumn& column : MigrationRuleColumns())
        steps.push_back(std::make_shared<Rule>(column.strColumnId, column.strDisplayName));
    return steps;
}

QMutex& RunnerMutex()
{
    static QMutex s_mutex;
    return s_mutex;
}

CSchemaMigration::DialogRunner& Runner()
{
    static CSchemaMigration::DialogRunner s_fnRunner;
    return s_fnRunner;
}

}  // namespace

const MigrationSteps& MySQLMigrationSteps()
{
    static const MigrationSteps s_steps = MakeSteps<CMySQLUTFRule>();
    return s_steps;
}

const MigrationSteps& SQLServerMigrationSteps()
{
    static const MigrationSteps s_steps = MakeSteps<CSQLServerNVARCHARRule>();
    return s_steps;
}

const MigrationSteps& AccessMigrationSteps()
{
    static const MigrationSteps s_steps;
    return s_steps;
}

const MigrationSteps& SQLiteMigrationSteps()
{
    static const MigrationSteps s_steps;
    return s_steps;
}

bool CMySQLCatalogInfo::Read(COdbcDatabase& db)
{
    m_mapColumns.clear();
    try {
        COdbcStatement statement(db);
        statement.Prepare(QStringLiteral("SELECT COLUMN_NAME, COLUMN_TYPE, CHARACTER_SET_NAME, COLLATION_NAME   FROM "
                                         "INFORMATION_SCHEMA.COLUMNS  WHERE TABLE_NAME = ?   AND TABLE_SCHEMA = DATABASE()"));
        statement.BindParameters({CFieldValue::FromText(kTable)});
        statement.Execute();
        while (statement.Fetch()) {
            Entry entry;
            entry.strColumnName = statement.GetValue(1, FieldKind::Text, 255).m_strValue;
            entry.strColumnType = statement.GetValue(2, FieldKind::Text, 4000).m_strValue;
            entry.strCharacterSetName = statement.GetValue(3, FieldKind::Text, 255).m_strValue;
            entry.strCollationName = statement.GetValue(4, FieldKind::Text, 255).m_strValue;
            m_mapColumns.insert(entry.strColumnName, entry);
        }
        return true;
    } catch (const CDBException& e) {
        m_strLastError = e.GetMessageOneLine();
        return false;
    }
}

const CMySQLCatalogInfo::Entry* CMySQLCatalogInfo::Find(const QString& strColumn) const
{
    const auto it = m_mapColumns.constFind(strColumn);
    return it == m_mapColumns.constEnd() ? nullptr : &it.value();
}

bool CSQLServerCatalogInfo::Read(COdbcDatabase& db)
{
    m_mapColumns.clear();
    try {
        COdbcStatement statement(db);
        statement.Prepare(QStringLiteral("SELECT COLUMN_NAME, DATA_TYPE, CHARACTER_MAXIMUM_LENGTH   FROM "
                                         "INFORMATION_SCHEMA.COLUMNS where TABLE_NAME = ?"));
        statement.BindParameters({CFieldValue::FromText(kTable)});
        statement.Execute();
        while (statement.Fetch()) {
            Entry entry;
            entry.strColumnName = statement.GetValue(1, FieldKind::Text, 255).m_strValue;
            entry.strDataType = statement.GetValue(2, FieldKind::Text, 255).m_strValue;
            const CFieldValue length = statement.GetValue(3, FieldKind::Int, 0);
            entry.nMaxLength = length.m_bNull ? -1 : length.m_nValue;
            m_mapColumns.insert(entry.strColumnName, entry);
        }
        return true;
    } catch (const CDBException& e) {
        m_strLastError = e.GetMessageOneLine();
        return false;
    }
}

const CSQLServerCatalogInfo::Entry* CSQLServerCatalogInfo::Find(const QString& strColumn) const
{
    const auto it = m_mapColumns.constFind(strColumn);
    return it == m_mapColumns.constEnd() ? nullptr : &it.value();
}

bool CAccessCatalogInfo::Read(COdbcDatabase& db)
{
    m_mapColumns.clear();
    try {
        COdbcStatement statement(db);
        statement.Columns(kTable);
        while (statement.Fetch()) {
            Entry entry;
            entry.strColumnName = statement.GetValue(4, FieldKind::Text, 128).m_strValue;
            entry.nDataType = static_cast<int16_t>(statement.GetValue(5, FieldKind::Short, 0).m_nValue);
            entry.nColumnSize = statement.GetValue(7, FieldKind::Int, 0).m_nValue;
            entry.nSqlDataType = static_cast<int16_t>(statement.GetValue(14, FieldKind::Short, 0).m_nValue);
            m_mapColumns.insert(entry.strColumnName, entry);
        }
        return true;
    } catch (const CDBException& e) {
        m_strLastError = e.GetMessageOneLine();
        return false;
    }
}

QString CSchemaMigrationStep::GetDescription() const
{
    return QStringLiteral("Alter %1 column to accept international characters").arg(m_strTitle);
}

bool CSchemaMigrationStep::Execute(COdbcDatabase& db)
{
    try {
        db.ExecuteSQL(BuildStatement());
        m_strResult = QStringLiteral("Success");
        return true;
    } catch (const CDBException& e) {
        m_strResult = e.GetMessageOneLine();
        return false;
    }
}

bool CMySQLUTFRule::IsRequired(COdbcDatabase&, CSchemaMigrationCatalogInfo& catalog)
{
    const auto* pCatalog = dynamic_cast<CMySQLCatalogInfo*>(&catalog);
    const CMySQLCatalogInfo::Entry* pEntry = pCatalog ? pCatalog->Find(m_strColumn) : nullptr;
    if (pEntry) {
        QString strCharset = pEntry->strCharacterSetName;
        while (!strCharset.isEmpty() && strCharset.back().isSpace())
            strCharset.chop(1);
        if (strCharset.toLower().contains(QLatin1String("utf8")))
            return false;
    }
    m_strColumnType = pEntry ? pEntry->strColumnType : QString();
    return true;
}

QString CMySQLUTFRule::BuildStatement() const
{
    return QStringLiteral("ALTER TABLE %1 MODIFY COLUMN %2 %3 CHARACTER SET UTF8 COLLATE UTF8_UNICODE_CI")
        .arg(kTable, m_strColumn, m_strColumnType);
}

bool CMySQLUTFRule::Apply(COdbcDatabase& db)
{
    return Execute(db);
}

bool CSQLServerNVARCHARRule::IsRequired(COdbcDatabase&, CSchemaMigrationCatalogInfo& catalog)
{
    const auto* pCatalog = dynamic_cast<CSQLServerCatalogInfo*>(&catalog);
    const CSQLServerCatalogInfo::Entry* pEntry = pCatalog ? pCatalog->Find(m_strColumn) : nullptr;
    if (pEntry && pEntry->strDataType.compare(QLatin1String("nvarchar"), Qt::CaseInsensitive) == 0)
        return false;
    m_nMaxLength = pEntry ? pEntry->nMaxLength : -1;
    return true;
}

QString CSQLServerNVARCHARRule::BuildStatement() const
{
    const int32_t nLength = m_nMaxLength > 4000 ? 4000 : m_nMaxLength;
    return QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 NVARCHAR(%3)").arg(kTable, m_strColumn).arg(nLength);
}

bool CSQLServerNVARCHARRule::Apply(COdbcDatabase& db)
{
    return Execute(db);
}

CDatabaseMigrationDialog::CDatabaseMigrationDialog(CSchemaMigration& migration, const QString& strReason)
    : m_strReason(strReason), m_migration(migration)
{
    for (int i = 0; i < migration.GetStepCount(); ++i) {
        m_astrStatus << QString();
        m_astrDescription << migration.GetStepDescription(i);
    }
}

void CDatabaseMigrationDialog::OnMigrate()
{
    bool bAllSucceeded = true;
    for (int i = 0; i < m_migration.GetStepCount(); ++i) {
        const bool bOk = m_migration.ApplyStep(i);
        m_astrStatus[i] = bOk ? QStringLiteral("Succeeded") : QStringLiteral("Failed");
        if (bOk) {
            LogbookServices::Log(kSource, QStringLiteral("migration rule \"%1\" was successful\n")
                                              .arg(m_migration.GetStepDescription(i)));
        } else {
            LogbookServices::Log(kSource, QStringLiteral("migration rule \"%1\" failed: %2")
                                              .arg(m_migration.GetStepDescription(i), m_migration.GetStepResult(i)));
            bAllSucceeded = false;
        }
    }
    m_bMigrateEnabled = false;
    if (bAllSucceeded) {
        m_strCancelText = QStringLiteral("OK");
        m_bMigrated = true;
    }
}

void CSchemaMigration::SetDialogRunner(DialogRunner fnRunner)
{
    QMutexLocker lock(&RunnerMutex());
    Runner() = std::move(fnRunner);
}

CSchemaMigration::CSchemaMigration(const QString& strConnect, DatabaseEngine eEngine, const QString& strTitle)
    : m_strConnect(strConnect), m_strTitle(strTitle), m_eEngine(eEngine)
{
}

QString CSchemaMigration::ReasonText(const QString& strTitle)
{
    return QStringLiteral(
               "The database \"%1\" must be migrated to work with this version of Zelvane.\n\nMaking a backup before "
               "migration is strongly encouraged as the migration operation can not be reversed. The database can not "
               "be opened by this version of The Logbook until it is migrated.")
        .arg(strTitle);
}

bool CSchemaMigration::Check(void* pParent)
{
    m_strLastError.clear();
    m_apRequired.clear();
    try {
        m_database.SetLoginTimeout(30);
        m_database.SetQueryTimeout(120);
        m_database.OpenEx(m_strConnect);
    } catch (const CDBException& e) {
        m_strLastError = e.GetMessageOneLine();
        return false;
    }
    std::unique_ptr<CSchemaMigrationCatalogInfo> pCatalog;
    const MigrationSteps* pSteps = nullptr;
    switch (m_eEngine) {
    case Access: pCatalog = std::make_unique<CAccessCatalogInfo>(); pSteps = &AccessMigrationSteps(); break;
    case SQLServer: pCatalog = std::make_unique<CSQLServerCatalogInfo>(); pSteps = &SQLServerMigrationSteps(); break;
    case MySQL: pCatalog = std::make_unique<CMySQLCatalogInfo>(); pSteps = &MySQLMigrationSteps(); break;
    case SQLite: pCatalog = std::make_unique<CAccessCatalogInfo>(); pSteps = &SQLiteMigrationSteps(); break;
    default: return false;
    }
    if (!pCatalog->Read(m_database)) {
        m_strLastError = pCatalog->GetLastError();
        return false;
    }
    for (const std::shared_ptr<CSchemaMigrationStep>& pStep : *pSteps) {
        const bool bRequired = pStep->IsRequired(m_database, *pCatalog);
        LogbookServices::Log(kSource, QStringLiteral("Database %1: migration rule \"%2\" is %3required\n")
                                          .arg(m_strTitle, pStep->GetDescription(),
                                               bRequired ? QString() : QStringLiteral("not ")));
        if (bRequired)
            m_apRequired.push_back(pStep);
    }
    if (m_apRequired.empty())
        return true;
    DialogRunner fnRunner;
    {
        QMutexLocker lock(&RunnerMutex());
        fnRunner = Runner();
    }
    if (!fnRunner)
        return false;
    CDatabaseMigrationDialog dialog(*this, ReasonText(m_strTitle));
    return fnRunner(dialog, pParent);
}

QString CSchemaMigration::GetStepDescription(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetStepCount() ? m_apRequired[static_cast<size_t>(nIndex)]->GetDescription() : QString();
}

QString CSchemaMigration::GetStepResult(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetStepCount() ? m_apRequired[static_cast<size_t>(nIndex)]->GetResult() : QString();
}

bool CSchemaMigration::ApplyStep(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetStepCount() || !m_database.IsOpen())
        return false;
    return m_apRequired[static_cast<size_t>(nIndex)]->Apply(m_database);
}
