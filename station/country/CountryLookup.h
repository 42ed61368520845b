#pragma once

// The flat country lookup functions through which the programs ask country questions.
//
// Text results are copied into the caller's buffer of nCount UTF-16 characters: at most
// nCount - 1 characters and a terminating 0 (a longer result is cut; nCount 0 leaves the
// buffer untouched); the buffer is returned. Nothing found gives an empty text, 0 or 0.0.
// Text arguments are views (a null view counts as empty). "Name" is a country name as the
// Country column holds it; it is found list by list (Main List, then Non-DXCC List),
// ignoring case, then by its normalised form. "Number" is the country number
// (ZLV_Country).
//
// Every function takes CountryDataLock() shared (CountryNumberFromName, which may assign
// a number, exclusively) and may be called from any thread. The callsign functions search
// the private unique calls before the main ones.

#include "station/country/LogbookCountriesData.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>

// ---- the flat functions with caller buffers ---------------------------------------------
char16_t* UniqueCallCountryName(QStringView strCall, QStringView strDate, char16_t* pszBuffer, int nCount);
char16_t* UniqueCallIOTA(QStringView strCall, char16_t* pszBuffer, int nCount);
char16_t* CountryPrefixFromName(QStringView strName, char16_t* pszBuffer, int nCount);
char16_t* CountryPrefixFromNameInList(int nList, QStringView strName, char16_t* pszBuffer, int nCount);
char16_t* CountryPrefixFromDXCC(unsigned int nDXCC, char16_t* pszBuffer, int nCount);
char16_t* CountryPrefixFromNumber(unsigned int nNumber, char16_t* pszBuffer, int nCount);
unsigned int CountryDXCCFromPrefix(QStringView strPrefix);
char16_t* CountryNameFromPrefix(QStringView strPrefix, char16_t* pszBuffer, int nCount);
char16_t* CountryPrefixListFromName(QStringView strName, char16_t* pszBuffer, int nCount);
char16_t* CountryLatitudeTextFromName(QStringView strName, char16_t* pszBuffer, int nCount);
char16_t* CountryLongitudeTextFromName(QStringView strName, char16_t* pszBuffer, int nCount);
// "All" (any case) gives "All"; else the display name of the list with that element name.
char16_t* CountryListDisplayName(QStringView strListName, char16_t* pszBuffer, int nCount);
// "All" (any case) gives "All"; else the element name of the list with that display name.
char16_t* CountryListElementName(QStringView strDisplayName, char16_t* pszBuffer, int nCount);
// The list with that display name, else element name; -1 for "All"; 0 for anything else.
int CountryListIndex(QStringView strListName);
double CountryLatitude(QStringView strName);
double CountryLongitude(QStringView strName);
double CallsignLatitude(QStringView strCall);
double CallsignLongitude(QStringView strCall);
double PrefixLatitude(QStringView strPrefix);
double PrefixLongitude(QStringView strPrefix);
char16_t* CountryNameFromCallsign(QStringView strCall, QStringView strDate, char16_t* pszBuffer, int nCount);
char16_t* CountryDXCCFromText(QStringView strName, char16_t* pszBuffer, int nCount);
char16_t* CountryNameFromDXCC(unsigned int nDXCC, char16_t* pszBuffer, int nCount);
char16_t* CountryNameFromDXCCInList(int nList, unsigned int nDXCC, char16_t* pszBuffer, int nCount);
char16_t* CountryNumberFromName(QStringView strName, char16_t* pszBuffer, int nCount);
char16_t* CountryTextByNumber(unsigned int nNumber, char16_t* pszBuffer, int nCount);
char16_t* CountryNameFromNumberInList(int nList, unsigned int nNumber, char16_t* pszBuffer, int nCount);
char16_t* CountryContinentFromName(QStringView strName, char16_t* pszBuffer, int nCount);
char16_t* CountryITUZoneFromName(QStringView strName, char16_t* pszBuffer, int nCount);
char16_t* CountryCQZoneFromName(QStringView strName, char16_t* pszBuffer, int nCount);
// Every candidate country of the callsign on the date (may hold a name twice).
void CountryNamesFromCallsign(QStringView strCall, QStringView strDate, QStringList* pastrNames);
void FreeCountryNames(QStringList* pastrNames);

// Array helpers for the users of the candidate listings.
void ClearStringArray(QStringList& astrArray);
void ClearNumberArray(QList<uint32_t>& anArray);
void RemoveStringAt(QStringList& astrArray, int nIndex);
void RemoveNumberAt(QList<uint32_t>& anArray, int nIndex);

// ---- lookups of the main object with QString results -------------------------------------
QString CQZoneFromCountryName(const QString& strName);
QString ITUZoneFromCountryName(const QString& strName);
// PrefixList of the Main List entry with that name (Main List only).
QString PrefixListFromCountryName(const QString& strName);
// DXCC number of the first current entry whose ARRLPrefix equals the text (case ignored).
unsigned int DXCCFromARRLPrefix(const QString& strPrefix);
QString CountryNameFromARRLPrefix(const QString& strPrefix);
// The GeoID of the first entry with that number, else the built-in table's; 0 for 0.
uint32_t GeoIDFromDXCC(unsigned int nDXCC);
// The Wiki address of the first entry with that number, else the built-in table's.
QString WikiFromDXCC(unsigned int nDXCC);
double LatitudeFromDXCC(unsigned int nDXCC);
double LongitudeFromDXCC(unsigned int nDXCC);
double LatitudeFromCountryName(const QString& strName);
double LongitudeFromCountryName(const QString& strName);
// The Country of the first entry whose coordinates equal the position in whole degrees
// (both truncated toward zero), into the buffer.
char16_t* CountryNameFromPosition(double dLongitude, double dLatitude, char16_t* pszBuffer, int nCount);
QString CountryNameFromCountryNumber(unsigned int nNumber);
QString ListDisplayNameFromElementName(const QString& strListName);
// Replaces the list's DXCC text column and sets each DXCC number from its text.
void SetDXCCColumn(CLogbookCountriesData::CEntry& list, const QStringList& astrDXCC);

// Copies a text into a caller buffer as the flat functions do.
char16_t* CopyToCallerBuffer(const QString& strText, char16_t* pszBuffer, int nCount);
