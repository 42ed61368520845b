#include "station/country/LogbookCountriesMain.h"

#include "station/country/CountryData.h"
#include "station/country/CountryObject.h"
#include "station/country/CountryNames.h"
#include "station/country/PrefixPatterns.h"
#include "station/profile/StationLibrary.h"
#include "station/profile/StationSingleton.h"

#include <mutex>
#include <shared_mutex>

namespace {

void SetIdentity(CLogbookCountriesData& data, int nKind, const QString& strFileName)
{
    data.m_nKind = nKind;
    data.m_strFileName = strFileName;
}

}  // namespace

CLogbookCountriesData& GetMainCountryData()
{
    static CLogbookCountriesData data;
    static std::once_flag once;
    std::call_once(once, [] { SetIdentity(data, CLogbookCountriesData::KindMain, kMainCountryDataFile); });
    return data;
}

CLogbookCountriesData& GetPrivateCountryData()
{
    static CLogbookCountriesData data;
    static std::once_flag once;
    std::call_once(once, [] { SetIdentity(data, CLogbookCountriesData::KindPrivate, kPrivateCountryDataFile); });
    return data;
}

std::shared_mutex& CountryDataLock()
{
    static std::shared_mutex mutex;
    return mutex;
}

CLogbookCountriesMain& GetCountriesMain()
{
    static CLogbookCountriesMain main;
    return main;
}

QString CLogbookCountriesMain::CQZoneFromName(const QString& strName) const
{
    std::shared_lock lock(CountryDataLock());
    const CLogbookCountriesData& data = GetMainCountryData();
    for (int nList = 0; nList < data.GetListCount(); ++nList) {
        const int n = data.FindEntryByName(nList, strName);
        if (n >= 0)
            return data.m_apLists[nList]->m_astrCQZone[n];
    }
    return QString();
}

QString CLogbookCountriesMain::ContinentFromName(const QString& strName) const
{
    std::shared_lock lock(CountryDataLock());
    return GetMainCountryData().ContinentFromName(strName);
}

QString CLogbookCountriesMain::DXCCFromName(const QString& strName) const
{
    std::shared_lock lock(CountryDataLock());
    return GetMainCountryData().DXCCTextFromName(strName);
}

QString CLogbookCountriesMain::ITUZoneFromName(const QString& strName) const
{
    std::shared_lock lock(CountryDataLock());
    const CLogbookCountriesData& data = GetMainCountryData();
    const QString strNormalised = NormaliseCountryName(strName.trimmed());
    for (int nList = 0; nList < data.GetListCount(); ++nList) {
        const int n = data.FindEntryByName(nList, strNormalised);
        if (n >= 0)
            return data.m_apLists[nList]->m_astrITUZone[n];
    }
    return QString();
}

QString CLogbookCountriesMain::CountryFromCallsign(const QString& strCall, const QString& strDate) const
{
    std::shared_lock lock(CountryDataLock());
    return GetMainCountryData().CountryFromCallsign(strCall, strDate, &GetPrivateCountryData());
}

void CLogbookCountriesMain::CallsignCandidates(const QString& strCall, const QString& strDate,
                                               QStringList& astrStart, QStringList& astrEnd,
                                               QStringList& astrNames, QStringList& astrDXCC, QStringList& astrQSL,
                                               QList<uint32_t>& anFlags) const
{
    std::shared_lock lock(CountryDataLock());
    GetMainCountryData().CallsignCandidates(strCall, strDate, astrStart, astrEnd, astrNames, astrDXCC, astrQSL,
                                            anFlags, &GetPrivateCountryData());
}

void CLogbookCountriesMain::DXCCCandidates(const QString& strDXCC, const QString& strDate, QStringList& astrStart,
                                           QStringList& astrEnd, QStringList& astrNames, QStringList& astrDXCC,
                                           QStringList& astrQSL, QList<uint32_t>& anFlags) const
{
    std::shared_lock lock(CountryDataLock());
    GetMainCountryData().DXCCCandidates(strDXCC, strDate, astrStart, astrEnd, astrNames, astrDXCC, astrQSL,
                                        anFlags);
}

