#include "station/country/PrefixPatterns.h"

#include "station/core/MyDateTime.h"

#include <QDate>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <shared_mutex>
#include <vector>

namespace {

constexpr int kMaxPatternLength = 31;
constexpr int kMaxSpecialTextLength = 13;

// The built-in rows. Rows whose pattern holds a stroke never match (a stroke in a
// pattern never matches); they are kept for what they document.
constexpr SpecialPrefixEntry kBuiltIn[] = {
    {u"3D2", u"Fiji"},
    {u"3D2/C", u"Conway Reef"},
    {u"3D2/R", u"Rotuma Island"},
    {u"VK0H", u"Heard Island"},
    {u"VK0M", u"Macquarie Island"},
    {u"FR", u"Reunion"},
    {u"FR/G", u"Glorioso Island"},
    {u"FR/J", u"Juan de Nova, Europa"},
    {u"FR/T", u"Tromelin"},
    {u"FO", u"French Polynesia"},
    {u"FO0C", u"Clipperton Island"},
    {u"FO0A", u"Austral Island"},
    {u"FO0M", u"Marquesas Island"},
    {u"JD1", u"Ogasawara"},
    {u"JD1/M", u"Minami Torishima"},
    {u"PY0F", u"Fernando de Noronha"},
    {u"PY0P", u"St. Peter & Paul Is"},
    {u"PY0T", u"Trindade"},
    {u"CE0A", u"Easter Island"},
    {u"CE0X", u"San Felix Is"},
    {u"CE0Z", u"Juan Fernandez"},
    {u"VP8", u"Falkland Islands"},
    {u"VP8G", u"South Georgia"},
    {u"VP8O", u"South Orkney"},
    {u"VP8S", u"South Sandwich Is"},
    {u"VP8H", u"South Shetland Is"},
    {u"3Y", u"Bouvet"},
    {u"3Y0P", u"Peter I Is"},
    {u"4U1", u"ITU"},
    {u"4U1ITU", u"ITU Geneva"},
    {u"4U1UN", u"United Nations HQ"},
    {u"HK0", u"San Andres/Provedencia"},
    {u"HK0M", u"Malpelo Is."},
    {u"SV", u"Greece"},
    {u"SV/A", u"Mount Athos"},
    {u"SV2ASP/A", u"Mount Athos"},
    {u"KG4", u"Guantanamo Bay"},
    {u"VP6", u"Pitcairn Is."},
    {u"VP6D", u"Ducie Is."},
};
constexpr int kBuiltInCount = static_cast<int>(sizeof(kBuiltIn) / sizeof(kBuiltIn[0]));

// The upper-case form of a character; ASCII without the Unicode tables (same result).
inline QChar UpperOf(QChar ch)
{
    const char16_t c = ch.unicode();
    if (c < 128)
        return QChar(c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c);
    return ch.toUpper();
}

inline bool SameNoCase(QChar a, QChar b)
{
    return a == b || UpperOf(a) == UpperOf(b);
}

// Compares one text character with the items of a class (between the brackets).
bool ClassAccepts(QStringView strItems, QChar ch)
{
    const QChar chUpper = UpperOf(ch);
    qsizetype i = 0;
    while (i < strItems.size()) {
        if (i + 2 < strItems.size() && strItems[i + 1] == u'-') {
            const QChar chFrom = UpperOf(strItems[i]);
            const QChar chTo = UpperOf(strItems[i + 2]);
            if (chUpper >= chFrom && chUpper <= chTo)
                return true;
            i += 3;
            continue;
        }
        if (strItems[i] != u',' && SameNoCase(strItems[i], ch))
            return true;
        ++i;
    }
    return false;
}

// A table of patterns grouped by the length they name, so that SpecialPrefixLength only
// tries the rows that can give the length it asks about; within a length, the rows are
// indexed by the characters their first position accepts. Whether any row of a length
// matches is all that counts, so the order of the rows plays no part.
struct PatternTable {
    struct LengthGroup {
        std::vector<CCompiledPrefixPattern> aRows;
        std::array<std::vector<uint32_t>, 128> aByFirst;  // rows usable for ASCII texts
        std::vector<uint32_t> anOthers;                   // rows left to MatchPrefixPattern
    };
    std::array<LengthGroup, kMaxSpecialTextLength + 1> aByLength;

