#include "rig/requests/DropdownTables.h"

#include "rig/cat/RadioModelTable.h"
#include "rig/requests/ButtonTables.h"
#include "rig/requests/RadioTableRows.h"
#include "rig/requests/TableText.h"

namespace {

const NameMap& DropdownNameMap()
{
    static const NameMap s_map = [] {
        NameMap map;
        for (const DropdownRow& row : DropdownTable())
            map[QString::fromUtf16(row.pszModel)].append(QString::fromUtf16(row.pszName));
        return map;
    }();
    return s_map;
}

bool IsOneOf(const QString& str, std::initializer_list<const char16_t*> lst)
{
    for (const char16_t* psz : lst) {
        if (str == QStringView(psz))
            return true;
    }
    return false;
}

}  // namespace

void GetDropdownNames(const QString& strModel, QStringList& lstNames)
{
    ButtonTable::GetButtonNames(DropdownNameMap(), strModel, lstNames);
}

void GetDropdownOptions(const QString& strModel, const QString& strName, QStringList& lstOptions)
{
    for (const DropdownRow& row : DropdownTable()) {
        if (TableEquals(row.pszModel, strModel) && QStringView(row.pszName).compare(strName, Qt::CaseInsensitive) == 0) {
            lstOptions = SplitTableList(row.pszLabels);
            return;
        }
    }
}

void GetModeCommand(const QString& strModel, const QString& strLabel, QString& strCommand)
{
    strCommand.clear();
    const DropdownRow* pRow = nullptr;
    for (const DropdownRow& row : DropdownTable()) {
        if (TableEquals(row.pszModel, strModel) && QStringView(row.pszName) == u"Mode") {
            pRow = &row;
            break;
        }
    }
    if (!pRow)
        return;
    const int nIndex = SplitTableList(pRow->pszLabels).indexOf(strLabel);
    if (nIndex < 0)
        return;
    const QStringList lstCommands = SplitTableList(pRow->pszCommands);
    QString strItem = nIndex < lstCommands.size() ? lstCommands.at(nIndex) : QString();
    QString strPrefix;
    if (pRow->nKind != 0) {
        if (strModel == u"IC-R8500")
            strPrefix = QStringLiteral("CI-V ");
        else if (pRow->nKind == 2)
            strPrefix = QStringLiteral("CI-V 06-");
        else if (pRow->nKind == 3)
            strPrefix = QStringLiteral("*M");
        else if (pRow->nKind == 4)
            strPrefix = QStringLiteral("*RMM");
        else if (pRow->nKind == 5)
            strPrefix = QStringLiteral("*RSM");
    }
    if (GetRadioFamily(strModel) == FamilyYaesu) {
        while (strItem.count(u'-') < 4)
            strItem += QStringLiteral("-00");
    }
    strCommand = strPrefix + strItem;
}

bool HasSecondVfo(const QString& strModel)
{
    switch (GetRadioFamily(strModel)) {
    case FamilyElecraft:
    case FamilyKenwood:
    case FamilyPowerSdr:
    case FamilyYaesuText:
    case FamilySdrRadio:
    case FamilySienna:
        return true;
    case FamilyIcom:
        return IsOneOf(strModel, {u"IC-7600-V2", u"IC-7100-V2", u"IC-7700-V2", u"IC-7300", u"IC-705", u"IC-7800-V2",
                                  u"IC-7610", u"IC-910H", u"IC-9700"});
    case FamilyYaesu:
        return IsOneOf(strModel, {u"FTDX-101D-MP", u"FT-847", u"FT-1000MP MkV", u"FT-1000D", u"FT-920", u"FT-991",
                                  u"FT-991A", u"FT-891", u"FTDX-10"});
    case FamilyTenTec:
        return strModel != u"TT-OMNI VI";
    default:
        return false;
    }
}

bool IsVfoBDisplayOnly(const QString& strModel)
{
    return GetRadioFamily(strModel) == FamilyYaesu && strModel == u"FT-817";
}

bool HasSubReceiverMeter(const QString& strModel)
{
    switch (GetRadioFamily(strModel)) {
    case FamilyKenwood:
        return IsOneOf(strModel, {u"TS-2000", u"TS-990"});
    case FamilyYaesu:
        return strModel == u"FT-1000MP MkV";
    case FamilyTenTec:
        return strModel == u"TT-Orion";
    case FamilyPowerSdr:
        return strModel == u"PowerSDR";
    case FamilyYaesuText:
        return IsOneOf(strModel, {u"FT-2000", u"FTDX-5000", u"FTDX-9000"});
    default:
        return false;
    }
}