bool CLogbookCountriesMain::IsKnownDXCC(unsigned int nDXCC) const
{
    std::shared_lock lock(CountryDataLock());
    return !GetMainCountryData().NameFromDXCC(nDXCC).isEmpty();
}

int CLogbookCountriesMain::PrivateUniqueCallIndex(const QString& strCall) const
{
    std::shared_lock lock(CountryDataLock());
    return GetPrivateCountryData().FindUniqueCall(strCall);
}

bool CLogbookCountriesMain::IsUniqueCall(const QString& strCall) const
{
    std::shared_lock lock(CountryDataLock());
    return GetPrivateCountryData().FindUniqueCall(strCall) >= 0 || GetMainCountryData().FindUniqueCall(strCall) >= 0;
}

QStringList CLogbookCountriesMain::CountryNames() const
{
    std::shared_lock lock(CountryDataLock());
    return GetMainCountryData().m_MainList.m_astrCountry;
}

double CLogbookCountriesMain::ListsDate() const
{
    std::shared_lock lock(CountryDataLock());
    return GetMainCountryData().m_dtListsDate;
}

void CLogbookCountriesMain::ResetCountryData()
{
    std::unique_lock lock(CountryDataLock());
    CLogbookCountriesData& main = GetMainCountryData();
    CLogbookCountriesData& priv = GetPrivateCountryData();
    main.Clear();
    priv.Clear();
    SetIdentity(main, CLogbookCountriesData::KindMain, kMainCountryDataFile);
    SetIdentity(priv, CLogbookCountriesData::KindPrivate, kPrivateCountryDataFile);
}

void CLogbookCountriesMain::ReloadAll()
{
    // The files are read into new objects while lookups go on; the exclusive lock is held
    // only to exchange the data, so a lookup sees either the old or the new data whole.
    CLogbookCountriesData priv;
    CLogbookCountriesData main;
    SetIdentity(priv, CLogbookCountriesData::KindPrivate, kPrivateCountryDataFile);
    SetIdentity(main, CLogbookCountriesData::KindMain, kMainCountryDataFile);
    // The private file is the only source of these calls: one that is gone takes them along.
    priv.LoadNewest(false, true);
    main.LoadNewest(true, false);

    std::unique_lock lock(CountryDataLock());
    GetPrivateCountryData().SwapData(priv);
    GetMainCountryData().SwapData(main);
}

void CLogbookCountriesMain::ReloadPrivate()
{
    CLogbookCountriesData priv;
    SetIdentity(priv, CLogbookCountriesData::KindPrivate, kPrivateCountryDataFile);
    priv.LoadNewest(false, true);

    std::unique_lock lock(CountryDataLock());
    GetPrivateCountryData().SwapData(priv);
}

bool CLogbookCountriesMain::ReloadFromFile(const QString& strPath)
{
    CLogbookCountriesData main;
    SetIdentity(main, CLogbookCountriesData::KindMain, kMainCountryDataFile);
    if (!main.Load(strPath, 0, QString(), true, true) || main.m_MainList.GetCount() == 0)
        return false;
    // The new data's special prefixes and indexes, as after a start-up load.
    main.RegisterSpecialPrefixes();
    main.RebuildIndexes();

    std::unique_lock lock(CountryDataLock());
    GetMainCountryData().SwapData(main);
    return true;
}

void AddCountryDataHooks(StationLibraryHooks& hooks)
{
    hooks.fnLoadCountryData = [] { GetCountriesMain().ReloadAll(); };
    hooks.fnReloadCountryData = hooks.fnLoadCountryData;
    hooks.fnReloadPrivateUniqueCalls = [] { GetCountriesMain().ReloadPrivate(); };
    hooks.fnLoadCountryPlugins = [] { LoadCountryFiles(GetStationSingleton().m_aCountryPlugins); };
    hooks.fnReleaseCountryData = [] {
        std::unique_lock lock(CountryDataLock());
        for (CLogbookCountriesData* pData : {&GetMainCountryData(), &GetPrivateCountryData()}) {
            pData->Clear();
            pData->ClearUniqueCalls();
            pData->RebuildIndexes();
        }
    };
    hooks.fnReleaseCallsignMatcher = [] { ClearSpecialPrefixes(); };
}
