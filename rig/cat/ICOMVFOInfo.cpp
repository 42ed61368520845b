#include "rig/cat/ICOMVFOInfo.h"

#include "rig/cat/Connection.h"

QString CICOMVFOInfo::Describe(const QString& strTooltip) const
{
    return QString::asprintf("Set = %02X-%02X,Tooltip = ", m_nCmd, m_nSubCmd) + strTooltip;
}

int CICOMVFOInfo::Press(CConnection& connection) const
{
    connection.SelectVfo(m_nCmd, m_nSubCmd);
    return 1;
}

namespace {

struct VfoRow {
    const char16_t* pszName;
    uint8_t nCmd;
    uint8_t nSubCmd;
};

struct VfoModels {
    std::vector<const char*> lstModels;
    std::vector<VfoRow> lstButtons;
};

VfoInfoMap BuildTable()
{
    const std::vector<VfoModels> lstRows = {
        {{"IC-703", "IC-706", "IC-706MkIIG", "IC-718", "IC-746", "IC-746Pro", "IC-7000", "IC-7200"},
         {{u"VFO", 0x07, 0xFF}, {u"VFO A", 0x07, 0x00}, {u"VFO B", 0x07, 0x01}, {u"A = B", 0x07, 0xA0}, {u"A / B", 0x07, 0xB0}}},
        {{"IC-7410"}, {{u"VFO A", 0x07, 0x00}, {u"VFO B", 0x07, 0x01}, {u"A = B", 0x07, 0xA0}, {u"A / B", 0x07, 0xB0}}},
        {{"IC-707", "IC-725", "IC-736", "IC-765"},
         {{u"VFO", 0x07, 0xFF}, {u"VFO A", 0x07, 0x00}, {u"VFO B", 0x07, 0x01}, {u"A = B", 0x07, 0xA0}}},
        {{"IC-821H", "IC-9700", "IC-705", "IC-910H"},
         {{u"VFO", 0x07, 0xFF}, {u"VFO A", 0x07, 0x00}, {u"VFO B", 0x07, 0x01}, {u"A = B", 0x07, 0xA0},
          {u"M / S", 0x07, 0xB0}, {u"Main", 0x07, 0xD0}, {u"Sub", 0x07, 0xD1}}},
        {{"IC-735", "TT-OMNI VI"}, {{u"VFO", 0x07, 0xFF}, {u"VFO A", 0x07, 0x00}, {u"VFO B", 0x07, 0x01}}},
        {{"IC-751A", "IC-751A (Piexx)", "IC-R9500"}, {{u"VFO", 0x07, 0xFF}}},
        {{"IC-756", "IC-756Pro", "IC-756ProII", "IC-756ProIII"},
         {{u"VFO", 0x07, 0xFF}, {u"M / S", 0x07, 0xB0}, {u"M = S", 0x07, 0xB1}, {u"Dw Off", 0x07, 0xC0},
          {u"Dw On", 0x07, 0xC1}, {u"Main", 0x07, 0xD0}, {u"Sub", 0x07, 0xD1}}},
        {{"IC-781"}, {{u"Dw Off", 0x07, 0xC0}, {u"Dw On", 0x07, 0xC1}}},
        {{"IC-7600", "IC-7600-V2"},
         {{u"VFO", 0x07, 0xFF}, {u"VFO A", 0x07, 0xD0}, {u"VFO B", 0x07, 0xD1}, {u"A = B", 0x07, 0xB1}, {u"A / B", 0x07, 0xB0}}},
        {{"IC-7610"},
         {{u"VFO", 0x07, 0xFF}, {u"VFO A", 0x07, 0xD0}, {u"VFO B", 0x07, 0xD1}, {u"A = B", 0x07, 0xB1},
          {u"A / B", 0x07, 0xB0}, {u"Dw Off", 0x07, 0xC0}, {u"Dw On", 0x07, 0xC1}}},
        {{"IC-7800", "IC-7800-V2"},
         {{u"VFO", 0x07, 0xFF}, {u"M / S", 0x07, 0xB0}, {u"M = S", 0x07, 0xB1}, {u"Main", 0x07, 0xD0}, {u"Sub", 0x07, 0xD1}}},
        {{"IC-9100"},
         {{u"VFO A", 0x07, 0x00}, {u"VFO B", 0x07, 0x01}, {u"A <> B", 0x07, 0xB0}, {u"A = B", 0x07, 0xA0},
          {u"M / S", 0x07, 0xB0}, {u"M = S", 0x07, 0xB1}, {u"Main", 0x07, 0xD0}, {u"Sub", 0x07, 0xD1}}},
        {{"ID-51-AE"}, {{u"A Band", 0x07, 0xD0}, {u"B Band", 0x07, 0xD1}}},
        {{"ID-5100"}, {{u"B Band", 0x07, 0xD1}, {u"A Band", 0x07, 0xD0}}},
        {{"IC-7100", "IC-7100-V2"},
         {{u"VFO A", 0x07, 0x00}, {u"VFO B", 0x07, 0x01}, {u"A <> B", 0x07, 0xB0}, {u"A = B", 0x07, 0xA0}}},
        {{"IC-7700", "IC-7700-V2", "IC-7300"},
         {{u"VFO A", 0x07, 0x00}, {u"VFO B", 0x07, 0x01}, {u"A / B", 0x07, 0xB0}, {u"A = B", 0x07, 0xA0}}},
        {{"IC-775DSP"},
         {{u"VFO", 0x07, 0xFF}, {u"M / S", 0x07, 0xB0}, {u"M = S", 0x07, 0xB1}, {u"Dw Off", 0x07, 0xC0}, {u"Dw On", 0x07, 0xC1}}},
        {{"IC-R8500"}, {{u"MCL", 0x0B, 0xFF}, {u"MW", 0x09, 0xFF}}},
    };
    VfoInfoMap map;
    for (const VfoModels& row : lstRows) {
        for (const char* pszModel : row.lstModels) {
            VfoInfoGroup group(QString::fromLatin1(pszModel));
            for (const VfoRow& button : row.lstButtons)
                group.Add(std::make_shared<const CICOMVFOInfo>(button.pszName, button.nCmd, button.nSubCmd),
                          QString::fromUtf16(button.pszName));
            map.AddGroup(std::move(group));
        }
    }
    return map;
}

}  // namespace

const VfoInfoMap& ICOMVFOInfoTable()
{
    static const VfoInfoMap map = BuildTable();
    return map;
}

// Built during start-up, before any thread exists.
const VfoInfoMap& g_mapICOMVFOInfo = ICOMVFOInfoTable();

const VfoInfoGroup* FindICOMVFOInfo(const QString& strModel)
{
    return g_mapICOMVFOInfo.Find(strModel);
}

bool GetICOMVfoButtonNames(const QString& strModel, QStringList& lstNames)
{
    const VfoInfoGroup* pGroup = FindICOMVFOInfo(strModel);
    if (!pGroup)
        return false;
    for (const auto& pButton : pGroup->Items())
        lstNames.append(pButton->Name());
    return true;
}
