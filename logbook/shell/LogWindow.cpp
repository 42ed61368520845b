#include "logbook/shell/LogWindow.h"

#include "logbook/shell/LogbookFolders.h"
#include "logbook/shell/LogfileContents.h"
#include "logbook/shell/MyXTPTaskDialog.h"
#include "logbook/shell/ProgramLog.h"
#include "logbook/shell/ShellDocument.h"
#include "platform/LastError.h"
#include "station/core/AppServices.h"
#include "station/profile/ZLVVersionInfo.h"

#include <QAction>
#include <QFileDialog>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cerrno>

namespace {

// An entry shows its time only when it has both a class and a text.
QString TimeText(const CLogfileViewEntry& entry)
{
    if (entry.strCategory.isEmpty() || entry.strText.isEmpty())
        return QString();
    return entry.dtTime.toString(QStringLiteral("HH:mm:ss"));
}

}  // namespace

CLogfileFrame::CLogfileFrame(CProgramLog& log, QWidget* pParent) : QMdiSubWindow(pParent), m_log(log)
{
    setWindowTitle(QStringLiteral("Logfile"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* pPanel = new QWidget(this);
    auto* pLayout = new QVBoxLayout(pPanel);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->setSpacing(0);
    auto* pToolBar = new QToolBar(QStringLiteral("Logbook"), pPanel);
    pLayout->addWidget(pToolBar);
    m_pList = new QTreeWidget(pPanel);
    m_pList->setRootIsDecorated(false);
    m_pList->setHeaderLabels({QStringLiteral("Time"), QStringLiteral("Class"), QStringLiteral("Text")});
    pLayout->addWidget(m_pList);
    setWidget(pPanel);

    // Each command's text is its tip, then after the line feed the button's short text.
    const struct {
        Command eCommand;
        const char* pszText;
        bool bCheckable;
    } aCommands[] = {
        {IdFullDiagnostics, "Enable full diagnostics\nDebug", true},
        {IdDiagnosticTiming, "Display diagnostic timing information\nTiming", true},
        {IdErase, "Erase the logfile contents\nErase", false},
        {IdSave, "Save contents to a text file\nSave", false},
        {IdTextView, "Display contents using the default text file viewer\nText View", false},
    };
    for (const auto& command : aCommands) {
        const QStringList astrParts = QString::fromLatin1(command.pszText).split(u'\n');
        QAction* pAction = pToolBar->addAction(astrParts.value(1));
        pAction->setToolTip(astrParts.value(0));
        pAction->setStatusTip(astrParts.value(0));
        pAction->setCheckable(command.bCheckable);
        m_mapActions[command.eCommand] = pAction;
    }
    connect(Action(IdFullDiagnostics), &QAction::toggled, this, [this](bool bOn) {
        m_log.SetFullDiagnostics(bOn);
        AppServices::SetFullDiagnostics(bOn);
    });
    connect(Action(IdDiagnosticTiming), &QAction::toggled, this, [this](bool bOn) { m_log.SetDiagnosticTiming(bOn); });
    connect(Action(IdErase), &QAction::triggered, this, &CLogfileFrame::OnErase);
    connect(Action(IdSave), &QAction::triggered, this, &CLogfileFrame::OnSave);
    connect(Action(IdTextView), &QAction::triggered, this, &CLogfileFrame::OnTextView);

    // The entries kept before the window opened, then every second the new ones.
    for (const CLogfileViewEntry& entry : m_log.History())
        AddRow(TimeText(entry), entry.strCategory, entry.strText);
    m_log.TakePending();
    UpdateCommands();
    connect(&m_timer, &QTimer::timeout, this, &CLogfileFrame::TakeEntries);
    m_timer.start(1000);
}

CLogfileFrame::~CLogfileFrame() = default;

void CLogfileFrame::AddRow(const QString& strTime, const QString& strCategory, const QString& strText)
{
    m_pList->addTopLevelItem(new QTreeWidgetItem({strTime, strCategory, strText}));
}

void CLogfileFrame::TakeEntries()
{
    const std::vector<CLogfileViewEntry> aEntries = m_log.TakePending();
    for (const CLogfileViewEntry& entry : aEntries)
        AddRow(TimeText(entry), entry.strCategory, entry.strText);
    // The list keeps the newest rows only.
    const int nSurplus = m_pList->topLevelItemCount() - kMaxRows;
    for (int i = 0; i < nSurplus; ++i)
        delete m_pList->takeTopLevelItem(0);
    if (!aEntries.empty())
        m_pList->scrollToBottom();
    UpdateCommands();
}

void CLogfileFrame::UpdateCommands()
{
    const bool bRows = m_pList->topLevelItemCount() > 0;
    for (const Command eCommand : {IdErase, IdSave, IdTextView})
        Action(eCommand)->setEnabled(bRows);
}

bool CLogfileFrame::WriteContents(const QString& strPath) const
{
    std::vector<CLogfileRow> aRows;
    aRows.reserve(static_cast<size_t>(m_pList->topLevelItemCount()));
    for (int i = 0; i < m_pList->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* pItem = m_pList->topLevelItem(i);
        aRows.push_back({pItem->text(0), pItem->text(1), pItem->text(2)});
    }
    return WriteLogfileContents(strPath, aRows);
}

void CLogfileFrame::OnErase()
{
    // The rows only: entries still pending arrive with the next tick.
    m_pList->clear();
    UpdateCommands();
}

void CLogfileFrame::OnSave()
{
    if (m_pList->topLevelItemCount() == 0)
        return;
    QFileDialog dialog(this, QStringLiteral("Save logfile..."));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("Text files (*.TXT *.txt)"));
    const QString strDefault = DefaultLogfileName(GetLogbookFolders().GetTempFolder(), QDateTime::currentDateTime());
    dialog.setDirectory(GetLogbookFolders().GetTempFolder());
    dialog.selectFile(strDefault);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    WriteAndOpen(dialog.selectedFiles().constFirst());
}

void CLogfileFrame::OnTextView()
{
    if (m_pList->topLevelItemCount() == 0)
        return;
    WriteAndOpen(DefaultLogfileName(GetLogbookFolders().GetTempFolder(), QDateTime::currentDateTime()));
}

void CLogfileFrame::WriteAndOpen(const QString& strPath)
{
    errno = 0;
    if (!WriteContents(strPath)) {
        const int nErrno = errno;
        platform::SetLastErrorCode(nErrno != 0 ? platform::WinErrorFromErrno(nErrno) : platform::WinError::AccessDenied);
        const QString strReason = CZLVVersionInfo::GetLastErrorText().trimmed();
        CMyXTPTaskDialog box(this);
        box.ShowError(QStringLiteral("Error"), QStringLiteral("Error writing \"%1\" -\n \n%2").arg(strPath, strReason));
        return;
    }
    ShellOpenDocument(this, strPath);
}
