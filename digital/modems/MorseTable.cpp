#include "digital/modems/MorseTable.h"

#include <QByteArray>
#include <QChar>
#include <array>
#include <cstring>

namespace MorseTable {
namespace {
constexpr std::array<MorseEntry, 62> kEntries = {{
    {".-", "A", false},      {"-...", "B", false},    {"-.-.", "C", false},    {"-..", "D", false},
    {".", "E", false},       {"..-.", "F", false},    {"--.", "G", false},     {"....", "H", false},
    {"..", "I", false},      {".---", "J", false},    {"-.-", "K", false},     {".-..", "L", false},
    {"--", "M", false},      {"-.", "N", false},      {"---", "O", false},     {".--.", "P", false},
    {"--.-", "Q", false},    {".-.", "R", false},     {"...", "S", false},     {"-", "T", false},
    {"..-", "U", false},     {"...-", "V", false},    {".--", "W", false},     {"-..-", "X", false},
    {"-.--", "Y", false},    {"--..", "Z", false},    {"-----", "0", false},   {".----", "1", false},
    {"..---", "2", false},   {"...--", "3", false},   {"....-", "4", false},   {".....", "5", false},
    {"-....", "6", false},   {"--...", "7", false},   {"---..", "8", false},   {"----.", "9", false},
    {".-.-.-", ".", false},  {"--..--", ",", false},  {"..--..", "?", false},  {"-..-.", "/", false},
    {"-...-", "=", false},   {".-.-.", "+", false},   {"-....-", "-", false},  {"-.--.", "(", false},
    {"-.--.-", ")", false},  {".----.", "'", false},  {"---...", ":", false},  {"-.-.-.", ";", false},
    {".-..-.", "\"", false}, {".--.-.", "@", false},  {"-.-.--", "!", false},  {"..--.-", "_", false},
    {"...-..-", "$", false}, {".-...", "&", false},   {".-.-.", "<AR>", true}, {"...-.-", "<SK>", true},
    {"-...-", "<BT>", true}, {"-.--.", "<KN>", true}, {".-...", "<AS>", true}, {"........", "<HH>", true},
    {"...-.", "<SN>", true}, {"-.-.-", "<KA>", true},
}};
}  // namespace

std::span<const MorseEntry> Entries()
{
    return kEntries;
}

const char* CodeOf(char16_t ch)
{
    const char16_t chUpper = QChar(ch).toUpper().unicode();
    for (const MorseEntry& e : kEntries) {
        if (!e.bExtended && e.pszText[1] == 0 && static_cast<char16_t>(static_cast<unsigned char>(e.pszText[0])) == chUpper)
            return e.pszCode;
    }
    return nullptr;
}

const char* TextOf(const QByteArray& code)
{
    for (const MorseEntry& e : kEntries) {
        if (!e.bExtended && code == e.pszCode)
            return e.pszText;
    }
    for (const MorseEntry& e : kEntries) {
        if (e.bExtended && code == e.pszCode)
            return e.pszText;
    }
    return nullptr;
}

}  // namespace MorseTable
