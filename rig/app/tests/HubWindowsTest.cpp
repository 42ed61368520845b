// The hub's windows in one process: the start-up connect to the demonstration radio, a
// second radio connected by the user through the "Connect" dialog to the simulator on a
// pseudo-terminal, the panel's controls reaching the radio as its own CAT bytes, the
// text-command server listing both radios, and failed connects that leave the program
// and its settings as they were.

#include "platform/RegistryKey.h"
#include "platform/StationBus.h"
#include "rig/app/ConnectSettingsFile.h"
#include "rig/app/MainFrame.h"
#include "rig/app/RadioFrame.h"
#include "rig/app/ZelvaneApp.h"
#include "rig/app/tests/ConnectDialogAnswers.h"
#include "rig/app/tests/HubTestBase.h"
#include "rig/cat/tests/RadioSimProcess.h"
#include "rig/cat/widgets/ConnectDlg.h"
#include "rig/connect/widgets/ConnectNew.h"
#include "rig/controls/widgets/MagicControls.h"
#include "rig/controls/FileFunctions.h"
#include "rig/controls/OptionArrays.h"
#include "rig/controls/RigOptionStore.h"
#include "rig/requests/DropdownTables.h"
#include "rig/shell/IpServerSettings.h"
#include "protocol/RigCommandFrame.h"
#include "testsupport/ModalWindows.h"
#include "testsupport/SimulatorFixture.h"
#include "testsupport/FreePort.h"
#include "station/profile/SharedStationBlock.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QToolBar>
#include <QSlider>
#include <QTabWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>
#include <future>
#include <gtest/gtest.h>

namespace {

// A blocking client on its own thread; the caller keeps the event loop turning.
QString AskRig(uint16_t nPort, const QString& strCommand)
{
    auto future = std::async(std::launch::async, [nPort, strCommand] {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, nPort);
        if (!socket.waitForConnected(5000))
            return QString("<no connection>");
        socket.write(rigcmd::BuildFrame(strCommand));
        socket.waitForBytesWritten(2000);
        QByteArray abyReply;
        uint32_t nTotal = 0;
        for (int i = 0; i < 80; ++i) {
            socket.waitForReadyRead(100);
            abyReply += socket.readAll();
            if (rigcmd::CheckHeader(abyReply.constData(), abyReply.size(), nTotal) == rigcmd::HeaderCheck::Ok &&
                static_cast<uint32_t>(abyReply.size()) >= nTotal) {
                QString strText;
                rigcmd::DecodeText(abyReply.constData(), nTotal, strText);
                return strText;
            }
        }
        return QString("<no reply>");
    });
    [[maybe_unused]] const bool bDone = QTest::qWaitFor([&future] { return future.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready; },
                    15000);
    return future.get();
}

class HubWindows : public CHubTestBase {
protected:
    void SetUp() override { StartHub(); }
    CRadioFrame* RadioNamed(const QString& strTitle) const
    {
        for (CRadioFrame* pFrame : m_pFrame->RadioFrames())
            if (pFrame->Title() == strTitle)
                return pFrame;
        return nullptr;
    }
};

}  // namespace

