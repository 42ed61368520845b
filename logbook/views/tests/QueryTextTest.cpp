// The WHERE texts of queries per database kind, the bound form that the list runs, and
// the statements of the list.

#include "logbook/views/LogbookQueries.h"
#include "logbook/views/LogbookQuery.h"
#include "logbook/views/LogbookViewCore.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

const QDateTime kNow(QDate(2024, 5, 1), QTime(14, 30, 0));

CLogbookQuery ValueRow(const QString& strField, int nType, const QString& strMatch)
{
    CLogbookQuery q;
    q.Field[0] = strField;
    q.Type[0] = nType;
    q.Match[0] = strMatch;
    q.Enable[0] = true;
    return q;
}

std::string Where(const CLogbookQuery& q, int nKind)
{
    return q.BuildWhere(nKind, false, kNow).toStdString();
}

}  // namespace

TEST(QueryText, BuiltInQueriesGiveTheirTextForEveryDatabaseKind)
{
    CLogbookQueries queries;
    queries.AddDefaults(2024);
    ASSERT_EQ(queries.GetSize(), 14);
    struct Expected {
        const char* pszTitle;
        const char* pszTop;
        const char* pszAccess;  // kind 1; kinds 2-4 use '...' for the date literals
        const char* pszOthers;
    };
    const Expected aExpected[] = {
        {"All", "", "", ""},
        {"Top 100", "TOP 100", "", ""},
        {"Top 250", "TOP 250", "", ""},
        {"Top 500", "TOP 500", "", ""},
        {"Top 1000", "TOP 1000", "", ""},
        {"2024", "", "((COL_TIME_ON >= #2024-01-01 00:00:00#) AND (COL_TIME_ON <= #2024-12-31 23:59:58#))",
         "((COL_TIME_ON >= '2024-01-01 00:00:00') AND (COL_TIME_ON <= '2024-12-31 23:59:58'))"},
        {"2023", "", "((COL_TIME_ON >= #2023-01-01 00:00:00#) AND (COL_TIME_ON <= #2023-12-31 23:59:58#))",
         "((COL_TIME_ON >= '2023-01-01 00:00:00') AND (COL_TIME_ON <= '2023-12-31 23:59:58'))"},
        {"2022", "", "((COL_TIME_ON >= #2022-01-01 00:00:00#) AND (COL_TIME_ON <= #2022-12-31 23:59:58#))",
         "((COL_TIME_ON >= '2022-01-01 00:00:00') AND (COL_TIME_ON <= '2022-12-31 23:59:58'))"},
        {"2021", "", "((COL_TIME_ON >= #2021-01-01 00:00:00#) AND (COL_TIME_ON <= #2021-12-31 23:59:58#))",
         "((COL_TIME_ON >= '2021-01-01 00:00:00') AND (COL_TIME_ON <= '2021-12-31 23:59:58'))"},
        {"2020", "", "((COL_TIME_ON >= #2020-01-01 00:00:00#) AND (COL_TIME_ON <= #2020-12-31 23:59:58#))",
         "((COL_TIME_ON >= '2020-01-01 00:00:00') AND (COL_TIME_ON <= '2020-12-31 23:59:58'))"},
        {"2019", "", "((COL_TIME_ON >= #2019-01-01 00:00:00#) AND (COL_TIME_ON <= #2019-12-31 23:59:58#))",
         "((COL_TIME_ON >= '2019-01-01 00:00:00') AND (COL_TIME_ON <= '2019-12-31 23:59:58'))"},
        {"CW", "", "(COL_MODE LIKE '%CW%')", "(COL_MODE LIKE '%CW%')"},
        {"SSB,LSB,USB", "",
         "((COL_MODE LIKE '%SSB%') OR (COL_MODE LIKE '%LSB%') OR (COL_MODE LIKE '%USB%'))",
         "((COL_MODE LIKE '%SSB%') OR (COL_MODE LIKE '%LSB%') OR (COL_MODE LIKE '%USB%'))"},
        {"RTTY", "", "(COL_MODE LIKE '%RTTY%')", "(COL_MODE LIKE '%RTTY%')"},
    };
    for (int i = 0; i < queries.GetSize(); ++i) {
        const CLogbookQuery& q = *queries.GetAt(i);
        const Expected& e = aExpected[i];
        SCOPED_TRACE(e.pszTitle);
        EXPECT_EQ(q.Title.toStdString(), e.pszTitle);
        EXPECT_EQ(q.GetTopClause().toStdString(), e.pszTop);
        EXPECT_EQ(Where(q, 1), e.pszAccess);
        for (int nKind : {2, 3, 4})
            EXPECT_EQ(Where(q, nKind), e.pszOthers) << "kind " << nKind;
        // An unknown kind has no date literal.
        EXPECT_EQ(Where(q, 0), std::string(e.pszOthers).find("COL_TIME_ON") == std::string::npos
                                   ? e.pszOthers
                                   : "((COL_TIME_ON >= ) AND (COL_TIME_ON <= ))");
    }
}

