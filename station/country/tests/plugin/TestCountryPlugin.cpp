// A country plug-in for the tests: a handful of postal codes of one country.
//   variant 1: US ZIP codes (primary DXCC 291)
//   variant 2: a second US edition (also 291)
//   variant 3: Canadian postal codes (primary DXCC 1, no position lookups)
//   variant 4: no ZLVC_GetName (to be refused)

#include <cmath>
#include <cstdint>

#if ZLV_PLUGIN_VARIANT == 1 || ZLV_PLUGIN_VARIANT == 2
#define ZLV_PLUGIN_DXCC 291
#define ZLV_PLUGIN_PREFIX u"K"
#define ZLV_PLUGIN_HAS_POSITIONS 1
#elif ZLV_PLUGIN_VARIANT == 3
#define ZLV_PLUGIN_DXCC 1
#define ZLV_PLUGIN_PREFIX u"VE"
#else
#define ZLV_PLUGIN_DXCC 230
#define ZLV_PLUGIN_PREFIX u"DL"
#endif

namespace {

bool Equal(const char16_t* a, const char16_t* b)
{
    if (!a || !b)
        return false;
    while (*a && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

struct Place {
    uint32_t nZip;
    const char16_t* pszCity;
    const char16_t* pszState;
    const char16_t* pszCityState;
    double dLatitude;
    double dLongitude;
};

const Place kPlaces[] = {
    {6111, u"Newington", u"CT", u"Newington, CT", 41.6979, -72.7237},
    {20500, u"Washington", u"DC", u"Washington, DC", 38.8977, -77.0365},
    {99501, u"Anchorage", u"AK", u"Anchorage, AK", 61.2181, -149.9003},
};

}  // namespace

extern "C" {

#if ZLV_PLUGIN_VARIANT != 4
__attribute__((visibility("default"))) const char16_t* ZLVC_GetName()
{
    return u"test";
}
#endif

__attribute__((visibility("default"))) const char16_t* ZLVC_GetLongName()
{
#if ZLV_PLUGIN_VARIANT == 1
    return u"US ZIP codes";
#elif ZLV_PLUGIN_VARIANT == 2
    return u"US ZIP codes, second edition";
#elif ZLV_PLUGIN_VARIANT == 3
    return u"Canadian postal codes";
#else
    return u"Nameless";
#endif
}

__attribute__((visibility("default"))) uint16_t ZLVC_GetPrimaryDXCC()
{
    return ZLV_PLUGIN_DXCC;
}

__attribute__((visibility("default"))) int32_t ZLVC_IsCountry(int32_t nDXCC, const char16_t* pszPrefix)
{
    return nDXCC == ZLV_PLUGIN_DXCC || Equal(pszPrefix, ZLV_PLUGIN_PREFIX) ? 1 : 0;
}

__attribute__((visibility("default"))) uint32_t ZLVC_ZipFromCityState(const char16_t* pszCity, const char16_t* pszState)
{
    for (const Place& place : kPlaces) {
        if (Equal(pszCity, place.pszCity) && Equal(pszState, place.pszState))
            return place.nZip;
    }
    return 0;
}

__attribute__((visibility("default"))) const char16_t* ZLVC_CityStateFromZip(uint32_t nZip)
{
    for (const Place& place : kPlaces) {
        if (place.nZip == nZip)
            return place.pszCityState;
    }
    return nullptr;
}

#ifdef ZLV_PLUGIN_HAS_POSITIONS
__attribute__((visibility("default"))) int32_t ZLVC_LatLonFromZip(uint32_t nZip, double* pdLatitude, double* pdLongitude)
{
    for (const Place& place : kPlaces) {
        if (place.nZip == nZip) {
            *pdLatitude = place.dLatitude;
            *pdLongitude = place.dLongitude;
            return 1;
        }
    }
    return 0;
}

__attribute__((visibility("default"))) uint32_t ZLVC_ZipFromLatLon(double dLatitude, double dLongitude)
{
    for (const Place& place : kPlaces) {
        if (std::fabs(place.dLatitude - dLatitude) < 0.05 && std::fabs(place.dLongitude - dLongitude) < 0.05)
            return place.nZip;
    }
    return 0;
}
#endif
}
