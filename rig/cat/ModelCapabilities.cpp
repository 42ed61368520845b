#include "rig/cat/ModelCapabilities.h"

#include "rig/cat/CIVStatusText.h"
#include "rig/cat/ICOMVFOInfo.h"
#include "rig/cat/KenwoodOnOffButton.h"
#include "rig/cat/RadioModelTable.h"

namespace {

struct CatSwitchRow {
    const char* pszModel;
    bool bOn;
    const char* pszCommand;
};

// Commands that switch a radio's CAT interface on and off.
const CatSwitchRow g_aCatSwitchTable[] = {
    {"FT-847", true, "00-00-00-00-00"},
    {"FT-847", false, "00-00-00-00-80"},
    {"FT-767GX", true, "01-00-00-01-00"},
    {"FT-767GX", false, "01-00-00-01-00"},
};

}  // namespace

QString LookupControlDescription(const QString& /*strBaseModel*/, const QString& /*strItem*/)
{
    // The description table of the controls is not part of this build: no descriptions.
    return {};
}

void ListRadioCapabilities(QList<unsigned int>& lstFound, const QString& strModel, QStringList& lstSections,
                           QStringList& lstItems, QStringList& lstDetails)
{
    lstFound.clear();
    lstSections.clear();
    lstItems.clear();
    lstDetails.clear();
    const QString strBase = GetBaseModelName(strModel);
    const auto AddRow = [&](const QString& strSection, const QString& strItem, const QString& strDetails) {
        lstSections.append(strSection);
        lstItems.append(strItem);
        lstDetails.append(strDetails);
        lstFound.append(1);
    };

    // The sliders, dropdowns, meters, memory buttons and the other families' button and
    // status tables belong to the request worker's definition tables and join this
    // listing with them; the tables of the connection engine follow in section order.

    // "Buttons: VFO": the Icom VFO commands.
    if (const VfoInfoGroup* pGroup = FindICOMVFOInfo(strBase)) {
        for (const auto& pButton : pGroup->Items())
            AddRow("Buttons: VFO", pButton->Name(), pButton->Describe(LookupControlDescription(strBase, pButton->Name())));
    }
    // "Buttons: On/Off": the Kenwood-style text buttons.
    if (const OnOffButtonGroup* pGroup = FindKenwoodOnOffModel(strBase)) {
        for (const auto& pButton : pGroup->Items())
            AddRow("Buttons: On/Off", pButton->Name(), pButton->Describe(LookupControlDescription(strBase, pButton->Name())));
    }
    // "Status": the Icom status read-outs.
    if (const StatusTextGroup* pGroup = FindCIVStatusTexts(strBase)) {
        for (const auto& pText : pGroup->Items())
            AddRow("Status", pText->Name(), pText->Describe());
    }
    // "CAT: On/Off".
    for (const CatSwitchRow& row : g_aCatSwitchTable) {
        if (strBase == row.pszModel)
            AddRow("CAT: On/Off", row.bOn ? "On" : "Off", QString("Cmd = %1").arg(row.pszCommand));
    }
}
