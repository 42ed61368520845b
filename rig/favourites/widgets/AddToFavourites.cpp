#include "rig/favourites/widgets/AddToFavourites.h"

#include "rig/requests/ModeTables.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

CAddToFavourites::CAddToFavourites(const CFavoritesList& list, const QString& strLastFolder, uint32_t nFrequency,
                                   int nMode, QWidget* pParent)
    : QDialog(pParent)
{
    setWindowTitle(QStringLiteral("Add to Favourites"));
    m_pFolder = new QComboBox(this);
    m_pFolder->setObjectName(QStringLiteral("Folder"));
    m_pFolder->setEditable(true);
    m_pFolder->addItems(list.Folders());
    m_pFolder->setEditText(strLastFolder);
    m_pName = new QLineEdit(this);
    m_pName->setObjectName(QStringLiteral("Name"));
    m_pFrequency = new QLineEdit(QString::number(nFrequency), this);
    m_pFrequency->setObjectName(QStringLiteral("Frequency"));
    m_pMode = new QComboBox(this);
    m_pMode->setObjectName(QStringLiteral("Mode"));
    QList<int> anCodes;
    QStringList astrNames;
    GetModeList(anCodes, astrNames);
    for (int i = 0; i < anCodes.size(); ++i)
        m_pMode->addItem(astrNames[i], anCodes[i]);
    m_pMode->setCurrentIndex(std::max(0, m_pMode->findData(nMode)));
    m_pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(m_pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* pForm = new QFormLayout(this);
    pForm->addRow(QStringLiteral("&Folder"), m_pFolder);
    pForm->addRow(QStringLiteral("&Name"), m_pName);
    pForm->addRow(QStringLiteral("F&requency (Hz)"), m_pFrequency);
    pForm->addRow(QStringLiteral("&Mode"), m_pMode);
    pForm->addRow(m_pButtons);
    connect(m_pName, &QLineEdit::textChanged, this, &CAddToFavourites::UpdateOk);
    connect(m_pFrequency, &QLineEdit::textChanged, this, &CAddToFavourites::UpdateOk);
    UpdateOk();
}

void CAddToFavourites::UpdateOk()
{
    bool bHz = false;
    m_pFrequency->text().trimmed().toUInt(&bHz);
    m_pButtons->button(QDialogButtonBox::Ok)->setEnabled(bHz && !m_pName->text().trimmed().isEmpty());
}

QString CAddToFavourites::Folder() const
{
    return m_pFolder->currentText().trimmed();
}

CFavoritesItem CAddToFavourites::Item() const
{
    CFavoritesItem item;
    item.m_strFolder = Folder();
    item.m_strName = m_pName->text().trimmed();
    item.m_nFrequency = m_pFrequency->text().trimmed().toUInt();
    item.m_nMode = m_pMode->currentData().toInt();
    return item;
}