TEST_F(HubWindows, DemoAndSimulatorRadiosEachGetAWindowAndThePanelDrivesTheRadio)
{
    ZLV_REQUIRE_RADIO_SIMULATOR();
    ASSERT_EQ(m_pFrame->RadioFrames().size(), 1);
    EXPECT_EQ(m_pFrame->RadioFrames()[0]->Title(), "TS-2000: Demo");

    CRadioSimProcess sim;
    QString strError;
    ASSERT_TRUE(sim.Start("TS-2000", {}, strError)) << qPrintable(strError);
    AnswerConnectDialog("Kenwood", "TS-2000", sim.PortPath());
    m_pFrame->OnConnect();
    ASSERT_EQ(m_pFrame->RadioFrames().size(), 2);
    CRadioFrame* pRadio = RadioNamed("TS-2000");
    ASSERT_NE(pRadio, nullptr);

    // The text-command server lists both radios.
    const QStringList lstRadios = AskRig(m_nPort, "get radios").split(',');
    ASSERT_EQ(lstRadios.size(), 2) << qPrintable(lstRadios.join(','));
    EXPECT_EQ(lstRadios[0].section(':', 1), "TS-2000: Demo");
    EXPECT_EQ(lstRadios[1].section(':', 1), "TS-2000");

    // The panel shows the model's controls and is enabled once the view has started.
    CRadioPanel& panel = pRadio->Panel();
    ASSERT_TRUE(QTest::qWaitFor([&panel] { return panel.isEnabled(); }, 5000));
    QPushButton* pNb = panel.ButtonByName("NB");
    ASSERT_NE(pNb, nullptr);
    ASSERT_NE(panel.ButtonByName("Mode"), nullptr);
    ASSERT_NE(panel.SliderByName("RF gain"), nullptr);

    // A press: the on command of the button.
    pNb->click();
    EXPECT_TRUE(QTest::qWaitFor([&sim] { return sim.Received().contains("NB1;"); }, 5000))
        << sim.Received().right(300).constData();
    // A dropdown choice: the option's command.
    QStringList lstModes;
    GetDropdownOptions("TS-2000", "Mode", lstModes);
    const int nCw = static_cast<int>(lstModes.indexOf("CW"));
    QMenu* pMenu = panel.BuildDropdownMenu("Mode");
    panel.RunMenuCommand(CRadioPanel::kFirstOptionCommand + nCw);
    delete pMenu;
    EXPECT_TRUE(QTest::qWaitFor([&sim] { return sim.Received().contains("MD3;"); }, 5000))
        << sim.Received().right(300).constData();
    // A slider: the value in the command's digits.
    QSlider* pRfGain = panel.SliderByName("RF gain");
    pRfGain->setValue(100);
    emit panel.SliderMoved("RF gain", 100);
    EXPECT_TRUE(QTest::qWaitFor([&sim] { return sim.Received().contains("RG100;"); }, 5000))
        << sim.Received().right(300).constData();

    // The frequency reaches the display.
    EXPECT_TRUE(QTest::qWaitFor([&panel] { return panel.MainDisplay()->text().contains('.'); }, 5000));
}

TEST_F(HubWindows, FailedConnectsSayWhyAndChangeNothing)
{
    ZLV_REQUIRE_RADIO_SIMULATOR();
    const QString strPresetsBefore = [] {
        CConnectSettingsFile settings(RigDataFolder());
        EXPECT_TRUE(settings.Exists());
        settings.Load();
        return settings.Value("Presets");
    }();
    EXPECT_EQ(strPresetsBefore, "TS-2000: Demo,None,0");

    CRadioSimProcess silent;
    QString strError;
    ASSERT_TRUE(silent.Start("TS-2000", {"--silence"}, strError)) << qPrintable(strError);
    struct Case {
        QString strCompany;
        QString strModel;
        QString strPort;
        QString strExpected;
    };
    const Case aCases[] = {
        {"ICOM", "IC-7300", "/nonexistent/ttyZLV3", "IC-7300, /nonexistent/ttyZLV3, 9600, "},
        {"Kenwood", "TS-2000", "/nonexistent/ttyZLV3", "The system cannot find"},
        {"Kenwood", "TS-2000", silent.PortPath(), "Failed to read frequency"},
    };
    for (const Case& c : aCases) {
        QString strShown;
        AnswerConnectDialog(c.strCompany, c.strModel, c.strPort, &strShown);
        m_pFrame->OnConnect();
        EXPECT_TRUE(strShown.contains(c.strExpected)) << qPrintable(strShown);
        EXPECT_TRUE(strShown.contains("Make sure your radio is switched on and not in memory mode."));
        EXPECT_EQ(m_pFrame->RadioFrames().size(), 1) << qPrintable(c.strModel);
    }
    CConnectSettingsFile after(RigDataFolder());
    ASSERT_TRUE(after.Load());
    EXPECT_EQ(after.Value("Presets"), strPresetsBefore);
    EXPECT_EQ(after.Value("Radio"), "TS-2000: Demo");
    EXPECT_EQ(after.Value("Port"), "None");
    // Still usable: the demo radio answers.
    EXPECT_EQ(AskRig(m_nPort, "get radios").section(':', 1), "TS-2000: Demo");
}

