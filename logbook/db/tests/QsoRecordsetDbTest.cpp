// The QSO record over real databases: add, read back, edit and delete by key, NULL
// handling, column widths, on SQLite and MariaDB.

#include "logbook/db/DBException.h"
#include "logbook/db/LogbookQSORecordset.h"
#include "logbook/db/LogbookServices.h"
#include "logbook/db/OdbcDatabase.h"
#include "logbook/db/OdbcStatement.h"
#include "logbook/db/tests/DbTestSupport.h"

#include <atomic>

using namespace dbtest;

namespace {

const QString kTable = QStringLiteral("TABLE_ZLV_CONTACTS_V01");

class QsoRecordsetDbTest : public testing::TestWithParam<DatabaseEngine> {
protected:
    void SetUp() override
    {
        m_pDb = std::make_unique<TestDatabase>(GetParam());
        if (!m_pDb->Ready())
            return;
        ASSERT_TRUE(CreateQsoTable(*m_pDb));
        m_conn.SetLoginTimeout(30);
        m_conn.SetQueryTimeout(120);
        m_conn.OpenEx(m_pDb->ConnectString());
    }

    QString SelectByKey(int nKey) const
    {
        return QStringLiteral("SELECT %1 FROM [%2] WHERE %3 = %4")
            .arg(CLogbookQSORecordset::GetSelectColumns(), kTable, QStringLiteral("COL_PRIMARY_KEY"))
            .arg(nKey);
    }

    int AddQso(const QString& strCall, const CDateTimeValue& dtTimeOn, const QString& strBand)
    {
        CLogbookQSORecordset rs(&m_conn);
        rs.Open(CRecordset::snapshot, QsoAddOnlySelect());
        rs.AddNew();
        rs.ClearFields(true);
        rs.m_COL_CALL = strCall;
        rs.m_COL_TIME_ON = dtTimeOn;
        rs.m_COL_BAND = strBand;
        EXPECT_TRUE(rs.Update());
        return rs.m_COL_PRIMARY_KEY;
    }

