// The main frame's settings set as a user meets it: the toolbars and popups of a first
// start, the option toggles with their check marks, what they store and whom they tell,
// the spoken voice switch, the IP server's settings dialog and the windows the frame's
// commands open.

#include "rig/app/MainFrame.h"
#include "rig/app/RadioFrame.h"
#include "rig/app/ZelvaneApp.h"
#include "rig/app/tests/ConnectDialogAnswers.h"
#include "rig/app/tests/HubTestBase.h"
#include "rig/cat/RigOptions.h"
#include "rig/controls/RigOptionStore.h"
#include "rig/controls/ThemeMapping.h"
#include "rig/controls/widgets/LayoutSheet.h"
#include "rig/radio-view/RadioView.h"
#include "rig/shell/IpCommandServer.h"
#include "rig/shell/IpServerSettings.h"
#include "rig/shell/RigRegisteredMessages.h"
#include "rig/shell/RigWorkerThread.h"
#include "rig/shell/Settings.h"
#include "rig/shell/widgets/ArchiveDlg.h"
#include "rig/shell/widgets/DDESupport.h"
#include "rig/shell/widgets/IPServerDlg.h"
#include "rig/shell/widgets/ServiceWindow.h"
#include "station/profile/StationLibrary.h"
#include "testsupport/FreePort.h"
#include "testsupport/ModalWindows.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QStyle>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>
#include <mutex>

namespace {

class FrameSettings : public CHubTestBase {
protected:
    void SetUp() override { Start(); }
    void Start() { StartHub(); }
    void Stop() { StopHub(); }
    QAction* Cmd(int nCommand) const { return Command(nCommand); }
    static int Stored(const char* pszMember, int nDefault = -1)
    {
        return RigOptions::ReadInt(RigOptions::SettingsValueName(pszMember), nDefault);
    }
    // The captions of a toolbar's buttons in order, "|" for a separator, hidden ones left out.
    QStringList Buttons(const QString& strBar) const
    {
        QStringList lst;
        for (QAction* pAction : m_pFrame->ToolBar(strBar)->actions()) {
            if (pAction->isSeparator())
                lst << "|";
            else if (pAction->isVisible())
                lst << pAction->iconText();
        }
        return lst;
    }
    QStringList MenuTexts(QMenu* pMenu) const
    {
        QStringList lst;
        for (QAction* pAction : pMenu->actions())
            lst << (pAction->isSeparator() ? QString("|") : pAction->text());
        return lst;
    }
};

// Words the voice worker was given.
struct CSpokenWords {
    std::mutex cs;
    QStringList lst;
    QStringList Take()
    {
        std::lock_guard lock(cs);
        return lst;
    }
};

class CRecordingSpeech : public CSpeechEngine {
public:
    explicit CRecordingSpeech(std::shared_ptr<CSpokenWords> pWords) : m_pWords(std::move(pWords)) {}
    void Speak(const QString& strText) override
    {
        std::lock_guard lock(m_pWords->cs);
        m_pWords->lst << strText;
    }

private:
    std::shared_ptr<CSpokenWords> m_pWords;
};

}  // namespace

