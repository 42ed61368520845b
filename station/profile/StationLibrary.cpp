#include "station/profile/StationLibrary.h"

#include "platform/DebugOutput.h"
#include "station/profile/SharedStationBlock.h"
#include "station/profile/StateTable.h"
#include "station/profile/StationSingleton.h"

#include <QMutex>
#include <new>

namespace {
QMutex g_lockHooks;
StationLibraryHooks g_hooks;

StationLibraryHooks Hooks()
{
    QMutexLocker guard(&g_lockHooks);
    return g_hooks;
}

template <typename Fn, typename... Args>
void Call(const Fn& fn, Args... args)
{
    if (fn)
        fn(args...);
}
}  // namespace

void SetStationLibraryHooks(const StationLibraryHooks& hooks)
{
    QMutexLocker guard(&g_lockHooks);
    g_hooks = hooks;
}

int InitialiseStationLibrary(const QStringList& astrOwnerCallsigns)
{
    CZLVSingletonZLVStation& station = GetStationSingleton();
    const StationLibraryHooks hooks = Hooks();

    std::unique_ptr<StateTables> pTables(new (std::nothrow) StateTables);
    if (!pTables) {
        if (hooks.fnMessageBox)
            hooks.fnMessageBox(QStringLiteral("Cannot Load State File."));
        else
            platform::OutputDebugText(QStringLiteral("Cannot Load State File."));
        return 0;
    }
    pTables->LoadAll();
    station.m_pStateTables = std::move(pTables);

    Call(hooks.fnLoadCountryData);
    Call(hooks.fnLoadCountryPlugins);
    InitialiseStationData(astrOwnerCallsigns.isEmpty() ? StoredStationCallsigns() : astrOwnerCallsigns);
    Call(hooks.fnLoadGlobalOptions);
    return 1;
}

void ShutdownStationLibrary()
{
    CZLVSingletonZLVStation& station = GetStationSingleton();
    const StationLibraryHooks hooks = Hooks();
    Call(hooks.fnReleaseCountryData);
    FreeStateTables();
    // Each plug-in unloads itself when its last reference goes, in list order.
    while (!station.m_aCountryPlugins.empty())
        station.m_aCountryPlugins.erase(station.m_aCountryPlugins.begin());
    station.m_aCountryPlugins.shrink_to_fit();
    Call(hooks.fnReleaseCallsignMatcher);
}

void ShowGlobalOptions() { Call(Hooks().fnShowGlobalOptions); }
void ShowMyStationDialog(intptr_t nValue1, intptr_t nValue2) { Call(Hooks().fnShowMyStationDialog, nValue1, nValue2); }
void ReloadCountryData() { Call(Hooks().fnReloadCountryData); }
void ReloadPrivateUniqueCalls() { Call(Hooks().fnReloadPrivateUniqueCalls); }
void StartCountryDataUpdateCheck() { Call(Hooks().fnStartCountryDataUpdateCheck); }
