#include "rig/favourites/widgets/FavoritesOrganiser.h"

#include "rig/controls/FrequencyText.h"
#include "rig/requests/ModeTables.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
constexpr int kIndexRole = Qt::UserRole + 1;
}

CFavoritesOrganiser::CFavoritesOrganiser(CFavoritesList& list, QWidget* pParent)
    : QDialog(pParent), m_list(list), m_working(list)
{
    setWindowTitle(QStringLiteral("Organise Favourites"));
    m_pTree = new QTreeWidget(this);
    m_pTree->setObjectName(QStringLiteral("FavouritesTree"));
    m_pTree->setHeaderLabels({QStringLiteral("Favourite"), QStringLiteral("Frequency"), QStringLiteral("Mode")});
    auto* pRename = new QPushButton(QStringLiteral("&Rename..."), this);
    pRename->setObjectName(QStringLiteral("Rename"));
    auto* pMove = new QPushButton(QStringLiteral("&Move..."), this);
    pMove->setObjectName(QStringLiteral("Move"));
    auto* pDelete = new QPushButton(QStringLiteral("&Delete"), this);
    pDelete->setObjectName(QStringLiteral("Delete"));
    auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(pButtons, &QDialogButtonBox::accepted, this, &CFavoritesOrganiser::accept);
    connect(pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(pRename, &QPushButton::clicked, this, [this] {
        const int n = SelectedIndex();
        if (n < 0)
            return;
        bool bOk = false;
        const QString strName = QInputDialog::getText(this, QStringLiteral("Rename"), QStringLiteral("Name"),
                                                      QLineEdit::Normal, m_working.Items()[n].m_strName, &bOk);
        if (bOk)
            RenameSelected(strName);
    });
    connect(pMove, &QPushButton::clicked, this, [this] {
        const int n = SelectedIndex();
        if (n < 0)
            return;
        bool bOk = false;
        const QStringList astrFolders = m_working.Folders();
        const QString strFolder =
            QInputDialog::getItem(this, QStringLiteral("Move"), QStringLiteral("Folder"), astrFolders,
                                  std::max(0, int(astrFolders.indexOf(m_working.Items()[n].m_strFolder))), true, &bOk);
        if (bOk)
            MoveSelected(strFolder);
    });
    connect(pDelete, &QPushButton::clicked, this, &CFavoritesOrganiser::DeleteSelected);

    auto* pSide = new QVBoxLayout;
    pSide->addWidget(pRename);
    pSide->addWidget(pMove);
    pSide->addWidget(pDelete);
    pSide->addStretch();
    auto* pTop = new QHBoxLayout;
    pTop->addWidget(m_pTree, 1);
    pTop->addLayout(pSide);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addLayout(pTop);
    pLayout->addWidget(pButtons);
    resize(520, 380);
    Fill();
}

void CFavoritesOrganiser::Fill()
{
    m_pTree->clear();
    for (const QString& strFolder : m_working.Folders()) {
        auto* pFolder = new QTreeWidgetItem(m_pTree, {strFolder.isEmpty() ? QStringLiteral("(no folder)") : strFolder});
        pFolder->setData(0, kIndexRole, -1);
        pFolder->setExpanded(true);
        for (int i = 0; i < m_working.Items().size(); ++i) {
            const CFavoritesItem& item = m_working.Items()[i];
            if (item.m_strFolder != strFolder)
                continue;
            auto* pItem = new QTreeWidgetItem(
                pFolder, {item.m_strName, GroupFrequencyWithDots(item.m_nFrequency), GetModeName(item.m_nMode)});
            pItem->setData(0, kIndexRole, i);
        }
    }
    m_pTree->header()->resizeSections(QHeaderView::ResizeToContents);
}

int CFavoritesOrganiser::SelectedIndex() const
{
    const QTreeWidgetItem* pItem = m_pTree->currentItem();
    return pItem ? pItem->data(0, kIndexRole).toInt() : -1;
}

void CFavoritesOrganiser::Select(int nIndex)
{
    for (QTreeWidgetItemIterator it(m_pTree); *it; ++it) {
        if ((*it)->data(0, kIndexRole).toInt() == nIndex) {
            m_pTree->setCurrentItem(*it);
            return;
        }
    }
}

void CFavoritesOrganiser::RenameSelected(const QString& strName)
{
    const int n = SelectedIndex();
    if (n < 0 || strName.trimmed().isEmpty())
        return;
    m_working.Rename(n, strName.trimmed());
    Fill();
    Select(n);
}

void CFavoritesOrganiser::DeleteSelected()
{
    const int n = SelectedIndex();
    if (n < 0)
        return;
    m_working.Remove(n);
    Fill();
}

void CFavoritesOrganiser::MoveSelected(const QString& strFolder)
{
    const int n = SelectedIndex();
    if (n < 0)
        return;
    m_working.Move(n, strFolder.trimmed());
    Fill();
    Select(n);
}

void CFavoritesOrganiser::accept()
{
    const QList<CFavoritesItem> aBefore = m_list.Items();
    m_list.SetItems(m_working.Items());
    if (!m_list.Save()) {
        // Nothing is lost: the list keeps its saved contents and the dialog stays open.
        m_list.SetItems(aBefore);
        QMessageBox::critical(this, QStringLiteral("Error"), m_list.m_strError);
        return;
    }
    QDialog::accept();
}
