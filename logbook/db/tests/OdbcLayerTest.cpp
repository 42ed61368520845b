// The ODBC layer's text helpers, date values and generic record sets.

#include "logbook/db/DBException.h"
#include "logbook/db/DateTimeValue.h"
#include "logbook/db/DuplicateQSOCache.h"
#include "logbook/db/GenericRecordsets.h"
#include "logbook/db/OdbcDatabase.h"
#include "logbook/db/OdbcStatement.h"
#include "logbook/db/SqlText.h"
#include "logbook/db/tests/DbTestSupport.h"

using namespace dbtest;

namespace {

TEST(SqlText, BracketIdentifiersBecomeTheDriversQuotes)
{
    EXPECT_EQ(RewriteBracketIdentifiers("SELECT [A],[B] FROM [T] WHERE [A] = '[x]'", "`"),
              "SELECT `A`,`B` FROM `T` WHERE `A` = '[x]'");
    EXPECT_EQ(RewriteBracketIdentifiers("SELECT [A] FROM [T] WHERE x = 'it''s [y]'", "\""),
              "SELECT \"A\" FROM \"T\" WHERE x = 'it''s [y]'");
    EXPECT_EQ(RewriteBracketIdentifiers("SELECT [A] FROM [T]", "["), "SELECT [A] FROM [T]");
    EXPECT_EQ(RewriteBracketIdentifiers("[a`b]", "`"), "`a``b`");
}

TEST(SqlText, PasswordsAreMasked)
{
    EXPECT_EQ(MaskConnectString("Driver={MariaDB Unicode};User=a;Password=s3;Server=h;"),
              "Driver={MariaDB Unicode};User=a;Password=********;Server=h;");
    EXPECT_EQ(MaskConnectString("DSN=x;pwd={a;b}c;UID=u"), "DSN=x;pwd=********;UID=u");
    EXPECT_EQ(MaskConnectString("DSN=x;PWD=;"), "DSN=x;PWD=;");
    EXPECT_EQ(ConnectStringValue("plain"), "plain");
    EXPECT_EQ(ConnectStringValue("a;b}"), "{a;b}}}");
    EXPECT_EQ(TableNameFromSelect("SELECT a FROM [TABLE_X] WHERE 1=0"), "TABLE_X");
    EXPECT_EQ(TableNameFromSelect("select Count([A]) from T"), "T");
}

// Connect strings are built with ConnectStringValue ("}" inside a braced value written
// "}}") and masked for logs: no character of a password may show through the mask, also
// where the password holds "}" followed by ";", and a user name holding "Password=" is
// not taken for a password.
TEST(SqlText, MaskedConnectStringsShowNoPassword)
{
    struct Case {
        const char* pszUser;
        const char* pszPassword;
    };
    const Case aCases[] = {
        {"zlv", "x}y;SECRET"},
        {"zlv", "}};SECRET;{"},
        {"zlv", "a}}b};c=SECRET"},
        {"zlv", " SECRET "},
        {"zlv", "SECRET}"},
        {"zlv", "{SECRET"},
        {"Password=SECRET", "p"},
        {"me;Password=SECRET", "p}q;SECRET"},
        {"me}};Password=SECRET", "SECRET;Password=SECRET"},
    };
    for (const Case& c : aCases) {
        const QString strUser = QString::fromUtf8(c.pszUser);
        const QString strPassword = QString::fromUtf8(c.pszPassword);
        const QString strConnect = QStringLiteral("Driver={MariaDB Unicode};User=%1;Password=%2;Database=%3;Server=h;")
                                       .arg(ConnectStringValue(strUser), ConnectStringValue(strPassword),
                                            ConnectStringValue("log}book"));
        SCOPED_TRACE(strConnect.toStdString());
        // The parser reads back exactly what was written.
        const QList<ConnectAttribute> aAttributes = ParseConnectString(strConnect);
        ASSERT_EQ(aAttributes.size(), 5);
        EXPECT_EQ(aAttributes[1].strValue, strUser);
        EXPECT_EQ(aAttributes[2].strKeyword, "Password");
        EXPECT_EQ(aAttributes[2].strValue, strPassword);
        EXPECT_EQ(aAttributes[3].strValue, "log}book");
        EXPECT_EQ(aAttributes[4].strValue, "h");

        const QString strMasked = MaskConnectString(strConnect);
        EXPECT_EQ(strMasked, QStringLiteral("Driver={MariaDB Unicode};User=%1;Password=********;Database={log}}book};Server=h;")
                                 .arg(ConnectStringValue(strUser)));
        const QString strClean = CDuplicateQSOCache::CleanConnectString(strConnect);
        for (const QString& strShown : {strMasked, strClean}) {
            // Only the user name may carry the word, the password shows nowhere.
            const QString strWithoutUser = QString(strShown).remove(ConnectStringValue(strUser));
            EXPECT_FALSE(strWithoutUser.contains("SECRET")) << strShown.toStdString();
        }
        EXPECT_TRUE(strClean.contains("Password=********;Database={log}}book};Server=h;")) << strClean.toStdString();
    }
    // A braced value that is never closed runs to the end and is masked whole.
    EXPECT_EQ(MaskConnectString("DSN=x;PWD={SECRET;UID=u"), "DSN=x;PWD=********");
    EXPECT_EQ(MaskConnectString("DSN=x;PWD={SE}}CRET;UID=u"), "DSN=x;PWD=********");
    // Keywords are compared without case and blanks around them.
    EXPECT_EQ(MaskConnectString(" pwd =SECRET; Password ={S}}E;C}"), " pwd =********; Password =********");
}

TEST(DateTimeValue, PartsAndFormats)
{
    const CDateTimeValue dt = CDateTimeValue::FromParts(2024, 3, 7, 12, 34, 56);
    EXPECT_EQ(dt.Format("%Y%m%d-%H%M%S %b"), "20240307-123456 Mar");
    EXPECT_EQ(CDateTimeValue(0.0).Format("%Y%m%d"), "18991230");
    EXPECT_EQ(CDateTimeValue(-1.25).Format("%Y-%m-%d %H:%M"), "1899-12-29 06:00");
    EXPECT_EQ(CDateTimeValue(0.0, CDateTimeValue::null).Format("%Y"), "");
    EXPECT_EQ(CDateTimeValue::FromParts(2023, 2, 29).m_status, CDateTimeValue::invalid);
    EXPECT_EQ(CDateTimeValue(45358.9999999).Format("%Y-%m-%d %H:%M:%S"), "2024-03-08 00:00:00");
}

class GenericRecordsetsTest : public testing::TestWithParam<DatabaseEngine> {};

TEST_P(GenericRecordsetsTest, CountsSingleAndMultipleColumns)
{
    TestDatabase db(GetParam());
    ZLV_REQUIRE_ENGINE(db);
    ASSERT_TRUE(CreateQsoTable(db));
    COdbcDatabase conn;
    conn.OpenEx(db.ConnectString());
    for (const char* pszBand : {"20m", "20m", "40m"})
        conn.ExecuteSQL("INSERT INTO [TABLE_ZLV_CONTACTS_V01] ([COL_CALL], [COL_BAND], [COL_DXCC]) VALUES (?, ?, ?)",
                        {CFieldValue::FromText("K1ABC"), CFieldValue::FromText(pszBand), CFieldValue::FromInt(291)});

    CRecordsetCount count(&conn, "COL_DXCC", "TABLE_ZLV_CONTACTS_V01", "");
    count.Open();
    EXPECT_EQ(count.GetSQL().contains("WHERE"), false);
    EXPECT_EQ(count.m_dResult, 3.0);
    CRecordsetCountDistinct distinct(&conn, "COL_BAND", "TABLE_ZLV_CONTACTS_V01", "[COL_CALL] = 'K1ABC'");
    distinct.Open();
    EXPECT_EQ(distinct.m_dResult, 2.0);

    CRecordsetSingle single(&conn, "TABLE_ZLV_CONTACTS_V01", "COL_BAND", "");
    single.Open(CRecordset::snapshot, "SELECT DISTINCT [COL_BAND] FROM [TABLE_ZLV_CONTACTS_V01] ORDER BY [COL_BAND]");
    QStringList astrBands;
    for (; !single.IsEOF(); single.MoveNext())
        astrBands << single.m_strValue;
    EXPECT_EQ(astrBands, QStringList({"20m", "40m"}));

    CRecordsetMultiple multiple(&conn, "TABLE_ZLV_CONTACTS_V01",
                                {"COL_PRIMARY_KEY", "COL_CALL", "COL_CREDIT_GRANTED"}, "[COL_BAND] = '40m'");
    EXPECT_EQ(multiple.GetColumnList(), "COL_PRIMARY_KEY,COL_CALL,COL_CREDIT_GRANTED,COL_USER_DEFINED_6");
    multiple.Open();
    ASSERT_FALSE(multiple.IsEOF());
    EXPECT_EQ(multiple.GetValue(1), "K1ABC");
    EXPECT_EQ(multiple.GetValue(2), QString(94, ' '));
    // Credits written through the record set keep their overflow in COL_USER_DEFINED_6.
    multiple.Edit();
    multiple.SetValue(2, QString(70, 'G'));
    ASSERT_TRUE(multiple.Update());
    CRecordsetMultiple check(&conn, "TABLE_ZLV_CONTACTS_V01", {"COL_CREDIT_GRANTED", "COL_USER_DEFINED_6"}, "[COL_BAND] = '40m'");
    check.Open();
    EXPECT_EQ(check.GetValue(0), QString(70, 'G') + QString(24, ' '));
    EXPECT_EQ(check.GetValue(1), QString(31, ' ') + " " + QString(7, 'G') + QString(24, ' '));
}

INSTANTIATE_TEST_SUITE_P(Engines, GenericRecordsetsTest, testing::Values(SQLite, MySQL), EngineParamName());

TEST(GenericRecordsets, MultipleColumnLimitsAndCreditSplit)
{
    QStringList astrNames;
    for (int i = 0; i < 140; ++i)
        astrNames << QStringLiteral("COL_X%1").arg(i);
    CRecordsetMultiple many(nullptr, "T", astrNames, "");
    EXPECT_EQ(many.GetBoundColumnCount(), 137);
    astrNames[5] = "COL_CREDIT_SUBMITTED";
    CRecordsetMultiple credit(nullptr, "T", astrNames, "");
    EXPECT_EQ(credit.GetBoundColumnCount(), 138);
    CRecordsetMultiple withOverflow(nullptr, "T", {"COL_CALL", "COL_CREDIT_GRANTED", "COL_USER_DEFINED_6"}, "");
    EXPECT_EQ(withOverflow.GetBoundColumnCount(), 3);

    CRecordsetMultiple rs(nullptr, "T", {"COL_CREDIT_SUBMITTED", "COL_CREDIT_GRANTED"}, "");
    rs.SetValue(1, QString(70, 'g'));
    rs.SetValue(0, QString(10, 's'));
    EXPECT_EQ(rs.GetValue(0), QString(10, 's') + QString(84, ' '));
    EXPECT_EQ(rs.GetValue(1), QString(70, 'g') + QString(24, ' '));
    EXPECT_EQ(rs.m_astrValues[2], QString(31, ' ') + " " + QString(7, 'g') + QString(24, ' '));
}

TEST(OdbcLayer, ErrorsCarryStateAndOrigin)
{
    COdbcDatabase db;
    try {
        db.OpenEx("DSN=Not There At All");
        FAIL();
    } catch (const CDBException& e) {
        EXPECT_EQ(e.m_strSqlState, "IM002");
        EXPECT_TRUE(e.GetOriginOneLine().startsWith("State:IM002,Native:"));
        EXPECT_FALSE(e.GetMessageOneLine().contains('\n'));
    }
    TestDatabase file(SQLite);
    db.OpenEx(file.ConnectString());
    EXPECT_EQ(db.GetEngine(), SQLite);
    EXPECT_THROW(db.ExecuteSQL("SELECT nonsense FROM nowhere"), CDBException);
}

}  // namespace

