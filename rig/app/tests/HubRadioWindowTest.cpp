// The radio window's own commands in the running program: the display sizes of "Layout
// Size" with their check marks (a new size reopens the window on the same connection),
// the window's context menu built from the main frame's commands, and the Elecraft
// configuration menu opened by its command and by the panel's "Menu" button.

#include "rig/app/MainFrame.h"
#include "rig/app/RadioFrame.h"
#include "rig/app/ZelvaneApp.h"
#include "rig/app/tests/ConnectDialogAnswers.h"
#include "rig/app/tests/HubTestBase.h"
#include "rig/cat/tests/RadioSimProcess.h"
#include "rig/controls/RigOptionStore.h"
#include "rig/radio-view/widgets/ExMenuElecraft.h"
#include "rig/radio-view/widgets/RadioPanel.h"
#include "rig/shell/IpServerSettings.h"
#include "testsupport/FreePort.h"
#include "testsupport/ModalWindows.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const int kSizeCommands[] = {33291, 33292, 33293, 33613};

class HubRadioWindow : public CHubTestBase {
protected:
    void SetUp() override
    {
        if (CRadioSimProcess::Program().isEmpty())
            GTEST_SKIP() << "radio simulator not built";
        RigOptions::WriteInt(RigOptions::SettingsValueName("m_nDisplaySize"), 0);
        StartHub();
    }
    void TearDown() override
    {
        StopHub();
        RigOptions::WriteInt(RigOptions::SettingsValueName("m_nDisplaySize"), 0);
    }
    // The radio window of that title once its panel is enabled.
    CRadioFrame* RadioWindow(const QString& strTitle, const CRadioFrame* pNot = nullptr)
    {
        CRadioFrame* pFound = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                for (CRadioFrame* pRadio : m_pFrame->RadioFrames())
                    if (pRadio != pNot && pRadio->Title() == strTitle && pRadio->Panel().isEnabled())
                        pFound = pRadio;
                return pFound != nullptr;
            },
            10000);
        return pFound;
    }
};

}  // namespace

TEST_F(HubRadioWindow, DisplaySizesAreCheckedAndANewSizeReopensTheWindowOnItsConnection)
{
    // Without a radio window the commands have nobody to act on (a radio the start-up
    // connected is closed first).
    for (CRadioFrame* pStarted : m_pFrame->RadioFrames())
        pStarted->RequestClose();
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_pFrame->RadioFrames().isEmpty(); }, 10000));
    for (int nCommand : kSizeCommands) {
        ASSERT_NE(Command(nCommand), nullptr) << nCommand;
        EXPECT_FALSE(Command(nCommand)->isEnabled()) << nCommand;
    }
    ASSERT_NE(Command(33847), nullptr);
    EXPECT_FALSE(Command(33847)->isEnabled());

    CRadioSimProcess sim;
    QString strError;
    ASSERT_TRUE(sim.Start("TS-2000", {}, strError)) << qPrintable(strError);
    AnswerConnectDialog("Kenwood", "TS-2000", sim.PortPath());
    m_pFrame->OnConnect();
    CRadioFrame* pRadio = RadioWindow("TS-2000");
    ASSERT_NE(pRadio, nullptr);
    for (int nCommand : kSizeCommands) {
        EXPECT_TRUE(Command(nCommand)->isEnabled()) << nCommand;
        EXPECT_EQ(Command(nCommand)->isChecked(), nCommand == 33291) << nCommand;
    }
    // The Elecraft menu is a K3 command.
    EXPECT_FALSE(Command(33847)->isEnabled());

    // "Large": stored, and the window reopens on the same connection with the large font.
    QPointer<CRadioFrame> pOld(pRadio);
    Command(33293)->trigger();
    EXPECT_EQ(RigOptions::ReadInt(RigOptions::SettingsValueName("m_nDisplaySize"), -1), 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pOld.isNull(); }, 10000));
    CRadioFrame* pNew = RadioWindow("TS-2000");
    ASSERT_NE(pNew, nullptr);
    EXPECT_EQ(m_pFrame->RadioFrames().size(), 1);
    EXPECT_EQ(pNew->Panel().font().pointSize(), CRadioPanel::PointSizeOfDisplaySize(2));
    for (int nCommand : kSizeCommands)
        EXPECT_EQ(Command(nCommand)->isChecked(), nCommand == 33293) << nCommand;
    // The kept connection still talks to the radio, which was never switched off.
    ASSERT_NE(pNew->View().Connection(), nullptr);
    ASSERT_EQ(sim.Control("tune 7100000").left(2), "OK");
    EXPECT_TRUE(QTest::qWaitFor([&] { return pNew->View().Frequency() == 7100000; }, 10000))
        << pNew->View().Frequency();
    EXPECT_EQ(sim.Status("power"), "1");

    // A stored size that is none of the four checks none of them.
    RigOptions::WriteInt(RigOptions::SettingsValueName("m_nDisplaySize"), 7);
    emit m_pFrame->MenuNamed("View/Layout Size")->aboutToShow();
    for (int nCommand : kSizeCommands)
        EXPECT_FALSE(Command(nCommand)->isChecked()) << nCommand;
}

