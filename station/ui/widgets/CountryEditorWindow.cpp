#include "station/ui/widgets/CountryEditorWindow.h"

#include "station/profile/ZLVDirectory.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

bool EditRowInForm(QWidget* pParent, CCountryEditorModel::Row& row)
{
    QDialog dialog(pParent);
    dialog.setWindowTitle(QStringLiteral("Country"));
    auto* pForm = new QFormLayout(&dialog);
    const QStringList headers = CCountryEditorModel::Headers();
    QList<QLineEdit*> edits;
    for (int c = 0; c < CCountryEditorModel::Wiki; ++c) {
        auto* p = new QLineEdit(row.astr[static_cast<size_t>(c)], &dialog);
        pForm->addRow(headers[c] + ":", p);
        edits << p;
    }
    auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    pForm->addRow(pButtons);
    QObject::connect(pButtons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(pButtons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    for (int c = 0; c < edits.size(); ++c)
        row.astr[static_cast<size_t>(c)] = edits[c]->text();
    return true;
}

}  // namespace

CCountryEditorWindow::CCountryEditorWindow(QWidget* pParent) : QWidget(pParent)
{
    fnEditRow = [this](CCountryEditorModel::Row& row) { return EditRowInForm(this, row); };
    fnAsk = [this](const QString& s) {
        const auto n = QMessageBox::question(this, QString(), s, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        return n == QMessageBox::Yes ? 0 : n == QMessageBox::No ? 1 : 2;
    };
    auto* pLayout = new QVBoxLayout(this);
    auto* pBar = new QToolBar(QStringLiteral("Countries"), this);
    pLayout->addWidget(pBar);
    pBar->addAction(QStringLiteral("New"), this, &CCountryEditorWindow::OnNew);
    pBar->addAction(QStringLiteral("Modify"), this, &CCountryEditorWindow::OnModify);
    pBar->addAction(QStringLiteral("Delete"), this, &CCountryEditorWindow::OnDelete);
    pBar->addSeparator();
    pBar->addAction(QStringLiteral("Undo"), this, &CCountryEditorWindow::OnUndo);
    pBar->addAction(QStringLiteral("Save"), this, &CCountryEditorWindow::OnSave);
    pBar->addSeparator();
    pBar->addAction(QStringLiteral("Load..."), this, [this] {
        if (m_model.IsModified()) {
            const int n = fnAsk(QStringLiteral("Save current changes before import?"));
            if (n == 2)
                return;
            if (n == 0)
                OnSave();
        }
        const QString s = QFileDialog::getOpenFileName(this, QStringLiteral("Load countries data"), QString(),
                                                       QStringLiteral("XML files (*.XML)"));
        if (s.isEmpty() || m_model.Data().IsStandardFile(s))
            return;
        if (fnAsk(QStringLiteral("Overwrite main country database with imported country file \"%1\"\nAre you sure?")
                      .arg(s)) != 0)
            return;
        if (m_model.ImportCountryFile(s))
            OnSave();
    });
    pBar->addAction(QStringLiteral("Export"), this, [this] {
        const QString s = QFileDialog::getSaveFileName(this, QStringLiteral("Save countries data..."),
                                                       GetStationDataFolder() + "LogbookCountryDataEx.xml",
                                                       QStringLiteral("XML files (*.XML)"));
        if (s.isEmpty())
            return;
        m_model.WriteRowsBack();
        m_model.Data().Save(s, true, false);
    });
    pBar->addSeparator();
    QAction* pLookup = pBar->addAction(QStringLiteral("Lookup"));
    pLookup->setCheckable(true);
    connect(pLookup, &QAction::toggled, this, &CCountryEditorWindow::SetLookup);
    m_pCallsign = new QLineEdit(this);
    m_pCallsign->setPlaceholderText(QStringLiteral("Callsign"));
    m_pCallsign->setEnabled(false);
    pBar->addWidget(m_pCallsign);
    m_pMatches = new QComboBox(this);
    m_pMatches->setEnabled(false);
    pBar->addWidget(m_pMatches);
    pBar->addWidget(new QLabel(QStringLiteral("Method"), this));
    m_pLists = new QComboBox(this);
    pBar->addWidget(m_pLists);
    m_pResults = new QLabel(QStringLiteral("  "), this);
    pBar->addWidget(m_pResults);

    m_pTable = new QTableWidget(this);
    m_pTable->setColumnCount(CCountryEditorModel::ColumnCount);
    m_pTable->setHorizontalHeaderLabels(CCountryEditorModel::Headers());
    m_pTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pLayout->addWidget(m_pTable);

    m_pLookupTimer = new QTimer(this);
    m_pLookupTimer->setSingleShot(true);
    m_pLookupTimer->setInterval(200);
    connect(m_pLookupTimer, &QTimer::timeout, this, &CCountryEditorWindow::RunLookup);
    connect(m_pCallsign, &QLineEdit::textEdited, this, [this] { m_pLookupTimer->start(); });
    connect(m_pMatches, &QComboBox::activated, this, [this] { SelectRowsOfCountry(m_pMatches->currentText()); });
    connect(m_pTable, &QTableWidget::cellDoubleClicked, this, &CCountryEditorWindow::OnModify);
    connect(m_pTable->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        m_model.SortRows(c, m_pTable->horizontalHeader()->sortIndicatorOrder() == Qt::AscendingOrder);
        Refill();
        Changed();
    });

    m_model.Open();
    m_pLists->addItems(m_model.ListNames());
    connect(m_pLists, &QComboBox::activated, this, [this] {
        if (m_pLists->currentIndex() == m_model.DisplayedList())
            return;
        if (m_model.IsModified()) {
            const int n = fnAsk(QStringLiteral("Save current changes before switching?"));
            if (n == 2) {
                m_pLists->setCurrentIndex(m_model.DisplayedList());
                return;
            }
            if (n == 0)
                OnSave();
        }
        m_model.SwitchList(m_pLists->currentText());
        Refill();
    });
    Refill();
}

CCountryEditorWindow::~CCountryEditorWindow() = default;

void CCountryEditorWindow::Refill()
{
    m_pTable->setUpdatesEnabled(false);
    m_pTable->setRowCount(0);
    const auto& rows = m_model.Rows();
    m_pTable->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < CCountryEditorModel::ColumnCount; ++c)
            m_pTable->setItem(r, c, new QTableWidgetItem(rows[r].astr[static_cast<size_t>(c)]));
    m_pTable->setUpdatesEnabled(true);
    setWindowTitle(m_model.WindowTitle());
}

