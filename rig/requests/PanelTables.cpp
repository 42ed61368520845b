#include "rig/requests/PanelTables.h"

#include "rig/requests/RadioTableRows.h"
#include "rig/requests/TableText.h"

#include <map>

namespace {

template <class Row>
void AppendLabels(std::span<const Row> rows, const QString& strModel, QStringList& lstNames)
{
    for (const Row& row : rows) {
        if (TableEquals(row.pszModel, strModel))
            lstNames.append(QString::fromUtf16(row.pszLabel));
    }
}

using ToneMap = std::map<QString, QStringList>;

const ToneMap& ToneList1Map()
{
    static const ToneMap s_map = [] {
        ToneMap map;
        for (const ToneListRow& row : ToneListTable()) {
            QStringList lst = SplitTableList(row.pszList1);
            if (row.bBurst == 1)
                lst.append(QStringLiteral("1750"));
            map[QString::fromUtf16(row.pszModel)] = lst;
        }
        return map;
    }();
    return s_map;
}

const ToneMap& ToneList2Map()
{
    static const ToneMap s_map = [] {
        ToneMap map;
        for (const ToneListRow& row : ToneListTable())
            map[QString::fromUtf16(row.pszModel)] = SplitTableList(row.pszList2);
        return map;
    }();
    return s_map;
}

using DescriptionMap = std::map<QString, QString>;

// Model name -> its descriptions. Each model table also holds the pairs of the model tables
// before it (a repeated name takes the later text); the default table sits under "".
const std::map<QString, DescriptionMap>& DescriptionMaps()
{
    static const std::map<QString, DescriptionMap> s_maps = [] {
        std::map<QString, DescriptionMap> maps;
        DescriptionMap working;
        DescriptionMap defaults;
        QString strCurrent;
        bool bHaveCurrent = false;
        for (const ControlDescriptionRow& row : ControlDescriptionTable()) {
            const QString strTable = QString::fromUtf16(row.pszTable);
            if (strTable.isEmpty()) {
                defaults[QString::fromUtf16(row.pszControl)] = QString::fromUtf16(row.pszDescription);
                continue;
            }
            if (bHaveCurrent && strTable != strCurrent)
                maps[strCurrent] = working;
            strCurrent = strTable;
            bHaveCurrent = true;
            working[QString::fromUtf16(row.pszControl)] = QString::fromUtf16(row.pszDescription);
        }
        if (bHaveCurrent)
            maps[strCurrent] = working;
        maps[QString()] = defaults;
        return maps;
    }();
    return s_maps;
}

}  // namespace

void GetStatusItemNames(const QString& strModel, QStringList& lstNames)
{
    lstNames.clear();
    AppendLabels(Pcr1000StatusTable(), strModel, lstNames);
    AppendLabels(YaesuBinaryStatusTable(), strModel, lstNames);
    AppendLabels(ElecraftStatusTable(), strModel, lstNames);
    AppendLabels(SiennaStatusTable(), strModel, lstNames);
    AppendLabels(TextStatusTable(), strModel, lstNames);
    AppendLabels(TenTecStatusTable(), strModel, lstNames);
}

bool GetToneList(const QString& strModel, bool bFirst, QStringList& lstTones)
{
    lstTones.clear();
    const ToneMap& map = bFirst ? ToneList1Map() : ToneList2Map();
    const auto it = map.find(strModel);
    if (it == map.end())
        return false;
    lstTones = it->second;
    return true;
}

QString GetToneText(const QString& strModel, bool bSecond, int nIndex)
{
    const ToneMap& map = bSecond ? ToneList2Map() : ToneList1Map();
    const auto it = map.find(strModel);
    if (it == map.end() || nIndex < 0 || nIndex >= it->second.size())
        return {};
    return it->second.at(nIndex);
}

void GetDefaultSliderLayout(const QString& strModel, int nLayout, QStringList& lstNames)
{
    lstNames.clear();
    for (const DefaultSliderLayoutRow& row : DefaultSliderLayoutTable()) {
        if (row.nLayout == nLayout && TableEquals(row.pszModel, strModel))
            lstNames.append(QString::fromUtf16(row.pszSlider));
    }
}

QString GetControlDescription(const QString& strModel, const QString& strControl)
{
    const auto& maps = DescriptionMaps();
    auto it = maps.find(strModel);
    if (strModel.isEmpty() || it == maps.end())
        it = maps.find(QString());
    const auto itText = it->second.find(strControl);
    return itText == it->second.end() ? QString() : itText->second;
}

QString LookupControlDescription(const QString& strBaseModel, const QString& strItem)
{
    const auto& maps = DescriptionMaps();
    if (!strBaseModel.isEmpty()) {
        const auto it = maps.find(strBaseModel);
        if (it != maps.end()) {
            const auto itText = it->second.find(strItem);
            if (itText != it->second.end())
                return itText->second;
        }
    }
    const auto& defaults = maps.at(QString());
    const auto itText = defaults.find(strItem);
    return itText == defaults.end() ? QString() : itText->second;
}
