// Writes and reads 100,000 QSOs through CLogbookQSORecordset on a fresh SQLite logbook and
// on the test MariaDB server, and measures the same rows going in and out through each
// database's own client as the floor:
//   SQLite   write: the sqlite3 shell importing a CSV file in one transaction
//            read:  the sqlite3 shell selecting every row
//   MariaDB  write: LOAD DATA LOCAL INFILE through the mariadb client (multi-row INSERT
//                   statements in one transaction when the server refuses local files)
//            read:  the mariadb client selecting every row
// Every figure is printed beside its ratio to its floor measured in the same run.
//
//   zlv_bench_logbook_db [rows [sqlite|mariadb]]   (default 100000 rows, both engines)
// The MariaDB server and the ODBC drivers come from <build>/test-services/env, written
// by scripts/test-services; without it only SQLite is measured.

#include "logbook/db/DBException.h"
#include "logbook/db/LogbookQSORecordset.h"
#include "logbook/db/LogbookRecordDefns.h"
#include "logbook/db/OdbcDatabase.h"
#include "logbook/db/QsoColumns.h"
#include "logbook/db/tests/ServicesFile.h"
#include "station/core/AppServices.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <vector>

namespace {

const QString kTable = QString::fromUtf16(kQsoTableName);

// One generated QSO: the columns a typical logged contact fills.
struct Qso {
    QString strCall, strBand, strMode, strRstSent, strRstRcvd, strName, strQth, strGrid, strComment, strStation,
        strCont, strCountry, strQslSent, strQslRcvd;
    int64_t nFreq = 0;
    int32_t nDxcc = 0, nCqz = 0, nItuz = 0;
    double dTxPwr = 0.0;
    CDateTimeValue dtOn, dtOff;
};

std::vector<Qso> MakeQsos(int nCount)
{
    static const char* const kPrefixes[] = {"G", "DL", "K", "JA", "VK", "PY", "F", "EA", "I", "ON", "SM", "OH"};
    static const char* const kBands[] = {"160m", "80m", "40m", "20m", "15m", "10m", "6m", "2m", "3cm"};
    static const int64_t kFreqs[] = {1840000, 3573000, 7074000, 14074000, 21074000, 28074000, 50313000, 144174000,
                                     10368100000};
    static const char* const kModes[] = {"CW", "SSB", "FT8", "RTTY"};
    static const char* const kConts[] = {"EU", "NA", "AS", "OC", "SA", "AF"};
    std::vector<Qso> aQsos(static_cast<size_t>(nCount));
    const double dStart = CDateTimeValue::FromParts(2020, 1, 1, 0, 0, 0).m_dt;
    for (int i = 0; i < nCount; ++i) {
        Qso& q = aQsos[static_cast<size_t>(i)];
        const int nBand = i % 9;
        q.strCall = QStringLiteral("%1%2%3").arg(QLatin1String(kPrefixes[i % 12])).arg(i % 10).arg(
            QString::number(i, 36).toUpper());
        q.strBand = QLatin1String(kBands[nBand]);
        q.nFreq = kFreqs[nBand] + (i % 1000) * 10;
        q.strMode = QLatin1String(kModes[i % 4]);
        q.strRstSent = q.strMode == QLatin1String("CW") ? QStringLiteral("599") : QStringLiteral("59");
        q.strRstRcvd = q.strRstSent;
        q.strName = QStringLiteral("Operator %1").arg(i % 977);
        q.strQth = QStringLiteral("Town %1").arg(i % 541);
        q.strGrid = QStringLiteral("JO%1%2").arg(i % 10).arg((i / 10) % 10);
        q.strComment = i % 5 == 0 ? QStringLiteral("Nice signal, QSO number %1 of the run").arg(i) : QString();
        q.strStation = QStringLiteral("G4ABC");
        q.strCont = QLatin1String(kConts[i % 6]);
        q.strCountry = QStringLiteral("Country %1").arg(i % 340);
        q.strQslSent = QStringLiteral("N");
        q.strQslRcvd = QStringLiteral("N");
        q.nDxcc = 1 + i % 340;
        q.nCqz = 1 + i % 40;
        q.nItuz = 1 + i % 90;
        q.dTxPwr = 100.0;
        q.dtOn = CDateTimeValue(dStart + i * (37.0 / 86400.0));
        q.dtOn = CDateTimeValue::FromQDateTime(q.dtOn.ToQDateTime());  // whole seconds
        q.dtOff = CDateTimeValue(q.dtOn.m_dt + 60.0 / 86400.0);
        q.dtOff = CDateTimeValue::FromQDateTime(q.dtOff.ToQDateTime());
    }
    return aQsos;
}

// The rows as the bulk tools take them, one line per QSO with all 122 columns in table
// order. SQLite: CSV with empty fields for absent values. MariaDB: tab-separated with
// \N for NULL (LOAD DATA's defaults), or INSERT statements.
QString DateText(const CDateTimeValue& dt)
{
    return dt.Format(QStringLiteral("%Y-%m-%d %H:%M:%S"));
}

QStringList RowFields(const Qso& q, int nKey, const QString& strNull)
{
    QStringList astrFields(kQsoColumnCount, strNull);
    const auto set = [&](const char16_t* pszName, const QString& strValue) {
        for (const QsoColumnDefinition& row : g_aQsoColumns)
            if (QStringView(row.name) == QStringView(pszName)) {
                astrFields[row.id] = strValue.isEmpty() ? strNull : strValue;
                return;
            }
        std::abort();
    };
    set(u"COL_PRIMARY_KEY", QString::number(nKey));
    set(u"COL_CALL", q.strCall);
    set(u"COL_BAND", q.strBand);
    set(u"COL_FREQ", QString::number(q.nFreq));
    set(u"COL_MODE", q.strMode);
    set(u"COL_RST_SENT", q.strRstSent);
    set(u"COL_RST_RCVD", q.strRstRcvd);
    set(u"COL_NAME", q.strName);
    set(u"COL_QTH", q.strQth);
    set(u"COL_GRIDSQUARE", q.strGrid);
    set(u"COL_COMMENT", q.strComment);
    set(u"COL_STATION_CALLSIGN", q.strStation);
    set(u"COL_CONT", q.strCont);
    set(u"COL_COUNTRY", q.strCountry);
    set(u"COL_QSL_SENT", q.strQslSent);
    set(u"COL_QSL_RCVD", q.strQslRcvd);
    set(u"COL_DXCC", QString::number(q.nDxcc));
    set(u"COL_CQZ", QString::number(q.nCqz));
    set(u"COL_ITUZ", QString::number(q.nItuz));
    set(u"COL_TX_PWR", QStringLiteral("100"));
    set(u"COL_TIME_ON", DateText(q.dtOn));
    set(u"COL_TIME_OFF", DateText(q.dtOff));
    return astrFields;
}

void SetRecord(CLogbookQSORecordset& rs, const Qso& q)
{
    rs.m_COL_CALL = q.strCall;
    rs.m_COL_BAND = q.strBand;
    rs.m_COL_FREQ = q.nFreq;
    rs.m_COL_MODE = q.strMode;
    rs.m_COL_RST_SENT = q.strRstSent;
    rs.m_COL_RST_RCVD = q.strRstRcvd;
    rs.m_COL_NAME = q.strName;
    rs.m_COL_QTH = q.strQth;
    rs.m_COL_GRIDSQUARE = q.strGrid;
    rs.m_COL_COMMENT = q.strComment;
    rs.m_COL_STATION_CALLSIGN = q.strStation;
    rs.m_COL_CONT = q.strCont;
    rs.m_COL_COUNTRY = q.strCountry;
    rs.m_COL_QSL_SENT = q.strQslSent;
    rs.m_COL_QSL_RCVD = q.strQslRcvd;
    rs.m_COL_DXCC = q.nDxcc;
    rs.m_COL_CQZ = q.nCqz;
    rs.m_COL_ITUZ = q.nItuz;
    rs.m_COL_TX_PWR = q.dTxPwr;
    rs.m_COL_TIME_ON = q.dtOn;
    rs.m_COL_TIME_OFF = q.dtOff;
    // A fixed prefix, so the write measures the database layer, not the call analyser.
    rs.m_COL_PFX = QStringLiteral("G4");
}

struct Figures {
    double dWrite = 1e9, dReadForward = 1e9, dReadSnapshot = 1e9;
    long long nChecksum = 0;
    // The best of several runs: the machine is shared, the fastest run is the one least
    // disturbed.
    void Keep(const Figures& other)
    {
        dWrite = std::min(dWrite, other.dWrite);
        dReadForward = std::min(dReadForward, other.dReadForward);
        dReadSnapshot = std::min(dReadSnapshot, other.dReadSnapshot);
        nChecksum = other.nChecksum;
    }
};

// Each figure is the best of this many runs, each on fresh databases.
constexpr int kRepeats = 3;

// Writes the rows through the record set in one transaction, then reads them back
// forward-only and as a snapshot. Seconds.
Figures RunRecordset(const QString& strConnect, const std::vector<Qso>& aQsos)
{
    Figures figures;
    COdbcDatabase db;
    db.SetLoginTimeout(30);
    db.OpenEx(strConnect);
    QElapsedTimer timer;
    timer.start();
    {
        CDbTransaction transaction(db);
        CLogbookQSORecordset rs(&db);
        rs.Open(CRecordset::snapshot,
                QStringLiteral("SELECT %1 FROM %2 WHERE 1=0").arg(CLogbookQSORecordset::GetSelectColumns(), kTable));
        for (const Qso& q : aQsos) {
            rs.AddNew();
            rs.ClearFields(true);
            SetRecord(rs, q);
            rs.Update();
        }
        rs.Close();
        transaction.Commit();
    }
    figures.dWrite = timer.nsecsElapsed() / 1e9;

    const QString strSelect = QStringLiteral("SELECT %1 FROM %2").arg(CLogbookQSORecordset::GetSelectColumns(), kTable);
    for (const unsigned nType : {unsigned(CRecordset::forwardOnly), unsigned(CRecordset::snapshot)}) {
        timer.restart();
        CLogbookQSORecordset rs(&db);
        rs.Open(nType, strSelect, CRecordset::readOnly);
        long long nSum = 0, nRows = 0;
        while (!rs.IsEOF()) {
            nSum += rs.m_COL_FREQ + rs.m_COL_CALL.size() + rs.m_COL_COMMENT.size();
            ++nRows;
            rs.MoveNext();
        }
        rs.Close();
        (nType == CRecordset::forwardOnly ? figures.dReadForward : figures.dReadSnapshot) = timer.nsecsElapsed() / 1e9;
        if (nRows != static_cast<long long>(aQsos.size())) {
            std::fprintf(stderr, "read back %lld rows of %zu\n", nRows, aQsos.size());
            std::exit(1);
        }
        figures.nChecksum = nSum;
    }
    return figures;
}

// Runs a client program; seconds, or -1 when it failed.
double RunTool(const QString& strProgram, const QStringList& astrArgs, const QString& strStdinFile,
               QString* pstrError = nullptr)
{
    QProcess process;
    if (!strStdinFile.isEmpty())
        process.setStandardInputFile(strStdinFile);
    process.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    process.start(strProgram, astrArgs);
    if (!process.waitForFinished(600000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        if (pstrError)
            *pstrError = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        return -1;
    }
    return timer.nsecsElapsed() / 1e9;
}

void WriteText(const QString& strPath, const QString& strText)
{
    QFile file(strPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(strPath));
        std::exit(1);
    }
    file.write(strText.toUtf8());
}

void CreateQsoTable(const QString& strConnect, DatabaseEngine eEngine)
{
    QString strError;
    if (!CLogbookRecordDefns::CreateTable(strConnect, kTable, eEngine, strError) ||
        !CLogbookRecordDefns::CreateIndexes(strConnect, kTable, eEngine, strError)) {
        std::fprintf(stderr, "creating the QSO table: %s\n", qPrintable(strError));
        std::exit(1);
    }
}

void PrintRow(const char* pszWhat, double dSeconds, double dFloor, const char* pszFloor)
{
    std::printf("  %-44s %9.3f s   %6.2fx %s (%.3f s)\n", pszWhat, dSeconds, dSeconds / dFloor, pszFloor, dFloor);
}

QMap<QString, QString> ReadServices()
{
    QString strBinary = qEnvironmentVariable("ZLV_BINARY_DIR");
    if (strBinary.isEmpty())
        strBinary = QStringLiteral(ZLV_BINARY_DIR);
    return dbtest::ReadKeyValueFile(strBinary + QStringLiteral("/test-services/env"));
}

QString FindDriver(const QString& strFromEnv, const QString& strLibrary)
{
    return strFromEnv.isEmpty() ? dbtest::FindOdbcDriver(strLibrary) : strFromEnv;
}

// The program log is not wanted on the benchmark's output.
class QuietLog : public ILogfile {
public:
    void LogLevel0(const QString&, const QString&) override {}
    void LogLevel1(const QString&, const QString&) override {}
    void LogLevel2(const QString&, const QString&) override {}
    void LogLevel3(const QString&, const QString&) override {}
};

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QuietLog log;
    AppServices::SetLogfile(&log);
    const int nRows = argc > 1 ? std::atoi(argv[1]) : 100000;
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    const QMap<QString, QString> services = ReadServices();

