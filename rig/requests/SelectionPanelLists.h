#pragma once

// Fills the selection side panel's two radio-dependent pages from the compiled-in tables:
// "Menus" (one list per dropdown of the model with its options) and "Advanced" (the model's
// sliders by page and, for the Icom scope radios, the bandscope manager and the stored ranges).
// Runs on the user-interface thread; it does not talk to the radio.

#include <QString>
#include <QStringList>

// What the fill routines need of the panel (the panel window implements it).
class CSelectionPanel {
public:
    virtual ~CSelectionPanel() = default;
    // Switches redrawing of the panel's lists off (false) and on again (true).
    virtual void SetListsRedraw(bool bRedraw) = 0;
    virtual void ShowMenusTab(bool bShow) = 0;
    // Finds or creates the list of the dropdown and appends one line per label ("- - -" for an
    // empty one).
    virtual void AddMenuList(const QString& strName, const QStringList& lstLabels) = 0;
    // Whether menu lists exist and the Menus page has a tab; selects the first tab.
    virtual bool HasMenuTabs() const = 0;
    virtual void SelectFirstMenuTab() = 0;
    virtual void ShowAdvancedTab(bool bShow) = 0;
    // Text of the Advanced list's current selection (empty for none).
    virtual QString GetAdvancedSelection() const = 0;
    virtual void SetAdvancedModel(const QString& strModel) = 0;
    virtual void AddAdvancedItem(const QString& strModel, const QString& strPage, const QString& strLabel, int nIndex,
                                 int nFlag) = 0;
    virtual int AdvancedItemCount() const = 0;
    // Selects the first item whose text equals the text; an empty text selects none.
    virtual void SelectAdvancedItem(const QString& strText) = 0;
};

// Index of the bandscope manager item, and of stored range n (0..11) = base + n.
constexpr int kBandscopeManagerIndex = 2482;
constexpr int kBandscopeRangeIndexBase = 2483;

void FillMenuLists(const QString& strModel, CSelectionPanel& panel);
// lstStoredRanges: the "ICOMBandscopeData" option, items "n-lowHz-highHz".
void FillAdvancedList(const QString& strModel, CSelectionPanel& panel, const QStringList& lstStoredRanges);
