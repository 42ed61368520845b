#pragma once

// The country (DXCC entity) data: two country lists and a list of unique callsigns, read
// from and written to a country-data document, with the callsign matcher.
//
// File format (LogbookCountryDataEx.xml, LogbookCountryDataExPrivate.xml and the
// built-in copy, XML document 17150), all values attributes:
//   <?xml version="1.0"?>, the do-not-edit comment banner, then
//   <zelvane xml:lang="EN" Description="Countries Data" Created="02-Jul-2022 14:35">
//     <Countries001 Title="02-Jul-2022 04:35 UTC" Description="Main List">
//       <item ARRLPrefix Comment Continent Country CQZone DXCC ZLV_Country ITUZone
//             Latitude Longitude PrefixList Status StartDate EndDate GeoID Wiki
//             CQ_Name WAE_Name Buro/>                       (attributes in this order)
//     <NonDXCCCountries001 Title=".." Description="Non-DXCC List"> items as above
//     <UniqueCalls001 Title="..">
//       <item Callsign Country QSL DXCC IOTA Enable EndDate StartDate/>
// Title: the effective date of the half (lists, unique calls): "%d-%b-%Y %H:%M UTC";
// a leading "Effective" is ignored when read. Country: a deleted entity's name ends in
// " [deleted]". DXCC: decimal. ZLV_Country: DXCC number + the list's base (0 or 10000).
// Latitude/Longitude: decimal degrees, four decimals, hemisphere letter last
// ("13.9944N", "153.3556W"). PrefixList: prefix patterns (PrefixPatterns.h) separated
// by "|". Status: "Active" or "Deleted". StartDate/EndDate: "YYYY-MM-DD HH:MM:SS" or
// empty. Buro: "Y" or "N". Enable: "1" in force, "0" not.
//
// Thread-safety: an object has no lock of its own for its lists and columns; the
// process-wide main and private objects are guarded by CountryDataLock() (see
// LogbookCountriesMain.h). The matcher's result caches have their own lock, so the const
// lookups may run on many threads at once while nothing changes the object.

#include "station/core/OwnStringArray.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class CXMLMgr;
struct _xmlNode;

// The built-in copy of the country data.
constexpr unsigned int kCountryDataResource = 17150;
// The program's text "All" (string resource 17364).
QString CountryAllListsText();

class CLogbookCountriesData {
public:
    // The kind value: an object of a page or the editor, the main object, the private one.
    enum Kind { KindOther = 0, KindMain = 1, KindPrivate = 2 };

    // One country list; its columns are parallel arrays indexed by entry number.
    class CEntry {
    public:
        CEntry(const QString& strDisplayName, const QString& strElementName, int nNumberBase, int nLastNumber,
               int nDXCC);

        int GetCount() const { return static_cast<int>(m_astrARRLPrefix.size()); }
        // Empties every column.
        void RemoveAll();

        QString m_strDisplayName;  // "Main List" or the list element's Description
        QString m_strElementName;  // "Countries001" or "NonDXCCCountries001"; never changes
        int m_nNumberBase;         // 0 or 10000
        int m_nLastNumber;         // 9999 or 29999
        int m_nDXCC;               // 1 for the Main List, 0 for the Non-DXCC List

        QList<uint32_t> m_anCurrent;    // 1 unless the Country text holds "[deleted]"
        QStringList m_astrARRLPrefix;
        QStringList m_astrCurrentNames;  // Country of the current entries, in load order
        QStringList m_astrComment;
        QStringList m_astrContinent;
        QStringList m_astrCountry;
        QStringList m_astrCQZone;
        QStringList m_astrDXCC;
        QList<uint32_t> m_anDXCC;
        QList<uint32_t> m_anCountryNumber;
        QStringList m_astrITUZone;
        QStringList m_astrLatitude;
        QStringList m_astrLongitude;
        QStringList m_astrPrefixList;
        QStringList m_astrPrefixListUpper;
        QStringList m_astrStatus;
        QStringList m_astrStartDate;
        QStringList m_astrEndDate;
        QStringList m_astrGeoID;
        QStringList m_astrWiki;
        QStringList m_astrCQName;
        QStringList m_astrWAEName;
        QList<uint32_t> m_anBuro;
    };

