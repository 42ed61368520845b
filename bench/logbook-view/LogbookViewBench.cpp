// The logbook view on a 100,000-QSO SQLite logbook, step by step as a user meets it:
//   open + first page   open the logbook (table check included), read the listed keys,
//                       show the first 50 rows
//   sort by call        a click on the Call header, then the first 50 rows
//   scroll to the end   the last 50 rows of the list
// Floor: the same rows through the sqlite3 shell on the same file, one shell run per
// step (SELECT of all columns with the list's order and LIMIT/OFFSET). Each step is the
// best of three runs; every figure is printed with its ratio to its floor.
//
//   zlv_bench_logbook_view [rows]     (default 100000)

#include "logbook/db/LogbookQSORecordset.h"
#include "logbook/db/LogbookRecordDefns.h"
#include "logbook/db/OdbcDatabase.h"
#include "logbook/views/LogbookViewCore.h"
#include "station/core/AppServices.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int kPage = 50;

QString SQLiteDriver()
{
    QFile env(QStringLiteral(ZLV_BINARY_DIR "/test-services/env"));
    if (env.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream stream(&env);
        while (!stream.atEnd()) {
            const QString strLine = stream.readLine();
            if (strLine.startsWith(QStringLiteral("ZLV_TEST_SQLITE_DRIVER=")))
                return strLine.section(QLatin1Char('='), 1);
        }
    }
    for (const char* psz : {"/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so", "/usr/lib/aarch64-linux-gnu/odbc/libsqlite3odbc.so"})
        if (QFile::exists(QString::fromLatin1(psz)))
            return QString::fromLatin1(psz);
    return QStringLiteral("{SQLite3}");
}

// fnSetup runs before each timed run, untimed (a fresh start for steps that would
// otherwise find their rows cached by the run before).
double BestOf3(const std::function<void()>& fnStep, const std::function<void()>& fnSetup = {})
{
    double dBest = 1e18;
    for (int i = 0; i < 3; ++i) {
        if (fnSetup)
            fnSetup();
        QElapsedTimer timer;
        timer.start();
        fnStep();
        dBest = std::min(dBest, timer.nsecsElapsed() / 1e6);
    }
    return dBest;
}

bool RunShell(const QString& strFile, const QString& strSql, int nExpectedLines)
{
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"), {strFile, strSql});
    if (!shell.waitForFinished(120000) || shell.exitCode() != 0)
        return false;
    return shell.readAllStandardOutput().count('\n') == nExpectedLines;
}

