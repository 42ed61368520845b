// The main frame's docking panes and tab strip as the user handles them: the pane menu on
// a right click of a pane's title bar, the tab strip's menu, the frame's own context menu
// (the toolbars), commands that the pane holding the focus answers before the active
// radio window, the status-bar field with the frequency under the pointer, the toolbar
// tooltips and the small icon that shows DDE traffic.

#include "rig/app/MainFrame.h"
#include "rig/app/PaneWindows.h"
#include "rig/app/RadioFrame.h"
#include "rig/app/StatusPane.h"
#include "rig/shell/FrameTexts.h"
#include "rig/shell/RigRegisteredMessages.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDockWidget>
#include <QHelpEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

namespace {

// Icons drawn here: the program's small icon while no DDE traffic is seen, and four
// frames of a turning mark while it is.
QIcon DdeIcon(int nFrame)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 70, 140));
    painter.drawEllipse(1, 1, 14, 14);
    if (nFrame >= 0) {
        painter.setBrush(QColor(255, 200, 0));
        const QPoint aptSpots[] = {{4, 4}, {12, 4}, {12, 12}, {4, 12}};
        painter.drawEllipse(aptSpots[nFrame % 4], 3, 3);
    }
    return QIcon(pixmap);
}

}  // namespace

// The frame's watcher of its panes, its tab strip and its toolbar buttons.
class CFramePaneWatcher : public QObject {
public:
    explicit CFramePaneWatcher(CMainFrame& frame) : QObject(&frame), m_frame(frame)
    {
        setObjectName("FramePaneWatcher");
        m_programIcon = frame.windowIcon();
        for (int i = 0; i < 4; ++i)
            m_aDdeIcons << DdeIcon(i);
        // Timer 102: the icon goes back 2 seconds after the last DDE activity.
        m_pDdeTimer = new QTimer(this);
        m_pDdeTimer->setSingleShot(true);
        m_pDdeTimer->setInterval(2000);
        connect(m_pDdeTimer, &QTimer::timeout, this, [this] { m_frame.setWindowIcon(m_programIcon); });
    }

    void OnDdeActivity()
    {
        m_pDdeTimer->start();
        m_frame.setWindowIcon(m_aDdeIcons[static_cast<int>(m_nDdeFrame % 4)]);
        ++m_nDdeFrame;
    }

