#include "logbook/db/Recordset.h"

#include "logbook/db/DBException.h"
#include "logbook/db/OdbcDatabase.h"
#include "logbook/db/OdbcStatement.h"
#include "logbook/db/SqlText.h"

#include <QStringList>

namespace {

bool CountsAsColumn(const CFieldExchange* pFX)
{
    return pFX->m_eFieldType != CFieldExchange::param;
}

// The next input value of a Load; throws the read error of that column when there was one.
const CFieldValue& NextInput(CFieldExchange* pFX)
{
    const size_t nIndex = pFX->m_nIndex++;
    const std::vector<CFieldValue>& aValues = pFX->m_pInput ? *pFX->m_pInput : pFX->m_aValues;
    const std::vector<QString>& aErrors = pFX->m_pInputErrors ? *pFX->m_pInputErrors : pFX->m_aErrors;
    if (nIndex >= aValues.size())
        throw CDBException(QStringLiteral("Field %1 has no value in the result.").arg(nIndex + 1), QStringLiteral("07009"));
    if (nIndex < aErrors.size() && !aErrors[nIndex].isEmpty())
        throw CDBException(aErrors[nIndex], QStringLiteral("07006"));
    return aValues[nIndex];
}

QString QuoteName(const QString& strName)
{
    if (strName.startsWith(QLatin1Char('[')))
        return strName;
    return QLatin1Char('[') + strName + QLatin1Char(']');
}

QString BareName(const QString& strName)
{
    QString strBare = strName;
    if (strBare.startsWith(QLatin1Char('[')) && strBare.endsWith(QLatin1Char(']')))
        strBare = strBare.mid(1, strBare.size() - 2);
    return strBare;
}

}  // namespace

void RFX_Int(CFieldExchange* pFX, const QString& strName, int32_t& nValue)
{
    if (!CountsAsColumn(pFX))
        return;
    switch (pFX->m_eOperation) {
    case CFieldExchange::Describe: pFX->m_aDescriptors.push_back({strName, FieldKind::Int, 0}); break;
    case CFieldExchange::Load: {
        const CFieldValue& value = NextInput(pFX);
        nValue = value.m_bNull ? 0 : static_cast<int32_t>(value.m_nValue);
        break;
    }
    case CFieldExchange::Save: pFX->m_aValues.push_back(CFieldValue::FromInt(nValue)); break;
    case CFieldExchange::SetNull: nValue = 0; break;
    }
}

void RFX_BigInt(CFieldExchange* pFX, const QString& strName, int64_t& nValue)
{
    if (!CountsAsColumn(pFX))
        return;
    switch (pFX->m_eOperation) {
    case CFieldExchange::Describe: pFX->m_aDescriptors.push_back({strName, FieldKind::BigInt, 0}); break;
    case CFieldExchange::Load: {
        const CFieldValue& value = NextInput(pFX);
        nValue = value.m_bNull ? 0 : value.m_nValue;
        break;
    }
    case CFieldExchange::Save: pFX->m_aValues.push_back(CFieldValue::FromBigInt(nValue)); break;
    case CFieldExchange::SetNull: nValue = 0; break;
    }
}

void RFX_Double(CFieldExchange* pFX, const QString& strName, double& dValue)
{
    if (!CountsAsColumn(pFX))
        return;
    switch (pFX->m_eOperation) {
    case CFieldExchange::Describe: pFX->m_aDescriptors.push_back({strName, FieldKind::Double, 0}); break;
    case CFieldExchange::Load: {
        const CFieldValue& value = NextInput(pFX);
        dValue = value.m_bNull ? kDoublePseudoNull : value.m_dValue;
        break;
    }
    case CFieldExchange::Save:
        pFX->m_aValues.push_back(dValue == kDoublePseudoNull ? CFieldValue::Null(FieldKind::Double)
                                                             : CFieldValue::FromDouble(dValue));
        break;
    case CFieldExchange::SetNull: dValue = kDoublePseudoNull; break;
    }
}