    // A private ODBC configuration with the two drivers.
    const QString strOdbc = dir.filePath(QStringLiteral("odbc"));
    QDir().mkpath(strOdbc);
    WriteText(strOdbc + QStringLiteral("/odbcinst.ini"),
              QStringLiteral("[MariaDB Unicode]\nDriver=%1\nThreading=0\n\n[SQLite3]\nDriver=%2\nThreading=2\n")
                  .arg(FindDriver(services.value(QStringLiteral("ZLV_TEST_MARIADB_DRIVER")), QStringLiteral("libmaodbc.so")),
                       FindDriver(services.value(QStringLiteral("ZLV_TEST_SQLITE_DRIVER")), QStringLiteral("libsqlite3odbc.so"))));
    WriteText(strOdbc + QStringLiteral("/odbc.ini"), QString());
    setenv("ODBCSYSINI", strOdbc.toLocal8Bit().constData(), 1);
    setenv("ODBCINSTINI", "odbcinst.ini", 1);
    setenv("ODBCINI", (strOdbc + QStringLiteral("/user-odbc.ini")).toLocal8Bit().constData(), 1);

    std::printf("Logbook database layer: %d QSOs written in one transaction, then read back\n", nRows);
    const std::vector<Qso> aQsos = MakeQsos(nRows);

