#pragma once

// The fixed value lists of the QSO table's list columns (compiled in). The band table
// is the station library's (station/core/StaticTables.h).

#include <cstddef>

struct CodeText {
    const char* pszCode;
    const char* pszText;
};

struct ContestRow {
    const char* pszId;
    const char* pszName;
    int nType;
};

struct ContestTypeRow {
    const char* pszShort;
    const char* pszLong;
    int nType;
};

struct RadioModeGroup {
    const char* pszMode;
    const char* pszRadioModes;  // comma-framed
};

template <typename T, size_t N>
constexpr size_t CountOf(const T (&)[N])
{
    return N;
}

extern const CodeText g_aAntennaPaths[4];
extern const CodeText g_aAntennaPathsGray[4];
extern const CodeText g_aContinents[7];
extern const CodeText g_aPropagationModes[18];
extern const CodeText g_aQsoComplete[4];
extern const CodeText g_aQslReceived[5];
extern const CodeText g_aQslSent[5];
extern const CodeText g_aQslVia[4];
extern const CodeText g_aArrlSections[84];
extern const CodeText g_aUsStates[50];
extern const ContestTypeRow g_aContestTypes[8];
extern const ContestRow g_aContests[211];
extern const char* const g_apszModes[81];
extern const RadioModeGroup g_aRadioModeGroups[18];
// {state code, county name}, grouped by state.
extern const CodeText g_aUsCounties[];
extern const size_t g_nUsCounties;
// {entity number, entity name}.
extern const CodeText g_aDxccEntities[];
extern const size_t g_nDxccEntities;
