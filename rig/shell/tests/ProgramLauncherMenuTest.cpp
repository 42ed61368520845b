// The program-launcher menu built from the user's entries, and running an entry.
#include "rig/shell/ProgramLauncherMenu.h"

#include "platform/dde/tests/DdePeerProcess.h"
#include "testsupport/TestEnvironment.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QStringList Shown(const QList<LauncherMenuItem>& lstItems)
{
    QStringList lst;
    for (const LauncherMenuItem& item : lstItems)
        lst.append(item.nCommand == 0 ? QString("----") : QString("%1 %2").arg(item.nCommand).arg(item.strCaption));
    return lst;
}

TEST(ProgramLauncherMenu, EntriesThenASeparatorThenManager)
{
    const LauncherMenuItem manager{kLauncherManagerCommand, "Manager", "Edit the entries"};
    const struct {
        QStringList lstEntries;
        QStringList lstMenu;
    } aCases[] = {
        {{"3\tLogbook\t/opt/a", "7\tWeb\thttps://example.org"}, {"33701 Logbook", "33705 Web", "----", "33697 Manager"}},
        {{}, {"33697 Manager"}},
        {{"x\tNot a number\t/opt/b"}, {"33698 Not a number", "----", "33697 Manager"}},
        {{"50\tLast\t/c", "51\tBeyond\t/d", "-1\tBefore\t/e"}, {"33748 Last", "----", "33697 Manager"}},
    };
    for (const auto& c : aCases)
        EXPECT_EQ(Shown(BuildLauncherMenu(c.lstEntries, manager)), c.lstMenu) << qPrintable(c.lstEntries.join('|'));
    EXPECT_EQ(BuildLauncherMenu({}, manager).last().strDescription, "Edit the entries");
}

TEST(ProgramLauncherMenu, EntryCommandsRunFromTheirFolderOrReportWhy)
{
    const QStringList lstEntries{"3\tLogbook\t/opt/logbook/run", "7\tTwo\tcommand with\ttab"};
    EXPECT_EQ(LauncherEntryCommand(lstEntries, 33701), "/opt/logbook/run");
    EXPECT_EQ(LauncherEntryCommand(lstEntries, 33705), "command with\ttab");
    EXPECT_EQ(LauncherEntryCommand(lstEntries, 33702), "");

    QTemporaryDir dir(zlvtest::TestRoot() + "/launch-XXXXXX");
    const QString strProgram = dir.filePath("tool");
    QFile file(strProgram);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\npwd > ran.txt\n");
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QString strError;
    ASSERT_TRUE(RunLauncherCommand(strProgram, strError)) << qPrintable(strError);
    QFile ran(dir.filePath("ran.txt"));
    ASSERT_TRUE(ddetest::WaitUntil([&] { return ran.exists() && ran.size() > 0; }, 10000));
    ASSERT_TRUE(ran.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(ran.readAll()).trimmed(), dir.path()) << "the entry's folder is the working folder";

    EXPECT_FALSE(RunLauncherCommand(dir.filePath("missing"), strError));
    EXPECT_EQ(strError, "Error starting \"" + dir.filePath("missing") + "\" -\n\nThe specified file was not found.");
}

}  // namespace
