// Texts to the QSO record: name/value lists from outside (imports, servers, the entry
// form) and the display texts that the record's own text forms produce.

#include "logbook/db/LogbookQSORecordset.h"
#include "logbook/db/QsoColumns.h"
#include "station/core/FrameworkException.h"
#include "station/core/IfcException.h"
#include "station/core/TextUtils.h"

#include <QRegularExpression>
#include <cmath>

namespace {

struct CalendarDate {
    int nYear = 1899;
    int nMonth = 12;
    int nDay = 30;
};

QString Normalise(const QString& strName)
{
    if (strName.left(4) == QLatin1String("COL_"))
        return strName;
    return QStringLiteral("COL_") + strName;
}

// The leading integer of a text, as wtol reads it.
int32_t Wtol(const QString& strText)
{
    return static_cast<int32_t>(LeadingLong(strText));
}

// A frequency in hertz: the leading integer like wtol, but 64-bit (10 GHz and above).
int64_t ReadHertz(const QString& strText)
{
    return LeadingInteger(strText.trimmed(), INT64_MIN, INT64_MAX);
}

// A decimal number as wcstod reads it (sign, digits, point, exponent), stopping at the
// first character that does not fit; 0 when nothing is readable.
double ReadDouble(const QString& strText)
{
    qsizetype i = 0;
    while (i < strText.size() && strText.at(i).isSpace())
        ++i;
    const qsizetype nStart = i;
    if (i < strText.size() && (strText.at(i) == QLatin1Char('-') || strText.at(i) == QLatin1Char('+')))
        ++i;
    bool bDigits = false;
    while (i < strText.size() && strText.at(i).isDigit() && strText.at(i).unicode() < 128) {
        ++i;
        bDigits = true;
    }
    if (i < strText.size() && strText.at(i) == QLatin1Char('.')) {
        ++i;
        while (i < strText.size() && strText.at(i).isDigit() && strText.at(i).unicode() < 128) {
            ++i;
            bDigits = true;
        }
    }
    if (!bDigits)
        return 0.0;
    qsizetype nEnd = i;
    if (i < strText.size() && (strText.at(i) == QLatin1Char('e') || strText.at(i) == QLatin1Char('E'))) {
        qsizetype j = i + 1;
        if (j < strText.size() && (strText.at(j) == QLatin1Char('-') || strText.at(j) == QLatin1Char('+')))
            ++j;
        if (j < strText.size() && strText.at(j).isDigit()) {
            while (j < strText.size() && strText.at(j).isDigit())
                ++j;
            nEnd = j;
        }
    }
    bool bOk = false;
    const double dValue = strText.mid(nStart, nEnd - nStart).toDouble(&bOk);
    return bOk ? dValue : 0.0;
}

// A decimal number with a point, or a negative number, and nothing else: the "%.20f"
// form of an OLE value as the record's own name/value texts write it. Read as that
// number also where the date rules would take it for a date: "-5.25" (before
// 1899-12-30) holds a "-", and "0.75" or "1234.5" (before 1905) would be read as
// year digits.
bool IsOleNumberText(const QString& strValue)
{
    static const QRegularExpression s_re(QStringLiteral("^\\s*(-\\d+(\\.\\d*)?|\\d+\\.\\d*)\\s*$"));
    return s_re.match(strValue).hasMatch();
}

bool IsDateText(const QString& strValue)
{
    // "-18261.0" has eight characters but is a day number, never YYYYMMDD.
    if (IsOleNumberText(strValue))
        return false;
    if (strValue.size() == 8)
        return true;
    if (strValue.size() > 8) {
        const QChar ch = strValue.at(8);
        return ch == QLatin1Char('-') || ch == QLatin1Char(' ') || ch == QLatin1Char('@');
    }
    return false;
}

CalendarDate DateTextParts(const QString& strValue)
{
    return CalendarDate{Wtol(strValue.mid(0, 4)), Wtol(strValue.mid(4, 2)), Wtol(strValue.mid(6, 2))};
}

bool IsOleText(const QString& strValue)
{
    return !strValue.isEmpty() && strValue.contains(QLatin1Char('.'));
}

// The calendar date of an OLE day number; false when it has none.
bool OleDate(double dValue, CalendarDate& date)
{
    int nHour, nMinute, nSecond;
    return CDateTimeValue(dValue).GetParts(date.nYear, date.nMonth, date.nDay, nHour, nMinute, nSecond);
}

CDateTimeValue MakeDate(const CalendarDate& date, int nHour = 0, int nMinute = 0, int nSecond = 0)
{
    return CDateTimeValue::FromParts(date.nYear, date.nMonth, date.nDay, nHour, nMinute, nSecond);
}

bool PassesRangeTest(const CalendarDate& date)
{
    return date.nYear >= 1900 && date.nYear <= 2100 && date.nMonth >= 1 && date.nMonth <= 12 && date.nDay >= 1 &&
           date.nDay <= 31;
}

// The date a pre-pass value names, when it names one.
bool PrePassDate(const QString& strValue, CalendarDate& date)
{
    if (IsDateText(strValue)) {
        date = DateTextParts(strValue);
        return true;
    }
    if (IsOleText(strValue))
        return OleDate(ReadDouble(strValue), date);
    return false;
}

// The date a field value names replaces date: a date text of a year after 1940, or an
// OLE day number that has a calendar date.
void TakeDateText(const QString& strValue, CalendarDate& date)
{
    if (IsDateText(strValue)) {
        const CalendarDate parts = DateTextParts(strValue);
        if (parts.nYear > 1940)
            date = parts;
    } else if (IsOleText(strValue)) {
        CalendarDate parts;
        if (OleDate(ReadDouble(strValue), parts))
            date = parts;
    }
}

// "N051 30.123": degrees from characters 2-4, minutes from 6-14; S and W negative.
double ReadPosition(const QString& strValue)
{
    const QString strUpper = strValue.toUpper();
    if (!strUpper.isEmpty()) {
        const QChar ch = strUpper.at(0);
        if (ch == QLatin1Char('N') || ch == QLatin1Char('E') || ch == QLatin1Char('S') || ch == QLatin1Char('W')) {
            const double dDegrees = Wtol(strValue.mid(1, 3));
            const double dMinutes = ReadDouble(strValue.mid(5, 9));
            const double dResult = dDegrees + dMinutes / 60.0;
            return (ch == QLatin1Char('S') || ch == QLatin1Char('W')) ? -dResult : dResult;
        }
    }
    return ReadDouble(strValue);
}

// "HH:MM:SS" or "HHMMSS" (empty: midnight).
void TimePart(const QString& strTime, int& nHour, int& nMinute, int& nSecond)
{
    if (strTime.contains(QLatin1Char(':'))) {
        nHour = Wtol(strTime.mid(0, 2));
        nMinute = Wtol(strTime.mid(3, 2));
        nSecond = Wtol(strTime.mid(6, 2));
    } else {
        nHour = Wtol(strTime.mid(0, 2));
        nMinute = Wtol(strTime.mid(2, 2));
        nSecond = Wtol(strTime.mid(4, 2));
    }
}

double HhMmSsOnBase(const QString& strDigits)
{
    int nHour, nMinute, nSecond;
    TimePart(strDigits.trimmed(), nHour, nMinute, nSecond);
    const CDateTimeValue dt = CDateTimeValue::FromParts(1899, 12, 30, nHour, nMinute, nSecond);
    return dt.m_status == CDateTimeValue::valid ? dt.m_dt : 0.0;
}

// Three numbers separated by runs of the separator, then the time part.
void ThreeNumbers(const QString& strValue, QChar chSeparator, int& a, int& b, int& c, QString& strTime)
{
    qsizetype nPos = 0;
    int* apnValues[3] = {&a, &b, &c};
    for (int k = 0; k < 3; ++k) {
        *apnValues[k] = Wtol(strValue.mid(nPos));
        if (k == 2)
            break;
        const qsizetype nSep = strValue.indexOf(chSeparator, nPos);
        if (nSep < 0) {
            nPos = strValue.size();
            continue;
        }
        nPos = nSep;
        while (nPos < strValue.size() && strValue.at(nPos) == chSeparator)
            ++nPos;
    }
    // After the third number: skip its blanks, sign and digits, then every non-digit.
    qsizetype i = nPos;
    while (i < strValue.size() && strValue.at(i).isSpace())
        ++i;
    if (i < strValue.size() && (strValue.at(i) == QLatin1Char('-') || strValue.at(i) == QLatin1Char('+')))
        ++i;
    while (i < strValue.size() && strValue.at(i).isDigit())
        ++i;
    while (i < strValue.size() && !strValue.at(i).isDigit())
        ++i;
    strTime = strValue.mid(i);
}

// A display text (the list's date forms, a time of day, an OLE number) as an OLE value;
// 0.0 when the date is rejected.
double ParseDisplayDate(const QString& strValue)
{
    const auto fromParts = [](int nYear, int nMonth, int nDay, const QString& strTime) {
        int nHour, nMinute, nSecond;
        TimePart(strTime, nHour, nMinute, nSecond);
        const CDateTimeValue dt = CDateTimeValue::FromParts(nYear, nMonth, nDay, nHour, nMinute, nSecond);
        return dt.m_status == CDateTimeValue::valid ? dt.m_dt : 0.0;
    };
    if (!strValue.isEmpty() && strValue.contains(QLatin1Char('/'))) {
        int a, b, c;
        QString strTime;
        ThreeNumbers(strValue, QLatin1Char('/'), a, b, c, strTime);
        if (a > 1899)
            return fromParts(a, c, b, strTime);
        return fromParts(c, a, b, strTime);
    }
    if (IsOleNumberText(strValue))
        return ReadDouble(strValue);
    if (!strValue.isEmpty() && strValue.contains(QLatin1Char('-'))) {
        int a, b, c;
        QString strTime;
        ThreeNumbers(strValue, QLatin1Char('-'), a, b, c, strTime);
        if (c > 1899)
            return fromParts(c, a, b, strTime);
        return fromParts(a, b, c, strTime);
    }
    if (strValue.size() == 8 && strValue.contains(QLatin1Char(':')))
        return HhMmSsOnBase(strValue);
    if (strValue.size() >= 8 && Wtol(strValue.left(4)) < 2100) {
        if (strValue.contains(QLatin1Char('='))) {
            QString strNumber = strValue;
            strNumber.remove(QLatin1Char('='));
            const double dNumber = ReadDouble(strNumber);
            return dNumber > 100000.0 ? HhMmSsOnBase(strNumber) : dNumber;
        }
        QString strTime;
        if (strValue.size() > 8)
            strTime = strValue.mid(9, 2) + strValue.mid(11, 2) + strValue.mid(13, 2);
        return fromParts(Wtol(strValue.mid(0, 4)), Wtol(strValue.mid(4, 2)), Wtol(strValue.mid(6, 2)), strTime);
    }
    const double dNumber = ReadDouble(strValue);
    return dNumber > 100000.0 ? HhMmSsOnBase(strValue) : dNumber;
}

const QString& ValueAt(const QStringList& astrValues, qsizetype nIndex, bool bArrays)
{
    if (nIndex < 0 || nIndex >= astrValues.size()) {
        if (bArrays)
            throw CInvalidArgException();
        ifc::ThrowSimpleExceptionFmt("List index out of bounds (%d).", static_cast<int>(nIndex));
    }
    return astrValues.at(nIndex);
}

// A value without a date: 0 <= value < 1 (a negative value is a date before 1899-12-30).
// A start time that is only a time of day is put on the whole day of
// the QSO date; a value that already carries a date, also one before 1899-12-30 (a
// negative day count), stays as it is, so reading a record's own texts back never
// moves it. Before the epoch the day counts down while the time of day counts up.
bool IsTimeOfDayOnly(double dValue)
{
    return dValue >= 0.0 && dValue < 1.0;
}

double TimeOfDayOnDate(double dTime, double dDate)
{
    if (!IsTimeOfDayOnly(dTime))
        return dTime;
    const double dDays = std::trunc(dDate);
    return dDays >= 0.0 ? dDays + dTime : dDays - dTime;
}

bool IsPositionColumn(int nId)
{
    return nId == 38 || nId == 39 || nId == 55 || nId == 56;
}

}  // namespace

