#include "station/core/TextUtils.h"

#include "platform/CodePage.h"
#include "station/core/StaticTables.h"

#include <algorithm>
#include <charconv>
#include <cfloat>
#include <cmath>
#include <cstring>

void SplitText(const QString& strText, QChar chSeparator, QStringList& astrOut)
{
    if (strText.isEmpty())
        return;
    QStringList astrPieces;
    astrPieces.reserve(strText.count(chSeparator) + 1);
    qsizetype nStart = 0;
    for (;;) {
        const qsizetype nPos = strText.indexOf(chSeparator, nStart);
        if (nPos < 0) {
            astrPieces.append(strText.mid(nStart));
            break;
        }
        astrPieces.append(strText.mid(nStart, nPos - nStart));
        nStart = nPos + 1;
    }
    astrOut = std::move(astrPieces);
}

namespace {

bool IsCrtBlank(QChar ch)
{
    return ch == u' ' || (ch >= u'\t' && ch <= u'\r');
}

// Blanks (as bUnicodeBlanks says), sign, decimal digits; saturates at the limits.
int64_t ReadLeadingInteger(QStringView strText, int64_t nMin, int64_t nMax, bool bUnicodeBlanks)
{
    qsizetype i = 0;
    while (i < strText.size() && (bUnicodeBlanks ? strText[i].isSpace() : IsCrtBlank(strText[i])))
        ++i;
    bool bNegative = false;
    if (i < strText.size() && (strText[i] == u'-' || strText[i] == u'+'))
        bNegative = strText[i++] == u'-';
    // Accumulate as a negative number, whose range is the larger one.
    int64_t nValue = 0;
    bool bOverflow = false;
    for (; i < strText.size() && strText[i] >= u'0' && strText[i] <= u'9'; ++i) {
        const int nDigit = strText[i].unicode() - u'0';
        if (nValue < (INT64_MIN + nDigit) / 10) {
            bOverflow = true;
            break;
        }
        nValue = nValue * 10 - nDigit;
    }
    if (bNegative)
        return bOverflow ? nMin : std::max(nValue, nMin);
    if (bOverflow || nValue == INT64_MIN)
        return nMax;
    return std::min(-nValue, nMax);
}

}  // namespace

int64_t LeadingInteger(QStringView strText, int64_t nMin, int64_t nMax)
{
    return ReadLeadingInteger(strText, nMin, nMax, false);
}

int32_t CrtAtoi(QStringView strText)
{
    return static_cast<int32_t>(ReadLeadingInteger(strText, INT32_MIN, INT32_MAX, false));
}

long LeadingLong(QStringView strText)
{
    return static_cast<long>(ReadLeadingInteger(strText, INT32_MIN, INT32_MAX, true));
}

void GroupDigitsInText(QString& strText)
{
    QString strSign;
    if (strText.startsWith(u'-') || strText.startsWith(u'+')) {
        strSign = strText.left(1);
        strText.remove(0, 1);
    }
    QString strGrouped;
    const qsizetype nStop = strText.indexOf(u'.');
    if (nStop >= 0) {
        const QString strInteger = strText.left(nStop);
        if (!strInteger.isEmpty())
            FormatGroupedNumber(strGrouped, static_cast<uint32_t>(CrtAtoi(strInteger)));
        strGrouped += strText.mid(nStop);
    } else {
        FormatGroupedNumber(strGrouped, static_cast<uint32_t>(CrtAtoi(strText)));
    }
    strText = strSign + strGrouped;
}

void FormatGroupedNumber(QString& strResult, uint32_t nValue, const QString& strSuffix)
{
    FormatGroupedNumberSep(strResult, nValue, u',', strSuffix);
}

void FormatGroupedNumberSep(QString& strResult, uint32_t nValue, QChar chSeparator, const QString& strSuffix)
{
    const QString strDigits = QString::number(nValue);
    QString strGrouped;
    strGrouped.reserve(strDigits.size() + strDigits.size() / 3 + strSuffix.size());
    for (qsizetype i = 0; i < strDigits.size(); ++i) {
        const qsizetype nFromEnd = strDigits.size() - i;
        if (i > 0 && nFromEnd % 3 == 0)
            strGrouped += chSeparator;
        strGrouped += strDigits[i];
    }
    strResult = strGrouped + strSuffix;
}

void CopyToAnsiBuffer(const QString& strText, char* pBuffer, int nSize)
{
    if (!pBuffer || nSize <= 0)
        return;
    std::memset(pBuffer, 0, static_cast<size_t>(nSize));
    const QByteArray abyAnsi = platform::StringToAnsi(strText);
    std::memcpy(pBuffer, abyAnsi.constData(), static_cast<size_t>(std::min<qsizetype>(abyAnsi.size(), nSize)));
}

QByteArray WideToAnsiAlloc(const QString& strText)
{
    return platform::StringToAnsi(strText);
}

int CountCharacter(const QString& strText, QChar chFind)
{
    return static_cast<int>(strText.count(chFind));
}

float BstrToFloat(const QString& strText)
{
    // Take the longest prefix that scanf's "%f" would accept, then convert it without
    // regard to the process locale.
    const QByteArray abyText = strText.toLatin1();
    const char* p = abyText.constData();
    const char* const pEnd = p + abyText.size();
    while (p < pEnd && (*p == ' ' || (*p >= '\t' && *p <= '\r')))
        ++p;
    bool bNegative = false;
    if (p < pEnd && (*p == '-' || *p == '+')) {
        bNegative = *p == '-';
        ++p;
    }
    const char* const pNumber = p;
    int nDigits = 0;
    while (p < pEnd && *p >= '0' && *p <= '9') {
        ++p;
        ++nDigits;
    }
    if (p < pEnd && *p == '.') {
        ++p;
        while (p < pEnd && *p >= '0' && *p <= '9') {
            ++p;
            ++nDigits;
        }
    }
    if (nDigits == 0)
        return 0.0f;
    if (p < pEnd && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q < pEnd && (*q == '-' || *q == '+'))
            ++q;
        if (q < pEnd && *q >= '0' && *q <= '9') {
            while (q < pEnd && *q >= '0' && *q <= '9')
                ++q;
            p = q;
        }
    }
    double dValue = 0.0;
    const auto result = std::from_chars(pNumber, p, dValue, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // Beyond the range of a double: a negative exponent underflows to 0, anything
        // else is infinite, as scanf answers.
        const char* pExponent = std::find_if(pNumber, p, [](char c) { return c == 'e' || c == 'E'; });
        const bool bUnderflow = pExponent != p && pExponent + 1 < p && pExponent[1] == '-';
        dValue = bUnderflow ? 0.0 : HUGE_VAL;
    }
    const float fValue = dValue > FLT_MAX ? HUGE_VALF : static_cast<float>(dValue);
    return bNegative ? -fValue : fValue;
}

int BandNameToIndex(const QString& strBandName)
{
    if (strBandName.isEmpty())
        return -1;
    for (int i = 0; i < static_cast<int>(g_aBands.size()); ++i)
        if (strBandName.compare(QLatin1String(g_aBands[static_cast<size_t>(i)].pszName), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}
