#pragma once

// Updates of the country data (LogbookCountryDataEx.xml) from the maker's servers.
//
// Files in the station data folder:
//   LogbookCountryDataEx.xml          the edition in use
//   LogbookCountryDataEx_Temp.xml     the last downloaded edition, not yet in use
//   LogbookCountryDataEx_Backup.xml   the previous edition
//   LogbookCountryDataEx_Backup2.xml  the one before that
//   <name>.BAD                        a file that could not be deleted to make room
//
// A downloaded text becomes the temporary file only when it is a whole country-data
// document: a document type declaration or entity declaration (which could make the
// parser expand or fetch text) is refused before parsing, and a text that does not load,
// or loads without an effective date or without a single country, is refused; the
// edition in use never changes by a download. "&Use Updated List" takes the temporary
// file into use only when it loads as such a document, too.
//
// Automatic update: once per program start; the interval is the user option "Country File
// Update Timer" (seconds, 0 never); the time of the last download is kept as the REG_DWORD
// values "LastCountryListUpdateTimeHi" and "LastCountryListUpdateTimeLo" (a signed 64-bit
// count of seconds since 1970 UTC) under HKCU "Software\Amateur Radio\ZLV User Profile\Options".

#include <QString>
#include <cstdint>

namespace CountryUpdate {

inline const QString kInUse = QStringLiteral("LogbookCountryDataEx.xml");
inline const QString kTemp = QStringLiteral("LogbookCountryDataEx_Temp.xml");
inline const QString kBackup = QStringLiteral("LogbookCountryDataEx_Backup.xml");
inline const QString kBackup2 = QStringLiteral("LogbookCountryDataEx_Backup2.xml");

// The two download addresses: settings "Country Data URL" and "Country Data Fallback URL"
// under the Options key above, with the maker's addresses as defaults.
QString PrimaryAddress();
QString FallbackAddress();
void SetAddresses(const QString& strPrimary, const QString& strFallback);

// One download; the body as text when the final status line says 200, else empty.
QString DownloadCountryDataText(const QString& strAddress);

enum class CheckResult { Downloaded, NoDownload, Refused };
// Downloads an edition (first address, then the fallback) and writes it as the
// temporary file when it passes the checks. pstrReason tells why it was refused.
CheckResult CheckForCountryDataUpdate(QString* pstrReason = nullptr);
// The checks of a downloaded text; empty when it is acceptable, else the reason.
QString CheckCountryDataText(const QString& strText);

// Takes the temporary file into use (backups shifted by one) and reloads the country
// data; false, with nothing changed, when the temporary file is missing or not a whole
// country-data document.
bool UseUpdatedCountryData();
// Brings back the first backup and reloads.
void RevertCountryData();
// The start-up check at the given time (seconds since 1970 UTC).
void AutoUpdateCountryData(int64_t nNow);
void AutoUpdateCountryData();

// The date of an OLE date in the user's short date and time formats; "Invalid date-time"
// when it cannot be converted.
QString FormatOleDate(double dDate);

// What the "Auto-Update" page shows.
struct PageState {
    int nRadio = -1;  // 0 none, 1 daily, 2 weekly, 3 monthly, -1 none checked
    QString strCurrent;
    QString strUpdate;
    bool bUpdateEnabled = false;
    QString strRevert;
    bool bRevertEnabled = false;
};
PageState RefreshUpdatePage();
// The interval of a radio (0, 86,400, 604,800, 2,419,200 seconds).
int32_t IntervalOfRadio(int nRadio);

// The full path of a file of the station data folder.
QString DataFile(const QString& strName);

}  // namespace CountryUpdate