    CLogbookCountriesData();
    virtual ~CLogbookCountriesData();
    CLogbookCountriesData(const CLogbookCountriesData&) = delete;
    CLogbookCountriesData& operator=(const CLogbookCountriesData&) = delete;

    int GetListCount() const { return static_cast<int>(m_apLists.size()); }

    // ---- loading, checking, saving ---------------------------------------------------
    // Empties both lists, the DXCC name map, the prefix maps and the result cache; the
    // lists date becomes 0.
    void Clear();
    // Empties the unique calls; their date becomes 0.
    void ClearUniqueCalls();
    // Reads a document from the XML text when it is not empty, else from the path when it
    // is not empty, else from the built-in document with that number. The halves whose
    // flag is set are replaced (the unique calls only when the document has them). False,
    // with the object unchanged, when no document with the root "zelvane" was read.
    bool Load(const QString& strPath, unsigned int nResource, const QString& strXmlText, bool bLists,
              bool bUniqueCalls);
    // Loads the object's own file. With bCompare each half comes from the newer of the
    // file and the built-in copy (by the Title dates; a newer file that yields nothing
    // for a half loses it to the built-in copy), and afterwards the Main List's patterns
    // are registered as special prefixes and the indexes rebuilt. With bUniqueOnly only
    // the unique calls are loaded.
    void LoadNewest(bool bCompare, bool bUniqueOnly);
    // Registers the Main List's prefix patterns as special prefixes.
    void RegisterSpecialPrefixes() const;
    // The DXCC name map, the prefix maps with the prefix-conflict warnings, and the
    // unique-call index.
    void RebuildIndexes();

    // The object's own file: the station data folder and the file name.
    QString OwnFilePath() const;
    bool IsStandardFile(const QString& strPath) const;
    bool SaveStandardFile(bool bLists, bool bUniqueCalls);
    // Writes the flagged halves from this object and takes the other half of the target
    // over from the newer of that file and the built-in copy. The file is replaced only
    // when the whole document was written; false (previous file whole, titles as before)
    // when it could not be.
    bool Save(const QString& strPath, bool bLists, bool bUniqueCalls);
    // Writes a whole document: the lists of pLists (none when null) and the unique calls
    // of pUniqueCalls (an empty list when null). True when the file was written.
    bool WriteCountryFile(const QString& strPath, CLogbookCountriesData* pLists, CLogbookCountriesData* pUniqueCalls);

    // Exchanges the loaded data (lists, unique calls, titles, dates, warnings and indexes)
    // with another object; kind values and file names stay. Both result caches are emptied.
    void SwapData(CLogbookCountriesData& other);

    // ---- lookups by name, number and date --------------------------------------------
    // The entry of that name in the list (case ignored, then the normalised name against
    // the names without their "[deleted]" mark), or -1.
    int FindEntryByName(int nList, const QString& strName) const;
    // True when the date lies within the entry's StartDate and EndDate (inclusive); an
    // empty date is always within.
    bool IsValidOnDate(int nList, const QString& strDate, int nEntry) const;
    bool IsValidOnDate(int nList, double dDate, bool bHaveDate, int nEntry) const;
    QString NameFromDXCC(unsigned int nDXCC) const;
    QString CountryNameFromCountryNumber(unsigned int nNumber) const;
    QString ARRLPrefixFromName(const QString& strName) const;
    QString ARRLPrefixFromNameInList(int nList, const QString& strName) const;
    QString ContinentFromName(const QString& strName) const;
    QString DXCCTextFromName(const QString& strName) const;
    QString DXCCTextFromNameInList(int nList, const QString& strName) const;
    // The country number as text; an entry whose number is still 0 is given
    // list index x 10000 + its DXCC number first (the object changes).
    QString CountryNumberTextFromName(const QString& strName);
    QString CountryNumberTextFromNameInList(int nList, const QString& strName);