void RFX_Text(CFieldExchange* pFX, const QString& strName, QString& strValue, int nMaxLength, int, short)
{
    if (!CountsAsColumn(pFX))
        return;
    switch (pFX->m_eOperation) {
    case CFieldExchange::Describe: pFX->m_aDescriptors.push_back({strName, FieldKind::Text, nMaxLength}); break;
    case CFieldExchange::Load: {
        const CFieldValue& value = NextInput(pFX);
        strValue = value.m_bNull ? QString() : value.m_strValue.left(nMaxLength);
        break;
    }
    case CFieldExchange::Save:
        // An empty text is stored as NULL, as the framework stores it (a date-time column
        // bound as text, COL_USER_DEFINED_9, takes no empty text).
        pFX->m_aValues.push_back(strValue.isEmpty() ? CFieldValue::Null(FieldKind::Text) : CFieldValue::FromText(strValue));
        break;
    case CFieldExchange::SetNull: strValue.clear(); break;
    }
}

void RFX_Date(CFieldExchange* pFX, const QString& strName, CDateTimeValue& dtValue)
{
    if (!CountsAsColumn(pFX))
        return;
    switch (pFX->m_eOperation) {
    case CFieldExchange::Describe: pFX->m_aDescriptors.push_back({strName, FieldKind::DateTime, 0}); break;
    case CFieldExchange::Load: {
        const CFieldValue& value = NextInput(pFX);
        dtValue = value.m_bNull ? CDateTimeValue(0.0, CDateTimeValue::null) : value.m_dtValue;
        break;
    }
    case CFieldExchange::Save: pFX->m_aValues.push_back(CFieldValue::FromDateTime(dtValue)); break;
    case CFieldExchange::SetNull: dtValue = CDateTimeValue(0.0, CDateTimeValue::null); break;
    }
}

CRecordset::CRecordset(COdbcDatabase* pDatabase) : m_pDatabase(pDatabase) {}

CRecordset::~CRecordset() = default;

std::vector<CFieldDescriptor> CRecordset::DescribeFields()
{
    CFieldExchange fx(CFieldExchange::Describe);
    DoFieldExchange(&fx);
    return fx.m_aDescriptors;
}

std::vector<CFieldValue> CRecordset::SaveFields()
{
    CFieldExchange fx(CFieldExchange::Save);
    DoFieldExchange(&fx);
    return fx.m_aValues;
}

void CRecordset::LoadCurrentRow()
{
    CFieldExchange fx(CFieldExchange::Load);
    if (m_nOpenType == snapshot) {
        fx.m_pInput = &m_aRows[m_nRow];
        fx.m_pInputErrors = &m_aRowErrors[m_nRow];
    } else {
        fx.m_pInput = &m_aCurrent;
        fx.m_pInputErrors = &m_aCurrentErrors;
    }
    DoFieldExchange(&fx);
}

bool CRecordset::FetchRow(std::vector<CFieldValue>& aRow, std::vector<QString>& aErrors)
{
    if (!m_pStatement->Fetch())
        return false;
    aRow.assign(m_aDescriptors.size(), CFieldValue());
    // Read errors are rare: the list stays empty (no entry per field and row) until one
    // occurs.
    aErrors.clear();
    const auto setError = [&](size_t nIndex, const QString& strError) {
        if (aErrors.empty())
            aErrors.assign(m_aDescriptors.size(), QString());
        aErrors[nIndex] = strError;
    };
    for (size_t i = 0; i < m_aDescriptors.size(); ++i) {
        const CFieldDescriptor& descriptor = m_aDescriptors[i];
        aRow[i] = CFieldValue::Null(descriptor.eKind);
        if (static_cast<int>(i) >= m_nResultColumns) {
            setError(i, QStringLiteral("The result has no column for field %1 (%2).").arg(i + 1).arg(descriptor.strName));
            continue;
        }
        try {
            aRow[i] = m_pStatement->GetValue(static_cast<int>(i) + 1, descriptor.eKind, descriptor.nMaxLength);
        } catch (const CDBException& e) {
            setError(i, e.GetMessageOneLine());
        }
    }
    return true;
}

