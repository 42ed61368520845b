// ADIF exchange speed.
//
//   parse   an in-memory file of N records (CADIFReader: tags, lengths, decoded values)
//           beside a memchr scan for "<" over the same bytes (the floor of any parser)
//   import  the same file into a fresh SQLite logbook end to end (CADIFImport save run:
//           read, prepare, duplicate check, insert) beside inserting the prepared rows
//           through CLogbookQSORecordset alone (the insert floor)
//
// Usage: zlv_bench_exchange_adif [records [parse]]   ("parse": the parse figures only)

#include "logbook/db/LogbookQSORecordset.h"
#include "logbook/db/LogbookRecordDefns.h"
#include "logbook/db/OdbcDatabase.h"
#include "logbook/exchange/AdifImport.h"
#include "logbook/exchange/AdifReader.h"
#include "logbook/exchange/QsoImportWriter.h"
#include "station/core/AppServices.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>

namespace {

QByteArray Tag(const char* pszName, const QByteArray& abyValue)
{
    return QByteArray("<") + pszName + ':' + QByteArray::number(abyValue.size()) + '>' + abyValue + ' ';
}

// A file as logging programs write it: a header, then one record per line pair.
QByteArray MakeFile(int nRecords)
{
    static const char* const kModes[] = {"FT8", "CW", "SSB", "RTTY", "FT4"};
    static const char* const kBands[] = {"20m", "40m", "15m", "10m", "80m"};
    static const char* const kFreqs[] = {"14.074000", "7.012500", "21.074000", "28.074000", "3.573000"};
    QByteArray abyFile = "Generated for the benchmark\r\n<ADIF_VER:5>3.1.4 <PROGRAMID:5>bench <EOH>\r\n";
    abyFile.reserve(static_cast<qsizetype>(nRecords) * 330);
    for (int i = 0; i < nRecords; ++i) {
        const int k = i % 5;
        const int nMinute = i % 1440;
        const QByteArray abyDate = QByteArray::number(20200101 + (i / 1440) % 28 + ((i / 40320) % 12) * 100);
        abyFile += Tag("CALL", "K" + QByteArray::number(i % 10) + "A" + QByteArray::number(i));
        abyFile += Tag("QSO_DATE", abyDate);
        abyFile += Tag("TIME_ON", QString::asprintf("%02d%02d%02d", nMinute / 60, nMinute % 60, i % 60).toLatin1());
        abyFile += Tag("TIME_OFF", QString::asprintf("%02d%02d%02d", nMinute / 60, nMinute % 60, (i + 30) % 60).toLatin1());
        abyFile += Tag("BAND", kBands[k]);
        abyFile += Tag("FREQ", kFreqs[k]);
        abyFile += Tag("MODE", kModes[k]);
        abyFile += Tag("RST_SENT", "599");
        abyFile += Tag("RST_RCVD", "579");
        abyFile += "\r\n";
        abyFile += Tag("NAME", "Operator " + QByteArray::number(i % 977));
        abyFile += Tag("QTH", "Town " + QByteArray::number(i % 313));
        abyFile += Tag("GRIDSQUARE", "FN" + QByteArray::number(10 + i % 80));
        abyFile += Tag("DXCC", "291");
        abyFile += Tag("CQZ", "5");
        abyFile += Tag("ITUZ", "8");
        abyFile += Tag("COMMENT", "tnx fer QSO nr " + QByteArray::number(i));
        abyFile += Tag("QSL_SENT", "Y");
        abyFile += Tag("QSLSDATE", abyDate);
        abyFile += "<EOR>\r\n";
    }
    return abyFile;
}

// The program log is not wanted on the console.
class NoLog : public ILogfile {
public:
    void LogLevel0(const QString&, const QString&) override {}
    void LogLevel1(const QString&, const QString&) override {}
    void LogLevel2(const QString&, const QString&) override {}
    void LogLevel3(const QString&, const QString&) override {}
};

double Seconds(const QElapsedTimer& timer)
{
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

QString SQLiteDriver()
{
    for (const char* pszDir : {"/usr/lib/x86_64-linux-gnu/odbc", "/usr/lib/aarch64-linux-gnu/odbc", "/usr/lib64", "/usr/lib"})
        if (QFile::exists(QStringLiteral("%1/libsqlite3odbc.so").arg(QLatin1String(pszDir))))
            return QStringLiteral("%1/libsqlite3odbc.so").arg(QLatin1String(pszDir));
    return {};
}

// A fresh logbook file with its QSO table.
QString NewLogbook(const QString& strFolder, const QString& strName)
{
    const QString strConnect = QStringLiteral("Driver=%1;Database=%2/%3;Timeout=30000;JournalMode=WAL;SyncPragma=NORMAL;")
                                   .arg(SQLiteDriver(), strFolder, strName);
    QString strError;
    if (!CLogbookRecordDefns::CreateTable(strConnect, QString::fromUtf16(kQsoTableName), SQLite, strError)) {
        std::fprintf(stderr, "creating the logbook failed: %s\n", qPrintable(strError));
        std::exit(1);
    }
    return strConnect;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    NoLog noLog;
    AppServices::SetLogfile(&noLog);
    const int nRecords = argc > 1 ? std::atoi(argv[1]) : 100000;
    QTemporaryDir folder;
    if (SQLiteDriver().isEmpty() || !folder.isValid()) {
        std::fprintf(stderr, "the SQLite ODBC driver or a temporary folder is missing\n");
        return 1;
    }
    const QByteArray abyFile = MakeFile(nRecords);
    const double dMB = static_cast<double>(abyFile.size()) / 1e6;
    std::printf("ADIF file: %d records, %.1f MB\n", nRecords, dMB);

    // Parse, best of three, beside a scan for "<".
    double dScan = 1e9, dParse = 1e9;
    size_t nTags = 0;
    for (int nRun = 0; nRun < 3; ++nRun) {
        QElapsedTimer timer;
        timer.start();
        nTags = 0;
        for (const char* p = abyFile.constData(); (p = static_cast<const char*>(std::memchr(p, '<', static_cast<size_t>(
                                                                                  abyFile.constData() + abyFile.size() - p))));
             ++p)
            ++nTags;
        dScan = std::min(dScan, Seconds(timer));
        timer.start();
        CADIFReader reader;
        reader.Read(abyFile);
        dParse = std::min(dParse, Seconds(timer));
        if (static_cast<int>(reader.m_aRecords.size()) != nRecords) {
            std::fprintf(stderr, "parse gave %zu records\n", reader.m_aRecords.size());
            return 1;
        }
    }
    std::printf("parse:        %10.0f records/s  %7.1f MB/s   ratio to the memchr floor (%.0f MB/s, %zu tags): %.1fx slower; "
                "aim 100 MB/s: %s\n",
                nRecords / dParse, dMB / dParse, dMB / dScan, nTags, dParse / dScan, dMB / dParse >= 100.0 ? "met" : "NOT met");

    if (argc > 2 && std::strcmp(argv[2], "parse") == 0)
        return 0;

    // Insert floor: the prepared rows through the QSO record set alone.
    CADIFImport preparer(QString(), 0);
    CADIFReader reader;
    reader.Read(abyFile);
    std::vector<PreparedRecord> aPrepared;
    aPrepared.reserve(reader.m_aRecords.size());
    for (const AdifRecord& record : reader.m_aRecords)
        aPrepared.push_back(preparer.PrepareRecord(record, true));
    const auto insertRows = [&](const QString& strConnect, size_t nRows) {
        CQsoImportWriter writer;
        writer.OpenConnections(strConnect, 1);
        writer.OpenRecordset();
        for (size_t k = 0; k < nRows && k < aPrepared.size(); ++k)
            writer.Add(aPrepared[k].astrNames, aPrepared[k].astrValues, QString());
        writer.Close();
    };
    insertRows(NewLogbook(folder.path(), QStringLiteral("warm-up.db")), 1000);  // driver and caches warm
    const QString strFloor = NewLogbook(folder.path(), QStringLiteral("floor.db"));
    QElapsedTimer timer;
    timer.start();
    insertRows(strFloor, aPrepared.size());
    const double dFloor = Seconds(timer);

    // Import end to end.
    const QString strPath = folder.filePath(QStringLiteral("bench.adi"));
    QFile file(strPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(abyFile) != abyFile.size())
        return 1;
    file.close();
    const QString strTarget = NewLogbook(folder.path(), QStringLiteral("import.db"));
    CADIFImport import(strTarget, 1);
    import.SetFilePath(strPath);
    timer.start();
    import.RunImport(true);
    const double dImport = Seconds(timer);
    if (import.m_nSaved != nRecords) {
        std::fprintf(stderr, "import saved %d of %d records, %d errors\n", import.m_nSaved, nRecords, import.m_nErrors);
        return 1;
    }
    std::printf("insert floor: %10.0f records/s  (CLogbookQSORecordset insert of the prepared rows, %.2f s)\n",
                nRecords / dFloor, dFloor);
    std::printf("import:       %10.0f records/s  (read, prepare, duplicate check, insert, %.2f s)   ratio to the insert "
                "floor: %.2fx; aim 1.5x: %s\n",
                nRecords / dImport, dImport, dImport / dFloor, dImport / dFloor <= 1.5 ? "met" : "NOT met");
    return 0;
}
