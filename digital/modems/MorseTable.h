#pragma once

// The Morse code table of the CW modem: ordinary entries (one character each) and
// extended entries (prosigns written as "<AR>", "<SK>"...), each with its code as a text of
// '.' and '-'. The table order is fixed; the library hands it out by index.

#include <QString>
#include <span>

struct MorseEntry {
    const char* pszCode;
    const char* pszText;
    bool bExtended;
};

namespace MorseTable {

std::span<const MorseEntry> Entries();
// The code of one character (case-insensitive), or null when Morse has none.
const char* CodeOf(char16_t ch);
// The text of a received code (ordinary entries first), or null when unknown.
const char* TextOf(const QByteArray& code);

}  // namespace MorseTable
