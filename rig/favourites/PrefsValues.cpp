#include "rig/favourites/PrefsValues.h"

#include "rig/cat/RigOptions.h"
#include "rig/controls/ControlSettings.h"
#include "rig/controls/MouseWheelSettings.h"
#include "rig/controls/RigOptionStore.h"
#include "rig/shell/Settings.h"

#include <algorithm>

namespace {

int ReadSetting(const char* pszMember, int nDefault)
{
    return RigOptions::ReadInt(RigOptions::SettingsValueName(QString::fromLatin1(pszMember)), nDefault);
}

void WriteSetting(const char* pszMember, int nValue)
{
    RigOptions::WriteInt(RigOptions::SettingsValueName(QString::fromLatin1(pszMember)), nValue);
}

}  // namespace

void CPrefsValues::Load()
{
    const CCommsSettings& comms = CommsSettings();
    m_nCommsRxTimeout =
        std::clamp(ReadSetting("m_nCommsRxTimeout", comms.m_nCommsRxTimeout), kMinRxTimeout, kMaxRxTimeout);
    m_bPowerOffPrompt = ReadSetting("m_bPowerOffPrompt", comms.m_bPowerOffPrompt ? 1 : 0) != 0;
    m_bPowerOff = ReadSetting("m_bPowerOff", comms.m_bPowerOff ? 1 : 0) != 0;
    // Members of the settings set come from it, with its defaults.
    CSettings settings;
    settings.Load();
    m_bCommsTimeoutMsg = settings.m_bCommsTimeoutMsg != 0;
    m_bOOB = settings.m_bOOB != 0;
    for (int i = 0; i < 4; ++i)
        m_anWheelStep[i] = CMouseWheelSettings::ReadLimited(i);
    m_nPaintTheme = std::clamp(settings.m_nPaintTheme, 0, kThemeCount - 1);
    m_nSystemTheme = std::clamp(settings.m_nSystemTheme, 0, kThemeCount - 1);
    m_bToolbarText = settings.m_bToolbarText != 0;
}

void CPrefsValues::Save() const
{
    WriteSetting("m_nCommsRxTimeout", m_nCommsRxTimeout);
    WriteSetting("m_bPowerOffPrompt", m_bPowerOffPrompt ? 1 : 0);
    WriteSetting("m_bPowerOff", m_bPowerOff ? 1 : 0);
    CSettings settings;
    settings.Load();
    settings.m_bCommsTimeoutMsg = m_bCommsTimeoutMsg ? 1 : 0;
    settings.m_bOOB = m_bOOB ? 1 : 0;
    settings.m_nPaintTheme = m_nPaintTheme;
    settings.m_nSystemTheme = m_nSystemTheme;
    settings.m_bToolbarText = m_bToolbarText ? 1 : 0;
    settings.Save();
    for (int i = 0; i < 4; ++i)
        CMouseWheelSettings::Save(i, std::clamp(m_anWheelStep[i], kMinWheelStep, kMaxWheelStep));

    CCommsSettings& comms = CommsSettings();
    comms.m_nCommsRxTimeout = m_nCommsRxTimeout;
    comms.m_bPowerOffPrompt = m_bPowerOffPrompt;
    comms.m_bPowerOff = m_bPowerOff;
    CControlSettings& display = ControlSettings();
    display.m_nPaintTheme = m_nPaintTheme;
    display.m_nSystemTheme = m_nSystemTheme;
}
