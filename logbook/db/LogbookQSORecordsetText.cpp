// The QSO record as texts: name/value lists, display texts of one column, and the
// 244-slot text array of the list view.

#include "logbook/db/LogbookQSORecordset.h"
#include "logbook/db/LogbookServices.h"
#include "logbook/db/QsoColumns.h"
#include "station/core/MyDateTime.h"

#include <cmath>

namespace {

const QString kDisplayPattern = QStringLiteral("%m/%d/%Y %H%M%S");
const QString kSortablePattern = QStringLiteral("%Y-%m-%d-%H%M%S");

QString Unsigned(int32_t nValue)
{
    return QString::number(static_cast<uint32_t>(nValue));
}

QString OleNumber(double dValue)
{
    return QString::asprintf("%.20f", dValue);
}

QString Fixed(double dValue, int nDecimals)
{
    return QString::asprintf("%.*f", nDecimals, dValue);
}

// "14074000" -> "14.074.000": a "." every three digits from the right.
QString GroupDigits(const QString& strDigits)
{
    QString strResult;
    const qsizetype nSize = strDigits.size();
    for (qsizetype i = 0; i < nSize; ++i) {
        if (i > 0 && (nSize - i) % 3 == 0)
            strResult += QLatin1Char('.');
        strResult += strDigits.at(i);
    }
    return strResult;
}

}  // namespace

void CLogbookQSORecordset::ApplyRangeGuards(int nId)
{
    switch (nId) {
    case 3:  // COL_A_INDEX
        if (std::fabs(m_COL_A_INDEX) > 100.0)
            m_COL_A_INDEX = 0.0;
        break;
    case 37:  // COL_K_INDEX
        if (std::fabs(m_COL_K_INDEX) > 100.0)
            m_COL_K_INDEX = 0.0;
        break;
    case QsoCol::LAT:
        if (std::fabs(m_COL_LAT) > 360.0)
            m_COL_LAT = 0.0;
        break;
    case QsoCol::LON:
        if (std::fabs(m_COL_LON) > 360.0)
            m_COL_LON = 0.0;
        break;
    default:
        break;
    }
}

void CLogbookQSORecordset::GetFieldStrings(QStringList& astrNames, QStringList& astrValues, bool bLocalDates)
{
    astrNames.clear();
    astrValues.clear();
    const auto add = [&](const char16_t* pszName, const QString& strValue) {
        astrNames << QString::fromUtf16(pszName);
        astrValues << strValue;
    };
    for (const QsoFieldDescriptor& d : m_aDescriptors) {
        if (d.nId == QsoCol::PRIMARY_KEY) {
            add(d.pszName, Unsigned(m_COL_PRIMARY_KEY));
        } else if (d.nId == QsoCol::USER_DEFINED_9) {
            const CDateTimeValue* pDate = m_QSO_DATE.m_dt >= 1.0 ? &m_QSO_DATE
                                          : m_COL_TIME_ON.m_dt >= 1.0 ? &m_COL_TIME_ON
                                                                       : nullptr;
            if (pDate)
                add(d.pszName, bLocalDates ? FormatDateLocal(pDate->ToQDateTime()) : OleNumber(pDate->m_dt));
        } else if (d.nId == QsoCol::CREDIT_GRANTED || d.nId == QsoCol::CREDIT_SUBMITTED) {
            add(d.pszName, GetCombinedCredit(d.nId == QsoCol::CREDIT_GRANTED));
        } else if (d.pText) {
            if (!d.pText->isEmpty())
                add(d.pszName, *d.pText);
        } else if (d.pInt) {
            if (*d.pInt != 0)
                add(d.pszName, Unsigned(*d.pInt));
        } else if (d.pBigInt) {
            if (*d.pBigInt != 0)
                add(d.pszName, QString::number(*d.pBigInt));
        } else if (d.pReal) {
            if (*d.pReal != 0.0) {
                ApplyRangeGuards(d.nId);
                add(d.pszName, Fixed(*d.pReal, d.nDecimals));
            }
        } else if (d.pDate) {
            if (d.pDate->m_dt != 0.0)
                add(d.pszName, bLocalDates ? FormatDateLocal(d.pDate->ToQDateTime()) : OleNumber(d.pDate->m_dt));
        } else if (d.pTime) {
            if (d.pTime->m_dt != 0.0) {
                QString strValue;
                if (!bLocalDates)
                    strValue = OleNumber(d.pTime->m_dt);
                else if (d.nId == 103)
                    strValue = FormatDateTimeLocal(d.pTime->ToQDateTime());
                else
                    strValue = FormatTimeLocal(d.pTime->ToQDateTime());
                add(d.pszName, strValue);
            }
        }
    }
    if (!m_COL_STATE_FULL.isEmpty())
        add(u"COL_STATE_FULL", m_COL_STATE_FULL);
    if (!m_COL_COUNTRY_PREFIX.isEmpty())
        add(u"COL_COUNTRY_PREFIX", m_COL_COUNTRY_PREFIX);
}

