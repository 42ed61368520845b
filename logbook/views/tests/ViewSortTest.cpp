// Sorting the list by QSL dates (with their status) and by the computed columns, on a
// real SQLite file and a real MariaDB server.

#include "logbook/db/QsoColumns.h"
#include "logbook/db/tests/DbTestSupport.h"
#include "logbook/views/LogbookQuery.h"
#include "logbook/views/tests/ViewTestSupport.h"

#include <gtest/gtest.h>

using namespace viewtest;

namespace {

class ViewSort : public testing::TestWithParam<DatabaseEngine> {
protected:
    void SetUp() override
    {
        m_pDb = std::make_unique<dbtest::TestDatabase>(GetParam());
        ZLV_REQUIRE_ENGINE(*m_pDb);
        QString strError;
        ASSERT_TRUE(m_view.OpenConnectString(QStringLiteral("Sort"), m_pDb->ConnectString(), strError))
            << strError.toStdString();
        ASSERT_TRUE(m_view.Reload(false));
    }

    void Add(const char* pszCall, const QStringList& astrNames, const QStringList& astrValues)
    {
        ASSERT_EQ(AddFieldsByRequest(m_view,
                                     QStringList{QStringLiteral("CALL"), QStringLiteral("QSO_DATE"),
                                                 QStringLiteral("TIME_ON")} + astrNames,
                                     QStringList{QString::fromLatin1(pszCall), QStringLiteral("20240101"),
                                                 QStringLiteral("120000")} + astrValues),
                  1)
            << pszCall;
    }

    std::string Sorted(int nColumnId, bool bAscending)
    {
        EXPECT_TRUE(m_view.SortByColumn(nColumnId, bAscending)) << nColumnId;
        return RowTexts(m_view, {QsoCol::CALL}).join(QLatin1Char(',')).toStdString();
    }

    std::unique_ptr<dbtest::TestDatabase> m_pDb;
    CLogbookViewCore m_view;
};

}  // namespace

TEST_P(ViewSort, QslDatesSortWithTheirStatus)
{
    // Paper QSL received (date 75, status 77) and LoTW sent (date 41, status 42).
    Add("K1A", {"QSLRDATE", "QSL_RCVD", "LOTW_QSLSDATE", "LOTW_QSL_SENT"}, {"20240301", "Y", "20230101", "Y"});
    Add("K1B", {"QSLRDATE", "QSL_RCVD", "LOTW_QSLSDATE", "LOTW_QSL_SENT"}, {"20240501", "Y", "20230101", "N"});
    Add("K1C", {"QSLRDATE", "QSL_RCVD", "LOTW_QSLSDATE", "LOTW_QSL_SENT"}, {"20240601", "N", "20220101", "R"});
    Add("K1D", {"QSL_RCVD"}, {"Y"});
    // With the ascending flag dated rows first, the latest first; a status "N" counts as
    // no date however recent; ties go by call.
    EXPECT_EQ(Sorted(75, true), "K1B,K1A,K1C,K1D");
    EXPECT_EQ(Sorted(75, false), "K1D,K1C,K1A,K1B");
    EXPECT_EQ(Sorted(41, true), "K1A,K1C,K1B,K1D");
}

TEST_P(ViewSort, ComputedColumnsSortByTheTextTheyShow)
{
    Add("K2A", {"CONT", "IOTA"}, {"EU", "AF-001"});
    Add("K2B", {"CONT", "IOTA"}, {"AF", "EU-005"});
    Add("K2C", {"CONT", "IOTA"}, {"XX", "NA-001"});
    // Continent names: a code without a name shows nothing and comes first.
    EXPECT_EQ(Sorted(CLogbookViewCore::kColContName, true), "K2C,K2B,K2A");
    // Island groups by their names, not their references.
    m_view.m_fnIotaName = [](const QString& strIota) {
        if (strIota == QLatin1String("AF-001"))
            return QStringLiteral("Zanzibar");
        if (strIota == QLatin1String("EU-005"))
            return QStringLiteral("Great Britain");
        return QStringLiteral("Newfoundland");
    };
    EXPECT_EQ(Sorted(CLogbookViewCore::kColIotaName, true), "K2B,K2C,K2A");
    EXPECT_EQ(Sorted(CLogbookViewCore::kColIotaName, false), "K2A,K2C,K2B");
    // Ids that are no column leave the rows as they are.
    EXPECT_FALSE(m_view.SortByColumn(9004, true));
    EXPECT_FALSE(m_view.SortByColumn(-5, true));
    EXPECT_EQ(RowTexts(m_view, {QsoCol::CALL}).join(QLatin1Char(',')).toStdString(), "K2A,K2C,K2B");
}

TEST_P(ViewSort, QslStatusChoicesKeepOnlyTheirRows)
{
    // Credit texts: award 0 and award 2 by character position.
    Add("K3A", {"QSL_RCVD", "LOTW_QSL_RCVD", "CREDIT_SUBMITTED", "CREDIT_GRANTED"}, {"V", "N", "101", "100"});
    Add("K3B", {"QSL_RCVD", "LOTW_QSL_RCVD", "CREDIT_SUBMITTED", "CREDIT_GRANTED"}, {"Y", "V", "001", "000"});
    Add("K3C", {"QSL_RCVD", "LOTW_QSL_RCVD", "CREDIT_SUBMITTED"}, {"Y", "Y", "100"});
    Add("K3D", {"QSL_RCVD"}, {"v"});
    struct Case {
        int nVerified, nIndex, nKind;
        const char* pszCalls;
    };
    const Case aCases[] = {
        {0, 0, 0, "K3D,K3C,K3B,K3A"},  // the switch on, no choice: every row
        {1, 0, 0, "K3B,K3A"},          // "V" in paper or LoTW (with case)
        {0, 0, 1, "K3C"},              // award 0 submitted, not granted
        {0, 0, 2, "K3D,K3B"},          // award 0 not submitted
        {0, 0, 3, "K3A"},              // award 0 granted
        {0, 2, 4, "K3D,K3C,K3B,K3A"},  // award 2 not granted
        {0, 2, 1, "K3B,K3A"},          // award 2 submitted, not granted
        {1, 2, 1, "K3B,K3A"},
        {0, 80, 3, ""},                // a position in the overflow: nothing granted there
    };
    for (const Case& c : aCases) {
        CLogbookQuery filter;
        filter.QslFilterOn = 1;
        filter.QslVerifiedOnly = c.nVerified;
        filter.QslAwardIndex = c.nIndex;
        filter.QslCreditKind = c.nKind;
        m_view.ApplyFilterQuery(filter);
        EXPECT_EQ(m_view.GetLastErrorCount(), 0) << m_view.GetLastError().toStdString();
        EXPECT_EQ(RowTexts(m_view, {QsoCol::CALL}).join(QLatin1Char(',')).toStdString(), c.pszCalls)
            << c.nVerified << " " << c.nIndex << " " << c.nKind;
    }
    // The switch off: the choices are not looked at.
    CLogbookQuery filter;
    filter.QslVerifiedOnly = 1;
    m_view.ApplyFilterQuery(filter);
    EXPECT_EQ(m_view.GetRowCount(), 4);
}

INSTANTIATE_TEST_SUITE_P(Engines, ViewSort, testing::Values(SQLite, MySQL), dbtest::EngineParamName());
