#include "satellite/satdata/OrbitraceXml.h"

#include "satellite/satdata/OrbitraceFolders.h"

#include <QDateTime>
#include <QLocale>

bool LoadOrbitraceXml(CXMLMgr& xml, const QString& strName)
{
    xml.Initialize(false);
    if (xml.Load(OrbitraceDataFolder() + strName))
        return true;
    xml.Initialize(false);
    return xml.Load(OrbitraceProgramFolder() + strName);
}

XmlElement CreateOrbitraceXml(CXMLMgr& xml, const QString& strPath, const QString& strSourceFile, int nSourceLine,
                              const QString& strDescription)
{
    xml.m_bUTF8 = 1;
    xml.Initialise(true, strPath, strSourceFile, nSourceLine);
    XmlElement root = xml.CreateRootNode(QStringLiteral("ZLV"), QString(), true);
    xml.AddAttribute(root, QStringLiteral("Description"), strDescription);
    xml.AddAttribute(root, QStringLiteral("Created"),
                     QLocale::c().toString(QDateTime::currentDateTime(), QStringLiteral("dd-MMM-yyyy HH:mm")));
    return root;
}
