#include "rig/radio-view/widgets/ExMenuElecraft.h"

#include "rig/controls/RigOptionStore.h"
#include "rig/controls/WindowGeometry.h"
#include "rig/radio-view/widgets/ExportFormatDlg.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

enum Column { ColGroup = 0, ColTitle, ColValue, ColDefault, ColDescription, ColEnd };

const char* const kPlacementName = "CExMenuElecraft";

QFont ListFont()
{
    QFont font(QStringLiteral("Microsoft Sans Serif"));
    font.setPointSize(10);
    return font;
}

// A read that blocks the window shows the wait cursor.
class CWaitCursor {
public:
    CWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CWaitCursor() { QApplication::restoreOverrideCursor(); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};

}  // namespace

// ---- the edit window ----------------------------------------------------------------------

CExElecraftEdit::CExElecraftEdit(QWidget* pParent, const QString& strTitle, const QString& strDefault,
                                 const QString& strDescription, int nMenu, bool bFilter, CElecraftMenuSession& session)
    : QDialog(pParent), m_session(session), m_bFilter(bFilter)
{
    setObjectName("ExElecraftEdit");
    setWindowTitle(strTitle);
    auto* pLayout = new QGridLayout(this);
    const QFont font = ListFont();
    const auto MakeField = [this, &font](const char* pszName, bool bTooltipColours) {
        auto* pField = new QLineEdit(this);
        pField->setObjectName(pszName);
        pField->setReadOnly(true);
        pField->setFont(font);
        QPalette palette = pField->palette();
        palette.setColor(QPalette::Base, bTooltipColours ? palette.color(QPalette::ToolTipBase) : QColor(Qt::white));
        palette.setColor(QPalette::Text, bTooltipColours ? palette.color(QPalette::ToolTipText) : QColor(Qt::black));
        pField->setPalette(palette);
        return pField;
    };
    m_pDefault = MakeField("Default", false);
    m_pDefault->setText(strDefault);
    m_pValue = MakeField("Value", false);
    m_pEntry = MakeField("Entry", true);
    m_pDown = new QPushButton(QStringLiteral("<"), this);
    m_pDown->setObjectName("Down");
    m_pUp = new QPushButton(QStringLiteral(">"), this);
    m_pUp->setObjectName("Up");
    pLayout->addWidget(new QLabel(QStringLiteral("Default:"), this), 0, 0);
    pLayout->addWidget(m_pDefault, 0, 1, 1, 3);
    pLayout->addWidget(new QLabel(QStringLiteral("Value:"), this), 1, 0);
    pLayout->addWidget(m_pDown, 1, 1);
    pLayout->addWidget(m_pValue, 1, 2);
    pLayout->addWidget(m_pUp, 1, 3);
    auto* pEntryLabel = new QLabel(QStringLiteral("Entry:"), this);
    pLayout->addWidget(pEntryLabel, 2, 0);
    pLayout->addWidget(m_pEntry, 2, 1, 1, 3);
    pEntryLabel->hide();
    m_pEntry->hide();

    pLayout->addWidget(new QLabel(QStringLiteral("Keypad:"), this), 3, 0);
    auto* pKeypad = new QGridLayout;
    for (int nKey = 1; nKey <= 9; ++nKey) {
        auto* pButton = new QPushButton(QString::number(nKey), this);
        pButton->setObjectName(QStringLiteral("Key%1").arg(nKey));
        m_apKeypad[nKey - 1] = pButton;
        pKeypad->addWidget(pButton, (nKey - 1) / 3, (nKey - 1) % 3);
        connect(pButton, &QPushButton::clicked, this, [this, nKey] { Press(CElecraftMenuSession::KeypadCommand(nKey)); });
    }
    pLayout->addLayout(pKeypad, 3, 1, 1, 3);

    m_pDescription = new QTextEdit(this);
    m_pDescription->setObjectName("Description");
    m_pDescription->setReadOnly(true);
    m_pDescription->setFont(font);
    QPalette palette = m_pDescription->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::ToolTipBase));
    palette.setColor(QPalette::Text, palette.color(QPalette::ToolTipText));
    m_pDescription->setPalette(palette);
    m_pDescription->setPlainText(strDescription);
    pLayout->addWidget(m_pDescription, 4, 0, 1, 4);
    auto* pClose = new QPushButton(QStringLiteral("Close"), this);
    pClose->setObjectName("Close");
    pLayout->addWidget(pClose, 5, 3);
    connect(pClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_pUp, &QPushButton::clicked, this, [this] { Press(QStringLiteral("UP")); });
    connect(m_pDown, &QPushButton::clicked, this, [this] { Press(QStringLiteral("DN")); });

    m_session.OpenEntry(nMenu);
    Refresh();
}

