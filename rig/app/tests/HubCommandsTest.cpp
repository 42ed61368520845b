// The main frame's commands and the messages other programs and the radio's connection
// send it: the suite's programs brought forward from the "Programs" menu and by
// "RegisteredMessage::nMsgStart" over the station bus, a program that is not there
// reported with the shell's text, an outside program command (message 1090) reaching
// the current radio, and the warning window of a radio that stopped answering.

#include "platform/StationBus.h"
#include "rig/app/MainFrame.h"
#include "rig/app/PaneWindows.h"
#include "rig/app/RadioFrame.h"
#include "rig/app/TimeoutDlg.h"
#include "rig/app/ZelvaneApp.h"
#include "rig/cat/PortTransport.h"
#include "rig/cat/tests/RadioSimProcess.h"
#include "rig/cat/widgets/ConnectDlg.h"
#include "rig/controls/RigOptionStore.h"
#include "rig/radio-view/widgets/RadioPanel.h"
#include "rig/shell/IpServerSettings.h"
#include "rig/shell/RigRegisteredMessages.h"
#include "rig/app/tests/ConnectDialogAnswers.h"
#include "rig/app/tests/HubTestBase.h"
#include "testsupport/ModalWindows.h"
#include "testsupport/SimulatorFixture.h"
#include "testsupport/FreePort.h"

#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTcpServer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class HubCommands : public CHubTestBase {
protected:
    void SetUp() override { StartHub(); }
    // Connects the simulator's radio through the "Connect" dialog and makes its window
    // the active one, as a click on its tab does.
    CRadioFrame* ConnectSimulator(CRadioSimProcess& sim)
    {
        AnswerConnectDialog("Kenwood", "TS-2000", sim.PortPath());
        m_pFrame->OnConnect();
        for (QMdiSubWindow* pSub : m_pFrame->MdiArea()->subWindowList()) {
            auto* pRadio = qobject_cast<CRadioFrame*>(pSub->widget());
            if (pRadio && pRadio->Title() == "TS-2000") {
                m_pFrame->MdiArea()->setActiveSubWindow(pSub);
                CRadioPanel& panel = pRadio->Panel();
                if (!QTest::qWaitFor([&panel] { return panel.isEnabled(); }, 5000))
                    return nullptr;
                return pRadio;
            }
        }
        return nullptr;
    }
};

// Another program of the suite, counting the requests to come forward.
struct CPeerProgram {
    explicit CPeerProgram(const QString& strClass)
    {
        bRegistered = bus.RegisterWindowClass(strClass);
        QObject::connect(&bus, &platform::CStationBus::activateRequested, [this] { ++nActivations; });
    }
    platform::CStationBus bus;
    bool bRegistered = false;
    int nActivations = 0;
};

}  // namespace

TEST_F(HubCommands, RunningProgramsComeForwardFromTheMenuAndTheStartMessage)
{
    CPeerProgram logbook("Logbook-Application");
    CPeerProgram tracker("Orbitrace-Application");
    ASSERT_TRUE(logbook.bRegistered && tracker.bRegistered);

    // The menu command brings the running logbook forward; nothing is started.
    QAction* pLogbook = m_pFrame->findChild<QAction*>("Logbook");
    ASSERT_NE(pLogbook, nullptr);
    pLogbook->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return logbook.nActivations == 1; }, 5000));

    // Another program asks for the tracker (key 3) without and then with bringing it forward.
    ASSERT_TRUE(platform::CStationBus::SendRegisteredMessage("ZLV-Application", "RegisteredMessage::nMsgStart", 0, 3));
    QTest::qWait(300);
    EXPECT_EQ(tracker.nActivations, 0);
    ASSERT_TRUE(platform::CStationBus::SendRegisteredMessage("ZLV-Application", "RegisteredMessage::nMsgStart", 1, 3));
    EXPECT_TRUE(QTest::qWaitFor([&] { return tracker.nActivations == 1; }, 5000));
    // An unknown key is ignored.
    ASSERT_TRUE(platform::CStationBus::SendRegisteredMessage("ZLV-Application", "RegisteredMessage::nMsgStart", 1, 9));
    QTest::qWait(300);
    EXPECT_EQ(logbook.nActivations, 1);
    EXPECT_EQ(tracker.nActivations, 1);
}

TEST_F(HubCommands, AProgramThatIsNeitherRunningNorInstalledIsReportedWithTheShellsText)
{
    QString strCaption;
    QString strText;
    zlvtest::OnNextModal<QMessageBox>([&](QMessageBox* pBox) {
        strCaption = pBox->windowTitle();
        strText = pBox->text();
        pBox->accept();
    });
    QAction* pRotator = m_pFrame->findChild<QAction*>("Rotator");
    ASSERT_NE(pRotator, nullptr);
    pRotator->trigger();
    EXPECT_EQ(strCaption, "Error");
    EXPECT_TRUE(strText.startsWith("Error starting / opening \"")) << qPrintable(strText);
    EXPECT_TRUE(strText.contains("ZLVRotator\"")) << qPrintable(strText);
    EXPECT_TRUE(strText.contains(CProgramLauncher::ShellErrorText(2))) << qPrintable(strText);
}

