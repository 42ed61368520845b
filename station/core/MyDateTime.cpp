#include "station/core/MyDateTime.h"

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