bool CRecordset::Open(unsigned nOpenType, const QString& strSql, unsigned nOptions)
{
    if (m_bOpen)
        Close();
    if (!m_pDatabase) {
        const QString strConnect = GetDefaultConnect();
        if (strConnect == QLatin1String("!"))
            throw CDBException(QStringLiteral("The record set has no database connection."), QStringLiteral("08003"));
        m_pOwnDatabase = std::make_unique<COdbcDatabase>();
        m_pOwnDatabase->SetLoginTimeout(30);
        m_pOwnDatabase->SetQueryTimeout(120);
        m_pOwnDatabase->OpenEx(strConnect);
        m_pDatabase = m_pOwnDatabase.get();
    }
    m_nOpenType = nOpenType == static_cast<unsigned>(useDefaultType) ? m_nDefaultType : nOpenType;
    if (m_nOpenType != forwardOnly)
        m_nOpenType = snapshot;
    m_nOptions = nOptions;
    m_aDescriptors = DescribeFields();
    if (m_nFields == 0)
        m_nFields = static_cast<int>(m_aDescriptors.size());

    QString strStatement = strSql.trimmed().isEmpty() ? GetDefaultSQL() : strSql;
    if (!strStatement.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive)) {
        QStringList astrColumns;
        for (const CFieldDescriptor& descriptor : m_aDescriptors)
            astrColumns << descriptor.strName;
        strStatement = QStringLiteral("SELECT %1 FROM %2").arg(astrColumns.join(QLatin1Char(',')), strStatement);
    }
    if (!m_strFilter.isEmpty())
        strStatement += QStringLiteral(" WHERE ") + m_strFilter;
    if (!m_strSort.isEmpty())
        strStatement += QStringLiteral(" ORDER BY ") + m_strSort;
    m_strTableName = TableNameFromSelect(strStatement);

    try {
        m_pStatement = std::make_unique<COdbcStatement>(*m_pDatabase);
        m_pStatement->ExecDirect(strStatement);
        m_strSQL = m_pStatement->GetSQL();
        m_nResultColumns = m_pStatement->GetColumnCount();
        // Every field's column is bound once: each row then arrives with one fetch call.
        std::vector<COdbcStatement::ColumnKind> aKinds;
        for (size_t i = 0; i < m_aDescriptors.size() && static_cast<int>(i) < m_nResultColumns; ++i)
            aKinds.push_back({m_aDescriptors[i].eKind, m_aDescriptors[i].nMaxLength});
        m_pStatement->BindColumns(aKinds);
        m_bOpen = true;
        m_nRow = 0;
        m_nRowsRead = 0;
        m_bDeleted = false;
        m_eEditMode = noMode;
        if (m_nOpenType == snapshot) {
            std::vector<CFieldValue> aRow;
            std::vector<QString> aErrors;
            while (FetchRow(aRow, aErrors)) {
                m_aRows.push_back(std::move(aRow));
                m_aRowErrors.push_back(std::move(aErrors));
            }
            m_pStatement->Close();
            m_nRowsRead = m_aRows.size();
            m_bEOF = m_aRows.empty();
        } else {
            m_bEOF = !FetchRow(m_aCurrent, m_aCurrentErrors);
            if (!m_bEOF)
                m_nRowsRead = 1;
        }
        m_bBOF = m_bEOF;
        if (!m_bEOF)
            LoadCurrentRow();
    } catch (...) {
        Close();
        throw;
    }
    return true;
}

void CRecordset::Close()
{
    m_pInsertStatement.reset();
    m_pStatement.reset();
    m_aRows.clear();
    m_aRowErrors.clear();
    m_aCurrent.clear();
    m_aCurrentErrors.clear();
    m_aBeforeEdit.clear();
    m_bOpen = false;
    m_bEOF = true;
    m_bBOF = true;
    m_bDeleted = false;
    m_eEditMode = noMode;
    if (m_pOwnDatabase) {
        m_pOwnDatabase.reset();
        m_pDatabase = nullptr;
    }
}

