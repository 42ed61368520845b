#pragma once

// The lists the Selection window shows on its pages: the enabled bands (page 4096), the
// favourites as a tree of folders (4097) and the quick saves (4099). Each list is made
// inside its page on first use and filled again on every reload.

struct BandPlan;
class CFavoritesList;
class CSelectionDlg;
class QListWidget;
class QTreeWidget;
struct CQuickSave;

// The lists by their page (made when missing).
QListWidget* SelectionBandList(CSelectionDlg& dlg);
QTreeWidget* SelectionFavouritesTree(CSelectionDlg& dlg);
QListWidget* SelectionQuickSaveList(CSelectionDlg& dlg);

// One line per enabled band: "<title>  <low> - <high>" with the frequencies in dotted form.
void ReloadSelectionBands(CSelectionDlg& dlg, const BandPlan& plan);
// One line per quick save: "<frequency in dotted form>  <mode>".
void ReloadSelectionQuickSaves(CSelectionDlg& dlg, const CQuickSave& quickSave);
// One top-level item per folder, each favourite under it; an item's data is its index.
void ReloadSelectionFavourites(CSelectionDlg& dlg, const CFavoritesList& list);
// Adds the favourite of that index to the tree (under its folder, made when missing) and
// selects it; an index that is not in the list changes nothing.
void AddSelectionFavourite(CSelectionDlg& dlg, const CFavoritesList& list, int nIndex);
