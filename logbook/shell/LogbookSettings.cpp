#include "logbook/shell/LogbookSettings.h"

#include "logbook/db/LogbookServices.h"
#include "logbook/views/LogbookXmlFile.h"
#include "station/core/TextProtection.h"
#include "station/core/XMLMgr.h"

#include <atomic>

namespace {

std::atomic<int> g_nSlashedZero{0};

long LeadingLong(const QString& strText)
{
    return LeadingIntegerText(strText).toLong();
}

}  // namespace

QString CSettingsBase::GetFilePath() const
{
    return LogbookServices::GetLogbookDataFolder() + m_strFileName;
}

int CSettingsBase::GetInt(const QString& strKey) const
{
    return static_cast<int>(LeadingLong(GetText(strKey)));
}

double CSettingsBase::GetDouble(const QString& strKey) const
{
    return GetText(strKey).trimmed().toDouble();
}

const QStringList& CSettingsBase::GetArray(const QString& strKey)
{
    const QString strValue = GetText(strKey);
    m_astrArray = strValue.isEmpty() ? QStringList() : strValue.split(QLatin1Char('\n'));
    return m_astrArray;
}

void CSettingsBase::SetProtected(const QString& strKey, const QString& strPlain)
{
    QString strHex;
    ProtectText(strPlain, strHex, strKey);
    m_protected.insert(strKey, strHex);
}

QString CSettingsBase::ReadValue(const QString& strKey)
{
    if (m_protected.contains(strKey)) {
        QString strPlain;
        return UnprotectText(m_protected.value(strKey), strKey, strPlain) ? strPlain : QString();
    }
    if (m_map.contains(strKey)) {
        const QString strPlain = m_map.take(strKey);
        SetProtected(strKey, strPlain);
        return strPlain;
    }
    return {};
}

void CSettingsBase::RenameDatabase(const QString& strOld, const QString& strNew)
{
    for (const char* pszKey : {"ListenerDatabase", "UDPTargetDB5", "UDPTargetDB9"}) {
        const QString strKey = QString::fromLatin1(pszKey);
        if (m_map.value(strKey) == strOld)
            m_map.insert(strKey, strNew);
    }
}

void CSettingsBase::Load()
{
    CXMLMgr xml;
    xml.Initialize(false);
    if (!xml.Load(GetFilePath()) || !xml.m_pRoot || xml.GetNodeName(xml.m_pRoot) != QLatin1String("ZLV"))
        return;
    for (XmlNode p = xml.GetFirstChild(xml.m_pRoot); p; p = xml.GetNextSibling(p)) {
        if (p->type != XML_ELEMENT_NODE)
            continue;
        const QString strKey = xml.GetNodeName(p);
        const QString strValue = xml.GetText(p);
        QString strProtected;
        if (CXMLMgr::GetRawAttribute(p, QStringLiteral("protected"), strProtected) &&
            strProtected.compare(QLatin1String("Yes"), Qt::CaseInsensitive) == 0)
            m_protected.insert(strKey, strValue);
        else
            m_map.insert(strKey, strValue);
    }
}

void CSettingsBase::Save()
{
    QStringList astrProtected;
    GetProtectedKeys(astrProtected);
    for (const QString& strKey : astrProtected)
        if (m_map.contains(strKey))
            SetProtected(strKey, m_map.take(strKey));
    const QString strPath = GetFilePath();
    CXMLMgr xml;
    xml.m_bUTF8 = 1;
    if (!XmlStatus::Succeeded(xml.Initialise(true, strPath, QStringLiteral("SettingsBase"), 0)))
        return;
    XmlElement pRoot = CreateLogbookXmlRoot(xml, QStringLiteral("User settings"));
    for (auto it = m_map.cbegin(); it != m_map.cend(); ++it)
        xml.CreateElement(pRoot, it.key(), it.value());
    for (auto it = m_protected.cbegin(); it != m_protected.cend(); ++it) {
        XmlElement p = xml.CreateElement(pRoot, it.key(), it.value());
        xml.AddAttribute(p, QStringLiteral("protected"), QStringLiteral("Yes"));
    }
    xml.Save(strPath, true);
}

void CSettings::SetDefaults()
{
    SetArray(QStringLiteral("DXColumns"), {});
    SetArray(QStringLiteral("DXColumnsALERT"), {});
    SetArray(QStringLiteral("DXColumnWidths"), {});
    SetArray(QStringLiteral("DXColumnWidthsALERT"), {});
    for (int i = 0; i < g_nSettingsDefaults; ++i) {
        const SettingsDefault& row = g_aSettingsDefaults[i];
        SetString(QString::fromUtf16(row.pszKey),
                  row.pszText ? QString::fromUtf16(row.pszText) : QString::number(static_cast<unsigned>(row.nValue)));
    }
    g_nSlashedZero = GetInt(QStringLiteral("LogbookListSlashZero"));
}

void CSettings::GetProtectedKeys(QStringList& astrKeys) const
{
    astrKeys << QStringLiteral("SMTPServerUsername") << QStringLiteral("SMTPServerPassword")
             << QStringLiteral("ClubLogUploadUsername") << QStringLiteral("ClubLogUploadPassword")
             << QStringLiteral("EQSLUploadUsername") << QStringLiteral("EQSLUploadPassword")
             << QStringLiteral("QRZUploadUsername") << QStringLiteral("QRZUploadPassword");
}

void CSettings::LoadAndCache()
{
    Load();
    g_nSlashedZero = GetInt(QStringLiteral("LogbookListSlashZero"));
}

void CSettings::SaveAndCache()
{
    Save();
    g_nSlashedZero = GetInt(QStringLiteral("LogbookListSlashZero"));
}

void CSettings::ResetToDefault(const QString& strKey)
{
    for (int i = 0; i < g_nSettingsDefaults; ++i) {
        const SettingsDefault& row = g_aSettingsDefaults[i];
        if (QString::fromUtf16(row.pszKey).compare(strKey, Qt::CaseInsensitive) == 0) {
            SetString(strKey, row.pszText ? QString::fromUtf16(row.pszText)
                                          : QString::number(static_cast<unsigned>(row.nValue)));
            return;
        }
    }
}

int CSettings::GetSlashedZero()
{
    return g_nSlashedZero;
}

void CBackupSettings::SetDefaults()
{
    for (const char* pszKey : {"Folder", "ZipFolder1", "ZipFolder2", "ZipArchive1", "ZipArchive2"})
        SetString(QString::fromLatin1(pszKey), QString());
    for (const char* pszKey : {"DoDelete", "DoArchive1", "DoArchive2", "DoCompress1", "DoCompress2", "DoChanges",
                               "DoMinutes", "DoOpen"})
        SetInt(QString::fromLatin1(pszKey), 0);
    // A backup when a logbook with changes closes, and after every 50 changes: a new
    // user's QSOs have a copy from the first session on.
    SetInt(QStringLiteral("DoClose"), 1);
    SetInt(QStringLiteral("Changes"), 50);
    SetInt(QStringLiteral("Minutes"), 30);
}
