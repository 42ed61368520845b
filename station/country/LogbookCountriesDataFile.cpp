// Reading, checking and writing country-data documents.

#include "station/country/LogbookCountriesData.h"

#include "station/core/MyDateTime.h"
#include "station/core/TextUtils.h"
#include "station/core/XMLMgr.h"
#include "station/country/CountryData.h"
#include "station/country/CountryNames.h"
#include "station/country/DxccReference.h"
#include "station/country/PrefixPatterns.h"
#include "station/profile/DebugLog.h"
#include "station/profile/ZLVDirectory.h"

#include <QDateTime>
#include <QFile>
#include <QLocale>

#include <mutex>

namespace {

const QString kRootName = QStringLiteral("zelvane");
const QString kUniqueCallsElement = QStringLiteral("UniqueCalls001");
const QString kItem = QStringLiteral("item");
const QString kBuiltInCountryData = QStringLiteral(":/station/country/LogbookCountryDataEx.xml");

const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

int MonthFromName(const QString& strName)
{
    for (int i = 0; i < 12; ++i) {
        if (strName.compare(QLatin1String(kMonths[i]), Qt::CaseInsensitive) == 0)
            return i + 1;
    }
    return 0;
}

// "02-Jul-2022 14:35" (English month names whatever the user's language).
QString FormatFileTime(const QDateTime& dtTime)
{
    return QLocale::c().toString(dtTime, QStringLiteral("dd-MMM-yyyy HH:mm"));
}

bool LoadDocument(CXMLMgr& xml, const QString& strPath, unsigned int nResource, const QString& strXmlText)
{
    xml.Initialize(false);
    if (!strXmlText.isEmpty()) {
        QString strText = strXmlText;
        return xml.LoadFromStringBSTR(strText);
    }
    if (!strPath.isEmpty())
        return xml.Load(strPath);
    if (nResource != 0) {
        if (nResource == kCountryDataResource)
            RegisterBuiltInCountryData();
        return xml.LoadFromResource(nResource);
    }
    return false;
}

}  // namespace

void RegisterBuiltInCountryData()
{
    static std::once_flag once;
    std::call_once(once, [] {
        QByteArray abyExisting;
        if (!FindXmlResource(kCountryDataResource, abyExisting) && QFile::exists(kBuiltInCountryData))
            RegisterXmlResource(kCountryDataResource, kBuiltInCountryData);
    });
}

QString CountryDataFilePath(const QString& strFileName)
{
    return CZLVDirectory::AddTrailingBackslash(GetStationDataFolder()) + strFileName;
}

// ---- title dates -----------------------------------------------------------------------

TitleDateParts ParseTitleDate(const QString& strText)
{
    TitleDateParts parts;
    if (LeadingLong(strText) != 0) {
        parts.nDay = static_cast<int>(LeadingLong(QStringView(strText).mid(0, 2)));
        parts.nMonth = MonthFromName(strText.mid(3, 3));
        parts.nYear = static_cast<int>(LeadingLong(QStringView(strText).mid(7, 4)));
        parts.nHour = static_cast<int>(LeadingLong(QStringView(strText).mid(12, 2)));
        parts.nMinute = static_cast<int>(LeadingLong(QStringView(strText).mid(15, 2)));
    } else {
        parts.nMonth = MonthFromName(strText.left(3));
        const QString strRest = strText.mid(3).trimmed();
        parts.nDay = static_cast<int>(LeadingLong(strRest));
        QString strYear = strRest.mid(2);
        while (!strYear.isEmpty() && (strYear.front() == u' ' || strYear.front() == u','))
            strYear.remove(0, 1);
        parts.nYear = static_cast<int>(LeadingLong(strYear));
    }
    const QDate date(parts.nYear, parts.nMonth, parts.nDay);
    if (date.isValid())
        parts.nDayOfWeek = date.dayOfWeek() % 7;
    return parts;
}

double TitleToOleDate(const QString& strTitle)
{
    QString strText = strTitle;
    if (strText.left(9).compare(QLatin1String("Effective"), Qt::CaseInsensitive) == 0)
        strText.remove(0, 9);
    const TitleDateParts parts = ParseTitleDate(strText.trimmed());
    double dValue = 0.0;
    OleDateFromParts(parts.nYear, parts.nMonth, parts.nDay, parts.nHour, parts.nMinute, parts.nSecond, &dValue);
    return dValue;
}

