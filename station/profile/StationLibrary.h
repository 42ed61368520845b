#pragma once

// Start-up and shut-down of the station library, and the entry points of its shared
// dialogs. A program maps the shared station block (MapSharedStationBlock), then calls
// InitialiseStationLibrary once; at exit it calls ShutdownStationLibrary before
// ReleaseSharedStationBlock.
//
// The country data, the country plug-ins, the global options and the shared dialogs
// belong to other parts of the library, which connect to the start-up through the hooks
// below (each does nothing until it is set).

#include <QStringList>
#include <functional>

struct StationLibraryHooks {
    // Sets the country-data file names and loads both country lists.
    std::function<void()> fnLoadCountryData;
    // Loads the country plug-ins into the singleton's m_aCountryPlugins.
    std::function<void()> fnLoadCountryPlugins;
    // Loads the global options.
    std::function<void()> fnLoadGlobalOptions;
    // Releases the country data (first step of the shut-down).
    std::function<void()> fnReleaseCountryData;
    // Frees the work buffer of the callsign matcher (last step of the shut-down).
    std::function<void()> fnReleaseCallsignMatcher;
    // The shared dialogs and country-data reloads.
    std::function<void()> fnShowGlobalOptions;
    std::function<void(intptr_t, intptr_t)> fnShowMyStationDialog;
    std::function<void()> fnReloadCountryData;
    std::function<void()> fnReloadPrivateUniqueCalls;
    std::function<void()> fnStartCountryDataUpdateCheck;
    // A message box of the start-up ("Cannot Load State File."); default: debugger output.
    std::function<void(const QString&)> fnMessageBox;
};

// Sets the hooks (replacing all of them).
void SetStationLibraryHooks(const StationLibraryHooks& hooks);

// Loads the US state tables, the country data, the country plug-ins, the station
// profiles of the owner callsigns (the stations stored in the registry when the list is
// empty) and the global options, in that order. 1 on success, 0 when the state tables
// cannot be made.
int InitialiseStationLibrary(const QStringList& astrOwnerCallsigns = QStringList());
// Releases the country data, the state tables and the plug-ins; harmless before
// InitialiseStationLibrary and when called twice.
void ShutdownStationLibrary();

void ShowGlobalOptions();
void ShowMyStationDialog(intptr_t nValue1, intptr_t nValue2);
void ReloadCountryData();
void ReloadPrivateUniqueCalls();
void StartCountryDataUpdateCheck();
