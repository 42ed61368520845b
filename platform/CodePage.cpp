#include "platform/CodePage.h"

#include <array>
#include <unordered_map>

namespace platform {
namespace {
// Windows-1252 bytes 0x80 to 0x9F; undefined positions keep their C1 value.
constexpr std::array<char16_t, 32> kHighTable = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

const std::unordered_map<char16_t, char>& ReverseTable()
{
    static const std::unordered_map<char16_t, char> map = [] {
        std::unordered_map<char16_t, char> m;
        for (size_t i = 0; i < kHighTable.size(); ++i)
            m.emplace(kHighTable[i], static_cast<char>(0x80 + i));
        return m;
    }();
    return map;
}
}  // namespace

QString AnsiToString(const QByteArray& abyText)
{
    QString strResult;
    strResult.reserve(abyText.size());
    for (char ch : abyText) {
        const auto by = static_cast<unsigned char>(ch);
        if (by >= 0x80 && by <= 0x9F)
            strResult.append(QChar(kHighTable[by - 0x80]));
        else
            strResult.append(QChar(by));
    }
    return strResult;
}

QByteArray StringToAnsi(const QString& strText)
{
    QByteArray abyResult;
    abyResult.reserve(strText.size());
    const auto& mapReverse = ReverseTable();
    for (QChar ch : strText) {
        const char16_t code = ch.unicode();
        if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
            abyResult.append(static_cast<char>(code));
            continue;
        }
        auto it = mapReverse.find(code);
        abyResult.append(it != mapReverse.end() ? it->second : '?');
    }
    return abyResult;
}

QByteArray StringToLatin1(const QString& strText)
{
    QByteArray abyResult;
    abyResult.reserve(strText.size());
    for (QChar ch : strText)
        abyResult.append(ch.unicode() <= 0xFF ? static_cast<char>(ch.unicode()) : '?');
    return abyResult;
}

}  // namespace platform
