#pragma once

// Date and time texts in the user's locale, and the date-time value holder of the
// library. A QDateTime stands for the framework's date-time value (an invalid QDateTime
// is one whose status is not valid); a std::time_t for its time value (seconds since
// 1970-01-01 00:00 UTC).

#include <QDateTime>
#include <QString>
#include <ctime>

class CMyDateTime {
public:
    CMyDateTime() = default;
    virtual ~CMyDateTime() = default;

    // A day value counted from 1899-12-30 00:00 (days and fraction of a day); 0 after
    // construction.
    double m_dtValue = 0.0;
};

// The day value (counted from 1899-12-30 00:00) of a calendar date and time; false (and
// 0) when the values do not form a valid date and time between the years 100 and 9999.
// Before 1899-12-30 the day part counts down while the time of day still counts up.
bool OleDateFromParts(int nYear, int nMonth, int nDay, int nHour, int nMinute, int nSecond, double* pdValue);

// The user's short date, a blank and the user's time, or "invalid date-time".
QString FormatDateTimeLocal(const QDateTime& dtValue);
// The user's short date, or "invalid date".
QString FormatDateLocal(const QDateTime& dtValue);
// The short date of that moment in local time, or "invalid date" when it has no local
// time (before 1970 or after the year 3000).
QString FormatDateLocal(std::time_t tValue);
// The user's time, or "invalid time".
QString FormatTimeLocal(const QDateTime& dtValue);
// The current local date and time as FormatDateTimeLocal gives them.
QString FormatNowLocal();
