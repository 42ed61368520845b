#include "station/country/CountryLookup.h"

#include "station/country/CountryData.h"
#include "station/country/CountryNames.h"
#include "station/country/DxccReference.h"
#include "station/profile/StationSingleton.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <shared_mutex>

namespace {

using Entry = CLogbookCountriesData::CEntry;

// Shared access to the country data for one lookup; the station singleton exists first.
class ReadAccess {
public:
    ReadAccess() : m_lock(LockAfterSingleton()) {}
    const CLogbookCountriesData& Main() const { return GetMainCountryData(); }
    const CLogbookCountriesData& Private() const { return GetPrivateCountryData(); }

private:
    static std::shared_mutex& LockAfterSingleton()
    {
        GetStationSingleton();
        return CountryDataLock();
    }

    std::shared_lock<std::shared_mutex> m_lock;
};

QString Text(QStringView strView)
{
    return strView.toString();
}

// The entry of that name, list by list; false when none.
bool FindByName(const CLogbookCountriesData& data, const QString& strName, const Entry*& pList, int& nEntry)
{
    for (int nList = 0; nList < data.GetListCount(); ++nList) {
        const int n = data.FindEntryByName(nList, strName);
        if (n >= 0) {
            pList = data.m_apLists[nList];
            nEntry = n;
            return true;
        }
    }
    return false;
}

QString ColumnByName(const CLogbookCountriesData& data, const QString& strName,
                     QStringList Entry::*pColumn)
{
    const Entry* pList = nullptr;
    int n = -1;
    return FindByName(data, strName, pList, n) ? (pList->*pColumn)[n] : QString();
}

// The first entry of any list whose ARRLPrefix equals the text (case ignored), of the
// current entries only when bCurrentOnly.
bool FindByARRLPrefix(const CLogbookCountriesData& data, const QString& strPrefix, bool bCurrentOnly,
                      const Entry*& pList, int& nEntry)
{
    if (strPrefix.isEmpty())
        return false;
    for (const Entry* pCandidate : data.m_apLists) {
        for (int i = 0; i < pCandidate->GetCount(); ++i) {
            if (bCurrentOnly && pCandidate->m_anCurrent[i] != 1)
                continue;
            if (pCandidate->m_astrARRLPrefix[i].compare(strPrefix, Qt::CaseInsensitive) == 0) {
                pList = pCandidate;
                nEntry = i;
                return true;
            }
        }
    }
    return false;
}

QString ARRLPrefixOfNumber(const CLogbookCountriesData& data, QList<uint32_t> Entry::*pColumn, unsigned int nValue)
{
    if (nValue == 0)
        return QString();
    for (const Entry* pList : data.m_apLists) {
        const qsizetype n = (pList->*pColumn).indexOf(nValue);
        if (n >= 0)
            return pList->m_astrARRLPrefix[n];
    }
    return QString();
}

QString CountryInListByNumber(const CLogbookCountriesData& data, int nList, QList<uint32_t> Entry::*pColumn,
                              unsigned int nValue)
{
    const Entry* pList = data.m_apLists[nList];
    const qsizetype n = (pList->*pColumn).indexOf(nValue);
    return n >= 0 ? pList->m_astrCountry[n] : QString();
}

double CoordinateOfName(const CLogbookCountriesData& data, const QString& strName, bool bLatitude)
{
    const unsigned int nDXCC = static_cast<unsigned int>(LeadingLong(data.DXCCTextFromName(strName)));
    return bLatitude ? data.LatitudeOfDXCC(nDXCC) : data.LongitudeOfDXCC(nDXCC);
}

double CoordinateOfPrefix(const CLogbookCountriesData& data, const QString& strPrefix, bool bLatitude)
{
    const Entry* pList = nullptr;
    int n = -1;
    if (!FindByARRLPrefix(data, strPrefix, false, pList, n))
        return 0.0;
    return bLatitude ? ParseLatitudeText(pList->m_astrLatitude[n]) : ParseLongitudeText(pList->m_astrLongitude[n]);
}

}  // namespace

