#include "station/ui/FrequencyText.h"

namespace FrequencyText {
namespace {

bool IsDigit(QChar c)
{
    return c >= '0' && c <= '9';
}

// The value of three characters at a position: "074" 74, "7" 700, "07" 70, "5x" 500.
uint64_t GroupValue(const QString& s, int i)
{
    auto at = [&](int k) { return k < s.size() ? s[k] : QChar(); };
    uint64_t v = IsDigit(at(i)) ? static_cast<uint64_t>(at(i).unicode() - '0') : 0;
    if (i + 1 >= s.size())
        return v * 100;
    if (IsDigit(at(i + 1)))
        v = v * 10 + static_cast<uint64_t>(at(i + 1).unicode() - '0');
    else
        v = v * 10;
    v *= 10;
    if (i + 2 < s.size() && IsDigit(at(i + 2)))
        v += static_cast<uint64_t>(at(i + 2).unicode() - '0');
    return v;
}

}  // namespace

uint64_t TypedTextToHertz(const QString& strText)
{
    uint64_t v = 0;
    bool bSeparator = false;
    uint64_t m = 100000;
    for (QChar c : strText) {
        if (c == ' ')
            continue;
        if (!bSeparator) {
            if (c == '.' || c == ',') {
                v *= 1000000;
                bSeparator = true;
            } else if (IsDigit(c)) {
                v = v * 10 + static_cast<uint64_t>(c.unicode() - '0');
            }
        } else if (IsDigit(c)) {
            v += static_cast<uint64_t>(c.unicode() - '0') * m;
            m /= 10;
            if (m == 0)
                return v;
        }
    }
    return bSeparator ? v : v * 1000000;
}

uint64_t GroupedTextToHertz(const QString& strText)
{
    int i = 0;
    while (i < strText.size() && (strText[i] == '_' || strText[i] == ' '))
        ++i;
    const QString s = strText.mid(i);
    uint64_t a = 0;
    int k = 0;
    while (k < s.size() && IsDigit(s[k]))
        a = a * 10 + static_cast<uint64_t>(s[k++].unicode() - '0');
    int nSep = s.indexOf('.');
    if (nSep < 0)
        nSep = s.indexOf(',');
    if (nSep < 0)
        return a;
    uint64_t v = a;
    int pos = nSep;
    for (int nGroup = 0; nGroup < 3 && pos >= 0; ++nGroup) {
        int d = pos + 1;
        while (d < s.size() && !IsDigit(s[d]))
            ++d;
        v = v * 1000 + GroupValue(s, d);
        int nNext = -1;
        for (int j = d; j < s.size(); ++j)
            if (s[j] == '.' || s[j] == ',') {
                nNext = j;
                break;
            }
        pos = nNext;
    }
    return v;
}

QString FormatHertz(uint64_t f, int nDisplayMode)
{
    const unsigned long long M = f / 1000000, K = (f % 1000000) / 1000, H = f % 1000;
    if (nDisplayMode == 1)
        return QString::asprintf("%5llu.%03llu", M, K);
    return QString::asprintf("%5llu.%03llu.%03llu", M, K, H);
}

bool IsAcceptedCharacter(QChar c)
{
    return IsDigit(c) || c == '.' || c == QChar(8);
}

}  // namespace FrequencyText
