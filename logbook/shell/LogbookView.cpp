#include "logbook/shell/LogbookView.h"

#include "logbook/db/LogbookRecordDefns.h"
#include "logbook/db/LogbookServices.h"
#include "logbook/shell/LogbookApp.h"
#include "logbook/shell/MainFrame.h"
#include "logbook/shell/MyXTPTaskDialog.h"
#include "station/core/AppServices.h"
#include "station/core/RegisteredMessage.h"
#include "station/core/RegisteredMessageList.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QVBoxLayout>

CLogbookListModel::CLogbookListModel(CLogbookViewCore& core, QObject* pParent)
    : QAbstractTableModel(pParent), m_core(core)
{
    m_core.m_fnRowsReset = [this] {
        beginResetModel();
        endResetModel();
    };
    m_core.m_fnRowInsertedAtTop = [this] {
        beginInsertRows(QModelIndex(), 0, 0);
        endInsertRows();
    };
    m_core.m_fnRowChanged = [this](int nRow) {
        emit dataChanged(index(nRow, 0), index(nRow, columnCount() - 1));
    };
}

void CLogbookListModel::SetLayout(const CLogbookLayout& layout)
{
    CLogbookRecordDefns defns;
    defns.Initialise();
    beginResetModel();
    m_anIds.clear();
    m_astrTitles.clear();
    m_anAlignments.clear();
    for (const QString& strName : layout.m_astrFields) {
        const int nId = defns.FindColumn(strName);
        if (nId < 0)
            continue;
        m_anIds.append(nId);
        // The six user-defined columns carry the titles the user gave them.
        const int nUser = nId - defns.FindColumn(QStringLiteral("COL_USER_DEFINED_0"));
        const QStringList& astrCustom = defns.GetCustomTitles();
        if (nUser >= 0 && nUser < 6 && nUser < astrCustom.size() && !astrCustom.at(nUser).isEmpty())
            m_astrTitles.append(astrCustom.at(nUser));
        else
            m_astrTitles.append(CLogbookRecordDefns::GetColumnTitleById(nId));
        m_anAlignments.append(CLogbookRecordDefns::GetColumnAlignment(nId));
    }
    endResetModel();
}

int CLogbookListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_core.GetRowCount();
}

int CLogbookListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_anIds.size());
}