char16_t* CopyToCallerBuffer(const QString& strText, char16_t* pszBuffer, int nCount)
{
    if (!pszBuffer || nCount <= 0)
        return pszBuffer;
    const qsizetype n = std::min<qsizetype>(strText.size(), nCount - 1);
    std::copy_n(reinterpret_cast<const char16_t*>(strText.utf16()), n, pszBuffer);
    pszBuffer[n] = 0;
    return pszBuffer;
}

// ---- flat functions ------------------------------------------------------------------------

char16_t* UniqueCallCountryName(QStringView strCall, QStringView strDate, char16_t* pszBuffer, int nCount)
{
    ReadAccess access;
    return CopyToCallerBuffer(access.Main().CountryFromUniqueCall(Text(strCall), Text(strDate), &access.Private()),
                              pszBuffer, nCount);
}

char16_t* UniqueCallIOTA(QStringView strCall, char16_t* pszBuffer, int nCount)
{
    ReadAccess access;
    const QString strCallsign = Text(strCall);
    QString strIOTA;
    for (const CLogbookCountriesData* pData : {&access.Private(), &access.Main()}) {
        const int n = pData->FindUniqueCall(strCallsign);
        if (n >= 0) {
            strIOTA = pData->m_astrUCIOTA[n];
            break;
        }
    }
    return CopyToCallerBuffer(strIOTA, pszBuffer, nCount);
}

char16_t* CountryPrefixFromName(QStringView strName, char16_t* pszBuffer, int nCount)
{
    ReadAccess access;
    return CopyToCallerBuffer(access.Main().ARRLPrefixFromName(Text(strName)), pszBuffer, nCount);
}

char16_t* CountryPrefixFromNameInList(int nList, QStringView strName, char16_t* pszBuffer, int nCount)
{
    ReadAccess access;
    return CopyToCallerBuffer(access.Main().ARRLPrefixFromNameInList(nList, Text(strName)), pszBuffer, nCount);
}

char16_t* CountryPrefixFromDXCC(unsigned int nDXCC, char16_t* pszBuffer, int nCount)
{
    ReadAccess access;
    return CopyToCallerBuffer(ARRLPrefixOfNumber(access.Main(), &Entry::m_anDXCC, nDXCC), pszBuffer, nCount);
}

char16_t* CountryPrefixFromNumber(unsigned int nNumber, char16_t* pszBuffer, int nCount)
{
    ReadAccess access;
    return CopyToCallerBuffer(ARRLPrefixOfNumber(access.Main(), &Entry::m_anCountryNumber, nNumber), pszBuffer,
                              nCount);
}

unsigned int CountryDXCCFromPrefix(QStringView strPrefix)
{
    return DXCCFromARRLPrefix(Text(strPrefix));
}

char16_t* CountryNameFromPrefix(QStringView strPrefix, char16_t* pszBuffer, int nCount)
{
    return CopyToCallerBuffer(CountryNameFromARRLPrefix(Text(strPrefix)), pszBuffer, nCount);
}

char16_t* CountryPrefixListFromName(QStringView strName, char16_t* pszBuffer, int nCount)
{
    ReadAccess access;
    return CopyToCallerBuffer(ColumnByName(access.Main(), Text(strName), &Entry::m_astrPrefixList), pszBuffer,
                              nCount);
}

char16_t* CountryLatitudeTextFromName(QStringView strName, char16_t* pszBuffer, int nCount)
{
    ReadAccess access;
    return CopyToCallerBuffer(ColumnByName(access.Main(), Text(strName), &Entry::m_astrLatitude), pszBuffer,
                              nCount);
}

