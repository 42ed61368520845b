#pragma once

// What the exchange formats ask of the rest of the logbook: the country lookups (prefix
// and DXCC entity of a callsign, country name of an entity, continent of a country), the
// US state names, the modes list, the selected station profile and the clock. The
// defaults use the station library; a program or test may replace any of them.

#include <QDateTime>
#include <QString>
#include <functional>

struct ExchangeServices {
    // The DXCC entity of a callsign as decimal text; empty when unknown.
    std::function<QString(const QString& strCall)> fnDxccFromCallsign;
    // The country name of a DXCC entity; empty when unknown.
    std::function<QString(int nDxcc)> fnCountryNameFromDxcc;
    // The continent code of a country name; empty when unknown.
    std::function<QString(const QString& strCountry)> fnContinentFromCountry;
    // The name of a US state abbreviation; empty when unknown.
    std::function<QString(const QString& strAbbrev)> fnStateNameFromAbbrev;
    // The ADIF value of a mode name from the modes list; empty when the list has none.
    std::function<QString(const QString& strMode)> fnAdifModeFromModeName;
    // A field of the selected station profile ("Callsign", "Locator", ...).
    std::function<QString(const QString& strField)> fnStationProfileField;
    // The current time in UTC.
    std::function<QDateTime()> fnNowUtc;
    // Product name and version for file headers.
    std::function<QString()> fnProductName;
    std::function<QString()> fnProductVersion;
    std::function<QString()> fnCopyright;
};

// The services in use (the defaults until SetExchangeServices).
const ExchangeServices& GetExchangeServices();
// Replaces the services; members left empty keep their defaults.
void SetExchangeServices(const ExchangeServices& services);
void ResetExchangeServices();

// Edit distance (insertions, deletions, substitutions) between two texts.
int LevenshteinDistance(const QString& strA, const QString& strB);
