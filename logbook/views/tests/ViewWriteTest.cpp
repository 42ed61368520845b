// The logbook view as the only writer of its database, on a real SQLite file and a real
// MariaDB server: opening creates the table, requests add, update and delete QSOs, bad
// requests are refused without touching what is stored.

#include "logbook/db/DSNSupport.h"
#include "logbook/db/OdbcDatabase.h"
#include "logbook/db/OdbcStatement.h"
#include "logbook/db/QsoColumns.h"
#include "logbook/db/tests/DbTestSupport.h"
#include "logbook/views/QSOInterchange.h"
#include "logbook/views/tests/ViewTestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace viewtest;

namespace {

constexpr int kCall = QsoCol::CALL;
constexpr int kMode = 46;
constexpr int kName = 64;
constexpr int kKey = QsoCol::PRIMARY_KEY;

class ViewWrite : public testing::TestWithParam<DatabaseEngine> {
protected:
    void SetUp() override
    {
        m_pDb = std::make_unique<dbtest::TestDatabase>(GetParam());
        ZLV_REQUIRE_ENGINE(*m_pDb);
        QString strError;
        ASSERT_TRUE(m_view.OpenConnectString(QStringLiteral("Test Logbook"), m_pDb->ConnectString(), strError))
            << strError.toStdString();
        ASSERT_TRUE(m_view.Reload(false));
    }

    QString Connect() const { return m_pDb->ConnectString(); }

    std::unique_ptr<dbtest::TestDatabase> m_pDb;
    CLogbookViewCore m_view;
};

QString WriteRequestFile(const QStringList& astrNames, const QStringList& astrValues)
{
    CQSOInterchange interchange;
    QString strPath;
    EXPECT_TRUE(interchange.WriteRequest(astrNames, astrValues, strPath));
    return strPath;
}

}  // namespace

TEST_P(ViewWrite, OpeningCreatesTheTableAndItsIndexes)
{
    CDSNSupport support(true);
    support.ReadTables(Connect());
    EXPECT_TRUE(support.HasTable(QStringLiteral("TABLE_ZLV_CONTACTS_V01")));
    COdbcDatabase db;
    db.OpenEx(Connect());
    COdbcStatement st(db);
    st.ExecDirect(GetParam() == SQLite
                      ? QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name LIKE 'ZLV_IDX_%'")
                      : QStringLiteral("SELECT COUNT(DISTINCT INDEX_NAME) FROM information_schema.STATISTICS WHERE "
                                       "TABLE_SCHEMA = DATABASE() AND INDEX_NAME LIKE 'ZLV_IDX_%'"));
    ASSERT_TRUE(st.Fetch());
    EXPECT_GT(st.GetValue(1, FieldKind::Int, 0).m_nValue, 0);
    EXPECT_EQ(m_view.GetDatabaseType(), GetParam() == SQLite ? 4 : 3);
    EXPECT_EQ(m_view.GetRowCount(), 0);
}

TEST(ViewOpen, AnOlderSQLiteLogbookGetsTheCallSortIndexOnOpen)
{
    dbtest::TestDatabase db(SQLite);
    ZLV_REQUIRE_ENGINE(db);
    auto countIndex = [&] {
        COdbcDatabase odbc;
        odbc.OpenEx(db.ConnectString());
        COdbcStatement st(odbc);
        st.ExecDirect(QStringLiteral(
            "SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = 'ZLV_IDX_COL_CALL_NOCASE'"));
        return st.Fetch() ? st.GetValue(1, FieldKind::Int, 0).m_nValue : -1;
    };
    QString strError;
    {
        CLogbookViewCore view;
        ASSERT_TRUE(view.OpenConnectString(QStringLiteral("Old"), db.ConnectString(), strError));
        ASSERT_EQ(AddByRequest(view, {"G4ABC", "20240501", "143000", "CW", "20m"}), 1);
    }
    EXPECT_EQ(countIndex(), 1);
    {
        // A logbook from before the index: its table and QSOs without it.
        COdbcDatabase odbc;
        odbc.OpenEx(db.ConnectString());
        odbc.ExecuteSQL(QStringLiteral("DROP INDEX ZLV_IDX_COL_CALL_NOCASE"));
    }
    ASSERT_EQ(countIndex(), 0);
    CLogbookViewCore view;
    ASSERT_TRUE(view.OpenConnectString(QStringLiteral("Old"), db.ConnectString(), strError)) << strError.toStdString();
    EXPECT_EQ(countIndex(), 1);
    ASSERT_TRUE(view.Reload(false));
    EXPECT_EQ(view.GetRowCount(), 1);
}

