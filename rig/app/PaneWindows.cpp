#include "rig/app/PaneWindows.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QVBoxLayout>

const QList<PaneInfo>& PaneTable()
{
    static const Qt::DockWidgetAreas kTopBottom = Qt::TopDockWidgetArea | Qt::BottomDockWidgetArea;
    static const Qt::DockWidgetAreas kLeftRight = Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea;
    static const QList<PaneInfo> lstPanes = {
        {143, "Radio Synchronisation", Qt::BottomDockWidgetArea, Qt::AllDockWidgetAreas},
        {144, "LDG Electronics ATUs", Qt::BottomDockWidgetArea, kTopBottom},
        {148, "WinKey", Qt::BottomDockWidgetArea, kTopBottom},
        {150, "Bandscope", Qt::BottomDockWidgetArea, kTopBottom},
        {152, "Shortwave Database", Qt::BottomDockWidgetArea, kTopBottom},
        {153, "Audio Grabber", Qt::BottomDockWidgetArea, Qt::AllDockWidgetAreas},
        {154, "Calendar", Qt::LeftDockWidgetArea, Qt::AllDockWidgetAreas},
        {155, "Selection", Qt::LeftDockWidgetArea, kLeftRight},
    };
    return lstPanes;
}

CPaneWindow::CPaneWindow(int nPane, const QString& strTitle, QWidget* pParent) : QWidget(pParent), m_nPane(nPane)
{
    setObjectName(QString("PaneWindow%1").arg(nPane));
    setWindowTitle(strTitle);
    setMinimumSize(160, 90);
}

bool CPaneWindow::OnFrameCommand(int nCommand)
{
    QWidget* pFocus = QApplication::focusWidget();
    if (!pFocus || !isAncestorOf(pFocus))
        return false;
    // Text fields do their own.
    const auto EditCommand = [nCommand](auto* pEdit) {
        switch (nCommand) {
        case FrameCommand::kUndo: pEdit->undo(); return true;
        case FrameCommand::kRedo: pEdit->redo(); return true;
        case FrameCommand::kCopy: pEdit->copy(); return true;
        default: return false;
        }
    };
    if (auto* pEdit = qobject_cast<QLineEdit*>(pFocus))
        return EditCommand(pEdit);
    if (auto* pEdit = qobject_cast<QTextEdit*>(pFocus))
        return EditCommand(pEdit);
    if (auto* pEdit = qobject_cast<QPlainTextEdit*>(pFocus))
        return EditCommand(pEdit);
    if (auto* pView = qobject_cast<QAbstractItemView*>(pFocus); pView && nCommand == FrameCommand::kCopy) {
        // The selected rows in their order on screen, each row's cells joined by tabs.
        QModelIndexList lstSelected = pView->selectionModel() ? pView->selectionModel()->selectedIndexes()
                                                              : QModelIndexList();
        std::sort(lstSelected.begin(), lstSelected.end(), [](const QModelIndex& a, const QModelIndex& b) {
            return a.row() != b.row() ? a.row() < b.row() : a.column() < b.column();
        });
        QStringList lstRows;
        int nRow = -1;
        for (const QModelIndex& index : lstSelected) {
            const QString strCell = index.data(Qt::DisplayRole).toString();
            if (index.row() != nRow) {
                lstRows << strCell;
                nRow = index.row();
            } else {
                lstRows.last() += u'\t' + strCell;
            }
        }
        if (!lstRows.isEmpty())
            QApplication::clipboard()->setText(lstRows.join(u'\n'));
        return true;
    }
    return false;
}

CSelectionDlg::CSelectionDlg(QWidget* pParent) : CPaneWindow(155, "Selection", pParent)
{
    m_pTabs = new QTabWidget(this);
    m_pTabs->setObjectName("SelectionPages");
    for (const auto& [nPage, pszTitle] : {std::pair<int, const char*>{kBands, "Bands"},
                                          {kFavourites, "Favourites"},
                                          {kParallelPort, "Parallel Port"},
                                          {kQuickSave, "Quick Save"},
                                          {kAdvanced, "Advanced"}}) {
        auto* pPage = new QWidget(m_pTabs);
        pPage->setProperty("page", nPage);
        m_pTabs->addTab(pPage, pszTitle);
    }
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->addWidget(m_pTabs);
}

void CSelectionDlg::SetPage(int nPage)
{
    for (int i = 0; i < m_pTabs->count(); ++i) {
        if (m_pTabs->widget(i)->property("page").toInt() == nPage) {
            m_pTabs->setCurrentIndex(i);
            return;
        }
    }
}

int CSelectionDlg::CurrentPage() const
{
    return m_pTabs->currentWidget() ? m_pTabs->currentWidget()->property("page").toInt() : 0;
}

CRadioSync::CRadioSync(QWidget* pParent) : CPaneWindow(143, "Radio Synchronisation", pParent)
{
    m_pList = new QListWidget(this);
    m_pList->setObjectName("SyncRadios");
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->addWidget(m_pList);
}

void CRadioSync::Refresh(const QStringList& lstRadios, int nActive)
{
    m_pList->clear();
    m_pList->addItems(lstRadios);
    if (nActive >= 0 && nActive < m_pList->count())
        m_pList->setCurrentRow(nActive);
}

QStringList CRadioSync::Radios() const
{
    QStringList lstRadios;
    for (int i = 0; i < m_pList->count(); ++i)
        lstRadios << m_pList->item(i)->text();
    return lstRadios;
}