QString CLogbookQSORecordset::FormatFieldValue(int nId)
{
    if (nId == QsoCol::STATE_FULL)
        return m_COL_STATE_FULL;
    if (nId == QsoCol::COUNTRY_PREFIX)
        return m_COL_COUNTRY_PREFIX;
    if (nId < 0 || nId >= 122)
        return {};
    const QsoFieldDescriptor& d = m_aDescriptors[static_cast<size_t>(nId)];
    if (nId == QsoCol::PRIMARY_KEY)
        return Unsigned(m_COL_PRIMARY_KEY);
    if (nId == QsoCol::USER_DEFINED_6)
        return {};
    if (nId == QsoCol::USER_DEFINED_9) {
        if (m_QSO_DATE.m_dt >= 1.0)
            return FormatDateLocal(m_QSO_DATE.ToQDateTime());
        if (m_COL_TIME_ON.m_dt >= 1.0)
            return FormatDateLocal(m_COL_TIME_ON.ToQDateTime());
        return {};
    }
    if (nId == QsoCol::CREDIT_GRANTED || nId == QsoCol::CREDIT_SUBMITTED)
        return GetCombinedCredit(nId == QsoCol::CREDIT_GRANTED);
    if (d.pText)
        return *d.pText;
    if (d.pInt)
        return Unsigned(*d.pInt);
    if (d.pBigInt)
        return QString::number(*d.pBigInt);
    if (d.pReal)
        return QString::asprintf("%f", *d.pReal);
    if (d.pDate)
        return d.pDate->m_dt == 0.0 ? QString() : FormatDateLocal(d.pDate->ToQDateTime());
    if (d.pTime)
        return d.pTime->m_dt == 0.0 ? QString() : FormatTimeLocal(d.pTime->ToQDateTime());
    return {};
}

QString CLogbookQSORecordset::TimeDisplay(const CDateTimeValue& dtValue, int nId, bool bUtc) const
{
    CDateTimeValue dtShown = dtValue;
    if (!bUtc && dtValue.m_status == CDateTimeValue::valid) {
        const QDateTime dtUtc = dtValue.ToQDateTime();
        if (dtUtc.isValid())
            dtShown = CDateTimeValue::FromQDateTime(dtUtc.toLocalTime());
    }
    if (nId == 103)
        return dtShown.Format(QStringLiteral("%Y-%m-%d")) + QLatin1Char('@') + dtShown.Format(QStringLiteral("%H:%M:%S"));
    return dtShown.Format(QStringLiteral("%H:%M:%S"));
}

void CLogbookQSORecordset::ToRecordFields(QsoFieldTexts& aTexts)
{
    const bool bUtc = LogbookServices::GetSettingInt(QStringLiteral("LogbookListUTC"), 1) != 0;
    aTexts.assign(kQsoFieldTextSlots, QsoFieldText());
    const auto setText = [&](int nSlot, const QString& strText) { aTexts[static_cast<size_t>(nSlot)] = QsoFieldText::FromText(strText); };
    const auto setMarker = [&](int nSlot, QsoFieldText::Marker eMarker) {
        aTexts[static_cast<size_t>(nSlot)] = QsoFieldText::FromMarker(eMarker);
    };
    const auto setDate = [&](int nId, const CDateTimeValue& dtValue) {
        setText(nId, dtValue.Format(kDisplayPattern));
        setText(122 + nId, dtValue.Format(kSortablePattern));
    };
    for (const QsoFieldDescriptor& d : m_aDescriptors) {
        const int j = d.nId;
        if (j == QsoCol::PRIMARY_KEY) {
            setText(j, Unsigned(m_COL_PRIMARY_KEY));
        } else if (j == QsoCol::USER_DEFINED_6) {
            setText(j, QString(""));
        } else if (j == QsoCol::USER_DEFINED_9) {
            if (m_QSO_DATE.m_dt >= 1.0)
                setDate(j, m_QSO_DATE);
            else if (m_COL_TIME_ON.m_dt >= 1.0)
                setDate(j, m_COL_TIME_ON);
            else
                setMarker(j, QsoFieldText::DateZero);
        } else if (j == QsoCol::CREDIT_GRANTED || j == QsoCol::CREDIT_SUBMITTED) {
            setText(j, GetCombinedCredit(j == QsoCol::CREDIT_GRANTED));
        } else if (d.pText) {
            if (!d.pText->isEmpty())
                setText(j, *d.pText);
        } else if (d.pInt) {
            if (*d.pInt == 0) {
                setMarker(j, QsoFieldText::IntegerZero);
            } else {
                QString strValue = Unsigned(*d.pInt);
                if (j == QsoCol::DXCC && strValue == QLatin1String("433"))
                    strValue = QStringLiteral("344");
                setText(j, strValue);
            }
        } else if (d.pBigInt) {
            // COL_FREQ, COL_FREQ_RX: hertz with a "." every three digits.
            if (*d.pBigInt == 0)
                setMarker(j, QsoFieldText::IntegerZero);
            else
                setText(j, GroupDigits(QString::number(*d.pBigInt)));
        } else if (d.pReal) {
            if (*d.pReal == 0.0) {
                setMarker(j, QsoFieldText::RealZero);
            } else {
                ApplyRangeGuards(j);
                setText(j, Fixed(*d.pReal, d.nDecimals));
            }
        } else if (d.pDate) {
            if (d.pDate->m_dt == 0.0)
                setMarker(j, QsoFieldText::DateZero);
            else
                setDate(j, *d.pDate);
        } else if (d.pTime) {
            if (d.pTime->m_dt == 0.0) {
                setMarker(j, QsoFieldText::DateZero);
            } else {
                setText(j, TimeDisplay(*d.pTime, j, bUtc));
                setText(122 + j, d.pTime->Format(kSortablePattern));
            }
        }
    }
    if (aTexts[QsoCol::LAT].m_nMarker == QsoFieldText::RealZero && aTexts[QsoCol::LON].m_nMarker == QsoFieldText::RealZero) {
        aTexts[QsoCol::LAT] = QsoFieldText();
        aTexts[QsoCol::LON] = QsoFieldText();
    }
}
