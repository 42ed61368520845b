#include "rig/shell/IpServerSettings.h"

#include "station/core/TextProtection.h"

#include <QSettings>

namespace {

const QString kPortKey = QStringLiteral("Options/Settings m_wListenerPort ..............:");
const QString kStartKey = QStringLiteral("Options/Settings m_bListenerStart .............:");
const QString kAnyKey = QStringLiteral("Options/Settings m_bListenerAny ...............:");
const QString kPasswordKey = QStringLiteral("Options/Settings m_strListenerPassword ........:");
// Bound into the protected form, so the value cannot be swapped with another secret.
const QString kPasswordDescription = QStringLiteral("IP server access password");

}  // namespace

void CIpServerSettings::Load()
{
    QSettings settings(QStringLiteral("Amateur Radio"), QStringLiteral("ZelvaneRig"));
    const uint nPort = settings.value(kPortKey, kDefaultPort).toUInt();
    m_wListenerPort = nPort > 0 && nPort <= 65535 ? static_cast<uint16_t>(nPort) : kDefaultPort;
    m_bListenerStart = settings.value(kStartKey, 1).toInt() != 0;
    m_bListenerAny = settings.value(kAnyKey, 0).toInt() != 0;
    m_strListenerPassword.clear();
    const QString strStored = settings.value(kPasswordKey).toString();
    if (!strStored.isEmpty())
        UnprotectText(strStored, kPasswordDescription, m_strListenerPassword);
}

bool CIpServerSettings::Save() const
{
    QSettings settings(QStringLiteral("Amateur Radio"), QStringLiteral("ZelvaneRig"));
    settings.setValue(kPortKey, static_cast<uint>(m_wListenerPort));
    settings.setValue(kStartKey, m_bListenerStart ? 1 : 0);
    settings.setValue(kAnyKey, m_bListenerAny ? 1 : 0);
    if (m_strListenerPassword.isEmpty()) {
        settings.setValue(kPasswordKey, QString());
        return true;
    }
    QString strProtected;
    ProtectText(m_strListenerPassword, strProtected, kPasswordDescription);
    if (strProtected.isEmpty())
        return false;
    settings.setValue(kPasswordKey, strProtected);
    return true;
}
