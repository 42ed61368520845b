// The main frame's tester and feature-window commands in the running program: "Command
// Tester" and "&Lock Program" open their windows modally over the frame; "DStar Chat" makes
// its window once, brings it back restored on every further use, and its "Send" reaches
// the current radio (the simulator on a pseudo-terminal, connected through "Connect").

#include "rig/app/MainFrame.h"
#include "rig/app/RadioFrame.h"
#include "rig/app/ZelvaneApp.h"
#include "rig/app/tests/ConnectDialogAnswers.h"
#include "rig/app/tests/HubTestBase.h"
#include "rig/cat/tests/RadioSimProcess.h"
#include "rig/cat/widgets/CmdTest.h"
#include "rig/features/widgets/DStarChat.h"
#include "rig/features/widgets/Lockout.h"
#include "rig/features/widgets/RoundButton.h"
#include "rig/radio-view/widgets/RadioPanel.h"
#include "rig/shell/IpServerSettings.h"
#include "testsupport/FreePort.h"
#include "testsupport/ModalWindows.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class HubTools : public CHubTestBase {
protected:
    void SetUp() override { StartHub(); }

};

}  // namespace

TEST_F(HubTools, TheTesterAndTheLockOpenModallyOverTheFrame)
{
    struct Case {
        int nCommand;
        const char* pszMenu;
        std::function<QDialog*()> fnOpenWindow;  // the window that is open now
        const char* pszTitle;
    };
    const Case aCases[] = {
        {33259, "Command Tester", [] { return qobject_cast<QDialog*>(qobject_cast<CCmdTest*>(QApplication::activeModalWidget())); },
         "CAT Command Tester"},
        {33190, "&Lock Program", [] { return qobject_cast<QDialog*>(qobject_cast<CLockout*>(QApplication::activeModalWidget())); },
         "Locked!"},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszMenu);
        QAction* pCommand = Command(c.nCommand);
        ASSERT_NE(pCommand, nullptr);
        EXPECT_EQ(pCommand->text(), c.pszMenu);
        EXPECT_TRUE(m_pFrame->MenuNamed("Tools")->actions().contains(pCommand));
        QString strTitle;
        QWidget* pParent = nullptr;
        bool bSeen = false;
        zlvtest::OnNextModal<QDialog>([&](QDialog*) {
            QDialog* pWindow = c.fnOpenWindow();
            if (!pWindow)
                return;
            bSeen = true;
            strTitle = pWindow->windowTitle();
            pParent = pWindow->parentWidget();
            if (auto* pLock = qobject_cast<CLockout*>(pWindow))
                pLock->UnlockButton()->click();
            else
                pWindow->reject();
        });
        pCommand->trigger();  // returns when the window has closed
        EXPECT_TRUE(bSeen);
        EXPECT_EQ(strTitle, c.pszTitle);
        EXPECT_EQ(pParent, m_pFrame);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

TEST_F(HubTools, DStarChatIsMadeOnceRestoredEachTimeAndSendsToTheCurrentRadio)
{
    QAction* pCommand = Command(33868);
    ASSERT_NE(pCommand, nullptr);
    EXPECT_EQ(pCommand->text(), "DStar Chat");
    EXPECT_TRUE(m_pFrame->MenuNamed("DStar")->actions().contains(pCommand));

    pCommand->trigger();
    CDStarChat* pChat = m_pFrame->DStarChat();
    ASSERT_NE(pChat, nullptr);
    EXPECT_TRUE(pChat->isVisible());
    EXPECT_FALSE(pChat->isModal());

    // Minimised, the next command restores the same window.
    pChat->showMinimized();
    QTest::qWait(50);
    pCommand->trigger();
    EXPECT_EQ(m_pFrame->DStarChat(), pChat);
    EXPECT_EQ(m_pFrame->findChildren<CDStarChat*>().size(), 1);
    EXPECT_TRUE(pChat->isVisible());
    EXPECT_FALSE(pChat->isMinimized());

    // With an Icom radio connected, "Send" reaches it as the message command.
    CRadioSimProcess sim;
    QString strError;
    ASSERT_TRUE(sim.Start("IC-7300", {}, strError)) << qPrintable(strError);
    AnswerConnectDialog("ICOM", "IC-7300", sim.PortPath());
    m_pFrame->OnConnect();
    CRadioFrame* pRadio = nullptr;
    for (QMdiSubWindow* pSub : m_pFrame->MdiArea()->subWindowList()) {
        auto* pFrame = qobject_cast<CRadioFrame*>(pSub->widget());
        if (pFrame && pFrame->Title() == "IC-7300") {
            m_pFrame->MdiArea()->setActiveSubWindow(pSub);
            pRadio = pFrame;
        }
    }
    ASSERT_NE(pRadio, nullptr);
    ASSERT_EQ(m_pFrame->CurrentRadioFrame(), pRadio);
    CRadioPanel& panel = pRadio->Panel();
    ASSERT_TRUE(QTest::qWaitFor([&panel] { return panel.isEnabled(); }, 5000));
    const qsizetype nBefore = sim.Received().size();
    QTest::keyClicks(pChat->Entry(), "CQ");
    pChat->SendButton()->click();
    EXPECT_EQ(pChat->Entry()->text(), "");
    EXPECT_TRUE(sim.Received().mid(nBefore).contains(QByteArray::fromHex("FEFE94E01F02FD")));
}
