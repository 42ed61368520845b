// List export: the four formats line by line, the row selection, and the file written
// as a new file renamed over the old one.
#include "rig/controls/ListExport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

TEST(ListExport, BorderFormat)
{
    const CExportText t = FormatAlignedColumns({{QStringLiteral("A"), 0}, {QStringLiteral("BCD"), 0}},
                                               {{{QStringLiteral("x"), QStringLiteral("y")}, false}}, 0, true, QString());
    // Heading and row lines are "| A | BCD |" (the blank after the last bar trimmed).
    ASSERT_EQ(t.m_astrLines.size(), 5);
    EXPECT_EQ(t.m_astrLines.at(1), QStringLiteral("| A | BCD |"));
    EXPECT_EQ(t.m_astrLines.at(3), QStringLiteral("| x | y   |"));
    EXPECT_EQ(t.m_astrLines.at(0), QStringLiteral("+---------+"));
    for (const QString& s : t.m_astrLines)
        EXPECT_EQ(s.size(), t.m_astrLines.at(1).size()) << s.toStdString();
}

TEST(ListExport, FormatsAndAlignment)
{
    const QList<ExportColumn> cols{{QStringLiteral("Freq"), 1}, {QStringLiteral("Mode"), 2}, {QStringLiteral("Note"), 0}};
    const QList<ExportRow> rows{{{QStringLiteral("7"), QStringLiteral("CW"), QStringLiteral("a,b")}, true},
                                {{QStringLiteral("14074"), QStringLiteral("FT8"), QStringLiteral("say \"hi\"")}, false}};
    struct Case {
        int nFormat;
        bool bWhole;
        QStringList lines;
    };
    const Case cases[] = {
        {1, true, {QStringLiteral("Freq Mode Note"), QStringLiteral("7  CW  a,b"), QStringLiteral("14074 FT8  say \"hi\"")}},
        {2, true, {QStringLiteral("Freq\tMode\tNote"), QStringLiteral("7\tCW\ta,b"), QStringLiteral("14074\tFT8\tsay \"hi\"")}},
        {3, true, {QStringLiteral("Freq\tMode\tNote"), QStringLiteral("7\tCW\t\"a,b\""), QStringLiteral("14074\tFT8\t\"say \"\"hi\"\"\"")}},
        {2, false, {QStringLiteral("Freq\tMode\tNote"), QStringLiteral("7\tCW\ta,b")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatAlignedColumns(cols, rows, c.nFormat, c.bWhole, QString()).m_astrLines, c.lines) << c.nFormat;

    // Nothing selected: the heading (and in format 0 the rulers) only.
    QList<ExportRow> unselected = rows;
    unselected[0].m_bSelected = false;
    EXPECT_EQ(FormatAlignedColumns(cols, unselected, 0, false, QString()).m_astrLines.size(), 4);
    // No columns.
    EXPECT_EQ(FormatAlignedColumns({}, rows, 0, true, QString()).m_astrLines,
              (QStringList{QStringLiteral("+"), QStringLiteral("|"), QStringLiteral("+"), QStringLiteral("|"),
                           QStringLiteral("|"), QStringLiteral("+")}));
    EXPECT_EQ(FormatAlignedColumns({}, rows, 2, true, QString()).m_astrLines, (QStringList{QString(), QString(), QString()}));
}

TEST(ListExport, FileIsReplacedByRename)
{
    QTemporaryDir dir;
    const QString strPath = dir.filePath(QStringLiteral("export.txt"));
    CExportText t = FormatAlignedColumns({{QStringLiteral("A"), 0}}, {{{QStringLiteral("one")}, true}}, 2, true, strPath);
    ASSERT_TRUE(SaveExportFile(t, QStringLiteral("ignored.txt")));
    struct stat before {};
    ASSERT_EQ(stat(strPath.toLocal8Bit().constData(), &before), 0);
    // A reader holding the old file keeps the old content after the new export.
    QFile held(strPath);
    ASSERT_TRUE(held.open(QIODevice::ReadOnly));
    t.m_astrLines = {QStringLiteral("A"), QStringLiteral("two")};
    ASSERT_TRUE(SaveExportFile(t, QStringLiteral("ignored.txt")));
    struct stat after {};
    ASSERT_EQ(stat(strPath.toLocal8Bit().constData(), &after), 0);
    EXPECT_NE(before.st_ino, after.st_ino) << "a new file renamed over the old one";
    EXPECT_EQ(held.readAll(), QByteArray("A\r\none"));  // no line end after the last line
    QFile now(strPath);
    ASSERT_TRUE(now.open(QIODevice::ReadOnly));
    EXPECT_EQ(now.readAll(), QByteArray("A\r\ntwo"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("export.txt")});

    // Without a path: the temporary folder and the given name.
    CExportText t2 = t;
    t2.m_strPath.clear();
    EXPECT_EQ(ExportTargetPath(t2, QStringLiteral("list.txt")), QDir::tempPath() + QStringLiteral("/list.txt"));
}

}  // namespace
