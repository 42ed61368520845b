// The main frame's commands that act on the current radio window: the display sizes of
// "Layout Size" (View menu and the radio window's context menu), the Elecraft
// configuration menu, and the restart that a new display size asks for.
#include "rig/app/MainFrame.h"
#include "rig/app/RadioFrame.h"
#include "rig/cat/Connection.h"

#include <QAction>
#include <QActionGroup>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

namespace {

struct DisplaySizeCommand {
    int nCommand;
    const char* pszText;
    int nSize;
};

constexpr DisplaySizeCommand kDisplaySizes[] = {
    {33291, "Small", 0},
    {33292, "Medium", 1},
    {33293, "Large", 2},
    {33613, "X Large", 3},
};

constexpr int kElecraftCommand = 33847;

QString CommandName(int nCommand)
{
    return QStringLiteral("cmd%1").arg(nCommand);
}

}  // namespace

void CMainFrame::BuildRadioViewCommands()
{
    QMenu* pSizes = MenuNamed("View/Layout Size");
    auto* pGroup = new QActionGroup(pSizes);
    pGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (const DisplaySizeCommand& command : kDisplaySizes) {
        QAction* pAction = pSizes->addAction(QString::fromLatin1(command.pszText));
        pAction->setObjectName(CommandName(command.nCommand));
        pAction->setCheckable(true);
        pGroup->addAction(pAction);
        const int nSize = command.nSize;
        connect(pAction, &QAction::triggered, this, [this, nSize] {
            if (CRadioFrame* pFrame = CurrentRadioFrame())
                pFrame->View().SetDisplaySize(nSize);
            UpdateRadioViewCommands();
        });
    }
    connect(pSizes, &QMenu::aboutToShow, this, &CMainFrame::UpdateRadioViewCommands);

    QMenu* pExtended = MenuNamed("Tools/Extended Menus");
    QAction* pElecraft = pExtended->addAction("&Elecraft");
    pElecraft->setObjectName(CommandName(kElecraftCommand));
    connect(pElecraft, &QAction::triggered, this, [this] {
        CRadioFrame* pFrame = CurrentRadioFrame();
        if (pFrame && pFrame->Model() == QLatin1String("K3"))
            pFrame->OpenElecraftMenu();
    });
    connect(pExtended, &QMenu::aboutToShow, this, &CMainFrame::UpdateRadioViewCommands);

    connect(m_pMdi, &QMdiArea::subWindowActivated, this, &CMainFrame::UpdateRadioViewCommands);
    connect(this, &CMainFrame::RadioWindowOpened, this, &CMainFrame::UpdateRadioViewCommands);
    UpdateRadioViewCommands();
}

void CMainFrame::UpdateRadioViewCommands()
{
    // The commands belong to a radio window: without a current one they are disabled.
    CRadioFrame* pFrame = m_bClosing ? nullptr : CurrentRadioFrame();
    const int nSize = CRadioView::DisplaySize();
    for (const DisplaySizeCommand& command : kDisplaySizes) {
        if (QAction* pAction = findChild<QAction*>(CommandName(command.nCommand))) {
            pAction->setEnabled(pFrame != nullptr);
            pAction->setChecked(command.nSize == nSize);
        }
    }
    if (QAction* pElecraft = findChild<QAction*>(CommandName(kElecraftCommand)))
        pElecraft->setEnabled(pFrame && pFrame->Model() == QLatin1String("K3"));
}

void CMainFrame::OnRadioFrameClosed(CRadioFrame* pFrame)
{
    if (!pFrame->View().IsRestarting() || m_bClosing) {
        RemoveRadioWindow(pFrame);
        UpdateRadioViewCommands();
        return;
    }
    // The restart keeps the connection: the new window takes it over and builds its panel
    // from the settings as they are now.
    std::unique_ptr<CConnection> pConnection = pFrame->View().ReleaseConnection();
    const QString strModel = pFrame->Model();
    const QString strTitle = pFrame->Title();
    RemoveRadioWindow(pFrame);
    if (pConnection)
        OpenRadioWindow(std::move(pConnection), strModel, strTitle);
    UpdateRadioViewCommands();
}
