#include "logbook/shell/MainFrame.h"

#include "logbook/shell/LogWindow.h"
#include "logbook/shell/LogbookApp.h"
#include "logbook/shell/LogbookView.h"
#include "logbook/shell/MdiBackgroundArea.h"
#include "logbook/shell/SplashWnd.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QMessageBox>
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

void CMainFrame::closeEvent(QCloseEvent* pEvent)
{
    // Each logbook window runs its close-time backup as it closes.
    m_pMdi->closeAllSubWindows();
    SaveWindowPlacement();
    QMainWindow::closeEvent(pEvent);
}