TEST_F(HubWindows, ClosingARadioWindowGoesThroughItsViewAndKeepsTheOthers)
{
    ASSERT_EQ(m_pFrame->RadioFrames().size(), 1);
    AnswerConnectDialog("\u00AE Dem-o-Matic \u00AE", "K2: Demo", "None");
    m_pFrame->OnConnect();
    ASSERT_EQ(m_pFrame->RadioFrames().size(), 2);
    m_pFrame->MdiArea()->setActiveSubWindow(m_pFrame->MdiArea()->subWindowList().last());
    m_pFrame->OnDisconnect();
    EXPECT_TRUE(QTest::qWaitFor([this] { return m_pFrame->RadioFrames().size() == 1; }, 5000));
    EXPECT_EQ(m_pFrame->RadioFrames()[0]->Title(), "TS-2000: Demo");
    EXPECT_EQ(AskRig(m_nPort, "get radios").count(','), 0);
}

TEST(HubStart, DamagedConnectionSettingsAreReportedAndNeverWrittenOver)
{
    CIpServerSettings settings;
    settings.m_wListenerPort = zlvtest::FreeLoopbackPort();
    ASSERT_TRUE(settings.Save());
    const QString strPath = RigDataFolder() + CConnectSettingsFile::kFileName;
    const QByteArray abyDamaged = "<ZLV><Radio>IC-7300</Radio><Presets>IC-7300,/dev/ttyUSB0,19200";
    {
        QFile file(strPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(abyDamaged);
    }
    QString strShown;
    zlvtest::OnNextModal<QMessageBox>([&strShown](QMessageBox* pBox) {
        strShown = pBox->text();
        pBox->accept();
    });
    // The connect dialog then waits for the user; it is cancelled.
    QTimer::singleShot(1500, [] {
        if (auto* pDlg = qobject_cast<CConnectDlg*>(QApplication::activeModalWidget()))
            pDlg->reject();
    });
    CZelvaneApp app(QStringList{"Zelvane"});
    ASSERT_TRUE(app.InitInstance());
    DismissSplash(app);
    EXPECT_TRUE(strShown.contains("cannot be read")) << qPrintable(strShown);
    EXPECT_TRUE(app.MainFrame()->RadioFrames().isEmpty());
    app.MainFrame()->close();
    QFile file(strPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), abyDamaged);
}

TEST(HubStart, ToolbarLayoutAndTabsComeBackAtTheNextStart)
{
    CIpServerSettings settings;
    settings.m_wListenerPort = zlvtest::FreeLoopbackPort();
    ASSERT_TRUE(settings.Save());
    {
        CZelvaneApp app(QStringList{"Zelvane"});
        ASSERT_TRUE(app.InitInstance());
        DismissSplash(app);
        CMainFrame* pFrame = app.MainFrame();
        // A first start: only "Main" is shown; the others exist hidden.
        EXPECT_TRUE(pFrame->ToolBar("Main")->isVisibleTo(pFrame));
        for (const char* pszBar : {"Edit", "Program", "Various"}) {
            ASSERT_NE(pFrame->ToolBar(pszBar), nullptr) << pszBar;
            EXPECT_FALSE(pFrame->ToolBar(pszBar)->isVisibleTo(pFrame)) << pszBar;
        }
        pFrame->ToolBar("Various")->show();
        pFrame->ToolBar("Main")->hide();
        pFrame->ToggleMainTabs();
        EXPECT_EQ(pFrame->MdiArea()->viewMode(), QMdiArea::SubWindowView);
        pFrame->close();
    }
    CZelvaneApp app(QStringList{"Zelvane"});
    ASSERT_TRUE(app.InitInstance());
    DismissSplash(app);
    CMainFrame* pFrame = app.MainFrame();
    EXPECT_TRUE(pFrame->ToolBar("Various")->isVisibleTo(pFrame));
    EXPECT_FALSE(pFrame->ToolBar("Main")->isVisibleTo(pFrame));
    EXPECT_EQ(pFrame->MdiArea()->viewMode(), QMdiArea::SubWindowView);
    // "&Default Layout" brings back the built toolbars.
    pFrame->DefaultLayout();
    EXPECT_TRUE(pFrame->ToolBar("Main")->isVisibleTo(pFrame));
    EXPECT_FALSE(pFrame->ToolBar("Various")->isVisibleTo(pFrame));
    pFrame->close();
}