TEST_F(HubRadioWindow, ContextMenuOffersTheFramesCommandsAndOpensOnTheRightButton)
{
    CRadioSimProcess sim;
    QString strError;
    ASSERT_TRUE(sim.Start("TS-2000", {}, strError)) << qPrintable(strError);
    AnswerConnectDialog("Kenwood", "TS-2000", sim.PortPath());
    m_pFrame->OnConnect();
    CRadioFrame* pRadio = RadioWindow("TS-2000");
    ASSERT_NE(pRadio, nullptr);

    QMenu* pMenu = pRadio->BuildContextMenu();
    QStringList lstTexts;
    for (QAction* pAction : pMenu->actions())
        lstTexts << (pAction->isSeparator() ? QStringLiteral("-") : pAction->text());
    EXPECT_EQ(lstTexts, (QStringList{"&Transverter", "Satellite Trac&ker", "Short&wave Database", "-",
                                     "&Show Favorites Markers", "&Show Quick Save Markers", "-", "Layout Size", "-",
                                     "&Customize Layout", "Program &Options"}));
    // The sizes are the frame's own actions, with their check marks; a command the frame
    // does not have is shown disabled.
    QMenu* pSizes = pMenu->findChild<QMenu*>("LayoutSize");
    ASSERT_NE(pSizes, nullptr);
    ASSERT_EQ(pSizes->actions().size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(pSizes->actions()[i], Command(kSizeCommands[i]));
    EXPECT_TRUE(pSizes->actions()[0]->isChecked());
    for (QAction* pAction : pMenu->actions()) {
        if (pAction->isSeparator() || pAction->menu())
            continue;
        if (pAction->objectName().startsWith("Unavailable")) {
            EXPECT_FALSE(pAction->isEnabled()) << qPrintable(pAction->text());
        } else if (pAction->objectName().startsWith("Menu")) {
            // The frame's command under this menu's own text, in the frame's state.
            QAction* pCommand = Command(pAction->objectName().mid(4).toInt());
            ASSERT_NE(pCommand, nullptr) << qPrintable(pAction->text());
            EXPECT_EQ(pAction->isEnabled(), pCommand->isEnabled()) << qPrintable(pAction->text());
            EXPECT_EQ(pAction->isChecked(), pCommand->isChecked()) << qPrintable(pAction->text());
        } else
            EXPECT_EQ(m_pFrame->findChild<QAction*>(pAction->objectName()), pAction) << qPrintable(pAction->text());
    }
    // Choosing such an item runs the frame's command.
    QAction* pFaveMarkers = pMenu->findChild<QAction*>("Menu33063");
    ASSERT_NE(pFaveMarkers, nullptr);
    const bool bMarkers = Command(33063)->isChecked();
    pFaveMarkers->trigger();
    EXPECT_NE(Command(33063)->isChecked(), bMarkers);
    delete pMenu;

    // The right button opens it at the mouse.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(20, 20), pRadio->mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(pRadio, &event);
    QMenu* pShown = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        pShown = pRadio->findChild<QMenu*>("RadioContextMenu");
        return pShown && pShown->isVisible();
    }, 3000));
    QPointer<QMenu> pGuard(pShown);
    pShown->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return pGuard.isNull(); }, 3000));
}

TEST_F(HubRadioWindow, ElecraftMenuOpensFromItsCommandAndThePanelsMenuButton)
{
    CRadioSimProcess sim;
    QString strError;
    ASSERT_TRUE(sim.Start("K3", {}, strError)) << qPrintable(strError);
    AnswerConnectDialog("Elecraft", "K3", sim.PortPath());
    m_pFrame->OnConnect();
    CRadioFrame* pRadio = RadioWindow("K3");
    ASSERT_NE(pRadio, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Command(33847)->isEnabled(); }, 3000));

    for (int nWay = 0; nWay < 2; ++nWay) {
        QString strTitle;
        zlvtest::OnNextModal<CExMenuElecraft>([&](CExMenuElecraft* pWindow) {
            strTitle = pWindow->windowTitle();
            pWindow->reject();
        });
        if (nWay == 0)
            Command(33847)->trigger();
        else
            emit pRadio->Panel().ElecraftMenuRequested();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !strTitle.isEmpty(); }, 5000)) << nWay;
        EXPECT_EQ(strTitle, "Configuration Menu - K3") << nWay;
    }

    // The radio's window closes (another program asks) while the menu window is open: the
    // menu window goes with it and the program carries on.
    QPointer<CRadioFrame> pGuard(pRadio);
    bool bSeen = false;
    zlvtest::OnNextModal<CExMenuElecraft>([&](CExMenuElecraft*) {
        bSeen = true;
        pRadio->RequestClose();
    });
    Command(33847)->trigger();
    EXPECT_TRUE(bSeen);
    EXPECT_TRUE(QTest::qWaitFor([&] { return pGuard.isNull(); }, 10000));
    EXPECT_EQ(m_pFrame->findChild<CExMenuElecraft*>(), nullptr);
}