int CLogbookQSORecordset::SetFieldsFromLists(const QStringList& astrNames, const QStringList& astrValues,
                                             bool bClearFirst, bool bClearKey, bool bQslDefaults)
{
    return SetFieldsFromTexts(astrNames, astrValues, bClearFirst, bClearKey, bQslDefaults, false);
}

int CLogbookQSORecordset::SetFieldsFromArrays(const QStringList& astrNames, const QStringList& astrValues,
                                              bool bClearFirst, bool bClearKey, bool bQslDefaults)
{
    return SetFieldsFromTexts(astrNames, astrValues, bClearFirst, bClearKey, bQslDefaults, true);
}

int CLogbookQSORecordset::SetFieldsFromTexts(const QStringList& astrNames, const QStringList& astrValues,
                                             bool bClearFirst, bool bClearKey, bool bQslDefaults, bool bArrays)
{
    if (bClearFirst)
        ClearFields(bClearKey);
    if (bQslDefaults) {
        m_COL_EQSL_QSL_RCVD = m_COL_EQSL_QSL_SENT = m_COL_LOTW_QSL_RCVD = m_COL_LOTW_QSL_SENT = m_COL_QSL_RCVD =
            m_COL_QSL_SENT = QStringLiteral("N");
        m_COL_QSO_COMPLETE = QStringLiteral("Y");
    }

    // The working date: the QSO date named in the lists, else the date of TIME_ON.
    CalendarDate working;
    bool bTaken = false;
    for (qsizetype i = 0; i < astrNames.size(); ++i) {
        const QString strName = Normalise(astrNames.at(i));
        if (strName == QLatin1String("COL_QSO_DATE") || strName == QLatin1String("COL_USER_DEFINED_9")) {
            CalendarDate date;
            if (PrePassDate(ValueAt(astrValues, i, bArrays), date) && PassesRangeTest(date)) {
                working = date;
                bTaken = true;
            }
            break;
        }
    }
    if (!bTaken) {
        for (qsizetype i = 0; i < astrNames.size(); ++i) {
            if (Normalise(astrNames.at(i)) == QLatin1String("COL_TIME_ON")) {
                CalendarDate date;
                if (PrePassDate(ValueAt(astrValues, i, bArrays), date) && PassesRangeTest(date))
                    working = date;
                break;
            }
        }
    }

    for (qsizetype i = 0; i < astrNames.size(); ++i) {
        QString strName = Normalise(astrNames.at(i));
        if (strName == QLatin1String("COL_QSO_DATE"))
            strName = QStringLiteral("COL_USER_DEFINED_9");
        else if (strName == QLatin1String("COL_MY_ANTENNAS"))
            strName = QStringLiteral("COL_USER_DEFINED_8");
        else if (strName == QLatin1String("COL_ISLAND"))
            strName = QStringLiteral("COL_USER_DEFINED_7");
        if (strName == QLatin1String("COL_USER_DEFINED_6"))
            continue;
        const QsoFieldDescriptor* pField = nullptr;
        for (const QsoFieldDescriptor& d : m_aDescriptors) {
            if (strName == QString::fromUtf16(d.pszName)) {
                pField = &d;
                break;
            }
        }
        if (!pField)
            continue;
        const QString& strValue = ValueAt(astrValues, i, bArrays);
        const int nId = pField->nId;
        if (nId == QsoCol::USER_DEFINED_9) {
            TakeDateText(strValue, working);
            m_QSO_DATE = MakeDate(working);
        } else if (nId == QsoCol::CREDIT_SUBMITTED || nId == QsoCol::CREDIT_GRANTED) {
            SetCombinedCredit(nId == QsoCol::CREDIT_GRANTED, strValue);
        } else if (pField->pText) {
            *pField->pText = TruncateToColumnWidth(strName, strValue);
        } else if (pField->pInt) {
            *pField->pInt = Wtol(nId == QsoCol::DXCC && strValue == QLatin1String("433") ? QStringLiteral("344") : strValue);
        } else if (pField->pBigInt) {
            *pField->pBigInt = ReadHertz(strValue);
        } else if (pField->pReal) {
            *pField->pReal = IsPositionColumn(nId) ? ReadPosition(strValue) : ReadDouble(strValue);
        } else if (pField->pDate) {
            if (strValue.isEmpty()) {
                if (bArrays)
                    *pField->pDate = MakeDate(working);
                continue;
            }
            CalendarDate date = working;
            TakeDateText(strValue, date);
            *pField->pDate = MakeDate(date);
        } else if (pField->pTime) {
            if (strValue.contains(QLatin1Char('.'))) {
                *pField->pTime = CDateTimeValue(ReadDouble(strValue), CDateTimeValue::valid);
            } else if (strValue.size() == 6 || strValue.size() == 4) {
                int nHour, nMinute, nSecond;
                TimePart(strValue.size() == 4 ? strValue + QStringLiteral("00") : strValue, nHour, nMinute, nSecond);
                *pField->pTime = MakeDate(working, nHour, nMinute, nSecond);
            } else if (strValue.size() == 15) {
                CalendarDate date = DateTextParts(strValue);
                if (date.nYear <= 1940)
                    date = working;
                int nHour, nMinute, nSecond;
                TimePart(strValue.mid(9, 6), nHour, nMinute, nSecond);
                *pField->pTime = MakeDate(date, nHour, nMinute, nSecond);
            } else if (strValue.size() == 8) {
                CalendarDate date = DateTextParts(strValue);
                if (date.nYear <= 1940)
                    date = working;
                *pField->pTime = MakeDate(date);
            } else {
                *pField->pTime = MakeDate(working);
            }
        }
    }

    if (IsTimeOfDayOnly(m_QSO_DATE.m_dt))
        m_QSO_DATE = m_COL_TIME_ON;
    m_COL_TIME_ON.m_dt = TimeOfDayOnDate(m_COL_TIME_ON.m_dt, m_QSO_DATE.m_dt);
    m_COL_USER_DEFINED_9.clear();
    if (m_COL_ZLVCOUNTRYNO.isEmpty() && m_COL_DXCC > 0)
        m_COL_ZLVCOUNTRYNO = QString::number(m_COL_DXCC);
    return 1;
}