void CCountryEditorWindow::Changed()
{
    setWindowTitle(m_model.WindowTitle());
}

QList<int> CCountryEditorWindow::SelectedRows() const
{
    QList<int> an;
    for (const QModelIndex& i : m_pTable->selectionModel()->selectedRows())
        an << i.row();
    std::sort(an.begin(), an.end());
    return an;
}

void CCountryEditorWindow::OnNew()
{
    CCountryEditorModel::Row row;
    row.astr[CCountryEditorModel::Number] = QStringLiteral("-1");
    row.astr[CCountryEditorModel::Status] = QStringLiteral("Active");
    if (!fnEditRow(row))
        return;
    m_model.AddRow(row);
    Refill();
    Changed();
    m_pLookupTimer->start();
}

void CCountryEditorWindow::OnModify()
{
    const QList<int> an = SelectedRows();
    if (an.isEmpty())
        return;
    CCountryEditorModel::Row row = m_model.Rows()[an.first()];
    if (!fnEditRow(row))
        return;
    m_model.ModifyRow(an.first(), row);
    Refill();
    Changed();
    m_pLookupTimer->start();
}

void CCountryEditorWindow::OnDelete()
{
    const QList<int> an = SelectedRows();
    if (an.isEmpty() || fnAsk(QStringLiteral("Really delete the selected entries?")) != 0)
        return;
    m_model.DeleteRows(an);
    Refill();
    Changed();
}

void CCountryEditorWindow::OnSave()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_model.Save();
    QApplication::restoreOverrideCursor();
    Changed();
}

void CCountryEditorWindow::OnUndo()
{
    if (m_model.IsModified()) {
        const int n = fnAsk(QStringLiteral("Save current changes before import?"));
        if (n == 2)
            return;
        if (n == 0)
            OnSave();
    }
    m_model.FillRows();
    Refill();
}

void CCountryEditorWindow::SetLookup(bool bOn)
{
    m_bLookup = bOn;
    m_pCallsign->setEnabled(bOn);
    m_pMatches->setEnabled(bOn);
    m_pResults->setEnabled(bOn);
    m_pLookupTimer->start();
}

void CCountryEditorWindow::RunLookup()
{
    m_pLookupTimer->stop();
    QStringList astrMatches;
    QString strCountry, strResults;
    if (m_bLookup)
        strResults = m_model.LookupResults(m_pCallsign->text(), astrMatches, strCountry);
    m_pResults->setText(strResults);
    m_pMatches->clear();
    m_pMatches->addItems(astrMatches);
    SelectRowsOfCountry(strCountry);
}

void CCountryEditorWindow::SelectRowsOfCountry(const QString& strCountry)
{
    m_pTable->clearSelection();
    for (int r : m_model.RowsOfCountry(strCountry)) {
        m_pTable->selectRow(r);
        m_pTable->scrollToItem(m_pTable->item(r, 0));
    }
}

void CCountryEditorWindow::closeEvent(QCloseEvent* pEvent)
{
    if (m_model.IsModified())
        m_model.Save();
    QWidget::closeEvent(pEvent);
}