QVariant CLogbookListModel::data(const QModelIndex& index, int nRole) const
{
    if (!index.isValid())
        return {};
    if (nRole == Qt::DisplayRole) {
        int nId = m_anIds.value(index.column(), -1);
        // "QSO date" shows the date part of the start time.
        if (nId == 115) {
            const QString strTime = m_core.GetCellText(index.row(), 103);
            return strTime.section(QLatin1Char('@'), 0, 0);
        }
        if (nId == 103)
            return m_core.GetCellText(index.row(), 103).section(QLatin1Char('@'), 1, 1);
        return m_core.GetCellText(index.row(), nId);
    }
    if (nRole == Qt::TextAlignmentRole)
        return m_anAlignments.value(index.column()) == 1 ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                                          : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

QVariant CLogbookListModel::headerData(int nSection, Qt::Orientation eOrientation, int nRole) const
{
    if (eOrientation == Qt::Horizontal && nRole == Qt::DisplayRole)
        return m_astrTitles.value(nSection);
    return QAbstractTableModel::headerData(nSection, eOrientation, nRole);
}

void CLogbookListModel::sort(int nColumn, Qt::SortOrder eOrder)
{
    const int nId = ColumnId(nColumn);
    if (nId >= 0)
        m_core.SortByColumn(nId, eOrder == Qt::AscendingOrder);
}

namespace {

constexpr int kColCall = 11;

// The message box the program shows; its answer.
int AskBox(QWidget* pOwner, const QString& strTitle, const QString& strInstruction, const QString& strContent,
           const QString& strDetails, int nButtons)
{
    CMyXTPTaskDialog box(pOwner);
    box.SetWindowTitleText(strTitle);
    box.SetMainIcon(CMyXTPTaskDialog::Icon::Information);
    box.SetMainInstruction(strInstruction);
    box.SetContent(strContent);
    box.SetExpandedInformation(strDetails);
    box.SetCommonButtons(nButtons);
    return box.Show();
}

}  // namespace

CQSORecordWindow::CQSORecordWindow(QObject* pView, int nId, const QStringList& astrNames, const QStringList& astrValues)
    : QWidget(nullptr, Qt::Window), m_pView(pView), m_nId(nId)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(QStringLiteral("QSO"));
    auto* pLayout = new QVBoxLayout(this);
    m_pCall = new QLabel(this);
    m_pMode = new QLabel(this);
    pLayout->addWidget(m_pCall);
    pLayout->addWidget(m_pMode);
    m_pFields = new QTableWidget(static_cast<int>(astrNames.size()), 2, this);
    m_pFields->setHorizontalHeaderLabels({QStringLiteral("Field"), QStringLiteral("Value")});
    for (int i = 0; i < astrNames.size(); ++i) {
        m_pFields->setItem(i, 0, new QTableWidgetItem(astrNames.at(i)));
        m_pFields->setItem(i, 1, new QTableWidgetItem(astrValues.value(i)));
    }
    pLayout->addWidget(m_pFields);
    auto* pClose = new QPushButton(QStringLiteral("Close"), this);
    pClose->setObjectName(QStringLiteral("Close"));
    pLayout->addWidget(pClose);
    // The view closes its child windows: the request is posted, so the window has left
    // its handler when it goes.
    connect(pClose, &QPushButton::clicked, this, [this] {
        if (auto* pOwner = qobject_cast<CZLVLogbookView*>(m_pView.data())) {
            QPointer<CZLVLogbookView> pTarget(pOwner);
            const int nWindowId = m_nId;
            QMetaObject::invokeMethod(
                pOwner,
                [pTarget, nWindowId] {
                    if (!pTarget)
                        return;
                    CViewRequest request;
                    pTarget->Core().HandleRequest(CViewRequest::MakeWord(0, nWindowId), request);
                },
                Qt::QueuedConnection);
        }
    });
    resize(420, 520);
}

QString CQSORecordWindow::GetCallText() const
{
    return m_pCall->text();
}

QString CQSORecordWindow::GetModeText() const
{
    return m_pMode->text();
}

bool CQSORecordWindow::event(QEvent* pEvent)
{
    if (pEvent->type() == CRegisteredMessageEvent::EventType()) {
        const auto* pMsg = static_cast<CRegisteredMessageEvent*>(pEvent);
        if (pMsg->m_nMsg == RegisteredMessage::nLibMsgCall)
            m_pCall->setText(pMsg->m_varPayload.toString());
        else if (pMsg->m_nMsg == RegisteredMessage::nLibMsgMode)
            m_pMode->setText(pMsg->m_varPayload.toString());
        return true;
    }
    return QWidget::event(pEvent);
}

int& CZLVLogbookView::ChildWindowCounter()
{
    static int s_nCounter = 0;
    return s_nCounter;
}

