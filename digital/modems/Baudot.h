#pragma once

// The five-bit teleprinter alphabet (ITA2 with the US teleprinter figures) used by RTTY.
// Codes 0x1F (LTRS) and 0x1B (FIGS) shift between the two cases; CR, LF and space are
// the same in both.

#include <optional>

namespace Baudot {

constexpr int kLetters = 0x1F;
constexpr int kFigures = 0x1B;
constexpr int kSpace = 0x04;

// A five-bit code as a character in the given case (0 = nothing, e.g. NUL or a shift).
char16_t ToChar(int nCode, bool bFigures);

struct Encoded {
    int nCode;         // five-bit code
    bool bNeedsFigures;  // true: figures case, false: letters case
    bool bEitherCase;    // true when the code means the same in both cases
};
// The code for a character (letters are taken upper-case); none when RTTY cannot send it.
std::optional<Encoded> FromChar(char16_t ch);

}  // namespace Baudot
