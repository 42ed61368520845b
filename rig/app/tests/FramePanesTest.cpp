// The main frame's panes, tab strip and status bar as the user meets them: where each pane
// may dock, the menu on a pane's title bar, the menu of the radio windows' tab strip, the
// frame's own menu of toolbars, Copy acting on the pane that has the focus before the
// radio window, the frequency under the pointer in the status bar, the toolbar tooltips
// and the small icon that shows DDE traffic.

#include "rig/app/MainFrame.h"
#include "rig/app/PaneWindows.h"
#include "rig/app/RadioFrame.h"
#include "rig/app/ZelvaneApp.h"
#include "rig/app/tests/ConnectDialogAnswers.h"
#include "rig/app/tests/HubTestBase.h"
#include "platform/dde/tests/DdePeerProcess.h"
#include "rig/cat/widgets/ConnectDlg.h"
#include "rig/radio-view/widgets/RadioPanel.h"
#include "rig/shell/FrameTexts.h"
#include "rig/shell/IpServerSettings.h"
#include "rig/shell/RigRegisteredMessages.h"
#include "station/core/RegisteredMessage.h"
#include "testsupport/FreePort.h"
#include "testsupport/ModalWindows.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDockWidget>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <gtest/gtest.h>

namespace {

// What a popup menu showed: its items' texts (separators left out) and check marks.
struct SMenuSeen {
    QStringList lstTexts;
    QStringList lstChecked;
    QString strTitle;
};

// Runs fn on the next popup menu once it shows; fn returns the text of the item to click
// (empty: the menu is closed with Escape).
void OnNextMenu(SMenuSeen& seen, std::function<QString(QMenu*)> fn, int nTries = 500)
{
    QTimer::singleShot(20, [&seen, fn, nTries] {
        auto* pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!pMenu || !pMenu->isVisible()) {
            if (nTries > 0)
                OnNextMenu(seen, fn, nTries - 1);
            return;
        }
        seen.strTitle = pMenu->title();
        for (QAction* pAction : pMenu->actions()) {
            if (pAction->isSeparator())
                continue;
            seen.lstTexts << pAction->text();
            if (pAction->isChecked())
                seen.lstChecked << pAction->text();
        }
        const QString strClick = fn(pMenu);
        for (QAction* pAction : pMenu->actions()) {
            if (!strClick.isEmpty() && pAction->text() == strClick) {
                QTest::mouseClick(pMenu, Qt::LeftButton, {}, pMenu->actionGeometry(pAction).center());
                return;
            }
        }
        QTest::keyClick(pMenu, Qt::Key_Escape);
    });
}

void RightClick(QWidget* pWidget, const QPoint& pt)
{
    QContextMenuEvent event(QContextMenuEvent::Mouse, pt, pWidget->mapToGlobal(pt));
    QApplication::sendEvent(pWidget, &event);
}

// A point on the title bar of a docked pane.
QPoint TitleBarPoint(QDockWidget* pDock)
{
    return QPoint(pDock->width() / 2, pDock->widget()->geometry().top() / 2);
}

// A window inside a radio window that answers "RegisteredMessage::nMsgGetHit" as the
// radio's dial does: the value under the pointer written to the address in lParam.
class CHitAnswer : public CRegisteredMessageReceiver {
public:
    explicit CHitAnswer(QObject* pParent) : CRegisteredMessageReceiver(pParent)
    {
        SetHandler(RigMessage::nMsgGetHit, [this](const CRegisteredMessageEvent& msg) {
            *reinterpret_cast<uint32_t*>(msg.m_lParam) = m_nValue;
            return intptr_t(0);
        });
    }
    uint32_t m_nValue = 0;
};

class FramePanes : public CHubTestBase {
protected:
    void SetUp() override
    {
        StartHub();
        m_pFrame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pFrame));
        m_pFrame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_pFrame));
    }
    CRadioFrame* RadioNamed(const QString& strTitle) const
    {
        for (CRadioFrame* pRadio : m_pFrame->RadioFrames())
            if (pRadio->Title() == strTitle)
                return pRadio;
        return nullptr;
    }
    // Opens a pane through its menu command and waits until it shows.
    QDockWidget* OpenPane(int nPane)
    {
        QDockWidget* pDock = m_pFrame->Pane(nPane);
        if (pDock && pDock->isHidden())
            m_pFrame->findChild<QAction*>(QString("OpenPane%1").arg(nPane))->trigger();
        return pDock && QTest::qWaitFor([pDock] { return pDock->isVisible(); }, 3000) ? pDock : nullptr;
    }
};

}  // namespace

