// Queries run on a fixture logbook on SQLite and MariaDB: the built-in queries, user
// filters whose values are bound, limits and the distinct rule.

#include "logbook/db/tests/DbTestSupport.h"
#include "logbook/views/LogbookQueries.h"
#include "logbook/views/tests/ViewTestSupport.h"

#include <gtest/gtest.h>

using namespace viewtest;

namespace {

constexpr int kCall = 11;

const Qso kFixture[] = {
    {"G6OLD", "20150101", "120000", "CW", "20m", "Old timer"},
    {"G5FT8", "20190505", "120000", "FT8", "20m", "500 Hz"},
    {"G4RTTY", "20220202", "120000", "RTTY", "40m", "O'Brien"},
    {"G3USB", "20230701", "120000", "USB", "20m", "Ann"},
    {"G1CW", "20240301", "000000", "CW", "20m", "50% off"},
    {"G2SSB", "20241231", "235958", "SSB", "2m", "x_y"},
};

class ViewQuery : public testing::TestWithParam<DatabaseEngine> {
protected:
    void SetUp() override
    {
        m_pDb = std::make_unique<dbtest::TestDatabase>(GetParam());
        ZLV_REQUIRE_ENGINE(*m_pDb);
        QString strError;
        ASSERT_TRUE(m_view.OpenConnectString(QStringLiteral("Fixture"), m_pDb->ConnectString(), strError))
            << strError.toStdString();
        for (const Qso& qso : kFixture)
            ASSERT_EQ(AddByRequest(m_view, qso), 1);
    }

    QString Calls(const CLogbookQuery& query)
    {
        m_view.SetQuery(query);
        EXPECT_TRUE(m_view.Reload(false)) << m_view.GetLastError().toStdString();
        return RowTexts(m_view, {kCall}).join(QLatin1Char(','));
    }

    std::unique_ptr<dbtest::TestDatabase> m_pDb;
    CLogbookViewCore m_view;
};

CLogbookQuery Filter(const char* pszField, int nType, const QString& strMatch)
{
    CLogbookQuery q;
    q.Field[0] = QString::fromLatin1(pszField);
    q.Type[0] = nType;
    q.Match[0] = strMatch;
    q.Enable[0] = true;
    return q;
}

}  // namespace

TEST_P(ViewQuery, BuiltInQueriesListTheirQsos)
{
    CLogbookQueries queries;
    queries.AddDefaults(2024);
    const QString strAll = QStringLiteral("G2SSB,G1CW,G3USB,G4RTTY,G5FT8,G6OLD");
    const std::pair<const char*, QString> aExpected[] = {
        {"All", strAll},
        {"Top 100", strAll},
        {"Top 1000", strAll},
        {"2024", QStringLiteral("G2SSB,G1CW")},
        {"2023", QStringLiteral("G3USB")},
        {"2022", QStringLiteral("G4RTTY")},
        {"2021", QString()},
        {"2019", QStringLiteral("G5FT8")},
        {"CW", QStringLiteral("G1CW,G6OLD")},
        {"SSB,LSB,USB", QStringLiteral("G2SSB,G3USB")},
        {"RTTY", QStringLiteral("G4RTTY")},
    };
    for (const auto& [pszTitle, strCalls] : aExpected) {
        const int nIndex = queries.FindByTitle(QString::fromLatin1(pszTitle));
        ASSERT_GE(nIndex, 0) << pszTitle;
        EXPECT_EQ(Calls(*queries.GetAt(nIndex)), strCalls) << pszTitle;
        EXPECT_EQ(m_view.GetQueryTitle(), QString::fromLatin1(pszTitle));
    }
}

TEST_P(ViewQuery, MaximumLimitsToTheNewestRows)
{
    CLogbookQuery q;
    q.Maximum = 2;
    EXPECT_EQ(Calls(q), QStringLiteral("G2SSB,G1CW"));
}

