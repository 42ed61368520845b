#include "station/country/CallsignParts.h"

#include "platform/CodePage.h"
#include "station/country/PrefixPatterns.h"

#include <QStringList>

#include <algorithm>
#include <cstring>

namespace {

template <size_t N>
void CopyField(char16_t (&szField)[N], QStringView strText)
{
    const size_t n = std::min<size_t>(static_cast<size_t>(strText.size()), N - 1);
    std::copy_n(reinterpret_cast<const char16_t*>(strText.utf16()), n, szField);
    szField[n] = 0;
}

template <size_t N>
void CopyNarrow(char (&szField)[N], const char16_t* pszText)
{
    // ASCII is the same in the code page: copied as it is.
    size_t n = 0;
    while (n < N - 1 && pszText[n] != 0 && pszText[n] < 128) {
        szField[n] = static_cast<char>(pszText[n]);
        ++n;
    }
    if (pszText[n] == 0 || n == N - 1) {
        szField[n] = 0;
        return;
    }
    const QByteArray abyText = platform::StringToAnsi(QString::fromUtf16(pszText));
    const size_t nBytes = std::min<size_t>(static_cast<size_t>(abyText.size()), N - 1);
    std::memcpy(szField, abyText.constData(), nBytes);
    szField[nBytes] = 0;
}

int FirstDigitFrom(QStringView strText, qsizetype nStart)
{
    for (qsizetype i = nStart; i < strText.size(); ++i) {
        if (strText[i].isDigit())
            return static_cast<int>(i);
    }
    return -1;
}

bool HasDigit(QStringView strText)
{
    return FirstDigitIndex(strText) >= 0;
}

bool HasLetter(QStringView strText)
{
    return FirstLetterIndex(strText) >= 0;
}

// The text cut after the run of digits that begins at its first digit at nStart or
// later; the whole text when there is none.
QString CutAfterDigitRun(const QString& strText, qsizetype nStart)
{
    const int nDigit = FirstDigitFrom(strText, nStart);
    if (nDigit < 0)
        return strText;
    qsizetype nEnd = nDigit;
    while (nEnd < strText.size() && strText[nEnd].isDigit())
        ++nEnd;
    return strText.left(nEnd);
}

// Words that follow a callsign to say how the station operates (portable, mobile,
// maritime mobile, aeronautical mobile, low power, alternative location), and numbers.
// They never name a country, so they are never taken as a prefix when the parts are
// rotated below.
bool IsOperatingModifier(const QString& strText)
{
    static const QStringList astrModifiers = {
        QStringLiteral("P"), QStringLiteral("M"), QStringLiteral("MM"),
        QStringLiteral("AM"), QStringLiteral("QRP"), QStringLiteral("A"),
    };
    if (astrModifiers.contains(strText, Qt::CaseInsensitive))
        return true;
    return std::all_of(strText.cbegin(), strText.cend(), [](QChar ch) { return ch.isDigit(); });
}

// The last "/" of the text, else its last "\", else -1.
qsizetype LastStroke(const QString& strText)
{
    qsizetype k = strText.lastIndexOf(u'/');
    if (k < 0)
        k = strText.lastIndexOf(u'\\');
    return k;
}

qsizetype FirstStroke(const QString& strText)
{
    qsizetype k = strText.indexOf(u'/');
    if (k < 0)
        k = strText.indexOf(u'\\');
    return k;
}

}  // namespace

CCallsignParts::CCallsignParts(QStringView strCall)
{
    BuildCallsignVariants(*this, strCall);
}

