#include "logbook/db/ODBCTables.h"

#include "logbook/db/OdbcDatabase.h"
#include "logbook/db/OdbcStatement.h"

#include <sqlext.h>

bool CODBCTables::ReadTables()
{
    for (QStringList* pList : {&TableNames, &TableTypes, &Qualifiers, &Owners, &Remarks})
        pList->clear();
    if (!m_pDatabase->IsFunctionSupported(SQL_API_SQLTABLES))
        return false;
    COdbcStatement statement(*m_pDatabase);
    statement.Tables();
    while (statement.Fetch()) {
        const auto text = [&](int n) { return statement.GetValue(n, FieldKind::Text, 255).m_strValue; };
        Qualifiers << text(1);
        Owners << text(2);
        TableNames << text(3);
        TableTypes << text(4);
        Remarks << text(5);
    }
    return true;
}

void CODBCTables::Describe(int nIndex, QStringList& astrLines) const
{
    if (nIndex < 0 || nIndex >= TableNames.size())
        return;
    astrLines << QStringLiteral("Table ......: %1").arg(TableNames.at(nIndex))
              << QStringLiteral("Type .......: %1").arg(TableTypes.at(nIndex))
              << QStringLiteral("Qualifier ..: %1").arg(Qualifiers.at(nIndex))
              << QStringLiteral("Owner ......: %1").arg(Owners.at(nIndex))
              << QStringLiteral("Remarks ....: %1").arg(Remarks.at(nIndex));
}
