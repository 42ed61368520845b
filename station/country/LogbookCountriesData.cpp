// The country-data model: construction, clearing and the lookups by name and number.

#include "station/country/LogbookCountriesData.h"

#include "station/country/CountryNames.h"
#include "station/country/PrefixPatterns.h"

QString CountryAllListsText()
{
    return QStringLiteral("All");
}

CLogbookCountriesData::CEntry::CEntry(const QString& strDisplayName, const QString& strElementName,
                                      int nNumberBase, int nLastNumber, int nDXCC)
    : m_strDisplayName(strDisplayName),
      m_strElementName(strElementName),
      m_nNumberBase(nNumberBase),
      m_nLastNumber(nLastNumber),
      m_nDXCC(nDXCC)
{
}

void CLogbookCountriesData::CEntry::RemoveAll()
{
    m_anCurrent.clear();
    m_astrARRLPrefix.clear();
    m_astrCurrentNames.clear();
    m_astrComment.clear();
    m_astrContinent.clear();
    m_astrCountry.clear();
    m_astrCQZone.clear();
    m_astrDXCC.clear();
    m_anDXCC.clear();
    m_anCountryNumber.clear();
    m_astrITUZone.clear();
    m_astrLatitude.clear();
    m_astrLongitude.clear();
    m_astrPrefixList.clear();
    m_astrPrefixListUpper.clear();
    m_astrStatus.clear();
    m_astrStartDate.clear();
    m_astrEndDate.clear();
    m_astrGeoID.clear();
    m_astrWiki.clear();
    m_astrCQName.clear();
    m_astrWAEName.clear();
    m_anBuro.clear();
}

CLogbookCountriesData::CLogbookCountriesData()
    : m_MainList(QStringLiteral("Main List"), QStringLiteral("Countries001"), 0, 9999, 1),
      m_NonDXCCList(QStringLiteral("Non-DXCC List"), QStringLiteral("NonDXCCCountries001"), 10000, 29999, 0)
{
    m_apLists << &m_MainList << &m_NonDXCCList;
}

CLogbookCountriesData::~CLogbookCountriesData() = default;

void CLogbookCountriesData::Clear()
{
    for (CEntry* pList : m_apLists)
        pList->RemoveAll();
    m_mapDXCCNames.clear();
    m_mapActivePrefixes.clear();
    m_mapDeletedPrefixes.clear();
    ClearResultCache();
    m_dtListsDate = 0.0;
}

void CLogbookCountriesData::ClearUniqueCalls()
{
    m_astrUCCallsign.clear();
    m_astrUCCountry.clear();
    m_astrUCDXCC.clear();
    m_astrUCIOTA.clear();
    m_astrUCQSL.clear();
    m_astrUCEnable.clear();
    m_astrUCEndDate.clear();
    m_astrUCStartDate.clear();
    m_dtUniqueCallsDate = 0.0;
    // An index of calls that are gone would name rows that no longer exist.
    RebuildUniqueCallIndex();
    ClearResultCache();
}

void CLogbookCountriesData::SwapData(CLogbookCountriesData& other)
{
    if (&other == this)
        return;
    std::swap(m_MainList, other.m_MainList);
    std::swap(m_NonDXCCList, other.m_NonDXCCList);
    std::swap(m_dtListsDate, other.m_dtListsDate);
    std::swap(m_dtUniqueCallsDate, other.m_dtUniqueCallsDate);
    m_astrPrefixWarnings.swap(other.m_astrPrefixWarnings);
    m_astrUCCallsign.swap(other.m_astrUCCallsign);
    m_astrUCCountry.swap(other.m_astrUCCountry);
    m_astrUCDXCC.swap(other.m_astrUCDXCC);
    m_astrUCIOTA.swap(other.m_astrUCIOTA);
    m_astrUCQSL.swap(other.m_astrUCQSL);
    m_astrUCEnable.swap(other.m_astrUCEnable);
    m_astrUCEndDate.swap(other.m_astrUCEndDate);
    m_astrUCStartDate.swap(other.m_astrUCStartDate);
    m_strListsTitle.swap(other.m_strListsTitle);
    m_strUniqueCallsTitle.swap(other.m_strUniqueCallsTitle);
    m_mapActivePrefixes.swap(other.m_mapActivePrefixes);
    m_mapDeletedPrefixes.swap(other.m_mapDeletedPrefixes);
    m_mapDXCCNames.swap(other.m_mapDXCCNames);
    m_mapUniqueCallIndex.swap(other.m_mapUniqueCallIndex);
    m_mapUniqueCallRows.swap(other.m_mapUniqueCallRows);
    std::swap(m_nUniqueCallRowsBuiltFor, other.m_nUniqueCallRowsBuiltFor);
    m_anUniqueCallFilter.swap(other.m_anUniqueCallFilter);
    ClearResultCache();
    other.ClearResultCache();
}