TEST_P(ViewWrite, AnAddedQsoIsStoredOnceAndShownAtTheTop)
{
    int nInserted = 0;
    m_view.m_fnRowInsertedAtTop = [&] { ++nInserted; };
    ASSERT_EQ(AddByRequest(m_view, {"G4ABC", "20240501", "143000", "CW", "20m", "Bob"}), 1);
    ASSERT_EQ(AddByRequest(m_view, {"DL1XYZ", "20230101", "080000", "SSB", "40m", "Jörg"}), 1);
    EXPECT_EQ(nInserted, 2);
    // The newest request is at the top, whatever its time.
    EXPECT_EQ(RowTexts(m_view, {kCall, kMode, kName}),
              QStringList({QStringLiteral("DL1XYZ|SSB|Jörg"), QStringLiteral("G4ABC|CW|Bob")}));
    EXPECT_EQ(CountQsos(Connect()), 2);
    // A reload lists them newest QSO first.
    ASSERT_TRUE(m_view.Reload(true));
    EXPECT_EQ(RowTexts(m_view, {kCall}), QStringList({QStringLiteral("G4ABC"), QStringLiteral("DL1XYZ")}));
    EXPECT_EQ(m_view.GetCellText(0, 103), QStringLiteral("2024-05-01@14:30:00"));
}

TEST_P(ViewWrite, AnAddRightAfterAReloadKeepsEveryListedRow)
{
    // The list has counted its rows but read none of their keys yet.
    FillLogbook(Connect(), GetParam(), 3);
    ASSERT_TRUE(m_view.Reload(false));
    ASSERT_EQ(AddByRequest(m_view, {"G4NEW", "20300101", "000000", "CW", "20m"}), 1);
    EXPECT_EQ(RowTexts(m_view, {kCall}).join(QLatin1Char(',')).toStdString(), "G4NEW,K3,K2,K1");
}

TEST_P(ViewWrite, ARequestFileIsPerformedOnce)
{
    const QString strPath = WriteRequestFile({QStringLiteral("CALL")}, {QStringLiteral("W1AW")});
    EXPECT_EQ(m_view.OnInterchangeRequest(2, strPath), 1);
    EXPECT_EQ(m_view.OnInterchangeRequest(2, strPath), 0);
    EXPECT_EQ(CountQsos(Connect()), 1);
    EXPECT_EQ(m_view.GetRowCount(), 1);
    CQSOInterchange interchange;
    bool bStatus = false;
    QString strError;
    interchange.ReadResults(strPath, bStatus, strError);
    EXPECT_TRUE(bStatus);
    EXPECT_EQ(strError, QString());
}

TEST_P(ViewWrite, UpdateByKeyChangesTheRecordAndItsRow)
{
    ASSERT_EQ(AddByRequest(m_view, {"G4ABC", "20240501", "143000", "CW", "20m", "Bob"}), 1);
    ASSERT_EQ(AddByRequest(m_view, {"K1ABC", "20240502", "143000", "CW", "20m", "Al"}), 1);
    const int nKey = m_view.GetRowKey(1);
    ASSERT_EQ(m_view.GetCellText(1, kCall), QStringLiteral("G4ABC"));

    // Code 3: the key and row travel with the request.
    int nChangedRow = -1;
    m_view.m_fnRowChanged = [&](int nRow) { nChangedRow = nRow; };
    QString strPath = WriteRequestFile({QStringLiteral("COL_EQSL_QSL_SENT"), QStringLiteral("NAME")},
                                       {QStringLiteral("Y"), QStringLiteral("Robert")});
    m_view.OnInterchangeRequest(3, strPath, nKey, 1);
    CQSOInterchange interchange;
    bool bStatus = false;
    QString strError;
    interchange.ReadResults(strPath, bStatus, strError);
    EXPECT_TRUE(bStatus) << strError.toStdString();
    EXPECT_EQ(nChangedRow, 1);
    EXPECT_EQ(m_view.GetCellText(1, kName), QStringLiteral("Robert"));
    EXPECT_EQ(m_view.GetCellText(1, 28), QStringLiteral("Y"));  // COL_EQSL_QSL_SENT

    // Code 13: the key inside the request, taken out of the fields.
    strPath = WriteRequestFile({QStringLiteral("COL_PRIMARY_KEY"), QStringLiteral("MODE")},
                               {QString::number(nKey), QStringLiteral("RTTY")});
    m_view.OnInterchangeRequest(13, strPath);
    interchange.ReadResults(strPath, bStatus, strError);
    EXPECT_TRUE(bStatus) << strError.toStdString();
    ASSERT_TRUE(m_view.Reload(true));
    EXPECT_EQ(RowTexts(m_view, {kCall, kMode, kName}),
              QStringList({QStringLiteral("K1ABC|CW|Al"), QStringLiteral("G4ABC|RTTY|Robert")}));
}

