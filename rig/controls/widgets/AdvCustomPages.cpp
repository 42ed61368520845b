#include "rig/controls/widgets/AdvCustomPages.h"

#include "rig/controls/AdvancedPages.h"
#include "rig/controls/widgets/ListControlOps.h"
#include "rig/controls/widgets/MagicControls.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

// ---- page dialog ----------------------------------------------------------------------------

CAdvAddPage::CAdvAddPage(QWidget* pParent, const QStringList& astrOffered, const QString& strCaption,
                         const QString& strTitle, const QStringList& astrSliders)
    : QDialog(pParent), m_strTitle(strTitle), m_astrSliders(astrSliders)
{
    while (m_astrSliders.size() < 6)
        m_astrSliders << QString();
    setWindowTitle(strCaption);
    auto* pLayout = new QVBoxLayout(this);
    auto* pForm = new QFormLayout;
    m_pTitle = new QLineEdit(strTitle, this);
    pForm->addRow(QStringLiteral("Title:"), m_pTitle);
    for (int i = 0; i < 6; ++i) {
        m_apCombo[i] = new CMagicComboBox(this);
        m_apCombo[i]->AddStrings(astrOffered);
        m_apCombo[i]->SelectByText(m_astrSliders.at(i));
        pForm->addRow(QStringLiteral("Slider %1:").arg(i + 1), m_apCombo[i]);
    }
    pLayout->addLayout(pForm);
    auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_pOk = pButtons->button(QDialogButtonBox::Ok);
    connect(pButtons, &QDialogButtonBox::accepted, this, &CAdvAddPage::accept);
    connect(pButtons, &QDialogButtonBox::rejected, this, &CAdvAddPage::reject);
    pLayout->addWidget(pButtons);
    auto validate = [this] { m_pOk->setEnabled(!m_pTitle->text().trimmed().isEmpty()); };
    connect(m_pTitle, &QLineEdit::textChanged, this, validate);
    validate();
}

void CAdvAddPage::accept()
{
    if (!m_pOk->isEnabled())
        return;
    m_strTitle = m_pTitle->text();
    for (int i = 0; i < 6; ++i)
        m_astrSliders[i] = m_apCombo[i]->GetSelectedText();
    QDialog::accept();
}

// ---- custom pages list ----------------------------------------------------------------------

CAdvSheetCustomise::CAdvSheetCustomise(QWidget* pParent, const QString& strModel, const QStringList& astrOffered)
    : CBaseDialog(198, pParent), m_strModel(strModel), m_astrOffered(astrOffered)
{
    setWindowTitle(QStringLiteral("Custom Pages"));
    resize(600, 300);
    auto* pText = new QLabel(QStringLiteral("Custom page layouts are defined for each radio model, for example the IC-703 "
                                            "and IC-756ProII have different custom pages layouts"),
                             this);
    pText->setWordWrap(true);
    pText->setGeometry(10, 8, 480, 32);
    m_pList = new QTreeWidget(this);
    m_pList->setRootIsDecorated(false);
    m_pList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_pList->setGeometry(10, 44, 480, 210);
    SetControlId(m_pList, 1007);
    const struct {
        int nId;
        const char* psz;
    } buttons[] = {{1085, "&Add"}, {1124, "&Delete"}, {1122, "&Edit"}, {1120, "&Up"}, {1121, "Do&wn"}};
    int y = 44;
    for (const auto& b : buttons) {
        auto* p = new QPushButton(QString::fromLatin1(b.psz), this);
        p->setGeometry(505, y, 85, 26);
        SetControlId(p, b.nId);
        y += 32;
    }
    auto* pLine = new QFrame(this);
    pLine->setFrameShape(QFrame::HLine);
    pLine->setGeometry(10, 260, 580, 2);
    SetControlId(pLine, 1150);
    auto* pOk = new QPushButton(QStringLiteral("OK"), this);
    pOk->setGeometry(420, 268, 80, 26);
    SetControlId(pOk, 1);
    auto* pCancel = new QPushButton(QStringLiteral("Cancel"), this);
    pCancel->setGeometry(510, 268, 80, 26);
    SetControlId(pCancel, 2);
    const ControlAnchor anchors[] = {{1007, 2, 2, 0, 0}, {1085, 0, 0, 0, 2}, {1124, 0, 0, 0, 2}, {1122, 0, 0, 0, 2},
                                     {1120, 0, 0, 0, 2}, {1121, 0, 0, 0, 2}, {1, 0, 0, 0, 2},    {2, 0, 0, 0, 2},
                                     {1150, 2, 0, 0, 2}};
    SetAnchors(anchors, 9);
    connect(pOk, &QPushButton::clicked, this, &CAdvSheetCustomise::accept);
    connect(pCancel, &QPushButton::clicked, this, &CAdvSheetCustomise::reject);
    connect(Button(1085), &QPushButton::clicked, this, &CAdvSheetCustomise::Add);
    connect(Button(1122), &QPushButton::clicked, this, &CAdvSheetCustomise::Edit);
    connect(m_pList, &QTreeWidget::itemDoubleClicked, this, &CAdvSheetCustomise::Edit);
    connect(Button(1124), &QPushButton::clicked, this, [this] {
        MagicListDeleteSelectedItems(m_pList);
        UpdateButtons();
    });
    connect(Button(1120), &QPushButton::clicked, this, [this] {
        const QList<QTreeWidgetItem*> sel = m_pList->selectedItems();
        if (sel.size() == 1 && m_pList->indexOfTopLevelItem(sel.first()) > 0) {
            const int n = m_pList->indexOfTopLevelItem(sel.first());
            MagicListSwapItems(m_pList, n, n - 1);
        }
        UpdateButtons();
    });
    connect(Button(1121), &QPushButton::clicked, this, [this] {
        const QList<QTreeWidgetItem*> sel = m_pList->selectedItems();
        const int n = sel.size() == 1 ? m_pList->indexOfTopLevelItem(sel.first()) : -1;
        if (n >= 0 && n < m_pList->topLevelItemCount() - 1)
            MagicListSwapItems(m_pList, n, n + 1);
        UpdateButtons();
    });
    connect(m_pList, &QTreeWidget::itemSelectionChanged, this, &CAdvSheetCustomise::UpdateButtons);
}