    void Add(const QString& strPattern)
    {
        const int nLength = PrefixPatternLength(strPattern, false);
        if (nLength < 1 || nLength > kMaxSpecialTextLength)
            return;  // can never equal a tried length
        LengthGroup& group = aByLength[static_cast<size_t>(nLength)];
        const auto nRow = static_cast<uint32_t>(group.aRows.size());
        const CCompiledPrefixPattern& row = group.aRows.emplace_back(strPattern);
        if (!row.IsAsciiReady()) {
            group.anOthers.push_back(nRow);
            return;
        }
        for (char16_t c = 0; c < 128; ++c) {
            if (row.MayStartWith(c))
                group.aByFirst[c].push_back(nRow);
        }
    }
    void Clear()
    {
        for (LengthGroup& group : aByLength)
            group = LengthGroup();
    }
    // True when a row of the length matches the first nLength characters of the text.
    bool AnyMatch(int nLength, QStringView strText, bool bAscii) const
    {
        const LengthGroup& group = aByLength[static_cast<size_t>(nLength)];
        const QStringView strStart = strText.left(nLength);
        if (!bAscii) {
            for (const CCompiledPrefixPattern& row : group.aRows) {
                if (MatchPrefixPattern(strStart, row.Pattern(), false))
                    return true;
            }
            return false;
        }
        for (uint32_t nRow : group.aByFirst[strText[0].unicode()]) {
            if (group.aRows[nRow].MatchAscii(strStart))
                return true;
        }
        for (uint32_t nRow : group.anOthers) {
            if (MatchPrefixPattern(strStart, group.aRows[nRow].Pattern(), false))
                return true;
        }
        return false;
    }
};

const PatternTable& BuiltInTable()
{
    static const PatternTable table = [] {
        PatternTable t;
        for (const auto& row : kBuiltIn)
            t.Add(QString::fromUtf16(row.szPrefix));
        return t;
    }();
    return table;
}

struct RegisteredTable {
    std::shared_mutex mutex;
    QStringList astrRows;  // newest first
    QSet<QString> setRows;
    PatternTable table;
};

RegisteredTable& Registered()
{
    static RegisteredTable table;
    return table;
}

// Whether a pattern mixes letters and digits so that it marks where a prefix ends.
bool QualifiesAsSpecial(QStringView strPattern)
{
    bool bLetter = false;
    bool bDigit = false;
    bool bGroup = false;
    qsizetype i = 0;
    while (i < strPattern.size() && strPattern[i] != u'.') {
        const QChar ch = strPattern[i];
        if (ch == u'[') {
            bGroup = true;
        } else if (ch == u']') {
            bGroup = false;
        } else if (bGroup && ch == u'-') {
            i += 2;
            continue;
        } else if (ch.isDigit()) {
            if (!bLetter)
                return true;
            bDigit = true;
        } else if (ch.isLetter()) {
            if (bDigit)
                return true;
            bLetter = true;
        }
        ++i;
    }
    return false;
}

int LongestRowMatch(const PatternTable& table, QStringView strText)
{
    const int n = static_cast<int>(std::min<qsizetype>(strText.size(), kMaxSpecialTextLength));
    const bool bAscii = IsAsciiText(strText.left(n));
    int nBest = 0;
    for (int b = 1; b <= n; ++b) {
        if (table.AnyMatch(b, strText, bAscii))
            nBest = b;
    }
    return nBest;
}

// Counts the changes of the registered table, so that results derived from the analysis
// can tell that they are out of date.
std::atomic<uint64_t> g_nSpecialPrefixGeneration{1};

}  // namespace

// ---- CCompiledPrefixPattern ---------------------------------------------------------------

template <typename Pred>
CCompiledPrefixPattern::CharSet CCompiledPrefixPattern::SetOf(Pred pred)
{
    CharSet set{0, 0};
    for (char16_t c = 0; c < 128; ++c) {
        if (pred(QChar(c)))
            set[c >> 6] |= uint64_t(1) << (c & 63);
    }
    return set;
}

CCompiledPrefixPattern::CCompiledPrefixPattern(const QString& strPattern) : m_strPattern(strPattern)
{
    m_bAscii = Compile(strPattern);
    if (!m_bAscii)
        m_aSets.clear();
}

