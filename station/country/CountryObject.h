#pragma once

// Country plug-ins: optional shared libraries with the file extension ".country" that
// know the postal codes of one or more DXCC entities. They are looked for in the
// program's folder and in the station data folder, loaded once at start-up into the
// station singleton's list and unloaded at shut-down.
//
// A plug-in exports these C functions (texts are NUL-terminated UTF-16, owned by the
// plug-in; latitude and longitude are signed decimal degrees, north and east positive):
//   ZLVC_GetName                      required; never called
//   const char16_t* ZLVC_GetLongName(void)
//   uint16_t ZLVC_GetPrimaryDXCC(void)           duplicate detection while loading
//   ZLVC_GetDXCC, ZLVC_LoadCountry, ZLVC_UnloadCountry   bound when present, not called
//   int32_t ZLVC_IsCountry(int32_t nDXCC, const char16_t* pszPrefix)   not 0: served
//   uint32_t ZLVC_ZipFromCityState(const char16_t* pszCity, const char16_t* pszState)
//   const char16_t* ZLVC_CityStateFromZip(uint32_t nZip)    "City, State" or null
//   int32_t ZLVC_LatLonFromZip(uint32_t nZip, double* pdLat, double* pdLon)   not 0: set
//   uint32_t ZLVC_ZipFromLatLon(double dLat, double dLon)
// A postal code of 0 means none. The lookups may be called from any thread; the plug-ins
// must tolerate concurrent calls.

#include "station/core/ZLVObject.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class CCountryObject : public CZLVObject {
public:
    using PfnGetName = const char16_t* (*)();
    using PfnGetLongName = const char16_t* (*)();
    using PfnGetPrimaryDXCC = uint16_t (*)();
    using PfnUnused = void (*)();
    using PfnIsCountry = int32_t (*)(int32_t, const char16_t*);
    using PfnZipFromCityState = uint32_t (*)(const char16_t*, const char16_t*);
    using PfnCityStateFromZip = const char16_t* (*)(uint32_t);
    using PfnLatLonFromZip = int32_t (*)(uint32_t, double*, double*);
    using PfnZipFromLatLon = uint32_t (*)(double, double);

    CCountryObject() = default;
    ~CCountryObject() override;
    CCountryObject(const CCountryObject&) = delete;
    CCountryObject& operator=(const CCountryObject&) = delete;

    // Loads the library (freeing one loaded before); true when it loaded and exports
    // ZLVC_GetName.
    bool Load(const QString& strPath);
    // The long name (at most 200 characters), empty when the plug-in has none.
    QString LongName() const;

    void* m_hModule = nullptr;
    QString m_strPath;
    PfnGetName m_pfnGetName = nullptr;
    PfnGetLongName m_pfnGetLongName = nullptr;
    PfnGetPrimaryDXCC m_pfnGetPrimaryDXCC = nullptr;
    PfnUnused m_pfnGetDXCC = nullptr;
    PfnIsCountry m_pfnIsCountry = nullptr;
    PfnUnused m_pfnLoadCountry = nullptr;
    PfnUnused m_pfnUnloadCountry = nullptr;
    PfnZipFromCityState m_pfnZipFromCityState = nullptr;
    PfnCityStateFromZip m_pfnCityStateFromZip = nullptr;
    PfnLatLonFromZip m_pfnLatLonFromZip = nullptr;
    PfnZipFromLatLon m_pfnZipFromLatLon = nullptr;

private:
    void Unload();
};

using CountryPluginList = std::vector<std::shared_ptr<CCountryObject>>;

// Fills the list from the program's folder (every plug-in that loads) and then the
// station data folder (a plug-in whose primary DXCC number a loaded one already has is
// refused); returns the list's size.
int LoadCountryFiles(CountryPluginList& list);
int LoadCountryFiles(CountryPluginList& list, const QString& strProgramFolder, const QString& strDataFolder);

// The lookups over the station singleton's plug-in list. An index out of range or a
// missing export gives 0 (or null) without calling the plug-in.
int FindCountryPlugin(int nDXCC, const QString& strPrefix);
uint32_t CountryPluginZipFromCityState(int nIndex, const char16_t* pszCity, const char16_t* pszState);
const char16_t* CountryPluginCityStateFromZip(int nIndex, uint32_t nZip);
int32_t CountryPluginLatLonFromZip(int nIndex, uint32_t nZip, double* pdLatitude, double* pdLongitude);
uint32_t CountryPluginZipFromLatLon(int nIndex, double dLatitude, double dLongitude);
