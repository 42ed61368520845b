#pragma once

// US states, territories and military posts: abbreviation -> name, from the data file
// "LogbookStateData.xml" in the program's data folder or from the copy built into the
// library (built-in XML document 17154), whichever is newer by its "Created" date.
//
// File format: root element "zelvane" with the attributes xml:lang "EN", "Description"
// "State Data" and "Created" (DD-Mon-YYYY HH:MM, English month abbreviation); the child
// elements "USStates001", "USTerritories001" and "USMilitary001", each with a "Title"
// attribute and "item" elements with the attributes "Abbrev" and "Name".

#include <QHash>
#include <QString>

constexpr unsigned int kStateDataResource = 17154;

class CStateDataTable {
public:
    CStateDataTable() = default;

    // Fills the table from the list element of that name (the hash size is a capacity
    // hint). Nothing found leaves the table empty.
    void Load(int nHashTableSize, const QString& strListName);
    // The name of an abbreviation (exact, case-sensitive), or empty text.
    QString LookupName(const QString& strAbbrev) const;

    QString m_strListName;
    QHash<QString, QString> m_mapNamesByAbbrev;
    QHash<QString, QString> m_mapAbbrevsByName;
    // All abbreviations of the list in file order, joined by ",".
    QString m_strAbbrevList;
};

// The three tables the station singleton owns.
class StateTables {
public:
    CStateDataTable m_states;       // "USStates001"
    CStateDataTable m_territories;  // "USTerritories001"
    CStateDataTable m_military;     // "USMilitary001"

    // Loads the three lists.
    void LoadAll();
};

// Registers the built-in copy of the state data as XML document 17154 (done by LoadAll).
void RegisterBuiltInStateData();

// Lookups in the singleton's tables (empty results before InitialiseStationLibrary).
QString StateNameFromAbbrev(const QString& strAbbrev);
QString AnyStateNameFromAbbrev(const QString& strAbbrev);
QString GetStateAbbreviationList();
void FreeStateTables();