bool CCompiledPrefixPattern::Compile(QStringView strPattern)
{
    const qsizetype n = strPattern.size();
    qsizetype p = 0;
    m_eTail = Tail::End;
    while (p < n) {
        const QChar ch = strPattern[p];
        if (ch == u'[' || ch == u'{') {
            qsizetype nClose = p + 1;
            while (nClose < n && strPattern[nClose] != u']' && strPattern[nClose] != u'}')
                ++nClose;
            if (nClose >= n)
                return false;
            const QStringView strItems = strPattern.mid(p + 1, nClose - p - 1);
            m_aSets.push_back(SetOf([&](QChar c) { return ClassAccepts(strItems, c); }));
            p = nClose + 1;
        } else if (ch == u'.') {
            if (p + 1 < n && strPattern[p + 1] == u'*') {
                if (p == 0)
                    return false;  // search mode
                m_eTail = Tail::Any;
            } else if (p + 1 == n) {
                m_eTail = Tail::Dot;
            } else {
                return false;
            }
            break;
        } else if (ch == u'+' || ch == u'\\' || ch == u'(' || ch == u')' || ch == u'/') {
            return false;
        } else {
            m_aSets.push_back(SetOf([&](QChar c) { return SameNoCase(ch, c); }));
            ++p;
        }
    }
    return !m_aSets.empty();
}

bool CCompiledPrefixPattern::MayStartWith(char16_t ch) const
{
    return !m_bAscii || ch >= 128 || Accepts(0, ch);
}

bool CCompiledPrefixPattern::MatchAscii(QStringView strText) const
{
    if (!m_bAscii)
        return MatchPrefixPattern(strText, m_strPattern, false);
    const size_t n = static_cast<size_t>(strText.size());
    const size_t k = m_aSets.size();
    switch (m_eTail) {
    case Tail::End:
        if (n != k)
            return false;
        break;
    case Tail::Dot:
        if (n != k && !(n == k + 1 && strText[k] == u'.'))
            return false;
        break;
    case Tail::Any:
        if (n < k)
            return false;
        break;
    }
    for (size_t i = 0; i < k; ++i) {
        if (!Accepts(i, strText[i].unicode()))
            return false;
    }
    return true;
}

bool CCompiledPrefixPattern::Match(QStringView strText) const
{
    return IsAsciiText(strText) ? MatchAscii(strText) : MatchPrefixPattern(strText, m_strPattern, false);
}

const SpecialPrefixEntry* BuiltInSpecialPrefixes(int* pnCount)
{
    if (pnCount)
        *pnCount = kBuiltInCount;
    return kBuiltIn;
}

bool IsAsciiText(QStringView strText)
{
    for (QChar ch : strText) {
        if (ch.unicode() >= 128)
            return false;
    }
    return true;
}

bool MatchPrefixPattern(QStringView strText, QStringView strPattern, bool bSearch)
{
    if (strText.isEmpty())
        return false;
    const qsizetype nText = strText.size();
    const qsizetype nPattern = strPattern.size();
    qsizetype t = 0;
    qsizetype p = 0;
    bool bMatched = false;

    while (t < nText) {
        if (p >= nPattern)
            return false;  // the pattern ended before the text
        const QChar ch = strPattern[p];

        if (ch == u'[' || ch == u'{') {
            qsizetype nClose = p + 1;
            while (nClose < nPattern && strPattern[nClose] != u']' && strPattern[nClose] != u'}')
                ++nClose;
            if (ClassAccepts(strPattern.mid(p + 1, nClose - p - 1), strText[t])) {
                p = std::min(nClose + 1, nPattern);
                ++t;
                bMatched = true;
            } else if (bSearch) {
                // Start the pattern again at the next text character.
                p = 0;
                ++t;
                bMatched = false;
            } else {
                return false;
            }
            continue;
        }

        if (ch == u'.') {
            if (p + 1 < nPattern && strPattern[p + 1] == u'*') {
                if (p == 0 || bSearch) {
                    bSearch = true;
                    p += 2;
                    continue;
                }
                return true;
            }
            // A lone "." ends the pattern; text remains here, so it is compared as a
            // plain character below.
        }

        if (ch == u'+') {
            if (!strText[t].isSpace())
                return false;
            ++t;
            ++p;
            bMatched = true;
            continue;
        }

        if (ch == u'\\') {
            if (p + 1 >= nPattern)
                return false;
            const QChar chEscaped = strPattern[p + 1];
            if (chEscaped == u's') {
                p += 2;
                continue;
            }
            QChar chWanted;
            if (chEscaped == u'\\')
                chWanted = u'\\';
            else if (chEscaped == u'n')
                chWanted = u'\n';
            else if (chEscaped == u'r')
                chWanted = u'\r';
            else if (chEscaped == u't')
                chWanted = u'\t';
            else
                return false;
            if (strText[t] != chWanted)
                return false;
            ++t;
            p += 2;
            bMatched = true;
            continue;
        }

        if (ch == u'(' || ch == u')') {
            ++p;
            continue;
        }

        if (ch == u'/')
            return false;

        // A plain character (also a "." that ends the pattern while text remains).
        if (SameNoCase(ch, strText[t])) {
            ++t;
            ++p;
            bMatched = true;
        } else if (bSearch && !bMatched) {
            ++t;  // skip one text character and try the same pattern character again
        } else {
            return false;
        }
    }
    return bMatched && (p >= nPattern || strPattern[p] == u'.');
}