bool ReadCountryDataDates(const QString& strPath, unsigned int nResource, double& dListsDate,
                          double& dUniqueCallsDate, int nKind)
{
    if (strPath.isEmpty() && nResource == 0) {
        dListsDate = 0.0;
        dUniqueCallsDate = 0.0;
        return true;
    }
    CXMLMgr xml;
    if (!LoadDocument(xml, strPath, nResource, QString()))
        return false;
    dListsDate = 0.0;
    dUniqueCallsDate = 0.0;
    if (!xml.m_pRoot || xml.GetNodeName(xml.m_pRoot) != kRootName)
        return true;
    if (nKind != CLogbookCountriesData::KindPrivate) {
        if (XmlNode pList = xml.GetChildNode(xml.m_pRoot, QStringLiteral("Countries001")))
            dListsDate = TitleToOleDate(xml.GetNamedItem(pList, QStringLiteral("Title")));
    }
    if (XmlNode pList = xml.GetChildNode(xml.m_pRoot, kUniqueCallsElement))
        dUniqueCallsDate = TitleToOleDate(xml.GetNamedItem(pList, QStringLiteral("Title")));
    return true;
}

// ---- loading ----------------------------------------------------------------------------

bool CLogbookCountriesData::Load(const QString& strPath, unsigned int nResource, const QString& strXmlText,
                                 bool bLists, bool bUniqueCalls)
{
    CXMLMgr xml;
    if (!LoadDocument(xml, strPath, nResource, strXmlText))
        return false;
    if (!xml.m_pRoot || xml.GetNodeName(xml.m_pRoot) != kRootName)
        return false;

    if (bUniqueCalls) {
        if (XmlNode pList = xml.GetChildNode(xml.m_pRoot, kUniqueCallsElement))
            ReadUniqueCalls(xml, pList);
        TraceTimestamped(QStringLiteral("Unique Calls Found: %1").arg(GetUniqueCallCount()));
    }

    if (bLists && (strPath.isEmpty() || strPath != CountryDataFilePath(kPrivateCountryDataFile))) {
        Clear();
        for (CEntry* pList : m_apLists) {
            XmlNode pNode = xml.GetChildNode(xml.m_pRoot, pList->m_strElementName);
            if (!pNode)
                continue;
            m_strListsTitle = xml.GetNamedItem(pNode, QStringLiteral("Title"));
            m_dtListsDate = TitleToOleDate(m_strListsTitle);
            const QString strDescription = xml.GetNamedItem(pNode, QStringLiteral("Description"));
            if (!strDescription.isEmpty())
                pList->m_strDisplayName = strDescription;
            ReadCountryList(xml, pNode, *pList);
            TraceTimestamped(QStringLiteral("%1 Found: %2").arg(pList->m_strElementName).arg(pList->GetCount()));
        }
    }
    return true;
}

void CLogbookCountriesData::ReadUniqueCalls(CXMLMgr& xml, XmlNode pList)
{
    m_strUniqueCallsTitle = xml.GetNamedItem(pList, QStringLiteral("Title"));
    m_dtUniqueCallsDate = TitleToOleDate(m_strUniqueCallsTitle);

    QStringList* const apColumns[] = {&m_astrUCCallsign, &m_astrUCCountry, &m_astrUCDXCC, &m_astrUCIOTA,
                                      &m_astrUCQSL, &m_astrUCEnable, &m_astrUCEndDate, &m_astrUCStartDate};
    for (QStringList* pColumn : apColumns) {
        pColumn->clear();
        pColumn->reserve(2000);
    }
    for (XmlNode pItem = xml.GetChildNode(pList, kItem); pItem; pItem = xml.NextSibling(pItem, kItem)) {
        QString strEndDate = xml.GetNamedItem(pItem, QStringLiteral("EndDate"));
        QString strStartDate = xml.GetNamedItem(pItem, QStringLiteral("StartDate"));
        strEndDate.replace(u'/', u'-');
        strStartDate.replace(u'/', u'-');
        if (strStartDate.size() == 10)
            strStartDate += QStringLiteral(" 00:00:00");
        if (strEndDate.size() == 10)
            strEndDate += QStringLiteral(" 23:59:59");
        AddUniqueCall(xml.GetNamedItem(pItem, QStringLiteral("Callsign")),
                      xml.GetNamedItem(pItem, QStringLiteral("Country")),
                      xml.GetNamedItem(pItem, QStringLiteral("DXCC")), xml.GetNamedItem(pItem, QStringLiteral("IOTA")),
                      xml.GetNamedItem(pItem, QStringLiteral("QSL")), xml.GetNamedItem(pItem, QStringLiteral("Enable")),
                      strEndDate, strStartDate);
    }
    // The index always describes the columns as they now are.
    RebuildUniqueCallIndex();
    ClearResultCache();
}