    // Tabs as wide as their captions, so that the strip has room off the tabs.
    static void ShapeTabs(QTabBar* pTabs) { pTabs->setExpanding(false); }

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        switch (pEvent->type()) {
        case QEvent::ContextMenu:
            if (auto* pDock = qobject_cast<QDockWidget*>(pWatched); pDock && pDock->parentWidget() == &m_frame) {
                // Only the title bar: the pane's window has its own menus.
                auto* pMenuEvent = static_cast<QContextMenuEvent*>(pEvent);
                if (pDock->widget() && pMenuEvent->pos().y() >= pDock->widget()->geometry().top())
                    return false;
                m_frame.ShowPaneContextMenu(pDock, pMenuEvent->globalPos());
                return true;
            }
            if (auto* pTabs = qobject_cast<QTabBar*>(pWatched); pTabs && pTabs->parentWidget() == m_frame.MdiArea()) {
                m_frame.ShowTabContextMenu(pTabs, static_cast<QContextMenuEvent*>(pEvent)->pos());
                return true;
            }
            break;
        case QEvent::ChildAdded:
            // The MDI area makes its tab strip anew when the tabs come back.
            if (pWatched == m_frame.MdiArea()) {
                if (auto* pTabs = qobject_cast<QTabBar*>(static_cast<QChildEvent*>(pEvent)->child()))
                    ShapeTabs(pTabs);
            }
            break;
        case QEvent::ToolTip:
            if (auto* pButton = qobject_cast<QToolButton*>(pWatched)) {
                auto* pBar = qobject_cast<QToolBar*>(pButton->parentWidget());
                QAction* pAction = pButton->defaultAction();
                if (pBar && pAction && pBar->parentWidget() == &m_frame) {
                    const QString strTip = FrameTexts::CommandToolTip(
                        QString(), pAction->toolTip(), pAction->shortcut().toString(QKeySequence::NativeText));
                    QToolTip::showText(static_cast<QHelpEvent*>(pEvent)->globalPos(), strTip, pButton);
                    return true;
                }
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    CMainFrame& m_frame;
    QIcon m_programIcon;
    QList<QIcon> m_aDdeIcons;
    QTimer* m_pDdeTimer = nullptr;
    uint32_t m_nDdeFrame = 0;
};

void CMainFrame::BuildPaneFeatures()
{
    auto* pWatcher = new CFramePaneWatcher(*this);
    // It sees the events of every window: the frame's panes, tab strip and toolbar
    // buttons are picked out by their parents, also those made later.
    for (QTabBar* pTabs : m_pMdi->findChildren<QTabBar*>())
        CFramePaneWatcher::ShapeTabs(pTabs);
    qApp->installEventFilter(pWatcher);

    m_pMessages->SetHandler(RigMessage::nMsgDDE, [pWatcher](const CRegisteredMessageEvent&) {
        pWatcher->OnDdeActivity();
        return intptr_t(0);
    });

    // Status-bar pane 106: the frequency under the pointer in the current radio window.
    statusBar()->addPermanentWidget(new CStatusPane([this]() -> QWidget* { return CurrentRadioFrame(); }, statusBar()));

    // The frame's own context menu: the View menu's "Toolbars".
    FillToolbarsMenu();
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& pt) {
        // The tab of a pane that shares its place with others is that pane's title.
        if (auto* pTabs = qobject_cast<QTabBar*>(childAt(pt)); pTabs && pTabs->parentWidget() == this) {
            const int nTab = pTabs->tabAt(pTabs->mapFrom(this, pt));
            const auto nId = nTab >= 0 ? pTabs->tabData(nTab).value<quintptr>() : quintptr(0);
            for (QDockWidget* pDock : findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly)) {
                if (nId != 0 && reinterpret_cast<quintptr>(pDock) == nId) {
                    ShowPaneContextMenu(pDock, mapToGlobal(pt));
                    return;
                }
            }
        }
        QMenu* pToolbars = FillToolbarsMenu();
        pToolbars->exec(mapToGlobal(pt));
    });
}

QMenu* CMainFrame::FillToolbarsMenu()
{
    // One checkable item per toolbar (its show/hide action), unless one of that caption
    // is there already.
    QMenu* pToolbars = MenuNamed("View/Toolbars");
    const auto Plain = [](QString strCaption) { return strCaption.remove(u'&').trimmed().toLower(); };
    for (QToolBar* pBar : findChildren<QToolBar*>(Qt::FindDirectChildrenOnly)) {
        bool bThere = false;
        for (QAction* pAction : pToolbars->actions())
            bThere = bThere || Plain(pAction->text()) == Plain(pBar->windowTitle());
        if (!bThere)
            pToolbars->addAction(pBar->toggleViewAction());
    }
    return pToolbars;
}

bool CMainFrame::RouteCommand(int nCommand)
{
    const auto Offer = [nCommand](QObject* pWindow) {
        if (!pWindow || pWindow->metaObject()->indexOfMethod("OnFrameCommand(int)") < 0)
            return false;
        bool bDone = false;
        QMetaObject::invokeMethod(pWindow, "OnFrameCommand", Qt::DirectConnection, Q_RETURN_ARG(bool, bDone),
                                  Q_ARG(int, nCommand));
        return bDone;
    };
    // First the pane that holds the focus.
    if (QWidget* pFocus = QApplication::focusWidget()) {
        for (QDockWidget* pDock : findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly)) {
            if (pDock->isAncestorOf(pFocus)) {
                if (Offer(pDock->widget()))
                    return true;
                break;
            }
        }
    }
    // Then the active radio window.
    QMdiSubWindow* pSub = m_pMdi->currentSubWindow();
    return pSub && Offer(pSub->widget());
}