void CRecordset::MoveNext()
{
    if (!m_bOpen || m_bEOF)
        throw CDBException(QStringLiteral("Attempt to move past the end of the record set."), QStringLiteral("HY109"));
    m_bDeleted = false;
    m_eEditMode = noMode;
    m_bBOF = false;
    if (m_nOpenType == snapshot) {
        ++m_nRow;
        if (m_nRow >= m_aRows.size()) {
            m_nRow = m_aRows.size();
            m_bEOF = true;
            return;
        }
    } else {
        if (!FetchRow(m_aCurrent, m_aCurrentErrors)) {
            m_bEOF = true;
            return;
        }
        ++m_nRowsRead;
    }
    LoadCurrentRow();
}

void CRecordset::MoveFirst()
{
    if (!m_bOpen || m_nOpenType != snapshot)
        throw CDBException(QStringLiteral("A forward-only record set cannot move back."), QStringLiteral("HY106"));
    m_bDeleted = false;
    m_eEditMode = noMode;
    m_nRow = 0;
    m_bEOF = m_aRows.empty();
    m_bBOF = m_bEOF;
    if (!m_bEOF)
        LoadCurrentRow();
}

void CRecordset::MovePrev()
{
    if (!m_bOpen || m_nOpenType != snapshot)
        throw CDBException(QStringLiteral("A forward-only record set cannot move back."), QStringLiteral("HY106"));
    if (m_bBOF)
        throw CDBException(QStringLiteral("Attempt to move before the start of the record set."), QStringLiteral("HY109"));
    m_bDeleted = false;
    m_eEditMode = noMode;
    if (m_nRow == 0) {
        m_bBOF = true;
        return;
    }
    --m_nRow;
    m_bEOF = false;
    LoadCurrentRow();
}

void CRecordset::MoveLast()
{
    if (!m_bOpen || m_nOpenType != snapshot)
        throw CDBException(QStringLiteral("A forward-only record set cannot move back."), QStringLiteral("HY106"));
    m_bDeleted = false;
    m_eEditMode = noMode;
    m_bEOF = m_aRows.empty();
    m_bBOF = m_bEOF;
    if (m_bEOF)
        return;
    m_nRow = m_aRows.size() - 1;
    LoadCurrentRow();
}

int CRecordset::KeyIndex() const
{
    const QString strKey = GetKeyColumn();
    if (strKey.isEmpty())
        return -1;
    for (size_t i = 0; i < m_aDescriptors.size(); ++i)
        if (BareName(m_aDescriptors[i].strName) == strKey)
            return static_cast<int>(i);
    return -1;
}

void CRecordset::RequireUpdatable(const char* pszOperation) const
{
    if (!m_bOpen)
        throw CDBException(QStringLiteral("%1: the record set is not open.").arg(QLatin1String(pszOperation)),
                           QStringLiteral("HY010"));
    if (m_nOptions & readOnly)
        throw CDBException(QStringLiteral("%1: the record set is read-only.").arg(QLatin1String(pszOperation)),
                           QStringLiteral("HY092"));
    if (m_strTableName.isEmpty())
        throw CDBException(QStringLiteral("%1: the record set's statement names no table.").arg(QLatin1String(pszOperation)),
                           QStringLiteral("HY000"));
}

void CRecordset::AddNew()
{
    RequireUpdatable("AddNew");
    CFieldExchange fx(CFieldExchange::SetNull);
    DoFieldExchange(&fx);
    m_eEditMode = addNew;
}

void CRecordset::Edit()
{
    RequireUpdatable("Edit");
    if (m_bEOF || m_bDeleted)
        throw CDBException(QStringLiteral("Edit: there is no current record."), QStringLiteral("HY109"));
    if (KeyIndex() < 0)
        throw CDBException(QStringLiteral("Edit: the record set does not hold the key column."), QStringLiteral("HY000"));
    m_aBeforeEdit = SaveFields();
    m_eEditMode = edit;
}