CZLVLogbookView::CZLVLogbookView(QWidget* pParent) : QTableView(pParent)
{
    m_pModel = new CLogbookListModel(m_core, this);
    setModel(m_pModel);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setAlternatingRowColors(true);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setSortIndicatorShown(true);
    // A click sorts; the initial order is the query's (newest first), not a column's.
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    connect(horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
            [this](int nColumn, Qt::SortOrder eOrder) { m_pModel->sort(nColumn, eOrder); });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { SyncSelection(); });
    connect(m_pModel, &QAbstractItemModel::modelReset, this, [this] { SyncSelection(); });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) { OpenRecord(index.row()); });

    // The list's commands and their keys (Ctrl+X or Shift+Delete cut, Ctrl+C or
    // Ctrl+Insert copy, Ctrl+V or Shift+Insert paste, Ctrl+A selects all).
    auto addCommand = [this](const QString& strText, QList<QKeySequence> aKeys, auto fnAction) {
        auto* pAction = new QAction(strText, this);
        pAction->setShortcuts(aKeys);
        pAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(pAction, &QAction::triggered, this, fnAction);
        addAction(pAction);
        m_apCommands.append(pAction);
    };
    addCommand(QStringLiteral("Cut"), {QKeySequence(Qt::CTRL | Qt::Key_X), QKeySequence(Qt::SHIFT | Qt::Key_Delete)},
               [this] { OnEditCut(); });
    addCommand(QStringLiteral("Copy"), {QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert)},
               [this] { OnEditCopy(); });
    addCommand(QStringLiteral("Paste"), {QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::SHIFT | Qt::Key_Insert)},
               [this] { OnEditPaste(); });
    addCommand(QStringLiteral("Select All"), {QKeySequence(Qt::CTRL | Qt::Key_A)}, [this] { selectAll(); });
    addCommand(QStringLiteral("Delete"), {QKeySequence(Qt::Key_Delete)}, [this] { OnDeleteSelected(); });
    addCommand(QStringLiteral("Delete All"), {}, [this] { OnDeleteAll(); });
    addCommand(QStringLiteral("Reset Label Definitions"), {}, [this] { OnResetLabelDefinitions(); });

    SetMessageHandlers();

    // A delete of the selection shows its progress in the main window's status bar
    // every ten rows and keeps the main window disabled while it runs; the window
    // stays painted meanwhile.
    m_core.m_fnProgress = [this](int nPos, int nRange) {
        CMainFrame* pMain = m_pApp ? m_pApp->GetMainFrame() : nullptr;
        if (!pMain)
            return;
        if (nPos == 0) {
            pMain->Progress()->setRange(0, nRange);
            pMain->Progress()->show();
            pMain->setEnabled(false);
        }
        pMain->Progress()->setValue(nPos);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };

    // The window side of the view's requests.
    m_core.m_fnCloseChildWindow = [this](int nId) { return CloseChildWindow(nId); };
    m_core.m_fnOpenRecord = [this](int nRow) { OpenRecord(nRow); };
    m_core.m_fnRetitleCustomColumns = [this] { ShowLayout(); };
    m_core.m_fnRelayMode = [this](bool bSub, const QString& strMode) {
        RelayToChildren(bSub ? RegisteredMessage::nLibMsgSubMode : RegisteredMessage::nLibMsgMode, strMode);
    };
    // No DX-cluster window and no search window in this program: the request is logged.
    m_core.m_fnSendSpot = [](const QString& strCall, const QString& strFrequency, const QString& strComment) {
        AppServices::Log(0, QStringLiteral("Spot"),
                         QStringLiteral("Not connected to a cluster: dx %1 %2 %3 not sent").arg(strFrequency, strCall, strComment));
    };
    m_core.m_fnSearchRequest = [](const QString& strPath) {
        AppServices::Log(0, QStringLiteral("Search"), QStringLiteral("Search request %1: no search window").arg(strPath));
    };
    m_core.m_fnReportError = [this](const QString& strError) {
        CMyXTPTaskDialog box(this);
        box.ShowError(QStringLiteral("Logbook"), strError);
    };
    m_core.m_fnConfirmDelete = [this](int nCount) {
        CMyXTPTaskDialog box(this);
        box.m_nEntries = nCount;
        box.m_pParentWnd = parentWidget() ? parentWidget() : this;
        box.ConfirmDeleteEntries();
        return box.Show() == CMyXTPTaskDialog::IDYES;
    };
    m_core.m_fnConfirmDeleteAll = [this] {
        return AskBox(this, parentWidget() ? parentWidget()->windowTitle() : windowTitle(), QStringLiteral("Delete All QSOs"),
                      QStringLiteral("Really delete ALL QSO entries in the database?"),
                      QStringLiteral("The QSO entries are deleted by using DROP TABLE to get rid of the table from the "
                                     "database then using CREATE TABLE to a new empty table. All results are shown in "
                                     "the logfile."),
                      CMyXTPTaskDialog::ButtonYes | CMyXTPTaskDialog::ButtonNo) == CMyXTPTaskDialog::IDYES;
    };
}

CZLVLogbookView::~CZLVLogbookView()
{
    CloseChildWindows();
    m_core.m_fnRowsReset = nullptr;
    m_core.m_fnRowInsertedAtTop = nullptr;
    m_core.m_fnRowChanged = nullptr;
}