TEST(HubStart, TheSuiteHearsOfTheConnectAndTheEnd)
{
    CIpServerSettings settings;
    settings.m_wListenerPort = zlvtest::FreeLoopbackPort();
    ASSERT_TRUE(settings.Save());
    // Another program of the suite on the station bus.
    platform::CStationBus peer;
    ASSERT_TRUE(peer.RegisterWindowClass("Logbook-Application"));
    QStringList lstHeard;
    QObject::connect(&peer, &platform::CStationBus::messageReceived,
                     [&lstHeard](const QString& strMessage, quint64, qint64) { lstHeard << strMessage; });
    CZelvaneApp app(QStringList{"Zelvane"});
    ASSERT_TRUE(app.InitInstance());
    DismissSplash(app);
    EXPECT_TRUE(QTest::qWaitFor([&lstHeard] { return lstHeard.contains("RegisteredMessage::nMsgZLVConnected"); }, 5000));
    // "&Disconnect" acts on the active radio window only.
    QAction* pDisconnect = app.MainFrame()->findChild<QAction*>("Disconnect");
    ASSERT_NE(pDisconnect, nullptr);
    EXPECT_TRUE(pDisconnect->isEnabled());
    app.MainFrame()->close();
    EXPECT_FALSE(pDisconnect->isEnabled());
    EXPECT_TRUE(
        QTest::qWaitFor([&lstHeard] { return lstHeard.contains("RegisteredMessage::nMsgZLVDisconnected"); }, 5000));
    EXPECT_EQ(lstHeard.count("RegisteredMessage::nMsgZLVDisconnected"), 1);
}

TEST_F(HubWindows, UserActivityCountsKeysAndMovesButNotStillClicks)
{
    m_pFrame->show();
    QWidget* pTarget = m_pFrame->MdiArea();
    QTest::keyClick(pTarget, Qt::Key_A);
    EXPECT_TRUE(m_pFrame->UserActiveWithin(250));
    QTest::qWait(300);
    EXPECT_FALSE(m_pFrame->UserActiveWithin(250));

    QTest::mouseMove(pTarget, QPoint(20, 20));
    QTest::qWait(300);
    QTest::mouseMove(pTarget, QPoint(40, 30));
    QTest::qWait(100);
    EXPECT_TRUE(m_pFrame->UserActiveWithin(250));
    QTest::qWait(300);
    // A click where the pointer already is does not count.
    QTest::mouseClick(pTarget, Qt::LeftButton, {}, QPoint(40, 30));
    EXPECT_FALSE(m_pFrame->UserActiveWithin(250));
}

TEST_F(HubWindows, FullScreenAndBackRestoresTheWindowAndItsBars)
{
    m_pFrame->showNormal();
    m_pFrame->setGeometry(50, 60, 900, 650);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pFrame));
    const QRect rcBefore = m_pFrame->geometry();
    m_pFrame->ToggleFullScreen();
    EXPECT_TRUE(m_pFrame->IsFullScreen());
    EXPECT_TRUE(m_pFrame->isFullScreen());
    // No full-screen layout yet: every bar is hidden.
    EXPECT_FALSE(m_pFrame->ToolBar("Main")->isVisibleTo(m_pFrame));
    m_pFrame->ToggleFullScreen();
    EXPECT_FALSE(m_pFrame->isFullScreen());
    EXPECT_TRUE(m_pFrame->ToolBar("Main")->isVisibleTo(m_pFrame));
    EXPECT_EQ(m_pFrame->geometry(), rcBefore);
}

