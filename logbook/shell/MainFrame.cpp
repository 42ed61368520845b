#include "logbook/shell/MainFrame.h"

#include "logbook/shell/LogWindow.h"
#include "logbook/shell/LogbookApp.h"
#include "logbook/shell/LogbookView.h"
#include "logbook/shell/MdiBackgroundArea.h"
#include "logbook/shell/SplashWnd.h"
#include "station/core/RegisteredMessage.h"
#include "station/core/RegisteredMessageList.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QSettings>
#include <QStatusBar>

CMainFrame::CMainFrame(CZLVLogbookApp& app) : m_app(app)
{
    setWindowTitle(QStringLiteral("ZLVLogbook"));
    setObjectName(QStringLiteral("Logbook-Application"));
    m_pMdi = new CMdiBackgroundArea(this);
    m_pMdi->setViewMode(QMdiArea::TabbedView);
    m_pMdi->setTabsClosable(true);
    setCentralWidget(m_pMdi);

    QMenu* pFile = menuBar()->addMenu(QStringLiteral("&File"));
    pFile->addAction(QStringLiteral("Open a new logbook window"), this, [this] { m_app.OpenListenerLogbook(); });
    pFile->addAction(QStringLiteral("&Backup"), this, [this] {
        if (auto* pFrame = qobject_cast<CZLVLogbookFrame*>(m_pMdi->activeSubWindow()))
            pFrame->GetView()->Core().Backup(true, true);
    });
    pFile->addAction(QStringLiteral("Database Indexes"), this, [this] {
        auto* pFrame = qobject_cast<CZLVLogbookFrame*>(m_pMdi->activeSubWindow());
        if (!pFrame)
            return;
        QString strError;
        if (!pFrame->GetView()->Core().RunTableMaintenance(strError))
            QMessageBox::critical(this, QStringLiteral("Tuning"), strError);
    });
    pFile->addSeparator();
    pFile->addAction(QStringLiteral("E&xit"), this, &QWidget::close);
    // The commands of the active logbook window, built as the menu opens.
    QMenu* pLogbook = menuBar()->addMenu(QStringLiteral("&Logbook"));
    connect(pLogbook, &QMenu::aboutToShow, this, [this, pLogbook] { FillLogbookMenu(pLogbook); });
    QMenu* pView = menuBar()->addMenu(QStringLiteral("&View"));
    pView->addAction(QStringLiteral("Program &Log"), this, &CMainFrame::ShowLogWindow);
    QMenu* pHelp = menuBar()->addMenu(QStringLiteral("&Help"));
    pHelp->addAction(QStringLiteral("&About ZLVLogbook"), this, [this] {
        QMessageBox::about(this, QStringLiteral("About ZLVLogbook"),
                           QStringLiteral("ZLVLogbook\nThe station's logbook of the Zelvane suite."));
    });

    m_pServer = new QLabel(this);
    m_pSelection = new QLabel(this);
    statusBar()->addPermanentWidget(m_pServer);
    statusBar()->addPermanentWidget(m_pSelection);
    m_pProgress = new QProgressBar(this);
    m_pProgress->setFixedWidth(80);
    m_pProgress->setTextVisible(false);
    m_pProgress->hide();
    statusBar()->addPermanentWidget(m_pProgress);
    resize(1000, 700);
    CSplashWnd::ShowSplashScreen(this);
}

bool CMainFrame::RestoreWindowPlacement()
{
    QSettings settings(QStringLiteral("Amateur Radio"), QStringLiteral("ZLVLogbook"));
    const QByteArray abyPlacement = settings.value(QStringLiteral("MainFrame/Placement")).toByteArray();
    return !abyPlacement.isEmpty() && restoreGeometry(abyPlacement);
}

void CMainFrame::SaveWindowPlacement()
{
    QSettings settings(QStringLiteral("Amateur Radio"), QStringLiteral("ZLVLogbook"));
    settings.setValue(QStringLiteral("MainFrame/Placement"), saveGeometry());
    settings.sync();
}

