#pragma once

// The operations the rig program adds to its report lists (a QTreeWidget used as a
// multi-column list: one top-level item per row), and the open and save file dialogs.
// A row's item data is Qt::UserRole (unsigned 32-bit), its image index Qt::UserRole + 1;
// the list shows check boxes when its rows carry a check state.

#include <QString>
#include <cstdint>

class QTreeWidget;
class QWidget;

namespace ListRoles {
constexpr int Data = 0x0100;   // Qt::UserRole
constexpr int Image = 0x0101;  // Qt::UserRole + 1
constexpr uint32_t Selected = 0x0002;
}  // namespace ListRoles

// Fits a column to its header and the first nMaxRows rows (-1: all) plus 16 pixels;
// bGrowOnly never narrows it. False when the column does not exist.
bool MagicListAutoSizeColumn(QTreeWidget* pList, int nColumn, bool bGrowOnly, int nMaxRows);
// Sorts by the column; sorting again reverses, unless bAscendingOnly.
void MagicListSortItems(QTreeWidget* pList, int nColumn, bool bAscendingOnly);
void MagicListDeleteSelectedItems(QTreeWidget* pList);
// Exchanges two rows (texts, check states, selection, data, images) and keeps a selected
// moved row in view.
void MagicListSwapItems(QTreeWidget* pList, int a, int b);

// Runs the open (file must exist) or save (asks before overwriting) dialog with the
// Windows-form filter; on OK the in-out path becomes the chosen full path and the result
// is true, otherwise the path stays as it was.
bool OpenFileDialog(const QString& strDefExt, const QString& strFilter, QWidget* pParent, QString& strPath,
                    const QString& strTitle = QString());
bool SaveFileDialog(const QString& strDefExt, const QString& strFilter, QWidget* pParent, QString& strPath,
                    const QString& strTitle = QString());
