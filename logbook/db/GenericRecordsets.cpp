#include "logbook/db/GenericRecordsets.h"

#include "logbook/db/DBException.h"
#include "logbook/db/SqlText.h"

CRecordsetCount::CRecordsetCount(COdbcDatabase* pDatabase, const QString& strColumn, const QString& strTable,
                                 const QString& strFilter)
    : CRecordset(pDatabase), m_strSelect(QStringLiteral("Count([%1])").arg(strColumn)),
      m_strTable(QStringLiteral("[%1]").arg(strTable))
{
    m_strFilter = strFilter;
    m_nFields = 1;
    m_nDefaultType = snapshot;
}

void CRecordsetCount::DoFieldExchange(CFieldExchange* pFX)
{
    pFX->SetFieldType(CFieldExchange::outputColumn);
    RFX_Double(pFX, m_strSelect, m_dResult);
}

CRecordsetCountDistinct::CRecordsetCountDistinct(COdbcDatabase* pDatabase, const QString& strColumn,
                                                 const QString& strTable, const QString& strFilter)
    : CRecordsetCount(pDatabase, strColumn, strTable, strFilter)
{
    m_strSelect = QStringLiteral("Count(Distinct([%1]))").arg(strColumn);
}

CRecordsetSingle::CRecordsetSingle(COdbcDatabase* pDatabase, const QString& strTable, const QString& strColumn,
                                   const QString& strFilter)
    : CRecordset(pDatabase), m_strColumn(QStringLiteral("[%1]").arg(strColumn)),
      m_strTable(QStringLiteral("[%1]").arg(strTable))
{
    m_strFilter = strFilter;
    m_nFields = 1;
    m_nDefaultType = snapshot;
}

void CRecordsetSingle::DoFieldExchange(CFieldExchange* pFX)
{
    pFX->SetFieldType(CFieldExchange::outputColumn);
    RFX_Text(pFX, m_strColumn, m_strValue, 255, SQL_VARCHAR, 0);
}

CRecordsetMultiple::CRecordsetMultiple(COdbcDatabase* pDatabase, const QString& strTable, const QStringList& astrColumns,
                                       const QString& strFilter)
    : CRecordset(pDatabase)
{
    m_strFilter = strFilter;
    m_nDefaultType = snapshot;
    m_nBound = static_cast<int>(astrColumns.size());
    int i = 0;
    for (; i < astrColumns.size() && i < kMaxColumns - 1; ++i) {
        const QString& strName = astrColumns.at(i);
        if (strName == QLatin1String("COL_CREDIT_SUBMITTED"))
            m_nSubmittedIndex = i;
        else if (strName == QLatin1String("COL_CREDIT_GRANTED"))
            m_nGrantedIndex = i;
        else if (strName == QLatin1String("COL_USER_DEFINED_6"))
            m_nOverflowIndex = i;
        m_astrColumns[static_cast<size_t>(i)] = QStringLiteral("[%1]").arg(strName);
    }
    if (m_nBound > kMaxColumns - 1)
        m_nBound = kMaxColumns - 1;
    if ((m_nSubmittedIndex >= 0 || m_nGrantedIndex >= 0) && m_nOverflowIndex < 0) {
        m_nOverflowIndex = m_nBound;
        m_astrColumns[static_cast<size_t>(m_nBound)] = QStringLiteral("[COL_USER_DEFINED_6]");
        ++m_nBound;
    }
    m_nFields = m_nBound;
    m_strTable = QStringLiteral("[%1]").arg(strTable);
}

QString CRecordsetMultiple::GetKeyColumn() const
{
    for (int i = 0; i < m_nBound; ++i)
        if (m_astrColumns[static_cast<size_t>(i)] == QLatin1String("[COL_PRIMARY_KEY]"))
            return QStringLiteral("COL_PRIMARY_KEY");
    return {};
}

void CRecordsetMultiple::DoFieldExchange(CFieldExchange* pFX)
{
    pFX->SetFieldType(CFieldExchange::outputColumn);
    for (int i = 0; i < m_nBound && i < kMaxColumns; ++i) {
        try {
            RFX_Text(pFX, m_astrColumns[static_cast<size_t>(i)], m_astrValues[static_cast<size_t>(i)], 255, SQL_VARCHAR, 0);
        } catch (const CDBException&) {
            // The column's value stays as it was; the next column is exchanged.
        }
    }
}

QString CRecordsetMultiple::GetValue(int nIndex) const
{
    if (nIndex < 0 || nIndex >= kMaxColumns)
        return {};
    const QString& strValue = m_astrValues[static_cast<size_t>(nIndex)];
    const QString strOverflow = m_nOverflowIndex >= 0 ? m_astrValues[static_cast<size_t>(m_nOverflowIndex)] : QString();
    if (nIndex == m_nSubmittedIndex)
        return PadRight(strValue.left(63), 63) + PadRight(strOverflow.left(31), 31);
    if (nIndex == m_nGrantedIndex)
        return PadRight(strValue.left(63), 63) + PadRight(strOverflow.mid(32, 31), 31);
    return strValue;
}

void CRecordsetMultiple::SetValue(int nIndex, const QString& strText)
{
    if (nIndex < 0 || nIndex >= kMaxColumns)
        return;
    if ((nIndex == m_nSubmittedIndex || nIndex == m_nGrantedIndex) && m_nOverflowIndex >= 0) {
        QString& strOverflow = m_astrValues[static_cast<size_t>(m_nOverflowIndex)];
        const QString strOld = strOverflow;
        m_astrValues[static_cast<size_t>(nIndex)] = strText.left(63);
        if (nIndex == m_nSubmittedIndex)
            strOverflow = PadRight(strText.mid(63, 31), 31) + QLatin1Char(' ') + PadRight(strOld.mid(32, 31), 31);
        else
            strOverflow = PadRight(strOld.left(31), 31) + QLatin1Char(' ') + PadRight(strText.mid(63, 31), 31);
        return;
    }
    m_astrValues[static_cast<size_t>(nIndex)] = strText;
}

QString CRecordsetMultiple::GetColumnList() const
{
    QStringList astrNames;
    for (int i = 0; i < kMaxColumns; ++i) {
        const QString& strColumn = m_astrColumns[static_cast<size_t>(i)];
        if (strColumn.isEmpty())
            break;
        QString strName = strColumn;
        while (strName.startsWith(QLatin1Char('[')))
            strName.remove(0, 1);
        while (strName.endsWith(QLatin1Char(']')))
            strName.chop(1);
        astrNames << strName;
    }
    return astrNames.join(QLatin1Char(','));
}