void CExElecraftEdit::Press(const QString& strCommand)
{
    m_session.SendKey(strCommand);
    Refresh();
}

void CExElecraftEdit::Refresh()
{
    CWaitCursor wait;
    QString strEntry = m_pEntry->text();
    m_session.ReadEntry(m_bFilter, m_strValue, strEntry);
    m_pValue->setText(m_strValue);
    m_pEntry->setText(strEntry);
}

void CExElecraftEdit::done(int nResult)
{
    m_session.LeaveMenu();
    QDialog::done(nResult);
}

// ---- the menu window ----------------------------------------------------------------------

CExMenuElecraft::CExMenuElecraft(CConnection& connection, const QString& strModel, QWidget* pParent)
    : QDialog(pParent), m_session(connection, strModel), m_strModel(strModel)
{
    setObjectName("ExMenuElecraft");
    setWindowTitle("Configuration Menu - " + strModel);
    setSizeGripEnabled(true);
    auto* pLayout = new QVBoxLayout(this);

    auto* pToolBar = new QToolBar(QStringLiteral("Standard"), this);
    pToolBar->setObjectName("Standard");
    struct Tool {
        int nId;
        const char* pszText;
        const char* pszTip;
    };
    const Tool aTools[] = {
        {kCmdNextFilter, "Next Filter", "Select next filter (XFIL)"},
        {kCmdReload, "Reload", "Reload the display"},
        {kCmdText, "Text", "View with text reader"},
        {kCmdTechMode, "Tech Mode", "Enable technician mode (troubleshooting) entries"},
    };
    for (const Tool& tool : aTools) {
        if (tool.nId == kCmdText || tool.nId == kCmdTechMode)
            pToolBar->addSeparator();
        QAction* pAction = pToolBar->addAction(QString::fromLatin1(tool.pszText));
        pAction->setObjectName(QStringLiteral("cmd%1").arg(tool.nId));
        pAction->setToolTip(QString::fromLatin1(tool.pszTip));
        pAction->setData(tool.nId);
        m_lstCommands.append(pAction);
    }
    // "Select next filter (XFIL)" has no radio command of its own: it is offered while the
    // list has rows and sends nothing.
    connect(Command(kCmdReload), &QAction::triggered, this, &CExMenuElecraft::ReadAllEntries);
    connect(Command(kCmdTechMode), &QAction::triggered, this, &CExMenuElecraft::ToggleTechMode);
    connect(Command(kCmdText), &QAction::triggered, this, [this] { CExportFormat::ExportList(m_pList, this); });
    Command(kCmdTechMode)->setCheckable(true);
    pLayout->addWidget(pToolBar);

    m_pList = new QTreeWidget(this);
    m_pList->setObjectName("MenuList");
    m_pList->setRootIsDecorated(false);
    m_pList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pList->setColumnCount(6);
    m_pList->setHeaderLabels({QString(), "Title", "Value", "Default", "Description", QString()});
    m_pList->setFont(ListFont());
    connect(m_pList, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* pItem) {
        m_pList->setCurrentItem(pItem);
        EditSelected();
    });
    pLayout->addWidget(m_pList, 1);

    auto* pStrip = new QHBoxLayout;
    auto* pIcon = new QLabel(this);
    pIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(16, 16));
    pStrip->addWidget(pIcon);
    pStrip->addWidget(new QLabel(QStringLiteral("Changes are applied immediately!"), this), 1);
    pLayout->addLayout(pStrip);

    m_pProgress = new QProgressBar(this);
    m_pProgress->setObjectName("Progress");
    m_pProgress->setRange(0, ElecraftMenuProgressRange(strModel));
    m_pProgress->setValue(0);
    m_pProgress->setFormat(QStringLiteral("Initialising"));
    m_pProgress->setTextVisible(true);
    pLayout->addWidget(m_pProgress);

    resize(760, 520);
    RestorePlacement();
    UpdateCommands();

    // The first read one second after the window opens.
    m_timerStart.setSingleShot(true);
    connect(&m_timerStart, &QTimer::timeout, this, &CExMenuElecraft::ReadAllEntries);
    m_timerStart.start(1000);
}