QPushButton* CAdvSheetCustomise::Button(int nId) const
{
    return qobject_cast<QPushButton*>(GetDlgItem(nId));
}

void CAdvSheetCustomise::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    setWindowTitle(windowTitle() + QStringLiteral(" for ") + m_strModel);
    m_pList->clear();
    m_pList->setColumnCount(8);
    m_pList->setHeaderLabels({QString(), QStringLiteral("Title"), QStringLiteral("Slider 1"), QStringLiteral("Slider 2"),
                              QStringLiteral("Slider 3"), QStringLiteral("Slider 4"), QStringLiteral("Slider 5"),
                              QStringLiteral("Slider 6")});
    const QList<QStringList> aPages = ReadCustomPages(m_strModel);
    for (const QStringList& astrPage : aPages) {
        new QTreeWidgetItem(m_pList);
        SetRow(m_pList->topLevelItemCount() - 1, astrPage.at(0), astrPage.mid(1));
    }
    SizeColumns();
    UpdateButtons();
}

void CAdvSheetCustomise::SetRow(int nRow, const QString& strTitle, const QStringList& astrSliders)
{
    QTreeWidgetItem* p = m_pList->topLevelItem(nRow);
    p->setText(1, strTitle);
    for (int i = 0; i < 6; ++i)
        p->setText(2 + i, astrSliders.value(i));
}

void CAdvSheetCustomise::SizeColumns()
{
    for (int c = 0; MagicListAutoSizeColumn(m_pList, c, false, -1); ++c) {
    }
}

void CAdvSheetCustomise::UpdateButtons()
{
    const QList<QTreeWidgetItem*> sel = m_pList->selectedItems();
    const int nRows = m_pList->topLevelItemCount();
    const int n = sel.size() == 1 ? m_pList->indexOfTopLevelItem(sel.first()) : -1;
    Button(1085)->setEnabled(true);
    Button(1124)->setEnabled(!sel.isEmpty());
    Button(1122)->setEnabled(sel.size() == 1);
    Button(1120)->setEnabled(sel.size() == 1 && n > 0);
    Button(1121)->setEnabled(sel.size() == 1 && nRows >= 2 && n < nRows - 1);
}

void CAdvSheetCustomise::Add()
{
    CAdvAddPage dlg(this, m_astrOffered, QStringLiteral("Add Page"), QString(), {});
    if (dlg.exec() != QDialog::Accepted)
        return;
    auto* pItem = new QTreeWidgetItem(m_pList);
    SetRow(m_pList->topLevelItemCount() - 1, dlg.m_strTitle, dlg.m_astrSliders);
    m_pList->scrollToItem(pItem);
    SizeColumns();
    UpdateButtons();
}

void CAdvSheetCustomise::Edit()
{
    const QList<QTreeWidgetItem*> sel = m_pList->selectedItems();
    if (sel.isEmpty())
        return;
    int nRow = m_pList->topLevelItemCount();
    for (QTreeWidgetItem* p : sel)
        nRow = std::min(nRow, m_pList->indexOfTopLevelItem(p));
    QTreeWidgetItem* pItem = m_pList->topLevelItem(nRow);
    QStringList astrSliders;
    for (int i = 0; i < 6; ++i)
        astrSliders << pItem->text(2 + i);
    CAdvAddPage dlg(this, m_astrOffered, QStringLiteral("Edit Page"), pItem->text(1), astrSliders);
    if (dlg.exec() != QDialog::Accepted)
        return;
    SetRow(nRow, dlg.m_strTitle, dlg.m_astrSliders);
    m_pList->scrollToItem(pItem);
    SizeColumns();
}

void CAdvSheetCustomise::accept()
{
    QList<QStringList> aPages;
    for (int i = 0; i < m_pList->topLevelItemCount(); ++i) {
        QStringList astrPage;
        for (int c = 1; c <= 7; ++c)
            astrPage << m_pList->topLevelItem(i)->text(c);
        aPages << astrPage;
    }
    WriteCustomPages(m_strModel, aPages);
    CBaseDialog::accept();
}
