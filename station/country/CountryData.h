#pragma once

// The process-wide country data: the main object (LogbookCountryDataEx.xml: the country
// lists and the public unique calls) and the private object
// (LogbookCountryDataExPrivate.xml: the user's own unique calls), with the lock that keeps
// lookups apart from loading, and the built-in copy of the country data.
//
// Locking: readers of the two objects hold CountryDataLock() shared, anything that loads
// or changes them holds it exclusively. The flat lookup functions (CountryLookup.h) and
// CLogbookCountriesMain (LogbookCountriesMain.h) do this themselves; code that uses the
// objects directly takes the lock around its use.

#include "station/country/LogbookCountriesData.h"

#include <QLatin1String>
#include <QString>
#include <shared_mutex>

inline constexpr QLatin1String kMainCountryDataFile("LogbookCountryDataEx.xml");
inline constexpr QLatin1String kPrivateCountryDataFile("LogbookCountryDataExPrivate.xml");

CLogbookCountriesData& GetMainCountryData();
CLogbookCountriesData& GetPrivateCountryData();
std::shared_mutex& CountryDataLock();

// Registers the built-in copy (compiled into the library) as XML document 17150, unless
// a document of that number is registered already. Done before every load of 17150.
void RegisterBuiltInCountryData();

// The station data folder (GetStationDataFolder) joined with the file name.
QString CountryDataFilePath(const QString& strFileName);
