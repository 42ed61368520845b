#include "rig/requests/SelectionPanelLists.h"

#include "rig/requests/DropdownTables.h"
#include "rig/requests/RadioTableRows.h"

#include <algorithm>
#include <vector>

namespace {

bool IsBandscopeModel(const QString& strModel)
{
    for (const char* pszModel : {"IC-7800", "IC-7800-V2", "IC-7300", "IC-705", "IC-7610"})
        if (strModel == QLatin1String(pszModel))
            return true;
    return false;
}

// Kilohertz as "%04u" with a "." before the last three digits (14000 -> "14.000").
QString MegahertzText(qulonglong nKhz)
{
    QString strText = QString::number(nKhz).rightJustified(4, u'0');
    strText.insert(strText.size() - 3, u'.');
    return strText;
}

struct AdvancedItem {
    QString strPage;
    QString strName;
    int nIndex;
    QString strKey;
};

}  // namespace

void FillMenuLists(const QString& strModel, CSelectionPanel& panel)
{
    panel.SetListsRedraw(false);
    QStringList lstNames;
    GetDropdownNames(strModel, lstNames);
    panel.ShowMenusTab(!lstNames.isEmpty());
    for (const QString& strName : lstNames) {
        QStringList lstLabels;
        GetDropdownOptions(strModel, strName, lstLabels);
        panel.AddMenuList(strName, lstLabels);
    }
    if (panel.HasMenuTabs())
        panel.SelectFirstMenuTab();
    panel.SetListsRedraw(true);
}

void FillAdvancedList(const QString& strModel, CSelectionPanel& panel, const QStringList& lstStoredRanges)
{
    const bool bBandscope = IsBandscopeModel(strModel);
    const QString strSelection = panel.GetAdvancedSelection();
    panel.SetListsRedraw(false);
    panel.SetAdvancedModel(strModel);

    std::vector<AdvancedItem> vecItems;
    auto collect = [&vecItems](const QString& strPage, const QString& strName, int nIndex) {
        const QString strKey = QStringLiteral("%1-%2-%3").arg(strPage, strName, QString::number(nIndex).rightJustified(10, u'0'));
        vecItems.push_back({strPage, strName, nIndex, strKey});
    };
    const auto sliders = SliderTable();
    for (size_t i = 0; i < sliders.size(); ++i)
        if (strModel == QStringView(sliders[i].model))
            collect(QString::fromUtf16(sliders[i].page), QString::fromUtf16(sliders[i].name), static_cast<int>(i));
    if (bBandscope) {
        collect(QStringLiteral("Bandscope"), QStringLiteral("[0000]Manager"), kBandscopeManagerIndex);
        for (qsizetype j = 0; j < lstStoredRanges.size(); ++j) {
            const QStringList lstParts = lstStoredRanges[j].split(u'-');
            if (lstParts.size() != 3)
                continue;
            bool bN = false;
            bool bLow = false;
            bool bHigh = false;
            const int n = lstParts[0].toInt(&bN);
            const qulonglong nLow = lstParts[1].toULongLong(&bLow);
            const qulonglong nHigh = lstParts[2].toULongLong(&bHigh);
            if (!bN || !bLow || !bHigh || n < 0 || n > 11)
                continue;
            const QString strLabel = QStringLiteral("[%1]%2 to %3 MHz")
                                         .arg(QString::number(j + 1).rightJustified(4, u'0'), MegahertzText(nLow / 1000),
                                              MegahertzText(nHigh / 1000));
            collect(QStringLiteral("Bandscope"), strLabel, kBandscopeRangeIndexBase + n);
        }
    }
    std::sort(vecItems.begin(), vecItems.end(),
              [](const AdvancedItem& a, const AdvancedItem& b) { return a.strKey < b.strKey; });
    panel.ShowAdvancedTab(!vecItems.empty());
    for (const AdvancedItem& item : vecItems) {
        const bool bScope = item.strPage == QLatin1String("Bandscope");
        panel.AddAdvancedItem(strModel, item.strPage, bScope ? item.strName.mid(6) : item.strName, item.nIndex,
                              bScope ? 0 : 1);
    }
    if (!strSelection.isEmpty())
        panel.SelectAdvancedItem(strSelection);
    else if (panel.AdvancedItemCount() > 0)
        panel.SelectAdvancedItem(QString());
    panel.SetListsRedraw(true);
}
