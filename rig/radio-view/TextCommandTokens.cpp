#include "rig/radio-view/TextCommandTokens.h"

#include <limits>

namespace TextCommandTokens {

QStringList Split(const QString& strCommand)
{
    QStringList astrTokens = strCommand.split(QLatin1Char(' '), Qt::KeepEmptyParts);
    while (astrTokens.size() > kTokenCount)
        astrTokens.removeLast();
    while (astrTokens.size() < kTokenCount)
        astrTokens.append(QString());
    return astrTokens;
}

int64_t ParseInt64(const QString& strText)
{
    qsizetype i = 0;
    while (i < strText.size() && (strText[i] == u' ' || strText[i] == u'\t'))
        ++i;
    bool bNegative = false;
    if (i < strText.size() && (strText[i] == u'-' || strText[i] == u'+')) {
        bNegative = strText[i] == u'-';
        ++i;
    }
    // Accumulate as a negative number so that the most negative value fits.
    int64_t nValue = 0;
    bool bOverflow = false;
    for (; i < strText.size() && strText[i] >= u'0' && strText[i] <= u'9'; ++i) {
        const int nDigit = strText[i].unicode() - u'0';
        if (nValue < (std::numeric_limits<int64_t>::min() + nDigit) / 10) {
            bOverflow = true;
            continue;
        }
        nValue = nValue * 10 - nDigit;
    }
    if (bOverflow)
        return bNegative ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    if (bNegative)
        return nValue;
    return nValue == std::numeric_limits<int64_t>::min() ? std::numeric_limits<int64_t>::max() : -nValue;
}

int32_t ParseInt(const QString& strText)
{
    const int64_t n = ParseInt64(strText);
    if (n > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (n < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(n);
}

bool BracedArgument(const QString& strCommand, QString& strArgument)
{
    const qsizetype nOpen = strCommand.indexOf(QLatin1Char('{'));
    const qsizetype nClose = strCommand.indexOf(QLatin1Char('}'));
    if (nOpen <= 0 || nClose <= nOpen)
        return false;
    strArgument = strCommand.mid(nOpen + 1, nClose - nOpen - 1);
    return true;
}

}  // namespace TextCommandTokens