bool CZLVLogbookView::OpenDatabase(const CLogbookDatabase& database, const CLogbookLayout& layout, QString& strError)
{
    m_layout.CopyFrom(layout);
    m_database = database;
    if (m_pApp)
        m_nLayout = m_pApp->Layouts().FindByTitle(layout.m_strTitle);
    ShowLayout();
    if (!m_core.OpenDatabase(database, strError))
        return false;
    if (!m_core.Reload(false)) {
        strError = m_core.GetLastError();
        return false;
    }
    return true;
}

void CZLVLogbookView::ShowLayout()
{
    m_pModel->SetLayout(m_layout);
    // The layout's widths, where it holds them.
    for (int i = 0; i < m_pModel->columnCount() && i < m_layout.m_anWidths.size(); ++i)
        if (m_layout.m_anWidths.at(i) > 0)
            horizontalHeader()->resizeSection(i, m_layout.m_anWidths.at(i));
}

void CZLVLogbookView::SaveChangedColumnWidths()
{
    if (!m_pApp || m_core.IsAnalysisActive())
        return;
    QList<int> anWidths, anAlignments;
    for (int i = 0; i < m_pModel->columnCount(); ++i) {
        anWidths << horizontalHeader()->sectionSize(i);
        anAlignments << m_layout.m_anAlignments.value(i, CLogbookRecordDefns::GetColumnAlignment(m_pModel->ColumnId(i)));
    }
    m_pApp->Layouts().SaveChangedColumnWidths(
        m_layout, anWidths, anAlignments, false,
        [this](const QString& strQuestion) {
            return AskBox(this, QStringLiteral("Logbook"), QString(), strQuestion, QString(),
                          CMyXTPTaskDialog::ButtonYes | CMyXTPTaskDialog::ButtonNo) == CMyXTPTaskDialog::IDYES;
        },
        CLogbookLayouts::GetFilePath());
}

void CZLVLogbookView::SyncSelection()
{
    std::vector<int> anRows;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        anRows.push_back(index.row());
    m_core.SetSelectedRows(std::move(anRows));
}

void CZLVLogbookView::OnEditCopy()
{
    // The clipboard is emptied also when nothing is selected.
    auto* pData = new QMimeData;
    const QString strAdx = m_core.CopySelectedRows();
    if (!strAdx.isEmpty()) {
        pData->setText(strAdx);
        if (!m_core.IsAnalysisActive())
            pData->setData(QString::fromLatin1(CLogbookViewCore::kClipboardFormat), strAdx.toUtf8());
    }
    QApplication::clipboard()->setMimeData(pData);
}

void CZLVLogbookView::OnEditCut()
{
    OnEditCopy();
    m_core.DeleteSelectedRecords();
    EndProgress();
    clearSelection();
}

void CZLVLogbookView::OnEditPaste()
{
    const QMimeData* pData = QApplication::clipboard()->mimeData();
    const QString strFormat = QString::fromLatin1(CLogbookViewCore::kClipboardFormat);
    // Only QSOs copied by a logbook list are pasted; other text is ignored.
    if (!pData || !pData->hasFormat(strFormat))
        return;
    m_core.PasteRows(QString::fromUtf8(pData->data(strFormat)));
}

void CZLVLogbookView::OnDeleteSelected()
{
    m_core.OnDeleteSelected();
    EndProgress();
    clearSelection();
}

void CZLVLogbookView::EndProgress()
{
    CMainFrame* pMain = m_pApp ? m_pApp->GetMainFrame() : nullptr;
    if (!pMain)
        return;
    pMain->Progress()->hide();
    pMain->setEnabled(true);
}

void CZLVLogbookView::OnDeleteAll()
{
    m_core.OnDeleteAll();
    clearSelection();
}