TEST_F(HubCommands, AnOutsideProgramCommandReachesTheCurrentRadio)
{
    ZLV_REQUIRE_RADIO_SIMULATOR();
    CRadioSimProcess sim;
    QString strError;
    ASSERT_TRUE(sim.Start("TS-2000", {}, strError)) << qPrintable(strError);
    ASSERT_NE(ConnectSimulator(sim), nullptr);

    // Message 1090 with command 3 (transmit) over the station bus: the radio is keyed.
    ASSERT_TRUE(platform::CStationBus::SendRegisteredMessage("ZLV-Application", "1090", 3, 0));
    EXPECT_TRUE(QTest::qWaitFor([&sim] { return sim.Received().contains("TX"); }, 5000))
        << sim.Received().right(300).constData();
    // Command 4 (receive) sent directly returns the view's success.
    EXPECT_EQ(SendRegisteredMessage(m_pFrame->MessageWindow(), CMainFrame::kMsgProgCommand, 4, 0), 1);
    EXPECT_TRUE(QTest::qWaitFor([&sim] { return sim.Received().contains("RX"); }, 5000))
        << sim.Received().right(300).constData();
}

TEST_F(HubCommands, NoCurrentRadioLeavesAnOutsideProgramCommandUnanswered)
{
    // The demonstration radio's window closed: no radio window is left.
    ASSERT_EQ(m_pFrame->RadioFrames().size(), 1);
    m_pFrame->RadioFrames()[0]->RequestClose();
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_pFrame->RadioFrames().isEmpty(); }, 5000));
    EXPECT_EQ(SendRegisteredMessage(m_pFrame->MessageWindow(), CMainFrame::kMsgProgCommand, 3, 0), 0);
}

TEST_F(HubCommands, ARadioThatStopsAnsweringRaisesItsPortsWarningUntilItAnswersAgain)
{
    ZLV_REQUIRE_RADIO_SIMULATOR();
    CRadioSimProcess sim;
    QString strError;
    ASSERT_TRUE(sim.Start("TS-2000", {}, strError)) << qPrintable(strError);
    ASSERT_NE(ConnectSimulator(sim), nullptr);

    const int nPort = PortNumberOf(sim.PortPath());
    EXPECT_EQ(m_pFrame->TimeoutWindow(nPort), nullptr);
    ASSERT_TRUE(sim.Control("silence on").startsWith("OK")) ;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return m_pFrame->TimeoutWindow(nPort) && m_pFrame->TimeoutWindow(nPort)->isVisible(); }, 40000));
    CTimeoutDlg* pWarning = m_pFrame->TimeoutWindow(nPort);
    EXPECT_EQ(pWarning->Text(), QString("The connection with TS-2000 on %1 has stopped working.\n\n"
                                        "(To disable this message select the Comms page in the Program Options "
                                        "and uncheck 'Display timeout warnings'.)")
                                    .arg(sim.PortPath()));
    // Further failures keep the one window.
    QTest::qWait(1500);
    EXPECT_EQ(m_pFrame->findChildren<CTimeoutDlg*>().size(), 1);

    // The radio answers again: the warning goes.
    ASSERT_TRUE(sim.Control("silence off").startsWith("OK"));
    EXPECT_TRUE(QTest::qWaitFor([pWarning] { return !pWarning->isVisible(); }, 20000));

    // Silent again, and the user presses "Close Connection": the radio window goes.
    ASSERT_TRUE(sim.Control("silence on").startsWith("OK"));
    ASSERT_TRUE(QTest::qWaitFor([pWarning] { return pWarning->isVisible(); }, 40000));
    pWarning->findChild<QPushButton*>("CloseConnection")->click();
    EXPECT_FALSE(pWarning->isVisible());
    EXPECT_TRUE(QTest::qWaitFor(
        [this] {
            for (CRadioFrame* pRadio : m_pFrame->RadioFrames())
                if (pRadio->Title() == "TS-2000")
                    return false;
            return true;
        },
        20000));
    EXPECT_EQ(m_pFrame->RadioFrames().size(), 1);
}

TEST_F(HubCommands, WithWarningsOffNoWindowAppears)
{
    ZLV_REQUIRE_RADIO_SIMULATOR();
    // The preferences store the option and tell the frame.
    RigOptions::WriteInt("Settings m_bCommsTimeoutMsg ...........:", 0);
    SendRegisteredMessage(m_pFrame->MessageWindow(), RigMessage::nMsgNewSettings);
    CRadioSimProcess sim;
    QString strError;
    ASSERT_TRUE(sim.Start("TS-2000", {}, strError)) << qPrintable(strError);
    ASSERT_NE(ConnectSimulator(sim), nullptr);
    const int nPort = PortNumberOf(sim.PortPath());
    ASSERT_TRUE(sim.Control("silence on").startsWith("OK"));
    // Longer than ten failed exchanges take (the warning comes after about 10 s).
    QTest::qWait(13000);
    EXPECT_EQ(m_pFrame->TimeoutWindow(nPort), nullptr);
    RigOptions::WriteInt("Settings m_bCommsTimeoutMsg ...........:", 1);
}