bool CRecordset::TableColumnsAreTheFields(const QString& strTable)
{
    COdbcStatement statement(*m_pDatabase);
    statement.ExecDirect(QStringLiteral("SELECT * FROM %1 WHERE 1=0").arg(strTable));
    if (statement.GetColumnCount() != static_cast<int>(m_aDescriptors.size()))
        return false;
    for (size_t i = 0; i < m_aDescriptors.size(); ++i)
        if (statement.GetColumnName(static_cast<int>(i) + 1).compare(BareName(m_aDescriptors[i].strName),
                                                                     Qt::CaseInsensitive) != 0)
            return false;
    return true;
}

void CRecordset::PrepareInsert(const QString& strTable, int nKey)
{
    // The INSERT is prepared once per Open and run for every new row. The SQLite driver
    // prepares it anew on every execution, and SQLite resolves a column list name by
    // name; when the table's columns are exactly the fields in order, the statement
    // gives no column list and passes NULL for the key, which then numbers itself.
    // MariaDB returns the new key with the INSERT itself (RETURNING), saving a second
    // round trip per row; the other engines ask for it afterwards.
    const DatabaseEngine eEngine = m_pDatabase->GetEngine();
    m_bInsertAllColumns = eEngine == SQLite && TableColumnsAreTheFields(strTable);
    m_bInsertReturnsKey = eEngine == MySQL && nKey >= 0;
    QStringList astrColumns, astrMarkers;
    for (size_t i = 0; i < m_aDescriptors.size(); ++i) {
        if (static_cast<int>(i) == nKey && !m_bInsertAllColumns)
            continue;
        astrColumns << QuoteName(m_aDescriptors[i].strName);
        astrMarkers << QStringLiteral("?");
    }
    QString strSql = m_bInsertAllColumns
                         ? QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(strTable, astrMarkers.join(QLatin1Char(',')))
                         : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(strTable, astrColumns.join(QLatin1Char(',')), astrMarkers.join(QLatin1Char(',')));
    if (m_bInsertReturnsKey)
        strSql += QStringLiteral(" RETURNING ") + QuoteName(GetKeyColumn());
    auto pStatement = std::make_unique<COdbcStatement>(*m_pDatabase);
    pStatement->Prepare(strSql);
    m_pInsertStatement = std::move(pStatement);
}

