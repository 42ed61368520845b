#include "station/profile/CrashHandler.h"
#include "station/profile/ZLVDirectory.h"
#include "testsupport/TestEnvironment.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <utime.h>

namespace {

void ClearDumpFolder()
{
    QDir(CrashDumpFolder()).removeRecursively();
    CZLVDirectory::CreatePrivateFolder(CrashDumpFolder());
}

// A file of that apparent size (sparse, so no disk space is taken) made nDaysOld days ago.
QString MakeDump(const QString& strName, qint64 nSize, int nDaysOld)
{
    const QString strPath = CrashDumpFolder() + "/" + strName;
    QFile file(strPath);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_TRUE(file.resize(nSize));
    file.close();
    const QDateTime when = QDateTime::currentDateTimeUtc().addSecs(-static_cast<qint64>(nDaysOld) * 86400 - 60);
    utimbuf times{};
    times.actime = times.modtime = static_cast<time_t>(when.toSecsSinceEpoch());
    utime(QFile::encodeName(strPath).constData(), &times);
    return strPath;
}

QString NoSizeLine(quint64 nTotal)
{
    return QStringLiteral("Total length is %1 and less than 10737418240, no files removed for size").arg(nTotal);
}

}  // namespace

TEST(CrashHandler, CrashingProgramLeavesANamedReport)
{
    struct Case {
        const char* pszMode;
        const char* pszSignalText;
    } const aCases[] = {
        {"segv", "SIGSEGV"}, {"abort", "SIGABRT"}, {"fpe", "SIGFPE"}, {"ill", "SIGILL"}, {"exception", "SIGABRT"},
    };
    const QRegularExpression reName("^ZLVCrashProbe_(\\d{4})(\\d{2})(\\d{2})_(\\d{2})(\\d{2})(\\d{2})\\.mdmp$");
    for (const Case& c : aCases) {
        ClearDumpFolder();
        const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
        QProcess probe;
        probe.start(zlvtest::BinaryDir() + "/station/profile/zlv_crash_probe", {c.pszMode});
        ASSERT_TRUE(probe.waitForFinished(30000));
        const QDateTime after = QDateTime::currentDateTimeUtc().addSecs(1);
        EXPECT_EQ(probe.exitStatus(), QProcess::CrashExit) << c.pszMode;  // the signal went on to end it

        const QStringList aFiles = QDir(CrashDumpFolder()).entryList({"*.mdmp"}, QDir::Files);
        ASSERT_EQ(aFiles.size(), 1) << c.pszMode;
        const QRegularExpressionMatch match = reName.match(aFiles.first());
        ASSERT_TRUE(match.hasMatch()) << aFiles.first().toStdString();
        const QDateTime stamp(QDate(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt()),
                              QTime(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt()),
                              Qt::UTC);
        EXPECT_GE(stamp, before.addMSecs(-before.time().msec()));
        EXPECT_LE(stamp, after);

        const QString strPath = CrashDumpFolder() + "/" + aFiles.first();
        QFile report(strPath);
        ASSERT_TRUE(report.open(QIODevice::ReadOnly));
        const QByteArray abyReport = report.readAll();
        EXPECT_TRUE(abyReport.contains("Program: ZLV Crash Probe")) << c.pszMode;
        EXPECT_TRUE(abyReport.contains(c.pszSignalText)) << c.pszMode;
        EXPECT_TRUE(abyReport.contains("Call stack:")) << c.pszMode;
        EXPECT_FALSE(abyReport.contains("Memory map:"));
        EXPECT_EQ(QFileInfo(strPath).permissions() & (QFile::ReadOther | QFile::ReadGroup), 0);

        const QString strErr = QString::fromUtf8(probe.readAllStandardError());
        EXPECT_TRUE(strErr.contains(QStringLiteral("ZLV Crash Probe encountered a problem. A minidump was written to %1. "
                                                   "ZLV Crash Probe will close.")
                                        .arg(strPath)))
            << strErr.toStdString();
    }
}