void CLogbookCountriesData::ReadCountryList(CXMLMgr& xml, XmlNode pNode, CEntry& list)
{
    static const QString kDeletedMark = QStringLiteral("[deleted]");
    for (XmlNode pItem = xml.GetChildNode(pNode, kItem); pItem; pItem = xml.NextSibling(pItem, kItem)) {
        auto read = [&](const char* pszName) { return xml.GetNamedItem(pItem, QLatin1String(pszName)); };
        const QString strARRLPrefix = read("ARRLPrefix");
        const QString strComment = read("Comment");
        const QString strContinent = read("Continent");
        QString strCountry = read("Country");
        const QString strCQZone = read("CQZone");
        QString strDXCC = read("DXCC");
        QString strCountryNumber = read("ZLV_Country");
        const QString strITUZone = read("ITUZone");
        QString strLatitude = read("Latitude");
        QString strLongitude = read("Longitude");
        const QString strPrefixList = read("PrefixList");
        const QString strStatus = read("Status");
        QString strStartDate = read("StartDate");
        QString strEndDate = read("EndDate");
        QString strGeoID = read("GeoID");
        QString strWiki = read("Wiki");
        const QString strCQName = read("CQ_Name");
        const QString strWAEName = read("WAE_Name");
        const QString strBuro = read("Buro");

        const long nDXCCRead = LeadingLong(strDXCC);
        if (strGeoID.isEmpty())
            strGeoID = QString::number(static_cast<int>(LookupDxccGeoId(static_cast<int>(nDXCCRead))));
        if (strWiki.isEmpty())
            strWiki = LookupDxccWiki(static_cast<int>(nDXCCRead));

        QString strLower = strCountry.toLower();
        if (strStatus.compare(QLatin1String("Active"), Qt::CaseInsensitive) != 0
            && !strLower.contains(QLatin1String("deleted"))) {
            strCountry += QStringLiteral(" [deleted]");
            strLower += QStringLiteral(" [deleted]");
        }
        if (strStartDate.size() == 10)
            strStartDate += QStringLiteral(" 00:00:00");
        if (strEndDate.size() == 10)
            strEndDate += QStringLiteral(" 23:59:59");
        strLatitude = strLatitude.toUpper();
        strLongitude = strLongitude.toUpper();
        if (strDXCC != u"0" && strDXCC.startsWith(u'0')) {
            while (strDXCC.startsWith(u'0'))
                strDXCC.remove(0, 1);
        }
        const qsizetype nMark = strLower.indexOf(kDeletedMark);
        const bool bDeleted = nMark >= 0;
        if (bDeleted && !strCountry.contains(QLatin1String("deleted")))
            strCountry.replace(nMark, kDeletedMark.size(), kDeletedMark);
        if (strCountry == u"United States of America" || strCountry == u"USA" || strCountry == u"U.S.A.")
            strCountry = QStringLiteral("United States");
        const uint32_t nDXCC = static_cast<uint32_t>(LeadingLong(strDXCC));
        if (strCountryNumber.isEmpty())
            strCountryNumber = QString::number(static_cast<int>(nDXCC) + list.m_nNumberBase);

        list.m_anCurrent << (bDeleted ? 0u : 1u);
        list.m_astrARRLPrefix << strARRLPrefix;
        list.m_astrComment << strComment;
        list.m_astrContinent << strContinent;
        list.m_astrCountry << strCountry;
        list.m_astrCQZone << strCQZone;
        list.m_astrDXCC << strDXCC;
        list.m_anDXCC << nDXCC;
        list.m_anCountryNumber << static_cast<uint32_t>(LeadingLong(strCountryNumber));
        list.m_astrITUZone << strITUZone;
        list.m_astrLatitude << strLatitude;
        list.m_astrLongitude << strLongitude;
        list.m_astrPrefixList << strPrefixList;
        list.m_astrStatus << strStatus;
        list.m_astrStartDate << strStartDate;
        list.m_astrEndDate << strEndDate;
        list.m_astrGeoID << strGeoID;
        list.m_astrWiki << strWiki;
        list.m_astrCQName << strCQName;
        list.m_astrWAEName << strWAEName;
        list.m_anBuro << (strBuro == u"Y" ? 1u : 0u);
        list.m_astrPrefixListUpper << strPrefixList.toUpper();
        if (!bDeleted)
            list.m_astrCurrentNames << strCountry;
    }
}

