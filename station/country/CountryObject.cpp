#include "station/country/CountryObject.h"

#include "station/profile/StationSingleton.h"
#include "station/profile/ZLVDirectory.h"

#include <QDir>
#include <QFile>

#include <dlfcn.h>

namespace {

template <typename T>
T Resolve(void* hModule, const char* pszName)
{
    return reinterpret_cast<T>(dlsym(hModule, pszName));
}

// Loads the plug-ins of one folder into the list; with bRefuseDuplicates a plug-in whose
// primary DXCC number one in the list already has is refused.
void LoadFolder(CountryPluginList& list, const QString& strFolder, bool bRefuseDuplicates)
{
    if (strFolder.isEmpty())
        return;
    const QDir dir(strFolder);
    const QStringList astrFiles =
        dir.entryList(QStringList{QStringLiteral("*.country")}, QDir::Files | QDir::Readable, QDir::Unsorted);
    for (const QString& strFile : astrFiles) {
        auto pPlugin = std::make_shared<CCountryObject>();
        if (!pPlugin->Load(dir.filePath(strFile)))
            continue;  // freed with the object
        if (bRefuseDuplicates) {
            const uint16_t nPrimary = pPlugin->m_pfnGetPrimaryDXCC ? pPlugin->m_pfnGetPrimaryDXCC() : 0;
            bool bDuplicate = false;
            for (const auto& pLoaded : list) {
                const uint16_t nLoaded = pLoaded->m_pfnGetPrimaryDXCC ? pLoaded->m_pfnGetPrimaryDXCC() : 0;
                if (nLoaded == nPrimary) {
                    bDuplicate = true;
                    break;
                }
            }
            if (bDuplicate)
                continue;
        }
        list.push_back(std::move(pPlugin));
    }
}

const CCountryObject* PluginAt(int nIndex)
{
    const CountryPluginList& list = GetStationSingleton().m_aCountryPlugins;
    if (nIndex < 0 || static_cast<size_t>(nIndex) >= list.size())
        return nullptr;
    return list[static_cast<size_t>(nIndex)].get();
}

}  // namespace

CCountryObject::~CCountryObject()
{
    Unload();
}

void CCountryObject::Unload()
{
    if (m_hModule)
        dlclose(m_hModule);
    m_hModule = nullptr;
    m_strPath.clear();
    m_pfnGetName = nullptr;
    m_pfnGetLongName = nullptr;
    m_pfnGetPrimaryDXCC = nullptr;
    m_pfnGetDXCC = nullptr;
    m_pfnIsCountry = nullptr;
    m_pfnLoadCountry = nullptr;
    m_pfnUnloadCountry = nullptr;
    m_pfnZipFromCityState = nullptr;
    m_pfnCityStateFromZip = nullptr;
    m_pfnLatLonFromZip = nullptr;
    m_pfnZipFromLatLon = nullptr;
}

bool CCountryObject::Load(const QString& strPath)
{
    Unload();
    if (strPath.isEmpty())
        return false;
    m_hModule = dlopen(QFile::encodeName(strPath).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!m_hModule)
        return false;
    m_pfnGetName = Resolve<PfnGetName>(m_hModule, "ZLVC_GetName");
    m_pfnGetLongName = Resolve<PfnGetLongName>(m_hModule, "ZLVC_GetLongName");
    m_pfnGetPrimaryDXCC = Resolve<PfnGetPrimaryDXCC>(m_hModule, "ZLVC_GetPrimaryDXCC");
    m_pfnGetDXCC = Resolve<PfnUnused>(m_hModule, "ZLVC_GetDXCC");
    m_pfnIsCountry = Resolve<PfnIsCountry>(m_hModule, "ZLVC_IsCountry");
    m_pfnLoadCountry = Resolve<PfnUnused>(m_hModule, "ZLVC_LoadCountry");
    m_pfnUnloadCountry = Resolve<PfnUnused>(m_hModule, "ZLVC_UnloadCountry");
    m_pfnZipFromCityState = Resolve<PfnZipFromCityState>(m_hModule, "ZLVC_ZipFromCityState");
    m_pfnCityStateFromZip = Resolve<PfnCityStateFromZip>(m_hModule, "ZLVC_CityStateFromZip");
    m_pfnLatLonFromZip = Resolve<PfnLatLonFromZip>(m_hModule, "ZLVC_LatLonFromZip");
    m_pfnZipFromLatLon = Resolve<PfnZipFromLatLon>(m_hModule, "ZLVC_ZipFromLatLon");
    m_strPath = strPath;
    return m_pfnGetName != nullptr;
}

QString CCountryObject::LongName() const
{
    if (!m_pfnGetLongName)
        return QString();
    const char16_t* pszName = m_pfnGetLongName();
    return pszName ? QString::fromUtf16(pszName).left(200) : QString();
}

int LoadCountryFiles(CountryPluginList& list)
{
    CZLVDirectory folders;
    return LoadCountryFiles(list, folders.GetProgramFolder(), GetStationDataFolder());
}

int LoadCountryFiles(CountryPluginList& list, const QString& strProgramFolder, const QString& strDataFolder)
{
    list.clear();
    LoadFolder(list, strProgramFolder, false);
    LoadFolder(list, strDataFolder, true);
    return static_cast<int>(list.size());
}

int FindCountryPlugin(int nDXCC, const QString& strPrefix)
{
    const CountryPluginList& list = GetStationSingleton().m_aCountryPlugins;
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& pPlugin = list[i];
        if (pPlugin->m_pfnIsCountry
            && pPlugin->m_pfnIsCountry(nDXCC, reinterpret_cast<const char16_t*>(strPrefix.utf16())) != 0)
            return static_cast<int>(i);
    }
    return -1;
}

uint32_t CountryPluginZipFromCityState(int nIndex, const char16_t* pszCity, const char16_t* pszState)
{
    const CCountryObject* pPlugin = PluginAt(nIndex);
    return pPlugin && pPlugin->m_pfnZipFromCityState ? pPlugin->m_pfnZipFromCityState(pszCity, pszState) : 0;
}

const char16_t* CountryPluginCityStateFromZip(int nIndex, uint32_t nZip)
{
    const CCountryObject* pPlugin = PluginAt(nIndex);
    return pPlugin && pPlugin->m_pfnCityStateFromZip ? pPlugin->m_pfnCityStateFromZip(nZip) : nullptr;
}

int32_t CountryPluginLatLonFromZip(int nIndex, uint32_t nZip, double* pdLatitude, double* pdLongitude)
{
    const CCountryObject* pPlugin = PluginAt(nIndex);
    return pPlugin && pPlugin->m_pfnLatLonFromZip ? pPlugin->m_pfnLatLonFromZip(nZip, pdLatitude, pdLongitude) : 0;
}

uint32_t CountryPluginZipFromLatLon(int nIndex, double dLatitude, double dLongitude)
{
    const CCountryObject* pPlugin = PluginAt(nIndex);
    return pPlugin && pPlugin->m_pfnZipFromLatLon ? pPlugin->m_pfnZipFromLatLon(dLatitude, dLongitude) : 0;
}