TEST_F(FramePanes, EachPaneDocksOnlyAtItsSides)
{
    constexpr Qt::DockWidgetAreas kLeftRight = Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea;
    constexpr Qt::DockWidgetAreas kTopBottom = Qt::TopDockWidgetArea | Qt::BottomDockWidgetArea;
    const struct {
        int nPane;
        Qt::DockWidgetAreas eSides;
    } aCases[] = {
        {155, kLeftRight}, {144, kTopBottom}, {148, kTopBottom}, {150, kTopBottom}, {152, kTopBottom},
        {143, Qt::AllDockWidgetAreas}, {153, Qt::AllDockWidgetAreas}, {154, Qt::AllDockWidgetAreas},
    };
    for (const auto& c : aCases) {
        QDockWidget* pDock = m_pFrame->Pane(c.nPane);
        ASSERT_NE(pDock, nullptr) << c.nPane;
        for (Qt::DockWidgetArea eSide : {Qt::LeftDockWidgetArea, Qt::RightDockWidgetArea, Qt::TopDockWidgetArea,
                                         Qt::BottomDockWidgetArea})
            EXPECT_EQ(pDock->isAreaAllowed(eSide), c.eSides.testFlag(eSide)) << c.nPane << " side " << eSide;
        // Every pane may still float.
        EXPECT_TRUE(pDock->features().testFlag(QDockWidget::DockWidgetFloatable)) << c.nPane;
    }
}

TEST_F(FramePanes, ThePaneMenuHidesAndClosesPanesAndAsksBeforeClosingAll)
{
    QDockWidget* pSelection = OpenPane(155);
    QDockWidget* pCalendar = OpenPane(154);
    ASSERT_TRUE(pSelection && pCalendar);

    // A right click inside the pane's window is not the pane's menu.
    SMenuSeen inside;
    OnNextMenu(inside, [](QMenu*) { return QString(); });
    RightClick(pSelection, QPoint(pSelection->width() / 2, pSelection->height() - 5));
    QTest::qWait(200);
    EXPECT_FALSE(inside.lstTexts.contains("Close All"));

    // On the title bar: the pane menu; "Hide" takes the pane off the screen.
    SMenuSeen seen;
    OnNextMenu(seen, [](QMenu*) { return QString("Hide"); });
    RightClick(pSelection, TitleBarPoint(pSelection));
    EXPECT_EQ(seen.lstTexts, (QStringList{"Hide", "Hide All", "Close", "Close All", "Main Tabs", "Theme"}));
    EXPECT_EQ(seen.lstChecked, QStringList{"Main Tabs"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !pSelection->isVisible(); }, 2000));
    EXPECT_TRUE(pCalendar->isVisible());
    // Its command brings it back.
    ASSERT_EQ(OpenPane(155), pSelection);

    // "Close All" answered No closes nothing.
    QString strQuestion;
    QString strCaption;
    zlvtest::OnNextModal<QMessageBox>([&](QMessageBox* pBox) {
        strQuestion = pBox->text();
        strCaption = pBox->windowTitle();
        pBox->button(QMessageBox::No)->click();
    });
    SMenuSeen no;
    OnNextMenu(no, [](QMenu*) { return QString("Close All"); });
    RightClick(pCalendar, TitleBarPoint(pCalendar));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !strQuestion.isEmpty(); }, 3000));
    EXPECT_EQ(strQuestion, "Really close all panes?");
    EXPECT_EQ(strCaption, "Close All");
    QTest::qWait(100);
    EXPECT_TRUE(pSelection->isVisible());
    EXPECT_TRUE(pCalendar->isVisible());

    // Answered Yes, every pane closes.
    zlvtest::OnNextModal<QMessageBox>([](QMessageBox* pBox) { pBox->button(QMessageBox::Yes)->click(); });
    SMenuSeen yes;
    OnNextMenu(yes, [](QMenu*) { return QString("Close All"); });
    RightClick(pCalendar, TitleBarPoint(pCalendar));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !pSelection->isVisible() && !pCalendar->isVisible(); }, 3000));

    // "Hide All" and "Main Tabs" from the menu of one pane.
    ASSERT_TRUE(OpenPane(155) && OpenPane(154));
    SMenuSeen all;
    OnNextMenu(all, [](QMenu*) { return QString("Hide All"); });
    RightClick(pCalendar, TitleBarPoint(pCalendar));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !pSelection->isVisible() && !pCalendar->isVisible(); }, 3000));
    ASSERT_TRUE(OpenPane(155));
    SMenuSeen tabs;
    OnNextMenu(tabs, [](QMenu*) { return QString("Main Tabs"); });
    RightClick(pSelection, TitleBarPoint(pSelection));
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_pFrame->MdiArea()->viewMode() == QMdiArea::SubWindowView; }, 2000));
    SMenuSeen unchecked;
    OnNextMenu(unchecked, [](QMenu*) { return QString(); });
    RightClick(pSelection, TitleBarPoint(pSelection));
    EXPECT_TRUE(unchecked.lstChecked.isEmpty());
}

