#pragma once

// The program's list of stored queries and its file "LogbookQueries.xml" in the logbook
// data folder:
//
//   <?xml version="1.0"?>
//   <!-- do-not-edit banner -->
//   <ZLV xml:lang="EN" Description="Queries" Created="07-Mar-2024 18:05" Version="2">
//     <Query Title=".." Comment=".." Distinct="COL_DXCC" Maximum="0" LayoutEnable="0"
//            DistinctEnable="0" DistinctIgnore="1" Layout="COL_CALL<TAB>COL_MODE">
//       <Match Field=".." Match=".." Enable="0" Type="0" Logic="0" EnableDate="0"
//              DateMatchType="5" Date1="0.00000000000000000000" Date2="..."/>   x 6
//     </Query>
//   </ZLV>
//
// Version 1 files (or none) carry one QSO-time range on "Query" instead ("EnableFrom",
// "EnableTo", "From", "To") and no date attributes on "Match"; they are read into row 0.

#include "logbook/views/LogbookQuery.h"

#include <QString>
#include <memory>
#include <vector>

class CLogbookQueries {
public:
    CLogbookQueries() = default;
    ~CLogbookQueries() = default;
    CLogbookQueries(const CLogbookQueries&) = delete;
    CLogbookQueries& operator=(const CLogbookQueries&) = delete;

    void AddCopy(const CLogbookQuery& query);
    void InsertCopyAt(int nIndex, const CLogbookQuery& query);
    void SetAt(int nIndex, const CLogbookQuery& query);
    void RemoveAt(int nIndex);
    void SwapItems(int nIndexA, int nIndexB);
    void RemoveAll() { m_apQueries.clear(); }
    void Assign(const CLogbookQueries& other);
    int FindByTitle(const QString& strTitle) const;

    // The file of the logbook data folder, or the one given.
    void Load();
    void Save();
    void Load(const QString& strPath);
    void Save(const QString& strPath);
    // Appends the 14 built-in queries (the years relative to nYear) and saves.
    void CreateDefaults();
    void AddDefaults(int nYear);

    int GetSize() const { return static_cast<int>(m_apQueries.size()); }
    CLogbookQuery* GetAt(int nIndex) const { return m_apQueries.at(static_cast<size_t>(nIndex)).get(); }

    static QString GetFilePath();

private:
    std::vector<std::unique_ptr<CLogbookQuery>> m_apQueries;
};