TEST_P(ViewWrite, ModifyRequestsWithoutAUsableKeyChangeNothing)
{
    ASSERT_EQ(AddByRequest(m_view, {"G4ABC", "20240501", "143000", "CW", "20m", "Bob"}), 1);
    const int nKey = m_view.GetRowKey(0);
    struct Case {
        QStringList astrNames;
        QStringList astrValues;
        const char* pszError;
    };
    const Case aCases[] = {
        {{QStringLiteral("PRIMARY_KEY"), QStringLiteral("NAME")}, {QString::number(nKey), QStringLiteral("X")},
         "Primary Key COL_PRIMARY_KEY not found"},
        {{QStringLiteral("COL_PRIMARY_KEY"), QStringLiteral("NAME")}, {QStringLiteral("abc"), QStringLiteral("X")},
         "Primary Key COL_PRIMARY_KEY not found"},
        {{QStringLiteral("COL_PRIMARY_KEY"), QStringLiteral("NAME")},
         {QString::number(nKey + 1000), QStringLiteral("X")}, "Failed with no error string"},
        {{QStringLiteral("COL_PRIMARY_KEY"), QStringLiteral("NOSUCHFIELD")}, {QString::number(nKey), QStringLiteral("X")},
         "Unknown field \"NOSUCHFIELD\""},
    };
    for (const Case& c : aCases) {
        const QString strPath = WriteRequestFile(c.astrNames, c.astrValues);
        m_view.OnInterchangeRequest(13, strPath);
        CQSOInterchange interchange;
        bool bStatus = true;
        QString strError;
        interchange.ReadResults(strPath, bStatus, strError);
        EXPECT_FALSE(bStatus);
        EXPECT_EQ(strError.toStdString(), c.pszError);
    }
    ASSERT_TRUE(m_view.Reload(true));
    EXPECT_EQ(RowTexts(m_view, {kCall, kName}), QStringList({QStringLiteral("G4ABC|Bob")}));
}

TEST_P(ViewWrite, DeleteByKeyRemovesExactlyThoseQsos)
{
    for (const char* pszCall : {"A1A", "B2B", "C3C", "D4D"})
        ASSERT_EQ(AddByRequest(m_view, {pszCall, "20240501", "143000", "CW", "20m"}), 1);
    ASSERT_EQ(RowTexts(m_view, {kCall}).join(QLatin1Char(',')), QStringLiteral("D4D,C3C,B2B,A1A"));
    m_view.DeleteByKeys({static_cast<uint32_t>(m_view.GetRowKey(1)), static_cast<uint32_t>(m_view.GetRowKey(3)),
                         999999u});
    EXPECT_EQ(CountQsos(Connect()), 2);
    QStringList astrCalls = RowTexts(m_view, {kCall});
    astrCalls.sort();
    EXPECT_EQ(astrCalls, QStringList({QStringLiteral("B2B"), QStringLiteral("D4D")}));
}

