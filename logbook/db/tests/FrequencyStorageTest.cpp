// Frequencies of the microwave bands (10 GHz and more, beyond 32 bits of hertz) through
// the record set, the database, the text forms and the duplicate cache, and the widening
// of a table made with 32-bit frequency columns.

#include "logbook/db/DuplicateQSOCache.h"
#include "logbook/db/LogbookQSORecordset.h"
#include "logbook/db/LogbookRecordDefns.h"
#include "logbook/db/OdbcDatabase.h"
#include "logbook/db/OdbcStatement.h"
#include "logbook/db/tests/DbTestSupport.h"

#include <cstdint>

using namespace dbtest;

namespace {

const QString kTable = QString::fromUtf16(kQsoTableName);

struct Frequency {
    int64_t nHertz;
    const char* pszGrouped;  // the list view's text
};

// Beacons and calling frequencies of the upper bands, and the 32-bit edges.
const Frequency kFrequencies[] = {
    {14074000, "14.074.000"},
    {2147483647, "2.147.483.647"},
    {2147483648, "2.147.483.648"},
    {4294967296, "4.294.967.296"},
    {10368100000, "10.368.100.000"},
    {24048100000, "24.048.100.000"},
    {47088100000, "47.088.100.000"},
    {241920100000, "241.920.100.000"},
};

int AddQso(COdbcDatabase& conn, const QString& strCall, int64_t nFreq, int64_t nFreqRx, int nMinute)
{
    CLogbookQSORecordset rs(&conn);
    rs.Open(CRecordset::snapshot, QsoAddOnlySelect());
    rs.AddNew();
    rs.ClearFields(true);
    rs.m_COL_CALL = strCall;
    rs.m_COL_BAND = QStringLiteral("3cm");
    rs.m_COL_TIME_ON = CDateTimeValue::FromParts(2024, 6, 1, 10, nMinute, 0);
    rs.m_COL_FREQ = nFreq;
    rs.m_COL_FREQ_RX = nFreqRx;
    rs.Update();
    return rs.m_COL_PRIMARY_KEY;
}

// The two frequency columns of a row, as the database holds them.
std::pair<int64_t, int64_t> StoredFrequencies(COdbcDatabase& conn, int nKey)
{
    COdbcStatement statement(conn);
    statement.ExecDirect(QStringLiteral("SELECT [COL_FREQ], [COL_FREQ_RX] FROM [%1] WHERE [COL_PRIMARY_KEY] = %2")
                             .arg(kTable)
                             .arg(nKey));
    if (!statement.Fetch())
        return {-1, -1};
    return {statement.GetValue(1, FieldKind::BigInt, 0).m_nValue, statement.GetValue(2, FieldKind::BigInt, 0).m_nValue};
}

class FrequencyStorageTest : public testing::TestWithParam<DatabaseEngine> {};

TEST_P(FrequencyStorageTest, MicrowaveFrequenciesAreStoredAndReadBackExactly)
{
    TestDatabase db(GetParam());
    ZLV_REQUIRE_ENGINE(db);
    ASSERT_TRUE(CreateQsoTable(db));
    COdbcDatabase conn;
    conn.OpenEx(db.ConnectString());
    int nMinute = 0;
    for (const Frequency& f : kFrequencies) {
        SCOPED_TRACE(f.pszGrouped);
        // Split operation: the receive frequency 600 MHz off (a transverter's offset).
        const int64_t nRx = f.nHertz + 600000000;
        int nKey = 0;
        ASSERT_NO_THROW(nKey = AddQso(conn, "G4ABC", f.nHertz, nRx, nMinute++));
        EXPECT_EQ(StoredFrequencies(conn, nKey), std::make_pair(f.nHertz, nRx));

        CLogbookQSORecordset rs(&conn);
        rs.Open(CRecordset::snapshot, QStringLiteral("SELECT %1 FROM %2 WHERE COL_PRIMARY_KEY = %3")
                                          .arg(CLogbookQSORecordset::GetSelectColumns(), kTable)
                                          .arg(nKey));
        ASSERT_FALSE(rs.IsEOF());
        EXPECT_EQ(rs.m_COL_FREQ, f.nHertz);
        EXPECT_EQ(rs.m_COL_FREQ_RX, nRx);

        // An edit of another column leaves them as they are; an edit of them stores them.
        rs.Edit();
        rs.m_COL_FREQ_RX = f.nHertz;
        rs.Update();
        EXPECT_EQ(StoredFrequencies(conn, nKey), std::make_pair(f.nHertz, f.nHertz));
    }
}

TEST_P(FrequencyStorageTest, DuplicateCacheReadsMicrowaveQsos)
{
    TestDatabase db(GetParam());
    ZLV_REQUIRE_ENGINE(db);
    ASSERT_TRUE(CreateQsoTable(db));
    int nKey24 = 0;
    {
        COdbcDatabase conn;
        conn.OpenEx(db.ConnectString());
        AddQso(conn, "G4ABC", 10368100000, 0, 1);
        nKey24 = AddQso(conn, "DL1XYZ", 24048100000, 24048100000, 2);
    }
    CDuplicateQSOCache cache;
    EXPECT_EQ(cache.Build(db.ConnectString(), nullptr), 2);
    int32_t nKey = 0;
    EXPECT_TRUE(cache.MakeKey("20240601", "1002", "DL1XYZ", "3cm", nKey));
    EXPECT_EQ(nKey, nKey24);
}

// A logbook made when the frequencies were 32-bit integers: opening it widens the two
// columns in place and keeps every row.
TEST_P(FrequencyStorageTest, EarlierTableIsWidenedWithoutLosingARow)
{
    TestDatabase db(GetParam());
    ZLV_REQUIRE_ENGINE(db);
    QString strCreate = CLogbookRecordDefns::BuildCreateTableStatement(kTable, db.Engine());
    for (const char* pszColumn : {"COL_FREQ", "COL_FREQ_RX"}) {
        QString strDefinition;
        CLogbookRecordDefns::BuildColumnDefinition(pszColumn, pszColumn == QLatin1String("COL_FREQ") ? 31 : 32, 0, 3,
                                                   db.Engine(), strDefinition);
        strCreate.replace(strDefinition + QLatin1Char(','), QLatin1String(pszColumn) + QStringLiteral(" INTEGER,"));
    }
    ASSERT_TRUE(strCreate.contains("COL_FREQ INTEGER,") && strCreate.contains("COL_FREQ_RX INTEGER,"));
    COdbcDatabase conn;
    conn.OpenEx(db.ConnectString());
    conn.ExecuteSQL(strCreate);
    const int nRows = 50;
    for (int i = 0; i < nRows; ++i)
        conn.ExecuteSQL(QStringLiteral("INSERT INTO [%1] ([COL_CALL], [COL_FREQ], [COL_FREQ_RX]) VALUES ('K%2', %3, %4)")
                            .arg(kTable)
                            .arg(i)
                            .arg(14000000 + i)
                            .arg(2147483647 - i));
    conn.Close();

    LogCapture log;
    QString strError;
    ASSERT_TRUE(CLogbookRecordDefns::AddMissingColumns(db.ConnectString(), kTable, db.Engine(), strError))
        << strError.toStdString();
    EXPECT_TRUE(strError.isEmpty()) << strError.toStdString();

    conn.OpenEx(db.ConnectString());
    {
        COdbcStatement statement(conn);
        statement.ExecDirect(
            QStringLiteral("SELECT [COL_CALL], [COL_FREQ], [COL_FREQ_RX] FROM [%1] ORDER BY [COL_PRIMARY_KEY]").arg(kTable));
        int i = 0;
        for (; statement.Fetch(); ++i) {
            EXPECT_EQ(statement.GetValue(1, FieldKind::Text, 0).m_strValue, QStringLiteral("K%1").arg(i));
            EXPECT_EQ(statement.GetValue(2, FieldKind::BigInt, 0).m_nValue, 14000000 + i);
            EXPECT_EQ(statement.GetValue(3, FieldKind::BigInt, 0).m_nValue, 2147483647 - i);
        }
        EXPECT_EQ(i, nRows);
    }
    const int nKey = AddQso(conn, "G4ABC", 10368100000, 24048100000, 5);
    EXPECT_EQ(StoredFrequencies(conn, nKey), std::make_pair(int64_t{10368100000}, int64_t{24048100000}));
    // Once widened, a second upgrade has nothing to do.
    log.Clear();
    ASSERT_TRUE(CLogbookRecordDefns::AddMissingColumns(db.ConnectString(), kTable, db.Engine(), strError));
    EXPECT_TRUE(log.Lines().isEmpty()) << log.Lines().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, FrequencyStorageTest, testing::Values(SQLite, MySQL), EngineParamName());

// The text forms carry all the digits, both ways.
TEST(FrequencyText, MicrowaveFrequenciesThroughTheTextForms)
{
    for (const Frequency& f : kFrequencies) {
        SCOPED_TRACE(f.pszGrouped);
        const QString strDigits = QString::number(f.nHertz);
        CLogbookQSORecordset rs;
        rs.SetFieldsFromLists({"FREQ", "COL_FREQ_RX"}, {strDigits, strDigits}, true, true, false);
        EXPECT_EQ(rs.m_COL_FREQ, f.nHertz);
        EXPECT_EQ(rs.m_COL_FREQ_RX, f.nHertz);
        EXPECT_EQ(rs.FormatFieldValue(QsoCol::FREQ), strDigits);

        QStringList astrNames, astrValues;
        rs.GetFieldStrings(astrNames, astrValues, false);
        ASSERT_TRUE(astrNames.contains("COL_FREQ"));
        EXPECT_EQ(astrValues.at(astrNames.indexOf("COL_FREQ")), strDigits);
        EXPECT_EQ(astrValues.at(astrNames.indexOf("COL_FREQ_RX")), strDigits);

        QsoFieldTexts aTexts;
        rs.ToRecordFields(aTexts);
        EXPECT_EQ(aTexts[QsoCol::FREQ].m_strText, f.pszGrouped);
        CLogbookQSORecordset back;
        back.SetFieldsFromArray(aTexts);
        EXPECT_EQ(back.m_COL_FREQ, f.nHertz);
        EXPECT_EQ(back.m_COL_FREQ_RX, f.nHertz);
        back.SetFieldByName(astrNames, astrValues);
        EXPECT_EQ(back.m_COL_FREQ, f.nHertz);
    }
}

// New tables hold the frequencies in a type that takes them whole on every engine.
TEST(FrequencyText, FrequencyColumnTypesPerEngine)
{
    struct Case {
        DatabaseEngine eEngine;
        const char* pszDefinition;
    };
    for (const Case& c : {Case{MySQL, "COL_FREQ BIGINT"}, Case{SQLite, "COL_FREQ INTEGER"},
                          Case{SQLServer, "COL_FREQ FLOAT"}, Case{Access, "COL_FREQ DOUBLE"}}) {
        QString strDefinition;
        CLogbookRecordDefns::BuildColumnDefinition("COL_FREQ", 31, 0, 3, c.eEngine, strDefinition);
        EXPECT_EQ(strDefinition, c.pszDefinition);
        // Other integer columns keep the engine's integer type.
        CLogbookRecordDefns::BuildColumnDefinition("COL_CQZ", 20, 0, 3, c.eEngine, strDefinition);
        EXPECT_EQ(strDefinition, c.eEngine == SQLServer ? "COL_CQZ FLOAT" : "COL_CQZ INTEGER");
    }
    EXPECT_EQ(CLogbookRecordDefns::BuildWidenColumnStatement("T", 32, MySQL), "ALTER TABLE T MODIFY COLUMN COL_FREQ_RX BIGINT");
    EXPECT_EQ(CLogbookRecordDefns::BuildWidenColumnStatement("T", 31, Access), "ALTER TABLE T ALTER COLUMN COL_FREQ DOUBLE");
    EXPECT_EQ(CLogbookRecordDefns::BuildWidenColumnStatement("T", 31, SQLite), "");
}

}  // namespace