TEST_F(FramePanes, ThePaneMenuComesFromTheTabOfAPaneThatSharesItsPlace)
{
    QDockWidget* pSelection = OpenPane(155);
    QDockWidget* pCalendar = OpenPane(154);
    ASSERT_TRUE(pSelection && pCalendar);
    // The user drops the Calendar onto the Selection window: one place, two tabs.
    m_pFrame->tabifyDockWidget(pSelection, pCalendar);
    QTabBar* pTabs = nullptr;
    int nCalendarTab = -1;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (QTabBar* p : m_pFrame->findChildren<QTabBar*>(Qt::FindDirectChildrenOnly)) {
            for (int i = 0; p->isVisible() && i < p->count(); ++i) {
                if (p->tabText(i) == "Calendar") {
                    pTabs = p;
                    nCalendarTab = i;
                }
            }
        }
        return pTabs != nullptr;
    }, 2000));

    SMenuSeen seen;
    OnNextMenu(seen, [](QMenu*) { return QString("Close"); });
    const QPoint ptTab = pTabs->tabRect(nCalendarTab).center();
    RightClick(pTabs, ptTab);
    EXPECT_EQ(seen.lstTexts, (QStringList{"Hide", "Hide All", "Close", "Close All", "Main Tabs", "Theme"}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return pCalendar->isHidden(); }, 2000));
    EXPECT_FALSE(pSelection->isHidden());
}

TEST_F(FramePanes, TheTabMenuActsOnTheTabUnderThePointer)
{
    ASSERT_EQ(m_pFrame->RadioFrames().size(), 1);
    AnswerConnectDialog("\u00AE Dem-o-Matic \u00AE", "K2: Demo", "None");
    m_pFrame->OnConnect();
    ASSERT_EQ(m_pFrame->RadioFrames().size(), 2);
    CRadioFrame* pFirst = m_pFrame->RadioFrames()[0];
    CRadioFrame* pSecond = m_pFrame->RadioFrames()[1];
    m_pFrame->MdiArea()->setActiveSubWindow(m_pFrame->MdiArea()->subWindowList(QMdiArea::CreationOrder)[1]);
    QTabBar* pTabs = m_pFrame->MdiArea()->findChild<QTabBar*>();
    ASSERT_NE(pTabs, nullptr);
    ASSERT_EQ(pTabs->count(), 2);

    // Off the tabs: no "&Close" and no "&Dockable".
    const QPoint ptEmpty(pTabs->width() - 3, pTabs->height() / 2);
    ASSERT_EQ(pTabs->tabAt(ptEmpty), -1);
    SMenuSeen empty;
    OnNextMenu(empty, [](QMenu*) { return QString(); });
    RightClick(pTabs, ptEmpty);
    EXPECT_EQ(empty.lstTexts, (QStringList{"&Hide Tabs", "&Theme"}));
    EXPECT_EQ(m_pFrame->CurrentRadioFrame(), pSecond);

    // On the first tab: its window becomes the active one, and "&Close" closes it.
    SMenuSeen onTab;
    CRadioFrame* pActiveWhileOpen = nullptr;
    OnNextMenu(onTab, [&](QMenu*) {
        pActiveWhileOpen = m_pFrame->CurrentRadioFrame();
        return QString("&Close");
    });
    RightClick(pTabs, pTabs->tabRect(0).center());
    EXPECT_EQ(onTab.lstTexts, (QStringList{"&Close", "&Dockable", "&Hide Tabs", "&Theme"}));
    EXPECT_EQ(pActiveWhileOpen, pFirst);
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_pFrame->RadioFrames().size() == 1; }, 5000));
    EXPECT_EQ(m_pFrame->RadioFrames().value(0), pSecond);

    // "&Hide Tabs" takes the tab strip away.
    pTabs = m_pFrame->MdiArea()->findChild<QTabBar*>();
    ASSERT_NE(pTabs, nullptr);
    SMenuSeen hide;
    OnNextMenu(hide, [](QMenu*) { return QString("&Hide Tabs"); });
    RightClick(pTabs, pTabs->tabRect(0).center());
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_pFrame->MdiArea()->viewMode() == QMdiArea::SubWindowView; }, 2000));
    // Back through the View menu, the new strip has the menu too.
    m_pFrame->ToggleMainTabs();
    pTabs = m_pFrame->MdiArea()->findChild<QTabBar*>();
    ASSERT_NE(pTabs, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pTabs->isVisible() && pTabs->count() == 1; }, 2000));
    SMenuSeen again;
    OnNextMenu(again, [](QMenu*) { return QString(); });
    RightClick(pTabs, pTabs->tabRect(0).center());
    EXPECT_EQ(again.lstTexts, (QStringList{"&Close", "&Dockable", "&Hide Tabs", "&Theme"}));
}

