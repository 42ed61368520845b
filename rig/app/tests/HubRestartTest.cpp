// The program's restart and reset, the first-run defaults beside the program, the splash,
// the About box and the client area's tiled background. The program's own file is a small
// script in a temporary folder that records how it was started again, with the
// "Defaults" folder beside it, as in an installation.

#include "platform/StationBus.h"
#include "rig/app/AboutDlg.h"
#include "rig/app/MDIClientWnd.h"
#include "rig/app/MainFrame.h"
#include "rig/app/RadioFrame.h"
#include "rig/app/ResetDlg.h"
#include "rig/app/ZelvaneApp.h"
#include "rig/controls/FileFunctions.h"
#include "rig/controls/RigOptionStore.h"
#include "rig/shell/IpServerSettings.h"
#include "testsupport/ModalWindows.h"
#include "testsupport/FreePort.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QFile>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QByteArray ReadFile(const QString& strPath)
{
    QFile file(strPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

bool WriteFile(const QString& strPath, const QByteArray& abyData)
{
    QFile file(strPath);
    return file.open(QIODevice::WriteOnly) && file.write(abyData) == abyData.size();
}

class HubRestart : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        CIpServerSettings settings;
        settings.m_wListenerPort = zlvtest::FreeLoopbackPort();
        ASSERT_TRUE(settings.Save());
        // The program's file: records its arguments when it is started again.
        m_strProgram = m_dir.filePath("Zelvane");
        ASSERT_TRUE(WriteFile(m_strProgram, QString("#!/bin/sh\necho \"$@\" > '%1'\n")
                                                .arg(m_dir.filePath("started.txt"))
                                                .toUtf8()));
        QFile::setPermissions(m_strProgram, QFile::permissions(m_strProgram) | QFile::ExeOwner);
    }
    void Start()
    {
        m_pApp = std::make_unique<CZelvaneApp>(QStringList{"Zelvane"}, m_strProgram);
        ASSERT_TRUE(m_pApp->InitInstance());
        m_pFrame = m_pApp->MainFrame();
    }
    void TearDown() override
    {
        if (m_pFrame && !m_pFrame->IsClosing())
            m_pFrame->close();
        m_pApp.reset();
    }
    // Waits for the close that a restart asks for and for the program's new start.
    bool WaitForRestart()
    {
        // The new start has written its whole line.
        return QTest::qWaitFor(
            [this] { return m_pFrame->IsClosing() && ReadFile(StartedFile()).endsWith('\n'); }, 20000);
    }
    QString StartedFile() const { return m_dir.filePath("started.txt"); }
    QTemporaryDir m_dir;
    QString m_strProgram;
    std::unique_ptr<CZelvaneApp> m_pApp;
    CMainFrame* m_pFrame = nullptr;
};

// Opens the reset dialog from the menu and answers it.
void AnswerReset(CMainFrame* pFrame, bool bAllSettings, bool bOk)
{
    zlvtest::OnNextModal<CResetDlg>([bAllSettings, bOk](CResetDlg* pDlg) {
        (bAllSettings ? pDlg->AllSettings() : pDlg->LayoutOnly())->click();
        auto* pButtons = pDlg->findChild<QDialogButtonBox*>();
        pButtons->button(bOk ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
    });
    pFrame->findChild<QAction*>("Reset")->trigger();
}

}  // namespace

TEST_F(HubRestart, RestartClosesTheProgramAndStartsItAgainQuietly)
{
    Start();
    RigOptions::WriteInt("Test Kept Option", 7);
    m_pFrame->findChild<QAction*>("Restart")->trigger();
    ASSERT_TRUE(WaitForRestart());
    EXPECT_EQ(ReadFile(StartedFile()).trimmed(), "-m -quiet");
    // A plain restart resets nothing.
    EXPECT_EQ(RigOptions::ReadInt("Test Kept Option", 0), 7);
    EXPECT_TRUE(m_pFrame->RadioFrames().isEmpty());
}

TEST_F(HubRestart, AnotherProgramCanAskForTheRestart)
{
    Start();
    ASSERT_TRUE(platform::CStationBus::SendRegisteredMessage("ZLV-Application", "RegisteredMessage::nMsgRestartApp"));
    ASSERT_TRUE(WaitForRestart());
    EXPECT_EQ(ReadFile(StartedFile()).trimmed(), "-m -quiet");
}

TEST_F(HubRestart, ResetOfAllSettingsRemovesEveryOptionBeforeTheNewStart)
{
    Start();
    RigOptions::WriteInt("Test Kept Option", 7);
    AnswerReset(m_pFrame, true, true);
    ASSERT_TRUE(WaitForRestart());
    EXPECT_EQ(ReadFile(StartedFile()).trimmed(), "-m -quiet");
    EXPECT_FALSE(RigOptions::Exists("Test Kept Option"));
    EXPECT_FALSE(RigOptions::Exists("Main Frame Zoomed"));
}

TEST_F(HubRestart, ResetOfTheLayoutLeavesNoPanesForTheNextStart)
{
    Start();
    RigOptions::WriteInt("Test Kept Option", 7);
    AnswerReset(m_pFrame, false, true);
    ASSERT_TRUE(WaitForRestart());
    const auto abyLayout = RigOptions::ReadBytes("NormalLayout");
    ASSERT_TRUE(abyLayout.has_value());
    EXPECT_TRUE(abyLayout->isEmpty());
    EXPECT_EQ(RigOptions::ReadInt("Test Kept Option", 0), 7);
}

