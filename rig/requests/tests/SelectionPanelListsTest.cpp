// The selection panel's Menus and Advanced pages filled from the tables.
#include "rig/requests/DropdownTables.h"
#include "rig/requests/SelectionPanelLists.h"

#include <gtest/gtest.h>

namespace {

// A panel that keeps what it was given.
class CRecordingPanel : public CSelectionPanel {
public:
    struct Item {
        QString strPage;
        QString strLabel;
        int nIndex;
        int nFlag;
    };
    bool m_bMenus = false;
    bool m_bAdvanced = false;
    bool m_bRedraw = true;
    int m_nRedrawOffs = 0;
    QStringList m_lstMenuNames;
    QList<QStringList> m_lstMenuLabels;
    bool m_bFirstTabSelected = false;
    QList<Item> m_lstItems;
    QString m_strSelection;

    void SetListsRedraw(bool bRedraw) override
    {
        m_bRedraw = bRedraw;
        m_nRedrawOffs += bRedraw ? 0 : 1;
    }
    void ShowMenusTab(bool bShow) override { m_bMenus = bShow; }
    void AddMenuList(const QString& strName, const QStringList& lstLabels) override
    {
        m_lstMenuNames.append(strName);
        m_lstMenuLabels.append(lstLabels);
    }
    bool HasMenuTabs() const override { return !m_lstMenuNames.isEmpty(); }
    void SelectFirstMenuTab() override { m_bFirstTabSelected = true; }
    void ShowAdvancedTab(bool bShow) override { m_bAdvanced = bShow; }
    QString GetAdvancedSelection() const override { return m_strSelection; }
    void SetAdvancedModel(const QString&) override { m_lstItems.clear(); }
    void AddAdvancedItem(const QString&, const QString& strPage, const QString& strLabel, int nIndex, int nFlag) override
    {
        m_lstItems.append({strPage, strLabel, nIndex, nFlag});
    }
    int AdvancedItemCount() const override { return static_cast<int>(m_lstItems.size()); }
    void SelectAdvancedItem(const QString& strText) override { m_strSelection = strText; }

    QList<Item> Page(const QString& strPage) const
    {
        QList<Item> lst;
        for (const Item& item : m_lstItems)
            if (item.strPage == strPage)
                lst.append(item);
        return lst;
    }
};

}  // namespace

TEST(SelectionPanelLists, MenusListEveryDropdownWithItsOptions)
{
    CRecordingPanel panel;
    FillMenuLists("IC-7300", panel);
    QStringList lstNames;
    GetDropdownNames("IC-7300", lstNames);
    EXPECT_TRUE(panel.m_bMenus);
    EXPECT_EQ(panel.m_lstMenuNames, lstNames);
    QStringList lstModes;
    GetDropdownOptions("IC-7300", "Mode", lstModes);
    EXPECT_EQ(panel.m_lstMenuLabels.value(0), lstModes);
    EXPECT_TRUE(panel.m_bFirstTabSelected);
    EXPECT_TRUE(panel.m_bRedraw);
    EXPECT_EQ(panel.m_nRedrawOffs, 1);

    CRecordingPanel none;
    FillMenuLists("No such radio", none);
    EXPECT_FALSE(none.m_bMenus);
    FillAdvancedList("No such radio", none, {});
    EXPECT_FALSE(none.m_bAdvanced);
}

TEST(SelectionPanelLists, BandscopeRangesFollowTheManagerInStoredOrder)
{
    CRecordingPanel panel;
    FillAdvancedList("IC-7300", panel,
                     {"3-14000000-14350000", "0-7000000-7200000", "12-1000000-2000000", "5-100-200-300",
                      "x-1-2", "1-500000-1800000"});
    EXPECT_TRUE(panel.m_bAdvanced);
    const QList<CRecordingPanel::Item> lstScope = panel.Page("Bandscope");
    ASSERT_EQ(lstScope.size(), 4);
    EXPECT_EQ(lstScope[0].strLabel, "Manager");
    EXPECT_EQ(lstScope[0].nIndex, kBandscopeManagerIndex);
    EXPECT_EQ(lstScope[1].strLabel, "14.000 to 14.350 MHz");
    EXPECT_EQ(lstScope[1].nIndex, kBandscopeRangeIndexBase + 3);
    EXPECT_EQ(lstScope[2].strLabel, "7.000 to 7.200 MHz");
    EXPECT_EQ(lstScope[2].nIndex, kBandscopeRangeIndexBase + 0);
    EXPECT_EQ(lstScope[3].strLabel, "0.500 to 1.800 MHz");
    for (const auto& item : lstScope)
        EXPECT_EQ(item.nFlag, 0);

    // The sliders, by page then name, carry their table rows.
    int nSliders = 0;
    for (const auto& item : panel.m_lstItems) {
        if (item.strPage == "Bandscope")
            continue;
        ++nSliders;
        EXPECT_EQ(item.nFlag, 1);
        EXPECT_GE(item.nIndex, 0);
        EXPECT_LT(item.nIndex, kBandscopeManagerIndex);
    }
    EXPECT_GT(nSliders, 0);
    for (qsizetype i = 1; i < panel.m_lstItems.size(); ++i)
        EXPECT_LE(panel.m_lstItems[i - 1].strPage, panel.m_lstItems[i].strPage);

    // Filled again, the selection stays; a model without scope lists no bandscope.
    panel.m_strSelection = "7.000 to 7.200 MHz";
    FillAdvancedList("IC-7300", panel, {"0-7000000-7200000"});
    EXPECT_EQ(panel.m_strSelection, "7.000 to 7.200 MHz");
    CRecordingPanel other;
    FillAdvancedList("TS-590", other, {"0-7000000-7200000"});
    EXPECT_TRUE(other.Page("Bandscope").isEmpty());
}
