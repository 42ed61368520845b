// Finding and starting the suite's programs: a running program (a peer registered under
// the window class on the station bus) is brought forward or left alone; a missing one
// is started from the program folder with "/Quiet"; one that is not installed gives the
// shell's error text.
#include "rig/shell/ProgramLauncher.h"

#include "platform/dde/tests/DdePeerProcess.h"
#include "testsupport/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using ddetest::CDdePeer;
using ddetest::WaitUntil;

namespace {

class ProgramLauncherTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_launcher.SetMessageBox([this](const QString& strCaption, const QString& strText) {
            m_lstBoxes.append(strCaption + "|" + strText);
        });
    }
    // A stand-in program that records its arguments in "<name>.started".
    void Install(const QString& strName, bool bExecutable = true)
    {
        QFile file(m_dir.filePath(strName));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QString("#!/bin/sh\necho \"$@\" > \"%1.started\"\n").arg(m_dir.filePath(strName)).toUtf8());
        file.close();
        QFile::Permissions perms = QFile::ReadOwner | QFile::WriteOwner;
        if (bExecutable)
            perms |= QFile::ExeOwner;
        file.setPermissions(perms);
    }
    QString Started(const QString& strName)
    {
        QFile file(m_dir.filePath(strName + ".started"));
        if (!WaitUntil([&] { return file.exists() && file.size() > 0; }, 10000) || !file.open(QIODevice::ReadOnly))
            return "(not started)";
        return QString::fromUtf8(file.readAll()).trimmed();
    }

    QTemporaryDir m_dir{zlvtest::TestRoot() + "/programs-XXXXXX"};
    CProgramLauncher m_launcher{m_dir.path() + "/"};
    QStringList m_lstBoxes;
};

TEST_F(ProgramLauncherTest, RunningProgramIsBroughtForwardOnlyWhenAsked)
{
    CDdePeer logbook(ZLV_PLATFORM_PEER, {"bus", "Logbook-Application"});
    ASSERT_TRUE(logbook.Start("REGISTERED"));
    Install("ZLVLogbook");

    EXPECT_EQ(m_launcher.OnStartProgram(0, 0), 0);  // after a connect: leave it where it is
    EXPECT_EQ(m_launcher.OnStartProgram(1, 0), 0);  // the menu: bring it forward
    EXPECT_EQ(logbook.NextLine(), "ACTIVATE");
    EXPECT_EQ(logbook.NextLine(500), "") << "one bring-forward only";
    EXPECT_FALSE(QFile::exists(m_dir.filePath("ZLVLogbook.started"))) << "a running program is not started again";
    EXPECT_TRUE(m_lstBoxes.isEmpty());
}

TEST_F(ProgramLauncherTest, ProgramThatDoesNotRunIsStartedQuietFromTheProgramFolder)
{
    for (const auto& program : CProgramLauncher::kSuitePrograms)
        Install(program.pszExecutable);
    for (int nKey = 0; nKey < 4; ++nKey)
        EXPECT_EQ(m_launcher.OnStartProgram(nKey % 2, nKey), 0);
    for (const auto& program : CProgramLauncher::kSuitePrograms)
        EXPECT_EQ(Started(program.pszExecutable), "/Quiet") << program.pszExecutable;
    EXPECT_TRUE(m_lstBoxes.isEmpty());
}

TEST_F(ProgramLauncherTest, ProgramNotInstalledGivesTheShellErrorText)
{
    Install("ZLVRotator", false);
    const struct {
        int64_t nKey;
        QString strBox;
    } aCases[] = {
        {3, "Error|Error starting / opening \"\"" + m_dir.path() + "/ZLVOrbitrace\"\" -\n \nThe specified file was not found."},
        {1, "Error|Error starting / opening \"\"" + m_dir.path() +
                "/ZLVRotator\"\" -\n \nThe operating system denied access to the specified file."},
    };
    for (const auto& c : aCases) {
        m_lstBoxes.clear();
        m_launcher.OnStartProgram(1, c.nKey);
        EXPECT_EQ(m_lstBoxes, QStringList{c.strBox}) << c.nKey;
    }

    CProgramLauncher elsewhere(m_dir.filePath("no-such-folder"));
    QStringList lstBoxes;
    elsewhere.SetMessageBox([&](const QString&, const QString& strText) { lstBoxes.append(strText); });
    elsewhere.OnStartProgram(1, 2);
    ASSERT_EQ(lstBoxes.size(), 1);
    EXPECT_TRUE(lstBoxes.at(0).endsWith("\n \nThe specified path was not found.")) << qPrintable(lstBoxes.at(0));
}

TEST_F(ProgramLauncherTest, KeysOutsideTheTableAreIgnored)
{
    for (int64_t nKey : {-1, 4, 99})
        EXPECT_EQ(m_launcher.OnStartProgram(1, nKey), 0);
    EXPECT_TRUE(m_lstBoxes.isEmpty());
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{});
}

TEST_F(ProgramLauncherTest, ToolsAreFoundByClassOrStartedWithoutParameters)
{
    CDdePeer ruduri(ZLV_PLATFORM_PEER, {"bus", "Ruduri-Application"});
    ASSERT_TRUE(ruduri.Start("REGISTERED"));
    EXPECT_TRUE(m_launcher.FindOrStart(CProgramLauncher::Tool::Ruduri));
    EXPECT_EQ(ruduri.NextLine(), "ACTIVATE");

    Install("ZLVSync");
    EXPECT_TRUE(m_launcher.FindOrStart(CProgramLauncher::Tool::Synchroniser));
    EXPECT_EQ(Started("ZLVSync"), "");

    EXPECT_FALSE(m_launcher.FindOrStart(CProgramLauncher::Tool::SerialPortClient));
    EXPECT_EQ(m_lstBoxes, QStringList{"Error|Error starting \"" + m_dir.path() +
                                      "/ZLVSerialPortClient\" -\n\nThe specified file was not found."});
}

}  // namespace