void CZLVLogbookView::OnResetLabelDefinitions()
{
    if (AskBox(this, QStringLiteral("Logbook"), QString(),
               QStringLiteral("This will reset all settings back to default including the Label Templates.\n Are you "
                              "sure you want to reset to default?"),
               QString(), CMyXTPTaskDialog::ButtonYes | CMyXTPTaskDialog::ButtonNo | CMyXTPTaskDialog::ButtonCancel) !=
        CMyXTPTaskDialog::IDYES)
        return;
    const QString strProduct = LogbookServices::GetLogbookDataFolder();
    const QString strDefs = QDir(strProduct).filePath(QStringLiteral("LabelDefs.xml"));
    if (QFile::exists(strDefs)) {
        QDir(strProduct).mkpath(QStringLiteral("Archive"));
        const QString strArchived = QDir(strProduct).filePath(QStringLiteral("Archive/LabelDefs.xml"));
        QFile::remove(strArchived);
        QFile::rename(strDefs, strArchived);
    }
    QSettings profile(QStringLiteral("Amateur Radio"), QStringLiteral("ZLV Logbook"));
    profile.remove(QStringLiteral("Settings"));
    profile.beginGroup(QStringLiteral("Settings"));
    const std::pair<const char*, QVariant> aValues[] = {
        {"LabelPrinterStartRow", 1}, {"LabelPrinterStartColumn", 1}, {"LabelUseAddressCallsign", 0},
        {"LabelUseMonthText", 0}, {"LabelPrintDrawVia", 0}, {"LabelRange", QStringLiteral("Selected")},
        {"LabelPrintDrawOutlines", 0}, {"LabelFont", QStringLiteral("Consolas")}, {"LabelFontSize", 240},
        {"LabelName", QString()}, {"LabelType", QString()}, {"CardsperPage", QStringLiteral("1 Card per Page")},
        {"QSOIconX", 127}, {"QSOIconY", 127}, {"QSOSizeX", 1397}, {"QSOSizeY", 889}, {"QSOEnableCallsign", 1},
        {"QSOCallsignY", 152}, {"QSOEnableQSO", 0}, {"QSOQSOY", 420}, {"QSOEnableAddress", 1}, {"QSOAddressX", 762},
        {"QSOAddressY", 0}, {"QSOEnable73", 1}, {"QSO73X", 127}, {"QSO73Y", 787},
        {"QSOUserDef", QStringLiteral("Tnx QSL Pse")}, {"QSOUserX", 1016}, {"QSOUserY", 787}, {"QSOPictureFade", 1},
        {"QSOPicture", QString()}, {"QSOIcon", QString()}, {"LabelItems", QByteArray()}, {"BRLabelItems", QByteArray()},
        {"LastCSVDownload", QStringLiteral("03/10/21")}};
    for (const auto& [pszName, value] : aValues)
        profile.setValue(QLatin1String(pszName), value);
    profile.endGroup();
    profile.sync();
    // The label templates come again from the download server.
    m_core.QueueDefaultFileDownloads(this, QDate::currentDate());
}

void CZLVLogbookView::OpenRecord(int nRow)
{
    const QsoFieldTexts* pRow = m_core.GetRow(nRow);
    if (!pRow)
        return;
    QStringList astrNames, astrValues;
    for (int nId = 0; nId < static_cast<int>(pRow->size()) && nId < 122; ++nId) {
        astrNames << CLogbookRecordDefns::GetColumnName(nId);
        astrValues << m_core.GetCellText(nRow, nId);
    }
    const int nId = ++ChildWindowCounter();
    auto* pWindow = new CQSORecordWindow(this, nId, astrNames, astrValues);
    pWindow->setWindowTitle(m_core.GetCellText(nRow, kColCall));
    m_childWindows.push_back({pWindow, nId});
    pWindow->show();
}

bool CZLVLogbookView::CloseChildWindow(int nId)
{
    // The window opened last of that id goes.
    for (auto it = m_childWindows.rbegin(); it != m_childWindows.rend(); ++it) {
        if (it->nId != nId)
            continue;
        QPointer<QWidget> pWindow = it->pWindow;
        m_childWindows.erase(std::next(it).base());
        if (pWindow) {
            pWindow->hide();
            pWindow->close();
            delete pWindow.data();
        }
        return true;
    }
    return false;
}

QList<QWidget*> CZLVLogbookView::ChildWindows() const
{
    QList<QWidget*> apWindows;
    for (const ChildWindow& child : m_childWindows)
        if (child.pWindow)
            apWindows << child.pWindow.data();
    return apWindows;
}

