#include "logbook/views/QSOInterchange.h"

#include "logbook/db/LogbookServices.h"
#include "logbook/views/LogbookXmlFile.h"
#include "station/core/AppServices.h"
#include "station/core/StrList.h"
#include "station/core/XMLMgr.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

const QString kZeroDate = QStringLiteral("18991230");

QString RequestName(quint32 nSeconds, quint32 nMilliseconds)
{
    const auto hex8 = [](quint32 n) { return QString::number(n, 16).toUpper().rightJustified(8, QLatin1Char('0')); };
    return QStringLiteral("ZLV_QSO_%1_%2.txt").arg(hex8(nSeconds), hex8(nMilliseconds));
}

// Fills the "QSO" element; bLog: an attribute that cannot be added is logged.
void AddFields(CXMLMgr& xml, XmlElement pQso, const QStringList& astrNames, const QStringList& astrValues,
               bool bZeroDateEmpty, bool bLog)
{
    for (qsizetype i = 0; i < astrNames.size() && i < astrValues.size(); ++i) {
        QString strValue = astrValues.at(i);
        if (bZeroDateEmpty && strValue == kZeroDate)
            strValue.clear();
        if (!xml.AddAttribute(pQso, astrNames.at(i), strValue) && bLog)
            AppServices::Log(0, QStringLiteral("QSOInterchange"),
                             QStringLiteral("Could not add attribute \"%1\" with value \"%2\"")
                                 .arg(astrNames.at(i), strValue));
    }
}

// The "QSO" attributes of a loaded document whose root is "ZLV".
void ReadFields(CXMLMgr& xml, QStringList& astrNames, QStringList& astrValues)
{
    astrNames.clear();
    astrValues.clear();
    if (!xml.m_pRoot || xml.GetNodeName(xml.m_pRoot) != QLatin1String("ZLV"))
        return;
    XmlNode pQso = xml.GetChildNode(xml.m_pRoot, QStringLiteral("QSO"));
    if (!pQso)
        return;
    xml.GetAllNamedItems(pQso, astrNames, astrValues);
}

QString BuildText(const QStringList& astrNames, const QStringList& astrValues, bool bZeroDateEmpty)
{
    CXMLMgr xml;
    xml.m_bUTF8 = 1;
    if (!XmlStatus::Succeeded(xml.Initialise(true, QStringLiteral("CQSOInterchange"))))
        return {};
    XmlElement pRoot = CreateLogbookXmlRoot(xml, QStringLiteral("QSO Interchange Fields"));
    XmlElement pQso = xml.CreateElement(pRoot, QStringLiteral("QSO"));
    AddFields(xml, pQso, astrNames, astrValues, bZeroDateEmpty, false);
    return xml.GetXMLText(false);
}

}  // namespace