TEST(QueryText, ValueTestsFollowTheTableOfTestKinds)
{
    struct Case {
        const char* pszField;
        int nType;
        const char* pszMatch;
        int nKind;
        const char* pszExpected;
    };
    const Case aCases[] = {
        {"COL_CALL", 1, "", 2, "(COL_CALL = '' OR COL_CALL IS NULL)"},
        {"COL_CALL", 2, "", 2, "(COL_CALL <> '' OR COL_CALL IS NOT NULL)"},
        {"COL_NAME", 0, "O'Brien", 2, "(COL_NAME LIKE '%O''Brien%')"},
        {"COL_NAME", 0, "50%", 2, "(COL_NAME LIKE '%50[%]%')"},
        {"COL_NAME", 0, "a_b", 1, "(COL_NAME LIKE '%a[_]b%')"},
        {"COL_NAME", 1, "50%", 2, "(COL_NAME = '50%')"},
        {"COL_NAME", 1, "a,,b", 2, "((COL_NAME = 'a') OR (COL_NAME = '' OR COL_NAME IS NULL) OR (COL_NAME = 'b'))"},
        {"COL_NAME", 3, "x", 2, "(COL_NAME NOT LIKE '%x%')"},
        {"COL_NAME", 4, " x ", 2, "(COL_NAME LIKE 'x%')"},
        {"COL_NAME", 5, "x", 2, "(COL_NAME LIKE '%x')"},
        {"COL_NAME", 0, "", 2, ""},
        {"COL_AGE", 6, "42", 2, "(COL_AGE = 42)"},
        {"COL_AGE", 7, "42", 2, "(COL_AGE <> 42)"},
        {"COL_AGE", 8, "42", 2, "(COL_AGE > 42)"},
        {"COL_AGE", 9, "42", 2, "(COL_AGE < 42)"},
        {"COL_AGE", 10, "42", 2, "(COL_AGE >= 42)"},
        {"COL_AGE", 11, "42", 2, "(COL_AGE <= 42)"},
        {"COL_AGE", 6, "", 2, ""},
        {"COL_AGE", 12, "42", 2, ""},
        // MySQL/MariaDB and SQLite have no "[%]": their wildcards are escaped with "!".
        {"COL_NAME", 0, "50%", 3, "(COL_NAME LIKE '%50!%%' ESCAPE '!')"},
        {"COL_NAME", 4, "a_b!", 4, "(COL_NAME LIKE 'a!_b!!%' ESCAPE '!')"},
        {"COL_NAME", 0, "plain", 4, "(COL_NAME LIKE '%plain%')"},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(std::string(c.pszMatch) + " type " + std::to_string(c.nType));
        EXPECT_EQ(Where(ValueRow(QString::fromLatin1(c.pszField), c.nType, QString::fromLatin1(c.pszMatch)), c.nKind),
                  c.pszExpected);
    }
}