TEST_F(HubWindows, SliderStripTogglesAndStepsThroughTheModelsLayouts)
{
    // A second layout for the demo radio's model, stored before its window opens.
    WriteOptionStringArray("Main Slider Layout 003 TS-2000", {"", "", "", "", "Mic gain", "RF power"});
    AnswerConnectDialog("\u00AE Dem-o-Matic \u00AE", "TS-2000: Demo", "None");
    m_pFrame->OnConnect();
    ASSERT_EQ(m_pFrame->RadioFrames().size(), 2);
    CRadioFrame* pRadio = m_pFrame->RadioFrames().last();
    m_pFrame->MdiArea()->setActiveSubWindow(m_pFrame->MdiArea()->subWindowList().last());
    CRadioPanel& panel = pRadio->Panel();
    EXPECT_TRUE(panel.NextLayoutButton()->isVisibleTo(&panel));
    ASSERT_NE(panel.SliderByName("AF gain (main)"), nullptr);

    m_pFrame->findChild<QAction*>("NextSliderLayout")->trigger();
    EXPECT_EQ(panel.SliderLayout(), 3);
    EXPECT_EQ(RigOptions::ReadInt("CRadioView::m_nSliderLayout", -1), 3);
    EXPECT_EQ(panel.SliderByName("AF gain (main)"), nullptr);
    ASSERT_NE(panel.SliderByName("RF power"), nullptr);
    EXPECT_TRUE(panel.SliderByName("RF power")->isVisibleTo(&panel));

    m_pFrame->findChild<QAction*>("SliderControls")->trigger();
    EXPECT_FALSE(panel.SliderByName("RF power")->isVisibleTo(&panel));
    EXPECT_FALSE(panel.NextLayoutButton()->isVisibleTo(&panel));
    EXPECT_EQ(RigOptions::ReadInt("CRadioView::m_bSlidersOn TS-2000", -1), 0);
    m_pFrame->findChild<QAction*>("SliderControls")->trigger();
    EXPECT_TRUE(panel.SliderByName("RF power")->isVisibleTo(&panel));
    EXPECT_EQ(RigOptions::ReadInt("CRadioView::m_bSlidersOn TS-2000", -1), 1);
    m_pFrame->findChild<QAction*>("NextSliderLayout")->trigger();
    EXPECT_EQ(panel.SliderLayout(), 0);
}

// At start the program puts the stored station into the shared station block, so the
// connect dialog names its operator and country.
TEST(HubStart, TheConnectDialogNamesTheStoredStationsOperator)
{
    platform::CRegistryKey key;
    ASSERT_EQ(key.Create(platform::RegistryRoot::CurrentUser, SharedStation::kProfileKey + "\\QX1ABC"), 0u);
    key.SetString("Operator", "QX9OP");
    key.SetString("Country", "Bosnia-Herzegovina");
    CIpServerSettings settings;
    settings.m_wListenerPort = zlvtest::FreeLoopbackPort();
    ASSERT_TRUE(settings.Save());
    // Without automatic connection the start-up shows the connect dialog to the user.
    QString strTitle;
    zlvtest::OnNextModal<CConnectDlg>([&strTitle](CConnectDlg* pDlg) {
        strTitle = pDlg->windowTitle();
        pDlg->reject();
    });
    CZelvaneApp app(QStringList{"Zelvane", "-noconnect"});
    ASSERT_TRUE(app.InitInstance());
    DismissSplash(app);
    EXPECT_EQ(strTitle, "Connect: QX9OP in Bosnia Herzegovina");
    app.MainFrame()->close();
}