// Requests that cannot be performed: the sender learns why, nothing is reported stored
// that is not, and the stored QSOs stay as they were.
TEST_P(ViewWrite, BadRequestsAreRefusedAndStoreNothing)
{
    ASSERT_EQ(AddByRequest(m_view, {"G4ABC", "20240501", "143000", "CW", "20m", "Bob"}), 1);
    CQSOInterchange interchange;

    // A truncated request file: no request, so no answer.
    QString strPath = WriteRequestFile({QStringLiteral("CALL"), QStringLiteral("MODE")},
                                       {QStringLiteral("K9XX"), QStringLiteral("CW")});
    {
        QFile file(strPath);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.resize(file.size() / 2);
    }
    dbtest::LogCapture log;
    EXPECT_EQ(m_view.OnInterchangeRequest(2, strPath), 0);
    EXPECT_TRUE(log.Contains(QStringLiteral("Request|Request file %1 holds no QSO fields; request 2 not performed")
                                 .arg(strPath)));
    bool bStatus = true;
    QString strError;
    interchange.ReadResults(strPath, bStatus, strError);
    EXPECT_FALSE(bStatus);
    EXPECT_TRUE(strError == QStringLiteral("Document could not be loaded") ||
                strError == QStringLiteral("Results node not found"))
        << strError.toStdString();

    // Request files that are no request (other root, no QSO element, empty record).
    for (const char* pszXml : {"<?xml version=\"1.0\"?><zlv><QSO CALL=\"K9XX\"/></zlv>",
                               "<?xml version=\"1.0\"?><ZLV><qso CALL=\"K9XX\"/></ZLV>",
                               "<?xml version=\"1.0\"?><ZLV><QSO/></ZLV>"}) {
        QFile file(strPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(pszXml);
        file.close();
        EXPECT_EQ(m_view.OnInterchangeRequest(2, strPath), 0);
        interchange.ReadResults(strPath, bStatus, strError);
        EXPECT_EQ(strError, QStringLiteral("Results node not found"));
    }

    // An unknown field.
    QString strAddError;
    EXPECT_EQ(AddFieldsByRequest(m_view, {QStringLiteral("CALL"), QStringLiteral("FAVOURITE_COLOUR")},
                                 {QStringLiteral("K9XX"), QStringLiteral("blue")}, &strAddError),
              0);
    EXPECT_EQ(strAddError, QStringLiteral("Unknown field \"FAVOURITE_COLOUR\""));

    EXPECT_EQ(CountQsos(Connect()), 1);
    ASSERT_TRUE(m_view.Reload(true));
    EXPECT_EQ(RowTexts(m_view, {kCall, kName}), QStringList({QStringLiteral("G4ABC|Bob")}));
}

// A value longer than its column is cut to the column's width: the stored QSO is the one
// reported stored.
TEST_P(ViewWrite, AValueTooLongForItsColumnIsStoredCutToTheColumn)
{
    const int nWidth = g_aQsoColumns[kCall].width;
    ASSERT_GT(nWidth, 0);
    const QString strLong = QString(nWidth + 20, QLatin1Char('K'));
    QString strError;
    ASSERT_EQ(AddFieldsByRequest(m_view, {QStringLiteral("CALL")}, {strLong}, &strError), 1) << strError.toStdString();
    ASSERT_TRUE(m_view.Reload(true));
    EXPECT_EQ(m_view.GetCellText(0, kCall), strLong.left(nWidth));
    EXPECT_EQ(CountQsos(Connect()), 1);
}

TEST_P(ViewWrite, ScrollingAHundredThousandQsosKeepsFewInMemory)
{
    const int nCount = GetParam() == SQLite ? 100000 : 20000;
    FillLogbook(Connect(), GetParam(), nCount);
    ASSERT_TRUE(m_view.Reload(true));
    ASSERT_EQ(m_view.GetRowCount(), nCount);
    EXPECT_EQ(m_view.GetCachedRowCount(), 0);
    // Newest first: K<n> is the last minute.
    EXPECT_EQ(m_view.GetCellText(0, kCall), QStringLiteral("K%1").arg(nCount));
    EXPECT_LE(m_view.GetCachedRowCount(), CLogbookViewCore::kPageRows);
    for (int nRow = 0; nRow < nCount; nRow += 997) {
        ASSERT_EQ(m_view.GetCellText(nRow, kCall), QStringLiteral("K%1").arg(nCount - nRow)) << nRow;
        ASSERT_LE(m_view.GetCachedRowCount(), CLogbookViewCore::kCacheRowLimit);
    }
    EXPECT_EQ(m_view.GetCellText(nCount - 1, kCall), QStringLiteral("K1"));
    EXPECT_LT(m_view.GetCachedRowCount(), nCount);
    // Sorted by call the list keeps every row: "K1", "K10", "K100" ... "K99999".
    ASSERT_TRUE(m_view.SortByColumn(kCall, true));
    EXPECT_EQ(m_view.GetRowCount(), nCount);
    EXPECT_EQ(m_view.GetCellText(0, kCall), QStringLiteral("K1"));
    EXPECT_EQ(m_view.GetCellText(1, kCall), QStringLiteral("K10"));
    EXPECT_EQ(m_view.GetCellText(nCount - 1, kCall), GetParam() == SQLite ? QStringLiteral("K99999")
                                                                          : QStringLiteral("K9999"));
}

TEST_P(ViewWrite, SortingOnAColumnOrdersTheRows)
{
    const Qso aQsos[] = {{"DL1AA", "20240101", "100000", "CW", "20m"}, {"AA1AA", "20240102", "100000", "SSB", "2m"},
                         {"ZZ9ZZ", "20240103", "100000", "FT8", "160m"}, {"aa1ab", "20240104", "100000", "CW", "xyz"}};
    for (const Qso& qso : aQsos)
        ASSERT_EQ(AddByRequest(m_view, qso), 1);
    ASSERT_TRUE(m_view.SortByColumn(kCall, true));
    EXPECT_EQ(RowTexts(m_view, {kCall}).join(QLatin1Char(',')), QStringLiteral("AA1AA,aa1ab,DL1AA,ZZ9ZZ"));
    ASSERT_TRUE(m_view.SortByColumn(kCall, false));
    EXPECT_EQ(RowTexts(m_view, {kCall}).join(QLatin1Char(',')), QStringLiteral("ZZ9ZZ,DL1AA,aa1ab,AA1AA"));
    // Bands in band order; with the ascending flag the highest band first and unknown
    // texts before all.
    ASSERT_TRUE(m_view.SortByColumn(8, true));
    EXPECT_EQ(RowTexts(m_view, {8}).join(QLatin1Char(',')), QStringLiteral("xyz,2m,20m,160m"));
    ASSERT_TRUE(m_view.SortByColumn(8, false));
    EXPECT_EQ(RowTexts(m_view, {8}).join(QLatin1Char(',')), QStringLiteral("160m,20m,2m,xyz"));
    // "QSO date" sorts on the start time.
    ASSERT_TRUE(m_view.SortByColumn(QsoCol::USER_DEFINED_9, true));
    EXPECT_EQ(RowTexts(m_view, {kCall}).join(QLatin1Char(',')), QStringLiteral("DL1AA,AA1AA,ZZ9ZZ,aa1ab"));
}

// A query with a row limit sorts the rows it lists: a sort never brings in other rows.
TEST_P(ViewWrite, SortingALimitedQueryKeepsItsRows)
{
    const Qso aQsos[] = {{"AA1AA", "20240101", "100000", "CW", "20m"}, {"ZZ9ZZ", "20240102", "100000", "CW", "20m"},
                         {"MM0MM", "20240103", "100000", "CW", "20m"}, {"BB2BB", "20240104", "100000", "CW", "20m"}};
    for (const Qso& qso : aQsos)
        ASSERT_EQ(AddByRequest(m_view, qso), 1);
    CLogbookQuery q;
    q.Maximum = 3;
    m_view.SetQuery(q);
    ASSERT_TRUE(m_view.Reload(false));
    ASSERT_EQ(RowTexts(m_view, {kCall}).join(QLatin1Char(',')), QStringLiteral("BB2BB,MM0MM,ZZ9ZZ"));
    ASSERT_TRUE(m_view.SortByColumn(kCall, true));
    EXPECT_EQ(RowTexts(m_view, {kCall}).join(QLatin1Char(',')), QStringLiteral("BB2BB,MM0MM,ZZ9ZZ"));
    ASSERT_TRUE(m_view.SortByColumn(kCall, false));
    EXPECT_EQ(RowTexts(m_view, {kCall}).join(QLatin1Char(',')), QStringLiteral("ZZ9ZZ,MM0MM,BB2BB"));
}

INSTANTIATE_TEST_SUITE_P(Engines, ViewWrite, testing::Values(SQLite, MySQL), dbtest::EngineParamName());

// No log line shows the password of a server logbook.
TEST(ViewLog, ConnectStringsAreLoggedWithoutThePassword)
{
    dbtest::TestDatabase db(MySQL);
    ZLV_REQUIRE_ENGINE(db);
    const QString strPassword = dbtest::GetMariaDb().strPassword;
    ASSERT_FALSE(strPassword.isEmpty());
    dbtest::LogCapture log;
    CLogbookViewCore view;
    QString strError;
    ASSERT_TRUE(view.OpenConnectString(QStringLiteral("Server"), db.ConnectString(), strError));
    ASSERT_EQ(AddByRequest(view, {"G4ABC", "20240501", "143000", "CW", "20m", "Bob"}), 1);
    ASSERT_EQ(view.UpdateRecordByKey(view.GetRowKey(0), 0, {QStringLiteral("NAME")}, {QStringLiteral("X")}, strError), 1);
    EXPECT_TRUE(log.Contains(QStringLiteral("Opening database ")));
    for (const QString& strLine : log.Lines())
        EXPECT_FALSE(strLine.contains(strPassword)) << strLine.toStdString();
}
