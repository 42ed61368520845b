// The program lock window and the D-STAR text window as the user meets them: the lock
// takes all input until "Unlock" or the keyboard's cancel closes it; "Send" in the D-STAR
// window reaches the simulated radio over its pseudo-terminal and clears the line.

#include "rig/features/widgets/DStarChat.h"
#include "rig/features/widgets/Lockout.h"
#include "rig/features/widgets/RoundButton.h"

#include "rig/cat/Connection.h"
#include "rig/cat/tests/SimulatorConnection.h"
#include "rig/controls/ControlSettings.h"
#include "testsupport/ModalWindows.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

TEST(LockoutWindow, ClosesOnlyThroughUnlockOrTheKeyboardsCancel)
{
    struct Case {
        const char* pszHow;
        std::function<void(CLockout*)> fnClose;
        int nResult;
    };
    const Case aCases[] = {
        {"Unlock", [](CLockout* p) { p->UnlockButton()->click(); }, QDialog::Accepted},
        {"Escape", [](CLockout* p) { QTest::keyClick(p, Qt::Key_Escape); }, QDialog::Rejected},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszHow);
        CLockout dlg;
        EXPECT_EQ(dlg.windowTitle(), "Locked!");
        EXPECT_FALSE(dlg.windowFlags() & Qt::WindowCloseButtonHint);
        bool bModalWhileOpen = false;
        zlvtest::OnNextModal<CLockout>([&](CLockout* p) {
            bModalWhileOpen = QApplication::activeModalWidget() == p && p->windowModality() == Qt::ApplicationModal;
            c.fnClose(p);
        });
        EXPECT_EQ(dlg.exec(), c.nResult);
        EXPECT_TRUE(bModalWhileOpen);
    }
}

TEST(LockoutWindow, TheButtonTakesTheColourSchemesButtonColours)
{
    ControlSettings().m_colButtonFace = MakeColourRef(10, 20, 30);
    ControlSettings().m_colButtonText = MakeColourRef(200, 210, 220);
    CLockout dlg;
    EXPECT_EQ(dlg.UnlockButton()->text(), "Unlock");
    EXPECT_EQ(dlg.UnlockButton()->FaceColour(), QColor(10, 20, 30));
    EXPECT_EQ(dlg.UnlockButton()->TextColour(), QColor(200, 210, 220));
}

TEST(DStarChatWindow, SendReachesTheRadioAndClearsTheLine)
{
    CRadioSimProcess sim;
    CConnection connection;
    QString strError;
    ASSERT_TRUE(StartConnected(sim, "IC-9700", 1, connection, "9600", strError, "A2")) << qPrintable(strError);
    CConnection* pCurrent = nullptr;
    CDStarChat dlg([&pCurrent] { return pCurrent; });
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), "DStar Chat");
    EXPECT_FALSE(dlg.isModal());

    // No radio: nothing is sent and the line stays.
    QTest::keyClicks(dlg.Entry(), "CQ");
    const qsizetype nBefore = sim.Received().size();
    dlg.SendButton()->click();
    EXPECT_EQ(dlg.Entry()->text(), "CQ");
    QTest::qWait(100);
    EXPECT_EQ(sim.Received().size(), nBefore);

    // With the radio: the message command goes out and the line is cleared.
    pCurrent = &connection;
    dlg.SendButton()->click();
    EXPECT_EQ(dlg.Entry()->text(), "");
    EXPECT_TRUE(sim.Received().mid(nBefore).contains(QByteArray::fromHex("FEFEA2E01F02FD")));
}
