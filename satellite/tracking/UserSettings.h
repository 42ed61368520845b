#pragma once
// The tracker's settings store: an ordered list of named text values, filled with the
// built-in defaults on construction and overlaid with OrbitraceUserSettings.xml.
//
// OrbitraceUserSettings.xml (in the tracker's data folder):
//   <?xml ...?> banner
//   <ZLV Description="User settings" Created="%d-%b-%Y %H:%M">
//     <Key>value</Key>...      one element per entry, in store order
// Password values are stored protected with the user's key (hexadecimal text); a value
// that does not unprotect is read as plain text.
// Numbers are written "%u" (a negative number as its 32-bit two's complement) and read
// back with an unsigned parse that stops at the first non-digit.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class CUserSettings {
public:
    CUserSettings();
    virtual ~CUserSettings() = default;

    void SetDefaults();
    QString GetString(const QString& strKey);
    int SetString(const QString& strKey, const QString& strValue);
    int SetNumber(const QString& strKey, uint32_t nValue);
    // The unsigned parse of a value (0 when empty or missing).
    uint32_t GetNumber(const QString& strKey);
    QStringList GetSatelliteNames();
    void Load();
    void Save();

    int GetCount() const { return static_cast<int>(m_aEntries.size()); }
    QString GetKeyAt(int i) const { return m_aEntries[static_cast<size_t>(i)].strKey; }

    // The unsigned base-10 parse of a settings text.
    static uint32_t ParseUnsigned(const QString& strValue);

private:
    struct Entry {
        QString strKey;
        QString strValue;
    };
    int Find(const QString& strKey) const;

    std::vector<Entry> m_aEntries;
    QStringList m_astrSatelliteNames;
    QString m_strResult;
};

// The selected station profile's home position (degrees) and locator.
double GetHomeLatitude();
double GetHomeLongitude();
QString GetHomeLocator();