TEST_F(FrameSettings, AFirstStartShowsTheMainToolbarWithItsCaptionsAndTheTuningPopups)
{
    m_pFrame->show();
    EXPECT_TRUE(m_pFrame->ToolBar("Main")->isVisibleTo(m_pFrame));
    for (const char* pszBar : {"Edit", "Program", "Various"})
        EXPECT_FALSE(m_pFrame->ToolBar(pszBar)->isVisibleTo(m_pFrame)) << pszBar;
    EXPECT_EQ(Buttons("Main"), QStringList({"Connect", "Selection", "Favorite", "Quick Save", "|", "Satellites",
                                            "Logbook", "GCX", "Rotator", "Ruduri", "|", "Full Screen", "SW Data",
                                            "|", "Sliders", "Customize", "Options", "Forums"}));
    EXPECT_EQ(Buttons("Edit"), QStringList({"Undo", "Redo"}));
    EXPECT_EQ(Buttons("Various"), QStringList({"Bandscope", "|", "Audio Grabber", "Audio Browser", "Main Tabs"}));
    // Six of the program bar's buttons are there only after the user adds them back.
    EXPECT_EQ(Buttons("Program"), QStringList({"Satellites", "Logbook", "Rotator", "GCX"}));
    EXPECT_EQ(m_pFrame->ToolBar("Program")->actions().size(), 10);
    for (QToolBar* pBar : m_pFrame->findChildren<QToolBar*>())
        EXPECT_EQ(pBar->toolButtonStyle(), Qt::ToolButtonTextBesideIcon) << qPrintable(pBar->windowTitle());
    // Shown, "Various" and then "Program" sit to the right of "Main" in its row.
    for (const char* pszBar : {"Various", "Program"})
        m_pFrame->ToolBar(pszBar)->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pFrame));
    QTest::qWait(50);
    const QRect rcMain = m_pFrame->ToolBar("Main")->geometry();
    const QRect rcVarious = m_pFrame->ToolBar("Various")->geometry();
    const QRect rcProgram = m_pFrame->ToolBar("Program")->geometry();
    EXPECT_EQ(m_pFrame->toolBarArea(m_pFrame->ToolBar("Various")), Qt::TopToolBarArea);
    EXPECT_EQ(rcVarious.top(), rcMain.top());
    EXPECT_GE(rcVarious.left(), rcMain.right());
    EXPECT_GE(rcProgram.left(), rcVarious.right());

    // A button works as its menu command does; one nobody answers yet is disabled.
    QAction* pFullScreen = m_pFrame->ToolBar("Main")->actions().at(11);
    ASSERT_EQ(pFullScreen->iconText(), "Full Screen");
    EXPECT_EQ(pFullScreen->text(), "&Full Screen");
    QAction* pQuickSave = m_pFrame->ToolBar("Main")->actions().at(3);
    ASSERT_EQ(pQuickSave->iconText(), "Quick Save");
    EXPECT_FALSE(pQuickSave->isEnabled());

    QMenu* pTuning = m_pFrame->MenuNamed("Tuning");
    const QStringList lstTuning = MenuTexts(pTuning);
    ASSERT_EQ(lstTuning.size(), 8 + 2 * 9) << qPrintable(lstTuning.join(','));
    EXPECT_EQ(lstTuning.mid(0, 9), QStringList({"Enter Frequency", "Tuning Hints", "|", "Fixed Steps", "Auto-Center",
                                                "Mouse Wheel", "Show Fine II", "Synchronisation", "|"}));
    EXPECT_EQ(lstTuning[9], "Fine I - 1.0 KHz");
    EXPECT_EQ(lstTuning[16], "Fine I - 200 KHz");
    EXPECT_EQ(lstTuning[18], "Fine II - 1.0 KHz");
    EXPECT_EQ(lstTuning[25], "Fine II - 200 KHz");
    // With the demonstration radio open, one step of a group is checked at a time.
    ASSERT_TRUE(QTest::qWaitFor([this] { return Cmd(33066)->isEnabled(); }, 10000));
    Cmd(33066)->trigger();
    Cmd(33069)->trigger();
    EXPECT_FALSE(Cmd(33066)->isChecked());
    EXPECT_TRUE(Cmd(33069)->isChecked());
    Cmd(33195)->trigger();
    EXPECT_TRUE(Cmd(33069)->isChecked());

    struct Case {
        const char* pszPopup;
        int nFirst;
    };
    for (const Case& c : {Case{"Scanning/-->", 33146}, Case{"Scanning/<--", 33153}, Case{"Scanning/<->", 33160}}) {
        const QList<QAction*> lstItems = m_pFrame->MenuNamed(c.pszPopup)->actions();
        ASSERT_EQ(lstItems.size(), 7) << c.pszPopup;
        EXPECT_EQ(lstItems.first()->objectName(), QString("cmd%1").arg(c.nFirst)) << c.pszPopup;
        EXPECT_EQ(lstItems.first()->text(), "5 KHz");
        EXPECT_EQ(lstItems.last()->text(), "500 KHz");
    }
    EXPECT_EQ(Cmd(33167), nullptr);
}

