#pragma once

// One ODBC statement on an open connection: prepared or direct execution with bound
// parameters, forward fetching, reading columns by ordinal, and the catalog functions.
// The statement's query time-out is the connection's. Freed by the destructor.
//
//   COdbcStatement st(db);
//   st.Prepare("SELECT [COL_CALL] FROM [T] WHERE [COL_PRIMARY_KEY] = ?");
//   st.BindParameters({CFieldValue::FromInt(12)});
//   st.Execute();
//   while (st.Fetch())
//       QString strCall = st.GetValue(1, FieldKind::Text, 255).m_strValue;

#include "logbook/db/FieldValue.h"

#include <QString>
#include <sql.h>
#include <vector>

class COdbcDatabase;

class COdbcStatement {
public:
    explicit COdbcStatement(COdbcDatabase& database);
    ~COdbcStatement();
    COdbcStatement(const COdbcStatement&) = delete;
    COdbcStatement& operator=(const COdbcStatement&) = delete;

    // Statement texts pass through the connection's PrepareSQL ("[name]" rewrite).
    void Prepare(const QString& strSql);
    // Binds the values to the "?" markers in order; they are copied into buffers that
    // stay bound for the next BindParameters (the next row of a prepared statement).
    void BindParameters(const std::vector<CFieldValue>& aValues);
    void Execute();
    void ExecDirect(const QString& strSql);

    // Catalog functions: every table; the columns of one table; the indexes of one table.
    void Tables();
    void Columns(const QString& strTable);
    void Statistics(const QString& strTable);

    // Number of result columns, and a column's name (ordinals count from 1).
    int GetColumnCount();
    QString GetColumnName(int nOrdinal);

    // Binds result columns 1..n to buffers of the statement (SQLBindCol), one per kind
    // and, for texts, of the given number of characters: every later Fetch fills them
    // in one call, and GetValue of a bound column reads its buffer. Texts of more than
    // kLongTextChars characters stay unbound where the driver lets SQLGetData read any
    // column (GetValue then reads them in parts), so no buffer the size of the longest
    // possible value is filled on every row. Unbinds first.
    struct ColumnKind {
        FieldKind eKind;
        int nMaxChars;
    };
    static constexpr int kLongTextChars = 4000;
    void BindColumns(const std::vector<ColumnKind>& aColumns);

    // Next row; false at the end.
    bool Fetch();
    // Column nOrdinal of the current row read as the kind. A NULL column gives a value
    // with m_bNull set. Texts longer than nMaxChars are cut to nMaxChars (0: 255).
    CFieldValue GetValue(int nOrdinal, FieldKind eKind, int nMaxChars);

    long long GetRowCount();
    // Closes the open cursor (the statement can run again).
    void Close();

    SQLHSTMT GetHandle() const { return m_hStmt; }
    // The statement text last prepared or run, as sent to the driver.
    QString GetSQL() const { return m_strSql; }

private:
    struct BoundColumn;
    void ApplyTimeout();
    static CFieldValue BoundValue(const BoundColumn& column, int nMaxChars);
    void Unbind();

    COdbcDatabase& m_database;
    SQLHSTMT m_hStmt = SQL_NULL_HSTMT;
    QString m_strSql;
    // Parameter storage that must outlive SQLExecute.
    struct BoundParam {
        std::vector<SQLWCHAR> text;
        SQL_TIMESTAMP_STRUCT timestamp{};
        SQLINTEGER nInt = 0;
        SQLBIGINT nBig = 0;
        SQLSMALLINT nShort = 0;
        double dValue = 0.0;
        SQLLEN nIndicator = 0;
        SQLSMALLINT nSqlType = 0;  // texts: the SQL type bound
        FieldKind eKind = FieldKind::Text;
        bool bBound = false;
    };
    std::vector<BoundParam> m_aParams;
    std::vector<SQLWCHAR> m_aTextBuffer;  // GetValue's text parts
    // Bound result columns (BindColumns), by ordinal - 1.
    struct BoundColumn {
        FieldKind eKind = FieldKind::Text;
        bool bBound = false;
        SQLLEN nIndicator = 0;
        SQLINTEGER nInt = 0;
        SQLBIGINT nBig = 0;
        SQLSMALLINT nShort = 0;
        double dValue = 0.0;
        SQL_TIMESTAMP_STRUCT timestamp{};
        std::vector<SQLWCHAR> text;
    };
    std::vector<BoundColumn> m_aColumns;
};