int PrefixPatternLength(QStringView strPattern, bool bDigitBonus)
{
    int nCount = 0;
    bool bDigit = false;
    qsizetype i = 0;
    while (i < strPattern.size()) {
        const QChar ch = strPattern[i];
        if (ch == u'.')
            return nCount + ((bDigitBonus && !bDigit) ? 1 : 0);
        if (ch == u'[') {
            ++nCount;
            ++i;
            while (i < strPattern.size() && strPattern[i] != u']') {
                if (strPattern[i].isDigit())
                    bDigit = true;
                ++i;
            }
            if (i < strPattern.size())
                ++i;  // past "]"
            continue;
        }
        if (ch.isDigit()) {
            bDigit = true;
            ++nCount;
        } else if (ch.isLetter()) {
            ++nCount;
        }
        ++i;
    }
    return nCount;
}

int SpecialPrefixLength(QStringView strText)
{
    if (strText.isEmpty())
        return 0;
    int nLength = 0;
    {
        RegisteredTable& registered = Registered();
        std::shared_lock lock(registered.mutex);
        const PatternTable& table = registered.astrRows.isEmpty() ? BuiltInTable() : registered.table;
        nLength = LongestRowMatch(table, strText);
    }
    if (nLength > 0) {
        while (nLength < strText.size() && strText[nLength].isDigit())
            ++nLength;
    }
    return nLength;
}

void RegisterSpecialPrefix(QStringView strPattern)
{
    if (!QualifiesAsSpecial(strPattern))
        return;
    const QString strRow = strPattern.left(kMaxPatternLength).toString();
    RegisteredTable& registered = Registered();
    std::unique_lock lock(registered.mutex);
    if (registered.setRows.contains(strRow))
        return;
    registered.setRows.insert(strRow);
    registered.astrRows.prepend(strRow);
    registered.table.Add(strRow);
    ++g_nSpecialPrefixGeneration;
}

void ClearSpecialPrefixes()
{
    RegisteredTable& registered = Registered();
    std::unique_lock lock(registered.mutex);
    registered.astrRows.clear();
    registered.setRows.clear();
    registered.table.Clear();
    ++g_nSpecialPrefixGeneration;
}

uint64_t SpecialPrefixGeneration()
{
    return g_nSpecialPrefixGeneration.load(std::memory_order_acquire);
}

int RegisteredSpecialPrefixCount()
{
    RegisteredTable& registered = Registered();
    std::shared_lock lock(registered.mutex);
    return static_cast<int>(registered.astrRows.size());
}

double ParseDateTimeText(QStringView strText)
{
    if (strText.isEmpty())
        return 0.0;
    int anValues[6] = {0, 0, 0, 0, 0, 0};
    qsizetype nPos = 0;
    const qsizetype n = strText.size();
    for (int& nValue : anValues) {
        if (nPos >= n)
            break;
        // The text-to-long reading at the position: blanks, a sign, then digits.
        qsizetype i = nPos;
        while (i < n && strText[i].isSpace())
            ++i;
        bool bNegative = false;
        if (i < n && (strText[i] == u'-' || strText[i] == u'+')) {
            bNegative = strText[i] == u'-';
            ++i;
        }
        int64_t nRead = 0;
        while (i < n && strText[i].isDigit() && strText[i].unicode() < 128) {
            nRead = std::min<int64_t>(nRead * 10 + (strText[i].unicode() - u'0'), INT32_MAX);
            ++i;
        }
        // Kept in a 16-bit field.
        nValue = static_cast<int>(static_cast<uint16_t>(bNegative ? -nRead : nRead));
        // Over the digits at the position and every non-digit after them.
        while (nPos < n && strText[nPos].isDigit())
            ++nPos;
        while (nPos < n && !strText[nPos].isDigit())
            ++nPos;
    }
    double dValue = 0.0;
    OleDateFromParts(anValues[0], anValues[1], anValues[2], anValues[3], anValues[4], anValues[5], &dValue);
    return dValue;
}