TEST(QueryText, RowsJoinFromLeftToRight)
{
    CLogbookQuery q;
    const char* apszCalls[] = {"A", "B", "C"};
    const int anLogic[] = {0, 1, 0};
    for (int i = 0; i < 3; ++i) {
        q.Field[i] = QStringLiteral("COL_CALL");
        q.Type[i] = 1;
        q.Match[i] = QString::fromLatin1(apszCalls[i]);
        q.Logic[i] = anLogic[i];
        q.Enable[i] = true;
    }
    // ((A OR B)) loses its third parenthesis pair, AND appends C, the whole is enclosed.
    EXPECT_EQ(Where(q, 3), "(((COL_CALL = 'A') OR (COL_CALL = 'B')) AND (COL_CALL = 'C'))");
    // Multi-line separators between rows; the OR between values of one row stays short.
    q.Match[2] = QStringLiteral("C,D");
    EXPECT_EQ(q.BuildWhere(2, true, kNow).toStdString(),
              "(((COL_CALL = 'A') OR\r\n(COL_CALL = 'B')) AND\r\n((COL_CALL = 'C') OR (COL_CALL = 'D')))");
    // A fourth row joined with AND wraps everything before it once more.
    q.Field[3] = QStringLiteral("COL_CALL");
    q.Type[3] = 1;
    q.Match[3] = QStringLiteral("E");
    q.Enable[3] = true;
    q.Match[2] = QStringLiteral("C");
    EXPECT_EQ(Where(q, 3),
              "((((COL_CALL = 'A') OR (COL_CALL = 'B')) AND (COL_CALL = 'C')) AND (COL_CALL = 'E'))");
}

TEST(QueryText, DateTestsComeFirstAndUseTheirBounds)
{
    struct Case {
        int nDateType;
        const char* pszExpected;  // SQL Server literals, now = 2024-05-01 14:30:00
    };
    const Case aCases[] = {
        {0, "((COL_TIME_ON >= '2024-05-01 00:00:00') AND (COL_TIME_ON <= '2024-05-01 23:59:59'))"},
        {1, "((COL_TIME_ON >= '2024-04-30 00:00:00') AND (COL_TIME_ON <= '2024-04-30 23:59:58'))"},
        {2, "((COL_TIME_ON <= '2024-03-07 00:00:00'))"},
        {3, "((COL_TIME_ON >= '2024-03-07 00:00:00'))"},
        {4, "((COL_TIME_ON >= '2024-03-07 00:00:00') AND (COL_TIME_ON <= '2024-03-07 23:59:59'))"},
        {5, "((COL_TIME_ON >= '2024-05-01 02:30:00'))"},
        {6, "((COL_TIME_ON >= '2024-04-30 14:30:00'))"},
        {7, "((COL_TIME_ON >= '2024-04-29 14:30:00'))"},
        {9, ""},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.nDateType);
        CLogbookQuery q;
        q.Field[0] = QStringLiteral("COL_USER_DEFINED_9");  // "QSO date" is tested on the start time
        q.EnableDate[0] = true;
        q.DateMatchType[0] = c.nDateType;
        q.Date1[0] = CDateTimeValue::FromParts(2024, 3, 7, 14, 30, 0);
        EXPECT_EQ(Where(q, 2), c.pszExpected);
    }
    // The date text comes first; a row with a date test and no value test adds only the date.
    CLogbookQuery q = ValueRow(QStringLiteral("COL_MODE"), 0, QStringLiteral("CW"));
    q.Field[1] = QStringLiteral("COL_TIME_ON");
    q.EnableDate[1] = true;
    q.DateMatchType[1] = 3;
    q.Date1[1] = CDateTimeValue::FromParts(2024, 3, 7);
    EXPECT_EQ(Where(q, 1), "((COL_TIME_ON >= #2024-03-07 00:00:00#)) AND (COL_MODE LIKE '%CW%')");
}

TEST(QueryText, CopyAndRangeNormaliseTheDates)
{
    CLogbookQuery q;
    q.Date1[2] = CDateTimeValue::FromParts(2024, 3, 7, 14, 30, 0);
    q.Date2[2] = CDateTimeValue::FromParts(2024, 3, 9, 1, 2, 3);
    CLogbookQuery copy;
    copy.Copy(q);
    EXPECT_EQ(copy.Date1[2].Format(QStringLiteral("%Y-%m-%d %H:%M:%S")), QStringLiteral("2024-03-07 00:00:00"));
    EXPECT_EQ(copy.Date2[2].Format(QStringLiteral("%Y-%m-%d %H:%M:%S")), QStringLiteral("2024-03-09 23:59:58"));
    q.Title = QStringLiteral("Mine");
    q.Maximum = 250;
    q.Enable[1] = true;
    q.Reset();
    EXPECT_EQ(q.Title, QStringLiteral("Mine"));
    EXPECT_EQ(q.Maximum, 0u);
    EXPECT_FALSE(q.Enable[1]);
    EXPECT_EQ(q.DateMatchType[1], 5);
    EXPECT_EQ(q.Date1[2].Format(QStringLiteral("%H:%M")), QStringLiteral("14:30"));
}

