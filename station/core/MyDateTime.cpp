#include "station/core/MyDateTime.h"

#include <QDate>
#include <QLocale>

namespace {

constexpr qsizetype kMaxFormattedChars = 79;
// The last second the platform's local-time conversion accepts: 3000-12-31 23:59:59 UTC.
constexpr std::time_t kLastLocalTime = 32535215999;

// The locale's time format with its time-zone fields removed: the user's time of day
// with seconds, as the system's time formatting gives it.
QString TimeFormatWithoutZone(const QLocale& locale)
{
    const QString strFormat = locale.timeFormat(QLocale::LongFormat);
    QString strResult;
    bool bQuoted = false;
    for (QChar ch : strFormat) {
        if (ch == QLatin1Char('\''))
            bQuoted = !bQuoted;
        if (!bQuoted && ch == QLatin1Char('t'))
            continue;
        strResult.append(ch);
    }
    return strResult.simplified();
}

QString ShortDate(const QDate& date)
{
    return QLocale::system().toString(date, QLocale::ShortFormat).left(kMaxFormattedChars);
}

QString TimeOfDay(const QTime& time)
{
    const QLocale locale = QLocale::system();
    return locale.toString(time, TimeFormatWithoutZone(locale)).left(kMaxFormattedChars);
}

}  // namespace

QString FormatDateTimeLocal(const QDateTime& dtValue)
{
    if (!dtValue.isValid())
        return QStringLiteral("invalid date-time");
    return QStringLiteral("%1 %2").arg(ShortDate(dtValue.date()), TimeOfDay(dtValue.time()));
}

QString FormatDateLocal(const QDateTime& dtValue)
{
    if (!dtValue.isValid())
        return QStringLiteral("invalid date");
    return ShortDate(dtValue.date());
}

QString FormatDateLocal(std::time_t tValue)
{
    if (tValue < 0 || tValue > kLastLocalTime)
        return QStringLiteral("invalid date");
    const QDateTime dtLocal = QDateTime::fromSecsSinceEpoch(tValue, Qt::LocalTime);
    if (!dtLocal.isValid())
        return QStringLiteral("invalid date");
    return ShortDate(dtLocal.date());
}

QString FormatTimeLocal(const QDateTime& dtValue)
{
    if (!dtValue.isValid())
        return QStringLiteral("invalid time");
    return TimeOfDay(dtValue.time());
}

QString FormatNowLocal()
{
    return FormatDateTimeLocal(QDateTime::currentDateTime());
}

bool OleDateFromParts(int nYear, int nMonth, int nDay, int nHour, int nMinute, int nSecond, double* pdValue)
{
    *pdValue = 0.0;
    if (nYear < 100 || nYear > 9999 || nHour < 0 || nHour > 23 || nMinute < 0 || nMinute > 59 || nSecond < 0
        || nSecond > 59 || !QDate::isValid(nYear, nMonth, nDay))
        return false;
    static const qint64 nEpoch = QDate(1899, 12, 30).toJulianDay();
    const double dDays = static_cast<double>(QDate(nYear, nMonth, nDay).toJulianDay() - nEpoch);
    const double dTime = (nHour * 3600.0 + nMinute * 60.0 + nSecond) / 86400.0;
    // Before the epoch the day part counts down while the time of day still counts up.
    *pdValue = dDays >= 0 ? dDays + dTime : dDays - dTime;
    return true;
}