TEST(CrashHandler, LargeReportCarriesTheMemoryMap)
{
    ClearDumpFolder();
    QProcess probe;
    probe.start(zlvtest::BinaryDir() + "/station/profile/zlv_crash_probe", {"segv", "large"});
    ASSERT_TRUE(probe.waitForFinished(30000));
    const QStringList aFiles = QDir(CrashDumpFolder()).entryList({"*.mdmp"}, QDir::Files);
    ASSERT_EQ(aFiles.size(), 1);
    QFile report(CrashDumpFolder() + "/" + aFiles.first());
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    const QByteArray abyReport = report.readAll();
    EXPECT_TRUE(abyReport.contains("Report: large"));
    EXPECT_TRUE(abyReport.contains("Memory map:"));
    EXPECT_TRUE(abyReport.contains("zlv_crash_probe"));
}

TEST(CrashHandler, SecondInstallKeepsTheFirstTexts)
{
    InstallCrashHandler("ZLV Station Tests", "ZLVStationTests");
    InstallCrashHandler("Other", "OtherStem");
    EXPECT_EQ(CrashHandlerCaption(), "ZLV Station Tests");
    EXPECT_EQ(CrashHandlerFileStem(), "ZLVStationTests");
}

TEST(CrashHandler, CleanupOfAnEmptyFolderGivesTwoLines)
{
    ClearDumpFolder();
    QStringList astrLog{"stale"};
    RemoveOldDumps(astrLog);
    EXPECT_EQ(astrLog, (QStringList{QStringLiteral("Searching %1/*.mdmp for minidumps ...").arg(CrashDumpFolder()),
                                    NoSizeLine(0)}));
}

TEST(CrashHandler, CleanupRemovesOldReportsAndKeepsRecentOnes)
{
    ClearDumpFolder();
    const QString strOld = MakeDump("A_20000101_000000.mdmp", 1000, 31);
    const QString strBorder = MakeDump("B_20000101_000000.mdmp", 2000, 30);
    const QString strNew = MakeDump("C_20000101_000000.mdmp", 3000, 0);
    MakeDump("other.txt", 10, 40);
    QStringList astrLog;
    RemoveOldDumps(astrLog);
    EXPECT_FALSE(QFile::exists(strOld));
    EXPECT_TRUE(QFile::exists(strBorder));
    EXPECT_TRUE(QFile::exists(strNew));
    EXPECT_TRUE(QFile::exists(CrashDumpFolder() + "/other.txt"));
    ASSERT_EQ(astrLog.size(), 6);
    EXPECT_TRUE(astrLog[1].startsWith(QStringLiteral("Found file %1, date ").arg(strOld)));
    EXPECT_TRUE(astrLog[1].endsWith(", size is 1000, age is 31 days"));
    EXPECT_TRUE(astrLog[2].endsWith(", size is 2000, age is 30 days"));
    EXPECT_TRUE(astrLog[3].endsWith(", size is 3000, age is 0 days"));
    const QString strDate = QFileInfo(strNew).lastModified().toLocalTime().toString("yyyy-MM-dd");
    EXPECT_EQ(astrLog[3], QStringLiteral("Found file %1, date %2, size is 3000, age is 0 days").arg(strNew, strDate));
    EXPECT_EQ(astrLog[4], QStringLiteral("File %1 deleted; more than 30 days old").arg(strOld));
    EXPECT_EQ(astrLog[5], NoSizeLine(5000));
}

TEST(CrashHandler, CleanupRemovesTheLargestReportsBeyondTheSizeLimit)
{
    ClearDumpFolder();
    const qint64 nGiB = qint64(1) << 30;
    const QString str6 = MakeDump("A_6.mdmp", 6 * nGiB, 1);
    const QString str5 = MakeDump("B_5.mdmp", 5 * nGiB, 2);
    const QString str1 = MakeDump("C_1.mdmp", 1 * nGiB, 3);
    QStringList astrLog;
    RemoveOldDumps(astrLog);
    EXPECT_FALSE(QFile::exists(str6));
    EXPECT_TRUE(QFile::exists(str5));
    EXPECT_TRUE(QFile::exists(str1));
    ASSERT_EQ(astrLog.size(), 5);
    EXPECT_EQ(astrLog[4], QStringLiteral("File %1 deleted for space limit").arg(str6));
    ClearDumpFolder();
}
