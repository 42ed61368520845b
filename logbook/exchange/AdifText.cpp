#include "logbook/exchange/AdifText.h"

#include "logbook/db/ValueListData.h"

#include <QHash>
#include <cmath>
#include <algorithm>

namespace adif {
namespace {

// Windows-1252 bytes 0x80-0x9F; 0 where the code page leaves the byte undefined (the
// byte then stands for the C1 control character of the same value).
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

int Windows1252Byte(char16_t ch)
{
    for (int i = 0; i < 32; ++i)
        if (kWindows1252High[i] == ch && ch != 0)
            return 0x80 + i;
    return -1;
}

// Latin forms of letters that have no decomposition into a Latin-1 base letter.
const QHash<char16_t, const char*>& Transliterations()
{
    static const QHash<char16_t, const char*> s_map = [] {
        QHash<char16_t, const char*> map;
        const struct {
            char16_t ch;
            const char* psz;
        } aPairs[] = {
            // Latin letters with strokes and other non-decomposable forms.
            {u'Ł', "L"}, {u'ł', "l"}, {u'Đ', "D"}, {u'đ', "d"}, {u'Ħ', "H"}, {u'ħ', "h"}, {u'ı', "i"},
            {u'ŋ', "n"}, {u'Ŋ', "N"}, {u'ĸ', "k"}, {u'ſ', "s"}, {u'Ŧ', "T"}, {u'ŧ', "t"}, {u'Ŀ', "L"},
            {u'ŀ', "l"}, {u'ĳ', "ij"}, {u'Ĳ', "IJ"}, {u'ə', "e"}, {u'Ə', "E"},
            // Greek.
            {u'Α', "A"}, {u'Β', "V"}, {u'Γ', "G"}, {u'Δ', "D"}, {u'Ε', "E"}, {u'Ζ', "Z"}, {u'Η', "I"},
            {u'Θ', "Th"}, {u'Ι', "I"}, {u'Κ', "K"}, {u'Λ', "L"}, {u'Μ', "M"}, {u'Ν', "N"}, {u'Ξ', "X"},
            {u'Ο', "O"}, {u'Π', "P"}, {u'Ρ', "R"}, {u'Σ', "S"}, {u'Τ', "T"}, {u'Υ', "Y"}, {u'Φ', "F"},
            {u'Χ', "Ch"}, {u'Ψ', "Ps"}, {u'Ω', "O"}, {u'α', "a"}, {u'β', "v"}, {u'γ', "g"}, {u'δ', "d"},
            {u'ε', "e"}, {u'ζ', "z"}, {u'η', "i"}, {u'θ', "th"}, {u'ι', "i"}, {u'κ', "k"}, {u'λ', "l"},
            {u'μ', "m"}, {u'ν', "n"}, {u'ξ', "x"}, {u'ο', "o"}, {u'π', "p"}, {u'ρ', "r"}, {u'σ', "s"},
            {u'ς', "s"}, {u'τ', "t"}, {u'υ', "y"}, {u'φ', "f"}, {u'χ', "ch"}, {u'ψ', "ps"}, {u'ω', "o"},
            // Cyrillic.
            {u'А', "A"}, {u'Б', "B"}, {u'В', "V"}, {u'Г', "G"}, {u'Д', "D"}, {u'Е', "E"}, {u'Ё', "E"},
            {u'Ж', "Zh"}, {u'З', "Z"}, {u'И', "I"}, {u'Й', "Y"}, {u'К', "K"}, {u'Л', "L"}, {u'М', "M"},
            {u'Н', "N"}, {u'О', "O"}, {u'П', "P"}, {u'Р', "R"}, {u'С', "S"}, {u'Т', "T"}, {u'У', "U"},
            {u'Ф', "F"}, {u'Х', "Kh"}, {u'Ц', "Ts"}, {u'Ч', "Ch"}, {u'Ш', "Sh"}, {u'Щ', "Shch"}, {u'Ъ', ""},
            {u'Ы', "Y"}, {u'Ь', ""}, {u'Э', "E"}, {u'Ю', "Yu"}, {u'Я', "Ya"}, {u'І', "I"}, {u'Ї', "Yi"},
            {u'Є', "Ye"}, {u'Ґ', "G"}, {u'а', "a"}, {u'б', "b"}, {u'в', "v"}, {u'г', "g"}, {u'д', "d"},
            {u'е', "e"}, {u'ё', "e"}, {u'ж', "zh"}, {u'з', "z"}, {u'и', "i"}, {u'й', "y"}, {u'к', "k"},
            {u'л', "l"}, {u'м', "m"}, {u'н', "n"}, {u'о', "o"}, {u'п', "p"}, {u'р', "r"}, {u'с', "s"},
            {u'т', "t"}, {u'у', "u"}, {u'ф', "f"}, {u'х', "kh"}, {u'ц', "ts"}, {u'ч', "ch"}, {u'ш', "sh"},
            {u'щ', "shch"}, {u'ъ', ""}, {u'ы', "y"}, {u'ь', ""}, {u'э', "e"}, {u'ю', "yu"}, {u'я', "ya"},
            {u'і', "i"}, {u'ї', "yi"}, {u'є', "ye"}, {u'ґ', "g"},
        };
        for (const auto& pair : aPairs)
            map.insert(pair.ch, pair.psz);
        return map;
    }();
    return s_map;
}

bool IsCombiningMark(char16_t ch)
{
    return (ch >= 0x0300 && ch <= 0x036F) || (ch >= 0x1AB0 && ch <= 0x1AFF) || (ch >= 0x1DC0 && ch <= 0x1DFF);
}

// Appends the 8-bit form of one character outside Latin-1 and Windows-1252.
void AppendReplacement(QByteArray& abyOut, char16_t ch)
{
    const auto it = Transliterations().constFind(ch);
    if (it != Transliterations().constEnd()) {
        abyOut += it.value();
        return;
    }
    const QString strDecomposed = QString(QChar(ch)).normalized(QString::NormalizationForm_D);
    bool bAny = false;
    for (const QChar c : strDecomposed) {
        const char16_t u = c.unicode();
        if (IsCombiningMark(u))
            continue;
        if (u <= 0xFF && u != ch) {
            abyOut += static_cast<char>(u);
            bAny = true;
        } else if (u != ch) {
            const auto inner = Transliterations().constFind(u);
            if (inner != Transliterations().constEnd()) {
                abyOut += inner.value();
                bAny = true;
            }
        }
    }
    if (!bAny)
        abyOut += '?';
}

}  // namespace

QByteArray To8Bit(const QString& strText, bool* pbExact)
{
    QByteArray abyOut;
    abyOut.reserve(strText.size());
    bool bExact = true;
    for (qsizetype i = 0; i < strText.size(); ++i) {
        const char16_t ch = strText.at(i).unicode();
        if (ch <= 0xFF) {
            abyOut += static_cast<char>(ch);
            continue;
        }
        const int nByte = Windows1252Byte(ch);
        if (nByte >= 0) {
            abyOut += static_cast<char>(nByte);
            continue;
        }
        bExact = false;
        if (QChar::isHighSurrogate(ch) && i + 1 < strText.size() && strText.at(i + 1).isLowSurrogate()) {
            ++i;
            abyOut += '?';
            continue;
        }
        AppendReplacement(abyOut, ch);
    }
    if (pbExact)
        *pbExact = bExact;
    return abyOut;
}

QString FromWindows1252(const char* pData, qsizetype nSize)
{
    QString strResult(nSize, Qt::Uninitialized);
    char16_t* pOut = reinterpret_cast<char16_t*>(strResult.data());
    for (qsizetype i = 0; i < nSize; ++i) {
        const unsigned char by = static_cast<unsigned char>(pData[i]);
        if (by >= 0x80 && by <= 0x9F && kWindows1252High[by - 0x80] != 0)
            pOut[i] = kWindows1252High[by - 0x80];
        else
            pOut[i] = by;
    }
    return strResult;
}

namespace {

// Checks UTF-8; counts multi-byte sequences.
bool ScanUtf8(const char* pData, qsizetype nSize, int& nMultiByte)
{
    nMultiByte = 0;
    const auto* p = reinterpret_cast<const unsigned char*>(pData);
    qsizetype i = 0;
    while (i < nSize) {
        const unsigned char by = p[i];
        if (by < 0x80) {
            ++i;
            continue;
        }
        int nMore;
        uint32_t nCode;
        if (by >= 0xC2 && by <= 0xDF) {
            nMore = 1;
            nCode = by & 0x1F;
        } else if (by >= 0xE0 && by <= 0xEF) {
            nMore = 2;
            nCode = by & 0x0F;
        } else if (by >= 0xF0 && by <= 0xF4) {
            nMore = 3;
            nCode = by & 0x07;
        } else {
            return false;
        }
        for (int k = 1; k <= nMore; ++k) {
            if (i + k >= nSize || (p[i + k] & 0xC0) != 0x80)
                return false;
            nCode = (nCode << 6) | (p[i + k] & 0x3F);
        }
        if ((nMore == 2 && (nCode < 0x800 || (nCode >= 0xD800 && nCode <= 0xDFFF))) ||
            (nMore == 3 && (nCode < 0x10000 || nCode > 0x10FFFF)))
            return false;
        ++nMultiByte;
        i += nMore + 1;
    }
    return true;
}

bool IsAscii(const char* pData, qsizetype nSize)
{
    for (qsizetype i = 0; i < nSize; ++i)
        if (static_cast<unsigned char>(pData[i]) >= 0x80)
            return false;
    return true;
}

}  // namespace

bool IsMultiByteUtf8(const char* pData, qsizetype nSize)
{
    int nMultiByte = 0;
    return ScanUtf8(pData, nSize, nMultiByte) && nMultiByte > 0;
}

bool IsValidUtf8(const char* pData, qsizetype nSize)
{
    int nMultiByte = 0;
    return ScanUtf8(pData, nSize, nMultiByte);
}

QString DecodeValue(const char* pData, qsizetype nSize, bool bUtf8)
{
    if (IsAscii(pData, nSize))
        return QString::fromLatin1(pData, nSize);
    int nMultiByte = 0;
    if (ScanUtf8(pData, nSize, nMultiByte) && (bUtf8 || nMultiByte > 0))
        return QString::fromUtf8(pData, nSize);
    return FromWindows1252(pData, nSize);
}

namespace {

// The fields of the ADIF specification that have an "_INTL" twin.
constexpr const char* kIntlFields[] = {"ADDRESS", "COMMENT", "COUNTRY", "MY_ANTENNA", "MY_CITY", "MY_COUNTRY",
                                       "MY_NAME", "MY_POSTAL_CODE", "MY_RIG", "MY_SIG", "MY_SIG_INFO", "MY_STREET",
                                       "NAME", "NOTES", "QSLMSG", "QTH", "RIG", "SIG", "SIG_INFO"};

}  // namespace

QString IntlFieldName(const QString& strField)
{
    for (const char* psz : kIntlFields)
        if (strField.compare(QLatin1String(psz), Qt::CaseInsensitive) == 0)
            return QLatin1String(psz) + QStringLiteral("_INTL");
    return {};
}

QString FieldOfIntlName(const QString& strName)
{
    if (!strName.endsWith(QLatin1String("_INTL"), Qt::CaseInsensitive))
        return {};
    const QString strField = strName.left(strName.size() - 5);
    return IntlFieldName(strField).isEmpty() ? QString() : strField.toUpper();
}

QString FormatFrequencyMHz(uint64_t nHertz)
{
    if (nHertz == 0)
        return {};
    return QStringLiteral("%1.%2").arg(nHertz / 1000000u).arg(nHertz % 1000000u, 6, 10, QLatin1Char('0'));
}

bool ParseFrequencyMHz(QStringView strText, uint64_t& nHertz)
{
    nHertz = 0;
    qsizetype i = 0;
    while (i < strText.size() && strText.at(i).isSpace())
        ++i;
    if (i < strText.size() && strText.at(i) == QLatin1Char('+'))
        ++i;
    const auto isDigit = [&](qsizetype k) {
        return k < strText.size() && strText.at(k) >= QLatin1Char('0') && strText.at(k) <= QLatin1Char('9');
    };
    uint64_t nWhole = 0;
    int nWholeDigits = 0;
    bool bDigits = false;
    while (isDigit(i)) {
        if (nWhole > 0 || strText.at(i) != QLatin1Char('0'))
            ++nWholeDigits;
        if (nWholeDigits > 12)
            return false;  // over a million gigahertz: not a frequency
        nWhole = nWhole * 10 + static_cast<uint64_t>(strText.at(i).unicode() - '0');
        ++i;
        bDigits = true;
    }
    uint64_t nFraction = 0;
    int nFractionDigits = 0;
    bool bRoundUp = false;
    if (i < strText.size() && strText.at(i) == QLatin1Char('.')) {
        ++i;
        while (isDigit(i)) {
            const int nDigit = strText.at(i).unicode() - '0';
            if (nFractionDigits < 6)
                nFraction = nFraction * 10 + static_cast<uint64_t>(nDigit);
            else if (nFractionDigits == 6)
                bRoundUp = nDigit >= 5;
            ++nFractionDigits;
            ++i;
            bDigits = true;
        }
    }
    if (!bDigits)
        return false;
    for (int k = std::min(nFractionDigits, 6); k < 6; ++k)
        nFraction *= 10;
    nHertz = nWhole * 1000000u + nFraction + (bRoundUp ? 1u : 0u);
    return true;
}

QString LocationForm(double dValue, bool bLatitude)
{
    const char* pszLetter = bLatitude ? (dValue < 0 ? "S" : "N") : (dValue < 0 ? "W" : "E");
    const double dAbs = std::fabs(dValue);
    const int nDegrees = static_cast<int>(dAbs);
    QString strMinutes = QString::asprintf("%.3f", (dAbs - nDegrees) * 60.0);
    while (strMinutes.size() < 6)
        strMinutes.prepend(QLatin1Char('0'));
    return QString::asprintf("%s%-3.3d %s", pszLetter, nDegrees, strMinutes.toLatin1().constData());
}

QString PropagationCode(const QString& strText)
{
    if (strText.isEmpty())
        return strText;
    // The descriptions are the logbook's own propagation-mode list.
    for (const CodeText& mode : g_aPropagationModes)
        if (QLatin1String(mode.pszText).startsWith(strText))
            return QLatin1String(mode.pszCode);
    return strText;
}

const FieldAlias* LookupAdifFieldAlias(QStringView strName)
{
    static const FieldAlias kAliases[] = {
        {"REMARK", "COMMENT", true},
        {"WL_QSL_IN", "QSLRDATE", false},
        {"WL_QSL_OUT", "QSLSDATE", false},
        {"WL_MODE", "MODE", false},
        {"WL_REMARKS", "COMMENT", true},
        {"APP_ZELVANE_ISLAND", "USER_DEFINED_7", false},
        {"APP_ZELVANE_CUSTOM1", "USER_DEFINED_0", false},
        {"APP_ZELVANE_CUSTOM2", "USER_DEFINED_1", false},
        {"APP_ZELVANE_CUSTOM3", "USER_DEFINED_2", false},
        {"APP_ZELVANE_CUSTOM4", "USER_DEFINED_3", false},
        {"APP_ZELVANE_CUSTOM5", "USER_DEFINED_4", false},
        {"APP_ZELVANE_CUSTOM6", "USER_DEFINED_5", false},
        {"APP_ZELVANE_USER_DEFINED_0", "USER_DEFINED_0", false},
        {"APP_ZELVANE_USER_DEFINED_1", "USER_DEFINED_1", false},
        {"APP_ZELVANE_USER_DEFINED_2", "USER_DEFINED_2", false},
        {"APP_ZELVANE_USER_DEFINED_3", "USER_DEFINED_3", false},
        {"APP_ZELVANE_USER_DEFINED_4", "USER_DEFINED_4", false},
        {"APP_ZELVANE_USER_DEFINED_5", "USER_DEFINED_5", false},
        {"APP_ZELVANE_COUNTRY", "COUNTRY", false},
        {"APP_ZELVANE_HEADING", "HEADING", false},
        {"APP_ZELVANE_MY_ANTENNAS", "USER_DEFINED_8", false},
        {"APP_ZELVANE_MY_EQSLRDATE", "EQSL_QSLRDATE", false},
        {"APP_ZELVANE_MY_EQSLSDATE", "EQSL_QSLSDATE", false},
        {"APP_ZELVANE_MY_EQSL_RCVD", "EQSL_QSL_RCVD", false},
        {"APP_ZELVANE_MY_EQSL_SENT", "EQSL_QSL_SENT", false},
        {"APP_ZELVANE_MY_EQSL_STATUS", "NOTES", true},
        // The program's own non-ADIF columns, so that an export of all fields comes back whole.
        {"APP_ZELVANE_BIOGRAPHY", "BIOGRAPHY", false},
        {"APP_ZELVANE_EQSL_STATUS", "EQSL_STATUS", false},
        {"APP_ZELVANE_LOTW_STATUS", "LOTW_STATUS", false},
    };
    for (const FieldAlias& alias : kAliases)
        if (strName == QLatin1String(alias.pszName))
            return &alias;
    return nullptr;
}

}  // namespace adif