    const QString strOnly = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    // ---- SQLite ----
    if (strOnly.isEmpty() || strOnly == QLatin1String("sqlite")) {
        QString strCsv;
        strCsv.reserve(nRows * 300);
        for (int i = 0; i < nRows; ++i) {
            QStringList astrFields = RowFields(aQsos[static_cast<size_t>(i)], i + 1, QString());
            for (QString& strField : astrFields)
                if (strField.contains(QLatin1Char(',')) || strField.contains(QLatin1Char('"')))
                    strField = QLatin1Char('"') + strField.replace(QStringLiteral("\""), QStringLiteral("\"\"")) + QLatin1Char('"');
            strCsv += astrFields.join(QLatin1Char(',')) + QLatin1Char('\n');
        }
        const QString strCsvPath = dir.filePath(QStringLiteral("qsos.csv"));
        WriteText(strCsvPath, strCsv);
        Figures best;
        double dFloorWrite = 1e9, dFloorRead = 1e9;
        for (int nRep = 0; nRep < kRepeats; ++nRep) {
            const QString strFloorDb = dir.filePath(QStringLiteral("floor-%1.db").arg(nRep));
            const QString strProductDb = dir.filePath(QStringLiteral("product-%1.db").arg(nRep));
            const auto connect = [](const QString& strPath) {
                return QStringLiteral("Driver={SQLite3};Database=%1;Timeout=30000;JournalMode=WAL;").arg(strPath);
            };
            CreateQsoTable(connect(strFloorDb), SQLite);
            CreateQsoTable(connect(strProductDb), SQLite);
            const QString strScript = dir.filePath(QStringLiteral("import.sql"));
            WriteText(strScript, QStringLiteral(".bail on\nBEGIN;\n.import --csv %1 %2\nCOMMIT;\n").arg(strCsvPath, kTable));
            QString strError;
            const double dWrite = RunTool(QStringLiteral("sqlite3"), {strFloorDb}, strScript, &strError);
            const double dRead = RunTool(QStringLiteral("sqlite3"), {strFloorDb, QStringLiteral("SELECT * FROM %1").arg(kTable)},
                                         QString(), &strError);
            if (dWrite < 0 || dRead < 0) {
                std::fprintf(stderr, "sqlite3 shell failed: %s\n", qPrintable(strError));
                return 1;
            }
            dFloorWrite = std::min(dFloorWrite, dWrite);
            dFloorRead = std::min(dFloorRead, dRead);
            best.Keep(RunRecordset(connect(strProductDb), aQsos));
            QFile::remove(strFloorDb);
            QFile::remove(strProductDb);
        }
        const Figures& figures = best;
        std::printf("SQLite (floor: sqlite3 shell, CSV import in one transaction / SELECT *)\n");
        PrintRow("write through CLogbookQSORecordset", figures.dWrite, dFloorWrite, "the sqlite3 import");
        PrintRow("read back, forward-only", figures.dReadForward, dFloorRead, "the sqlite3 SELECT");
        PrintRow("read back, snapshot", figures.dReadSnapshot, dFloorRead, "the sqlite3 SELECT");
    }