char16_t* CountryLongitudeTextFromName(QStringView strName, char16_t* pszBuffer, int nCount)
{
    ReadAccess access;
    return CopyToCallerBuffer(ColumnByName(access.Main(), Text(strName), &Entry::m_astrLongitude), pszBuffer,
                              nCount);
}

char16_t* CountryListDisplayName(QStringView strListName, char16_t* pszBuffer, int nCount)
{
    return CopyToCallerBuffer(ListDisplayNameFromElementName(Text(strListName)), pszBuffer, nCount);
}

char16_t* CountryListElementName(QStringView strDisplayName, char16_t* pszBuffer, int nCount)
{
    ReadAccess access;
    QString strResult;
    if (strDisplayName.compare(CountryAllListsText(), Qt::CaseInsensitive) == 0) {
        strResult = QStringLiteral("All");
    } else {
        for (const Entry* pList : access.Main().m_apLists) {
            if (pList->m_strDisplayName == strDisplayName) {
                strResult = pList->m_strElementName;
                break;
            }
        }
    }
    return CopyToCallerBuffer(strResult, pszBuffer, nCount);
}

int CountryListIndex(QStringView strListName)
{
    ReadAccess access;
    const CLogbookCountriesData& data = access.Main();
    for (int i = 0; i < data.GetListCount(); ++i) {
        if (data.m_apLists[i]->m_strDisplayName == strListName)
            return i;
    }
    for (int i = 0; i < data.GetListCount(); ++i) {
        if (data.m_apLists[i]->m_strElementName == strListName)
            return i;
    }
    if (strListName.compare(CountryAllListsText(), Qt::CaseInsensitive) == 0)
        return -1;
    return 0;
}

double CountryLatitude(QStringView strName)
{
    ReadAccess access;
    return CoordinateOfName(access.Main(), Text(strName), true);
}

double CountryLongitude(QStringView strName)
{
    ReadAccess access;
    return CoordinateOfName(access.Main(), Text(strName), false);
}

double CallsignLatitude(QStringView strCall)
{
    ReadAccess access;
    return access.Main().LatitudeFromCallsign(Text(strCall), &access.Private());
}

double CallsignLongitude(QStringView strCall)
{
    ReadAccess access;
    return access.Main().LongitudeFromCallsign(Text(strCall), &access.Private());
}

double PrefixLatitude(QStringView strPrefix)
{
    ReadAccess access;
    return CoordinateOfPrefix(access.Main(), Text(strPrefix), true);
}

double PrefixLongitude(QStringView strPrefix)
{
    ReadAccess access;
    return CoordinateOfPrefix(access.Main(), Text(strPrefix), false);
}

char16_t* CountryNameFromCallsign(QStringView strCall, QStringView strDate, char16_t* pszBuffer, int nCount)
{
    ReadAccess access;
    return CopyToCallerBuffer(access.Main().CountryFromCallsign(Text(strCall), Text(strDate), &access.Private()),
                              pszBuffer, nCount);
}

char16_t* CountryDXCCFromText(QStringView strName, char16_t* pszBuffer, int nCount)
{
    ReadAccess access;
    return CopyToCallerBuffer(access.Main().DXCCTextFromName(Text(strName)), pszBuffer, nCount);
}

char16_t* CountryNameFromDXCC(unsigned int nDXCC, char16_t* pszBuffer, int nCount)
{
    ReadAccess access;
    return CopyToCallerBuffer(access.Main().NameFromDXCC(nDXCC), pszBuffer, nCount);
}

char16_t* CountryNameFromDXCCInList(int nList, unsigned int nDXCC, char16_t* pszBuffer, int nCount)
{
    ReadAccess access;
    const CLogbookCountriesData& data = access.Main();
    QString strName;
    if (nList < 0)
        strName = data.NameFromDXCC(nDXCC);
    else if (nList < data.GetListCount())
        strName = CountryInListByNumber(data, nList, &Entry::m_anDXCC, nDXCC);
    return CopyToCallerBuffer(strName, pszBuffer, nCount);
}