    std::unique_ptr<TestDatabase> m_pDb;
    COdbcDatabase m_conn;
};

TEST_P(QsoRecordsetDbTest, AddReadBackEditAndDelete)
{
    ZLV_REQUIRE_ENGINE(*m_pDb);
    std::atomic<int> nRefreshes{0};
    LogbookServices::SetWorkedStatusRefresh([&] { ++nRefreshes; });

    const CDateTimeValue dtOn = CDateTimeValue::FromParts(2024, 3, 7, 12, 34, 56);
    const CDateTimeValue dtQsl = CDateTimeValue::FromParts(2024, 4, 1);
    int nKey = 0;
    {
        CLogbookQSORecordset rs(&m_conn);
        rs.Open(CRecordset::snapshot, QsoAddOnlySelect());
        EXPECT_TRUE(rs.IsEOF());
        rs.AddNew();
        rs.ClearFields(true);
        rs.m_COL_CALL = "G4ABC/P";
        rs.m_COL_NAME = QString::fromUtf8("Ørsted 日本");
        rs.m_COL_QTH = "O'Brien's";
        rs.m_COL_TIME_ON = dtOn;
        rs.m_COL_TIME_OFF = CDateTimeValue::FromParts(2024, 3, 7, 12, 40, 0);
        rs.m_COL_QSLSDATE = dtQsl;
        rs.m_COL_BAND = "20m";
        rs.m_COL_MODE = "SSB";
        rs.m_COL_FREQ = 14250000;
        rs.m_COL_DXCC = 223;
        rs.m_COL_LAT = -33.8666666667;
        rs.m_COL_TX_PWR = 100.5;
        rs.m_COL_NOTES = QString(3000, QChar(u'é'));
        rs.m_COL_COMMENT = "Comment; with \"quotes\" and [brackets]";
        ASSERT_TRUE(rs.Update());
        nKey = rs.m_COL_PRIMARY_KEY;
        EXPECT_GT(nKey, 0);
        EXPECT_EQ(rs.GetLastInsertedKey(), nKey);
        EXPECT_EQ(rs.m_COL_PFX, "G4");  // filled from the call by Update
    }
    EXPECT_EQ(nRefreshes.load(), 1);

    {
        CLogbookQSORecordset rs(&m_conn);
        rs.Open(CRecordset::snapshot, SelectByKey(nKey));
        ASSERT_FALSE(rs.IsEOF());
        EXPECT_EQ(rs.m_COL_PRIMARY_KEY, nKey);
        EXPECT_EQ(rs.m_COL_CALL, "G4ABC/P");
        EXPECT_EQ(rs.m_COL_NAME, QString::fromUtf8("Ørsted 日本"));
        EXPECT_EQ(rs.m_COL_QTH, "O'Brien's");
        EXPECT_EQ(rs.m_COL_TIME_ON.m_dt, dtOn.m_dt);
        EXPECT_EQ(rs.m_COL_TIME_ON.m_status, CDateTimeValue::valid);
        EXPECT_EQ(rs.m_COL_QSLSDATE.m_dt, dtQsl.m_dt);
        EXPECT_EQ(rs.m_COL_BAND, "20m");
        EXPECT_EQ(rs.m_COL_FREQ, 14250000);
        EXPECT_EQ(rs.m_COL_DXCC, 223);
        EXPECT_DOUBLE_EQ(rs.m_COL_LAT, -33.8666666667);
        EXPECT_DOUBLE_EQ(rs.m_COL_TX_PWR, 100.5);
        EXPECT_EQ(rs.m_COL_NOTES, QString(3000, QChar(u'é')));
        EXPECT_EQ(rs.m_COL_COMMENT, "Comment; with \"quotes\" and [brackets]");
        EXPECT_EQ(rs.m_COL_PFX, "G4");
        // Never written: a NULL date reads with status null.
        EXPECT_EQ(rs.m_COL_LOTW_QSLRDATE.m_status, CDateTimeValue::null);
        rs.MoveNext();
        EXPECT_TRUE(rs.IsEOF());
    }

    {
        CLogbookQSORecordset rs(&m_conn);
        rs.Open(CRecordset::snapshot, SelectByKey(nKey));
        rs.Edit();
        rs.m_COL_QTH = QString::fromUtf8("Zürich");
        rs.m_COL_RST_SENT = "59";
        ASSERT_TRUE(rs.Update());
        // Nothing changed since Edit: nothing to write.
        rs.Edit();
        EXPECT_FALSE(rs.Update());
    }
    {
        CLogbookQSORecordset rs(&m_conn);
        rs.Open(CRecordset::forwardOnly, SelectByKey(nKey), CRecordset::readOnly);
        ASSERT_FALSE(rs.IsEOF());
        EXPECT_EQ(rs.m_COL_QTH, QString::fromUtf8("Zürich"));
        EXPECT_EQ(rs.m_COL_RST_SENT, "59");
        EXPECT_EQ(rs.m_COL_NAME, QString::fromUtf8("Ørsted 日本"));
        EXPECT_THROW(rs.Edit(), CDBException);  // read-only
    }
    {
        CLogbookQSORecordset rs(&m_conn);
        rs.Open(CRecordset::snapshot, SelectByKey(nKey));
        rs.Delete();
        EXPECT_TRUE(rs.IsDeleted());
    }
    {
        CLogbookQSORecordset rs(&m_conn);
        rs.Open(CRecordset::snapshot, SelectByKey(nKey));
        EXPECT_TRUE(rs.IsEOF());
    }
    LogbookServices::SetWorkedStatusRefresh({});
}

TEST_P(QsoRecordsetDbTest, EditTouchesOnlyTheChangedColumns)
{
    ZLV_REQUIRE_ENGINE(*m_pDb);
    const int nKey = AddQso("K1ABC", CDateTimeValue::FromParts(2023, 1, 2, 3, 4, 5), "40m");
    // Another writer changes the name meanwhile.
    CLogbookQSORecordset rs(&m_conn);
    rs.Open(CRecordset::snapshot, SelectByKey(nKey));
    m_conn.ExecuteSQL(QStringLiteral("UPDATE [TABLE_ZLV_CONTACTS_V01] SET [COL_NAME] = ? WHERE [COL_PRIMARY_KEY] = ?"),
                      {CFieldValue::FromText("Other writer"), CFieldValue::FromInt(nKey)});
    rs.Edit();
    rs.m_COL_QTH = "Boston";
    ASSERT_TRUE(rs.Update());
    CLogbookQSORecordset check(&m_conn);
    check.Open(CRecordset::snapshot, SelectByKey(nKey));
    EXPECT_EQ(check.m_COL_QTH, "Boston");
    EXPECT_EQ(check.m_COL_NAME, "Other writer");
}

TEST_P(QsoRecordsetDbTest, TextLongerThanItsFieldIsRefusedNotCut)
{
    ZLV_REQUIRE_ENGINE(*m_pDb);
    CLogbookQSORecordset rs(&m_conn);
    rs.Open(CRecordset::snapshot, QsoAddOnlySelect());
    rs.AddNew();
    rs.ClearFields(true);
    rs.m_COL_CALL = "K1ABC";
    rs.m_COL_QSLMSG = QString(300, QLatin1Char('x'));
    try {
        rs.Update();
        FAIL() << "a 300-character QSL message was accepted";
    } catch (const CDBException& e) {
        EXPECT_EQ(e.m_strSqlState, "22001");
        EXPECT_TRUE(e.GetMessageOneLine().contains("COL_QSLMSG"));
    }
    CLogbookQSORecordset check(&m_conn);
    check.Open(CRecordset::snapshot, QStringLiteral("SELECT %1 FROM %2").arg(CLogbookQSORecordset::GetSelectColumns(), kTable));
    EXPECT_TRUE(check.IsEOF());
}

TEST_P(QsoRecordsetDbTest, NullColumnsReadAsTheFrameworkDoes)
{
    ZLV_REQUIRE_ENGINE(*m_pDb);
    m_conn.ExecuteSQL(QStringLiteral("INSERT INTO [TABLE_ZLV_CONTACTS_V01] ([COL_CALL]) VALUES (?)"),
                      {CFieldValue::FromText("W1AW")});
    CLogbookQSORecordset rs(&m_conn);
    rs.Open(CRecordset::snapshot, QStringLiteral("SELECT %1 FROM %2").arg(CLogbookQSORecordset::GetSelectColumns(), kTable));
    ASSERT_FALSE(rs.IsEOF());
    EXPECT_EQ(rs.m_COL_CALL, "W1AW");
    EXPECT_EQ(rs.m_COL_HEADING, 0.0);                // NULL heading reads as 0
    EXPECT_EQ(rs.m_COL_DISTANCE, kDoublePseudoNull);  // other reals keep the null marker
    EXPECT_EQ(rs.m_COL_FREQ, 0);
    EXPECT_TRUE(rs.m_COL_NAME.isEmpty());
    EXPECT_EQ(rs.m_COL_TIME_ON.m_status, CDateTimeValue::null);
    // Editing one column leaves the NULL ones NULL.
    rs.Edit();
    rs.m_COL_NAME = "Hiram";
    ASSERT_TRUE(rs.Update());
    COdbcDatabase& db = m_conn;
    COdbcStatement st(db);
    st.ExecDirect(QStringLiteral("SELECT [COL_DISTANCE], [COL_NAME] FROM [TABLE_ZLV_CONTACTS_V01]"));
    ASSERT_TRUE(st.Fetch());
    EXPECT_TRUE(st.GetValue(1, FieldKind::Double, 0).m_bNull);
    EXPECT_EQ(st.GetValue(2, FieldKind::Text, 128).m_strValue, "Hiram");
}

TEST_P(QsoRecordsetDbTest, ColumnWidthsComeFromTheDatabase)
{
    ZLV_REQUIRE_ENGINE(*m_pDb);
    CLogbookQSORecordset rs(&m_conn);
    rs.LoadColumnWidths();
    const QString strForty(40, QLatin1Char('K'));
    EXPECT_EQ(rs.TruncateToColumnWidth("COL_CALL", strForty), strForty.left(32));
    EXPECT_EQ(rs.TruncateToColumnWidth("COL_NOTES", strForty), strForty);
    EXPECT_EQ(rs.TruncateToColumnWidth("COL_UNKNOWN", strForty), strForty);

    // The setters cut texts to those widths.
    rs.SetFieldsFromLists({"CALL", "QTH"}, {strForty, "Short"}, true, true, false);
    EXPECT_EQ(rs.m_COL_CALL.size(), 32);
    EXPECT_EQ(rs.m_COL_QTH, "Short");
}

TEST_P(QsoRecordsetDbTest, SnapshotMovesBothWaysAndForwardOnlyStreams)
{
    ZLV_REQUIRE_ENGINE(*m_pDb);
    for (int i = 0; i < 5; ++i)
        AddQso(QStringLiteral("K%1ABC").arg(i), CDateTimeValue::FromParts(2022, 5, 1 + i, 10, 0, 0), "20m");
    const QString strAll = QStringLiteral("SELECT %1 FROM %2 ORDER BY COL_PRIMARY_KEY")
                               .arg(CLogbookQSORecordset::GetSelectColumns(), kTable);
    CLogbookQSORecordset snap(&m_conn);
    snap.Open(CRecordset::snapshot, strAll);
    EXPECT_EQ(snap.GetRecordCount(), 5);
    snap.MoveLast();
    EXPECT_EQ(snap.m_COL_CALL, "K4ABC");
    snap.MovePrev();
    EXPECT_EQ(snap.m_COL_CALL, "K3ABC");
    snap.MoveFirst();
    EXPECT_EQ(snap.m_COL_CALL, "K0ABC");

    CLogbookQSORecordset forward(&m_conn);
    forward.Open(CRecordset::forwardOnly, strAll, CRecordset::readOnly);
    QStringList astrCalls;
    while (!forward.IsEOF()) {
        astrCalls << forward.m_COL_CALL;
        forward.MoveNext();
    }
    EXPECT_EQ(astrCalls, QStringList({"K0ABC", "K1ABC", "K2ABC", "K3ABC", "K4ABC"}));
    EXPECT_THROW(forward.MoveNext(), CDBException);
    EXPECT_THROW(forward.MoveFirst(), CDBException);
}

// The unlimited text columns read back whole, whatever their length and characters:
// lengths around the parts a long value is read in, characters outside the basic plane
// (two UTF-16 units, which a part boundary may fall between) and multi-byte ones.
TEST_P(QsoRecordsetDbTest, LongTextsReadBackWhole)
{
    if (!m_pDb->Ready())
        ZLV_REQUIRE_ENGINE(*m_pDb);
    const QString strEmoji = QString::fromUtf8("\xF0\x9F\x93\xA1");  // U+1F4E1, a surrogate pair
    struct Case {
        int nLength;
        int nOffset;  // where the pattern starts, to move the pairs across part boundaries
    };
    const auto makeText = [](int nLength, int nOffset, const QString& strPattern) {
        QString strText = QString(nOffset, QLatin1Char('x'));
        while (strText.size() < nLength)
            strText += strPattern;
        strText.truncate(nLength);
        if (strText.back().isHighSurrogate())
            strText.back() = QLatin1Char('z');
        return strText;
    };
    for (const Case& c : {Case{1, 0}, Case{1023, 0}, Case{1024, 0}, Case{1025, 1}, Case{2049, 0}, Case{4097, 1},
                          Case{65535, 1}, Case{65536, 0}}) {
        SCOPED_TRACE(c.nLength);
        // COL_BIOGRAPHY takes any character on every engine; the Unicode columns of
        // MariaDB are made with the three-byte "utf8" character set (no characters
        // beyond the basic plane), so they get three-byte ones there.
        const QString strAny = makeText(c.nLength, c.nOffset, QStringLiteral("é") + strEmoji + QStringLiteral("ab"));
        const QString strUnicode =
            GetParam() == MySQL ? makeText(c.nLength, c.nOffset, QString::fromUtf8("é€中ab")) : strAny;
        const int nKey = [&] {
            CLogbookQSORecordset rs(&m_conn);
            rs.Open(CRecordset::snapshot, QsoAddOnlySelect());
            rs.AddNew();
            rs.ClearFields(true);
            rs.m_COL_CALL = "G4ABC";
            rs.m_COL_NOTES = strUnicode;
            rs.m_COL_COMMENT = strUnicode;
            rs.m_COL_BIOGRAPHY = strAny;
            rs.Update();
            return rs.m_COL_PRIMARY_KEY;
        }();
        for (const unsigned nType : {unsigned(CRecordset::snapshot), unsigned(CRecordset::forwardOnly)}) {
            CLogbookQSORecordset rs(&m_conn);
            rs.Open(nType, SelectByKey(nKey));
            ASSERT_FALSE(rs.IsEOF());
            EXPECT_EQ(rs.m_COL_NOTES.size(), strUnicode.size());
            EXPECT_TRUE(rs.m_COL_NOTES == strUnicode);
            EXPECT_TRUE(rs.m_COL_COMMENT == strUnicode);
            EXPECT_EQ(rs.m_COL_BIOGRAPHY.size(), strAny.size());
            EXPECT_TRUE(rs.m_COL_BIOGRAPHY == strAny);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, QsoRecordsetDbTest, testing::Values(SQLite, MySQL), EngineParamName());

}  // namespace
