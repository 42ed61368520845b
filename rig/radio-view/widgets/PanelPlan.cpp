#include "rig/radio-view/widgets/PanelPlan.h"

#include "rig/controls/OptionArrays.h"
#include "rig/controls/RigOptionStore.h"
#include "rig/requests/ButtonTables.h"
#include "rig/requests/DropdownTables.h"
#include "rig/requests/MeterTables.h"
#include "rig/requests/PanelTables.h"
#include "rig/requests/SliderTables.h"
#include "station/core/StrList.h"

namespace {

const QString kHideKey = QStringLiteral("CRadioView::Layout1::Hide::");
const QString kHide2Key = QStringLiteral("CRadioView::Layout1::Hide2::");
const QString kMapsKey = QStringLiteral("CRadioView::Layout1::Maps::");
const QString kMultiKey = QStringLiteral("CRadioView::Layout1::Multi::");
const QString kSingleKey = QStringLiteral("CRadioView::Layout1::Single::");
const QString kStyleKey = QStringLiteral("CRadioView::Layout1::Style::");

bool IsTransmitName(const QString& strName)
{
    return strName.compare("tx", Qt::CaseInsensitive) == 0 || strName.compare("tune", Qt::CaseInsensitive) == 0 ||
           strName.compare("vox", Qt::CaseInsensitive) == 0;
}

QStringList SortedOnOffNames(const QString& strModel)
{
    QStringList lstNames;
    ButtonTable::GetButtonNames(GetButtonTable(), strModel, lstNames);
    ifc::CStrList sorted;
    for (const QString& strName : lstNames)
        sorted.Add(strName);
    sorted.Sort();
    QStringList lstSorted;
    for (int i = 0; i < sorted.GetCount(); ++i)
        lstSorted << sorted.Get(i);
    return lstSorted;
}

// A Maps entry: name " = " category " : " target; false without both separators.
bool SplitMapping(const QString& strEntry, QString& strName, QString& strCategory, QString& strTarget)
{
    const int nEquals = strEntry.indexOf(" = ");
    if (nEquals < 0)
        return false;
    const int nColon = strEntry.indexOf(" : ", nEquals + 3);
    if (nColon < 0)
        return false;
    strName = strEntry.left(nEquals);
    strCategory = strEntry.mid(nEquals + 3, nColon - nEquals - 3);
    strTarget = strEntry.mid(nColon + 3);
    return true;
}

}  // namespace

PanelLayoutOptions PanelLayoutOptions::Read(const QString& strModel)
{
    PanelLayoutOptions options;
    options.bHide = RigOptions::ReadInt(kHideKey + strModel, 0) == 1;
    options.bHide2 = RigOptions::ReadInt(kHide2Key + strModel, 0) == 1;
    ReadOptionStringArray(kMapsKey + strModel, options.lstMaps);
    ReadOptionStringArray(kMultiKey + strModel, options.lstMulti);
    ReadOptionStringArray(kSingleKey + strModel, options.lstSingle);
    ReadOptionIntArray(kStyleKey + strModel, options.lstStyle);
    return options;
}

void PanelLayoutOptions::Write(const QString& strModel) const
{
    RigOptions::WriteInt(kHideKey + strModel, bHide ? 1 : 0);
    RigOptions::WriteInt(kHide2Key + strModel, bHide2 ? 1 : 0);
    WriteOptionStringArray(kMapsKey + strModel, lstMaps);
    WriteOptionStringArray(kMultiKey + strModel, lstMulti);
    WriteOptionStringArray(kSingleKey + strModel, lstSingle);
    WriteOptionIntArray(kStyleKey + strModel, lstStyle);
}

void WriteLayoutRecord(const LayoutRecord& record)
{
    PanelLayoutOptions options;
    options.lstMaps = record.lstC;
    options.lstMulti = record.lstB;
    options.lstSingle = record.lstA;
    for (const unsigned nStyle : record.lstStyle)
        options.lstStyle << static_cast<int>(nStyle);
    // Hide and Hide2 keep the sender's numbers (only 1 switches them on when read).
    RigOptions::WriteInt(kHideKey + record.strModel, record.nHide);
    RigOptions::WriteInt(kHide2Key + record.strModel, record.nHide2);
    WriteOptionStringArray(kMapsKey + record.strModel, options.lstMaps);
    WriteOptionStringArray(kMultiKey + record.strModel, options.lstMulti);
    WriteOptionStringArray(kSingleKey + record.strModel, options.lstSingle);
    WriteOptionIntArray(kStyleKey + record.strModel, options.lstStyle);
}

void FillLayoutRecord(const PanelPlan& plan, LayoutRecord& record)
{
    record.nHide = plan.bHideDropdowns ? 1 : 0;
    record.nHide2 = plan.bHideMeters ? 1 : 0;
    record.strModel = plan.strModel;
    for (auto it = plan.mapMappings.constBegin(); it != plan.mapMappings.constEnd(); ++it) {
        record.lstA << it.key();
        record.lstC << it->strCategory + QStringLiteral(" : ") + it->strTarget;
    }
    record.lstStyle.clear();
    for (const int nStyle : plan.lstStyle)
        record.lstStyle << static_cast<unsigned>(nStyle);
}

