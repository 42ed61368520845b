#include "rig/app/SelectionLists.h"

#include "rig/app/PaneWindows.h"
#include "rig/controls/FrequencyText.h"
#include "rig/favourites/BandPlan.h"
#include "rig/favourites/FavoritesList.h"
#include "rig/favourites/QuickSave.h"
#include "rig/requests/ModeTables.h"

#include <QListWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int kIndexRole = Qt::UserRole + 1;
constexpr int kFolderRole = Qt::UserRole + 2;

QWidget* PageOf(CSelectionDlg& dlg, int nPage)
{
    for (QWidget* pPage : dlg.findChildren<QWidget*>()) {
        if (pPage->property("page").toInt() == nPage)
            return pPage;
    }
    return nullptr;
}

// The page's list of that type and name, made inside the page when missing.
template <typename T>
T* ListOnPage(CSelectionDlg& dlg, int nPage, const QString& strName)
{
    QWidget* pPage = PageOf(dlg, nPage);
    if (!pPage)
        return nullptr;
    if (T* pList = pPage->findChild<T*>(strName))
        return pList;
    auto* pList = new T(pPage);
    pList->setObjectName(strName);
    auto* pLayout = qobject_cast<QVBoxLayout*>(pPage->layout());
    if (!pLayout) {
        pLayout = new QVBoxLayout(pPage);
        pLayout->setContentsMargins(0, 0, 0, 0);
    }
    pLayout->addWidget(pList);
    return pList;
}

QTreeWidgetItem* FolderItem(QTreeWidget* pTree, const QString& strFolder)
{
    const QString strText = strFolder.isEmpty() ? QStringLiteral("(no folder)") : strFolder;
    for (int i = 0; i < pTree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* pItem = pTree->topLevelItem(i);
        if (pItem->data(0, kIndexRole).toInt() == -1 && pItem->data(0, kFolderRole).toString() == strFolder)
            return pItem;
    }
    auto* pFolder = new QTreeWidgetItem(pTree, {strText});
    pFolder->setData(0, kIndexRole, -1);
    pFolder->setData(0, kFolderRole, strFolder);
    return pFolder;
}

QTreeWidgetItem* AddFavouriteItem(QTreeWidget* pTree, const CFavoritesItem& item, int nIndex)
{
    QTreeWidgetItem* pFolder = FolderItem(pTree, item.m_strFolder);
    auto* pItem = new QTreeWidgetItem(pFolder, {item.m_strName + QStringLiteral("  ") +
                                                GroupFrequencyWithDots(item.m_nFrequency)});
    pItem->setData(0, kIndexRole, nIndex);
    return pItem;
}

}  // namespace

QListWidget* SelectionBandList(CSelectionDlg& dlg)
{
    return ListOnPage<QListWidget>(dlg, CSelectionDlg::kBands, QStringLiteral("SelectionBands"));
}

QTreeWidget* SelectionFavouritesTree(CSelectionDlg& dlg)
{
    QTreeWidget* pTree = ListOnPage<QTreeWidget>(dlg, CSelectionDlg::kFavourites, QStringLiteral("SelectionFavourites"));
    if (pTree)
        pTree->setHeaderHidden(true);
    return pTree;
}

QListWidget* SelectionQuickSaveList(CSelectionDlg& dlg)
{
    return ListOnPage<QListWidget>(dlg, CSelectionDlg::kQuickSave, QStringLiteral("SelectionQuickSaves"));
}

void ReloadSelectionBands(CSelectionDlg& dlg, const BandPlan& plan)
{
    QListWidget* pList = SelectionBandList(dlg);
    if (!pList)
        return;
    pList->clear();
    for (const CBandDefinition& band : plan.m_aBands) {
        if (band.m_bEnabled)
            pList->addItem(QStringLiteral("%1  %2 - %3")
                               .arg(band.m_strTitle, GroupFrequencyWithDots(band.m_nLow),
                                    GroupFrequencyWithDots(band.m_nHigh)));
    }
}

void ReloadSelectionQuickSaves(CSelectionDlg& dlg, const CQuickSave& quickSave)
{
    QListWidget* pList = SelectionQuickSaveList(dlg);
    if (!pList)
        return;
    pList->clear();
    for (int i = 0; i < quickSave.Count(); ++i)
        pList->addItem(GroupFrequencyWithDots(static_cast<uint32_t>(quickSave.m_anFreq[i])) + QStringLiteral("  ") +
                       GetModeName(quickSave.m_anMode[i]));
}

void ReloadSelectionFavourites(CSelectionDlg& dlg, const CFavoritesList& list)
{
    QTreeWidget* pTree = SelectionFavouritesTree(dlg);
    if (!pTree)
        return;
    pTree->clear();
    for (int i = 0; i < list.Items().size(); ++i)
        AddFavouriteItem(pTree, list.Items()[i], i);
}

void AddSelectionFavourite(CSelectionDlg& dlg, const CFavoritesList& list, int nIndex)
{
    QTreeWidget* pTree = SelectionFavouritesTree(dlg);
    if (!pTree || nIndex < 0 || nIndex >= list.Items().size())
        return;
    QTreeWidgetItem* pItem = AddFavouriteItem(pTree, list.Items()[nIndex], nIndex);
    pItem->parent()->setExpanded(true);
    pTree->setCurrentItem(pItem);
}
