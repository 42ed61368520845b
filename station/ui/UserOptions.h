#pragma once

// The four process-wide user options (distance unit, temperature unit, country-data
// update interval, crash-dump size), kept per station under
// HKCU "Software\Amateur Radio\ZLV User Profile\<callsign>\Options" as REG_DWORD values
// "Metric Distance", "Metric Temprature", "Country File Update Timer", "MiniDumpMode".
//
// The storage place needs the selected station's callsign. Before any station exists (a
// fresh installation) there is no callsign yet: loading then reports NoStation without a
// message, and the start-up offers the My Station dialog once instead of showing
// "Error: Invalid Callsign on Saving ZLV User Profile" at every start.

#include <QString>
#include <cstdint>

struct UserOptionsValues {
    int32_t nMetricDistance = 0;
    int32_t nMetricTemperature = 0;
    int32_t nCountryFileUpdateTimer = 0;  // seconds; 0 = never
    int32_t nMiniDumpMode = 1;            // 1 small, 2 large
};

// The process-wide options.
UserOptionsValues& UserOptions();
int IsMetricDistance();

enum class UserOptionsResult { Done, NoStation, InvalidCallsign, NoKey };

inline const QString kInvalidCallsignText = QStringLiteral("Error: Invalid Callsign on Saving ZLV User Profile");

// The callsign test: not empty, at least one digit and at least one letter.
bool IsValidStationCallsign(const QString& strCallsign);
// The callsign of the selected station (station 0 when the selection is out of range);
// empty when the block holds no station.
QString SelectedStationCallsign();

// Reads / writes the four options. InvalidCallsign shows kInvalidCallsignText through
// ShowUserMessage; NoStation shows nothing.
UserOptionsResult LoadUserOptions();
UserOptionsResult SaveUserOptions();

// The start-up step of the options: loads them; on a fresh installation (no station)
// returns true once, when the My Station dialog should be offered, and records that it
// was offered ("My Station Offered" under the profile key).
bool LoadUserOptionsAtStartup();

// The caption of the global settings sheet: "Global Settings for %s".
QString GlobalSettingsCaption();

// Imperial for the locale country codes 1, 95 and 231; metric for every other.
bool IsMetricCountryCode(int nCountryCode);
