#pragma once

// The table catalog of a data source (SQLTables without any filter, so views and system
// tables are listed too), read into parallel arrays in catalog order. Database errors
// are thrown as CDBException.

#include <QString>
#include <QStringList>

class COdbcDatabase;

class CODBCTables {
public:
    explicit CODBCTables(COdbcDatabase* pDatabase) : m_pDatabase(pDatabase) {}
    virtual ~CODBCTables() = default;

    // False when the driver has no table catalog function.
    bool ReadTables();
    // Appends the five description lines of table nIndex.
    void Describe(int nIndex, QStringList& astrLines) const;

    QStringList TableNames;
    QStringList TableTypes;
    QStringList Qualifiers;
    QStringList Owners;
    QStringList Remarks;

private:
    COdbcDatabase* m_pDatabase;
};