TEST_F(HubCommands, PaneCommandsOpenAndCloseTheirPanesAtTheirSides)
{
    m_pFrame->show();
    // A first start: every pane closed, the Selection window there with its pane closed.
    for (const PaneInfo& info : PaneTable()) {
        QDockWidget* pDock = m_pFrame->Pane(info.nPane);
        ASSERT_NE(pDock, nullptr) << info.nPane;
        EXPECT_FALSE(pDock->isVisible()) << info.nPane;
        EXPECT_EQ(pDock->windowTitle(), info.pszTitle);
    }
    ASSERT_NE(m_pFrame->Selection(), nullptr);

    struct Case {
        int nPane;
        Qt::DockWidgetArea eSide;
    };
    for (const Case& c : {Case{155, Qt::LeftDockWidgetArea}, Case{154, Qt::LeftDockWidgetArea},
                          Case{150, Qt::BottomDockWidgetArea}, Case{152, Qt::BottomDockWidgetArea}}) {
        QAction* pCommand = m_pFrame->findChild<QAction*>(QString("OpenPane%1").arg(c.nPane));
        ASSERT_NE(pCommand, nullptr) << c.nPane;
        pCommand->trigger();
        QDockWidget* pDock = m_pFrame->Pane(c.nPane);
        EXPECT_TRUE(QTest::qWaitFor([pDock] { return pDock->isVisible(); }, 2000)) << c.nPane;
        EXPECT_TRUE(pCommand->isChecked()) << c.nPane;
        EXPECT_EQ(m_pFrame->dockWidgetArea(pDock), c.eSide) << c.nPane;
        pCommand->trigger();
        EXPECT_TRUE(QTest::qWaitFor([pDock] { return !pDock->isVisible(); }, 2000)) << c.nPane;
        EXPECT_FALSE(pCommand->isChecked()) << c.nPane;
    }
    // The Selection window docks left or right only, the bandscope top or bottom only.
    EXPECT_EQ(m_pFrame->Pane(155)->allowedAreas(), Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    EXPECT_EQ(m_pFrame->Pane(150)->allowedAreas(), Qt::TopDockWidgetArea | Qt::BottomDockWidgetArea);
}

TEST_F(HubCommands, SelectionPagesOpenTheSelectionWindowOnTheirPage)
{
    m_pFrame->show();
    struct Case {
        const char* pszCommand;
        int nPage;
    };
    for (const Case& c : {Case{"BandsDisplay", CSelectionDlg::kBands}, Case{"FavouritesDisplay", CSelectionDlg::kFavourites},
                          Case{"QuickSaveDisplay", CSelectionDlg::kQuickSave},
                          Case{"AdvancedDisplay", CSelectionDlg::kAdvanced}}) {
        m_pFrame->Pane(155)->close();
        m_pFrame->findChild<QAction*>(c.pszCommand)->trigger();
        EXPECT_TRUE(QTest::qWaitFor([this] { return m_pFrame->Pane(155)->isVisible(); }, 2000)) << c.pszCommand;
        EXPECT_EQ(m_pFrame->Selection()->CurrentPage(), c.nPage) << c.pszCommand;
        // Asked again, the pane stays open.
        m_pFrame->findChild<QAction*>(c.pszCommand)->trigger();
        QTest::qWait(50);
        EXPECT_TRUE(m_pFrame->Pane(155)->isVisible()) << c.pszCommand;
    }
}

TEST_F(HubCommands, TheSyncWindowListsTheRadiosAndOpenPanesComeBackAtTheNextStart)
{
    m_pFrame->show();
    m_pFrame->findChild<QAction*>("OpenPane143")->trigger();
    m_pFrame->findChild<QAction*>("OpenPane154")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_pFrame->Pane(143)->isVisible(); }, 2000));
    EXPECT_EQ(m_pFrame->RadioSync()->Radios(), QStringList{"TS-2000: Demo"});
    // A radio window that goes leaves the list.
    m_pFrame->RadioFrames()[0]->RequestClose();
    EXPECT_TRUE(QTest::qWaitFor([this] { return m_pFrame->RadioSync()->Radios().isEmpty(); }, 5000));
    m_pFrame->close();
    m_pApp.reset();

    m_pApp = std::make_unique<CZelvaneApp>(QStringList{"Zelvane"});
    ASSERT_TRUE(m_pApp->InitInstance());
    DismissSplash(*m_pApp);
    m_pFrame = m_pApp->MainFrame();
    EXPECT_TRUE(QTest::qWaitFor([this] { return m_pFrame->Pane(143)->isVisible(); }, 2000));
    EXPECT_TRUE(m_pFrame->Pane(154)->isVisible());
    EXPECT_FALSE(m_pFrame->Pane(155)->isVisible());
}
