#include "logbook/db/ODBCColumns.h"

#include "logbook/db/DBException.h"
#include "logbook/db/OdbcDatabase.h"
#include "logbook/db/OdbcStatement.h"

#include <sqlext.h>

QString CODBCColumns::SQLTypeName(int nDataType)
{
    switch (nDataType) {
    case 1: return QStringLiteral("SQL_CHAR");
    case 2: return QStringLiteral("SQL_NUMERIC");
    case 3: return QStringLiteral("SQL_DECIMAL");
    case 4: return QStringLiteral("SQL_INTEGER");
    case 5: return QStringLiteral("SQL_SMALLINT");
    case 6: return QStringLiteral("SQL_FLOAT");
    case 7: return QStringLiteral("SQL_REAL");
    case 8: return QStringLiteral("SQL_DOUBLE");
    case 9: return QStringLiteral("SQL_DATE");
    case 10: return QStringLiteral("SQL_TIME");
    case 11: return QStringLiteral("SQL_TIMESTAMP");
    case 12: return QStringLiteral("SQL_VARCHAR");
    case -1: return QStringLiteral("SQL_LONGVARCHAR");
    case -2: return QStringLiteral("SQL_BINARY");
    case -3: return QStringLiteral("SQL_VARBINARY");
    case -4: return QStringLiteral("SQL_LONGVARBINARY");
    case -5: return QStringLiteral("SQL_BIGINT");
    case -6: return QStringLiteral("SQL_TINYINT");
    case -7: return QStringLiteral("SQL_BIT");
    case -8: return QStringLiteral("SQL_WCHAR");
    case -9: return QStringLiteral("SQL_WVARCHAR");
    case -10: return QStringLiteral("SQL_WLONGVARCHAR");
    case -11: return QStringLiteral("SQL_GUID");
    default: return QStringLiteral("Unknown (%1)").arg(nDataType);
    }
}

bool CODBCColumns::ReadColumns(const QString& strTable)
{
    for (QStringList* pList : {&ColumnNames, &SQLTypeNames, &Remarks, &Owners, &Qualifiers, &TableNames, &TypeNames})
        pList->clear();
    for (std::vector<uint32_t>* pArray : {&DataTypes, &Nullables, &Scales, &Radixes, &Lengths, &Precisions})
        pArray->clear();
    if (!m_pDatabase->IsFunctionSupported(SQL_API_SQLCOLUMNS))
        return false;
    COdbcStatement statement(*m_pDatabase);
    statement.Columns(strTable);
    // Catalog columns: 1 qualifier, 2 owner, 3 table, 4 column, 5 data type, 6 type name,
    // 7 column size, 8 buffer length, 9 decimal digits, 10 radix, 11 nullable, 12 remarks.
    while (statement.Fetch()) {
        const auto text = [&](int n) { return statement.GetValue(n, FieldKind::Text, 255).m_strValue; };
        const auto number = [&](int n, uint32_t nNull) {
            const CFieldValue value = statement.GetValue(n, FieldKind::Int, 0);
            return value.m_bNull ? nNull : static_cast<uint32_t>(value.m_nValue);
        };
        Qualifiers << text(1);
        Owners << text(2);
        TableNames << text(3);
        ColumnNames << text(4);
        const uint32_t nDataType = number(5, 0);
        DataTypes.push_back(nDataType);
        TypeNames << text(6);
        Precisions.push_back(number(7, 0));
        Lengths.push_back(number(8, 0));
        Scales.push_back(number(9, static_cast<uint32_t>(-1)));
        Radixes.push_back(number(10, static_cast<uint32_t>(-1)));
        Nullables.push_back(number(11, 0));
        Remarks << text(12);
        SQLTypeNames << SQLTypeName(static_cast<int16_t>(static_cast<int32_t>(nDataType)));
    }
    return true;
}
