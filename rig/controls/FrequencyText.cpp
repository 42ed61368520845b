#include "rig/controls/FrequencyText.h"

#include "station/core/TextUtils.h"

#include <initializer_list>
#include <limits>

QString GroupFrequencyWithDots(uint32_t nHz)
{
    QString strText = QString::number(nHz);
    if (strText.size() > 3)
        strText.insert(strText.size() - 3, QLatin1Char('.'));
    if (strText.size() > 7)
        strText.insert(strText.size() - 7, QLatin1Char('.'));
    return strText;
}

int32_t ReadDisplayedFrequency(const QString& strText)
{
    QString strDigits = strText;
    strDigits.remove(QLatin1Char('.'));
    return CrtAtoi(strDigits);
}

QString FormatFrequencyEntry(uint64_t nHz, int nDisplayForm)
{
    const unsigned long long nMHz = nHz / 1000000ULL;
    const unsigned long long nKHz = (nHz / 1000ULL) % 1000ULL;
    const unsigned long long nRest = nHz % 1000ULL;
    if (nDisplayForm == 1)
        return QString::asprintf("%5llu.%03llu", nMHz, nKHz);
    return QString::asprintf("%5llu.%03llu.%03llu", nMHz, nKHz, nRest);
}

FrequencyEntry ParseFrequencyEntry(const QString& strText)
{
    FrequencyEntry entry;
    const QString str = strText.trimmed();
    if (str.isEmpty())
        return entry;
    entry.eStatus = FrequencyEntry::Status::Invalid;

    const qsizetype nDot = str.indexOf(QLatin1Char('.'));
    const QString strMHz = nDot < 0 ? str : str.left(nDot);
    QString strFraction = nDot < 0 ? QString() : str.mid(nDot + 1);
    // One more dot is allowed, right after the kilohertz digits.
    const qsizetype nSecondDot = strFraction.indexOf(QLatin1Char('.'));
    if (nSecondDot >= 0) {
        if (nSecondDot != 3)
            return entry;
        strFraction.remove(3, 1);
    }
    if (strMHz.isEmpty() && strFraction.isEmpty())
        return entry;
    if (strMHz.size() > 10 || strFraction.size() > 6)
        return entry;
    for (const QString* p : std::initializer_list<const QString*>{&strMHz, &strFraction}) {
        for (const QChar ch : *p) {
            if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
                return entry;
        }
    }
    const uint64_t nMHz = strMHz.isEmpty() ? 0 : strMHz.toULongLong();
    const uint64_t nFraction = strFraction.isEmpty() ? 0 : strFraction.leftJustified(6, QLatin1Char('0')).toULongLong();
    const uint64_t nHz = nMHz * 1000000ULL + nFraction;
    if (nHz > std::numeric_limits<uint32_t>::max())
        return entry;
    entry.eStatus = FrequencyEntry::Status::Valid;
    entry.nHz = nHz;
    return entry;
}
