// The duplicate cache over real databases.

#include "logbook/db/DuplicateQSOCache.h"
#include "logbook/db/LogbookQSORecordset.h"
#include "logbook/db/OdbcDatabase.h"
#include "logbook/db/tests/DbTestSupport.h"

using namespace dbtest;

namespace {

class Progress : public LogbookServices::IProgressControl {
public:
    void GetRange(int& nLower, int& nUpper) const override { nLower = m_nLower; nUpper = m_nUpper; }
    void SetRange(int nLower, int nUpper) override { m_nLower = nLower; m_nUpper = nUpper; ++m_nRangeSets; }
    int GetPos() const override { return m_nPos; }
    void SetPos(int nPos) override { m_nPos = nPos; }
    int m_nLower = 5, m_nUpper = 50, m_nPos = 17, m_nRangeSets = 0;
};

class DuplicateQSOCacheTest : public testing::TestWithParam<DatabaseEngine> {};

TEST_P(DuplicateQSOCacheTest, FindsStoredQsosByMinuteCallAndBand)
{
    TestDatabase db(GetParam());
    ZLV_REQUIRE_ENGINE(db);
    ASSERT_TRUE(CreateQsoTable(db));
    int nKeyNoon = 0, nKeySeconds = 0;
    {
        COdbcDatabase conn;
        conn.OpenEx(db.ConnectString());
        CLogbookQSORecordset rs(&conn);
        rs.Open(CRecordset::snapshot, QsoAddOnlySelect());
        const auto add = [&](const QString& strCall, const CDateTimeValue& dt, const QString& strBand) {
            rs.AddNew();
            rs.ClearFields(true);
            rs.m_COL_CALL = strCall;
            rs.m_COL_TIME_ON = dt;
            rs.m_COL_BAND = strBand;
            rs.Update();
            return rs.m_COL_PRIMARY_KEY;
        };
        nKeyNoon = add("G4ABC", CDateTimeValue::FromParts(2024, 3, 7, 12, 34, 0), "20m");
        nKeySeconds = add("DL1XYZ", CDateTimeValue::FromParts(2024, 3, 7, 12, 34, 20), "40m");
        add("W1AW", CDateTimeValue(0.25), "80m");  // a time without a date
    }

    LogCapture log;
    Progress progress;
    CDuplicateQSOCache cache;
    EXPECT_EQ(cache.Build(db.ConnectString(), &progress), 3);
    EXPECT_EQ(progress.m_nLower, 5);
    EXPECT_EQ(progress.m_nUpper, 50);
    EXPECT_EQ(progress.m_nPos, 17);
    EXPECT_EQ(progress.m_nRangeSets, 2);
    EXPECT_TRUE(log.Contains("Dupe Cache|Cache size: 3"));
    EXPECT_TRUE(log.Contains("Dupe Cache|Open ConnectionString: "));
    if (GetParam() == MySQL) {
        EXPECT_FALSE(log.Contains(GetMariaDb().strPassword));
    }

    struct Case {
        const char *pszDate, *pszTime, *pszCall, *pszBand;
        bool bFound;
        int nKey;
    };
    const Case cases[] = {
        {"20240307", "1234", "G4ABC", "20m", true, nKeyNoon},
        {"20240307", "123400", "g4abc", "20M", true, nKeyNoon},
        {"20240307", "1234", "DL1XYZ", "40m", false, 0},  // stored with 20 seconds
        {"20240307", "123420", "DL1XYZ", "40m", true, nKeySeconds},
        {"20240308", "1234", "G4ABC", "20m", false, 0},
        {"20240307", "1234", "G4ABC", "40m", false, 0},
        {"18991230", "060000", "W1AW", "80m", true, 0},
        {"20240307", "0600", "W1AW", "80m", false, 0},
    };
    for (const Case& c : cases) {
        int32_t nKey = -1;
        const bool bFound = cache.MakeKey(c.pszDate, c.pszTime, c.pszCall, c.pszBand, nKey);
        EXPECT_EQ(bFound, c.bFound) << c.pszDate << " " << c.pszTime << " " << c.pszCall;
        if (c.bFound && c.nKey) {
            EXPECT_EQ(nKey, c.nKey) << c.pszCall;
        }
        if (!c.bFound) {
            EXPECT_EQ(nKey, -1);
        }
    }
}

TEST_P(DuplicateQSOCacheTest, EmptyTableGivesNoKeys)
{
    TestDatabase db(GetParam());
    ZLV_REQUIRE_ENGINE(db);
    ASSERT_TRUE(CreateQsoTable(db));
    LogCapture log;
    CDuplicateQSOCache cache;
    EXPECT_EQ(cache.Build(db.ConnectString(), nullptr), 0);
    EXPECT_TRUE(log.Contains("Dupe Cache|Cache size: 0"));
}

INSTANTIATE_TEST_SUITE_P(Engines, DuplicateQSOCacheTest, testing::Values(SQLite, MySQL), EngineParamName());

TEST(DuplicateQSOCache, MissingDataSourceShowsTheErrorWithTheMaskedConnectString)
{
    QString strDetails, strTitle;
    LogbookServices::Dialogs dialogs;
    dialogs.fnErrorDetails = [&](const QString& t, const QString&, const QString& d) {
        strTitle = t;
        strDetails = d;
    };
    LogbookServices::SetDialogs(dialogs);
    CDuplicateQSOCache cache;
    Progress progress;
    EXPECT_EQ(cache.Build("DSN=Missing Source;UID=op;PWD=hush%&^*;", &progress), 0);
    EXPECT_EQ(strTitle, "Dupe Cache");
    EXPECT_EQ(strDetails, "Error opening data source  'DSN=Missing Source;UID=op;PWD=********;'");
    EXPECT_EQ(progress.m_nRangeSets, 0);
    LogbookServices::SetDialogs({});
}

TEST(DuplicateQSOCache, CleanConnectString)
{
    EXPECT_EQ(CDuplicateQSOCache::CleanConnectString("Driver={MariaDB Unicode};User=a;Password=x;y;Server=h%1;"),
              "Driver={MariaDB Unicode};User=a;Password=********;y;Server=h1;");
    EXPECT_EQ(CDuplicateQSOCache::CleanConnectString("Driver={A *.mdb};pwd={a;b}"), "Driver={A .mdb};pwd=********");
}

}  // namespace