int PanelPlan::PlaceOf(const QString& strName) const
{
    for (int i = 0; i < kPlaces; ++i) {
        if (!aPlaces[i].strName.isEmpty() && aPlaces[i].strName == strName)
            return i;
    }
    return -1;
}

int PanelPlan::DropdownPlaceOf(const QString& strName) const
{
    for (int i = 0; i < kDropdownPlaces; ++i) {
        if (!aDropdowns[i].strName.isEmpty() && aDropdowns[i].strName == strName)
            return i;
    }
    return -1;
}

bool PanelPlan::IsPlaceShown(int nPlace) const
{
    return nPlace >= 0 && nPlace < kPlaces && !aPlaces[nPlace].strName.isEmpty();
}

QStringList ReadSliderLayout(const QString& strModel, int nLayout)
{
    const QString strName = nLayout == 0 ? QString("%1 %2").arg("Main Slider Layout", strModel)
                                         : QString("%1 %2 %3")
                                               .arg("Main Slider Layout")
                                               .arg(nLayout, 3, 10, QChar('0'))
                                               .arg(strModel);
    QStringList lstNames;
    ReadOptionStringArray(strName, lstNames);
    if (lstNames.isEmpty())
        GetDefaultSliderLayout(strModel, nLayout, lstNames);
    return lstNames;
}

bool IsSliderLayoutDefined(const QStringList& lstNames)
{
    for (const QString& strName : lstNames) {
        if (!strName.isEmpty())
            return true;
    }
    return false;
}

namespace {

// The first six rows of a layout without its completely empty rows.
QList<QStringList> UsedRows(const QStringList& lstNames)
{
    QList<QStringList> lstRows;
    for (int nRow = 0; nRow < 6 && nRow * 4 < lstNames.size(); ++nRow) {
        const QStringList lstRow = lstNames.mid(nRow * 4, 4);
        if (IsSliderLayoutDefined(lstRow))
            lstRows << lstRow;
    }
    return lstRows;
}

}  // namespace

int CountLayoutRows(const QStringList& lstNames)
{
    // Names after removing the empty rows, rounded up to whole rows.
    QList<QStringList> lstRows;
    for (int nRow = 0; nRow * 4 < lstNames.size(); ++nRow) {
        const QStringList lstRow = lstNames.mid(nRow * 4, 4);
        if (IsSliderLayoutDefined(lstRow))
            lstRows << lstRow;
    }
    int nNames = 0;
    for (const QStringList& lstRow : lstRows)
        nNames += static_cast<int>(lstRow.size());
    return std::min(6, (nNames + 3) / 4);
}

QStringList StripSlotsOfLayout(const QStringList& lstNames)
{
    const QList<QStringList> lstRows = UsedRows(lstNames);
    QStringList lstSlots;
    for (qsizetype i = lstRows.size(); i < 6; ++i)
        lstSlots << QString() << QString() << QString() << QString();
    for (QStringList lstRow : lstRows) {
        while (lstRow.size() < 4)
            lstRow << QString();
        lstSlots << lstRow;
    }
    return lstSlots;
}

int NextSliderLayout(const std::array<QStringList, 6>& aLayouts, int nCurrent)
{
    int n = nCurrent;
    for (int nStep = 0; nStep < 6; ++nStep) {
        n = (n + 1) % 6;
        if (IsSliderLayoutDefined(aLayouts[n]))
            return n;
    }
    return nCurrent;
}

