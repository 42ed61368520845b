#pragma once

// One station profile: callsign, name, address, locator, zones, equipment and free texts.
// The record has one byte layout (15,984 bytes, little-endian) in memory, in the shared
// station block and on the clipboard:
//
//   offset  size  meaning
//   0       4     record size: 15,984 when the My Station dialog cleared it, else 0
//   580     4     reserved, 0
//   15,980  4     reserved, 0
//   and the 42 named fields of StationProfileFields() (texts are zero-terminated UTF-16LE
//   in fixed arrays of the given number of characters, int32 and IEEE 754 doubles).
//
// Storage forms: the registry (key "Software\Amateur Radio\ZLV User Profile", one subkey
// per station named by its callsign, sub-station m as subkey "m" below it, every field
// as a text value), the read-only client files "ClientMyStationProfile_%03d.xml" (root
// "ZLV", element "Fields" with one attribute per in-file field, by name or alternate
// name) and the clipboard (format "ZLVSTATIONDATA" with the record, and a text of
// "%s = %s\r\n" lines of the in-file fields).

#include <QList>
#include <QString>
#include <cstdint>

constexpr int kStationProfileSize = 15984;

struct StationProfile {
    unsigned char aby[kStationProfileSize];

    StationProfile();
    void Clear();

    QString GetText(int nOffset, int nChars) const;
    void SetText(int nOffset, int nChars, const QString& strText);
    int32_t GetInt32(int nOffset) const;
    void SetInt32(int nOffset, int32_t nValue);
    double GetDouble(int nOffset) const;
    void SetDouble(int nOffset, double dValue);

    // The named fields most code needs.
    QString Callsign() const;
    void SetCallsign(const QString& strCallsign);
    QString Name() const;
    QString Operator() const;
    QString Locator() const;
    QString City() const;
    QString Description() const;

    bool operator==(const StationProfile& other) const;
};
static_assert(sizeof(StationProfile) == kStationProfileSize);

// One entry of the field table.
struct StationProfileField {
    bool bInFile;
    bool bInteger;
    bool bDouble;
    int nOffset;
    int nSize;  // characters for texts (with the terminating zero), bytes for numbers
    const char* pszName;
    const char* pszAltName;  // or null
};

// The 42 fields in table order (the order of clipboard lines and name lookups).
const QList<StationProfileField>& StationProfileFields();
// The field of a name or alternate name (ignoring case); null when there is none.
const StationProfileField* FindStationProfileField(const QString& strName);

// The text form of a field's value ("%ld" for int32, "%f" for doubles).
QString StationFieldText(const StationProfile& record, const StationProfileField& field);
// Stores a text form into the field: int32 by decimal conversion, doubles with "." as the
// decimal point whatever the locale, texts cut to the field size.
void SetStationFieldText(StationProfile& record, const StationProfileField& field, const QString& strText);

// The text form of the named field ("%.6f" for doubles); "date" and "date_utc" give the
// current local or UTC date and time. Empty for a name that is not a field.
QString GetStationProfileField(const StationProfile& record, const QString& strName);
// Characters of a text field, 4 or 8 for numbers, 0 for a name that is not a field.
int GetStationProfileFieldSize(const QString& strName);

// Clears the record and fills it from a client profile file; a file that is missing,
// not XML or has another root leaves it empty (a missing file leaves even its path out).
void LoadStationProfileFile(const QString& strPath, StationProfile& record);

// The clipboard format of a record.
inline const QString StationClipboardFormat = QStringLiteral("ZLVSTATIONDATA");
// The clipboard text of a record: one "%s = %s\r\n" line per in-file field.
QString StationClipboardText(const StationProfile& record);
// Puts the record on the clipboard in both forms; nothing for a null record or when
// there is no clipboard (no GUI application).
void CopyStationToClipboard(const StationProfile* pRecord);