void Print(const char* pszStep, double dOurs, double dFloor)
{
    std::printf("  %-20s ours %9.2f ms   sqlite3 shell %9.2f ms   ratio %6.2f\n", pszStep, dOurs, dFloor,
                dFloor > 0 ? dOurs / dFloor : 0.0);
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int nRows = argc > 1 ? std::max(100, atoi(argv[1])) : 100000;
    QTemporaryDir dir;
    const QString strFile = dir.filePath(QStringLiteral("bench.db"));
    const QString strConnect =
        QStringLiteral("Driver=%1;Database=%2;Timeout=30000;JournalMode=WAL;").arg(SQLiteDriver(), strFile);
    QString strError;
    if (!CLogbookRecordDefns::CreateTable(strConnect, QStringLiteral("TABLE_ZLV_CONTACTS_V01"), SQLite, strError) ||
        !CLogbookRecordDefns::CreateIndexes(strConnect, QStringLiteral("TABLE_ZLV_CONTACTS_V01"), SQLite, strError)) {
        std::fprintf(stderr, "cannot create the logbook: %s\n", qPrintable(strError));
        return 1;
    }
    // A logbook of typical QSOs, written by the database itself.
    const QString strFill = QStringLiteral(
        "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < %1) "
        "INSERT INTO TABLE_ZLV_CONTACTS_V01 (COL_CALL, COL_TIME_ON, COL_TIME_OFF, COL_MODE, COL_BAND, COL_FREQ, "
        "COL_RST_SENT, COL_RST_RCVD, COL_NAME, COL_QTH, COL_GRIDSQUARE, COL_COUNTRY, COL_DXCC, COL_CQZ, COL_ITUZ, "
        "COL_CONT, COL_QSL_SENT, COL_QSL_RCVD, COL_STATION_CALLSIGN, COL_COMMENT, COL_TX_PWR) "
        "SELECT substr('GDLKJAVKPYFEAION', 1 + (x % 8) * 2, 2) || (x % 10) || upper(hex(x)), "
        "strftime('%Y-%m-%d %H:%M:%f', '2015-01-01', '+' || (x * 3) || ' minutes'), "
        "strftime('%Y-%m-%d %H:%M:%f', '2015-01-01', '+' || (x * 3 + 2) || ' minutes'), "
        "CASE x % 4 WHEN 0 THEN 'CW' WHEN 1 THEN 'SSB' WHEN 2 THEN 'FT8' ELSE 'RTTY' END, "
        "CASE x % 5 WHEN 0 THEN '20m' WHEN 1 THEN '40m' WHEN 2 THEN '15m' WHEN 3 THEN '2m' ELSE '80m' END, "
        "14074000 + (x % 1000) * 10, '59', '57', 'Operator ' || (x % 977), 'Town ' || (x % 541), 'JO01', "
        "'Country ' || (x % 340), 1 + x % 340, 1 + x % 40, 1 + x % 75, 'EU', 'N', 'N', 'G4ABC', "
        "CASE WHEN x % 5 = 0 THEN 'Nice signal, QSO ' || x ELSE NULL END, 100 FROM c");
    {
        QProcess shell;
        shell.start(QStringLiteral("sqlite3"), {strFile, strFill.arg(nRows)});
        if (!shell.waitForFinished(600000) || shell.exitCode() != 0) {
            std::fprintf(stderr, "sqlite3 shell not usable: %s\n", shell.readAllStandardError().constData());
            return 1;
        }
    }
    const QString strColumns = CLogbookQSORecordset::GetSelectColumns();
    const QString strList = QStringLiteral("SELECT %1 FROM TABLE_ZLV_CONTACTS_V01 ORDER BY %2 LIMIT %3 OFFSET %4");
    const QString strListOrder = QStringLiteral("COL_TIME_ON DESC, COL_CALL DESC");
    const QString strCallOrder = QStringLiteral("COL_CALL ASC, COL_TIME_ON ASC");

    std::printf("Logbook view on %d QSOs (SQLite), best of 3\n", nRows);
    bool bOk = true;
    auto firstPage = [](CLogbookViewCore& view, int nFirst) {
        int nChars = 0;
        for (int i = nFirst; i < std::min(nFirst + kPage, view.GetRowCount()); ++i)
            nChars += static_cast<int>(view.GetCellText(i, 11).size());
        return nChars > 0;
    };

    // Open + first page.
    const double dOpen = BestOf3([&] {
        CLogbookViewCore view;
        QString strOpenError;
        bOk = bOk && view.OpenConnectString(QStringLiteral("Bench"), strConnect, strOpenError) && view.Reload(false) &&
              view.GetRowCount() == nRows && firstPage(view, 0);
    });
    const double dOpenFloor = BestOf3(
        [&] { bOk = bOk && RunShell(strFile, strList.arg(strColumns, strListOrder).arg(kPage).arg(0), kPage); });
    Print("open + first page", dOpen, dOpenFloor);

    CLogbookViewCore view;
    bOk = bOk && view.OpenConnectString(QStringLiteral("Bench"), strConnect, strError) && view.Reload(false);
    // Each run on a freshly reloaded list: no row of the sorted first page is cached yet.
    const double dSort = BestOf3([&] { bOk = bOk && view.SortByColumn(11, true) && firstPage(view, 0); },
                                 [&] { bOk = bOk && view.Reload(false); });
    const double dSortFloor = BestOf3(
        [&] { bOk = bOk && RunShell(strFile, strList.arg(strColumns, strCallOrder).arg(kPage).arg(0), kPage); });
    Print("sort by call", dSort, dSortFloor);

    bOk = bOk && view.Reload(false);
    const double dEnd = BestOf3([&] {
        view.Reload(false);
        bOk = bOk && firstPage(view, nRows - kPage);
    });
    const double dEndFloor = BestOf3([&] {
        bOk = bOk && RunShell(strFile, strList.arg(strColumns, strListOrder).arg(kPage).arg(nRows - kPage), kPage);
    });
    Print("scroll to the end", dEnd, dEndFloor);
    std::printf("  aim: first page within 100 ms: %s; within 3x of the floor: open %s, sort %s, scroll %s\n",
                dOpen <= 100.0 ? "met" : "missed", dOpen <= 3 * dOpenFloor ? "met" : "missed",
                dSort <= 3 * dSortFloor ? "met" : "missed", dEnd <= 3 * dEndFloor ? "met" : "missed");
    if (!bOk) {
        std::fprintf(stderr, "a step did not give the expected rows\n");
        return 1;
    }
    return 0;
}
