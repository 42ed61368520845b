#pragma once

// The date-time value of the QSO record: a day count since 1899-12-30 00:00 with the
// fraction of the day as time (the OLE date form), and a status. Negative values count
// days before 1899-12-30 with the time of day as a positive fraction (-1.25 is
// 1899-12-29 06:00). Values are accurate to the second: conversions round to the
// nearest second.

#include <QDateTime>
#include <QString>

class CDateTimeValue {
public:
    enum DateTimeStatus { valid = 0, invalid = 1, null = 2 };

    CDateTimeValue() = default;
    CDateTimeValue(double dValue, DateTimeStatus eStatus = valid) : m_dt(dValue), m_status(eStatus) {}

    // From calendar parts, as the system's SYSTEMTIME-to-variant conversion does it:
    // years 100-9999, months 1-12, days that exist in the month, hours 0-23, minutes and
    // seconds 0-59. Anything else gives 0.0 with status invalid.
    static CDateTimeValue FromParts(int nYear, int nMonth, int nDay, int nHour = 0, int nMinute = 0, int nSecond = 0);
    // A date and time of day taken as they are (no time-zone conversion).
    static CDateTimeValue FromQDateTime(const QDateTime& dtValue);

    // The calendar parts; false when the value is out of the range of FromParts.
    bool GetParts(int& nYear, int& nMonth, int& nDay, int& nHour, int& nMinute, int& nSecond) const;
    // The same moment as a UTC QDateTime; invalid when the status is not valid or the
    // value cannot be converted.
    QDateTime ToQDateTime() const;

    // strftime-style text of the value (C locale): %Y %y %m %d %H %M %S %b %B %a %A %j
    // %p %I %%; an empty text when the status is null, "Invalid DateTime" when it cannot
    // be converted.
    QString Format(const QString& strPattern) const;

    double GetValue() const { return m_dt; }
    DateTimeStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeStatus eStatus) { m_status = eStatus; }

    bool operator==(const CDateTimeValue& other) const { return m_dt == other.m_dt && m_status == other.m_status; }

    double m_dt = 0.0;
    DateTimeStatus m_status = valid;
};
