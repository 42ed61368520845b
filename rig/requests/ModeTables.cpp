#include "rig/requests/ModeTables.h"

#include "rig/requests/RadioTableRows.h"
#include "rig/requests/TableText.h"

#include <map>

namespace {

struct ModeText {
    const char16_t* pszDisplay;
    const char16_t* pszSpoken;
};

// Index = mode code. The spoken texts are read by the speech output: ", " spells letters.
const ModeText g_aModeTexts[] = {
    {u"NONE", u"Mode unknown"},        {u"LSB", u"Lower sideband"},
    {u"USB", u"Upper sideband"},       {u"CW", u"C , W"},
    {u"CW-R", u"Reverse , C , W"},     {u"AM", u"A , M"},
    {u"WFM", u"Wide F , M"},           {u"FM", u"F , M"},
    {u"DIG", u"Digital"},              {u"PKT", u"Packet"},
    {u"RTTY", u"R , T , T , Y"},       {u"RTTY-R", u"Reverse , R , T , T , Y"},
    {u"NONE", u"Mode unknown"},        {u"FSK", u"F , S , K"},
    {u"FSK-R", u"Reverse , F , S , K"}, {u"CW(N)", u"Narrow , C , W"},
    {u"CW-R(N)", u"Reverse , Narrow , C , W"}, {u"C4FM", u"C, 4, F, M"},
    {u"AM(N)", u"Narrow , A , M"},     {u"FM(N)", u"Narrow , F , M"},
    {u"PSK", u"P , S , K"},            {u"PSK-R", u"Reverse , P , S , K"},
    {u"DATA", u"Data"},                {u"DATA-R", u"Data, Reverse"},
    {u"DATA-U", u"Data, USB"},         {u"DATA-L", u"Data, LSB"},
    {u"USER-L", u"USER, LSB"},         {u"USER-U", u"USER, USB"},
};
constexpr int kLastMode = 27;

struct ModeAliasRow {
    int nCode;
    const char16_t* pszAliases;
};

// Names other programs and radios give the modes; later rows win over earlier ones.
const ModeAliasRow g_aModeAliases[] = {
    {0, u""},
    {1, u"LSB"},
    {2, u"USB"},
    {3, u"CW,CW 2.4k,CW-LSB,CWL,CW-L"},
    {4, u"CW-R,CW 500,CW-USB,CWU,CW-U"},
    {15, u"CW(N)"},
    {16, u"CW(N)-R"},
    {5, u"AM,AM(Synch),AM 6k,AM(W),S-AM,SAM,SAM-L,SAM-U"},
    {18, u"AM(N),AM 2.4k"},
    {8, u"DIG"},
    {9, u"PKT,PKT-L,PKT-U,PKT-FM,DATA-L,DATA-U,DATA-FM,DATA(FM)"},
    {10, u"RTTY,RTTY-L"},
    {11, u"RTTY-R,RTTY-U"},
    {13, u"FSK"},
    {14, u"AFSK,FSK-R"},
    {6, u"FM(W)"},
    {7, u"FM"},
    {19, u"FM(N)"},
    {21, u"PSK(R),PSK-R"},
    {20, u"PSK"},
    {22, u"DATA"},
    {23, u"DATA-R"},
    {17, u"C4FM"},
    {24, u"DATA-U"},
    {25, u"DATA-L"},
    {27, u"USER-U"},
    {26, u"USER-L"},
};

// Mode tried when a model offers no option for a mode; 0 ends the search, a code without
// a row (12, 17, 22..27) has no fallback.
const int g_aModeFallback[][2] = {
    {0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 3}, {5, 1}, {6, 7}, {7, 5}, {8, 2}, {9, 2},
    {10, 1}, {11, 2}, {13, 1}, {14, 2}, {15, 3}, {16, 4}, {18, 5}, {19, 7}, {20, 2}, {21, 1},
};

const std::map<QString, int>& ModeCodeMap()
{
    static const std::map<QString, int> s_map = [] {
        std::map<QString, int> map;
        for (int nCode = 0; nCode <= kLastMode; ++nCode)
            map[QString::fromUtf16(g_aModeTexts[nCode].pszDisplay)] = nCode;
        for (const ModeAliasRow& row : g_aModeAliases)
            for (const QString& strAlias : SplitTableList(row.pszAliases))
                map[strAlias] = row.nCode;
        return map;
    }();
    return s_map;
}

}  // namespace

QString GetModeName(int nCode, bool bSpoken)
{
    if (nCode < 0 || nCode > kLastMode)
        return QStringLiteral("NONE");
    return QString::fromUtf16(bSpoken ? g_aModeTexts[nCode].pszSpoken : g_aModeTexts[nCode].pszDisplay);
}

int LookupModeCode(const QString& strName)
{
    const auto& map = ModeCodeMap();
    const auto it = map.find(strName);
    return it == map.end() ? 0 : it->second;
}

int FindModeNameCode(const QString& strName)
{
    for (int nCode = 0; nCode <= kLastMode; ++nCode) {
        if (nCode != ModeUnused12 && strName == QStringView(g_aModeTexts[nCode].pszDisplay))
            return nCode;
    }
    return 0;
}

void GetModeList(QList<int>& lstCodes, QStringList& lstNames)
{
    lstCodes.clear();
    lstNames.clear();
    for (int nCode = 0; nCode <= kLastMode; ++nCode) {
        if (nCode == ModeUnused12)
            continue;
        lstCodes.append(nCode);
        lstNames.append(GetModeName(nCode));
    }
}

int GetModeFallback(int nCode)
{
    for (const auto& pair : g_aModeFallback) {
        if (pair[0] == nCode)
            return pair[1];
    }
    return -1;
}

QString GetModeLabel(const QString& strModel, int nCode)
{
    const auto rows = DropdownTable();
    // The fallback chain is short and ends at 0; the guard stops a cycle all the same.
    for (int nStep = 0; nCode != 0 && nStep <= kLastMode; ++nStep) {
        for (const DropdownRow& row : rows) {
            if (!TableEquals(row.pszModel, strModel))
                continue;
            const QStringView name(row.pszName);
            if (name != u"Mode" && name != u"Mode A" && name != u"Main Mode")
                continue;
            for (const QString& strLabel : SplitTableList(row.pszLabels)) {
                if (LookupModeCode(strLabel) == nCode)
                    return strLabel;
            }
        }
        const int nFallback = GetModeFallback(nCode);
        if (nFallback < 0)
            break;
        nCode = nFallback;
    }
    return {};
}