bool CRecordset::Update()
{
    if (m_eEditMode == noMode)
        throw CDBException(QStringLiteral("Update without AddNew or Edit."), QStringLiteral("HY010"));
    RequireUpdatable("Update");
    std::vector<CFieldValue> aAfter = SaveFields();
    // A text longer than its field is refused: it could not be read back whole.
    for (size_t i = 0; i < aAfter.size() && i < m_aDescriptors.size(); ++i) {
        const CFieldDescriptor& descriptor = m_aDescriptors[i];
        if (descriptor.eKind == FieldKind::Text && descriptor.nMaxLength > 0 &&
            aAfter[i].m_strValue.size() > descriptor.nMaxLength)
            throw CDBException(QStringLiteral("String data, right truncated: %1 holds %2 characters, at most %3 fit.")
                                   .arg(BareName(descriptor.strName))
                                   .arg(aAfter[i].m_strValue.size())
                                   .arg(descriptor.nMaxLength),
                               QStringLiteral("22001"));
    }
    const int nKey = KeyIndex();
    const QString strTable = QuoteName(m_strTableName);

    if (m_eEditMode == addNew) {
        if (!m_pInsertStatement)
            PrepareInsert(strTable, nKey);
        // Every field but the key, or every field with a NULL key when the statement
        // names no columns.
        std::vector<CFieldValue> aParams;
        aParams.reserve(aAfter.size());
        for (size_t i = 0; i < aAfter.size(); ++i) {
            if (static_cast<int>(i) != nKey)
                aParams.push_back(std::move(aAfter[i]));
            else if (m_bInsertAllColumns)
                aParams.push_back(CFieldValue::Null(m_aDescriptors[i].eKind));
        }
        m_pInsertStatement->BindParameters(aParams);
        m_pInsertStatement->Execute();
        m_eEditMode = noMode;
        if (m_bInsertReturnsKey) {
            // The new key comes back as the INSERT's own one-row result.
            const bool bRow = m_pInsertStatement->Fetch();
            const CFieldValue key = bRow ? m_pInsertStatement->GetValue(1, FieldKind::BigInt, 0) : CFieldValue();
            m_pInsertStatement->Close();
            if (!bRow || key.m_bNull)
                throw CDBException(QStringLiteral("The new key cannot be read."), QStringLiteral("HY000"));
            m_nLastInsertedKey = key.m_nValue;
        } else if (nKey >= 0) {
            m_nLastInsertedKey = m_pDatabase->GetLastInsertedKey();
        }
        // The values moved into the parameters come back for the members' reload.
        for (size_t i = 0, j = 0; i < aAfter.size(); ++i) {
            if (static_cast<int>(i) != nKey)
                aAfter[i] = std::move(aParams[j]);
            if (static_cast<int>(i) != nKey || m_bInsertAllColumns)
                ++j;
        }
        if (nKey >= 0) {
            CFieldValue key = CFieldValue::FromBigInt(m_nLastInsertedKey);
            key.m_eKind = m_aDescriptors[static_cast<size_t>(nKey)].eKind;
            aAfter[static_cast<size_t>(nKey)] = key;
            CFieldExchange fx(CFieldExchange::Load);
            fx.m_aValues = std::move(aAfter);
            DoFieldExchange(&fx);
        }
        return true;
    }

    // Edit: only the fields that changed since Edit().
    std::vector<CFieldValue>& aRow = m_nOpenType == snapshot ? m_aRows[m_nRow] : m_aCurrent;
    QStringList astrSet;
    std::vector<CFieldValue> aParams;
    for (size_t i = 0; i < aAfter.size() && i < m_aBeforeEdit.size(); ++i) {
        if (static_cast<int>(i) == nKey || aAfter[i] == m_aBeforeEdit[i])
            continue;
        astrSet << QuoteName(m_aDescriptors[i].strName) + QStringLiteral(" = ?");
        aParams.push_back(aAfter[i]);
    }
    m_eEditMode = noMode;
    if (astrSet.isEmpty())
        return false;
    aParams.push_back(aRow[static_cast<size_t>(nKey)]);
    const QString strSql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                               .arg(strTable, astrSet.join(QStringLiteral(", ")), QuoteName(GetKeyColumn()));
    const long long nRows = m_pDatabase->ExecuteSQL(strSql, aParams);
    if (nRows == 0)
        throw CDBException(QStringLiteral("No rows were affected by the update or delete operation."),
                           QStringLiteral("HY000"));
    const CFieldValue key = aRow[static_cast<size_t>(nKey)];
    aRow = aAfter;
    aRow[static_cast<size_t>(nKey)] = key;
    if (m_nOpenType == snapshot)
        m_aRowErrors[m_nRow].clear();
    else
        m_aCurrentErrors.clear();
    return true;
}

void CRecordset::Delete()
{
    RequireUpdatable("Delete");
    if (m_bEOF || m_bDeleted)
        throw CDBException(QStringLiteral("Delete: there is no current record."), QStringLiteral("HY109"));
    const int nKey = KeyIndex();
    if (nKey < 0)
        throw CDBException(QStringLiteral("Delete: the record set does not hold the key column."), QStringLiteral("HY000"));
    const std::vector<CFieldValue>& aRow = m_nOpenType == snapshot ? m_aRows[m_nRow] : m_aCurrent;
    const QString strSql = QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(QuoteName(m_strTableName), QuoteName(GetKeyColumn()));
    const long long nRows = m_pDatabase->ExecuteSQL(strSql, {aRow[static_cast<size_t>(nKey)]});
    if (nRows == 0)
        throw CDBException(QStringLiteral("No rows were affected by the update or delete operation."),
                           QStringLiteral("HY000"));
    m_bDeleted = true;
    m_eEditMode = noMode;
}
