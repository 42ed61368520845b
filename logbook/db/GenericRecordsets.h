#pragma once

// Small record sets over the QSO table whose columns are chosen at run time: a count of a
// column, a count of its distinct values, one text column, and up to 138 text columns
// (which hide the credit overflow kept in COL_USER_DEFINED_6). Each takes an open
// connection, the table, the column(s) and a filter (the WHERE text without WHERE), and
// is opened as a snapshot with its default SQL or the caller's own statement.
//
// Filters are SQL text and must be built by the program, never from outside input.

#include "logbook/db/Recordset.h"

#include <QString>
#include <QStringList>
#include <array>

class CRecordsetCount : public CRecordset {
public:
    CRecordsetCount(COdbcDatabase* pDatabase, const QString& strColumn, const QString& strTable, const QString& strFilter);
    QString GetDefaultConnect() override { return QStringLiteral("!"); }
    QString GetDefaultSQL() override { return m_strTable; }
    void DoFieldExchange(CFieldExchange* pFX) override;

    QString m_strSelect;  // "Count([column])"
    QString m_strTable;   // "[table]"
    double m_dResult = 0.0;
};

// The count of a column's distinct values: m_strSelect is "Count(Distinct([column]))".
class CRecordsetCountDistinct : public CRecordsetCount {
public:
    CRecordsetCountDistinct(COdbcDatabase* pDatabase, const QString& strColumn, const QString& strTable,
                            const QString& strFilter);
};

class CRecordsetSingle : public CRecordset {
public:
    CRecordsetSingle(COdbcDatabase* pDatabase, const QString& strTable, const QString& strColumn, const QString& strFilter);
    bool Open(unsigned nOpenType = useDefaultType, const QString& strSql = {}, unsigned nOptions = none) override
    {
        return CRecordset::Open(nOpenType, strSql, nOptions);
    }
    QString GetDefaultConnect() override { return QStringLiteral("!"); }
    QString GetDefaultSQL() override { return m_strTable; }
    void DoFieldExchange(CFieldExchange* pFX) override;

    QString m_strColumn;  // "[column]"
    QString m_strTable;
    QString m_strValue;
};

class CRecordsetMultiple : public CRecordset {
public:
    static constexpr int kMaxColumns = 138;

    CRecordsetMultiple(COdbcDatabase* pDatabase, const QString& strTable, const QStringList& astrColumns,
                       const QString& strFilter);
    QString GetDefaultConnect() override { return QStringLiteral("!"); }
    QString GetDefaultSQL() override { return m_strTable; }
    QString GetKeyColumn() const override;
    void DoFieldExchange(CFieldExchange* pFX) override;

    QString GetValue(int nIndex) const;
    void SetValue(int nIndex, const QString& strText);
    QString GetColumnList() const;
    int GetBoundColumnCount() const { return m_nBound; }

    std::array<QString, kMaxColumns> m_astrColumns;
    std::array<QString, kMaxColumns> m_astrValues;
    int m_nBound = 0;
    int m_nSubmittedIndex = -1;
    int m_nGrantedIndex = -1;
    int m_nOverflowIndex = -1;
    QString m_strTable;
};