void CLogbookCountriesData::LoadNewest(bool bCompare, bool bUniqueOnly)
{
    const QString strFile = OwnFilePath();
    double dFileLists = 0.0, dFileUnique = 0.0, dBuiltInLists = 0.0, dBuiltInUnique = 0.0;
    if (bCompare) {
        ReadCountryDataDates(strFile, 0, dFileLists, dFileUnique, m_nKind);
        ReadCountryDataDates(QString(), kCountryDataResource, dBuiltInLists, dBuiltInUnique, m_nKind);
    }

    if (!bUniqueOnly) {
        if (!bCompare) {
            Load(strFile, 0, QString(), true, false);
        } else if (dFileLists > dBuiltInLists) {
            Load(strFile, 0, QString(), true, false);
            if (m_MainList.GetCount() == 0)
                Load(QString(), kCountryDataResource, QString(), true, false);
        } else {
            Load(QString(), kCountryDataResource, QString(), true, false);
        }
    }

    if (!bCompare) {
        Load(strFile, 0, QString(), false, true);
    } else {
        // A newer file without unique calls must not leave the previous ones standing.
        ClearUniqueCalls();
        if (dFileUnique > dBuiltInUnique) {
            Load(strFile, 0, QString(), false, true);
            if (GetUniqueCallCount() == 0)
                Load(QString(), kCountryDataResource, QString(), false, true);
        } else {
            Load(QString(), kCountryDataResource, QString(), false, true);
        }
    }

    if (bCompare) {
        RegisterSpecialPrefixes();
        RebuildIndexes();
    }
}

void CLogbookCountriesData::RegisterSpecialPrefixes() const
{
    QStringList astrPieces;
    for (const QString& strPrefixList : m_MainList.m_astrPrefixList) {
        if (strPrefixList.isEmpty())
            continue;
        astrPieces.clear();
        SplitText(strPrefixList, u'|', astrPieces);
        for (const QString& strPiece : astrPieces)
            RegisterSpecialPrefix(strPiece);
    }
}

void CLogbookCountriesData::RebuildIndexes()
{
    static const QString kDeletedMark = QStringLiteral("[deleted]");
    m_mapActivePrefixes.clear();
    m_mapDeletedPrefixes.clear();
    m_mapDXCCNames.clear();
    ClearResultCache();
    m_astrPrefixWarnings.clear();

    const CEntry& list = m_MainList;
    QStringList astrPieces;
    for (int i = 0; i < list.GetCount(); ++i) {
        const QString& strName = list.m_astrCountry[i];
        const QString& strDXCC = list.m_astrDXCC[i];
        const bool bDeleted = strName.contains(kDeletedMark);
        m_mapDXCCNames.insert(strDXCC, strName);

        astrPieces.clear();
        SplitText(list.m_astrPrefixList[i].toUpper(), u'|', astrPieces);
        for (const QString& strPiece : astrPieces) {
            if (strPiece.isEmpty())
                continue;  // no prefix, nothing to allocate
            if (bDeleted) {
                m_mapDeletedPrefixes.insert(strPiece, strDXCC);
                continue;
            }
            const auto it = m_mapActivePrefixes.constFind(strPiece);
            if (it == m_mapActivePrefixes.constEnd()) {
                m_mapActivePrefixes.insert(strPiece, strDXCC);
            } else if (it.value() != strDXCC) {
                const QString& strOther = it.value();
                m_astrPrefixWarnings << QString::asprintf(
                    "Country prefix %s allocated to DXCC %03d and %03d (%s and %s)", qUtf8Printable(strPiece),
                    static_cast<int>(LeadingLong(strOther)), static_cast<int>(LeadingLong(strDXCC)),
                    qUtf8Printable(m_mapDXCCNames.value(strOther)), qUtf8Printable(m_mapDXCCNames.value(strDXCC)));
            }
        }
    }
    RebuildUniqueCallIndex();
}

