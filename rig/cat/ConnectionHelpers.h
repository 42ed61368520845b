#pragma once

// Small helpers shared by the engine's source files: matching a model name or a command
// against a list of texts, and reading a reply byte without running past its end.
// Internal to the engine (not for callers of CConnection).

#include <QByteArray>
#include <QLatin1String>
#include <QString>
#include <cstdint>
#include <initializer_list>

namespace rigcat {

// True when the text equals one of the names (a braced list or an array of C strings).
template <typename Names>
bool IsOneOf(const QString& str, const Names& names)
{
    for (const char* psz : names) {
        if (str == psz)
            return true;
    }
    return false;
}

inline bool IsOneOf(const QString& str, std::initializer_list<const char*> names)
{
    return IsOneOf<std::initializer_list<const char*>>(str, names);
}

// True when the text starts with one of the prefixes (a braced list or an array).
template <typename Prefixes>
bool StartsWithAny(const QString& str, const Prefixes& prefixes)
{
    for (const char* psz : prefixes) {
        if (str.startsWith(QLatin1String(psz)))
            return true;
    }
    return false;
}

inline bool StartsWithAny(const QString& str, std::initializer_list<const char*> prefixes)
{
    return StartsWithAny<std::initializer_list<const char*>>(str, prefixes);
}

// True when the text is one or more decimal digits and nothing else (a field that must be a
// number: anything else in it is no reading).
inline bool IsAllDigits(const QString& str)
{
    if (str.isEmpty())
        return false;
    for (QChar ch : str) {
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    }
    return true;
}

// The byte at a position of a reply; 0 past either end.
inline uint8_t At(const QByteArray& aby, int n)
{
    return n >= 0 && n < aby.size() ? static_cast<uint8_t>(aby.at(n)) : 0;
}

}  // namespace rigcat