char16_t* CountryNumberFromName(QStringView strName, char16_t* pszBuffer, int nCount)
{
    // May give an entry its number: the data change, so the access is exclusive.
    GetStationSingleton();
    std::unique_lock lock(CountryDataLock());
    return CopyToCallerBuffer(GetMainCountryData().CountryNumberTextFromName(Text(strName)), pszBuffer, nCount);
}

char16_t* CountryTextByNumber(unsigned int nNumber, char16_t* pszBuffer, int nCount)
{
    ReadAccess access;
    QString strName;
    for (const Entry* pList : access.Main().m_apLists) {
        const qsizetype n = pList->m_anCountryNumber.indexOf(nNumber);
        if (n >= 0) {
            strName = pList->m_astrCountry[n];
            break;
        }
    }
    return CopyToCallerBuffer(strName, pszBuffer, nCount);
}

char16_t* CountryNameFromNumberInList(int nList, unsigned int nNumber, char16_t* pszBuffer, int nCount)
{
    if (nList < 0)
        return CountryTextByNumber(nNumber, pszBuffer, nCount);
    ReadAccess access;
    const CLogbookCountriesData& data = access.Main();
    QString strName;
    if (nList < data.GetListCount())
        strName = CountryInListByNumber(data, nList, &Entry::m_anCountryNumber, nNumber);
    return CopyToCallerBuffer(strName, pszBuffer, nCount);
}

char16_t* CountryContinentFromName(QStringView strName, char16_t* pszBuffer, int nCount)
{
    ReadAccess access;
    return CopyToCallerBuffer(access.Main().ContinentFromName(Text(strName)), pszBuffer, nCount);
}

char16_t* CountryITUZoneFromName(QStringView strName, char16_t* pszBuffer, int nCount)
{
    return CopyToCallerBuffer(ITUZoneFromCountryName(Text(strName)), pszBuffer, nCount);
}

char16_t* CountryCQZoneFromName(QStringView strName, char16_t* pszBuffer, int nCount)
{
    return CopyToCallerBuffer(CQZoneFromCountryName(Text(strName)), pszBuffer, nCount);
}

void CountryNamesFromCallsign(QStringView strCall, QStringView strDate, QStringList* pastrNames)
{
    if (!pastrNames)
        return;
    ReadAccess access;
    access.Main().CountriesFromCallsign(Text(strCall), Text(strDate), *pastrNames, &access.Private());
}

void FreeCountryNames(QStringList* pastrNames)
{
    if (pastrNames)
        pastrNames->clear();
}

void ClearStringArray(QStringList& astrArray)
{
    astrArray.clear();
}

void ClearNumberArray(QList<uint32_t>& anArray)
{
    anArray.clear();
}

void RemoveStringAt(QStringList& astrArray, int nIndex)
{
    if (nIndex >= 0 && nIndex < astrArray.size())
        astrArray.removeAt(nIndex);
}

void RemoveNumberAt(QList<uint32_t>& anArray, int nIndex)
{
    if (nIndex >= 0 && nIndex < anArray.size())
        anArray.removeAt(nIndex);
}

// ---- lookups of the main object ----------------------------------------------------------

QString CQZoneFromCountryName(const QString& strName)
{
    ReadAccess access;
    return ColumnByName(access.Main(), strName, &Entry::m_astrCQZone);
}

QString ITUZoneFromCountryName(const QString& strName)
{
    ReadAccess access;
    return ColumnByName(access.Main(), NormaliseCountryName(strName.trimmed()), &Entry::m_astrITUZone);
}

QString PrefixListFromCountryName(const QString& strName)
{
    ReadAccess access;
    const CLogbookCountriesData& data = access.Main();
    const int n = data.FindEntryByName(0, strName);
    return n >= 0 ? data.m_MainList.m_astrPrefixList[n] : QString();
}