TEST_F(FrameSettings, TogglesInvertTheirOptionStoreItAndTellTheWindowsAsTheirTableSays)
{
    // A window inside the radio window counts the settings news.
    ASSERT_FALSE(m_pFrame->RadioFrames().isEmpty());
    auto* pListener = new CRegisteredMessageReceiver(m_pFrame->RadioFrames().first());
    int nNews = 0;
    pListener->SetHandler(RigMessage::nMsgNewSettings, [&nNews](const CRegisteredMessageEvent&) {
        ++nNews;
        return intptr_t(0);
    });
    struct Case {
        int nCommand;
        const char* pszMember;
        int CSettings::*pMember;
        bool bSaved;
        bool bTells;
    };
    const Case aCases[] = {
        {33063, "m_bFaveMarkers", &CSettings::m_bFaveMarkers, true, true},
        {33281, "m_bQuickMarkers", &CSettings::m_bQuickMarkers, true, true},
        {33780, "m_bToolbarText", &CSettings::m_bToolbarText, true, true},
        {33295, "m_bOOB", &CSettings::m_bOOB, true, false},
        {33361, "m_bSpeakTooltips", &CSettings::m_bSpeakTooltips, true, false},
        {33590, "m_bAutoCenterFine", &CSettings::m_bAutoCenterFine, false, false},
        {33864, "m_bEnableIPLog", &CSettings::m_bEnableIPLog, true, false},
    };
    for (const Case& c : aCases) {
        QAction* pCommand = Cmd(c.nCommand);
        ASSERT_NE(pCommand, nullptr) << c.nCommand;
        const int nBefore = m_pApp->Settings().*c.pMember;
        EXPECT_EQ(pCommand->isChecked(), nBefore != 0) << c.nCommand;
        const int nStoredBefore = Stored(c.pszMember);
        const int nNewsBefore = nNews;
        pCommand->trigger();
        const int nAfter = m_pApp->Settings().*c.pMember;
        EXPECT_EQ(nAfter, nBefore ? 0 : 1) << c.nCommand;
        EXPECT_EQ(pCommand->isChecked(), nAfter != 0) << c.nCommand;
        EXPECT_EQ(Stored(c.pszMember), c.bSaved ? nAfter : nStoredBefore) << c.nCommand;
        EXPECT_EQ(nNews - nNewsBefore, c.bTells ? 1 : 0) << c.nCommand;
    }
    // Captions went off with "Toolbar Text"; Auto-Center was written with the next save
    // of the set (the IP log's).
    for (QToolBar* pBar : m_pFrame->findChildren<QToolBar*>())
        EXPECT_EQ(pBar->toolButtonStyle(), Qt::ToolButtonIconOnly) << qPrintable(pBar->windowTitle());
    EXPECT_EQ(Stored("m_bAutoCenterFine", 0), 1);

    // Settings stored elsewhere (the preferences) reach the running set with their news;
    // an Auto-Center not yet written keeps its state.
    Cmd(33590)->trigger();
    EXPECT_EQ(Stored("m_bAutoCenterFine", 0), 1);
    RigOptions::WriteInt(RigOptions::SettingsValueName("m_bCommsTimeoutMsg"), 0);
    SendRegisteredMessage(m_pFrame->MessageWindow(), RigMessage::nMsgNewSettings);
    EXPECT_EQ(m_pApp->Settings().m_bCommsTimeoutMsg, 0);
    EXPECT_EQ(m_pApp->Settings().m_bAutoCenterFine, 0);
    EXPECT_FALSE(Cmd(33590)->isChecked());

    // The IP log starts off again at the next start; the captions stay off.
    EXPECT_EQ(Stored("m_bEnableIPLog"), 1);
    Stop();
    Start();
    EXPECT_EQ(m_pApp->Settings().m_bEnableIPLog, 0);
    EXPECT_FALSE(Cmd(33864)->isChecked());
    EXPECT_TRUE(Cmd(33864)->isEnabled());
    EXPECT_EQ(m_pFrame->ToolBar("Main")->toolButtonStyle(), Qt::ToolButtonIconOnly);
    EXPECT_FALSE(Cmd(33780)->isChecked());
    Cmd(33780)->trigger();
    EXPECT_EQ(m_pFrame->ToolBar("Main")->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
}

TEST_F(FrameSettings, TheVoiceSwitchSpeaksItsNewState)
{
    auto pWords = std::make_shared<CSpokenWords>();
    m_pApp->VoiceThread().SetSpeechEngineFactory([pWords] { return std::make_unique<CRecordingSpeech>(pWords); });
    QAction* pVoice = Cmd(33082);
    ASSERT_NE(pVoice, nullptr);
    EXPECT_FALSE(pVoice->isChecked());
    pVoice->trigger();
    EXPECT_TRUE(pVoice->isChecked());
    EXPECT_EQ(Stored("m_bEnableVoice"), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pWords->Take().size() == 1; }, 5000));
    EXPECT_EQ(pWords->Take(), QStringList{"Voice synthesizer on"});
    pVoice->trigger();
    EXPECT_EQ(Stored("m_bEnableVoice"), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pWords->Take().size() == 2; }, 5000));
    EXPECT_EQ(pWords->Take().last(), "Voice synthesizer off");
}