PanelPlan BuildPanelPlan(const QString& strModel, const PanelLayoutOptions& layout, const QString& strPanelOptions,
                         const PanelCustomSet& custom, const std::array<QStringList, 6>& aSliderLayouts)
{
    PanelPlan plan;
    plan.strModel = strModel;
    const QString strOptions = strPanelOptions.isEmpty() ? QString() : strPanelOptions.toLower() + ' ';
    const bool bNoTx = strOptions.contains("no_tx ");

    plan.bDualVfo = HasSecondVfo(strModel);
    GetStatusItemNames(strModel, plan.lstStatusLabels);

    // Name lists, in the build's order.
    GetIcomMemoryButtonNames(strModel, plan.lstMemoryNames);
    GetMeterNames(strModel, plan.lstMeterNames);
    GetDropdownNames(strModel, plan.lstDropdownNames);
    plan.lstOnOffNames = SortedOnOffNames(strModel);
    GetVfoButtonNames(strModel, plan.lstVfoNames);
    if (bNoTx)
        plan.lstOnOffNames.removeIf(IsTransmitName);
    GetMemoryChannelControl(strModel, plan.strMemChannelButton);
    if (!plan.strMemChannelButton.isEmpty())
        plan.lstMemoryNames << plan.strMemChannelButton;
    plan.lstVfoNames = plan.lstVfoNames.mid(0, 6);

    // Slider strip.
    plan.aSliderLayouts = aSliderLayouts;
    for (int n = 0; n < 6; ++n)
        plan.nSliderRowCount = std::max(plan.nSliderRowCount, CountLayoutRows(aSliderLayouts[n]));
    for (int n = 1; n < 6; ++n)
        plan.bSeveralSliderLayouts = plan.bSeveralSliderLayouts || IsSliderLayoutDefined(aSliderLayouts[n]);

    plan.bHideDropdowns = layout.bHide;
    plan.lstStyle = layout.lstStyle;
    plan.bHideMeters = layout.bHide2;
    QStringList lstMulti = layout.lstMulti;
    lstMulti.removeAll(QString());
    for (const QString& strName : plan.lstDropdownNames) {
        if (!lstMulti.contains(strName))
            lstMulti << strName;
    }
    const auto StyleAt = [&layout](int nIndex) { return nIndex < layout.lstStyle.size() ? layout.lstStyle[nIndex] : 0; };

    // Button mappings: only for names of the Single list that are no radio button and
    // whose target exists.
    for (const QString& strEntry : layout.lstMaps) {
        QString strName, strCategory, strTarget;
        if (!SplitMapping(strEntry, strName, strCategory, strTarget))
            continue;
        if (!layout.lstSingle.contains(strName) || plan.lstMemoryNames.contains(strName) ||
            plan.lstVfoNames.contains(strName) || plan.lstOnOffNames.contains(strName))
            continue;
        bool bExists = false;
        if (strCategory == "CAT Commands") {
            bExists = custom.lstCatCommands.contains(strTarget);
        } else if (strCategory == "Macros") {
            bExists = custom.lstMacros.contains(strTarget);
        } else if (plan.lstDropdownNames.contains(strCategory)) {
            QStringList lstOptions;
            GetDropdownOptions(strModel, strCategory, lstOptions);
            bExists = lstOptions.contains(strTarget);
        }
        if (!bExists)
            continue;
        plan.mapMappings.insert(strName, PanelMapping{strCategory, strTarget, "Mapped to " + strTarget});
        plan.lstMappedButtons << strName;
    }

    // Dropdown places.
    for (int j = 0; j < PanelPlan::kDropdownPlaces; ++j) {
        const QString strName = j < lstMulti.size() ? lstMulti[j] : QString();
        if (!strName.isEmpty() && plan.lstDropdownNames.contains(strName))
            plan.aDropdowns[j] = PanelButtonPlace{strName, StyleAt(66 + j)};
    }

    // Button places.
    if (layout.lstSingle.isEmpty()) {
        for (int i = 0; i < 6 && i < plan.lstMemoryNames.size(); ++i) {
            plan.aPlaces[6 + i] = PanelButtonPlace{plan.lstMemoryNames[i], 0};
            plan.bMemoryColumnUsed = true;
        }
        for (int i = 0; i < plan.lstVfoNames.size(); ++i) {
            plan.aPlaces[i] = PanelButtonPlace{plan.lstVfoNames[i], 0};
            plan.bVfoColumnUsed = true;
        }
        for (int i = 0; i < 54 && i < plan.lstOnOffNames.size(); ++i) {
            plan.aPlaces[12 + i] = PanelButtonPlace{plan.lstOnOffNames[i], 0};
            plan.nHighestMainColumn = std::max(plan.nHighestMainColumn, i / 6);
        }
    } else {
        for (int i = 0; i < PanelPlan::kPlaces; ++i) {
            const QString strName = i < layout.lstSingle.size() ? layout.lstSingle[i] : QString();
            if (strName.isEmpty())
                continue;
            const bool bKnown = plan.lstMemoryNames.contains(strName) || plan.lstVfoNames.contains(strName) ||
                                plan.lstOnOffNames.contains(strName) || plan.mapMappings.contains(strName);
            if (!bKnown)
                continue;
            if (bNoTx && (strName.compare("tx", Qt::CaseInsensitive) == 0 ||
                          strName.compare("tune", Qt::CaseInsensitive) == 0))
                continue;
            plan.aPlaces[i] = PanelButtonPlace{strName, StyleAt(i)};
            if (i < 6)
                plan.bVfoColumnUsed = true;
            else if (i < 12)
                plan.bMemoryColumnUsed = true;
            else if (i < 54)
                plan.nHighestMainColumn = std::max(plan.nHighestMainColumn, (i - 12) / 6);
            else if (i < 60)
                plan.bExtraColumnAUsed = plan.bExtraColumnsUsed = true;
            else
                plan.bExtraColumnsUsed = true;
        }
    }

    for (const QString& strName : plan.lstOnOffNames) {
        if (strName.compare("TX", Qt::CaseInsensitive) == 0)
            plan.bHasTxButton = true;
    }
    plan.lstMeterNames = plan.lstMeterNames.mid(0, 3);
    return plan;
}
