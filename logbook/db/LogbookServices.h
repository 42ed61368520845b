#pragma once

// What the database layer needs of the logbook program around it: the program log,
// error and information dialogs, settings, the data folder, the user's band and mode
// lists, the worked-status refresh, message pumping and a progress control. The
// program installs its own implementations at start-up; until then the defaults here
// apply (log lines go to the debugger output, dialogs are logged, the data folder is
// under the user's data folder).

#include <QString>
#include <QStringList>
#include <functional>

namespace LogbookServices {

// The program log: an always-kept entry, and a detail entry.
void Log(const QString& strSource, const QString& strText);
void LogDetail(const QString& strSource, const QString& strText);

// The program's task dialogs. Each shows modally over the main window (or the window
// the caller works for) and returns when closed.
struct Dialogs {
    // Error icon, window title, main instruction, "Check:" and the entries.
    std::function<void(const QString& strTitle, const QString& strInstruction, const QStringList& astrEntries)> fnErrorList;
    // Error icon, window title, main instruction, the details expanded.
    std::function<void(const QString& strTitle, const QString& strInstruction, const QString& strDetails)> fnErrorDetails;
    // Error or information icon, window title and content.
    std::function<void(const QString& strTitle, const QString& strContent)> fnError;
    std::function<void(const QString& strTitle, const QString& strContent)> fnInformation;
};
void SetDialogs(const Dialogs& dialogs);
void ShowErrorList(const QString& strTitle, const QString& strInstruction, const QStringList& astrEntries);
void ShowErrorDetails(const QString& strTitle, const QString& strInstruction, const QString& strDetails);
void ShowError(const QString& strTitle, const QString& strContent);
void ShowInformation(const QString& strTitle, const QString& strContent);

// Integer settings of the logbook ("LogbookListUTC", default 1).
using IntSettingReader = std::function<int(const QString& strKey, int nDefault)>;
void SetIntSettingReader(IntSettingReader fnReader);
int GetSettingInt(const QString& strKey, int nDefault);

// The logbook data folder, ending in a separator: holds "LogbookDatabases.xml" and
// "LogbookCustomTitles.xml" and the new file databases.
void SetLogbookDataFolder(const QString& strFolder);
QString GetLogbookDataFolder();

// The user's bands (edited in the band editor) and modes.
void SetUserBandList(const QStringList& astrBands);
QStringList GetUserBandList();
void SetUserModeList(const QStringList& astrModes);
QStringList GetUserModeList();

// Started after every QSO update: the program refreshes its worked-status data.
void SetWorkedStatusRefresh(std::function<void()> fnRefresh);
void StartWorkedStatusRefresh();

// Dispatches the window messages waiting in the calling thread.
void PumpPendingMessages();

// The WPX lookup call of a callsign (the callsign analyser's prefix part). The default
// is the layer's own analysis (WpxPrefix below).
void SetLookupCall(std::function<QString(const QString& strCall)> fnLookupCall);
QString GetLookupCall(const QString& strCall);

// Country positions by DXCC entity for the distance computation; the defaults know no
// country (empty name, 0 degrees).
struct CountryLookup {
    std::function<QString(int nDxcc)> fnNameFromDxcc;
    std::function<double(const QString& strCountry)> fnLatitude;
    std::function<double(const QString& strCountry)> fnLongitude;
};
void SetCountryLookup(const CountryLookup& lookup);
QString CountryNameFromDXCC(int nDxcc);
double CountryLatitude(const QString& strCountry);
double CountryLongitude(const QString& strCountry);

// A progress bar whose range and position a long task borrows.
class IProgressControl {
public:
    virtual ~IProgressControl() = default;
    virtual void GetRange(int& nLower, int& nUpper) const = 0;
    virtual void SetRange(int nLower, int nUpper) = 0;
    virtual int GetPos() const = 0;
    virtual void SetPos(int nPos) = 0;
};

}  // namespace LogbookServices

// The WPX prefix of a callsign: the part up to and including the last digit of the
// call's prefix; a call without digits gets "0" after its first two letters; a call
// with a stroke takes the prefix from the shorter part when that part is a prefix
// (VP2E/K1ABC gives VP2), and a single digit after the stroke replaces the
// prefix's trailing digits (W1ABC/4 gives W4). Empty for an empty call.
QString WpxPrefix(const QString& strCall);