TEST_F(FramePanes, TheFramesOwnMenuShowsAndHidesTheToolbars)
{
    QToolBar* pEdit = m_pFrame->ToolBar("Edit");
    ASSERT_NE(pEdit, nullptr);
    ASSERT_FALSE(pEdit->isVisible());
    SMenuSeen seen;
    OnNextMenu(seen, [](QMenu*) { return QString("Edit"); });
    RightClick(m_pFrame, m_pFrame->statusBar()->geometry().center());
    for (const char* pszBar : {"Main", "Edit", "Various", "Program"})
        EXPECT_TRUE(seen.lstTexts.contains(pszBar)) << pszBar << " in " << qPrintable(seen.lstTexts.join('|'));
    EXPECT_TRUE(seen.lstChecked.contains("Main"));
    EXPECT_FALSE(seen.lstChecked.contains("Edit"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return pEdit->isVisible(); }, 2000));

    // The same items are in View > Toolbars.
    QMenu* pToolbars = m_pFrame->MenuNamed("View/Toolbars");
    QStringList lstTexts;
    for (QAction* pAction : pToolbars->actions())
        lstTexts << pAction->text();
    EXPECT_EQ(lstTexts.count("Edit"), 1);

    // The Edit toolbar's buttons tell their shortcut in their tooltip.
    QToolButton* pUndo = nullptr;
    for (QToolButton* pButton : pEdit->findChildren<QToolButton*>())
        if (pButton->defaultAction() && pButton->defaultAction()->objectName() == "cmd33091")
            pUndo = pButton;
    ASSERT_NE(pUndo, nullptr);
    QHelpEvent help(QEvent::ToolTip, pUndo->rect().center(), pUndo->mapToGlobal(pUndo->rect().center()));
    QApplication::sendEvent(pUndo, &help);
    const QString strShortcut = QKeySequence(QKeySequence::Undo).toString(QKeySequence::NativeText);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QToolTip::isVisible(); }, 2000));
    EXPECT_EQ(QToolTip::text(), "Undo (" + strShortcut + ")");
}

TEST_F(FramePanes, CopyActsOnTheFocusedPaneBeforeTheRadioWindow)
{
    ASSERT_EQ(m_pFrame->RadioFrames().size(), 1);
    AnswerConnectDialog("\u00AE Dem-o-Matic \u00AE", "K2: Demo", "None");
    m_pFrame->OnConnect();
    ASSERT_EQ(m_pFrame->RadioFrames().size(), 2);
    CRadioFrame* pRadio = m_pFrame->CurrentRadioFrame();
    ASSERT_NE(pRadio, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pRadio->View().Frequency() != 0; }, 5000));

    // The Radio Synchronisation pane lists both radios; the user selects both and copies.
    QDockWidget* pSync = OpenPane(143);
    ASSERT_NE(pSync, nullptr);
    auto* pList = pSync->findChild<QListWidget*>("SyncRadios");
    ASSERT_NE(pList, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pList->count() == 2; }, 2000));
    pList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    pList->selectAll();
    pList->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return pList->hasFocus(); }, 2000));
    QApplication::clipboard()->clear();
    QAction* pCopy = m_pFrame->findChild<QAction*>("cmd57634");
    ASSERT_NE(pCopy, nullptr);
    pCopy->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), pList->item(0)->text() + "\n" + pList->item(1)->text());

    // With the focus in the radio window, Copy reaches the radio window.
    QMdiSubWindow* pRadioWindow = m_pFrame->MdiArea()->subWindowList(QMdiArea::CreationOrder)[1];
    ASSERT_EQ(pRadioWindow->widget(), pRadio);
    m_pFrame->MdiArea()->setActiveSubWindow(pRadioWindow);
    pRadioWindow->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return pRadioWindow->isAncestorOf(QApplication::focusWidget()) ||
                                             QApplication::focusWidget() == pRadioWindow; }, 2000));
    pCopy->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), FrameTexts::DottedFrequency(pRadio->View().Frequency()));
    EXPECT_NE(QApplication::clipboard()->text(), pList->item(0)->text() + "\n" + pList->item(1)->text());
}