void CZLVLogbookView::CloseChildWindows()
{
    while (!m_childWindows.empty()) {
        QPointer<QWidget> pWindow = m_childWindows.back().pWindow;
        m_childWindows.pop_back();
        if (pWindow) {
            pWindow->hide();
            delete pWindow.data();
        }
    }
}

void CZLVLogbookView::RelayToChildren(unsigned int nMsg, const QString& strText)
{
    for (const ChildWindow& child : m_childWindows)
        if (child.pWindow)
            PostRegisteredMessage(child.pWindow, nMsg, 0, 0, strText);
}

void CZLVLogbookView::OnSetCallsign(const QString& strCall)
{
    m_strCallText = strCall.left(255);
    // The window listed last takes the callsign and comes forward.
    for (auto it = m_childWindows.rbegin(); it != m_childWindows.rend(); ++it) {
        if (!it->pWindow)
            continue;
        QWidget* pWindow = it->pWindow;
        PostRegisteredMessage(pWindow, RegisteredMessage::nLibMsgCall, 0, 0, m_strCallText);
        if (pWindow->isMinimized())
            pWindow->showNormal();
        pWindow->raise();
        pWindow->activateWindow();
        return;
    }
}

int CZLVLogbookView::OnInitialize()
{
    QWidget* pMain = m_pApp ? static_cast<QWidget*>(m_pApp->GetMainFrame()) : nullptr;
    if (pMain)
        pMain->setEnabled(false);
    ShowLayout();
    QString strError;
    bool bOpen = m_core.IsOpen() || m_core.OpenDatabase(m_database, strError);
    if (bOpen && (m_core.GetRowCount() == 0 || !m_core.IsOpen()))
        bOpen = m_core.Reload(false);
    if (!bOpen)
        AppServices::Log(0, QStringLiteral("Database"), strError.isEmpty() ? m_core.GetLastError() : strError);
    if (pMain)
        pMain->setEnabled(true);
    return bOpen ? 1 : 0;
}

void CZLVLogbookView::OnLayout(int nIndex)
{
    if (!m_pApp || nIndex == m_nLayout || nIndex < 0 || nIndex >= m_pApp->Layouts().GetSize())
        return;
    SaveChangedColumnWidths();
    m_nLayout = nIndex;
    m_layout.CopyFrom(*m_pApp->Layouts().GetAt(nIndex));
    ShowLayout();
}

void CZLVLogbookView::OnQuery(bool bReload, int nIndex)
{
    if (!m_pApp || nIndex < 0 || nIndex >= m_pApp->Queries().GetSize())
        return;
    const CLogbookQuery& query = *m_pApp->Queries().GetAt(nIndex);
    m_core.SetQuery(query);
    // A query with columns of its own shows them in the layout's widths.
    if (m_layout.TakeColumnsOf(query.LayoutEnable, query.Layout))
        ShowLayout();
    if (bReload)
        m_core.Reload(false);
    if (m_pApp->GetMainFrame())
        m_pApp->GetMainFrame()->SetStatusTexts(m_core.GetDBMSName(), m_core.GetQueryTitle());
}

bool CZLVLogbookView::OnDatabase(bool bReload, int nIndex)
{
    if (!m_pApp || nIndex < 0 || nIndex >= m_pApp->Databases().GetSize())
        return false;
    const CLogbookDatabase& database = *m_pApp->Databases().GetAt(nIndex);
    QString strError;
    if (!m_core.OpenDatabase(database, strError)) {
        AppServices::Log(0, QStringLiteral("Database"), strError);
        return false;
    }
    m_database = database;
    if (parentWidget())
        parentWidget()->setWindowTitle(database.Title);
    if (bReload)
        m_core.Reload(false);
    return true;
}

void CZLVLogbookView::keyPressEvent(QKeyEvent* pEvent)
{
    // The list's keys, also where no shortcut runs (the list's own copy would put only
    // the current cell on the clipboard).
    const QKeySequence key(pEvent->keyCombination());
    for (QAction* pAction : m_apCommands) {
        if (pAction->shortcuts().contains(key)) {
            pAction->trigger();
            pEvent->accept();
            return;
        }
    }
    QTableView::keyPressEvent(pEvent);
}

