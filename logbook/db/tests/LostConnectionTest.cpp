// The database going away in the middle of a batch of new QSOs: every QSO is either
// stored or reported failed with the driver's message, none is reported stored that is
// not, and the next connection sees exactly the stored ones. The MariaDB connection is
// killed from a second, administrative connection (the shared test server stays up).

#include "logbook/db/DBException.h"
#include "logbook/db/LogbookQSORecordset.h"
#include "logbook/db/OdbcDatabase.h"
#include "logbook/db/OdbcStatement.h"
#include "logbook/db/tests/DbTestSupport.h"

#include <QSet>
#include <atomic>
#include <thread>

using namespace dbtest;

namespace {

const QString kTable = QString::fromUtf16(kQsoTableName);

long long ConnectionId(COdbcDatabase& conn)
{
    COdbcStatement statement(conn);
    statement.ExecDirect(QStringLiteral("SELECT CONNECTION_ID()"));
    EXPECT_TRUE(statement.Fetch());
    return statement.GetValue(1, FieldKind::BigInt, 0).m_nValue;
}

void Kill(const TestDatabase& db, long long nConnection)
{
    COdbcDatabase admin;
    admin.OpenEx(db.ConnectString());
    admin.ExecuteSQL(QStringLiteral("KILL CONNECTION %1").arg(nConnection));
}

QSet<QString> StoredCalls(const TestDatabase& db)
{
    COdbcDatabase conn;
    conn.OpenEx(db.ConnectString());
    COdbcStatement statement(conn);
    statement.ExecDirect(QStringLiteral("SELECT [COL_CALL] FROM [%1]").arg(kTable));
    QSet<QString> calls;
    while (statement.Fetch())
        calls.insert(statement.GetValue(1, FieldKind::Text, 0).m_strValue);
    return calls;
}

struct Outcome {
    QSet<QString> stored;      // Update returned
    QStringList astrFailures;  // Update threw: the message
};

// Adds QSOs K0, K1, ... one by one; the connection is killed before QSO nKillAt.
Outcome AddQsos(const TestDatabase& db, COdbcDatabase& conn, CLogbookQSORecordset& rs, int nCount, int nKillAt)
{
    Outcome outcome;
    const long long nConnection = ConnectionId(conn);
    for (int i = 0; i < nCount; ++i) {
        if (i == nKillAt)
            Kill(db, nConnection);
        const QString strCall = QStringLiteral("K%1").arg(i);
        try {
            rs.AddNew();
            rs.ClearFields(true);
            rs.m_COL_CALL = strCall;
            rs.m_COL_TIME_ON = CDateTimeValue::FromParts(2024, 3, 7, 12, 0, i % 60);
            rs.Update();
            outcome.stored.insert(strCall);
        } catch (const CDBException& e) {
            outcome.astrFailures << e.GetMessageOneLine();
        }
    }
    return outcome;
}

TEST(LostConnection, EveryQsoIsStoredOrReportedFailed)
{
    TestDatabase db(MySQL);
    ZLV_REQUIRE_ENGINE(db);
    ASSERT_TRUE(CreateQsoTable(db));
    COdbcDatabase conn;
    conn.SetQueryTimeout(30);
    conn.OpenEx(db.ConnectString());
    CLogbookQSORecordset rs(&conn);
    rs.Open(CRecordset::snapshot, QsoAddOnlySelect());
    const Outcome outcome = AddQsos(db, conn, rs, 40, 25);

    EXPECT_EQ(outcome.stored.size() + outcome.astrFailures.size(), 40);
    EXPECT_EQ(outcome.stored.size(), 25);
    for (const QString& strMessage : outcome.astrFailures)
        EXPECT_FALSE(strMessage.trimmed().isEmpty());
    // What the next connection sees is exactly what was reported stored.
    EXPECT_EQ(StoredCalls(db), outcome.stored);
}

// In a transaction a row is stored only by the commit: when the connection goes, the
// commit fails with the driver's message, and no row of the batch is there afterwards.
TEST(LostConnection, TransactionIsCommittedWholeOrNotAtAll)
{
    TestDatabase db(MySQL);
    ZLV_REQUIRE_ENGINE(db);
    ASSERT_TRUE(CreateQsoTable(db));
    COdbcDatabase conn;
    conn.SetQueryTimeout(30);
    conn.OpenEx(db.ConnectString());
    QString strCommitError;
    {
        CDbTransaction transaction(conn);
        CLogbookQSORecordset rs(&conn);
        rs.Open(CRecordset::snapshot, QsoAddOnlySelect());
        const Outcome outcome = AddQsos(db, conn, rs, 30, 20);
        EXPECT_EQ(outcome.stored.size(), 20);
        EXPECT_EQ(outcome.astrFailures.size(), 10);
        try {
            transaction.Commit();
        } catch (const CDBException& e) {
            strCommitError = e.GetMessageOneLine();
        }
        // The destructor's rollback on the dead connection throws nothing.
    }
    EXPECT_FALSE(strCommitError.isEmpty()) << "the commit of a lost connection was reported as done";
    EXPECT_TRUE(StoredCalls(db).isEmpty());
    // The connection object is usable again once reopened.
    conn.Close();
    conn.OpenEx(db.ConnectString());
    {
        CDbTransaction transaction(conn);
        CLogbookQSORecordset rs(&conn);
        rs.Open(CRecordset::snapshot, QsoAddOnlySelect());
        const Outcome outcome = AddQsos(db, conn, rs, 5, -1);
        transaction.Commit();
        EXPECT_EQ(StoredCalls(db), outcome.stored);
    }
}

// The connection is killed while a write is under way (from another thread, at a moment
// the writer does not choose). A QSO whose acknowledgement was lost with the connection
// may be stored although reported failed, at most that one; every QSO reported stored
// is there.
TEST(LostConnection, KilledDuringAWrite)
{
    TestDatabase db(MySQL);
    ZLV_REQUIRE_ENGINE(db);
    ASSERT_TRUE(CreateQsoTable(db));
    for (int nRound = 0; nRound < 3; ++nRound) {
        COdbcDatabase conn;
        conn.SetQueryTimeout(30);
        conn.OpenEx(db.ConnectString());
        const long long nConnection = ConnectionId(conn);
        CLogbookQSORecordset rs(&conn);
        rs.Open(CRecordset::snapshot, QsoAddOnlySelect());
        std::atomic<int> nWritten{0};
        std::thread killer([&] {
            while (nWritten.load() < 20 + 15 * nRound)
                std::this_thread::yield();
            Kill(db, nConnection);
        });
        const QSet<QString> before = StoredCalls(db);
        Outcome outcome;
        for (int i = 0; i < 400; ++i) {
            const QString strCall = QStringLiteral("R%1-%2").arg(nRound).arg(i);
            try {
                rs.AddNew();
                rs.ClearFields(true);
                rs.m_COL_CALL = strCall;
                nWritten.fetch_add(1);
                rs.Update();
                outcome.stored.insert(strCall);
            } catch (const CDBException& e) {
                outcome.astrFailures << e.GetMessageOneLine();
            }
        }
        killer.join();
        EXPECT_FALSE(outcome.astrFailures.isEmpty());
        for (const QString& strMessage : outcome.astrFailures)
            EXPECT_FALSE(strMessage.trimmed().isEmpty());
        const QSet<QString> seen = StoredCalls(db) - before;
        EXPECT_TRUE(seen.contains(outcome.stored)) << "a QSO reported stored is missing";
        EXPECT_LE((seen - outcome.stored).size(), 1) << "more than the one QSO in flight was stored unreported";
    }
}

// SQLite: the file is taken away from the writer for a while (another program holds it
// locked for writing): the QSOs written meanwhile are reported failed with the driver's
// message, the others stored, and the next connection sees exactly those reported stored.
TEST(LostConnection, SQLiteFileLockedAwayInTheMiddle)
{
    TestDatabase db(SQLite);
    ASSERT_TRUE(CreateQsoTable(db));
    // A writer that meets the lock waits one second (the driver's busy time-out).
    const QString strConnect = QStringLiteral("Driver={SQLite3};Database=%1;Timeout=1000;JournalMode=WAL;").arg(db.FilePath());
    COdbcDatabase conn;
    conn.SetQueryTimeout(1);
    conn.OpenEx(strConnect);
    CLogbookQSORecordset rs(&conn);
    rs.Open(CRecordset::snapshot, QsoAddOnlySelect());
    COdbcDatabase other;
    other.SetQueryTimeout(1);
    other.OpenEx(strConnect);
    Outcome outcome;
    for (int i = 0; i < 12; ++i) {
        if (i == 5)
            other.ExecuteSQL(QStringLiteral("BEGIN EXCLUSIVE"));
        if (i == 7)
            other.ExecuteSQL(QStringLiteral("ROLLBACK"));
        const QString strCall = QStringLiteral("S%1").arg(i);
        try {
            rs.AddNew();
            rs.ClearFields(true);
            rs.m_COL_CALL = strCall;
            rs.Update();
            outcome.stored.insert(strCall);
        } catch (const CDBException& e) {
            outcome.astrFailures << e.GetMessageOneLine();
        }
    }
    EXPECT_EQ(outcome.stored.size(), 10);
    ASSERT_EQ(outcome.astrFailures.size(), 2);
    for (const QString& strMessage : outcome.astrFailures)
        EXPECT_TRUE(strMessage.contains("locked", Qt::CaseInsensitive)) << strMessage.toStdString();
    EXPECT_EQ(StoredCalls(db), outcome.stored);
}

}  // namespace