TEST_F(FrameSettings, TheIpServerDialogShowsTheSetAndOkSavesIt)
{
    const uint16_t wPort = m_pApp->Settings().m_wListenerPort;
    QString strPort, strDefault;
    bool bStart = false, bSamePc = false;
    zlvtest::OnNextModal<CIPServer>([&](CIPServer* pDlg) {
        strPort = pDlg->m_pPort->text();
        strDefault = pDlg->m_pDefault->text();
        bStart = pDlg->m_pStartWithProgram->isChecked();
        bSamePc = pDlg->m_pSamePcOnly->isChecked();
        pDlg->m_pPort->setText("7812");
        pDlg->m_pStartWithProgram->setChecked(false);
        pDlg->m_pOK->click();
    });
    Cmd(33794)->trigger();
    EXPECT_EQ(strPort, QString::number(wPort));
    EXPECT_EQ(strDefault, "Default = 7809");
    EXPECT_TRUE(bStart);
    EXPECT_TRUE(bSamePc);
    EXPECT_EQ(m_pApp->Settings().m_wListenerPort, 7812);
    EXPECT_EQ(m_pApp->Settings().m_bListenerStart, 0);
    EXPECT_EQ(Stored("m_wListenerPort"), 7812);
    EXPECT_EQ(Stored("m_bListenerStart"), 0);
    // The running server keeps its port until the next start.
    EXPECT_EQ(m_pApp->IpServer().BoundPort(), wPort);

    // "Cancel" stores nothing.
    zlvtest::OnNextModal<CIPServer>([&](CIPServer* pDlg) {
        pDlg->m_pPort->setText("7813");
        pDlg->reject();
    });
    Cmd(33794)->trigger();
    EXPECT_EQ(Stored("m_wListenerPort"), 7812);
    EXPECT_EQ(m_pApp->Settings().m_wListenerPort, 7812);
}