    // ---- unique calls ------------------------------------------------------------------
    // The index of the unique call (the last enabled one of that callsign, else the first
    // of any state), -1 when none.
    int FindUniqueCall(const QString& strCallsign) const;
    int GetUniqueCallCount() const { return static_cast<int>(m_astrUCCallsign.size()); }
    // Appends one unique call to the eight columns.
    void AddUniqueCall(const QString& strCallsign, const QString& strCountry, const QString& strDXCC,
                       const QString& strIOTA, const QString& strQSL, const QString& strEnable,
                       const QString& strEndDate, const QString& strStartDate);
    // Rebuilds the unique-call index; callers that change the unique-call columns
    // directly call it afterwards.
    void RebuildUniqueCallIndex();

    // ---- the matcher -------------------------------------------------------------------
    // The country of a unique call that is enabled and valid on the date (an empty date
    // accepts every one); the unique calls of pFirst, when given, are searched before this
    // object's own. Empty when none.
    QString CountryFromUniqueCall(const QString& strCall, const QString& strDate,
                                  const CLogbookCountriesData* pFirst = nullptr) const;
    // The Country of the entry that matches the callsign on the date: a unique call first,
    // then the prefix patterns (Main List before Non-DXCC List, current before deleted
    // entries, longer matching start of the prefix part before shorter). Results are
    // cached per prefix part and date until the data is loaded again.
    QString CountryFromCallsign(const QString& strCall, const QString& strDate,
                                const CLogbookCountriesData* pFirst = nullptr) const;
    // Every candidate's Country at the first length that yields any (no cache).
    void CountriesFromCallsign(const QString& strCall, const QString& strDate, QStringList& astrOut,
                               const CLogbookCountriesData* pFirst = nullptr) const;
    double LatitudeFromCallsign(const QString& strCall, const CLogbookCountriesData* pFirst = nullptr) const;
    double LongitudeFromCallsign(const QString& strCall, const CLogbookCountriesData* pFirst = nullptr) const;

    // The first entry (lists in order) with that DXCC number, its coordinates; 0 when none.
    double LatitudeOfDXCC(unsigned int nDXCC) const;
    double LongitudeOfDXCC(unsigned int nDXCC) const;

    // ---- candidate listings (six parallel arrays) ----------------------------------------
    void CallsignCandidates(const QString& strCall, const QString& strDate, QStringList& astrStart,
                            QStringList& astrEnd, QStringList& astrNames, QStringList& astrDXCC,
                            QStringList& astrQSL, QList<uint32_t>& anFlags,
                            const CLogbookCountriesData* pFirst = nullptr) const;
    void DXCCCandidates(const QString& strDXCC, const QString& strDate, QStringList& astrStart,
                        QStringList& astrEnd, QStringList& astrNames, QStringList& astrDXCC,
                        QStringList& astrQSL, QList<uint32_t>& anFlags) const;

    // The number of result-cache entries (for tests and diagnostics).
    int ResultCacheSize() const;
    // Empties the result cache.
    void ClearResultCache() const;

    // ---- data --------------------------------------------------------------------------
    CEntry m_MainList;
    CEntry m_NonDXCCList;
    QList<CEntry*> m_apLists;  // Main List, then Non-DXCC List
    double m_dtListsDate = 0.0;
    double m_dtUniqueCallsDate = 0.0;
    COwnStringArray m_astrPrefixWarnings;

    QStringList m_astrUCCallsign;
    QStringList m_astrUCCountry;
    QStringList m_astrUCDXCC;
    QStringList m_astrUCIOTA;
    QStringList m_astrUCQSL;
    QStringList m_astrUCEnable;
    QStringList m_astrUCEndDate;
    QStringList m_astrUCStartDate;

    int m_nKind = KindOther;
    QString m_strFileName;
    QString m_strListsTitle;
    QString m_strUniqueCallsTitle;