unsigned int DXCCFromARRLPrefix(const QString& strPrefix)
{
    ReadAccess access;
    const Entry* pList = nullptr;
    int n = -1;
    return FindByARRLPrefix(access.Main(), strPrefix, true, pList, n) ? pList->m_anDXCC[n] : 0u;
}

QString CountryNameFromARRLPrefix(const QString& strPrefix)
{
    ReadAccess access;
    const Entry* pList = nullptr;
    int n = -1;
    return FindByARRLPrefix(access.Main(), strPrefix, true, pList, n) ? pList->m_astrCountry[n] : QString();
}

uint32_t GeoIDFromDXCC(unsigned int nDXCC)
{
    if (nDXCC == 0)
        return 0;
    ReadAccess access;
    for (const Entry* pList : access.Main().m_apLists) {
        const qsizetype n = pList->m_anDXCC.indexOf(nDXCC);
        if (n >= 0)
            return static_cast<uint32_t>(LeadingLong(pList->m_astrGeoID[n]));
    }
    return LookupDxccGeoId(static_cast<int>(nDXCC));
}

QString WikiFromDXCC(unsigned int nDXCC)
{
    if (nDXCC == 0)
        return QString();
    ReadAccess access;
    for (const Entry* pList : access.Main().m_apLists) {
        const qsizetype n = pList->m_anDXCC.indexOf(nDXCC);
        if (n >= 0)
            return pList->m_astrWiki[n];
    }
    return LookupDxccWiki(static_cast<int>(nDXCC));
}

double LatitudeFromDXCC(unsigned int nDXCC)
{
    ReadAccess access;
    return access.Main().LatitudeOfDXCC(nDXCC);
}

double LongitudeFromDXCC(unsigned int nDXCC)
{
    ReadAccess access;
    return access.Main().LongitudeOfDXCC(nDXCC);
}

double LatitudeFromCountryName(const QString& strName)
{
    ReadAccess access;
    return CoordinateOfName(access.Main(), strName, true);
}

double LongitudeFromCountryName(const QString& strName)
{
    ReadAccess access;
    return CoordinateOfName(access.Main(), strName, false);
}

char16_t* CountryNameFromPosition(double dLongitude, double dLatitude, char16_t* pszBuffer, int nCount)
{
    ReadAccess access;
    const double dWantLat = std::trunc(dLatitude);
    const double dWantLon = std::trunc(dLongitude);
    for (const Entry* pList : access.Main().m_apLists) {
        for (int i = 0; i < pList->GetCount(); ++i) {
            if (std::trunc(ParseLatitudeText(pList->m_astrLatitude[i])) == dWantLat
                && std::trunc(ParseLongitudeText(pList->m_astrLongitude[i])) == dWantLon)
                return CopyToCallerBuffer(pList->m_astrCountry[i], pszBuffer, nCount);
        }
    }
    return CopyToCallerBuffer(QString(), pszBuffer, nCount);
}

QString CountryNameFromCountryNumber(unsigned int nNumber)
{
    ReadAccess access;
    return access.Main().CountryNameFromCountryNumber(nNumber);
}

QString ListDisplayNameFromElementName(const QString& strListName)
{
    if (strListName.compare(CountryAllListsText(), Qt::CaseInsensitive) == 0)
        return CountryAllListsText();
    ReadAccess access;
    for (const Entry* pList : access.Main().m_apLists) {
        if (pList->m_strElementName == strListName)
            return pList->m_strDisplayName;
    }
    return QString();
}

void SetDXCCColumn(CLogbookCountriesData::CEntry& list, const QStringList& astrDXCC)
{
    list.m_astrDXCC = astrDXCC;
    for (qsizetype i = 0; i < astrDXCC.size() && i < list.m_anDXCC.size(); ++i)
        list.m_anDXCC[i] = static_cast<uint32_t>(LeadingLong(astrDXCC[i]));
}