int CLogbookCountriesData::ResultCacheSize() const
{
    std::lock_guard lock(m_csResultCache);
    return static_cast<int>(m_mapResultCache.size());
}

void CLogbookCountriesData::ClearResultCache() const
{
    std::lock_guard lock(m_csResultCache);
    m_mapResultCache.clear();
    m_mapCallCache.clear();
}

// ---- lookups by name, number and date ------------------------------------------------

int CLogbookCountriesData::FindEntryByName(int nList, const QString& strName) const
{
    if (nList < 0 || nList >= GetListCount())
        return -1;
    const QString strTrimmed = strName.trimmed();
    if (strTrimmed.isEmpty())
        return -1;
    const CEntry& list = *m_apLists[nList];
    const int nCount = list.GetCount();
    for (int i = 0; i < nCount; ++i) {
        if (list.m_astrCountry[i].compare(strTrimmed, Qt::CaseInsensitive) == 0)
            return i;
    }
    const QString strNormalised = NormaliseCountryName(strTrimmed);
    static const QString kDeleted = QStringLiteral("[deleted]");
    for (int i = 0; i < nCount; ++i) {
        QString strCountry = list.m_astrCountry[i];
        if (strCountry.endsWith(kDeleted))
            strCountry.chop(kDeleted.size());
        if (strCountry.trimmed().compare(strNormalised, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool CLogbookCountriesData::IsValidOnDate(int nList, const QString& strDate, int nEntry) const
{
    if (strDate.isEmpty())
        return true;
    return IsValidOnDate(nList, ParseDateTimeText(strDate), true, nEntry);
}

bool CLogbookCountriesData::IsValidOnDate(int nList, double dDate, bool bHaveDate, int nEntry) const
{
    if (!bHaveDate || nList < 0 || nList >= GetListCount())
        return true;
    const CEntry& list = *m_apLists[nList];
    if (nEntry < 0 || nEntry >= list.GetCount())
        return true;
    const QString& strStart = list.m_astrStartDate[nEntry];
    if (!strStart.isEmpty() && dDate < ParseDateTimeText(strStart))
        return false;
    const QString& strEnd = list.m_astrEndDate[nEntry];
    if (!strEnd.isEmpty() && dDate > ParseDateTimeText(strEnd))
        return false;
    return true;
}

QString CLogbookCountriesData::NameFromDXCC(unsigned int nDXCC) const
{
    const auto it = m_mapDXCCNames.constFind(QString::number(nDXCC));
    if (it != m_mapDXCCNames.constEnd())
        return it.value();
    QString strName;
    for (const CEntry* pList : m_apLists) {
        const qsizetype n = pList->m_anDXCC.indexOf(nDXCC);
        if (n >= 0)
            strName = pList->m_astrCountry[n];
    }
    return strName;
}

QString CLogbookCountriesData::CountryNameFromCountryNumber(unsigned int nNumber) const
{
    QString strName;
    for (const CEntry* pList : m_apLists) {
        const qsizetype n = pList->m_anCountryNumber.indexOf(nNumber);
        if (n >= 0)
            strName = pList->m_astrCountry[n];
    }
    return strName;
}

QString CLogbookCountriesData::ARRLPrefixFromName(const QString& strName) const
{
    for (int nList = 0; nList < GetListCount(); ++nList) {
        const int n = FindEntryByName(nList, strName);
        if (n >= 0)
            return m_apLists[nList]->m_astrARRLPrefix[n];
    }
    return QString();
}

QString CLogbookCountriesData::ARRLPrefixFromNameInList(int nList, const QString& strName) const
{
    if (nList >= GetListCount())
        return QString();
    if (nList < 0)
        return ARRLPrefixFromName(strName);
    const int n = FindEntryByName(nList, strName);
    return n >= 0 ? m_apLists[nList]->m_astrARRLPrefix[n] : QString();
}

QString CLogbookCountriesData::ContinentFromName(const QString& strName) const
{
    for (int nList = 0; nList < GetListCount(); ++nList) {
        const int n = FindEntryByName(nList, strName);
        if (n >= 0)
            return m_apLists[nList]->m_astrContinent[n];
    }
    return QString();
}

QString CLogbookCountriesData::DXCCTextFromName(const QString& strName) const
{
    for (int nList = 0; nList < GetListCount(); ++nList) {
        const QString strText = DXCCTextFromNameInList(nList, strName);
        if (!strText.isEmpty())
            return strText;
    }
    return QString();
}

QString CLogbookCountriesData::DXCCTextFromNameInList(int nList, const QString& strName) const
{
    if (nList >= GetListCount())
        return QString();
    if (nList < 0)
        return DXCCTextFromName(strName);
    const int n = FindEntryByName(nList, strName);
    if (n < 0)
        return QString();
    const CEntry& list = *m_apLists[nList];
    if (list.m_anDXCC[n] > 10000)
        return QString::number(list.m_anDXCC[n] % 10000);
    return list.m_astrDXCC[n];
}

QString CLogbookCountriesData::CountryNumberTextFromName(const QString& strName)
{
    for (int nList = 0; nList < GetListCount(); ++nList) {
        const QString strText = CountryNumberTextFromNameInList(nList, strName);
        if (!strText.isEmpty())
            return strText;
    }
    return QString();
}

QString CLogbookCountriesData::CountryNumberTextFromNameInList(int nList, const QString& strName)
{
    if (nList >= GetListCount())
        return QString();
    if (nList < 0)
        return CountryNumberTextFromName(strName);
    const int n = FindEntryByName(nList, strName);
    if (n < 0)
        return QString();
    CEntry& list = *m_apLists[nList];
    if (list.m_anCountryNumber[n] == 0)
        list.m_anCountryNumber[n] = static_cast<uint32_t>(nList) * 10000u + list.m_anDXCC[n];
    return QString::number(list.m_anCountryNumber[n]);
}

// ---- unique calls ----------------------------------------------------------------------

int CLogbookCountriesData::FindUniqueCall(const QString& strCallsign) const
{
    const auto it = m_mapUniqueCallIndex.constFind(strCallsign);
    if (it != m_mapUniqueCallIndex.constEnd()) {
        const int n = it.value();
        // The index answers only for a row that still holds the callsign.
        if (n >= 0 && n < m_astrUCCallsign.size() && m_astrUCCallsign[n] == strCallsign)
            return n;
    }
    return static_cast<int>(m_astrUCCallsign.indexOf(strCallsign));
}

void CLogbookCountriesData::AddUniqueCall(const QString& strCallsign, const QString& strCountry,
                                          const QString& strDXCC, const QString& strIOTA, const QString& strQSL,
                                          const QString& strEnable, const QString& strEndDate,
                                          const QString& strStartDate)
{
    m_astrUCCallsign << strCallsign;
    m_astrUCCountry << strCountry;
    m_astrUCDXCC << strDXCC;
    m_astrUCIOTA << strIOTA;
    m_astrUCQSL << strQSL;
    m_astrUCEnable << strEnable;
    m_astrUCEndDate << strEndDate;
    m_astrUCStartDate << strStartDate;
}

void CLogbookCountriesData::RebuildUniqueCallIndex()
{
    m_mapUniqueCallIndex.clear();
    m_mapUniqueCallRows.clear();
    const int nCount = GetUniqueCallCount();
    m_mapUniqueCallIndex.reserve(nCount);
    m_mapUniqueCallRows.reserve(nCount);
    m_anUniqueCallFilter.assign(kUniqueCallFilterBits / 64, 0);
    for (int i = 0; i < nCount; ++i) {
        m_mapUniqueCallRows[m_astrUCCallsign[i]].append(i);
        const size_t nBit = qHash(m_astrUCCallsign[i]) & (kUniqueCallFilterBits - 1);
        m_anUniqueCallFilter[nBit >> 6] |= uint64_t(1) << (nBit & 63);
        if (LeadingLong(m_astrUCEnable[i]) != 0)
            m_mapUniqueCallIndex.insert(m_astrUCCallsign[i], i);
    }
    m_nUniqueCallRowsBuiltFor = nCount;
}