    QHash<QString, QString> m_mapActivePrefixes;
    QHash<QString, QString> m_mapDeletedPrefixes;
    QHash<QString, QString> m_mapDXCCNames;
    QHash<QString, int> m_mapUniqueCallIndex;

private:
    struct LookupDate {
        bool bHave = false;
        double dValue = 0.0;
    };
    static LookupDate MakeLookupDate(const QString& strDate);

    void ReadUniqueCalls(CXMLMgr& xml, _xmlNode* pList);
    void ReadCountryList(CXMLMgr& xml, _xmlNode* pNode, CEntry& list);
    QString MatchPrefixPart(const QString& strPrefix, const LookupDate& date) const;
    bool CachedResult(const QString& strKey, QString& strValue) const;
    void StoreResult(const QString& strKey, const QString& strValue) const;
    // The country (named by pNames) of the first enabled unique call of this object with
    // the callsign that is valid on the date.
    QString UniqueCallCountry(const QString& strCall, const LookupDate& date,
                              const CLogbookCountriesData& names) const;
    // The unique calls of the callsign, in column order.
    QList<int> UniqueCallRows(const QString& strCall) const;

    // Callsign -> every unique call of that callsign in column order (for the matcher).
    QHash<QString, QList<int>> m_mapUniqueCallRows;
    int m_nUniqueCallRowsBuiltFor = 0;
    // One bit per hash value (low 16 bits) of every unique callsign, built with the map
    // above: most calls are no unique call, and a clear bit says so without the map.
    static constexpr size_t kUniqueCallFilterBits = 1u << 16;
    std::vector<uint64_t> m_anUniqueCallFilter;

    // The whole call (and date) -> the country found by the prefix patterns: a repeated
    // call skips the analysis. Only calls that are no unique call are kept (those are
    // always looked up first). Valid while the lists and the special-prefix table stay
    // as they were: emptied with the result cache, and when the special-prefix table has
    // changed since it was filled (m_nCallCacheGeneration). Kept to kCallCacheLimit entries.
    static constexpr qsizetype kCallCacheLimit = 1 << 18;
    bool CachedCallResult(const QString& strKey, QString& strValue) const;
    void StoreCallResult(const QString& strKey, const QString& strValue, uint64_t nGeneration) const;

    // The prefix patterns of the lists made ready for matching (MatchPrefixPart): the
    // pieces of every entry compiled, the entries indexed by the first characters their
    // pieces accept. Built on first use and again whenever a list, an entry's PrefixList
    // or its current flag is no longer the one it was built from.
    struct CompiledLists;
    std::shared_ptr<const CompiledLists> GetCompiledLists() const;
    mutable std::mutex m_csCompiledLists;
    mutable std::shared_ptr<const CompiledLists> m_pCompiledLists;

    mutable std::mutex m_csResultCache;  // guards both caches
    mutable QHash<QString, QString> m_mapResultCache;
    mutable QHash<QString, QString> m_mapCallCache;
    mutable uint64_t m_nCallCacheGeneration = 0;
};

// The effective dates of a country-data document's halves, read without loading it: the
// Title of "Countries001" (not read for the private kind) and of "UniqueCalls001". False
// when the document could not be loaded (outputs untouched); true otherwise, with 0 for
// a missing title, and both 0 when neither a path nor a resource is given.
bool ReadCountryDataDates(const QString& strPath, unsigned int nResource, double& dListsDate,
                          double& dUniqueCallsDate, int nKind = CLogbookCountriesData::KindOther);

// A system-time record as a title date gives it.
struct TitleDateParts {
    int nYear = 0;
    int nMonth = 0;
    int nDayOfWeek = 0;
    int nDay = 0;
    int nHour = 0;
    int nMinute = 0;
    int nSecond = 0;
    int nMilliseconds = 0;
};
// "02-Jul-2022 04:35 UTC" or "Jan 02, 2022".
TitleDateParts ParseTitleDate(const QString& strText);
// A list Title as an OLE date: a leading "Effective" dropped, trimmed, read; 0 when the
// parts do not form a valid date.
double TitleToOleDate(const QString& strTitle);
