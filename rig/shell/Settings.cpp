#include "rig/shell/Settings.h"

#include "platform/RegistryKey.h"

#include <variant>
#include <vector>

namespace {

// One row of the member table: its name, where it lives in the set and its default.
struct SMember {
    const char* pszName;
    std::variant<int CSettings::*, uint16_t CSettings::*, QString CSettings::*> pMember;
    int nDefault;
    const char* pszDefault;
};

#define ZLV_INT(name, def) SMember{#name, &CSettings::name, def, nullptr}
#define ZLV_TEXT(name, def) SMember{#name, &CSettings::name, 0, def}

const std::vector<SMember>& Members()
{
    static const std::vector<SMember> s_table{
        ZLV_INT(m_bEnableVoice, 0),
        ZLV_INT(m_bToolbarText, 1),
        ZLV_INT(m_bTabsShowTabs, 1),
        ZLV_INT(m_bEnableIPLog, 0),
        ZLV_INT(m_bCommsTimeoutMsg, 1),
        ZLV_INT(m_bSpeakTooltips, 0),
        ZLV_INT(m_bOOB, 0),
        ZLV_INT(m_bFaveMarkers, 1),
        ZLV_INT(m_bQuickMarkers, 1),
        ZLV_INT(m_bAutoCenterFine, 0),
        ZLV_INT(m_wListenerPort, CSettings::kDefaultListenerPort),
        ZLV_INT(m_bListenerStart, 1),
        ZLV_INT(m_bListenerAny, 0),
        ZLV_INT(m_nPaintTheme, 3),
        ZLV_INT(m_nSystemTheme, 7),
        ZLV_TEXT(m_strSoundcardInput, ""),
        ZLV_TEXT(m_strSoundcardOutput, ""),
        ZLV_INT(m_nDisplaySize, 0),
    };
    return s_table;
}

#undef ZLV_INT
#undef ZLV_TEXT

// A stored integer: a REG_DWORD, or a text holding a decimal number (hand-edited values).
bool ReadInt(const platform::CRegistryKey& key, const QString& strName, int& nValue)
{
    uint32_t nStored = 0;
    if (key.QueryDWord(strName, nStored) == 0) {
        nValue = static_cast<int>(nStored);
        return true;
    }
    QString strStored;
    if (key.QueryString(strName, strStored) == 0) {
        bool bOk = false;
        const int n = strStored.trimmed().toInt(&bOk);
        if (bOk) {
            nValue = n;
            return true;
        }
    }
    return false;
}

}  // namespace

QString CSettings::Label(const QString& strMember)
{
    return (strMember + QLatin1Char(' ')).leftJustified(30, QLatin1Char('.')) + QLatin1Char(':');
}

QString CSettings::ValueName(const QString& strMember)
{
    return QStringLiteral("Settings ") + Label(strMember);
}

QString CSettings::KeyPath()
{
    return QStringLiteral("Software\\Amateur Radio\\ZelvaneRig\\Options");
}

void CSettings::Exchange(ExchangeKind eKind, QStringList* pLines)
{
    platform::CRegistryKey key;
    QStringList lstCurrent;
    if (eKind == ExchangeKind::Load) {
        // Without the key every member takes its default.
        if (key.Open(platform::RegistryRoot::CurrentUser, KeyPath()) != 0) {
            Exchange(ExchangeKind::Defaults);
            m_lstStored = Lines();
            return;
        }
    } else if (eKind == ExchangeKind::Save) {
        if (key.Create(platform::RegistryRoot::CurrentUser, KeyPath()) != 0)
            return;
        Exchange(ExchangeKind::List, &lstCurrent);
    }
    qsizetype nIndex = -1;
    for (const SMember& member : Members()) {
        ++nIndex;
        // Saving: a member as it was last loaded or saved is left as the store has it.
        if (eKind == ExchangeKind::Save && m_lstStored.size() == lstCurrent.size() &&
            m_lstStored.at(nIndex) == lstCurrent.at(nIndex))
            continue;
        const QString strName = QString::fromLatin1(member.pszName);
        const QString strValueName = ValueName(strName);
        if (auto* ppInt = std::get_if<int CSettings::*>(&member.pMember)) {
            int& nValue = this->*(*ppInt);
            switch (eKind) {
            case ExchangeKind::Defaults:
                nValue = member.nDefault;
                break;
            case ExchangeKind::Load:
                if (!ReadInt(key, strValueName, nValue))
                    nValue = member.nDefault;
                break;
            case ExchangeKind::Save:
                key.SetDWord(strValueName, static_cast<uint32_t>(nValue));
                break;
            case ExchangeKind::List:
                if (pLines)
                    *pLines << Label(strName) + QLatin1Char(' ') + QString::number(nValue);
                break;
            }
        } else if (auto* ppWord = std::get_if<uint16_t CSettings::*>(&member.pMember)) {
            uint16_t& wValue = this->*(*ppWord);
            switch (eKind) {
            case ExchangeKind::Defaults:
                wValue = static_cast<uint16_t>(member.nDefault);
                break;
            case ExchangeKind::Load: {
                // Port 0 or a number beyond 16 bits cannot be a port: the default.
                int nStored = 0;
                wValue = ReadInt(key, strValueName, nStored) && nStored > 0 && nStored <= 0xFFFF
                             ? static_cast<uint16_t>(nStored)
                             : static_cast<uint16_t>(member.nDefault);
                break;
            }
            case ExchangeKind::Save:
                key.SetDWord(strValueName, wValue);
                break;
            case ExchangeKind::List:
                if (pLines)
                    *pLines << Label(strName) + QLatin1Char(' ') + QString::number(wValue);
                break;
            }
        } else if (auto* ppText = std::get_if<QString CSettings::*>(&member.pMember)) {
            QString& strValue = this->*(*ppText);
            switch (eKind) {
            case ExchangeKind::Defaults:
                strValue = QString::fromLatin1(member.pszDefault);
                break;
            case ExchangeKind::Load:
                if (key.QueryString(strValueName, strValue) != 0)
                    strValue = QString::fromLatin1(member.pszDefault);
                break;
            case ExchangeKind::Save:
                key.SetString(strValueName, strValue);
                break;
            case ExchangeKind::List:
                if (pLines)
                    *pLines << Label(strName) + QLatin1Char(' ') + strValue;
                break;
            }
        }
    }
    if (eKind == ExchangeKind::Load)
        m_lstStored = Lines();
    else if (eKind == ExchangeKind::Save)
        m_lstStored = lstCurrent;
}