void CMainFrame::ShowLogWindow()
{
    for (QMdiSubWindow* pWindow : m_pMdi->subWindowList()) {
        if (qobject_cast<CLogfileFrame*>(pWindow)) {
            m_pMdi->setActiveSubWindow(pWindow);
            return;
        }
    }
    auto* pFrame = new CLogfileFrame(m_app.Log());
    m_pMdi->addSubWindow(pFrame);
    pFrame->show();
}

void CMainFrame::SetStatusTexts(const QString& strServer, const QString& strSelection)
{
    m_pServer->setText(strServer);
    m_pSelection->setText(strSelection);
}

CZLVLogbookView* CMainFrame::GetActiveLogbookView() const
{
    auto* pFrame = qobject_cast<CZLVLogbookFrame*>(m_pMdi->activeSubWindow());
    if (!pFrame) {
        // Without a focused window (offscreen, minimised) the current tab counts.
        const QList<QMdiSubWindow*> apWindows = m_pMdi->subWindowList(QMdiArea::ActivationHistoryOrder);
        for (auto it = apWindows.rbegin(); it != apWindows.rend() && !pFrame; ++it)
            pFrame = qobject_cast<CZLVLogbookFrame*>(*it);
    }
    return pFrame ? pFrame->GetView() : nullptr;
}

void CMainFrame::SetRadioValues(uint32_t nMain, uint32_t nSub, const QString& strMode)
{
    m_nMainFrequency = nMain;
    m_nSubFrequency = nSub;
    m_strRadioMode = strMode;
}

void CMainFrame::ShowLogbookContextMenu(const QPoint& ptScreen)
{
    QMenu menu(this);
    FillLogbookMenu(&menu);
    menu.exec(ptScreen);
}

void CMainFrame::FillLogbookMenu(QMenu* pMenu)
{
    pMenu->clear();
    CZLVLogbookView* pView = GetActiveLogbookView();
    if (!pView) {
        pMenu->addAction(QStringLiteral("(no logbook window)"))->setEnabled(false);
        return;
    }
    for (QAction* pAction : pView->Commands())
        pMenu->addAction(pAction);
    pMenu->addSeparator();
    // Selection, layout and database of the window, as its select panel offers them.
    QPointer<CZLVLogbookView> pTarget(pView);
    QMenu* pSelection = pMenu->addMenu(QStringLiteral("Selection"));
    for (int i = 0; i < m_app.Queries().GetSize(); ++i)
        pSelection->addAction(m_app.Queries().GetAt(i)->Title, this, [pTarget, i] {
            if (pTarget) {
                pTarget->Core().ClearFilterQuery();
                PostRegisteredMessage(pTarget, RegisteredMessage::nMsgQuery, 1, i);
            }
        });
    QMenu* pLayout = pMenu->addMenu(QStringLiteral("Layout"));
    for (int i = 0; i < m_app.Layouts().GetSize(); ++i)
        pLayout->addAction(m_app.Layouts().GetAt(i)->m_strTitle, this, [pTarget, i] {
            if (pTarget)
                PostRegisteredMessage(pTarget, RegisteredMessage::nMsgLayout, 0, i);
        });
    QMenu* pDatabase = pMenu->addMenu(QStringLiteral("Database"));
    for (int i = 0; i < m_app.Databases().GetSize(); ++i)
        pDatabase->addAction(m_app.Databases().GetAt(i)->Title, this, [pTarget, i] {
            if (pTarget)
                PostRegisteredMessage(pTarget, RegisteredMessage::nMsgDatabase, 1, i);
        });
}

void CMainFrame::closeEvent(QCloseEvent* pEvent)
{
    // Each logbook window runs its close-time backup as it closes; then the workers stop.
    m_pMdi->closeAllSubWindows();
    m_app.StopWorkers();
    SaveWindowPlacement();
    QMainWindow::closeEvent(pEvent);
}