void CZLVLogbookView::contextMenuEvent(QContextMenuEvent* pEvent)
{
    if (m_pApp && m_pApp->GetMainFrame())
        m_pApp->GetMainFrame()->ShowLogbookContextMenu(pEvent->globalPos());
    pEvent->accept();
}

bool CZLVLogbookView::event(QEvent* pEvent)
{
    // Registered messages go to the view's handlers, which give the sender its result.
    if (pEvent->type() == CRegisteredMessageEvent::EventType() && QCoreApplication::sendEvent(m_pMessages, pEvent))
        return true;
    return QTableView::event(pEvent);
}

void CZLVLogbookView::SetMessageHandlers()
{
    using RM = CRegisteredMessageEvent;
    m_pMessages = new CRegisteredMessageReceiver(this);
    m_pMessages->SetHandler(RegisteredMessage::nMsgSetCallsign, [this](const RM& msg) {
        OnSetCallsign(msg.m_varPayload.toString());
        return 0;
    });
    m_pMessages->SetHandler(RegisteredMessage::nMsgMode, [this](const RM& msg) {
        m_core.OnMode(msg.m_varPayload.toString());
        return 0;
    });
    m_pMessages->SetHandler(RegisteredMessage::nMsgSubMode, [this](const RM& msg) {
        m_core.OnSubMode(msg.m_varPayload.toString());
        return 0;
    });
    m_pMessages->SetHandler(RegisteredMessage::nMsgLayout, [this](const RM& msg) {
        OnLayout(static_cast<int>(msg.m_lParam));
        return 0;
    });
    m_pMessages->SetHandler(RegisteredMessage::nMsgQuery, [this](const RM& msg) {
        OnQuery(msg.m_wParam != 0, static_cast<int>(msg.m_lParam));
        return 0;
    });
    m_pMessages->SetHandler(RegisteredMessage::nMsgDatabase, [this](const RM& msg) {
        return OnDatabase(msg.m_wParam != 0, static_cast<int>(msg.m_lParam)) ? 1 : 0;
    });
    m_pMessages->SetHandler(RegisteredMessage::nMsgInitialize, [this](const RM&) { return OnInitialize(); });
    m_pMessages->SetHandler(RegisteredMessage::nMsgModify, [this](const RM& msg) {
        // The QSO of the key, when listed, opens over the main window.
        const int nRow = m_core.FindRowByKey(static_cast<int>(msg.m_lParam));
        if (nRow >= 0) {
            if (QWidget* pMain = window()) {
                pMain->raise();
                pMain->activateWindow();
            }
            OpenRecord(nRow);
        }
        return 0;
    });
    m_pMessages->SetHandler(RegisteredMessage::nMsgFrequencies, [this](const RM& msg) {
        for (const ChildWindow& child : m_childWindows)
            if (child.pWindow)
                PostRegisteredMessage(child.pWindow, RegisteredMessage::nLibMsgFrequencies, msg.m_wParam, msg.m_lParam);
        return 0;
    });
    // The worker's answers: the downloaded text travels with the message.
    m_pMessages->SetHandler(RegisteredMessage::nMsgNewData, [this](const RM& msg) {
        m_core.OnNewData(msg.m_varPayload.toString(), QDate::currentDate());
        return 0;
    });
    m_pMessages->SetHandler(RegisteredMessage::nMsgNewModes, [this](const RM& msg) {
        m_core.OnNewModes(msg.m_varPayload.toString(), QDate::currentDate());
        return 0;
    });
}

CZLVLogbookFrame::CZLVLogbookFrame(QWidget* pParent) : QMdiSubWindow(pParent)
{
    m_pView = new CZLVLogbookView(this);
    setWidget(m_pView);
    setAttribute(Qt::WA_DeleteOnClose);
}

void CZLVLogbookFrame::closeEvent(QCloseEvent* pEvent)
{
    m_pView->CloseChildWindows();
    // The listeners stop while the window is whole: stopping lets pending events run,
    // which must not meet a window half destroyed.
    m_pView->Core().StopContactListener5();
    m_pView->Core().StopContactListener9();
    m_pView->Core().CloseDatabase();
    m_pView->SaveChangedColumnWidths();
    QMdiSubWindow::closeEvent(pEvent);
}
