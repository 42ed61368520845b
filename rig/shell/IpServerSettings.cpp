#include "rig/shell/IpServerSettings.h"

#include "platform/RegistryKey.h"
#include "rig/shell/Settings.h"
#include "station/core/TextProtection.h"

namespace {

// Bound into the protected form, so the value cannot be swapped with another secret.
const QString kPasswordDescription = QStringLiteral("IP server access password");

QString PasswordValueName()
{
    return CSettings::ValueName(QStringLiteral("m_strListenerPassword"));
}

}  // namespace

void CIpServerSettings::Load()
{
    // The port and the two flags are members of the settings set.
    CSettings settings;
    settings.Load();
    m_wListenerPort = settings.m_wListenerPort;
    m_bListenerStart = settings.m_bListenerStart != 0;
    m_bListenerAny = settings.m_bListenerAny != 0;
    m_strListenerPassword.clear();
    platform::CRegistryKey key;
    QString strStored;
    if (key.Open(platform::RegistryRoot::CurrentUser, CSettings::KeyPath()) == 0 &&
        key.QueryString(PasswordValueName(), strStored) == 0 && !strStored.isEmpty())
        UnprotectText(strStored, kPasswordDescription, m_strListenerPassword);
}

bool CIpServerSettings::Save() const
{
    platform::CRegistryKey key;
    if (key.Create(platform::RegistryRoot::CurrentUser, CSettings::KeyPath()) != 0)
        return false;
    key.SetDWord(CSettings::ValueName(QStringLiteral("m_wListenerPort")), m_wListenerPort);
    key.SetDWord(CSettings::ValueName(QStringLiteral("m_bListenerStart")), m_bListenerStart ? 1 : 0);
    key.SetDWord(CSettings::ValueName(QStringLiteral("m_bListenerAny")), m_bListenerAny ? 1 : 0);
    if (m_strListenerPassword.isEmpty()) {
        key.SetString(PasswordValueName(), QString());
        return true;
    }
    QString strProtected;
    ProtectText(m_strListenerPassword, strProtected, kPasswordDescription);
    if (strProtected.isEmpty())
        return false;
    key.SetString(PasswordValueName(), strProtected);
    return true;
}
