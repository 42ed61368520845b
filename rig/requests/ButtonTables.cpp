#include "rig/requests/ButtonTables.h"

#include "rig/cat/ICOMVFOInfo.h"
#include "rig/cat/KenwoodOnOffButton.h"
#include "rig/requests/RadioTableRows.h"
#include "rig/requests/TableText.h"

namespace {

template <class Row>
void AddRows(NameMap& map, std::span<const Row> rows)
{
    for (const Row& row : rows)
        ButtonTable::AddName(map, QString::fromUtf16(row.pszModel), QString::fromUtf16(row.pszName));
}

const NameMap& VfoButtonMap()
{
    static const NameMap s_map = [] {
        NameMap map;
        AddRows(map, YaesuBinaryVfoTable());
        AddRows(map, ElecraftVfoTable());
        AddRows(map, AlincoVfoTable());
        AddRows(map, TextVfoTable());
        AddRows(map, TenTecVfoTable());
        return map;
    }();
    return s_map;
}

const NameMap& IcomMemoryButtonMap()
{
    static const NameMap s_map = [] {
        NameMap map;
        AddRows(map, IcomMemoryButtonTable());
        return map;
    }();
    return s_map;
}

}  // namespace

void ButtonTable::AddName(NameMap& map, const QString& strModel, const QString& strNames)
{
    // A button name never holds a comma; a single name is appended whole (an empty name too).
    QStringList& lst = map[strModel];
    if (strNames.isEmpty())
        lst.append(strNames);
    else
        lst.append(strNames.split(u','));
}

void ButtonTable::GetButtonNames(const NameMap& map, const QString& strModel, QStringList& lstNames)
{
    const auto it = map.find(strModel);
    lstNames = it == map.end() ? QStringList() : it->second;
}

const NameMap& GetButtonTable()
{
    static const NameMap s_map = [] {
        NameMap map;
        for (const YaesuBinaryButtonRow& row : YaesuBinaryButtonTable())
            ButtonTable::AddName(map, QString::fromUtf16(row.pszModel), QString::fromUtf16(row.pszNames));
        AddRows(map, AlincoButtonTable());
        AddRows(map, ElecraftButtonTable());
        AddRows(map, SiennaButtonTable());
        AddRows(map, Pcr1000ButtonTable());
        AddRows(map, Nrd535ButtonTable());
        const OnOffButtonMap& onOff = KenwoodOnOffButtonTable();
        for (const QString& strModel : onOff.Models()) {
            if (const OnOffButtonGroup* pGroup = onOff.Find(strModel)) {
                for (const auto& pButton : pGroup->Items())
                    map[strModel].append(pButton->Name());
            }
        }
        AddRows(map, TenTecButtonTable());
        AddRows(map, IcomButtonTableA());
        AddRows(map, IcomButtonTableB());
        AddRows(map, IcomButtonTableC());
        return map;
    }();
    return s_map;
}

void GetVfoButtonNames(const QString& strModel, QStringList& lstNames)
{
    if (const VfoInfoGroup* pGroup = FindICOMVFOInfo(strModel)) {
        for (const auto& pOperation : pGroup->Items())
            lstNames.append(pOperation->Name());
        return;
    }
    ButtonTable::GetButtonNames(VfoButtonMap(), strModel, lstNames);
}

void GetIcomMemoryButtonNames(const QString& strModel, QStringList& lstNames)
{
    ButtonTable::GetButtonNames(IcomMemoryButtonMap(), strModel, lstNames);
}

void GetMemoryChannelControl(const QString& strModel, QString& strControl)
{
    strControl.clear();
    for (const MemoryChannelRow& row : MemoryChannelTable()) {
        if (TableEquals(row.pszModel, strModel)) {
            strControl = QString::fromUtf16(row.pszControl);
            return;
        }
    }
}
