#pragma once

// The favourites manager: the favourites as a tree of folders, each favourite renamed,
// deleted or moved to another folder (an existing one or a new name). The changes are
// made on a copy; OK writes them into the list and saves it, Cancel drops them.

#include "rig/favourites/FavoritesList.h"

#include <QDialog>

class QTreeWidget;
class QTreeWidgetItem;

class CFavoritesOrganiser : public QDialog {
    Q_OBJECT
public:
    explicit CFavoritesOrganiser(CFavoritesList& list, QWidget* pParent = nullptr);

    // The operations on the selected favourite; the texts come from the user's prompts
    // when not given.
    void RenameSelected(const QString& strName);
    void DeleteSelected();
    void MoveSelected(const QString& strFolder);
    // Selects the favourite of that index in the working copy.
    void Select(int nIndex);
    const CFavoritesList& Working() const { return m_working; }
    QTreeWidget* Tree() const { return m_pTree; }

    void accept() override;

private:
    void Fill();
    int SelectedIndex() const;

    CFavoritesList& m_list;
    CFavoritesList m_working;
    QTreeWidget* m_pTree = nullptr;
};