// ---- saving ---------------------------------------------------------------------------

QString CLogbookCountriesData::OwnFilePath() const
{
    return CountryDataFilePath(m_strFileName);
}

bool CLogbookCountriesData::IsStandardFile(const QString& strPath) const
{
    return strPath.compare(OwnFilePath(), Qt::CaseInsensitive) == 0;
}

bool CLogbookCountriesData::SaveStandardFile(bool bLists, bool bUniqueCalls)
{
    return Save(OwnFilePath(), bLists, bUniqueCalls);
}

bool CLogbookCountriesData::Save(const QString& strPath, bool bLists, bool bUniqueCalls)
{
    if (!bLists && !bUniqueCalls)
        return true;
    const QString strListsTitle = m_strListsTitle;
    const QString strUniqueTitle = m_strUniqueCallsTitle;
    bool bOk = false;

    if (strPath != OwnFilePath() || (bLists && bUniqueCalls)) {
        m_strListsTitle.clear();
        m_strUniqueCallsTitle.clear();
        bOk = WriteCountryFile(strPath, this, this);
    } else {
        // One half of the own file is saved; the file's other half is kept from the newer
        // of the file and the built-in copy.
        CLogbookCountriesData other;
        other.m_nKind = KindMain;
        double dFileLists = 0.0, dFileUnique = 0.0, dBuiltInLists = 0.0, dBuiltInUnique = 0.0;
        ReadCountryDataDates(strPath, 0, dFileLists, dFileUnique, other.m_nKind);
        ReadCountryDataDates(QString(), kCountryDataResource, dBuiltInLists, dBuiltInUnique, other.m_nKind);
        if (bUniqueCalls) {
            if (dFileLists > dBuiltInLists) {
                other.Load(strPath, 0, QString(), true, false);
                if (other.m_MainList.GetCount() == 0)
                    other.Load(QString(), kCountryDataResource, QString(), true, false);
            } else {
                other.Load(QString(), kCountryDataResource, QString(), true, false);
            }
            m_strUniqueCallsTitle.clear();
            bOk = WriteCountryFile(strPath, &other, this);
        } else {
            if (dFileUnique > dBuiltInUnique) {
                other.Load(strPath, 0, QString(), false, true);
                if (other.GetUniqueCallCount() == 0)
                    other.Load(QString(), kCountryDataResource, QString(), false, true);
            } else {
                other.Load(QString(), kCountryDataResource, QString(), false, true);
            }
            m_strListsTitle.clear();
            bOk = WriteCountryFile(strPath, this, &other);
        }
    }
    if (!bOk) {
        // The file was not replaced: the titles describe it as it still is.
        m_strListsTitle = strListsTitle;
        m_strUniqueCallsTitle = strUniqueTitle;
    }
    return bOk;
}