namespace {

// Transactions on the connection: rows written inside are seen by other connections
// only after the commit; a rollback, or a transaction object left without Commit,
// leaves no row; afterwards every statement commits by itself again.
class TransactionTest : public testing::TestWithParam<DatabaseEngine> {};

long long CountRows(const TestDatabase& db)
{
    COdbcDatabase other;
    other.OpenEx(db.ConnectString());
    COdbcStatement statement(other);
    statement.ExecDirect(QStringLiteral("SELECT COUNT(*) FROM [TABLE_ZLV_CONTACTS_V01]"));
    EXPECT_TRUE(statement.Fetch());
    return statement.GetValue(1, FieldKind::BigInt, 0).m_nValue;
}

TEST_P(TransactionTest, CommitRollbackAndScope)
{
    TestDatabase db(GetParam());
    ZLV_REQUIRE_ENGINE(db);
    ASSERT_TRUE(CreateQsoTable(db));
    COdbcDatabase conn;
    conn.SetQueryTimeout(5);
    conn.OpenEx(db.ConnectString());
    EXPECT_TRUE(conn.CanTransact());
    const auto insert = [&](const char* pszCall) {
        conn.ExecuteSQL(QStringLiteral("INSERT INTO [TABLE_ZLV_CONTACTS_V01] ([COL_CALL]) VALUES (?)"),
                        {CFieldValue::FromText(QString::fromLatin1(pszCall))});
    };

    EXPECT_TRUE(conn.BeginTrans());
    EXPECT_TRUE(conn.InTransaction());
    EXPECT_THROW(conn.BeginTrans(), CDBException);
    insert("G4ABC");
    insert("DL1XYZ");
    if (GetParam() == MySQL) {
        EXPECT_EQ(CountRows(db), 0);  // not visible before the commit
    }
    EXPECT_TRUE(conn.CommitTrans());
    EXPECT_FALSE(conn.InTransaction());
    EXPECT_EQ(CountRows(db), 2);

    conn.BeginTrans();
    insert("K1ABC");
    EXPECT_TRUE(conn.Rollback());
    EXPECT_EQ(CountRows(db), 2);
    EXPECT_FALSE(conn.Rollback());  // none open
    EXPECT_THROW(conn.CommitTrans(), CDBException);

    {
        CDbTransaction transaction(conn);
        insert("W1AW");
    }  // no Commit: undone
    EXPECT_EQ(CountRows(db), 2);
    {
        CDbTransaction transaction(conn);
        insert("W1AW");
        transaction.Commit();
    }
    EXPECT_EQ(CountRows(db), 3);
    // Autocommit again.
    insert("VK2ABC");
    EXPECT_EQ(CountRows(db), 4);
    // Closing with a transaction open undoes it.
    conn.BeginTrans();
    insert("JA1ABC");
    conn.Close();
    EXPECT_EQ(CountRows(db), 4);
}

INSTANTIATE_TEST_SUITE_P(Engines, TransactionTest, testing::Values(SQLite, MySQL), EngineParamName());

}  // namespace
