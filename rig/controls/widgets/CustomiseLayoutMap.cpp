#include "rig/controls/widgets/CustomiseLayoutMap.h"

#include "rig/controls/CustomAccelerators.h"
#include "rig/controls/RigOptionStore.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kLast = QStringLiteral("CCustomiseLayoutMap::m_strLast");

int FindStarting(const QComboBox* p, const QString& strStart)
{
    if (strStart.isEmpty())
        return -1;
    for (int i = 0; i < p->count(); ++i) {
        if (p->itemText(i).startsWith(strStart))
            return i;
    }
    return -1;
}
}  // namespace

CCustomiseLayoutMap::CCustomiseLayoutMap(QWidget* pParent, const QString& strButtonText, const QString& strMapped,
                                         const QStringList& astrEntries, const QStringList& astrReservedLower)
    : QDialog(pParent), m_strButtonText(strButtonText), m_strMapped(strMapped), m_astrReserved(astrReservedLower)
{
    setWindowTitle(QStringLiteral("Configure Button Mapping"));
    auto* pLayout = new QVBoxLayout(this);
    auto* pIntro = new QLabel(QStringLiteral("Enter the text displayed on the button, then select the option to which it "
                                             "is mapped.\n\nThe button text must not be in use by another button."),
                              this);
    pIntro->setWordWrap(true);
    pLayout->addWidget(pIntro);
    auto* pForm = new QFormLayout;
    m_pEntries = new QComboBox(this);
    for (int i = 0; i < astrEntries.size(); ++i)
        m_pEntries->addItem(astrEntries.at(i), i);
    pForm->addRow(QStringLiteral("Mapped entry:"), m_pEntries);
    m_pText = new QLineEdit(strButtonText.left(10), this);
    m_pText->setMaxLength(10);
    pForm->addRow(QStringLiteral("Button text:"), m_pText);
    pForm->addRow(QString(), new QLabel(QStringLiteral("Max. 10 characters"), this));
    pLayout->addLayout(pForm);
    auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_pOk = pButtons->button(QDialogButtonBox::Ok);
    connect(pButtons, &QDialogButtonBox::accepted, this, &CCustomiseLayoutMap::accept);
    connect(pButtons, &QDialogButtonBox::rejected, this, &CCustomiseLayoutMap::reject);
    pLayout->addWidget(pButtons);

    // First item, then the one beginning with the mapped entry, else with the last one.
    int nIndex = m_pEntries->count() > 0 ? 0 : -1;
    int nFound = FindStarting(m_pEntries, strMapped);
    if (nFound < 0)
        nFound = FindStarting(m_pEntries, RigOptions::ReadString(kLast));
    if (nFound >= 0)
        nIndex = nFound;
    m_pEntries->setCurrentIndex(nIndex);
    m_nLastIndex = nIndex;
    if (m_pText->text().isEmpty() && nIndex >= 0)
        m_pText->setText(DeriveButtonText(m_pEntries->itemText(nIndex), m_pText->text()));
    connect(m_pText, &QLineEdit::textEdited, this, &CCustomiseLayoutMap::OnTextEdited);
    connect(m_pText, &QLineEdit::textChanged, this, &CCustomiseLayoutMap::Validate);
    connect(m_pEntries, &QComboBox::activated, this, &CCustomiseLayoutMap::OnEntryChosen);
    Validate();
}

void CCustomiseLayoutMap::Beep()
{
    ++m_nBeeps;
    QApplication::beep();
}

void CCustomiseLayoutMap::OnTextEdited(const QString& strText)
{
    bool bChanged = false;
    const QString strClean = CleanButtonText(strText, bChanged);
    if (bChanged) {
        Beep();
        const int nCursor = m_pText->cursorPosition();
        const int nRemovedBefore = static_cast<int>(strText.left(nCursor).size() - CleanButtonText(strText.left(nCursor), bChanged).size());
        m_pText->setText(strClean);
        m_pText->setCursorPosition(nCursor - nRemovedBefore);
    }
    Validate();
}

void CCustomiseLayoutMap::OnEntryChosen(int nIndex)
{
    const QString strEntry = m_pEntries->itemText(nIndex);
    if (IsMappingSeparator(strEntry)) {
        Beep();
        m_pEntries->setCurrentIndex(m_nLastIndex);
        return;
    }
    m_nLastIndex = nIndex;
    m_strMapped = strEntry;
    m_pText->setText(DeriveButtonText(strEntry, m_pText->text()));
}

void CCustomiseLayoutMap::Validate()
{
    m_pOk->setEnabled(!m_pText->text().trimmed().isEmpty());
}

void CCustomiseLayoutMap::accept()
{
    if (!m_pOk->isEnabled())
        return;
    m_strMapped = m_pEntries->currentText();
    RigOptions::WriteString(kLast, m_strMapped);
    m_strButtonText = m_pText->text();
    const QString strRefusal = ReservedButtonMessage(m_strButtonText, m_astrReserved);
    if (!strRefusal.isEmpty()) {
        QMessageBox::critical(this, QStringLiteral("Reserved Button"), strRefusal);
        return;
    }
    QDialog::accept();
}
