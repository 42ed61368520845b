// The log window under the offscreen platform: its rows as the log fills, the diagnostics
// switches, and Erase, Save and Text View of its contents.

#include "logbook/shell/LogWindow.h"
#include "logbook/shell/LogbookFolders.h"
#include "logbook/shell/ProgramLog.h"
#include "logbook/shell/tests/ShellTestSupport.h"
#include "station/core/TextFile.h"
#include "testsupport/ModalWindows.h"
#include "testsupport/TestEnvironment.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

QStringList Column(const CLogfileFrame& frame, int nColumn)
{
    QStringList astr;
    for (int i = 0; i < frame.List()->topLevelItemCount(); ++i)
        astr.append(frame.List()->topLevelItem(i)->text(nColumn));
    return astr;
}

QByteArray FileBytes(const QString& strPath)
{
    QFile file(strPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Three rows: one with time, one without text, one without class.
void LogThreeRows(CProgramLog& log, CLogfileFrame& frame)
{
    log.AddLogEntry(0, QStringLiteral("Startup"), QStringLiteral("ZLVLogbook Started"));
    log.AddLogEntry(0, QStringLiteral("Database"), QString());
    log.AddLogEntry(0, QString(), QStringLiteral("orphan text"));
    frame.TakeEntries();
}

// The file as the three rows give it: time and class padded to their longest, two blanks
// between the columns, CR LF line ends.
void ExpectThreeRowFile(const QByteArray& abyFile)
{
    const QRegularExpression re(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d  Startup   ZLVLogbook Started\r\n"
                                               "          Database  \r\n"
                                               "                    orphan text\r\n$"));
    EXPECT_TRUE(re.match(QString::fromLatin1(abyFile)).hasMatch()) << abyFile.constData();
}

// Types the path into the dialog's file name field and presses Save.
void TypeFileName(QFileDialog* pDialog, const QString& strPath)
{
    if (auto* pEdit = pDialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        pEdit->setText(strPath);
    static_cast<QDialog*>(pDialog)->accept();
}

}  // namespace

TEST(LogWindow, RowsShowTheTimeOnlyWithClassAndText)
{
    CProgramLog log;
    CLogfileFrame frame(log);
    frame.show();
    LogThreeRows(log, frame);
    EXPECT_EQ(Column(frame, 1), (QStringList{QStringLiteral("Startup"), QStringLiteral("Database"), QString()}));
    const QStringList astrTimes = Column(frame, 0);
    ASSERT_EQ(astrTimes.size(), 3);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$")).match(astrTimes[0]).hasMatch());
    EXPECT_TRUE(astrTimes[1].isEmpty());
    EXPECT_TRUE(astrTimes[2].isEmpty());
}

TEST(LogWindow, ContentCommandsNeedRowsAndEraseLeavesLaterEntries)
{
    CProgramLog log;
    CLogfileFrame frame(log);
    frame.show();
    const auto fnEnabled = [&frame] {
        return std::vector<bool>{frame.Action(CLogfileFrame::IdErase)->isEnabled(),
                                 frame.Action(CLogfileFrame::IdSave)->isEnabled(),
                                 frame.Action(CLogfileFrame::IdTextView)->isEnabled(),
                                 frame.Action(CLogfileFrame::IdFullDiagnostics)->isEnabled(),
                                 frame.Action(CLogfileFrame::IdDiagnosticTiming)->isEnabled()};
    };
    EXPECT_EQ(fnEnabled(), (std::vector<bool>{false, false, false, true, true}));
    LogThreeRows(log, frame);
    EXPECT_EQ(fnEnabled(), (std::vector<bool>{true, true, true, true, true}));

    log.AddLogEntry(0, QStringLiteral("Lookup"), QStringLiteral("still pending"));
    frame.Action(CLogfileFrame::IdErase)->trigger();
    EXPECT_EQ(frame.List()->topLevelItemCount(), 0);
    EXPECT_EQ(fnEnabled(), (std::vector<bool>{false, false, false, true, true}));
    log.AddLogEntry(0, QStringLiteral("Lookup"), QStringLiteral("after erase"));
    frame.TakeEntries();
    EXPECT_EQ(Column(frame, 2), (QStringList{QStringLiteral("still pending"), QStringLiteral("after erase")}));
}

TEST(LogWindow, DiagnosticsSwitchesDecideWhichLevelsAreKept)
{
    const struct {
        bool bDebug;
        bool bTiming;
        QStringList astrKept;
    } aCases[] = {
        {false, false, {QStringLiteral("L0")}},
        {true, false, {QStringLiteral("L0"), QStringLiteral("L1")}},
        {false, true, {QStringLiteral("L0"), QStringLiteral("L2")}},
        {true, true, {QStringLiteral("L0"), QStringLiteral("L1"), QStringLiteral("L2"), QStringLiteral("L3")}},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(QStringLiteral("debug %1 timing %2").arg(c.bDebug).arg(c.bTiming).toStdString());
        CProgramLog log;
        CLogfileFrame frame(log);
        frame.Action(CLogfileFrame::IdFullDiagnostics)->setChecked(c.bDebug);
        frame.Action(CLogfileFrame::IdDiagnosticTiming)->setChecked(c.bTiming);
        for (int nLevel = 0; nLevel <= 3; ++nLevel)
            log.AddLogEntry(nLevel, QStringLiteral("Test"), QStringLiteral("L%1").arg(nLevel));
        frame.TakeEntries();
        EXPECT_EQ(Column(frame, 2), c.astrKept);
        // Dropped entries use no sequence number.
        const std::vector<CLogfileViewEntry> aKept = log.History();
        for (size_t i = 0; i < aKept.size(); ++i)
            EXPECT_EQ(aKept[i].nSequence, static_cast<int>(i) + 1);
    }
}

TEST(LogWindow, SaveWritesTheChosenFileAndOpensIt)
{
    CProgramLog log;
    CLogfileFrame frame(log);
    frame.show();
    LogThreeRows(log, frame);
    shelltest::CFakeOpener opener;
    const QString strPath = zlvtest::TestRoot() + QStringLiteral("/saved log.txt");
    QString strTitle;
    zlvtest::OnNextModal<QFileDialog>([&](QFileDialog* pDialog) {
        strTitle = pDialog->windowTitle();
        TypeFileName(pDialog, strPath);
    });
    frame.Action(CLogfileFrame::IdSave)->trigger();
    EXPECT_EQ(strTitle, QStringLiteral("Save logfile..."));
    ExpectThreeRowFile(FileBytes(strPath));
    EXPECT_EQ(opener.Opened(), QStringList{strPath});
}

TEST(LogWindow, SaveCancelledWritesNothing)
{
    CProgramLog log;
    CLogfileFrame frame(log);
    LogThreeRows(log, frame);
    shelltest::CFakeOpener opener;
    zlvtest::OnNextModal<QFileDialog>([](QFileDialog* pDialog) { pDialog->reject(); });
    frame.Action(CLogfileFrame::IdSave)->trigger();
    EXPECT_TRUE(opener.Opened().isEmpty());
}

TEST(LogWindow, TextViewWritesIntoTheTempFolderAndOpensTheFile)
{
    // The user's TEMP, unless the program took its temporary folder earlier in this run.
    const QString strUserTemp = zlvtest::TestRoot() + QStringLiteral("/temp for text view");
    QDir().mkpath(strUserTemp);
    qputenv("TEMP", strUserTemp.toUtf8());
    const QString strTemp = GetLogbookFolders().GetTempFolder();
    const QStringList astrPattern{QStringLiteral("ZLV Logbook Logfile *.txt")};
    const QStringList astrBefore = QDir(strTemp).entryList(astrPattern, QDir::Files);
    CProgramLog log;
    CLogfileFrame frame(log);
    LogThreeRows(log, frame);
    shelltest::CFakeOpener opener;
    frame.Action(CLogfileFrame::IdTextView)->trigger();
    QStringList astrFiles = QDir(strTemp).entryList(astrPattern, QDir::Files);
    for (const QString& strOld : astrBefore)
        astrFiles.removeAll(strOld);
    ASSERT_EQ(astrFiles.size(), 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^ZLV Logbook Logfile \\d{4}-\\d\\d-\\d\\d \\d{6}\\.txt$"))
                    .match(astrFiles[0])
                    .hasMatch())
        << astrFiles[0].toStdString();
    ExpectThreeRowFile(FileBytes(strTemp + u'/' + astrFiles[0]));
    EXPECT_EQ(opener.Opened(), QStringList{strTemp + u'/' + astrFiles[0]});
}

TEST(LogWindow, AFileThatCannotBeWrittenIsReportedAndNotOpened)
{
    CProgramLog log;
    CLogfileFrame frame(log);
    LogThreeRows(log, frame);
    shelltest::CFakeOpener opener;
    const QString strPath = zlvtest::TestRoot() + QStringLiteral("/no such folder/log.txt");
    zlvtest::OnNextModal<QFileDialog>([&](QFileDialog* pDialog) {
        TypeFileName(pDialog, strPath);
    });
    shelltest::BoxSeen seen;
    shelltest::AnswerNextBox(seen);
    frame.Action(CLogfileFrame::IdSave)->trigger();
    EXPECT_TRUE(seen.bShown);
    EXPECT_EQ(seen.strTitle, QStringLiteral("Error"));
    EXPECT_TRUE(seen.strContent.startsWith(QStringLiteral("Error writing \"%1\" -\n \n").arg(strPath)))
        << seen.strContent.toStdString();
    EXPECT_FALSE(QFile::exists(strPath));
    EXPECT_TRUE(opener.Opened().isEmpty());
}

TEST(LogWindow, TheListKeepsTheNewestTenThousandRows)
{
    CProgramLog log;
    CLogfileFrame frame(log);
    for (int i = 1; i <= 10005; ++i)
        log.AddLogEntry(0, QStringLiteral("Bulk"), QStringLiteral("row %1").arg(i));
    frame.TakeEntries();
    ASSERT_EQ(frame.List()->topLevelItemCount(), 10000);
    EXPECT_EQ(frame.List()->topLevelItem(0)->text(2), QStringLiteral("row 6"));
    EXPECT_EQ(frame.List()->topLevelItem(9999)->text(2), QStringLiteral("row 10005"));
    log.AddLogEntry(0, QStringLiteral("Bulk"), QStringLiteral("row 10006"));
    frame.TakeEntries();
    ASSERT_EQ(frame.List()->topLevelItemCount(), 10000);
    EXPECT_EQ(frame.List()->topLevelItem(0)->text(2), QStringLiteral("row 7"));
}
