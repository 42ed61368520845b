#include "digital/modems/Baudot.h"

#include <QChar>

namespace Baudot {
namespace {
// Index = five-bit code. 0 stands for "no character" (NUL, the two shifts).
constexpr char16_t kLetterChars[32] = {0,   'E', '\n', 'A', ' ', 'S', 'I', 'U', '\r', 'D', 'R',
                                       'J', 'N', 'F',  'C', 'K', 'T', 'Z', 'L', 'W',  'H', 'Y',
                                       'P', 'Q', 'O',  'B', 'G', 0,   'M', 'X', 'V',  0};
constexpr char16_t kFigureChars[32] = {0,   '3', '\n', '-', ' ', 7,   '8', '7', '\r', '$', '4',
                                       '\'', ',', '!',  ':', '(', '5', '"', ')', '2',  '#', '6',
                                       '0', '1', '9',  '?', '&', 0,   '.', '/', ';',  0};
}  // namespace

char16_t ToChar(int nCode, bool bFigures)
{
    if (nCode < 0 || nCode > 31)
        return 0;
    return bFigures ? kFigureChars[nCode] : kLetterChars[nCode];
}

std::optional<Encoded> FromChar(char16_t ch)
{
    const char16_t chUpper = QChar(ch).toUpper().unicode();
    for (int i = 0; i < 32; ++i) {
        if (kLetterChars[i] == 0 || kLetterChars[i] != chUpper)
            continue;
        return Encoded{i, false, kFigureChars[i] == kLetterChars[i]};
    }
    for (int i = 0; i < 32; ++i) {
        if (kFigureChars[i] != 0 && kFigureChars[i] == chUpper)
            return Encoded{i, true, false};
    }
    return std::nullopt;
}

}  // namespace Baudot
