#pragma once

// CLogbookCountriesMain: the program's handle on the process-wide country data (the main
// and the private CLogbookCountriesData, CountryData.h). It holds no data of its own:
// its methods are the QString forms of the country lookups and the reset and reload
// operations. Every method takes CountryDataLock() itself (shared for lookups, exclusive
// for loading) and may be called from any thread.
//
// Lookups by callsign search the private unique calls first, then the public ones, then
// the prefix patterns, so a private definition of a callsign wins.

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

struct StationLibraryHooks;

class CLogbookCountriesMain {
public:
    QString CQZoneFromName(const QString& strName) const;
    QString ContinentFromName(const QString& strName) const;
    QString DXCCFromName(const QString& strName) const;
    QString ITUZoneFromName(const QString& strName) const;

    // The country of the callsign on the date ("YYYY-MM-DD HH:MM:SS" or "YYYY-MM-DD";
    // empty: any date); empty when none.
    QString CountryFromCallsign(const QString& strCall, const QString& strDate) const;
    // The candidate listings: six parallel arrays, sorted, without duplicates.
    void CallsignCandidates(const QString& strCall, const QString& strDate, QStringList& astrStart,
                            QStringList& astrEnd, QStringList& astrNames, QStringList& astrDXCC,
                            QStringList& astrQSL, QList<uint32_t>& anFlags) const;
    void DXCCCandidates(const QString& strDXCC, const QString& strDate, QStringList& astrStart,
                        QStringList& astrEnd, QStringList& astrNames, QStringList& astrDXCC,
                        QStringList& astrQSL, QList<uint32_t>& anFlags) const;
    bool IsKnownDXCC(unsigned int nDXCC) const;
    // Index of the callsign among the private unique calls, -1 when absent.
    int PrivateUniqueCallIndex(const QString& strCall) const;
    // True when the private or the main unique calls hold the callsign.
    bool IsUniqueCall(const QString& strCall) const;

    // The Main List's country names (the list the My Station dialog offers).
    QStringList CountryNames() const;
    // The effective dates of the data in use (OLE dates; 0 when none).
    double ListsDate() const;

    // Clears both objects and gives them their kind values and file names.
    void ResetCountryData();
    // Loads the private unique calls from their file (none when it is gone), then the main
    // object (each half from the newer of its file and the built-in copy), registers the
    // special prefixes and rebuilds the indexes. The files are read while lookups go on;
    // the new data replace the old at once, so a lookup sees either whole.
    void ReloadAll();
    // Loads the private unique calls again from their file.
    void ReloadPrivate();
    // Takes a country-data file into use as the main data (after an update or a revert):
    // both halves from that file, special prefixes registered, indexes rebuilt. False,
    // with the data in use unchanged, when the file cannot be read as country data.
    bool ReloadFromFile(const QString& strPath);
};

// The process-wide handle.
CLogbookCountriesMain& GetCountriesMain();

// Fills the country-data hooks of the station library's start-up and shut-down (loading
// and releasing the country data and the plug-ins, the reload entry points); the other
// hooks are left as they are.
void AddCountryDataHooks(StationLibraryHooks& hooks);