void CMainFrame::ShowPaneContextMenu(QDockWidget* pDock, const QPoint& ptGlobal)
{
    QPointer<QDockWidget> pPane(pDock);
    const auto AllPanes = [this] { return findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly); };
    QMenu menu(this);
    menu.setObjectName("PaneMenu");
    // "Hide" takes the pane off the screen and keeps its place in the layout, so that its
    // command brings it back there; "Close" also sends its window a close event.
    menu.addAction("Hide", this, [pPane] {
        if (pPane)
            pPane->hide();
    });
    menu.addAction("Hide All", this, [AllPanes] {
        for (QDockWidget* p : AllPanes())
            p->hide();
    });
    menu.addAction("Close", this, [pPane] {
        if (pPane)
            pPane->close();
    });
    menu.addAction("Close All", this, [this, AllPanes] {
        if (QMessageBox::question(this, "Close All", "Really close all panes?", QMessageBox::Yes | QMessageBox::No,
                                  QMessageBox::No) != QMessageBox::Yes)
            return;
        for (QDockWidget* p : AllPanes())
            p->close();
    });
    menu.addSeparator();
    QAction* pTabs = menu.addAction("Main Tabs", this, &CMainFrame::ToggleMainTabs);
    pTabs->setCheckable(true);
    pTabs->setChecked(m_pMdi->viewMode() == QMdiArea::TabbedView);
    menu.addAction("Theme", this, [this] { OpenPreferences(10); });
    menu.exec(ptGlobal);
}

void CMainFrame::ShowTabContextMenu(QTabBar* pTabs, const QPoint& pt)
{
    // The tab under the pointer: its window becomes the active one first.
    const int nTab = pTabs->tabAt(pt);
    const QList<QMdiSubWindow*> lstWindows = m_pMdi->subWindowList(QMdiArea::CreationOrder);
    QMdiSubWindow* pHit = nTab >= 0 && nTab < lstWindows.size() ? lstWindows[nTab] : nullptr;
    if (pHit) {
        m_pMdi->setActiveSubWindow(pHit);
        if (pHit->widget())
            pHit->widget()->setFocus();
    }
    QMenu menu(this);
    menu.setObjectName("TabMenu");
    if (pHit) {
        QPointer<QMdiSubWindow> pWindow(pHit);
        menu.addAction("&Close", this, [pWindow] {
            if (pWindow)
                pWindow->close();
        })->setObjectName("cmd33787");
        // A radio window stays inside the MDI area (see the frame's bookkeeping of its
        // radio windows), so this is shown but not offered.
        QAction* pDockable = menu.addAction("&Dockable");
        pDockable->setObjectName("cmd33785");
        pDockable->setEnabled(false);
    }
    menu.addAction("&Hide Tabs", this, &CMainFrame::ToggleMainTabs)->setObjectName("cmd33788");
    menu.addAction("&Theme", this, [this] { OpenPreferences(10); })->setObjectName("cmd33684");
    menu.exec(pTabs->mapToGlobal(pt));
}

void CMainFrame::BuildRoutedCommands()
{
    // Undo, Redo and Copy act on the pane that holds the focus, else on the active radio.
    struct SCommand {
        int nCommand;
        const char* pszText;
        QKeySequence::StandardKey eKey;
    };
    for (const SCommand& command : {SCommand{FrameCommand::kUndo, "&Undo", QKeySequence::Undo},
                                    SCommand{FrameCommand::kRedo, "&Redo", QKeySequence::Redo},
                                    SCommand{FrameCommand::kCopy, "&Copy", QKeySequence::Copy}}) {
        const QString strName = QString("cmd%1").arg(command.nCommand);
        const int nCommand = command.nCommand;
        // A toolbar or menu may have made the command's action already; it is routed here.
        QAction* pAction = findChild<QAction*>(strName);
        if (!pAction) {
            pAction = new QAction(command.pszText, this);
            pAction->setObjectName(strName);
            pAction->setShortcut(command.eKey);
            pAction->setShortcutContext(Qt::WindowShortcut);
            addAction(pAction);
        }
        connect(pAction, &QAction::triggered, this, [this, nCommand] { RouteCommand(nCommand); });
    }
}