// A value typed by the user travels as a bound parameter: whatever it holds, the
// statement text stays the same.
TEST(QueryText, ValuesAreBoundAndNeverChangeTheStatement)
{
    const char* apszValues[] = {"G4ABC", "x') OR 1=1 --", "'; DROP TABLE TABLE_ZLV_CONTACTS_V01; --", "a' || 'b"};
    for (int nKind : {3, 4}) {
        for (int nType : {0, 1, 2, 4, 6}) {
            QString strSql;
            for (const char* pszValue : apszValues) {
                const CQueryCondition c =
                    ValueRow(QStringLiteral("COL_CALL"), nType, QString::fromLatin1(pszValue)).BuildCondition(nKind);
                ASSERT_TRUE(c.bValid);
                ASSERT_EQ(c.aParams.size(), 1u);
                if (strSql.isEmpty())
                    strSql = c.strSql;
                EXPECT_EQ(c.strSql, strSql) << pszValue;
                EXPECT_FALSE(QString(c.strSql).remove(QStringLiteral("ESCAPE '!'")).contains(QLatin1Char('\'')))
                    << c.strSql.toStdString();
            }
        }
    }
    const CQueryCondition c = ValueRow(QStringLiteral("COL_CALL"), 0, QStringLiteral("O'B")).BuildCondition(4);
    EXPECT_EQ(c.strSql, QStringLiteral("(COL_CALL LIKE ? ESCAPE '!')"));
    EXPECT_EQ(c.aParams.at(0).m_strValue, QStringLiteral("%O'B%"));
    const CQueryCondition d = ValueRow(QStringLiteral("COL_CALL"), 4, QStringLiteral("5_%")).BuildCondition(3);
    EXPECT_EQ(d.aParams.at(0).m_strValue, QStringLiteral("5!_!%%"));
}

TEST(QueryText, AColumnNameThatIsNoIdentifierIsRefused)
{
    for (const char* pszField : {"COL_CALL) OR (1=1", "COL_CALL --", "", "1COL"}) {
        const CQueryCondition c = ValueRow(QString::fromLatin1(pszField), 1, QStringLiteral("X")).BuildCondition(4);
        EXPECT_FALSE(c.bValid) << pszField;
        EXPECT_TRUE(c.strSql.isEmpty());
    }
    EXPECT_TRUE(ValueRow(QStringLiteral("COL_CALL"), 1, QStringLiteral("X")).BuildCondition(4).bValid);
}

TEST(QueryText, ListStatementPerDatabaseKind)
{
    struct Case {
        int nKind;
        const char* pszWhere;
        const char* pszTop;
        const char* pszExpected;
    };
    const Case aCases[] = {
        {1, "", "", "SELECT  COL_CALL FROM [TABLE_ZLV_CONTACTS_V01]  ORDER BY COL_TIME_ON DESC, COL_CALL DESC"},
        {2, "(A)", "TOP 50",
         "SELECT TOP 50 COL_CALL FROM [TABLE_ZLV_CONTACTS_V01]  WHERE (A) ORDER BY COL_TIME_ON DESC, COL_CALL DESC"},
        {3, "(A)", "TOP 50",
         "SELECT COL_CALL FROM TABLE_ZLV_CONTACTS_V01  WHERE (A) ORDER BY COL_TIME_ON DESC, COL_CALL DESC LIMIT 50"},
        {4, "", "", "SELECT COL_CALL FROM TABLE_ZLV_CONTACTS_V01  ORDER BY COL_TIME_ON DESC, COL_CALL DESC "},
        {0, "", "", ""},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(CLogbookViewCore::BuildSelectStatement(c.nKind, QStringLiteral("COL_CALL"),
                                                         QString::fromLatin1(c.pszWhere), QString::fromLatin1(c.pszTop))
                      .toStdString(),
                  c.pszExpected);
}