TEST_F(FramePanes, TheStatusBarShowsTheFrequencyUnderThePointer)
{
    auto* pField = m_pFrame->statusBar()->findChild<QLabel*>("StatusPane106");
    ASSERT_NE(pField, nullptr);
    EXPECT_GE(pField->minimumWidth(), pField->fontMetrics().horizontalAdvance("999.999.999 MHz"));
    ASSERT_EQ(m_pFrame->RadioFrames().size(), 1);
    CRadioFrame* pRadio = m_pFrame->RadioFrames()[0];
    auto* pDial = new CHitAnswer(&pRadio->Panel());

    EXPECT_TRUE(QTest::qWaitFor([&] { return pField->isEnabled(); }, 2000));
    const struct {
        uint32_t nValue;
        const char* pszText;
    } aCases[] = {{14074000u, "14.074.000 MHz"}, {7000000u, "7.000.000 MHz"}, {4294967294u, "Select Bands"}, {0u, ""}};
    for (const auto& c : aCases) {
        pDial->m_nValue = c.nValue;
        EXPECT_TRUE(QTest::qWaitFor([&] { return pField->text() == c.pszText; }, 2000))
            << c.nValue << " shows " << qPrintable(pField->text());
    }

    // Without a radio window the field is disabled and empty.
    pDial->m_nValue = 14074000u;
    ASSERT_TRUE(QTest::qWaitFor([&] { return pField->text() == "14.074.000 MHz"; }, 2000));
    m_pFrame->OnDisconnect();
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_pFrame->RadioFrames().isEmpty(); }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !pField->isEnabled() && pField->text().isEmpty(); }, 2000));
}

TEST_F(FramePanes, TheSmallIconCyclesWhileDdeTrafficLastsAndComesBack)
{
    const QImage imgProgram = m_pFrame->windowIcon().pixmap(16, 16).toImage();
    const auto Icon = [this] { return m_pFrame->windowIcon().pixmap(16, 16).toImage(); };

    // Another program tunes the radio over DDE: the icon changes at once.
    ddetest::CDdePeer peer(ZLV_DDE_PEER);
    ASSERT_TRUE(peer.Start());
    ASSERT_FALSE(m_pApp->DdeServiceName().isEmpty());
    ASSERT_EQ(peer.Ask("connect " + m_pApp->DdeServiceName() + " ZLV_CAT"), "OK");
    EXPECT_EQ(peer.Ask("execute freq14074000"), "OK");
    EXPECT_TRUE(QTest::qWaitFor([&] { return Icon() != imgProgram; }, 2000));

    // While the traffic lasts, four icons in turn.
    QList<QImage> lstSeen;
    for (int i = 0; i < 5; ++i) {
        PostRegisteredMessage(m_pFrame->MessageWindow(), RigMessage::nMsgDDE);
        QTest::qWait(50);
        lstSeen << Icon();
    }
    for (int i = 0; i < 4; ++i) {
        EXPECT_NE(lstSeen[i], imgProgram) << i;
        EXPECT_NE(lstSeen[i], lstSeen[(i + 1) % 4]) << i;
    }
    EXPECT_EQ(lstSeen[4], lstSeen[0]);
    // Still animated a second after the last message, the program's icon after two.
    QTest::qWait(1000);
    EXPECT_EQ(Icon(), lstSeen[4]);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Icon() == imgProgram; }, 2000));
}