TEST_F(FrameSettings, WindowCommandsOpenTheirWindowsOnceAndOnlyWhenTheyCan)
{
    m_pFrame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pFrame));
    // The frame at its final place first, so the monitor centres over it.
    for (int i = 0; i < 50; ++i) {
        const QRect rcBefore = m_pFrame->frameGeometry();
        QTest::qWait(100);
        if (m_pFrame->frameGeometry() == rcBefore)
            break;
    }
    // The DDE monitor is made once and brought back each time.
    QAction* pDde = Cmd(33668);
    ASSERT_NE(pDde, nullptr);
    pDde->trigger();
    auto lstMonitors = m_pFrame->findChildren<CDDESupport*>();
    ASSERT_EQ(lstMonitors.size(), 1);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(lstMonitors.first()));
    const QPoint ptOff = lstMonitors.first()->geometry().center() - m_pFrame->geometry().center();
    EXPECT_LE(ptOff.manhattanLength(), 40) << ptOff.x() << "," << ptOff.y();
    lstMonitors.first()->hide();
    pDde->trigger();
    EXPECT_EQ(m_pFrame->findChildren<CDDESupport*>().size(), 1);
    EXPECT_TRUE(lstMonitors.first()->isVisible());

    // The layout sheet follows the current radio's model; without a radio it cannot open.
    EXPECT_TRUE(QTest::qWaitFor([this] { return Cmd(33290)->isEnabled(); }, 10000));
    QString strTitle;
    zlvtest::OnNextModal<CLayoutSheet>([&](CLayoutSheet* pSheet) {
        strTitle = pSheet->windowTitle();
        pSheet->reject();
    });
    Cmd(33294)->trigger();
    EXPECT_EQ(strTitle, "Customize Layout");
    // The tab strip's "Close" closes the active radio window.
    m_pFrame->MdiArea()->setActiveSubWindow(m_pFrame->MdiArea()->subWindowList().first());
    Cmd(33787)->trigger();
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_pFrame->RadioFrames().isEmpty(); }, 10000));
    EXPECT_FALSE(Cmd(33290)->isEnabled());
    EXPECT_FALSE(Cmd(33294)->isEnabled());
    EXPECT_FALSE(Cmd(33066)->isEnabled());
    EXPECT_FALSE(Cmd(33083)->isEnabled());

    // "Main Tabs" from the menu and the tab strip's "Hide Tabs" flip the same option.
    EXPECT_TRUE(Cmd(33779)->isChecked());
    Cmd(33788)->trigger();
    EXPECT_EQ(m_pFrame->MdiArea()->viewMode(), QMdiArea::SubWindowView);
    EXPECT_FALSE(Cmd(33779)->isChecked());
    EXPECT_EQ(Stored("m_bTabsShowTabs"), 0);
    Cmd(33779)->trigger();
    EXPECT_EQ(m_pFrame->MdiArea()->viewMode(), QMdiArea::TabbedView);
    EXPECT_EQ(Stored("m_bTabsShowTabs"), 1);
}

TEST_F(FrameSettings, NewSettingsBringTheStoredThemeToTheProgramAndItsToolbars)
{
    struct Case {
        int nTheme;
        const char* pszStyle;
    };
    for (const Case& c : {Case{0, "windows"}, Case{5, "fusion"}}) {
        RigOptions::WriteInt(RigOptions::SettingsValueName("m_nPaintTheme"), c.nTheme);
        SendRegisteredMessage(m_pFrame->MessageWindow(), RigMessage::nMsgNewSettings);
        EXPECT_EQ(QApplication::style()->name(), c.pszStyle) << c.nTheme;
        for (QToolBar* pBar : m_pFrame->findChildren<QToolBar*>())
            EXPECT_EQ(pBar->property("zlvThemeCode").toInt(), MapThemeIndex(c.nTheme).c) << c.nTheme;
    }
}

