#include "rig/connect/ConnectSettings.h"

#include "rig/cat/RadioModelTable.h"
#include "rig/connect/ConnectNewLogic.h"
#include "station/core/XMLMgr.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>

CSettingsBase::CSettingsBase(const QString& strFolder, const QString& strFileName)
    : m_strFolder(strFolder), m_strFileName(strFileName)
{
}

QString CSettingsBase::FilePath() const
{
    QString strFolder = m_strFolder;
    if (!strFolder.isEmpty() && !strFolder.endsWith(u'/'))
        strFolder += u'/';
    return strFolder + m_strFileName;
}

bool CSettingsBase::FileExists() const
{
    return QFileInfo::exists(FilePath());
}

unsigned CSettingsBase::GetInt(const QString& strKey) const
{
    const QString strValue = GetString(strKey).trimmed();
    qsizetype n = 0;
    while (n < strValue.size() && strValue[n].isDigit())
        ++n;
    return strValue.left(n).toUInt();
}

bool CSettingsBase::Load()
{
    CXMLMgr xml;
    xml.Initialize(false);
    if (!xml.Load(FilePath()) || !xml.m_pRoot || xml.GetNodeName(xml.m_pRoot) != u"ZLV")
        return false;
    QMap<QString, QString> mapRead;
    for (XmlNode p = xml.GetFirstChild(xml.m_pRoot); p; p = xml.GetNextSibling(p)) {
        if (p->type != XML_ELEMENT_NODE)
            continue;
        mapRead.insert(xml.GetNodeName(p), xml.GetText(p));
    }
    for (auto it = mapRead.cbegin(); it != mapRead.cend(); ++it)
        m_mapValues.insert(it.key(), it.value());
    return true;
}

bool CSettingsBase::Save() const
{
    CXMLMgr xml;
    xml.m_bUTF8 = 1;
    if (!XmlStatus::Succeeded(xml.Initialize(true)))
        return false;
    XmlElement pRoot = xml.CreateRootNode(QStringLiteral("ZLV"));
    xml.AddAttribute(pRoot, QStringLiteral("Description"), QStringLiteral("User settings"));
    xml.AddAttribute(pRoot, QStringLiteral("Created"),
                     QLocale::c().toString(QDateTime::currentDateTime(), QStringLiteral("dd-MMM-yyyy HH:mm")));
    for (auto it = m_mapValues.cbegin(); it != m_mapValues.cend(); ++it)
        xml.CreateSubNodeText(pRoot, it.key(), it.value());
    QDir().mkpath(m_strFolder);
    return XmlStatus::Succeeded(xml.Save(FilePath(), true));
}

CConnectSettings::CConnectSettings(const QString& strFolder)
    : CSettingsBase(strFolder, QString::fromLatin1(kFileName))
{
}

void CConnectSettings::SetDefaults()
{
    for (const char* pszKey : {"Address", "Company", "Radio", "Port", "Preset", "Speed", "Presets"})
        SetString(QString::fromLatin1(pszKey), QString());
    for (const char* pszKey : {"EnableCTS", "EnableDTR", "EnableRTS", "FullScreen", "AutoConnect", "AutoDigital",
                               "AutoLogbook", "AutoRotator", "AutoSatellite"})
        SetString(QString::fromLatin1(pszKey), QStringLiteral("0"));
}

QStringList CConnectSettings::GetPresets() const
{
    const QString strPresets = GetString(QStringLiteral("Presets"));
    if (strPresets.isEmpty())
        return {};
    return strPresets.split(u'\n');
}

void CConnectSettings::SetPresets(const QStringList& astrPresets)
{
    SetString(QStringLiteral("Presets"), astrPresets.join(u'\n'));
}

bool CConnectSettings::StoreConnection(const SConnectChoice& choice)
{
    SetString(QStringLiteral("Address"), choice.strAddress);
    SetString(QStringLiteral("Company"), choice.strCompany);
    SetString(QStringLiteral("Radio"), choice.strRadio);
    SetString(QStringLiteral("Port"), choice.strPort);
    SetString(QStringLiteral("Speed"), choice.strSpeed);
    SetInt(QStringLiteral("EnableCTS"), choice.bCTS ? 1 : 0);
    SetInt(QStringLiteral("EnableDTR"), choice.bDTR ? 1 : 0);
    SetInt(QStringLiteral("EnableRTS"), choice.bRTS ? 1 : 0);
    QStringList astrPresets = GetPresets();
    astrPresets << MakePresetLine(choice);
    SortStringItems(astrPresets);
    astrPresets.erase(std::unique(astrPresets.begin(), astrPresets.end()), astrPresets.end());
    SetPresets(astrPresets);
    return Save();
}

bool CConnectSettings::SeedDemoConnection()
{
    if (FileExists())
        return false;
    SConnectChoice demo;
    demo.strRadio = QString::fromUtf16(kDemoRadio);
    demo.strCompany = CompanyOfFamily(GetRadioFamily(demo.strRadio));
    demo.strPort = QStringLiteral("None");
    demo.strSpeed = QStringLiteral("0");
    SetString(QStringLiteral("AutoConnect"), QStringLiteral("1"));
    SetString(QStringLiteral("Preset"), MakePresetLine(demo));
    return StoreConnection(demo);
}

QString MakePresetLine(const SConnectChoice& choice)
{
    const int nFamily = GetRadioFamily(choice.strRadio);
    QStringList astrFields{choice.strRadio};
    if (nFamily == 6)
        astrFields << QStringLiteral("None") << QStringLiteral("0");
    else
        astrFields << choice.strPort << choice.strSpeed;
    if (nFamily == 1)
        astrFields << QStringLiteral("Addr:") + choice.strAddress;
    if (choice.bCTS)
        astrFields << QStringLiteral("CTS");
    if (choice.bDTR)
        astrFields << QStringLiteral("DTR");
    if (choice.bRTS)
        astrFields << QStringLiteral("RTS");
    return astrFields.join(u',');
}

bool ParsePresetLine(const QString& strLine, SPresetRow& row)
{
    const QStringList astrFields = strLine.split(u',');
    if (astrFields.size() < 3)
        return false;
    row = SPresetRow();
    row.strLine = strLine;
    row.strRadio = astrFields[0];
    row.strPort = astrFields[1];
    row.strSpeed = astrFields[2];
    for (const QString& strField : astrFields) {
        if (strField == u"CTS")
            row.strCTS = QStringLiteral("X");
        else if (strField == u"DTR")
            row.strDTR = QStringLiteral("X");
        else if (strField == u"RTS")
            row.strRTS = QStringLiteral("X");
        else if (strField.startsWith(u"Addr:"))
            row.strAddress = strField.mid(5);
    }
    const QString strCompany = CompanyOfRadio(row.strRadio);
    if (!strCompany.isEmpty())
        row.strCompany = strCompany;
    return true;
}

int CompareStringItems(const QString& a, const QString& b)
{
    QString strA = a;
    QString strB = b;
    strA.replace(u'[', u' ');
    strB.replace(u'[', u' ');
    return QString::compare(strA, strB, Qt::CaseSensitive);
}

void SortStringItems(QStringList& astr)
{
    std::stable_sort(astr.begin(), astr.end(),
                     [](const QString& a, const QString& b) { return CompareStringItems(a, b) < 0; });
}
