#pragma once

// The prefix pattern language of the country data, the special-prefix tables that tell
// where a prefix mixing letters and digits ends (3D2, VP8G, 4U1), and the reading of
// the date texts that limit entries and unique calls in time.
//
// Pattern language (MatchPrefixPattern), compared without regard to case:
//   X          a plain character matches itself
//   [..] {..}  one character out of a class: plain items, ranges "A-F", "," separates
//   .*         as the first element: search mode (the pattern may start further on in
//              the text); anywhere else: the match succeeds whatever text remains
//   .          ends the pattern: the text must end here
//   +          one white-space character
//   \\ \n \r \t  a backslash, line feed, carriage return, tab; "\s" is skipped
//   ( )        skipped
//   /          never matches
// A pattern without "." must match the whole text: K1 matches "K1" and "k1", not "K1A";
// K.* matches every text that begins with K; a lone ".*" matches nothing.
//
// Thread-safety: the registered special-prefix table has its own lock; every function
// here may be called from any thread.

#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>
#include <vector>

// One row of a special-prefix table: a pattern (at most 31 characters used) and the
// name of the place it stands for (documentation only).
struct SpecialPrefixEntry {
    char16_t szPrefix[32];
    char16_t szCountry[130];
};

// The 39 built-in rows, used while no pattern has been registered.
const SpecialPrefixEntry* BuiltInSpecialPrefixes(int* pnCount);

// True when the whole text matches the pattern (bSearch starts in search mode).
bool MatchPrefixPattern(QStringView strText, QStringView strPattern, bool bSearch = false);

// True when every character of the text is ASCII.
bool IsAsciiText(QStringView strText);

// A pattern made ready for repeated matching. Match gives exactly what
// MatchPrefixPattern(text, pattern, false) gives; for ASCII texts it compares each
// position with a precomputed set of characters instead of walking the pattern. Patterns
// with elements outside that form (search mode, escapes, "+", parentheses, a stroke, an
// open class, a "." before the end) are matched by MatchPrefixPattern.
class CCompiledPrefixPattern {
public:
    explicit CCompiledPrefixPattern(const QString& strPattern);

    const QString& Pattern() const { return m_strPattern; }
    // True when ASCII texts are matched through the precomputed sets.
    bool IsAsciiReady() const { return m_bAscii; }
    // False only when no text that begins with the character can match.
    bool MayStartWith(char16_t ch) const;
    bool Match(QStringView strText) const;
    // The same for a text known to be ASCII.
    bool MatchAscii(QStringView strText) const;

private:
    // What may follow the last position: the end of the text, a text "." (a "." that ends
    // the pattern is compared as a plain character while text remains), or anything (".*").
    enum class Tail : uint8_t { End, Dot, Any };
    using CharSet = std::array<uint64_t, 2>;  // bit c: ASCII character c is accepted

    template <typename Pred>
    static CharSet SetOf(Pred pred);
    bool Compile(QStringView strPattern);
    bool Accepts(size_t i, char16_t ch) const { return (m_aSets[i][ch >> 6] >> (ch & 63)) & 1u; }

    QString m_strPattern;
    std::vector<CharSet> m_aSets;
    Tail m_eTail = Tail::End;
    bool m_bAscii = false;
};

// The number of text positions the pattern names up to its "." or end: one per letter
// or digit, one per bracket group. At a ".", one more when bDigitBonus is set and no
// digit was seen. "K1" 2, "[KNW]1" 2, "K.*" 1 (2 with the flag), "K1.*" 2.
int PrefixPatternLength(QStringView strPattern, bool bDigitBonus);

// The length of the special prefix the text begins with (the longest matching row,
// extended over the digits that follow), 0 for none. Uses the registered table while it
// holds rows, else the built-in table. VP8GAB 4, 4U1UN 5, 3Y5X 3, K1ABC 0.
int SpecialPrefixLength(QStringView strText);

// Adds a pattern that mixes letters and digits (a digit before any letter, or a letter
// after a digit: 3D2, VP8G, 4U1UN) to the front of the registered table; others and
// patterns already registered are ignored.
void RegisterSpecialPrefix(QStringView strPattern);
// Empties the registered table (the built-in table is used again).
void ClearSpecialPrefixes();
// The number of registered rows.
int RegisteredSpecialPrefixCount();
// A number that changes whenever the registered table changes (a row added, the table
// emptied): whatever was derived from callsign analyses under another number is stale.
uint64_t SpecialPrefixGeneration();

// A date text (year, month, day, hour, minute, second as numbers separated by anything)
// as an OLE date: days since 30 December 1899, the fraction the time of day. 0 for an
// empty text or one that does not give a valid date. "2021-03-04", "2021/03/04".
double ParseDateTimeText(QStringView strText);

