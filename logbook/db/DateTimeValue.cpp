#include "logbook/db/DateTimeValue.h"

#include "station/core/MyDateTime.h"

#include <QDate>
#include <cmath>

namespace {

constexpr qint64 kSecondsPerDay = 86400;

qint64 BaseJulianDay()
{
    return QDate(1899, 12, 30).toJulianDay();
}

const char* const kMonthShort[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const kMonthLong[] = {"January", "February", "March", "April", "May", "June",
                                  "July", "August", "September", "October", "November", "December"};
const char* const kDayShort[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
const char* const kDayLong[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

QString Pad(int nValue, int nWidth)
{
    return QStringLiteral("%1").arg(nValue, nWidth, 10, QLatin1Char('0'));
}

}  // namespace

CDateTimeValue CDateTimeValue::FromParts(int nYear, int nMonth, int nDay, int nHour, int nMinute, int nSecond)
{
    double dValue = 0.0;
    if (!OleDateFromParts(nYear, nMonth, nDay, nHour, nMinute, nSecond, &dValue))
        return CDateTimeValue(0.0, invalid);
    return CDateTimeValue(dValue, valid);
}

CDateTimeValue CDateTimeValue::FromQDateTime(const QDateTime& dtValue)
{
    if (!dtValue.isValid())
        return CDateTimeValue(0.0, invalid);
    const QDate date = dtValue.date();
    const QTime time = dtValue.time();
    return FromParts(date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second());
}

bool CDateTimeValue::GetParts(int& nYear, int& nMonth, int& nDay, int& nHour, int& nMinute, int& nSecond) const
{
    if (!std::isfinite(m_dt) || std::fabs(m_dt) > 3000000.0)
        return false;
    double dDays = std::trunc(m_dt);
    qint64 nSeconds = std::llround(std::fabs(m_dt - dDays) * kSecondsPerDay);
    if (nSeconds >= kSecondsPerDay) {
        nSeconds -= kSecondsPerDay;
        dDays += 1.0;
    }
    const QDate date = QDate::fromJulianDay(BaseJulianDay() + static_cast<qint64>(dDays));
    if (!date.isValid() || date.year() < 100 || date.year() > 9999)
        return false;
    nYear = date.year();
    nMonth = date.month();
    nDay = date.day();
    nHour = static_cast<int>(nSeconds / 3600);
    nMinute = static_cast<int>((nSeconds / 60) % 60);
    nSecond = static_cast<int>(nSeconds % 60);
    return true;
}

QDateTime CDateTimeValue::ToQDateTime() const
{
    int nYear, nMonth, nDay, nHour, nMinute, nSecond;
    if (m_status != valid || !GetParts(nYear, nMonth, nDay, nHour, nMinute, nSecond))
        return {};
    return QDateTime(QDate(nYear, nMonth, nDay), QTime(nHour, nMinute, nSecond), Qt::UTC);
}

QString CDateTimeValue::Format(const QString& strPattern) const
{
    if (m_status == null)
        return {};
    int nYear, nMonth, nDay, nHour, nMinute, nSecond;
    if (m_status != valid || !GetParts(nYear, nMonth, nDay, nHour, nMinute, nSecond))
        return QStringLiteral("Invalid DateTime");
    const QDate date(nYear, nMonth, nDay);
    QString strResult;
    for (qsizetype i = 0; i < strPattern.size(); ++i) {
        const QChar ch = strPattern.at(i);
        if (ch != QLatin1Char('%') || i + 1 >= strPattern.size()) {
            strResult.append(ch);
            continue;
        }
        const QChar code = strPattern.at(++i);
        switch (code.unicode()) {
        case 'Y': strResult += QString::number(nYear); break;
        case 'y': strResult += Pad(nYear % 100, 2); break;
        case 'm': strResult += Pad(nMonth, 2); break;
        case 'd': strResult += Pad(nDay, 2); break;
        case 'H': strResult += Pad(nHour, 2); break;
        case 'I': strResult += Pad(nHour % 12 == 0 ? 12 : nHour % 12, 2); break;
        case 'M': strResult += Pad(nMinute, 2); break;
        case 'S': strResult += Pad(nSecond, 2); break;
        case 'p': strResult += nHour < 12 ? QStringLiteral("AM") : QStringLiteral("PM"); break;
        case 'b': strResult += QLatin1String(kMonthShort[nMonth - 1]); break;
        case 'B': strResult += QLatin1String(kMonthLong[nMonth - 1]); break;
        case 'a': strResult += QLatin1String(kDayShort[date.dayOfWeek() - 1]); break;
        case 'A': strResult += QLatin1String(kDayLong[date.dayOfWeek() - 1]); break;
        case 'j': strResult += Pad(date.dayOfYear(), 3); break;
        case '%': strResult += QLatin1Char('%'); break;
        default:
            strResult += QLatin1Char('%');
            strResult += code;
            break;
        }
    }
    return strResult;
}
