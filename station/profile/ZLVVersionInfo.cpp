#include "station/profile/ZLVVersionInfo.h"

#include "ZLVBuildVersion.h"
#include "platform/LastError.h"
#include "station/core/SystemMessages.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMutex>

namespace {
QMutex g_lockValues;
QHash<QString, QString> g_mapOverrides;

bool IsProgramModule(const QString& strPath)
{
    if (strPath.isEmpty())
        return true;
    const QString strCanonical = QFileInfo(strPath).canonicalFilePath();
    return !strCanonical.isEmpty() &&
           (strCanonical == QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath() ||
            strCanonical == QFileInfo(CZLVDirectory().GetModulePath()).canonicalFilePath());
}
}  // namespace

void SetProgramVersionValue(const QString& strName, const QString& strValue)
{
    QMutexLocker guard(&g_lockValues);
    g_mapOverrides.insert(strName, strValue);
}

QHash<QString, QString> ProgramVersionValues()
{
    QHash<QString, QString> map;
    QString strProduct = QCoreApplication::applicationName();
    if (strProduct.isEmpty())
        strProduct = QStringLiteral("Zelvane");
    map.insert(QStringLiteral("ProductName"), strProduct);
    map.insert(QStringLiteral("ProductVersion"), QStringLiteral(ZLV_VERSION_TEXT));
    map.insert(QStringLiteral("FileVersion"), QStringLiteral(ZLV_VERSION_TEXT ".%1").arg(ZLV_VERSION_BUILD));
    map.insert(QStringLiteral("CompanyName"), QStringLiteral("ZLVLLC"));
    map.insert(QStringLiteral("LegalCopyright"), QStringLiteral("Copyright (C) the Zelvane developers"));
    QMutexLocker guard(&g_lockValues);
    for (auto it = g_mapOverrides.constBegin(); it != g_mapOverrides.constEnd(); ++it)
        map.insert(it.key(), it.value());
    return map;
}

CZLVVersionInfo::CZLVVersionInfo()
{
    GetFileVersion(GetModulePath());
}

void CZLVVersionInfo::GetFileVersion(const QString& strFilePath)
{
    if (!IsProgramModule(strFilePath))
        return;
    m_mapValues = ProgramVersionValues();
    m_mapValueCache.clear();
    m_bHaveValues = true;
    BuildTexts();
}

void CZLVVersionInfo::BuildTexts()
{
    const QString strName = m_mapValues.value(QStringLiteral("ProductName"));
    const QString strVersion = m_mapValues.value(QStringLiteral("ProductVersion"));
    m_strShortVersion = QStringLiteral("%1 %2").arg(strName, strVersion);
    m_strVersionLabel = QStringLiteral("Version %1").arg(strVersion);
    m_strLongVersion = QStringLiteral("%1 version %2, %3").arg(strName, strVersion, m_mapValues.value(QStringLiteral("LegalCopyright")));
}

QString CZLVVersionInfo::GetStringValue(const QString& strName)
{
    auto it = m_mapValueCache.constFind(strName);
    if (it != m_mapValueCache.constEnd())
        return it.value();
    if (!m_bHaveValues)
        return QString();
    const QString strValue = m_mapValues.value(strName);
    if (strValue.isEmpty())
        return QString();
    m_mapValueCache.insert(strName, CleanFolderName(strValue));
    return strValue;
}

QString CZLVVersionInfo::FormatErrorText(uint32_t nError)
{
    QString strMessage;
    if (LookupSystemMessage(nError, strMessage) && !strMessage.isEmpty())
        return strMessage;
    return QStringLiteral("FormatMessage fail");
}

QString CZLVVersionInfo::GetLastErrorText()
{
    return FormatErrorText(platform::GetLastErrorCode());
}

CAppVersionInfo::CAppVersionInfo(const QString& strModulePath)
    : m_strBuildStamp(QStringLiteral("%1 at %2").arg(QStringLiteral(__DATE__), QStringLiteral(__TIME__)))
{
    m_bPathGiven = !strModulePath.isEmpty();
    m_strModulePath = m_bPathGiven ? strModulePath : CZLVDirectory().GetModulePath();
    if (!IsProgramModule(m_strModulePath))
        return;
    m_mapValues = ProgramVersionValues();
    m_nBlockSize = 1;
    const QString strName = QueryValue(QStringLiteral("ProductName"));
    const QString strVersion = QueryValue(QStringLiteral("ProductVersion"));
    m_strShortVersion = QStringLiteral("%1 %2").arg(strName, strVersion);
    m_strVersionLabel = QStringLiteral("Version %1").arg(strVersion);
    m_strLongVersion = QStringLiteral("%1 version %2, %3").arg(strName, strVersion, QueryValue(QStringLiteral("LegalCopyright")));
}

QString CAppVersionInfo::QueryValue(const QString& strName) const
{
    return m_mapValues.value(strName);
}
