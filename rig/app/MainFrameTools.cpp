// The main frame's tester and feature-window commands: "Command Tester" and "&Lock Program"
// on the Tools menu, "DStar Chat" on the DStar menu.

#include "rig/app/MainFrame.h"

#include "rig/app/RadioFrame.h"
#include "rig/cat/widgets/CmdTest.h"
#include "rig/features/widgets/DStarChat.h"
#include "rig/features/widgets/Lockout.h"
#include "rig/radio-view/RadioView.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

void CMainFrame::BuildTesterCommands()
{
    QMenu* pTools = MenuNamed("Tools");
    pTools->addAction("&Lock Program", this, &CMainFrame::OnLockProgram)->setObjectName("cmd33190");
    pTools->addAction("Command Tester", this, &CMainFrame::OnCommandTester)->setObjectName("cmd33259");
    MenuNamed("DStar")->addAction("DStar Chat", this, &CMainFrame::OnDStarChat)->setObjectName("cmd33868");
}

void CMainFrame::OnLockProgram()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    CLockout dlg(this);
    QApplication::restoreOverrideCursor();
    dlg.exec();
}

void CMainFrame::OnCommandTester()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    CCmdTest dlg(this);
    QApplication::restoreOverrideCursor();
    dlg.exec();
}

CDStarChat* CMainFrame::DStarChat() const
{
    return static_cast<CDStarChat*>(m_pDStarChat.data());
}

void CMainFrame::OnDStarChat()
{
    if (!m_pDStarChat) {
        // Kept for the program's life; "Send" takes the current radio's connection each time.
        m_pDStarChat = new CDStarChat(
            [this]() -> CConnection* {
                CRadioFrame* pFrame = CurrentRadioFrame();
                return pFrame ? pFrame->View().Connection() : nullptr;
            },
            this);
        m_pDStarChat->adjustSize();
        m_pDStarChat->move(geometry().center() - m_pDStarChat->rect().center());
    }
    m_pDStarChat->showNormal();
    m_pDStarChat->raise();
    m_pDStarChat->activateWindow();
}
