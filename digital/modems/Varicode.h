#pragma once

// The PSK varicode alphabet: each of the 128 ASCII codes is a run of bits that starts
// and ends with 1 and never holds two 0 bits in a row, so "00" separates characters.
// Common letters get the shortest codes (space "1", e "11").

#include <cstdint>
#include <string_view>

namespace Varicode {

// The code of an ASCII character (0..127) as text of '0' and '1'; empty above 127.
std::string_view Code(int nChar);
// The character whose code is the given bits (first bit sent in the highest position,
// nBits long), or -1 when no character has that code.
int Decode(uint32_t dwBits, int nBits);

}  // namespace Varicode