TEST_P(ViewQuery, FilterValuesMatchLiterallyAndCannotChangeTheStatement)
{
    const std::tuple<const char*, int, QString, QString> aCases[] = {
        {"COL_NAME", 0, QStringLiteral("50%"), QStringLiteral("G1CW")},  // not "500 Hz"
        {"COL_NAME", 0, QStringLiteral("_"), QStringLiteral("G2SSB")},   // only the name with "_"
        {"COL_NAME", 1, QStringLiteral("O'Brien"), QStringLiteral("G4RTTY")},
        {"COL_NAME", 4, QStringLiteral("o'b"), QStringLiteral("G4RTTY")},
        {"COL_NAME", 1, QStringLiteral("x' OR '1'='1"), QString()},
        {"COL_NAME", 0, QStringLiteral("') OR 1=1 OR ('"), QString()},
        {"COL_CALL", 6, QStringLiteral("1 OR 1=1"), QString()},
        {"COL_CALL", 1, QStringLiteral("G1CW'; DELETE FROM TABLE_ZLV_CONTACTS_V01; --"), QString()},
    };
    for (const auto& [pszField, nType, strMatch, strCalls] : aCases) {
        m_view.ApplyFilterQuery(Filter(pszField, nType, strMatch));
        EXPECT_EQ(m_view.GetLastErrorCount(), 0) << m_view.GetLastError().toStdString();
        EXPECT_EQ(RowTexts(m_view, {kCall}).join(QLatin1Char(',')), strCalls) << strMatch.toStdString();
        EXPECT_EQ(m_view.GetQueryTitle(), QStringLiteral("Filter"));
        EXPECT_TRUE(m_view.IsFilterActive());
    }
    EXPECT_EQ(CountQsos(m_pDb->ConnectString()), 6);
    // A column name that is no identifier is refused; the stored query's rows stay.
    m_view.ApplyFilterQuery(Filter("COL_CALL) OR (1=1", 1, QStringLiteral("X")));
    EXPECT_EQ(m_view.GetLastErrorCount(), 1);
    m_view.ClearFilterQuery();
    ASSERT_TRUE(m_view.Reload(false));
    EXPECT_EQ(m_view.GetRowCount(), 6);
    EXPECT_EQ(m_view.GetQueryTitle(), QStringLiteral("All"));
}

TEST_P(ViewQuery, DistinctListsTheNewestRowPerValue)
{
    CLogbookQuery q;
    q.DistinctEnable = true;
    q.Distinct = QStringLiteral("COL_BAND");
    EXPECT_EQ(Calls(q), QStringLiteral("G2SSB,G1CW,G4RTTY"));
    q.Distinct = QStringLiteral("COL_MODE");
    EXPECT_EQ(Calls(q), QStringLiteral("G2SSB,G1CW,G3USB,G4RTTY,G5FT8"));
}

TEST_P(ViewQuery, DateTestsIncludeTheirBoundaries)
{
    CLogbookQuery q;
    q.Field[0] = QStringLiteral("COL_TIME_ON");
    q.EnableDate[0] = true;
    q.DateMatchType[0] = 4;  // On
    q.Date1[0] = CDateTimeValue::FromParts(2024, 3, 1, 15, 0, 0);
    EXPECT_EQ(Calls(q), QStringLiteral("G1CW"));  // at 00:00:00 of that day
    q.Date1[0] = CDateTimeValue::FromParts(2024, 12, 31);
    EXPECT_EQ(Calls(q), QStringLiteral("G2SSB"));  // at 23:59:58
    q.DateMatchType[0] = 2;  // Before
    q.Date1[0] = CDateTimeValue::FromParts(2022, 2, 3);
    EXPECT_EQ(Calls(q), QStringLiteral("G4RTTY,G5FT8,G6OLD"));
}

INSTANTIATE_TEST_SUITE_P(Engines, ViewQuery, testing::Values(SQLite, MySQL), dbtest::EngineParamName());