bool CLogbookCountriesData::WriteCountryFile(const QString& strPath, CLogbookCountriesData* pLists,
                                             CLogbookCountriesData* pUniqueCalls)
{
    CXMLMgr xml;
    xml.Initialize(true);
    if (!xml.m_bReady)
        return false;
    xml.AddComments(strPath);

    const QString strOwnListsTitle = m_strListsTitle;
    const QString strOwnUniqueTitle = m_strUniqueCallsTitle;
    const QString strSourceListsTitle = pLists ? pLists->m_strListsTitle : QString();
    const QString strSourceUniqueTitle = pUniqueCalls ? pUniqueCalls->m_strUniqueCallsTitle : QString();
    const QString strNowUtc = FormatFileTime(QDateTime::currentDateTimeUtc()) + QStringLiteral(" UTC");

    XmlElement pRoot = xml.CreateRootNode(kRootName, QString(), true);
    if (!pRoot)
        return false;
    xml.AddAttribute(pRoot, QStringLiteral("Description"), QStringLiteral("Countries Data"));
    xml.AddAttribute(pRoot, QStringLiteral("Created"), FormatFileTime(QDateTime::currentDateTime()));

    if (pLists) {
        if (pLists->m_strListsTitle.isEmpty())
            pLists->m_strListsTitle = strNowUtc;
        m_strListsTitle = pLists->m_strListsTitle;
        for (const CEntry* pList : pLists->m_apLists) {
            XmlElement pNode = xml.CreateSubNode(pRoot, pList->m_strElementName);
            xml.AddAttribute(pNode, QStringLiteral("Title"), pLists->m_strListsTitle);
            xml.AddAttribute(pNode, QStringLiteral("Description"), pList->m_strDisplayName);
            for (int i = 0; i < pList->GetCount(); ++i) {
                XmlElement pItem = xml.CreateSubNode(pNode, kItem);
                auto add = [&](const char* pszName, const QString& strValue) {
                    xml.AddAttribute(pItem, QLatin1String(pszName), strValue);
                };
                add("ARRLPrefix", pList->m_astrARRLPrefix[i]);
                add("Comment", pList->m_astrComment[i]);
                add("Continent", pList->m_astrContinent[i]);
                add("Country", pList->m_astrCountry[i]);
                add("CQZone", pList->m_astrCQZone[i]);
                add("DXCC", pList->m_astrDXCC[i]);
                add("ZLV_Country", QString::number(pList->m_anCountryNumber[i]));
                add("ITUZone", pList->m_astrITUZone[i]);
                add("Latitude", pList->m_astrLatitude[i]);
                add("Longitude", pList->m_astrLongitude[i]);
                add("PrefixList", pList->m_astrPrefixList[i]);
                add("Status", pList->m_astrStatus[i]);
                add("StartDate", pList->m_astrStartDate[i]);
                add("EndDate", pList->m_astrEndDate[i]);
                add("GeoID", pList->m_astrGeoID[i]);
                add("Wiki", pList->m_astrWiki[i]);
                add("CQ_Name", pList->m_astrCQName[i]);
                add("WAE_Name", pList->m_astrWAEName[i]);
                add("Buro", pList->m_anBuro[i] == 1 ? QStringLiteral("Y") : QStringLiteral("N"));
            }
        }
    }

    XmlElement pUnique = xml.CreateSubNode(pRoot, kUniqueCallsElement);
    if (pUniqueCalls) {
        if (pUniqueCalls->m_strUniqueCallsTitle.isEmpty())
            pUniqueCalls->m_strUniqueCallsTitle = strNowUtc;
        m_strUniqueCallsTitle = pUniqueCalls->m_strUniqueCallsTitle;
        xml.AddAttribute(pUnique, QStringLiteral("Title"), pUniqueCalls->m_strUniqueCallsTitle);
        for (int i = 0; i < pUniqueCalls->GetUniqueCallCount(); ++i) {
            XmlElement pItem = xml.CreateSubNode(pUnique, kItem);
            auto add = [&](const char* pszName, const QString& strValue) {
                xml.AddAttribute(pItem, QLatin1String(pszName), strValue);
            };
            add("Callsign", pUniqueCalls->m_astrUCCallsign[i]);
            add("Country", pUniqueCalls->m_astrUCCountry[i]);
            add("QSL", pUniqueCalls->m_astrUCQSL[i]);
            add("DXCC", pUniqueCalls->m_astrUCDXCC[i]);
            add("IOTA", pUniqueCalls->m_astrUCIOTA[i]);
            add("Enable", pUniqueCalls->m_astrUCEnable[i]);
            add("EndDate", pUniqueCalls->m_astrUCEndDate[i]);
            add("StartDate", pUniqueCalls->m_astrUCStartDate[i]);
        }
    }

    xml.IndentChildren(pRoot, 0);
    const int32_t nStatus = xml.Save(strPath, false);
    if (XmlStatus::Succeeded(nStatus))
        return true;

    // Nothing was replaced: every title goes back to what it was.
    m_strListsTitle = strOwnListsTitle;
    m_strUniqueCallsTitle = strOwnUniqueTitle;
    if (pLists)
        pLists->m_strListsTitle = strSourceListsTitle;
    if (pUniqueCalls)
        pUniqueCalls->m_strUniqueCallsTitle = strSourceUniqueTitle;
    TraceTimestamped(QStringLiteral("Country data not saved to %1: error %2")
                         .arg(strPath)
                         .arg(static_cast<uint32_t>(nStatus) & 0xFFFFu));
    return false;
}