void BuildCallsignVariants(CCallsignParts& parts, QStringView strCall)
{
    QString strPrefix;
    QString strBase;
    QString strSuffix;

    // 1. Trimmed, with the slashed zero read as a zero and "-" as a stroke.
    QString strWork = strCall.trimmed().toString();
    strWork.replace(QChar(0x00D8), u'0');
    strWork.replace(u'-', u'/');

    // 2. The part after the last stroke is either the base call or the suffix.
    qsizetype k = LastStroke(strWork);
    if (k < 0) {
        strBase = strWork;
    } else {
        const QString strTail = strWork.mid(k + 1);
        strWork.truncate(k);
        const bool bSpecial = SpecialPrefixLength(strTail) != 0 && FirstDigitIndex(strTail) > 1;
        if (bSpecial || (HasDigit(strTail) && HasLetter(strTail))) {
            strBase = strTail;
            strPrefix = strWork;
        } else {
            strSuffix = strTail;
            strBase = strWork;
        }
    }

    // 3. The prefix from what is left.
    if (strPrefix.isEmpty()) {
        strWork = strBase;
        k = LastStroke(strWork);
        if (k >= 0) {
            const int nSpecial = SpecialPrefixLength(strWork);
            if (nSpecial > k) {
                strPrefix = strWork.left(nSpecial);
            } else {
                strPrefix = strWork.left(k);
                strBase = strWork.mid(k + 1);
            }
        } else {
            strPrefix = strBase;
            const int nSpecial = SpecialPrefixLength(strPrefix);
            if (nSpecial >= 1 && nSpecial <= 4)
                strPrefix = strPrefix.left(nSpecial);
            else if (HasDigit(strPrefix))
                strPrefix = CutAfterDigitRun(strPrefix, 1);
        }
    }

    // 4. A prefix longer than the base call may have been taken the wrong way round.
    if (strPrefix.size() > strBase.size()) {
        if (FirstDigitIndex(strPrefix) > 0 && FirstDigitIndex(strBase) > 0) {
            std::swap(strPrefix, strBase);
        } else if (HasDigit(strPrefix) && !HasLetter(strBase) && strSuffix.isEmpty()) {
            strSuffix = strBase;
            strBase = strPrefix;
            strPrefix.clear();
        } else {
            const int d = FirstDigitIndex(QStringView(strPrefix).mid(1));
            if (d > 0 && FirstDigitIndex(strBase) > 0 && strPrefix.size() > d + 1)
                std::swap(strPrefix, strBase);
        }
    }

    // 5. A stroke left in the base call starts the suffix.
    if (!strBase.isEmpty()) {
        k = FirstStroke(strBase);
        if (k >= 0 && strSuffix.isEmpty()) {
            strSuffix = strBase.mid(k + 1);
            strBase.truncate(k);
        }
    }

    // 6. A one-character base call: the parts are out of place. A longer suffix is taken
    //    as a letters-only prefix written after the call, unless it is an operating
    //    modifier: K1ABC/4/QRP is K1ABC in call area 4 at low power, like K1ABC/4/P.
    if (!strSuffix.isEmpty() && strBase.size() == 1 && strPrefix.size() > 1) {
        if (strSuffix.size() > 1 && !IsOperatingModifier(strSuffix)) {
            const QString strOldPrefix = strPrefix;
            const QString strOldBase = strBase;
            strPrefix = strSuffix;
            strBase = strOldPrefix;
            strSuffix = strOldBase;
        } else {
            strSuffix = strBase + u'/' + strSuffix;
            strBase = strPrefix;
            const int nSpecial = SpecialPrefixLength(strBase);
            strPrefix = nSpecial != 0 ? strBase.left(nSpecial) : CutAfterDigitRun(strBase, 0);
        }
    }

    // 7. The suffixes that name a country by themselves.
    if ((strPrefix.isEmpty() || strBase.startsWith(strPrefix))
        && (strSuffix == u"F" || strSuffix == u"G" || strSuffix == u"I" || strSuffix == u"BV")) {
        strPrefix = strSuffix;
        strSuffix.clear();
    }

    // 8. Store.
    CopyField(parts.m_szCall, strCall);
    CopyField(parts.m_szPrefix, strPrefix);
    CopyField(parts.m_szBaseCall, strBase);
    CopyField(parts.m_szSuffix, strSuffix);
    CopyNarrow(parts.m_szCallA, parts.m_szCall);
    CopyNarrow(parts.m_szPrefixA, parts.m_szPrefix);
    CopyNarrow(parts.m_szBaseCallA, parts.m_szBaseCall);
    CopyNarrow(parts.m_szSuffixA, parts.m_szSuffix);

    // 9. An overriding prefix that ends in a letter gets the digit 1 (F/K1ABC gives F1).
    if (HasPrefixOverride(parts)) {
        const QString strStored = parts.Prefix();
        if (!strStored.isEmpty() && !strStored.back().isDigit()) {
            CopyField(parts.m_szPrefix, QString(strStored + u'1'));
            CopyNarrow(parts.m_szPrefixA, parts.m_szPrefix);
        }
    }
}

const char16_t* GetLookupCall(CCallsignParts& parts)
{
    const QString strSuffix = parts.Suffix();
    if (strSuffix.size() == 1 && strSuffix[0].isDigit()) {
        QString strLookup = parts.Prefix();
        while (!strLookup.isEmpty() && strLookup.back().isDigit())
            strLookup.chop(1);
        strLookup += strSuffix;
        CopyField(parts.m_szLookup, strLookup);
        return parts.m_szLookup;
    }
    return parts.m_szPrefix;
}

const char16_t* GetCallLetters(CCallsignParts& parts)
{
    const QString strBase = parts.BaseCall();
    const QString strPrefix = parts.Prefix();
    QString strLetters;
    if (strBase.startsWith(strPrefix)) {
        strLetters = strBase.mid(strPrefix.size());
    } else {
        const int nDigit = FirstDigitFrom(strBase, 1);
        if (nDigit >= 0)
            strLetters = strBase.mid(nDigit + 1);
    }
    CopyField(parts.m_szLetters, strLetters);
    return parts.m_szLetters;
}

bool HasPrefixOverride(const CCallsignParts& parts)
{
    return !parts.BaseCall().startsWith(parts.Prefix());
}

bool HasSuffix(const CCallsignParts& parts)
{
    return parts.m_szSuffix[0] != 0;
}

QString FormatCallsignParts(const CCallsignParts& parts)
{
    QString strText;
    if (HasPrefixOverride(parts)) {
        const QString strPrefix = parts.Prefix();
        strText += strPrefix;
        if (strPrefix.isEmpty() || !strPrefix.back().isDigit())
            strText += u'1';
        strText += u'\\';
    }
    strText += parts.BaseCall();
    if (HasSuffix(parts)) {
        strText += u'\\';
        strText += parts.Suffix();
    }
    return strText;
}

bool IsCallsignShaped(QStringView strText)
{
    return !strText.isEmpty() && HasDigit(strText) && HasLetter(strText);
}

int FirstDigitIndex(QStringView strText)
{
    return FirstDigitFrom(strText, 0);
}

int FirstLetterIndex(QStringView strText)
{
    for (qsizetype i = 0; i < strText.size(); ++i) {
        if (strText[i].isLetter())
            return static_cast<int>(i);
    }
    return -1;
}