void CLogbookQSORecordset::SetFieldByName(const QStringList& astrNames, const QStringList& astrValues)
{
    for (const QsoFieldDescriptor& d : m_aDescriptors) {
        if (d.nId == QsoCol::PRIMARY_KEY)
            continue;
        if (d.pText)
            d.pText->clear();
        if (d.pInt)
            *d.pInt = 0;
        if (d.pBigInt)
            *d.pBigInt = 0;
        if (d.pReal)
            *d.pReal = 0.0;
        if (d.pDate)
            d.pDate->m_dt = 0.0;
        if (d.pTime)
            d.pTime->m_dt = 0.0;
    }
    m_QSO_DATE.m_dt = 0.0;
    m_COL_STATE_FULL.clear();
    m_COL_COUNTRY_PREFIX.clear();

    for (qsizetype i = 0; i < astrNames.size(); ++i) {
        const QString strName = Normalise(astrNames.at(i));
        if (strName == QLatin1String("COL_STATE_FULL")) {
            m_COL_STATE_FULL = ValueAt(astrValues, i, false);
            continue;
        }
        if (strName == QLatin1String("COL_COUNTRY_PREFIX")) {
            m_COL_COUNTRY_PREFIX = ValueAt(astrValues, i, false);
            continue;
        }
        for (const QsoFieldDescriptor& d : m_aDescriptors) {
            if (d.nId == QsoCol::PRIMARY_KEY)
                continue;
            const bool bMatch = strName == QString::fromUtf16(d.pszName) ||
                                (d.nId == QsoCol::USER_DEFINED_9 && strName == QLatin1String("COL_QSO_DATE"));
            if (!bMatch)
                continue;
            const QString& strValue = ValueAt(astrValues, i, false);
            if (d.nId == QsoCol::USER_DEFINED_9) {
                m_QSO_DATE = CDateTimeValue(ParseDisplayDate(strValue), CDateTimeValue::valid);
            } else if (d.pDate) {
                *d.pDate = CDateTimeValue(ParseDisplayDate(strValue), CDateTimeValue::valid);
            } else if (d.pTime) {
                *d.pTime = CDateTimeValue(ParseDisplayDate(strValue), CDateTimeValue::valid);
            } else if (d.nId == QsoCol::USER_DEFINED_6) {
                // The credit overflow is set only through the credit columns.
            } else if (d.nId == QsoCol::CREDIT_SUBMITTED || d.nId == QsoCol::CREDIT_GRANTED) {
                SetCombinedCredit(d.nId == QsoCol::CREDIT_GRANTED, strValue);
            } else if (d.pText) {
                *d.pText = strValue;
            } else if (d.pInt) {
                if (d.nId == 30 || d.nId == 83 || d.nId == 100) {
                    const QChar ch = strValue.isEmpty() ? QChar() : strValue.at(0);
                    *d.pInt = QStringLiteral("1TYty").contains(ch) && !ch.isNull() ? 1 : 0;
                } else {
                    *d.pInt = Wtol(strValue);
                }
            } else if (d.pBigInt) {
                // The display text groups the hertz with ".".
                QString strDigits = strValue;
                strDigits.remove(QLatin1Char('.'));
                *d.pBigInt = ReadHertz(strDigits);
            } else if (d.pReal) {
                *d.pReal = ReadDouble(strValue);
                ApplyRangeGuards(d.nId);
            }
        }
    }

    if (IsTimeOfDayOnly(m_QSO_DATE.m_dt))
        m_QSO_DATE = m_COL_TIME_ON;
    m_COL_TIME_ON.m_dt = TimeOfDayOnDate(m_COL_TIME_ON.m_dt, m_QSO_DATE.m_dt);
    m_COL_USER_DEFINED_9.clear();
}

void CLogbookQSORecordset::SetFieldsFromArray(const QsoFieldTexts& aTexts)
{
    QStringList astrNames, astrValues;
    for (int n = 0; n < 122 && n < static_cast<int>(aTexts.size()); ++n) {
        const QsoFieldText& slot = aTexts[static_cast<size_t>(n)];
        if (!slot.HasText() || slot.m_strText.isEmpty())
            continue;
        astrNames << QString::fromUtf16(m_aDescriptors[static_cast<size_t>(n)].pszName);
        astrValues << slot.m_strText;
    }
    SetFieldByName(astrNames, astrValues);
}