    // ---- MariaDB ----
    if (!strOnly.isEmpty() && strOnly != QLatin1String("mariadb"))
        return 0;
    if (services.value(QStringLiteral("ZLV_TEST_MARIADB_STATE")) != QLatin1String("ok")) {
        std::printf("MariaDB: not measured (start the test server: scripts/test-services start <build dir>)\n");
        return 0;
    }
    const QString strHost = services.value(QStringLiteral("ZLV_TEST_MARIADB_HOST"));
    const QString strPort = services.value(QStringLiteral("ZLV_TEST_MARIADB_PORT"));
    const QString strUser = services.value(QStringLiteral("ZLV_TEST_MARIADB_USER"));
    const QString strPassword = services.value(QStringLiteral("ZLV_TEST_MARIADB_PASSWORD"));
    const auto connect = [&](const QString& strDatabase) {
        return QStringLiteral("Driver={MariaDB Unicode};User=%1;Password={%2};Database=%3;Server=%4;Port=%5;")
            .arg(strUser, QString(strPassword).replace(QStringLiteral("}"), QStringLiteral("}}")), strDatabase, strHost,
                 strPort);
    };
    // The client reads the password from an option file only this user can read.
    const QString strClientCnf = dir.filePath(QStringLiteral("client.cnf"));
    WriteText(strClientCnf, QStringLiteral("[client]\nuser=%1\npassword=\"%2\"\nhost=%3\nport=%4\n")
                                .arg(strUser, strPassword, strHost, strPort));
    QFile::setPermissions(strClientCnf, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QString strFloorName = QStringLiteral("zlvbench_floor_%1").arg(getpid());
    const QString strProductName = QStringLiteral("zlvbench_rs_%1").arg(getpid());
    // Fresh, empty databases with the QSO table for each run.
    const auto freshDatabases = [&]() {
        try {
            COdbcDatabase admin;
            admin.OpenEx(connect(strUser));
            for (const QString& strName : {strFloorName, strProductName}) {
                admin.ExecuteSQL(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(strName));
                admin.ExecuteSQL(QStringLiteral("CREATE DATABASE %1 CHARACTER SET utf8mb4").arg(strName));
            }
        } catch (const CDBException& e) {
            std::fprintf(stderr, "MariaDB: %s\n", qPrintable(e.GetMessageOneLine()));
            std::exit(1);
        }
        CreateQsoTable(connect(strFloorName), MySQL);
        CreateQsoTable(connect(strProductName), MySQL);
    };

    QString strTsv;
    strTsv.reserve(nRows * 400);
    for (int i = 0; i < nRows; ++i)
        strTsv += RowFields(aQsos[static_cast<size_t>(i)], i + 1, QStringLiteral("\\N")).join(QLatin1Char('\t')) +
                  QLatin1Char('\n');
    const QString strTsvPath = dir.filePath(QStringLiteral("qsos.tsv"));
    WriteText(strTsvPath, strTsv);
    // Multi-row INSERT statements of 1000 rows in one transaction, for a server that
    // refuses local files.
    QString strSql = QStringLiteral("BEGIN;\n");
    for (int i = 0; i < nRows; ++i) {
        QStringList astrFields = RowFields(aQsos[static_cast<size_t>(i)], i + 1, QStringLiteral("NULL"));
        for (QString& strField : astrFields)
            if (strField != QLatin1String("NULL"))
                strField = QLatin1Char('\'') + strField.replace(QStringLiteral("'"), QStringLiteral("''")) + QLatin1Char('\'');
        strSql += (i % 1000 == 0 ? QStringLiteral("INSERT INTO %1 VALUES\n(").arg(kTable) : QStringLiteral(",\n(")) +
                  astrFields.join(QLatin1Char(',')) + QLatin1Char(')');
        if (i % 1000 == 999 || i == nRows - 1)
            strSql += QStringLiteral(";\n");
    }
    strSql += QStringLiteral("COMMIT;\n");
    const QString strSqlPath = dir.filePath(QStringLiteral("qsos.sql"));
    WriteText(strSqlPath, strSql);

    const QString strClientArg = QStringLiteral("--defaults-extra-file=") + strClientCnf;
    QString strFloorKind = QStringLiteral("LOAD DATA LOCAL INFILE");
    bool bLoadData = true;
    double dFloorWrite = 1e9, dFloorRead = 1e9;
    Figures figures;
    for (int nRep = 0; nRep < kRepeats; ++nRep) {
        freshDatabases();
        QString strError;
        double dWrite = -1;
        if (bLoadData) {
            dWrite = RunTool(QStringLiteral("mariadb"),
                             {strClientArg, QStringLiteral("--local-infile=1"), strFloorName, QStringLiteral("-e"),
                              QStringLiteral("LOAD DATA LOCAL INFILE '%1' INTO TABLE %2").arg(strTsvPath, kTable)},
                             QString(), &strError);
            if (dWrite < 0) {
                std::printf("  (LOAD DATA refused: %s; the floor is multi-row INSERT)\n", qPrintable(strError));
                strFloorKind = QStringLiteral("multi-row INSERT in one transaction");
                bLoadData = false;
                freshDatabases();
            }
        }
        if (!bLoadData)
            dWrite = RunTool(QStringLiteral("mariadb"), {strClientArg, strFloorName}, strSqlPath, &strError);
        const double dRead = RunTool(QStringLiteral("mariadb"),
                                     {strClientArg, QStringLiteral("-B"), QStringLiteral("-N"), strFloorName,
                                      QStringLiteral("-e"), QStringLiteral("SELECT * FROM %1").arg(kTable)},
                                     QString(), &strError);
        if (dWrite < 0 || dRead < 0) {
            std::fprintf(stderr, "mariadb client failed: %s\n", qPrintable(strError));
            return 1;
        }
        dFloorWrite = std::min(dFloorWrite, dWrite);
        dFloorRead = std::min(dFloorRead, dRead);
        figures.Keep(RunRecordset(connect(strProductName), aQsos));
    }
    std::printf("MariaDB (floor: mariadb client, %s / SELECT *)\n", qPrintable(strFloorKind));
    PrintRow("write through CLogbookQSORecordset", figures.dWrite, dFloorWrite, "the client's load");
    PrintRow("read back, forward-only", figures.dReadForward, dFloorRead, "the client's SELECT");
    PrintRow("read back, snapshot", figures.dReadSnapshot, dFloorRead, "the client's SELECT");
    try {
        COdbcDatabase admin;
        admin.OpenEx(connect(strUser));
        for (const QString& strName : {strFloorName, strProductName})
            admin.ExecuteSQL(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(strName));
    } catch (const CDBException&) {
    }
    return 0;
}