CExMenuElecraft::~CExMenuElecraft() = default;

QAction* CExMenuElecraft::Command(int nId) const
{
    for (QAction* pAction : m_lstCommands)
        if (pAction->data().toInt() == nId)
            return pAction;
    return nullptr;
}

QTreeWidgetItem* CExMenuElecraft::RowOfMenu(int nMenu) const
{
    for (int i = 0; i < m_pList->topLevelItemCount(); ++i) {
        QTreeWidgetItem* pItem = m_pList->topLevelItem(i);
        if (pItem->data(ColGroup, Qt::UserRole).toInt() == nMenu)
            return pItem;
    }
    return nullptr;
}

void CExMenuElecraft::ReadAllEntries()
{
    m_timerStart.stop();
    CWaitCursor wait;
    m_pList->setUpdatesEnabled(false);
    m_pList->clear();
    m_pProgress->setFormat(QStringLiteral("Loading, please wait..."));
    const QList<ElecraftMenuRow> lstRows = m_session.ReadAllEntries([this](int nRow) { m_pProgress->setValue(nRow); });
    for (const ElecraftMenuRow& row : lstRows) {
        auto* pItem = new QTreeWidgetItem(m_pList, {row.strGroup, row.strTitle, row.strValue, row.strDefault,
                                                    row.strSummary, QString()});
        pItem->setData(ColGroup, Qt::UserRole, row.nMenu);
    }
    for (int nColumn = 0; nColumn < ColEnd; ++nColumn)
        m_pList->resizeColumnToContents(nColumn);
    m_pList->setUpdatesEnabled(true);
    m_pProgress->setValue(m_pProgress->maximum());
    m_pProgress->setFormat(QStringLiteral("Ready"));
    UpdateCommands();
}

void CExMenuElecraft::ToggleTechMode()
{
    m_session.ToggleTechMode();
    ReadAllEntries();
}

void CExMenuElecraft::UpdateCommands()
{
    const bool bRows = m_pList->topLevelItemCount() > 0;
    for (QAction* pAction : m_lstCommands)
        pAction->setEnabled(bRows);
    Command(kCmdTechMode)->setChecked(m_session.TechMode() == QLatin1String("on"));
}

void CExMenuElecraft::EditSelected()
{
    QTreeWidgetItem* pItem = m_pList->currentItem();
    if (!pItem)
        return;
    const int nMenu = pItem->data(ColGroup, Qt::UserRole).toInt();
    const QString strTitle = pItem->text(ColTitle);
    const ElecraftMenuEntry* pEntry = FindElecraftMenuEntry(m_strModel, nMenu);
    const QString strDescription = pEntry ? ElecraftFullDescription(pEntry->strDescription) : QString();
    // The edit window goes with this window should that close under it.
    QPointer<CExElecraftEdit> pEdit = new CExElecraftEdit(this, strTitle, pItem->text(ColDefault), strDescription,
                                                          nMenu, strTitle.startsWith(QLatin1String("Filter")), m_session);
    pEdit->exec();
    if (!pEdit)
        return;
    pItem->setText(ColValue, pEdit->Value());
    delete pEdit.data();
}

void CExMenuElecraft::done(int nResult)
{
    SavePlacement();
    QDialog::done(nResult);
}

void CExMenuElecraft::SavePlacement()
{
    RigOptions::WriteString(QString::fromLatin1(kPlacementName), FormatGeometryText(frameGeometry()));
}

void CExMenuElecraft::RestorePlacement()
{
    QList<QRect> lstScreens;
    for (const QScreen* pScreen : QGuiApplication::screens())
        lstScreens.append(pScreen->geometry());
    std::optional<QRect> rcMain;
    if (parentWidget())
        rcMain = parentWidget()->window()->frameGeometry();
    const GeometryRestore restore = ResolveGeometry(RigOptions::ReadString(QString::fromLatin1(kPlacementName)),
                                                    frameGeometry(), true, rcMain, lstScreens);
    if (restore.eAction == GeometryRestore::Action::Place)
        setGeometry(restore.rcWindow);
}
