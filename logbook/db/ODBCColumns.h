#pragma once

// The column catalog of one table (SQLColumns), read into parallel arrays in catalog
// order. Database errors are thrown as CDBException after the catalog is closed.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class COdbcDatabase;

class CODBCColumns {
public:
    explicit CODBCColumns(COdbcDatabase* pDatabase) : m_pDatabase(pDatabase) {}
    virtual ~CODBCColumns() = default;

    // False when the driver has no column catalog function.
    bool ReadColumns(const QString& strTable);

    // The symbolic ODBC name of a data type code ("SQL_VARCHAR", "Unknown (91)").
    static QString SQLTypeName(int nDataType);

    QStringList ColumnNames;
    QStringList SQLTypeNames;
    QStringList Remarks;
    QStringList Owners;
    QStringList Qualifiers;
    QStringList TableNames;
    QStringList TypeNames;
    std::vector<uint32_t> DataTypes;  // the ODBC code as a 32-bit pattern (-9 reads back as int32_t -9)
    std::vector<uint32_t> Nullables;
    std::vector<uint32_t> Scales;     // a null scale is -1
    std::vector<uint32_t> Radixes;    // a null radix is -1
    std::vector<uint32_t> Lengths;
    std::vector<uint32_t> Precisions;  // the column size

private:
    COdbcDatabase* m_pDatabase;
};