QString CQSOInterchange::GetRequestFolder()
{
    QString strFolder = LogbookServices::GetLogbookDataFolder();
    while (strFolder.endsWith(QLatin1Char('/')))
        strFolder.chop(1);
    strFolder += QStringLiteral("/Requests");
    if (!QFileInfo::exists(strFolder)) {
        QDir().mkpath(strFolder);
        QFile::setPermissions(strFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    return strFolder;
}

QString CQSOInterchange::RequestPath(quint32 nSeconds, quint32 nMilliseconds)
{
    return GetRequestFolder() + QLatin1Char('/') + RequestName(nSeconds, nMilliseconds);
}

bool CQSOInterchange::ParseRequestName(const QString& strPath, quint32& nSeconds, quint32& nMilliseconds)
{
    static const QRegularExpression re(QStringLiteral("^ZLV_QSO_([0-9A-F]{8})_([0-9A-F]{8})\\.txt$"));
    const QRegularExpressionMatch match = re.match(QFileInfo(strPath).fileName());
    if (!match.hasMatch())
        return false;
    nSeconds = match.captured(1).toUInt(nullptr, 16);
    nMilliseconds = match.captured(2).toUInt(nullptr, 16);
    return true;
}

bool CQSOInterchange::WriteRequest(const QStringList& astrNames, const QStringList& astrValues, QString& strPath)
{
    const qint64 nNow = QDateTime::currentMSecsSinceEpoch();
    const auto nSeconds = static_cast<quint32>(nNow / 1000);
    auto nMilliseconds = static_cast<quint32>(nNow % 1000);
    // Claim a name of our own: exclusive creation, the millisecond number moved on while
    // another writer holds the name.
    for (int nTry = 0; nTry < 100000; ++nTry, ++nMilliseconds) {
        strPath = RequestPath(nSeconds, nMilliseconds);
        QFile file(strPath);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            file.close();
            break;
        }
        if (!QFileInfo::exists(strPath))
            break;  // the folder is not writable: the save below reports it
    }

    CXMLMgr xml;
    xml.m_bUTF8 = 1;
    if (!XmlStatus::Succeeded(xml.Initialise(true, strPath)))
        return false;
    XmlElement pRoot = CreateLogbookXmlRoot(xml, QStringLiteral("QSO Interchange Record"));
    XmlElement pQso = xml.CreateElement(pRoot, QStringLiteral("QSO"));
    if (astrValues.size() < astrNames.size()) {
        // The lists do not belong together: no request is saved.
        QFile::remove(strPath);
        return false;
    }
    AddFields(xml, pQso, astrNames, astrValues, true, true);
    if (!XmlStatus::Succeeded(xml.Save(strPath, true))) {
        QFile::remove(strPath);
        return false;
    }
    return true;
}

void CQSOInterchange::ReadRequest(const QString& strPath, QStringList& astrNames, QStringList& astrValues)
{
    astrNames.clear();
    astrValues.clear();
    CXMLMgr xml;
    xml.Initialize(false);
    if (!xml.Load(strPath))
        return;
    ReadFields(xml, astrNames, astrValues);
}

void CQSOInterchange::ReadRequest(const QString& strPath, ifc::CStrList& names, ifc::CStrList& values)
{
    QStringList astrNames;
    QStringList astrValues;
    ReadRequest(strPath, astrNames, astrValues);
    names.Clear();
    values.Clear();
    for (qsizetype i = 0; i < astrNames.size(); ++i) {
        names.Add(astrNames.at(i));
        values.Add(astrValues.at(i));
    }
}

void CQSOInterchange::WriteResults(const QString& strPath, bool bStatus, const QString& strError)
{
    CXMLMgr xml;
    xml.Initialize(false);
    if (!xml.Load(strPath) || !xml.m_pRoot)
        return;
    XmlElement pResults = xml.CreateElement(xml.m_pRoot, QStringLiteral("Results"));
    xml.AddAttribute(pResults, QStringLiteral("Error"), strError);
    xml.AddAttribute(pResults, QStringLiteral("Status"), bStatus ? QStringLiteral("1") : QStringLiteral("0"));
    xml.Save(strPath, false);
}

void CQSOInterchange::ReadResults(const QString& strPath, bool& bStatus, QString& strError)
{
    bStatus = false;
    strError.clear();
    CXMLMgr xml;
    xml.Initialize(false);
    if (!xml.Load(strPath)) {
        strError = QStringLiteral("Document could not be loaded");
        return;
    }
    if (!xml.m_pRoot) {
        strError = QStringLiteral("Root element not found");
        return;
    }
    XmlNode pResults = xml.GetChildNode(xml.m_pRoot, QStringLiteral("Results"));
    if (!pResults) {
        strError = QStringLiteral("Results node not found");
        return;
    }
    bStatus = xml.GetNamedItemInteger(pResults, QStringLiteral("Status")) != 0;
    strError = xml.GetNamedItem(pResults, QStringLiteral("Error")).trimmed();
    if (!bStatus && strError.isEmpty())
        strError = QStringLiteral("Failed with no error string");
}

bool CQSOInterchange::HasResults(const QString& strPath)
{
    CXMLMgr xml;
    xml.Initialize(false);
    return xml.Load(strPath) && xml.m_pRoot && xml.GetChildNode(xml.m_pRoot, QStringLiteral("Results"));
}

void CQSOInterchange::DeleteRequest(const QString& strPath)
{
    QFileInfo info(strPath);
    if (info.exists() && info.isReadable())
        QFile::remove(strPath);
}

void CQSOInterchange::WriteFieldsText(const ifc::CStrList& names, const ifc::CStrList& values, QString& strText)
{
    QStringList astrNames;
    QStringList astrValues;
    for (int i = 0; i < names.GetCount(); ++i)
        astrNames.append(names.Get(i));
    for (int i = 0; i < values.GetCount(); ++i)
        astrValues.append(values.Get(i));
    strText = BuildText(astrNames, astrValues, true);
}

void CQSOInterchange::WriteFieldsText(const QStringList& astrNames, const QStringList& astrValues, QString& strText)
{
    strText = BuildText(astrNames, astrValues, false);
}

void CQSOInterchange::ReadFieldsText(const QString& strText, QStringList& astrNames, QStringList& astrValues)
{
    astrNames.clear();
    astrValues.clear();
    CXMLMgr xml;
    xml.Initialize(false);
    if (!xml.LoadFromString(strText))
        return;
    ReadFields(xml, astrNames, astrValues);
}