TEST_F(FrameSettings, DialogCommandsOpenTheProgramsDialogs)
{
    m_pFrame->show();
    // "Archive" offers the last archive folder (kept by the archive window itself).
    WriteRigOptionString("CArchiveNow::m_strFilename", "/tmp/zlv-archive");
    QString strTarget;
    QRect rcList, rcCopy, rcBrowse, rcGrownList, rcGrownCopy, rcGrownBrowse;
    zlvtest::OnNextModal<CArchiveDlg>([&](CArchiveDlg* pDlg) {
        strTarget = pDlg->m_pTarget->text();
        // Made larger, the list takes the growth, "..." keeps to the right edge and the
        // buttons to the bottom, each at its size.
        QPushButton* pBrowse = nullptr;
        for (QPushButton* pButton : pDlg->findChildren<QPushButton*>())
            if (pButton->text() == "...")
                pBrowse = pButton;
        const auto Place = [pDlg](QWidget* p) { return QRect(p->mapTo(pDlg, QPoint(0, 0)), p->size()); };
        rcList = Place(pDlg->m_pProgress);
        rcCopy = Place(pDlg->m_pCopy);
        rcBrowse = Place(pBrowse);
        pDlg->resize(pDlg->size() + QSize(200, 150));
        QTest::qWait(50);
        rcGrownList = Place(pDlg->m_pProgress);
        rcGrownCopy = Place(pDlg->m_pCopy);
        rcGrownBrowse = Place(pBrowse);
        pDlg->reject();
    });
    Cmd(33614)->trigger();
    EXPECT_EQ(strTarget, "/tmp/zlv-archive");
    EXPECT_EQ(rcGrownList.size(), rcList.size() + QSize(200, 150));
    EXPECT_EQ(rcGrownCopy, rcCopy.translated(0, 150));
    EXPECT_EQ(rcGrownBrowse, rcBrowse.translated(200, 0));

    // "Remote Servers" is the servers' service window.
    bool bServices = false;
    zlvtest::OnNextModal<CServiceWindow>([&](CServiceWindow* pDlg) {
        bServices = pDlg->m_pRemote != nullptr;
        pDlg->reject();
    });
    Cmd(33615)->trigger();
    EXPECT_TRUE(bServices);

    // "ZLV Global Settings" is the station library's sheet.
    int nGlobal = 0;
    StationLibraryHooks hooks;
    hooks.fnShowGlobalOptions = [&nGlobal] { ++nGlobal; };
    SetStationLibraryHooks(hooks);
    Cmd(33866)->trigger();
    EXPECT_EQ(nGlobal, 1);
    SetStationLibraryHooks({});

    // "Toolbars" lets the user show and hide the bars and keeps the choice; "Default
    // Layout" brings back the built bars.
    zlvtest::OnNextModal<QDialog>([](QDialog* pDlg) {
        pDlg->findChild<QCheckBox*>("ShowToolBarMain")->setChecked(false);
        pDlg->findChild<QCheckBox*>("ShowToolBarEdit")->setChecked(true);
        pDlg->reject();
    });
    Cmd(33781)->trigger();
    EXPECT_FALSE(m_pFrame->ToolBar("Main")->isVisibleTo(m_pFrame));
    EXPECT_TRUE(m_pFrame->ToolBar("Edit")->isVisibleTo(m_pFrame));
    Stop();
    Start();
    EXPECT_FALSE(m_pFrame->ToolBar("Main")->isVisibleTo(m_pFrame));
    EXPECT_TRUE(m_pFrame->ToolBar("Edit")->isVisibleTo(m_pFrame));
    Cmd(33853)->trigger();
    EXPECT_TRUE(m_pFrame->ToolBar("Main")->isVisibleTo(m_pFrame));
    EXPECT_FALSE(m_pFrame->ToolBar("Edit")->isVisibleTo(m_pFrame));
}

TEST_F(FrameSettings, ASaveOfTheSetKeepsWhatOtherPartsStoredMeanwhile)
{
    // The radio window stores its layout size itself; the frame's next save of the set
    // must not put back the size it read at start.
    ASSERT_FALSE(m_pFrame->RadioFrames().isEmpty());
    EXPECT_EQ(CRadioView::DisplaySize(), 0);
    m_pFrame->RadioFrames().first()->View().SetDisplaySize(2);
    Cmd(33063)->trigger();
    EXPECT_EQ(CRadioView::DisplaySize(), 2);
    EXPECT_EQ(Stored("m_bFaveMarkers"), 0);
    Stop();
    Start();
    EXPECT_EQ(m_pApp->Settings().m_nDisplaySize, 2);
}
