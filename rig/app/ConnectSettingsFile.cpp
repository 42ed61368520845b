#include "rig/app/ConnectSettingsFile.h"

const QString CConnectSettingsFile::kFileName = QString::fromLatin1(CConnectSettings::kFileName);

CConnectSettingsFile::CConnectSettingsFile(const QString& strFolder) : m_settings(strFolder)
{
    m_settings.SetDefaults();
}

QString CConnectSettingsFile::Value(const QString& strKey, const QString& strDefault) const
{
    const auto it = m_settings.m_mapValues.constFind(strKey);
    return it == m_settings.m_mapValues.constEnd() ? strDefault : it.value();
}

void CConnectSettingsFile::SetValue(const QString& strKey, const QString& strValue)
{
    m_settings.SetString(strKey, strValue);
}

bool CConnectSettingsFile::Save()
{
    return !m_bSaveRefused && m_settings.Save();
}

bool CConnectSettingsFile::Load()
{
    m_settings.SetDefaults();
    m_strLoadError.clear();
    m_bSaveRefused = false;
    if (!m_settings.FileExists())
        return true;
    if (m_settings.Load())
        return true;
    m_strLoadError = QString("%1 is not a readable connection settings file.").arg(m_settings.FilePath());
    m_bSaveRefused = true;
    m_settings.SetDefaults();
    return false;
}

bool CConnectSettingsFile::SeedFirstRun()
{
    return m_settings.SeedDemoConnection();
}
