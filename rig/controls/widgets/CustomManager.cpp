#include "rig/controls/widgets/CustomManager.h"

#include "rig/controls/MagicTextRules.h"
#include "rig/controls/widgets/ListControlOps.h"
#include "rig/controls/widgets/MagicControls.h"

#include <QAction>
#include <QApplication>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTreeWidget>

namespace {

const QString kEof = QStringLiteral("-#-EOF-#-");

QString Help(const QString& strHeading, const QString& strRules, const QString& strExamples)
{
    return QStringLiteral("<h3>%1</h3><p>%2</p><p>Examples: %3</p>"
                          "<p>Several commands may be defined, one per line.<br>"
                          "<tt># Some interesting text.</tt> is a comment, <tt>@ 250</tt> a pause of 250 ms.</p>")
        .arg(strHeading, strRules, strExamples);
}

// The help resource of a family: 489 Icom, 487 Elecraft and Kenwood, 490 Yaesu, 488
// Ten-Tec; 0 for none.
unsigned FamilyResource(int nFamily)
{
    switch (nFamily) {
    case CustomFamily::Icom:
        return 489;
    case CustomFamily::Elecraft:
    case CustomFamily::Kenwood:
        return 487;
    case CustomFamily::Yaesu:
        return 490;
    case CustomFamily::TenTec:
        return 488;
    default:
        return 0;
    }
}

// The four help texts as text resources (each ends with the marker line the rich-edit
// box stops at), registered on first use.
unsigned HelpResource(int nFamily)
{
    static const bool s_bRegistered = [] {
        for (int n : {CustomFamily::Icom, CustomFamily::Kenwood, CustomFamily::Yaesu, CustomFamily::TenTec})
            RegisterTextResource(FamilyResource(n),
                                 (CCustomDefn::HelpText(n) + QStringLiteral("\r\n-#-EOF-#-\r\n")).toLatin1());
        return true;
    }();
    (void)s_bRegistered;
    return FamilyResource(nFamily);
}

class CWaitCursor {
public:
    CWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CWaitCursor() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

// ---- definition dialog --------------------------------------------------------------------

QString CCustomDefn::HelpText(int nFamily)
{
    switch (nFamily) {
    case CustomFamily::Icom:
        return Help(QStringLiteral("ICOM"),
                    QStringLiteral("CI-V: the command, an optional sub-command and optional data; every byte as two "
                                   "hexadecimal characters with a \"-\" between bytes."),
                    QStringLiteral("<tt>06-00</tt> (mode LSB), <tt>14-01-00</tt> (AF gain 0), <tt>1A-05-00-31-00</tt>"));
    case CustomFamily::Elecraft:
    case CustomFamily::Kenwood:
        return Help(QStringLiteral("Elecraft and Kenwood"),
                    QStringLiteral("A two-letter command with optional parameters; the terminating \";\" is added "
                                   "automatically."),
                    QStringLiteral("<tt>MD1</tt>, <tt>AG0100</tt>, <tt>FT1</tt>"));
    case CustomFamily::Yaesu:
        return Help(QStringLiteral("Yaesu"),
                    QStringLiteral("Five bytes in the order in which they are sent, separated by \"-\"."),
                    QStringLiteral("<tt>00-00-00-00-07</tt>, <tt>00-00-00-01-0C</tt>"));
    case CustomFamily::TenTec:
        return Help(QStringLiteral("Ten-Tec"),
                    QStringLiteral("A two-character command with data; the carriage return is added automatically. An "
                                   "\"x\" switches to binary, after which each byte is two hexadecimal characters "
                                   "(enter \"x\" once)."),
                    QStringLiteral("<tt>*M2</tt>, <tt>*Ox01</tt>"));
    default:
        return QString();
    }
}

CCustomDefn::CCustomDefn(QWidget* pParent, int nFamily, const QString& strTitle, const QString& strCommand,
                         const QString& strDescription)
    : CBaseDialog(381, pParent), m_strTitle(strTitle), m_strCommand(strCommand), m_strDescription(strDescription),
      m_nFamily(nFamily)
{
    setWindowTitle(QStringLiteral("CAT Command Definition"));
    resize(460, 400);
    auto* pIntro = new QLabel(QStringLiteral("Enter a new definition, then press 'OK'."), this);
    pIntro->setAlignment(Qt::AlignCenter);
    pIntro->setGeometry(10, 8, 440, 18);
    SetControlId(pIntro, 1150);
    (new QLabel(QStringLiteral("Title:"), this))->setGeometry(10, 34, 90, 20);
    m_pTitle = new QLineEdit(strTitle, this);
    m_pTitle->setGeometry(100, 32, 350, 22);
    SetControlId(m_pTitle, 1140);
    (new QLabel(QStringLiteral("CAT Command:"), this))->setGeometry(10, 62, 90, 20);
    m_pCommand = new QPlainTextEdit(CustomCommandToEditText(strCommand), this);
    m_pCommand->setGeometry(100, 60, 350, 80);
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setFamily(QStringLiteral("Courier New"));
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setPointSize(10);
    m_pCommand->setFont(fixed);
    SetControlId(m_pCommand, 1094);
    (new QLabel(QStringLiteral("Description:"), this))->setGeometry(10, 150, 90, 20);
    m_pDescription = new QLineEdit(strDescription, this);
    m_pDescription->setGeometry(100, 148, 350, 22);
    SetControlId(m_pDescription, 1084);
    m_pHelp = new CMagicRichEditCtrl(this);
    m_pHelp->setReadOnly(true);
    m_pHelp->setGeometry(10, 180, 440, 175);
    m_pHelp->LoadTextResource(HelpResource(nFamily));
    SetControlId(m_pHelp, 1215);
    auto* pCancel = new QPushButton(QStringLiteral("Cancel"), this);
    pCancel->setGeometry(375, 365, 75, 26);
    SetControlId(pCancel, 2);
    m_pOk = new QPushButton(QStringLiteral("OK"), this);
    m_pOk->setGeometry(290, 365, 75, 26);
    m_pOk->setDefault(true);
    SetControlId(m_pOk, 1);
    const ControlAnchor anchors[] = {{1094, 2, 0, 0, 0}, {1084, 2, 0, 0, 0}, {1215, 2, 2, 0, 0}, {2, 0, 0, 2, 2}, {1, 0, 0, 2, 2}};
    SetAnchors(anchors, 5);
    connect(pCancel, &QPushButton::clicked, this, &CCustomDefn::reject);
    connect(m_pOk, &QPushButton::clicked, this, &CCustomDefn::accept);
    connect(m_pTitle, &QLineEdit::textChanged, this, &CCustomDefn::Validate);
    connect(m_pCommand, &QPlainTextEdit::textChanged, this, &CCustomDefn::Validate);
    connect(m_pDescription, &QLineEdit::textChanged, this, &CCustomDefn::Validate);
    Validate();
}

void CCustomDefn::Validate()
{
    m_pOk->setEnabled(CustomDefinitionComplete(m_pTitle->text(), m_pCommand->toPlainText()));
}

void CCustomDefn::accept()
{
    if (!m_pOk->isEnabled())
        return;
    QString strCommand;
    QString strError;
    if (!CustomEditTextToCommand(m_pCommand->toPlainText(), strCommand, strError)) {
        QMessageBox::critical(this, QStringLiteral("Error"), strError);
        return;
    }
    m_strTitle = m_pTitle->text();
    m_strCommand = strCommand;
    m_strDescription = m_pDescription->text();
    CBaseDialog::accept();
}

// ---- manager ------------------------------------------------------------------------------

CCustomManager::CCustomManager(QWidget* pParent, const CCustomList& list, const QString& strModel, int nFamily,
                               const QString& strPath)
    : CBaseJockDialog(446, pParent), m_strPath(strPath), m_strModel(strModel), m_nFamily(nFamily)
{
    m_list.CopyFrom(list);
    setWindowTitle(QStringLiteral("CAT Command Manager"));
    resize(560, 320);
    auto* pIntro = new QLabel(QStringLiteral("Define extra CAT commands, these are radio-specific!"), this);
    pIntro->setAlignment(Qt::AlignCenter);
    pIntro->setGeometry(10, 8, 540, 18);
    SetControlId(pIntro, 1140);
    m_pList = new QTreeWidget(this);
    m_pList->setRootIsDecorated(false);
    m_pList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_pList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pList->setGeometry(10, 30, 540, 240);
    SetControlId(m_pList, 1007);
    auto* pCancel = new QPushButton(QStringLiteral("Cancel"), this);
    pCancel->setGeometry(475, 282, 75, 26);
    SetControlId(pCancel, 2);
    auto* pOk = new QPushButton(QStringLiteral("OK"), this);
    pOk->setGeometry(390, 282, 75, 26);
    SetControlId(pOk, 1);
    const ControlAnchor anchors[] = {{1140, 2, 0, 0, 0}, {1007, 2, 2, 0, 0}, {2, 0, 0, 0, 2}, {1, 0, 0, 0, 2}};
    SetAnchors(anchors, 4);
    connect(pCancel, &QPushButton::clicked, this, &CCustomManager::reject);
    connect(pOk, &QPushButton::clicked, this, &CCustomManager::accept);
    connect(m_pList, &QTreeWidget::itemDoubleClicked, this, [this] { RunCommand(CustomManagerCmd::Edit); });

    const struct {
        int nId;
        const char* pszText;
        const char* pszPrompt;
    } commands[] = {
        {CustomManagerCmd::New, "New", "Create new CAT definition\nNew"},
        {CustomManagerCmd::Copy, "Copy", "Copy CATdefinition\nCopy"},
        {CustomManagerCmd::Edit, "Edit", "Edit CAT definition\nEdit"},
        {CustomManagerCmd::Delete, "Delete", "Delete CAT definition\nDelete"},
        {0, nullptr, nullptr},
        {CustomManagerCmd::Up, "Up", "Move selected definitup up\nUp"},
        {CustomManagerCmd::Down, "Down", "Move selected definitup down\nDown"},
        {0, nullptr, nullptr},
        {CustomManagerCmd::Load, "Load", "Load definitions from a file\nLoad"},
        {CustomManagerCmd::Save, "Save", "Save CAT definitions\nSave"},
    };
    for (const auto& c : commands) {
        auto* pAction = new QAction(this);
        if (c.nId == 0) {
            pAction->setSeparator(true);
        } else {
            pAction->setText(QString::fromLatin1(c.pszText));
            pAction->setData(c.nId);
            SetPromptText(c.nId, QString::fromLatin1(c.pszPrompt));
            pAction->setToolTip(TooltipText(c.nId));
            const int nId = c.nId;
            connect(pAction, &QAction::triggered, this, [this, nId] { RunCommand(nId); });
        }
        m_aActions << pAction;
    }
}

void CCustomManager::OnInitDialog()
{
    CBaseJockDialog::OnInitDialog();
    ApplyLayout(m_aActions, 1007, {1140}, false);
    setWindowTitle(windowTitle() + QStringLiteral(": ") + m_strModel);
    m_strBaseCaption = windowTitle();
    m_pList->clear();
    m_pList->setColumnCount(3);
    m_pList->setHeaderLabels({QStringLiteral("Title"), QStringLiteral("CAT Command(s)"), QStringLiteral("Description")});
    Fill();
}

void CCustomManager::Fill()
{
    m_pList->clear();
    for (const CCustom& item : m_list.m_aItems)
        AddRow(item);
    SizeColumns();
}

void CCustomManager::AddRow(const CCustom& item)
{
    auto* pItem = new QTreeWidgetItem(m_pList);
    pItem->setText(0, item.m_strTitle);
    pItem->setText(1, item.m_strCommand);
    pItem->setText(2, item.m_strDescription);
}

void CCustomManager::RowsToList()
{
    m_list.DeleteAll();
    for (int i = 0; i < m_pList->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* p = m_pList->topLevelItem(i);
        m_list.AddCopy({p->text(0), p->text(1), p->text(2)});
    }
}

void CCustomManager::SizeColumns()
{
    for (int c = 0; MagicListAutoSizeColumn(m_pList, c, false, -1); ++c) {
    }
}

void CCustomManager::Mark()
{
    setWindowTitle(m_strBaseCaption + QStringLiteral(" *"));
}

int CCustomManager::SelectedCount() const
{
    return static_cast<int>(m_pList->selectedItems().size());
}

int CCustomManager::FirstSelected() const
{
    for (int i = 0; i < m_pList->topLevelItemCount(); ++i) {
        if (m_pList->topLevelItem(i)->isSelected())
            return i;
    }
    return -1;
}

bool CCustomManager::OnUpdateCommand(int nId, QAction* pAction)
{
    const int nSel = SelectedCount();
    const int nRows = m_pList->topLevelItemCount();
    const int nFirst = FirstSelected();
    switch (nId) {
    case CustomManagerCmd::New:
    case CustomManagerCmd::Load:
    case CustomManagerCmd::Save:
        pAction->setEnabled(true);
        return true;
    case CustomManagerCmd::Copy:
    case CustomManagerCmd::Edit:
        pAction->setEnabled(nSel == 1);
        return true;
    case CustomManagerCmd::Delete:
        pAction->setEnabled(nSel >= 1);
        return true;
    case CustomManagerCmd::Up:
        pAction->setEnabled(nSel == 1 && nFirst > 0);
        return true;
    case CustomManagerCmd::Down:
        pAction->setEnabled(nSel == 1 && nRows >= 2 && nFirst < nRows - 1);
        return true;
    default:
        return false;
    }
}

void CCustomManager::RunCommand(int nId)
{
    const int nFirst = FirstSelected();
    switch (nId) {
    case CustomManagerCmd::New: {
        CCustomDefn dlg(this, m_nFamily, QString(), QString(), QString());
        if (dlg.exec() != QDialog::Accepted)
            return;
        AddRow({dlg.m_strTitle, dlg.m_strCommand, dlg.m_strDescription});
        SizeColumns();
        Mark();
        break;
    }
    case CustomManagerCmd::Copy:
    case CustomManagerCmd::Edit: {
        if (nFirst < 0)
            return;
        QTreeWidgetItem* pRow = m_pList->topLevelItem(nFirst);
        const QString strTitle = nId == CustomManagerCmd::Copy ? QStringLiteral("Copy of ") + pRow->text(0) : pRow->text(0);
        CCustomDefn dlg(this, m_nFamily, strTitle, pRow->text(1), pRow->text(2));
        if (dlg.exec() != QDialog::Accepted)
            return;
        if (nId == CustomManagerCmd::Copy) {
            AddRow({dlg.m_strTitle, dlg.m_strCommand, dlg.m_strDescription});
        } else {
            pRow->setText(0, dlg.m_strTitle);
            pRow->setText(1, dlg.m_strCommand);
            pRow->setText(2, dlg.m_strDescription);
        }
        SizeColumns();
        Mark();
        break;
    }
    case CustomManagerCmd::Delete:
        if (SelectedCount() == 0)
            return;
        if (QMessageBox::question(this, QStringLiteral("Delete"), QStringLiteral("Really delete the selected entries?"),
                                  QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
            return;
        MagicListDeleteSelectedItems(m_pList);
        SizeColumns();
        Mark();
        break;
    case CustomManagerCmd::Up:
    case CustomManagerCmd::Down: {
        const int nRows = m_pList->topLevelItemCount();
        if (SelectedCount() == 1) {
            if (nId == CustomManagerCmd::Up && nFirst > 0)
                MagicListSwapItems(m_pList, nFirst, nFirst - 1);
            else if (nId == CustomManagerCmd::Down && nFirst < nRows - 1)
                MagicListSwapItems(m_pList, nFirst, nFirst + 1);
        }
        Mark();
        break;
    }
    case CustomManagerCmd::Load: {
        CWaitCursor wait;
        QString strPath = m_strPath;
        if (!OpenFileDialog(QStringLiteral(".txt"), QStringLiteral("Text Files (*.TXT)|*.TXT||"), this, strPath,
                            QStringLiteral("Load Custom Definitions")))
            return;
        m_strPath = strPath;
        m_list.LoadCustomFile(m_strPath);
        Fill();
        m_pList->clearSelection();
        if (m_pList->topLevelItemCount() > 0)
            m_pList->topLevelItem(0)->setSelected(true);
        Mark();
        break;
    }
    case CustomManagerCmd::Save: {
        CWaitCursor wait;
        QString strPath = m_strPath;
        if (!SaveFileDialog(QStringLiteral(".txt"), QStringLiteral("Text Files (*.TXT)|*.TXT||"), this, strPath,
                            QStringLiteral("Save Custom Definitions")))
            return;
        RowsToList();
        QString strError;
        if (!m_list.SaveCustomFile(strPath, &strError))
            QMessageBox::critical(this, QStringLiteral("Error"), strError);
        break;
    }
    default:
        break;
    }
}

void CCustomManager::accept()
{
    RowsToList();
    CBaseJockDialog::accept();
}

void CCustomManager::reject()
{
    if (windowTitle().contains(QLatin1Char('*')) &&
        QMessageBox::question(this, QStringLiteral("Cancel"), QStringLiteral("You have outstanding changes - really cancel ?"),
                              QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    CBaseJockDialog::reject();
}
