#pragma once

// A stored query ("selection"): up to six conditions on QSO columns (a value test and a
// date test each), a row limit, an optional layout and an optional distinct column, and
// the WHERE condition it gives for each database kind.
//
// The condition exists in two forms built together:
//   - the bound form that the list runs: every value the user typed travels as a bound
//     parameter ("?"), so no value can change the statement; column names must be plain
//     identifiers, or the condition is refused;
//   - the text form with the values written in as literals (quotes doubled), for the
//     program log and the query sheet's preview.
// For MySQL/MariaDB and SQLite a LIKE value that holds "%", "_" or "!" is escaped with
// "!" and the test carries ESCAPE '!' (their LIKE has no "[%]" form); Access and SQL
// Server keep the bracket form.

#include "logbook/db/DateTimeValue.h"
#include "logbook/db/FieldValue.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

constexpr int kQueryRows = 6;

// The bound condition of a query.
struct CQueryCondition {
    QString strSql;                       // with "?" markers; empty: no condition
    std::vector<CFieldValue> aParams;     // in marker order
    QString strText;                      // the same condition with literals
    bool bValid = true;                   // false: a column name is not an identifier
    QString strError;
};

class CLogbookQuery {
public:
    CLogbookQuery();
    virtual ~CLogbookQuery() = default;
    CLogbookQuery(const CLogbookQuery&) = default;
    CLogbookQuery& operator=(const CLogbookQuery&) = default;

    // Copies every field; the dates of every row become 00:00:00 (Date1) and 23:59:58
    // (Date2) of their days.
    void Copy(const CLogbookQuery& other);
    void SetDateRange(int nRow, const CDateTimeValue& dtFrom, const CDateTimeValue& dtTo);
    // Back to the defaults, except the title, the comment and the dates.
    void Reset();

    // The condition text without WHERE (literals); also written to the program log.
    QString BuildWhere(int nDatabaseKind, bool bMultiLine) const;
    QString BuildWhere(int nDatabaseKind, bool bMultiLine, const QDateTime& dtNow) const;
    // The condition as the list runs it.
    CQueryCondition BuildCondition(int nDatabaseKind) const;
    CQueryCondition BuildCondition(int nDatabaseKind, bool bMultiLine, const QDateTime& dtNow) const;
    // "TOP %u" with Maximum, empty when Maximum is 0.
    QString GetTopClause() const;

    bool DistinctEnable = false;
    bool DistinctIgnore = true;
    std::array<bool, kQueryRows> Enable{};
    std::array<bool, kQueryRows> EnableDate{};
    std::array<CDateTimeValue, kQueryRows> Date1{};
    std::array<CDateTimeValue, kQueryRows> Date2{};
    std::array<int32_t, kQueryRows> DateMatchType{};
    QString Comment;
    QString Distinct;
    std::array<QString, kQueryRows> Field{};
    std::array<QString, kQueryRows> Match{};
    QString Title;
    uint32_t Maximum = 0;
    std::array<int32_t, kQueryRows> Logic{};
    std::array<int32_t, kQueryRows> Type{};
    bool LayoutEnable = false;
    QStringList Layout;
    // The QSL-status filter of the filter query (never written to the query file).
    int32_t QslFilterOn = 0;
    int32_t QslVerifiedOnly = 0;
    int32_t QslAwardIndex = 0;
    int32_t QslCreditKind = 0;
};

// "#%s %02d:%02d:%02d#" (Access) or "'%s %02d:%02d:%02d'" (the other kinds) of the date
// as "%Y-%m-%d"; empty for an unknown kind.
QString FormatDateLiteral(int nDatabaseKind, const CDateTimeValue& dtValue);
// "%Y-%m-%d %H:%M:%S" (SQLite: with ".000", as its driver stores date-times): the value
// a date bound travels as.
QString FormatDateParameter(int nDatabaseKind, const CDateTimeValue& dtValue);
bool DateMatchTypeNeedsDate(int nDateMatchType);

// The test vocabularies: (display name, code).
struct QueryMatchType {
    const char16_t* pszName;
    int nCode;
};
int GetTextMatchTypeCount();
QueryMatchType GetTextMatchType(int nIndex);
int GetNumberMatchTypeCount();
QueryMatchType GetNumberMatchType(int nIndex);
int GetDateMatchTypeCount();
QueryMatchType GetDateMatchType(int nIndex);

// The default column layout of new queries and layouts.
QStringList DefaultColumnLayout();