TEST_F(HubRestart, ACancelledResetChangesNothing)
{
    Start();
    AnswerReset(m_pFrame, true, false);
    QTest::qWait(500);
    EXPECT_FALSE(m_pFrame->IsClosing());
    EXPECT_FALSE(QFile::exists(StartedFile()));
    EXPECT_FALSE(m_pApp->RestartRequested());
}

TEST_F(HubRestart, DefaultsAreCopiedOnceWithoutOverwritingTheUsersFiles)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("Defaults"));
    ASSERT_TRUE(WriteFile(m_dir.filePath("Defaults/ZLV Bands 02.txt"), "default bands\n"));
    ASSERT_TRUE(WriteFile(m_dir.filePath("Defaults/ZLV Favourites.txt"), "default favourites\n"));
    ASSERT_TRUE(QDir(m_dir.path()).mkpath("Defaults/Sub"));
    ASSERT_TRUE(WriteFile(m_dir.filePath("Defaults/Sub/nested.txt"), "not copied\n"));
    const QString strData = RigDataFolder();
    QDir().mkpath(strData);
    ASSERT_TRUE(WriteFile(strData + "/ZLV Favourites.txt", "my favourites\n"));
    RigOptions::Remove("CZelvaneApp::nLastBuild");

    Start();
    EXPECT_EQ(ReadFile(strData + "/ZLV Bands 02.txt"), "default bands\n");
    EXPECT_EQ(ReadFile(strData + "/ZLV Favourites.txt"), "my favourites\n");
    EXPECT_FALSE(QFile::exists(strData + "/Sub"));
    EXPECT_EQ(RigOptions::ReadInt("CZelvaneApp::nLastBuild", 0), 340);
    m_pFrame->close();
    m_pApp.reset();

    // The next start copies nothing; without the option it copies again.
    ASSERT_TRUE(QFile::remove(strData + "/ZLV Bands 02.txt"));
    Start();
    EXPECT_FALSE(QFile::exists(strData + "/ZLV Bands 02.txt"));
    m_pFrame->close();
    m_pApp.reset();
    RigOptions::Remove("CZelvaneApp::nLastBuild");
    Start();
    EXPECT_EQ(ReadFile(strData + "/ZLV Bands 02.txt"), "default bands\n");
    EXPECT_EQ(ReadFile(strData + "/ZLV Favourites.txt"), "my favourites\n");
}

TEST_F(HubRestart, TheSplashStaysUntilTheFirstKeyOrButtonPress)
{
    Start();
    QWidget* pSplash = m_pApp->Splash();
    ASSERT_NE(pSplash, nullptr);
    EXPECT_TRUE(pSplash->isVisible());
    QTest::qWait(300);
    EXPECT_TRUE(m_pApp->Splash() && m_pApp->Splash()->isVisible());
    QTest::mouseClick(m_pFrame->MdiArea()->viewport(), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([this] { return m_pApp->Splash() == nullptr; }, 2000));
}

TEST_F(HubRestart, AboutBoxShowsTheVersionAndChangesItsThanks)
{
    Start();
    QString strTitle;
    QString strVersion;
    QString strFirst;
    QString strLater;
    zlvtest::OnNextModal<CAboutDlg>([&](CAboutDlg* pDlg) {
        strTitle = pDlg->windowTitle();
        strVersion = pDlg->VersionText();
        strFirst = pDlg->ThanksText();
        QTest::qWait(3300);
        strLater = pDlg->ThanksText();
        pDlg->accept();
    });
    m_pFrame->findChild<QAction*>("About")->trigger();
    EXPECT_EQ(strTitle, "About " + QCoreApplication::applicationName());
    EXPECT_TRUE(strVersion.startsWith(QCoreApplication::applicationVersion() + " ")) << qPrintable(strVersion);
    EXPECT_FALSE(strFirst.isEmpty());
    EXPECT_NE(strFirst, strLater);
}

TEST_F(HubRestart, TheClientAreaIsTiledWithTheBackgroundFromItsCorner)
{
    Start();
    // No radio window in front of the background.
    for (CRadioFrame* pRadio : m_pFrame->RadioFrames())
        pRadio->RequestClose();
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_pFrame->RadioFrames().isEmpty(); }, 5000));
    const QImage tile = CMDIClientWnd::BackgroundTile().toImage();
    for (const QSize& size : {QSize(500, 400), QSize(tile.width() / 2, tile.height() / 3)}) {
        m_pFrame->MdiArea()->setFixedSize(size);
        QTest::qWait(50);
        const QImage shot = m_pFrame->MdiArea()->viewport()->grab().toImage();
        ASSERT_FALSE(shot.isNull());
        int nChecked = 0;
        for (int y = 0; y < shot.height(); y += 7) {
            for (int x = 0; x < shot.width(); x += 11) {
                ASSERT_EQ(shot.pixel(x, y), tile.pixel(x % tile.width(), y % tile.height()))
                    << "at " << x << "," << y << " in " << size.width() << "x" << size.height();
                ++nChecked;
            }
        }
        EXPECT_GT(nChecked, 1);
    }
}
